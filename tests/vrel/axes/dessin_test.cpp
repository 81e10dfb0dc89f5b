// Clothoids drawn into a real drawing of the host: the polyline with its drawing data, the
// annotations on "Infos_Alignements" and the tangent polygon, gathered in an anonymous group.
#include <map>
#include <random>
#include <string>
#include <vector>

#include "app/docman.h"
#include "db/dbdatabase.h"
#include "db/dbdict.h"
#include "db/dbents.h"
#include "db/dbgroup.h"
#include "db/dbpl.h"
#include "db/dbsymtb.h"
#include "clothoideDessin.h"
#include "dessinUtil.h"
#include "optionsInfosClothoide.h"
#include "outils_clothoide.h"

using namespace test_clothoide;

namespace {

// A fresh current drawing and the default settings for each test.
class DessinClothoide : public ::testing::Test {
 protected:
  // Resets the shared settings before opening the document, so that flags, text size or chord
  // error changed by an earlier test cannot change what this one draws; if no document can be
  // opened, the assertion stops the test before its body runs.
  void SetUp() override {
    reglagesClothoide() = optionsInfosClothoide();
    doc = acDocManagerPtr()->newDocument();
    ASSERT_NE(doc, nullptr);
  }
  // Restores the defaults a second time, so a test that changes reglagesClothoide() leaves nothing
  // behind for the next one.
  void TearDown() override {
    acDocManagerPtr()->closeDocument(doc);
    reglagesClothoide() = optionsInfosClothoide();
  }
  // Valid only between SetUp and TearDown, while the document opened in SetUp is still open.
  AcDbDatabase* db() const { return doc->database(); }

  // Erased ids are skipped, so entities removed with eraseEntities inside one test no longer
  // count. EXPECT is used rather than ASSERT because gtest's ASSERT cannot return a value from a
  // function that returns one.
  std::vector<AcDbObjectId> espaceObjet() const {
    std::vector<AcDbObjectId> ids;
    AcDbBlockTableRecord* ms = nullptr;
    EXPECT_EQ(acdbOpenObject(ms, db()->modelSpaceId(), AcDb::kForRead), Acad::eOk);
    for (AcDbObjectId id : ms->entityIds()) {
      if (!id.isErased()) ids.push_back(id);
    }
    ms->close();
    return ids;
  }
  // Entity kinds of model space by DXF name.
  std::map<std::string, int> compte() const {
    // Tests compare the whole map, so an entity kind that should not be there fails the check just
    // as a wrong count does.
    std::map<std::string, int> n;
    for (AcDbObjectId id : espaceObjet()) {
      AcDbObjectPointer<AcDbEntity> e(id, AcDb::kForRead);
      ++n[e->isA()->dxfName()];
    }
    return n;
  }
  // One vector of entity ids per entry of the group dictionary, with each group checked to be
  // anonymous; the entry names are not used.
  std::vector<std::vector<AcDbObjectId>> groupes() const {
    std::vector<std::vector<AcDbObjectId>> out;
    AcDbDictionary* dict = nullptr;
    EXPECT_EQ(db()->getGroupDictionary(dict, AcDb::kForRead), Acad::eOk);
    for (const auto& [nom, id] : dict->entries()) {
      AcDbObjectPointer<AcDbGroup> g(id, AcDb::kForRead);
      AcDbObjectIdArray ids;
      g->allEntityIds(ids);
      EXPECT_TRUE(g->isAnonymous());
      out.emplace_back(ids.begin(), ids.end());
    }
    dict->close();
    return out;
  }
  template <class T>
  std::vector<AcDbObjectId> entites() const {
    std::vector<AcDbObjectId> ids;
    for (AcDbObjectId id : espaceObjet()) {
      AcDbObjectPointer<AcDbEntity> e(id, AcDb::kForRead);
      if (T::cast(e.object()) != nullptr) ids.push_back(id);
    }
    return ids;
  }

  AcApDocument* doc = nullptr;
};

std::string texteDe(AcDbObjectId id) {
  AcDbObjectPointer<AcDbText> t(id, AcDb::kForRead);
  return t->textStringConst();
}

}  // namespace

TEST_F(DessinClothoide, PolylineAnnotationsAndTangentsInOneGroup) {
  // Origin (0, 0), A = 100, from the straight start to radius 100.
  const clothoide k = piece({0, 100, 100});
  // Colour 256 is ByLayer. With the default settings the drawing holds six entities: the curve,
  // the tangent polygon, and a text and a line at each end.
  ASSERT_TRUE(dessinerClothoide(k, 256));
  EXPECT_EQ(compte(), (std::map<std::string, int>{{"LWPOLYLINE", 2}, {"TEXT", 2}, {"LINE", 2}}));
  const auto g = groupes();
  ASSERT_EQ(g.size(), 1u);
  EXPECT_EQ(g[0].size(), 6u);

  // The layer already exists, so the 1 passed here is not applied. Colour 7 shows that the drawing
  // created the layer itself.
  AcDbObjectId calque;
  ASSERT_EQ(getOrCreateLayer("Infos_Alignements", &calque, 1), Acad::eOk);
  {
    AcDbObjectPointer<AcDbLayerTableRecord> c(calque, AcDb::kForRead);
    EXPECT_EQ(c->color().colorIndex(), 7);
  }

  const std::vector<AcDbObjectId> polylignes = entites<AcDbPolyline>();
  ASSERT_EQ(polylignes.size(), 2u);
  {
    AcDbObjectPointer<AcDbPolyline> courbe(polylignes[0], AcDb::kForRead);
    EXPECT_STREQ(courbe->layer(), "0");
    EXPECT_EQ(courbe->colorIndex(), 256);
    AcGePoint2d debut, fin;
    courbe->getPointAt(0, debut);
    courbe->getPointAt(courbe->numVerts() - 1, fin);
    EXPECT_LE(debut.distanceTo(AcGePoint2d(0, 0)), 1e-12);
    // With A = 100 and R = 100, the length is A²/R = 100, and the end tangent turns by L/(2R) =
    // 0.5 rad. The tangent vertex is therefore 97.5288 − 16.3714/tan 0.5 = 67.5611 on the x axis.
    // The tolerance of 5e-5 covers the rounded constants.
    EXPECT_LE(fin.distanceTo(AcGePoint2d(97.5288, 16.3714)), 5e-5);
    AcDbObjectPointer<AcDbPolyline> tangentes(polylignes[1], AcDb::kForRead);
    EXPECT_EQ(tangentes->layerId(), calque);
    // Three vertices: the start, the meeting point of the two end tangents, and the end.
    ASSERT_EQ(tangentes->numVerts(), 3u);
    AcGePoint2d sommet;
    tangentes->getPointAt(1, sommet);
    EXPECT_LE(sommet.distanceTo(AcGePoint2d(67.5611, 0)), 5e-5);
  }
  clothoide relue;
  // The drawing data attached to the curve polyline must give back the same piece.
  ASSERT_EQ(lireXdataClothoide(relue, polylignes[0]), 1);
  memeCourbe(k, relue, 1e-9);

  // At the inflection point the line follows the local y axis, 10 % longer than the text,
  // whose corner sits half a height back and aside; at the end it runs towards the centre.
  const std::vector<AcDbObjectId> textes = entites<AcDbText>(), lignes = entites<AcDbLine>();
  ASSERT_EQ(textes.size(), 2u);
  ASSERT_EQ(lignes.size(), 2u);
  // The exact strings are compared, padding and trailing space included, so any change in number
  // formatting fails here.
  EXPECT_EQ(texteDe(textes[0]), "A=100.0000 S= 0.00 R=INF ");
  EXPECT_EQ(texteDe(textes[1]), "A=100.0000 S=100.000 R=100.000");
  {
    AcDbObjectPointer<AcDbText> t(textes[0], AcDb::kForRead);
    AcDbObjectPointer<AcDbLine> l(lignes[0], AcDb::kForRead);
    EXPECT_EQ(t->layerId(), calque);
    EXPECT_EQ(l->layerId(), calque);
    EXPECT_NEAR(t->rotation(), kPi / 2, 1e-12);
    EXPECT_NEAR(t->height(), 1.5, 1e-12);
    EXPECT_LE(AcGePoint2d(t->position().x, t->position().y).distanceTo(AcGePoint2d(-0.75, 0.75)), 1e-12);
    // The width is measured with the drawing's current text style.
    const double largeur = getTextWidth("A=100.0000 S= 0.00 R=INF ", 1.5, db()->textstyle());
    EXPECT_LE(l->startPoint().distanceTo(AcGePoint3d(0, 0, 0)), 1e-12);
    EXPECT_LE(l->endPoint().distanceTo(AcGePoint3d(0, 1.1 * largeur, 0)), 1e-12);
  }
  {
    AcDbObjectPointer<AcDbText> t(textes[1], AcDb::kForRead);
    AcDbObjectPointer<AcDbLine> l(lignes[1], AcDb::kForRead);
    // K is P plus 100 times the inward normal at angle 0.5 + π/2, that is (−sin 0.5, cos 0.5) ·
    // 100, so n points from the end towards the centre of curvature.
    const AcGePoint2d P(97.528768820034458, 16.371404737570057), K(49.586214959614153, 104.12966092660733);
    const AcGeVector2d n = (K - P).normal();
    EXPECT_NEAR(t->rotation(), n.angle(), 1e-9);
    const AcGeVector3d ligne = l->endPoint() - l->startPoint();
    EXPECT_NEAR(AcGeVector2d(ligne.x, ligne.y).normal().dotProduct(n), 1.0, 1e-12);
    EXPECT_LE(AcGePoint2d(l->startPoint().x, l->startPoint().y).distanceTo(P), 1e-9);
  }
}

TEST_F(DessinClothoide, AnnotationFlagsChooseWhatIsDrawn) {
  struct cas {
    int infos;
    placement p;
    std::map<std::string, int> attendu;
  };
  // The deviation is L²/(2A²) = (100² · 2π)/(2 · 100²) = π, so the end tangent is parallel to the
  // start tangent. The two tangents never meet, and no tangent polygon is drawn.
  const double deviationPi = 100 * std::sqrt(2 * kPi);  // end tangents parallel
  // In the third case the piece starts at abscissa 30, off the inflection point, and only the end
  // annotation is drawn.
  const cas liste[] = {
      {0, {0, 100, 100}, {{"LWPOLYLINE", 1}}},
      {INFOS_DEBUT, {0, 100, 100}, {{"LWPOLYLINE", 1}, {"TEXT", 1}, {"LINE", 1}}},
      {INFOS_FIN | INFOS_TANGENTES, {30, 100, 100}, {{"LWPOLYLINE", 2}, {"TEXT", 1}, {"LINE", 1}}},
      {INFOS_TANGENTES, {0, deviationPi, 100}, {{"LWPOLYLINE", 1}}},
  };
  for (const cas& c : liste) {
    reglagesClothoide().infos = c.infos;
    // Model space is emptied before each case, so compte sees only this case's drawing.
    AcDbObjectIdArray anciens;
    for (AcDbObjectId id : espaceObjet()) anciens.append(id);
    eraseEntities(anciens);
    ASSERT_TRUE(dessinerClothoide(piece(c.p), 256));
    EXPECT_EQ(compte(), c.attendu) << "infos " << c.infos;
  }
}

TEST_F(DessinClothoide, MirroredAnnotationAtTheInflectionPoint) {
  reglagesClothoide().infos = INFOS_DEBUT;
  reglagesClothoide().tailleTexte = 2.0;
  // The last placement field set to 1 mirrors the piece, and the colour 3 is applied to the text.
  ASSERT_TRUE(dessinerClothoide(piece({0, 100, 100, 0, 0, 0, 1}), 3));
  const auto textes = entites<AcDbText>();
  const auto lignes = entites<AcDbLine>();
  ASSERT_EQ(textes.size(), 1u);
  ASSERT_EQ(lignes.size(), 1u);
  AcDbObjectPointer<AcDbText> t(textes[0], AcDb::kForRead);
  AcDbObjectPointer<AcDbLine> l(lignes[0], AcDb::kForRead);
  EXPECT_EQ(t->colorIndex(), 3);
  EXPECT_NEAR(t->rotation(), -kPi / 2, 1e-12);
  EXPECT_NEAR(t->height(), 2.0, 1e-12);
  // With a text height of 2, the corner sits one unit back and one unit aside, on the mirrored
  // side.
  EXPECT_LE(t->position().distanceTo(AcGePoint3d(1, -1, 0)), 1e-12);
  EXPECT_LT(l->endPoint().y, -1.0);  // towards the turn, the local y axis reversed
  EXPECT_NEAR(l->endPoint().x, 0.0, 1e-12);
}

TEST_F(DessinClothoide, DefaultPolylineFollowsTheChordErrorSetting) {
  const clothoide k = piece({0, 300, 100});
  AcDbPolyline* fine = creerPolyligneClothoideDefaut(k, 1);
  reglagesClothoide().erreurCorde = 0.1;
  // The fine polyline uses the default chord error. Here 0.1 must give fewer than a fifth of its
  // vertices.
  AcDbPolyline* grossiere = creerPolyligneClothoideDefaut(k, 0);
  EXPECT_LT(grossiere->numVerts() * 5, fine->numVerts());
  // With 1 as the second argument the polyline carries the clothoid's drawing data; with 0 it
  // carries none. xData returns a chain that the caller frees with acutRelRb.
  resbuf* donnees = fine->xData("RIZIVIDUR4");
  ASSERT_NE(donnees, nullptr);
  clothoide relue;
  EXPECT_EQ(relue.lireResbufXdata(donnees), 1);
  acutRelRb(donnees);
  EXPECT_EQ(grossiere->xData("RIZIVIDUR4"), nullptr);
  // These polylines were never added to a database, so the test deletes them itself.
  delete fine;
  delete grossiere;
}

TEST(Echantillonnage, PolylineDeviatesFromTheCurveByAtMostTheChordError) {
  // A fixed seed makes the 30 random pieces the same on every run.
  std::mt19937 aleatoire(109);
  std::uniform_real_distribution<double> u(0.0, 1.0);
  for (int i = 0; i < 30; ++i) {
    const double A = 20 + 300 * u(aleatoire);
    const double debut = A * u(aleatoire), fin = debut + 2 * A * u(aleatoire);
    // A lies in [20, 320) and the length in [0, 2A). Every third piece has its ends swapped,
    // origins range up to 5e5, angles up to 6 rad, and mirroring alternates.
    const placement p{i % 3 == 0 ? fin : debut, i % 3 == 0 ? debut : fin, A, 5e5 * u(aleatoire), 5e5 * u(aleatoire),
                      6 * u(aleatoire), i % 2};
    const clothoide k = piece(p);
    // The chord error lies between 1e-4 and 1e-1.
    const double erreur = std::pow(10.0, -1 - 3 * u(aleatoire));
    AcDbPolyline* polyligne = creerPolyligneClothoide(k, 0, erreur);
    AcArray<double> abscisses;
    k.echantillonnerAbscisses(abscisses, erreur, 0.9);
    // Each vertex corresponds to one sampled abscissa, counted from abscisseMin.
    ASSERT_EQ(polyligne->numVerts(), static_cast<unsigned>(abscisses.length()));
    for (unsigned j = 0; j < polyligne->numVerts(); ++j) {
      AcGePoint2d sommet;
      // Starts at 1, so a getBulgeAt that leaves it unchanged fails the zero check.
      double renflement = 1;
      polyligne->getPointAt(j, sommet);
      polyligne->getBulgeAt(j, renflement);
      EXPECT_EQ(renflement, 0.0);
      EXPECT_LE(sommet.distanceTo(pointA(k, k.abscisseMin() + abscisses[j])), 1e-9);
      if (j > 0) {
        // A relative slack of 1e-6 and an absolute slack of 1e-9 absorb rounding in the measured
        // deviation.
        EXPECT_LE(ecartCorde(k, k.abscisseMin() + abscisses[j - 1], k.abscisseMin() + abscisses[j], 40),
                  erreur * (1 + 1e-6) + 1e-9);
      }
    }
    EXPECT_EQ(polyligne->xData("RIZIVIDUR4"), nullptr);
    delete polyligne;
  }
}
