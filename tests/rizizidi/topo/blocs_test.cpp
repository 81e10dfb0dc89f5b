// Point blocks: building one (attributes, scale, layers, extended data), failures that leave
// nothing behind, updating and reading blocks, replacing a point, and importing points from
// drawing entities.
#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "Topo/Points/blocsPoints.h"
#include "db/dbapserv.h"
#include "db/dbdatabase.h"
#include "db/dbents.h"
#include "db/dbpl.h"
#include "db/dbpoly.h"
#include "db/dbsymtb.h"
#include "Topo/Commandes/demandesTopo.h"
#include "dessinUtil.h"
#include "Topo/Dialogues/dialoguesPoints.h"
#include "Topo/Outils/entitesTopo.h"
#include "blocInfo.h"
#include "Topo/Points/pointXYZ.h"
#include "projetsTopo.h"
#include "Topo/Codes/tableCodification.h"
#include "topo_fixture.h"

namespace {

struct Attribut {
  std::string texte;
  double x, y, hauteur;
  bool invisible;
  std::string calque;
};

// What a block reference shows, read back from the drawing.
struct Bloc {
  std::string nom;
  std::string calque;
  AcGePoint3d position;
  AcGeVector3d echelle;
  std::map<std::string, Attribut> attributs;
  std::vector<std::string> tags;  // in the reference's order
  std::string donnees;            // the extended data "ZIZURERO", as "code:value;..."
};

bool lireBloc(AcDbObjectId id, Bloc& b) {
  AcDbBlockReference* ref = nullptr;
  if (acdbOpenObject(ref, id, AcDb::kForRead) != Acad::eOk) return false;
  AcDbBlockTableRecord* def = nullptr;
  if (acdbOpenObject(def, ref->blockTableRecord(), AcDb::kForRead) == Acad::eOk) {
    b.nom = def->name();
    def->close();
  }
  b.calque = ref->layer();
  b.position = ref->position();
  b.echelle = ref->scaleFactors();
  for (AcDbObjectId aid : ref->attributeIds()) {
    AcDbAttribute* a = nullptr;
    if (acdbOpenObject(a, aid, AcDb::kForRead) != Acad::eOk) continue;
    b.tags.emplace_back(a->tagConst());
    b.attributs[a->tagConst()] = {a->textStringConst(), a->position().x, a->position().y, a->height(), a->isInvisible(),
                                  a->layer()};
    a->close();
  }
  resbuf* x = ref->xData("ZIZURERO");
  for (const resbuf* rb = x; rb != nullptr; rb = rb->rbnext) {
    b.donnees += std::to_string(rb->restype) + ":" +
                 (rb->restype == 1001 ? std::string(rb->resval.rstring) : std::to_string(rb->resval.rint)) + ";";
  }
  acutRelRb(x);
  ref->close();
  return true;
}

bool efface(AcDbObjectId id) {
  AcDbEntity* e = nullptr;
  if (acdbOpenObject(e, id, AcDb::kForRead, /*openErased=*/true) != Acad::eOk) return true;
  const bool erased = e->isErased();
  e->close();
  return erased;
}

void effacer(AcDbObjectId id) {
  AcDbEntity* e = nullptr;
  ASSERT_EQ(acdbOpenObject(e, id, AcDb::kForWrite), Acad::eOk);
  e->erase();
  e->close();
}

class BlocsPoints : public SessionTopo {
 protected:
  // A code of the library whose block file does not exist.
  void codeSansFichier(int code) {
    definitionCode d;
    d.code = code;
    d.cheminBloc = "biblio\\absent.dwg";
    bibliothequeCodes->codes.Add(d);
  }
  // A reference of the default block at (x, y) carrying only the attributes given.
  AcDbObjectId reference(double x, double y, const std::map<std::string, std::string>& attributs) {
    AcDbObjectId bloc;
    EXPECT_TRUE(insertDwgAsBlock(&bloc, CString("C:\\ZUREREV4.5\\biblio\\spotblk1.dwg"), host.database()));
    AcDbObjectId id;
    auto* ref = new AcDbBlockReference(AcGePoint3d(x, y, 0), bloc);
    EXPECT_EQ(addToModelSpaceKeepOpenGetId(ref, &id), Acad::eOk);
    for (const auto& [tag, texte] : attributs) {
      auto* a = new AcDbAttribute(AcGePoint3d(x, y, 0), texte.c_str(), tag.c_str());
      ref->appendAttribute(a);
      a->close();
    }
    ref->close();
    return id;
  }
};

TEST_F(BlocsPoints, ABlockShowsThePointWithItsFourAttributes) {
  struct Cas {
    double facteur, echelleCode, z;
    const char* texteZ;
  };
  // s = module factor x code scale; texts left-aligned at (X + 0.75 s, Y + {2, 0.5, -1, -2.5} s).
  for (const Cas& c : {Cas{1.0, 1.0, 35.1234, "35.12"}, Cas{2.0, 1.5, kSansAltitude, ""}}) {
    SCOPED_TRACE(c.facteur);
    facteurEchelleBlocs = c.facteur;
    bibliothequeCodes->codes[0].echelleBloc = c.echelleCode;
    const double s = c.facteur * c.echelleCode;
    pointDuDessin p = point({" p7\t", 10, 20, c.z, 1});
    ASSERT_EQ(p.creer(true, "  borne\t"), 1);
    Bloc b;
    ASSERT_TRUE(lireBloc(p.getId(), b));
    EXPECT_EQ(b.nom, "spotblk1");
    EXPECT_EQ(b.position, AcGePoint3d(10, 20, 0));
    EXPECT_EQ(b.echelle, AcGeVector3d(s, s, s));
    EXPECT_EQ(b.tags, (std::vector<std::string>{"CODE", "NUMPT", "Z", "OBS"}));
    const struct {
      const char* tag;
      const char* texte;
      double dy;
      bool invisible;
      const char* calque;
    } attendus[] = {{"CODE", "1", 2.0, true, "_ Codes Points"},
                    {"NUMPT", "P7", 0.5, false, "_ Numero Points"},
                    {"Z", c.texteZ, -1.0, false, "_ Altitudes Points"},
                    // The observation as typed, its blanks and tab kept.
                    {"OBS", "  borne\t", -2.5, false, "_ Obs Points"}};
    for (const auto& a : attendus) {
      const Attribut& lu = b.attributs[a.tag];
      EXPECT_EQ(lu.texte, a.texte) << a.tag;
      EXPECT_DOUBLE_EQ(lu.x, 10 + 0.75 * s) << a.tag;
      EXPECT_DOUBLE_EQ(lu.y, 20 + a.dy * s) << a.tag;
      EXPECT_DOUBLE_EQ(lu.hauteur, s) << a.tag;
      EXPECT_EQ(lu.invisible, a.invisible) << a.tag;
      EXPECT_EQ(lu.calque, a.calque) << a.tag;
    }
    // The application is registered in the drawing, so the data is there.
    EXPECT_EQ(b.donnees, "1001:ZIZURERO;1070:1;");
  }
}

TEST_F(BlocsPoints, ACodeMissingFromTheLibraryIsAddedWithTheDefaultLook) {
  pointXYZ r(3, 4, 5.5);
  r.code = 42;
  r.nom = "A1";
  AcDbObjectId id;
  ASSERT_EQ(r.creerBloc(host.database(), bibliothequeCodes, id, 1, 1), 1);
  const int i = bibliothequeCodes->indexDuCode(42);
  ASSERT_GE(i, 0);
  EXPECT_EQ(bibliothequeCodes->codes[i].libelle, "Code 42");
  EXPECT_EQ(bibliothequeCodes->codes[i].precisionAltitudes, 2);
  Bloc b;
  ASSERT_TRUE(lireBloc(id, b));
  EXPECT_EQ(b.nom, "spotblk1");
  EXPECT_EQ(b.attributs["CODE"].texte, "42");
  EXPECT_EQ(b.attributs["Z"].texte, "5.50");
  // Without the altitude flag the Z text stays empty.
  ASSERT_EQ(r.creerBloc(host.database(), bibliothequeCodes, id, 0, 0), 1);
  ASSERT_TRUE(lireBloc(id, b));
  EXPECT_EQ(b.attributs["Z"].texte, "");
}

TEST_F(BlocsPoints, APointWhoseBlockCannotBeBuiltLeavesNothingBehind) {
  codeSansFichier(7);
  const int avant = static_cast<int>(entitesModele().size());
  const int codesAvant = bibliothequeCodes->codes.GetSize();
  for (int code : {7, 0, 12000}) {
    SCOPED_TRACE(code);
    pointXYZ r(1, 2, 3);
    r.code = code;
    r.nom = "X";
    AcDbObjectId id;
    EXPECT_EQ(r.creerBloc(host.database(), bibliothequeCodes, id, 1, 1), 0);
    EXPECT_TRUE(id.isNull());
    EXPECT_EQ(r.ajouterAuDessin(), 0);
    EXPECT_EQ(table().nbPoint(), 0);
    pointDuDessin p;
    p.code = code;
    p.setXY(1, 2, 3);
    p.setId(host.database()->blockTableId());  // any id: a failed build leaves the point without block
    EXPECT_EQ(p.creer(true, nullptr), 0);
    EXPECT_TRUE(p.getId().isNull());
  }
  EXPECT_EQ(static_cast<int>(entitesModele().size()), avant);
  // A code that is none adds no record either.
  EXPECT_EQ(bibliothequeCodes->codes.GetSize(), codesAvant);
}

TEST_F(BlocsPoints, UpdatingMovesTheBlockAndRewritesItsTexts) {
  pointDuDessin p = point({"P1", 10, 20, 35.1234, 1});
  ASSERT_EQ(p.creer(true, "obs"), 1);
  const AcDbObjectId bloc = p.getId();
  p.setXY(13, 16, 7.0);
  p.setNomPoint("p2");
  p.code = 100;
  ASSERT_EQ(p.updateDrawing(), 1);
  Bloc b;
  ASSERT_TRUE(lireBloc(bloc, b));
  EXPECT_EQ(b.position, AcGePoint3d(13, 16, 0));
  EXPECT_DOUBLE_EQ(b.attributs["NUMPT"].x, 13.75);
  EXPECT_DOUBLE_EQ(b.attributs["NUMPT"].y, 16.5);
  EXPECT_DOUBLE_EQ(b.attributs["OBS"].y, 13.5);
  EXPECT_EQ(b.attributs["NUMPT"].texte, "P2");
  EXPECT_EQ(b.attributs["Z"].texte, "7.00");
  EXPECT_EQ(b.attributs["OBS"].texte, "obs");
  // The code changes the text only; the block stays the one of the former code.
  EXPECT_EQ(b.attributs["CODE"].texte, "100");
  EXPECT_EQ(b.nom, "spotblk1");

  // A point whose block was erased gets a new one.
  effacer(bloc);
  ASSERT_EQ(p.updateDrawing(), 1);
  EXPECT_NE(AcDbObjectId(p.getId()), bloc);
  ASSERT_TRUE(lireBloc(p.getId(), b));
  EXPECT_EQ(b.nom, "spotblk3");

  // The whole table: every point without block gets one, the progress window goes.
  remplir(table(), {{"1", 0, 0, 1, 1}, {"2", 5, 0, 2, 1}});
  table().updateDrawing();
  for (pointDuDessin& q : table().points) EXPECT_TRUE(lireBloc(q.getId(), b)) << q.getNomPoint();
}

TEST_F(BlocsPoints, APointIsReadFromABlockByItsAttributes) {
  struct Cas {
    std::map<std::string, std::string> attributs;
    int resultat;
    int code;
    double z;
  };
  const Cas cas[] = {
      {{{"NUMPT", "P12345678901"}, {"CODE", "7"}, {"Z", "101.5"}}, 1, 7, 101.5},
      {{{"numpt", "P1"}, {"code", "12000"}, {"z", "1"}}, 1, 1, 1.0},
      {{{"NUMPT", "P1"}, {"CODE", "0"}, {"Z", "12,5"}}, 1, 1, kSansAltitude},
      {{{"NUMPT", "P1"}}, 1, 1, kSansAltitude},
      {{{"CODE", "7"}, {"Z", "1"}}, 0, 0, 0},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.attributs.begin()->second);
    AcDbObjectId id = reference(4, 5, c.attributs);
    pointDuDessin p;
    EXPECT_EQ(p.updateFromDrawing(id), c.resultat);
    EXPECT_EQ(AcDbObjectId(p.getId()), id);
    EXPECT_EQ(p.getX(), 4);
    if (c.resultat == 0) continue;
    EXPECT_EQ(p.getCode(), c.code);
    EXPECT_EQ(p.getZ(), c.z);
  }
  pointDuDessin p;
  EXPECT_EQ(p.getNomPoint(), std::string());
  AcDbObjectId id = reference(0, 0, {{"NUMPT", "P12345678901"}});
  p.updateFromDrawing(id);
  EXPECT_STREQ(p.getNomPoint(), "P12345678");
  AcDbObjectId ligne;
  ASSERT_EQ(creerLigne(0, 0, 1, 1, &ligne), Acad::eOk);
  EXPECT_EQ(p.updateFromDrawing(ligne), 0);
  EXPECT_TRUE(p.getId().isNull());

  // The table rebuilt from the drawing: the point blocks, not the others; its name stays.
  table().nomTable = "NORD";
  remplir(table(), {{"ancien", 0, 0, 1, 1}});
  table().updateFromDrawing();
  EXPECT_EQ(table().nomTable, "NORD");
  EXPECT_EQ(table().nbPoint(), 5);  // the five references above that carry "NUMPT"
  int i = -1;
  EXPECT_EQ(table().existPoint("ancien", i), 0);
}

TEST_F(BlocsPoints, ReplacingAPointBuildsTheNewBlockBeforeRemovingTheOld) {
  pointDuDessin ancien = point({"P1", 1, 1, 10, 1});
  ASSERT_EQ(remplacerPoint(ancien, ""), 1);
  const AcDbObjectId blocAncien = ancien.getId();

  pointDuDessin nouveau = point({"p1", 2, 2, 20, 1});
  ASSERT_EQ(remplacerPoint(nouveau, "refait"), 1);
  ASSERT_EQ(table().nbPoint(), 1);
  EXPECT_EQ(table().points[0].getX(), 2);
  EXPECT_TRUE(efface(blocAncien));
  const AcDbObjectId blocNouveau = table().points[0].getId();
  Bloc lu;
  ASSERT_TRUE(lireBloc(blocNouveau, lu));
  EXPECT_EQ(lu.attributs["OBS"].texte, "refait");

  // A block that cannot be built leaves the former point and its block.
  codeSansFichier(7);
  pointDuDessin rate = point({"P1", 3, 3, 30, 7});
  EXPECT_EQ(remplacerPoint(rate, ""), 0);
  ASSERT_EQ(table().nbPoint(), 1);
  EXPECT_EQ(table().points[0].getX(), 2);
  EXPECT_FALSE(efface(blocNouveau));

  // Its position and code by name: from the block, else from the point.
  AcGePoint3d position;
  int code = 0;
  EXPECT_EQ(table().getBlockPosition(" P1 ", position, code), 1);
  EXPECT_EQ(position, AcGePoint3d(2, 2, 0));
  effacer(blocNouveau);
  EXPECT_EQ(table().getBlockPosition("P1", position, code), 1);
  EXPECT_EQ(position, AcGePoint3d(2, 2, 20));
  EXPECT_EQ(code, 1);
  EXPECT_EQ(table().getBlockPosition("P9", position, code), 0);
}

// ---------------------------------------------------------------------------------------------
// Import from drawing entities.

struct PointAttendu {
  std::string nom;
  int code;
  double x, y, z;
  bool operator==(const PointAttendu&) const = default;
};

std::ostream& operator<<(std::ostream& os, const PointAttendu& p) {
  return os << p.nom << " " << p.code << " (" << p.x << ", " << p.y << ", " << p.z << ")";
}

std::vector<PointAttendu> pointsDe(listePointsDuDessin& t) {
  std::vector<PointAttendu> v;
  for (pointDuDessin& p : t.points) v.push_back({p.getNomPoint(), p.getCode(), p.getX(), p.getY(), p.getZ()});
  return v;
}

void ajouter(AcDbEntity* e) { ASSERT_EQ(ajouterEntite(e, nullptr), Acad::eOk); }

AcGePoint3dArray sommets(std::initializer_list<AcGePoint3d> points) {
  AcGePoint3dArray a;
  for (const AcGePoint3d& p : points) a.append(p);
  return a;
}

class Import : public BlocsPoints {
 protected:
  // Imports everything in the drawing of the kinds chosen (all by default).
  void importer(std::vector<bool> choix = std::vector<bool>(9, true)) {
    host.answers({"tout", ""});
    table().importFromDrawing(choix[0], choix[1], choix[2], choix[3], choix[4], choix[5], choix[6], choix[7], choix[8]);
  }
  std::string libelle(int code) {
    const int i = bibliothequeCodes->indexDuCode(code);
    return i < 0 ? "" : bibliothequeCodes->codes[i].libelle.GetString();
  }
};

TEST_F(Import, ALineGivesItsEndsWithAnAltitudeNumberedAfterTheTable) {
  remplir(table(), {{"7", 100, 100, 1, 1}});
  ajouter(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(5, 5, 12)));
  importer();
  EXPECT_EQ(pointsDe(table()), (std::vector<PointAttendu>{{"7", 1, 100, 100, 1}, {"8", 9992, 5, 5, 12}}));
  EXPECT_EQ(libelle(9992), "Sommets importes a partir des lignes");
  // The end at altitude 0 is counted, not imported.
  EXPECT_NE(host.takeOutput().find("1 sommet(s) d'altitude 0 non importé(s)."), std::string::npos);
}

TEST_F(Import, EachKindOfEntityGivesItsPointsWithItsCode) {
  auto* pl = new AcDbPolyline();
  pl->addVertexAt(0, AcGePoint2d(0, 10));
  pl->addVertexAt(1, AcGePoint2d(1, 10));
  pl->setElevation(3);
  ajouter(pl);
  auto* plat = new AcDbPolyline();
  plat->addVertexAt(0, AcGePoint2d(0, 20));
  plat->addVertexAt(1, AcGePoint2d(1, 20));
  ajouter(plat);  // at elevation 0: nothing
  ajouter(new AcDb3dPolyline(AcDb::k3dSimplePoly, sommets({{0, 30, 1}, {1, 30, 2}})));
  ajouter(new AcDb2dPolyline(AcDb::k2dSimplePoly, sommets({{0, 40, 0}, {1, 40, 0}}), 4.0));
  ajouter(new AcDbPoint(AcGePoint3d(0, 50, 5)));
  ajouter(new AcDbFace(AcGePoint3d(0, 60, 6), AcGePoint3d(1, 60, 6), AcGePoint3d(1, 61, 6)));
  ajouter(new AcDbPolygonMesh(AcDb::kSimpleMesh, 2, 2, sommets({{0, 70, 7}, {1, 70, 7}, {0, 71, 7}, {1, 71, 7}})));
  reference(0, 80, {{"NUMPT", "B1"}, {"Z", "8.5"}});                  // no code: the blocks' code
  reference(0, 90, {{"NUMPT", "B2"}, {"Z", "9"}, {"CODE", "100"}});   // its own code
  reference(0, 95, {{"NUMPT", "B3"}});                                // no "Z": not a point block
  importer();
  // Places and codes ("" for the points numbered by the import), in the order of delDups: by X,
  // then Y.
  std::vector<PointAttendu> attendus = {
      {"", 9991, 0, 10, 3}, {"", 9991, 1, 10, 3},     // lightweight polyline
      {"", 9999, 0, 30, 1}, {"", 9999, 1, 30, 2},     // 3D polyline
      {"", 9998, 0, 40, 4}, {"", 9998, 1, 40, 4},     // 2D polyline, at its elevation
      {"", 9997, 0, 50, 5},                           // drawing point
      {"", 9993, 0, 60, 6}, {"", 9993, 1, 60, 6},     // face: its fourth corner is the third
      {"", 9993, 1, 61, 6},
      {"", 9996, 0, 70, 7}, {"", 9996, 1, 70, 7},     // mesh
      {"", 9996, 0, 71, 7}, {"", 9996, 1, 71, 7},
      {"B1", 9991, 0, 80, 8.5}, {"B2", 100, 0, 90, 9},
  };
  std::sort(attendus.begin(), attendus.end(), [](const PointAttendu& a, const PointAttendu& b) {
    return a.x != b.x ? a.x < b.x : a.y < b.y;
  });
  int numero = 0;
  for (PointAttendu& p : attendus) {
    if (p.nom.empty()) p.nom = std::to_string(++numero);
  }
  EXPECT_EQ(pointsDe(table()), attendus);
  for (int code : {9999, 9998, 9997, 9996, 9993, 9991}) EXPECT_NE(libelle(code), "") << code;
  // A block keeps its own reference as the point's block.
  int i = -1;
  ASSERT_TRUE(table().existPoint("B2", i));
  Bloc b;
  EXPECT_TRUE(lireBloc(table().points[i].getId(), b));
  EXPECT_EQ(b.position, AcGePoint3d(0, 90, 0));
}

TEST_F(Import, PointsAtOnePlaceAreMergedAndKindsNotChosenAreLeft) {
  ajouter(new AcDbLine(AcGePoint3d(0, 0, 2), AcGePoint3d(5, 0, 2)));
  ajouter(new AcDbLine(AcGePoint3d(5, 0, 2), AcGePoint3d(5, 5, 2)));
  ajouter(new AcDbPoint(AcGePoint3d(9, 9, 9)));
  importer({false, false, false, false, false, false, true, false, false});
  EXPECT_EQ(pointsDe(table()),
            (std::vector<PointAttendu>{{"1", 9992, 0, 0, 2}, {"2", 9992, 5, 0, 2}, {"3", 9992, 5, 5, 2}}));

  // Nothing chosen: no selection is even asked for.
  host.takeOutput();
  table().importFromDrawing(false, false, false, false, false, false, false, false, false);
  EXPECT_EQ(host.takeOutput().find("Selectionnez"), std::string::npos);
  EXPECT_EQ(table().nbPoint(), 3);
}

}  // namespace
