// Dialog 125 "Points du dessin": its buttons by mode mask, the choice of a point, the code filter
// and the sort, the text and HTML exports, the coordinate table, refreshing from the blocks,
// importing and placing.
#include <fstream>
#include <string>
#include <vector>

#include "Topo/Dialogues/CDlgPointsDessin.h"
#include "CUndoMark.h"
#include "Topo/Outils/attributsTopo.h"
#include "Topo/Points/blocsPoints.h"
#include "db/dbapserv.h"
#include "db/dbdatabase.h"
#include "db/dbents.h"
#include "db/dbdict.h"
#include "db/dbgroup.h"
#include "db/dbpl.h"
#include "db/dbsymtb.h"
#include "dessinUtil.h"
#include "Topo/Points/tableCoordonnees.h"
#include "topo_fixture.h"
#include "verifications.h"
#include "vue_dialogue.h"

namespace {

enum { kCombo = 1035, kListe = 1112, kExporter = 1110, kTableXYZ = 1111, kPlacer = 1100, kImporter = 1114,
       kRaffraichir = 1113 };

// Dialog 125 noting its buttons when it opens, and its rows after every command and column click.
class Vue125 : public CDlgPointsDessin {
 public:
  BOOL OnInitDialog() override {
    const BOOL r = CDlgPointsDessin::OnInitDialog();
    for (int id : {int(kExporter), int(kTableXYZ), int(kPlacer), int(kImporter), int(kRaffraichir), IDOK}) {
      if (visible(*this, id)) boutons.push_back(id);
    }
    codesProposes = entreesCombo(*this, kCombo);
    vues.push_back(lignesListe(*this, kListe));
    return r;
  }
  BOOL OnCommand(WPARAM wp, LPARAM lp) override {
    const BOOL fait = CDlgPointsDessin::OnCommand(wp, lp);
    const UINT code = static_cast<UINT>(wp >> 16);
    if (IsWindow() && (code == CBN_SELCHANGE || code == BN_CLICKED)) {
      vues.push_back(lignesListe(*this, kListe));
      codesProposes = entreesCombo(*this, kCombo);
    }
    return fait;
  }
  BOOL OnNotify(WPARAM wp, LPARAM lp, LRESULT* resultat) override {
    const BOOL fait = CDlgPointsDessin::OnNotify(wp, lp, resultat);
    if (reinterpret_cast<NMHDR*>(lp)->code == LVN_COLUMNCLICK) vues.push_back(lignesListe(*this, kListe));
    return fait;
  }
  std::vector<int> boutons;
  std::vector<std::string> codesProposes;  // the filter's entries, as last seen
  std::vector<std::vector<std::string>> vues;
};

// The name column of rows.
std::vector<std::string> noms(const std::vector<std::string>& lignes) {
  std::vector<std::string> n;
  for (const std::string& l : lignes) {
    const size_t a = l.find('|');
    n.push_back(l.substr(a + 1, l.find('|', a + 1) - a - 1));
  }
  return n;
}

class PointsDessin : public SessionTopo {
 protected:
  void SetUp() override {
    SessionTopo::SetUp();
    remplir(table(), {{"12", 10, 20, 35.5, 1}, {"P12", 30, 40, kSansAltitude, 100}, {"7", 5, 5, 1, 42}, {"A", 0, 0, 2, 1}});
  }
  // Dialog 125 on the table, driven by `lignes`.
  void ouvrir(Vue125& dlg, int masque, std::initializer_list<std::string> lignes) {
    CModuleResourceGuard guard;
    dlg.masque = masque;
    dlg.codes = bibliothequeCodes;
    dlg.table = &table();
    host.answers(lignes);
    dlg.DoModal();
  }
  // The entities of model space of that class.
  std::vector<AcDbObjectId> entites(const char* type) {
    std::vector<AcDbObjectId> ids;
    for (AcDbObjectId id : entitesModele()) {
      AcDbEntity* e = nullptr;
      if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) continue;
      if (std::string(e->isA()->name()) == type) ids.push_back(id);
      e->close();
    }
    return ids;
  }
};

TEST_F(PointsDessin, TheMaskShowsItsButtonsAndTheChoiceReturnsATablePosition) {
  const struct {
    int masque;
    std::vector<int> boutons;
  } cas[] = {{0, {IDOK}},
             {12, {kPlacer, kImporter, IDOK}},
             {17, {kExporter, kRaffraichir, IDOK}},
             {18, {kTableXYZ, kRaffraichir, IDOK}},
             {16, {kRaffraichir, IDOK}}};
  for (const auto& c : cas) {
    Vue125 dlg;
    ouvrir(dlg, c.masque, {"cancel"});
    EXPECT_EQ(dlg.boutons, c.boutons) << c.masque;
  }

  // choixpoint's dialog: code 100 selected at first, its only point chosen.
  host.answers({"select 1112 0", "ok"});
  EXPECT_EQ(choisirPoint(100), 1);
  host.answers({"ok"});
  EXPECT_EQ(choisirPoint(100), -1);  // no row selected
  host.answers({"select 1112 0", "cancel"});
  EXPECT_EQ(choisirPoint(-1), -1);
}

TEST_F(PointsDessin, RowsFollowTheCodeFilterAndTheSortOfTheColumns) {
  Vue125 dlg;
  dlg.codeInitial = 1;
  ouvrir(dlg, 0,
         {"select 1035 0", "column 1112 1", "column 1112 1", "column 1112 5", "column 1112 4", "select 1035 2",
          "cancel"});
  EXPECT_EQ(dlg.codesProposes, (std::vector<std::string>{"*** TOUS LES CODES ***", "0001   Point topo", "0100   Station"}));
  // Code 1 selected at first; "Ordre" counts the rows shown; no Z text without altitude.
  EXPECT_EQ(dlg.vues[0], (std::vector<std::string>{"0|12|10.000|20.000|35.500|1", "1|A|0.000|0.000|2.000|1"}));
  ASSERT_EQ(dlg.vues.size(), 8u);  // the last one as Cancel closes
  EXPECT_EQ(dlg.vues[1][1], "1|P12|30.000|40.000||100");
  EXPECT_EQ(noms(dlg.vues[2]), (std::vector<std::string>{"A", "P12", "7", "12"}));
  EXPECT_EQ(noms(dlg.vues[3]), (std::vector<std::string>{"12", "7", "P12", "A"}));  // same column: reversed
  EXPECT_EQ(noms(dlg.vues[4]), (std::vector<std::string>{"P12", "7", "12", "A"}));  // another: still descending
  EXPECT_EQ(noms(dlg.vues[5]), (std::vector<std::string>{"P12", "12", "A", "7"}));  // no altitude counts as highest
  EXPECT_EQ(noms(dlg.vues[6]), (std::vector<std::string>{"P12"}));
}

TEST_F(PointsDessin, TheTextExportWritesTheSelectedRowsOrEveryRowShown) {
  // A point whose block shows a remark: the remark follows the label, in a column of its own.
  ASSERT_EQ(table().points[3].creer(true, "regard EU fonte"), 1);
  Vue125 dlg;
  ouvrir(dlg, 17,
         {"select 1112 3 1", "click 1110", "file choisis.txt", "select 1035 1", "click 1110", "file filtre",
          "select 1035 0", "click 1110", "file tous.xyz", "cancel"});
  EXPECT_EQ(dossier.lire("choisis.txt"),
            "P12\t        30.0000\t        40.0000\t              .\t  100\tStation\r\n"
            "A\t         0.0000\t         0.0000\t         2.0000\t    1\tPoint topo\tregard EU fonte\r\n");
  // The filter's rows, the default extension added.
  EXPECT_EQ(dossier.lire("filtre.xyz"),
            "12\t        10.0000\t        20.0000\t        35.5000\t    1\tPoint topo\r\n"
            "A\t         0.0000\t         0.0000\t         2.0000\t    1\tPoint topo\tregard EU fonte\r\n");
  // A code the library lacks is added with its default label.
  EXPECT_NE(dossier.lire("tous.xyz").find("7\t         5.0000\t         5.0000\t         1.0000\t   42\tCode 42\r\n"),
            std::string::npos);
  EXPECT_GE(bibliothequeCodes->indexDuCode(42), 0);
}

TEST_F(PointsDessin, TheHtmlExportIsWellFormedWithEveryDataTextEscaped) {
  remplir(table(), {{"<b&'>", 1, 2, 3, 1}});
  Vue125 dlg;
  ouvrir(dlg, 17, {"click 1110", "file liste.htm", "cancel"});
  const std::string page = dossier.lire("liste.htm");
  EXPECT_NE(page.find("&nbsp;"), std::string::npos);
  // The folder is the current one.
  EXPECT_EQ(std::system(zr::test::commandeVerification("topo_liste_html.py").c_str()), 0);
}

// The texts and lines of the coordinate table, read back.
struct Texte {
  std::string chaine;
  double x, y;
  AcDb::TextHorzMode mode;
};

TEST_F(PointsDessin, TheCoordinateTableLaysOutItsColumnsAndFrame) {
  parametresTableXYZ p;
  p.taille = 2.5;
  p.cadre = 15;
  p.numero = p.x = p.y = p.z = p.code = p.libelle = true;
  p.decimalesXY = 1;
  p.decimalesZ = 3;
  // One point without altitude, of a code the library lacks.
  EXPECT_EQ(dessinerTableCoordonnees(table(), {2}, *bibliothequeCodes, p, AcGePoint3d(100, 50, 0)) > 0, true);
  std::vector<Texte> textes;
  for (AcDbObjectId id : entites("AcDbText")) {
    AcDbText* t = nullptr;
    ASSERT_EQ(acdbOpenObject(t, id, AcDb::kForRead), Acad::eOk);
    const AcGePoint3d at = t->horizontalMode() == AcDb::kTextLeft ? t->position() : t->alignmentPoint();
    textes.push_back({t->textStringConst(), at.x, at.y, t->horizontalMode()});
    EXPECT_EQ(t->height(), 2.5);
    t->close();
  }
  // Header, then the line: name right-aligned (a number), X, Y, Z, code, and the code's number
  // as its label.
  ASSERT_EQ(textes.size(), 6u + 6u);
  const std::vector<std::string> attendus = {"Num", "X", "Y", "Z", "Code", "Libelle", "7", "5.0", "5.0", "1.000", "42", "42"};
  for (size_t k = 0; k < attendus.size(); ++k) EXPECT_EQ(textes[k].chaine, attendus[k]) << k;
  EXPECT_EQ(textes[6].mode, AcDb::kTextRight);
  EXPECT_EQ(textes[11].mode, AcDb::kTextLeft);

  // The frame is H = 3.6 l high; the header line 1.4 l below the top; no row separator for one point.
  const std::vector<AcDbObjectId> lignes = entites("AcDbLine");
  const std::vector<AcDbObjectId> cadres = entites("AcDbPolyline");
  ASSERT_EQ(cadres.size(), 1u);
  ASSERT_EQ(lignes.size(), 5u + 1u);  // five column separators, the header separator
  AcDbPolyline* cadre = nullptr;
  ASSERT_EQ(acdbOpenObject(cadre, cadres[0], AcDb::kForRead), Acad::eOk);
  AcGePoint2d bas;
  cadre->getPointAt(2, bas);
  cadre->close();
  const double H = 50 - bas.y;
  AcDbLine* entete = nullptr;
  ASSERT_EQ(acdbOpenObject(entete, lignes[5], AcDb::kForRead), Acad::eOk);
  const double l = (50 - entete->startPoint().y) / 1.4;
  EXPECT_EQ(entete->endPoint().x, bas.x);
  entete->close();
  EXPECT_NEAR(H, 3.6 * l, 1e-9);
  EXPECT_GE(l, 2.5);
  EXPECT_NEAR(textes[6].y, 50 - 1.8 * l - 1.1 * l, 1e-9);
  // Everything in one anonymous group.
  AcDbDictionary* groupes = nullptr;
  ASSERT_EQ(host.database()->getGroupDictionary(groupes, AcDb::kForRead), Acad::eOk);
  ASSERT_EQ(groupes->numEntries(), 1u);
  groupes->close();

  // A point named P12 is left-aligned; a point without Z gets no Z text; no column, nothing.
  p.libelle = p.code = false;
  p.cadre = 0;
  const size_t avant = entites("AcDbText").size();
  EXPECT_EQ(dessinerTableCoordonnees(table(), {1}, *bibliothequeCodes, p, AcGePoint3d(0, 0, 0)), 4 + 3);
  AcDbText* nom = nullptr;
  ASSERT_EQ(acdbOpenObject(nom, entites("AcDbText")[avant + 4], AcDb::kForRead), Acad::eOk);
  EXPECT_STREQ(nom->textStringConst(), "P12");
  EXPECT_EQ(nom->horizontalMode(), AcDb::kTextLeft);
  nom->close();
  p.numero = p.x = p.y = p.z = false;
  EXPECT_EQ(dessinerTableCoordonnees(table(), {0}, *bibliothequeCodes, p, AcGePoint3d(0, 0, 0)), 0);
}

TEST_F(PointsDessin, TheCoordinateTableButtonAsksWhereAndSaysWhenNothingIsGiven) {
  Vue125 dlg;
  ouvrir(dlg, 18, {"select 1112 0 3", "click 1111", "ok", "200,100", "click 1111", "ok", "*cancel*", "ok", "cancel"});
  EXPECT_EQ(messages(), std::vector<std::string>{"Abandon"});
  // Header and two lines of Num, X, Y, Z (the standard columns).
  EXPECT_EQ(entites("AcDbText").size(), 4u + 2 * 4u);
  EXPECT_FALSE(entites("AcDbPolyline").empty());
}

TEST_F(PointsDessin, RefreshingReadsTheTablesBlocksAndNothingElse) {
  ASSERT_EQ(table().points[0].creer(true, nullptr), 1);  // 12
  pointDuDessin autre = point({"99", 50, 50, 5, 1});
  ASSERT_EQ(autre.creer(true, nullptr), 1);  // a point block of no point of this table
  ASSERT_EQ(modifierAttributParId(table().points[0].block, "Z", "36.25"), 1);
  Vue125 dlg;
  ouvrir(dlg, 16, {"click 1113", "cancel"});
  ASSERT_EQ(table().nbPoint(), 4);
  EXPECT_EQ(table().points[0].getZ(), 36.25);
  EXPECT_EQ(table().points[2].getZ(), 1.0);  // no block: kept as it was
  int i = -1;
  EXPECT_FALSE(table().existPoint("99", i));
  EXPECT_TRUE(table().existPoint("p12", i));
  EXPECT_EQ(dlg.vues.back()[0], "0|12|10.000|20.000|36.250|1");
}

// A table that no longer agrees with the drawing: a point whose block was erased (as UNDO of a
// placing left it, or ERASE) is read from the block of its name that no point shows, when there
// is one, and leaves the table otherwise; a point that never had a block stays, and so does a
// block of no point.
TEST_F(PointsDessin, RefreshingMendsThePointsWhoseBlockIsGone) {
  for (int i : {0, 1, 3}) ASSERT_EQ(table().points[i].creer(true, nullptr), 1);  // 12, P12, A
  // 12's own block erased, another block of its name where the drawing now shows it.
  pointDuDessin ailleurs = point({"12", 11, 21, 36, 1});
  ASSERT_EQ(ailleurs.creer(true, nullptr), 1);
  pointDuDessin autre = point({"99", 50, 50, 5, 1});
  ASSERT_EQ(autre.creer(true, nullptr), 1);
  for (int i : {0, 3}) {
    AcDbEntity* bloc = nullptr;
    ASSERT_EQ(acdbOpenObject(bloc, AcDbObjectId(table().points[i].block), AcDb::kForWrite), Acad::eOk);
    bloc->erase();
    bloc->close();
  }
  host.takeOutput();
  Vue125 dlg;
  ouvrir(dlg, 16, {"click 1113", "cancel"});
  EXPECT_EQ(dlg.vues.back(), (std::vector<std::string>{"0|12|11.000|21.000|36.000|1", "1|P12|30.000|40.000||100",
                                                       "2|7|5.000|5.000|1.000|42"}));
  EXPECT_TRUE(AcDbObjectId(table().points[0].block) == AcDbObjectId(ailleurs.block));
  int i = -1;
  EXPECT_FALSE(table().existPoint("a", i));
  EXPECT_FALSE(table().existPoint("99", i));
  const std::string dit = host.takeOutput();
  EXPECT_NE(dit.find(" : 2 point(s) repris du dessin :\n  12 : relu sur un bloc du même nom, le sien n'étant plus dans "
                     "le dessin, "),
            std::string::npos)
      << dit;
  EXPECT_NE(dit.find("\n  A : bloc effacé, retiré de la table"), std::string::npos) << dit;
}

TEST_F(PointsDessin, ImportingAndPlacingWorkOnTheChosenKindsAndCode) {
  auto* ligne = new AcDbLine(AcGePoint3d(1, 1, 0), AcGePoint3d(8, 9, 12));
  ASSERT_EQ(addToModelSpace(ligne), Acad::eOk);
  Vue125 dlg;
  // "Aucun" then OK imports nothing; then the lines: the end at altitude 12 joins the table under
  // the lines' code, which the filter then offers, the selected position kept.
  ouvrir(dlg, 12, {"select 1035 2", "click 1114", "click 1125", "ok", "click 1114", "ok", "tout", "", "click 1100",
                   "cancel"});
  ASSERT_EQ(table().nbPoint(), 5);
  EXPECT_EQ(table().points[4].getCode(), 9992);
  EXPECT_EQ(std::string(table().points[4].getNomPoint()), "13");
  ASSERT_EQ(dlg.codesProposes.size(), 4u);
  EXPECT_EQ(dlg.codesProposes.back(), "9992   Sommets importes a partir des lignes");
  EXPECT_EQ(dlg.vues[dlg.vues.size() - 3], (std::vector<std::string>{"0|P12|30.000|40.000||100"}));
  // Placing with code 100 selected draws the block of P12 only.
  for (int j = 0; j < table().nbPoint(); ++j) {
    EXPECT_EQ(AcDbObjectId(table().points[j].block).isNull(), j != 1) << j;
  }
}

}  // namespace
