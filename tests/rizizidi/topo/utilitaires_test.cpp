// Utilities of the survey points: installation paths, model-space entities and attribute values.
#include <climits>
#include <cstring>
#include <memory>

#include "Topo/Outils/attributsTopo.h"
#include "db/dbents.h"
#include "db/dbpl.h"
#include "db/dbdatabase.h"
#include "db/dbsymtb.h"
#include "db/entlist.h"
#include "ed/sysvars.h"
#include "Topo/Outils/entitesTopo.h"
#include "Topo/Outils/installation.h"
#include "Topo/Outils/outilsTopo.h"
#include "topo_fixture.h"

namespace {

// Leading blanks are skipped, a sign is accepted, text after the digits is ignored, and text with
// no digits (empty or null included) gives 0; values past the int range are clamped, so
// 99999999999 gives INT_MAX and the long negative gives INT_MIN.
TEST(OutilsTopo, TheIntegerATextStartsWithStaysWithinAnInt) {
  const struct {
    const char* texte;
    int valeur;
  } cas[] = {{"12", 12}, {" -3x", -3}, {"+7", 7}, {"abc", 0}, {"", 0}, {nullptr, 0},
             {"99999999999", INT_MAX}, {"-99999999999999999999999", INT_MIN}};
  // The null case is printed as "null" because streaming a null char pointer is not allowed.
  for (const auto& c : cas) EXPECT_EQ(entierDuTexte(c.texte), c.valeur) << (c.texte ? c.texte : "null");
}

TEST(Installation, PathsAreJoinedToTheInstallationFolder) {
  EXPECT_STREQ(repertoireInstallation(), "C:\\ZUREREV4.5");
  EXPECT_EQ(cheminInstallation("biblio\\spotblk1.dwg"), "C:\\ZUREREV4.5\\biblio\\spotblk1.dwg");
  const CString chemin = cheminInstallation("defcodif");
  char tampon[64];
  // Filling the buffer with 'x' first shows whether the call wrote anything at all.
  std::memset(tampon, 'x', sizeof tampon);
  // A size of the path's length plus one leaves room for the terminating NUL, so the copy is made
  // and 1 is returned.
  EXPECT_EQ(copierCheminInstallation("defcodif", tampon, chemin.GetLength() + 1), 1);
  EXPECT_STREQ(tampon, chemin);
  std::memset(tampon, 'x', sizeof tampon);
  // One byte short, the call returns 0 and writes nothing, so the first byte is still 'x'.
  EXPECT_EQ(copierCheminInstallation("defcodif", tampon, chemin.GetLength()), 0);
  EXPECT_EQ(tampon[0], 'x');

  // The copy is released with std::free, as the test expects of dupliquerChaine's result.
  std::unique_ptr<char, decltype(&std::free)> copie(dupliquerChaine("Station"), &std::free);
  EXPECT_STREQ(copie.get(), "Station");
  EXPECT_EQ(dupliquerChaine(nullptr), nullptr);
}

TEST(EntitesTopo, RectanglesLinesAndTextsGoToModelSpace) {
  zr::test::HostSession host;
  host.newDrawing();
  AcDbObjectId id;
  // The corners (0, 0) and (10, 5) should give a closed polyline whose four vertices run from the
  // first corner along X, then up, then back.
  ASSERT_EQ(creerRectangle(0, 0, 10, 5, &id), Acad::eOk);
  AcDbPolyline* rectangle = nullptr;
  ASSERT_EQ(acdbOpenObject(rectangle, id, AcDb::kForRead), Acad::eOk);
  ASSERT_EQ(rectangle->numVerts(), 4u);
  EXPECT_TRUE(rectangle->isClosed());
  const AcGePoint2d attendus[4] = {{0, 0}, {10, 0}, {10, 5}, {0, 5}};
  for (unsigned k = 0; k < 4; ++k) {
    AcGePoint2d p;
    rectangle->getPointAt(k, p);
    EXPECT_EQ(p, attendus[k]) << k;
  }
  rectangle->close();

  ASSERT_EQ(creerTexteCentre("B12", AcGePoint3d(4, 5, 0), 2.0, 0.0, &id), Acad::eOk);
  AcDbText* texte = nullptr;
  ASSERT_EQ(acdbOpenObject(texte, id, AcDb::kForRead), Acad::eOk);
  // The text is centred on its baseline at the given point, and its colour index is 256.
  EXPECT_EQ(texte->horizontalMode(), AcDb::kTextCenter);
  EXPECT_EQ(texte->verticalMode(), AcDb::kTextBase);
  EXPECT_EQ(texte->alignmentPoint(), AcGePoint3d(4, 5, 0));
  EXPECT_EQ(texte->colorIndex(), 256);
  texte->close();

  AcDbObjectId aucun;
  // A null entity is refused with eNullObjectPointer instead of being added to model space.
  EXPECT_EQ(ajouterEntiteId(nullptr, aucun, nullptr), Acad::eNullObjectPointer);
  EXPECT_EQ(largeurControle(nullptr), 0);
}

TEST(AttributsTopo, AttributesAreSetByTagIgnoringCase) {
  zr::test::HostSession host;
  host.newDrawing();
  AcDbBlockTable* blocs = nullptr;
  ASSERT_EQ(host.database()->getBlockTable(blocs, AcDb::kForWrite), Acad::eOk);
  // An empty definition named PT is enough here, because the attributes are appended straight to
  // the reference.
  auto* definition = new AcDbBlockTableRecord();
  definition->setName("PT");
  AcDbObjectId idDefinition;
  ASSERT_EQ(blocs->add(idDefinition, definition), Acad::eOk);
  definition->close();
  blocs->close();
  AcDbObjectId idBloc;
  ASSERT_EQ(ajouterEntiteId(new AcDbBlockReference(AcGePoint3d(10, 20, 0), idDefinition), idBloc, nullptr), Acad::eOk);
  AcDbBlockReference* bloc = nullptr;
  ASSERT_EQ(acdbOpenObject(bloc, idBloc, AcDb::kForWrite), Acad::eOk);
  for (const char* tag : {"NUMPT", "Z"}) {
    auto* attribut = new AcDbAttribute(AcGePoint3d(10, 20, 0), "", tag);
    ASSERT_EQ(bloc->appendAttribute(attribut), Acad::eOk);
    attribut->close();
  }
  bloc->close();

  // Tags match regardless of case, so "z" finds Z and returns 1; a tag the block lacks returns 0.
  EXPECT_EQ(modifierAttributParId(idBloc, "z", "35.12"), 1);
  EXPECT_EQ(modifierAttributParId(idBloc, "OBS", "x"), 0);
  ads_name nom;
  ASSERT_EQ(acdbGetAdsName(nom, idBloc), Acad::eOk);
  // The same change made through the entity's ads_name reaches the attribute NUMPT.
  EXPECT_EQ(modifierAttributParNom(nom, "numpt", "P7"), 1);
  AcDbObjectId ligne;
  ASSERT_EQ(creerLigne(0, 0, 1, 1, &ligne), Acad::eOk);
  // A line carries no attributes, so nothing is changed and 0 is returned.
  EXPECT_EQ(modifierAttributParId(ligne, "Z", "1"), 0);

  ASSERT_EQ(acdbOpenObject(bloc, idBloc, AcDb::kForRead), Acad::eOk);
  std::vector<std::string> textes;
  for (AcDbObjectId a : bloc->attributeIds()) {
    AcDbAttribute* attribut = nullptr;
    ASSERT_EQ(acdbOpenObject(attribut, a, AcDb::kForRead), Acad::eOk);
    textes.emplace_back(attribut->textStringConst());
    attribut->close();
  }
  bloc->close();
  // The attributes keep the order they were appended in: NUMPT, then Z.
  EXPECT_EQ(textes, (std::vector<std::string>{"P7", "35.12"}));
}

}  // namespace

// Only a viewport of paper space is an entity that can be centred: with model space shown alone
// nothing changes.
TEST(OutilsTopo, CentrerVueMovesTheCurrentPaperSpaceViewport) {
  zr::test::HostSession host;
  host.newDrawing();
  AcDbDatabase* db = host.database();
  auto* vue = new AcDbViewport;
  // Number 2 is the value later given to CVPORT, which makes this viewport the current one.
  vue->setNumber(2);
  AcDbObjectId id;
  AcDbBlockTableRecord* papier = nullptr;
  ASSERT_EQ(acdbOpenObject(papier, db->paperSpaceId(), AcDb::kForWrite), Acad::eOk);
  ASSERT_EQ(papier->appendAcDbEntity(id, vue), Acad::eOk);
  papier->close();
  vue->close();
  // The viewport is reopened for each reading because centrerVue works on it between readings.
  auto centre = [&] {
    AcDbViewport* v = nullptr;
    EXPECT_EQ(acdbOpenObject(v, id, AcDb::kForRead), Acad::eOk);
    const AcGePoint3d c = v->centerPoint();
    v->close();
    return c;
  };
  // While model space is shown, centrerVue has no viewport to move, so the centre stays at the
  // origin.
  centrerVue(10, 20);
  EXPECT_EQ(centre(), AcGePoint3d(0, 0, 0));
  // Turning tilemode off and setting CVPORT to 2 makes this viewport current, so the next call
  // moves its centre to (10, 20).
  db->setTilemode(false);
  resbuf cvport{};
  cvport.restype = RTSHORT;
  cvport.resval.rint = 2;
  ASSERT_EQ(acedSetVar("CVPORT", &cvport), RTNORM);
  centrerVue(10, 20);
  EXPECT_EQ(centre(), AcGePoint3d(10, 20, 0));
}
