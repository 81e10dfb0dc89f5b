// Meshes and faces made from a model, and the model chooser: polyface meshes split so that their
// 16-bit vertex and face counts never wrap, 3D faces of the visible triangles, and dialog 109.
#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "Donnees/donneesDessin.h"
#include "Terrain/listeModelesTerrainDessin.h"
#include "db/acdb.h"
#include "host_fixture.h"
#include "Terrain/maillagePface.h"
#include "outils_terrain.h"
#include "Terrain/modeleTerrainDessin.h"

namespace {

// Each test gets a fresh drawing; TearDown runs after every test, whether or not it called
// enregistrerDocuments, detaching the document reactor, freeing what the data manager holds and
// pointing donneesCourantes back at the module's data, so no test sees models left by another.
class Maillage : public ::testing::Test {
 protected:
  void SetUp() override { host.newDrawing(); }
  void TearDown() override {
    reacteurDocuments().detacher();
    gestionnaireDonnees().toutLiberer();
    donneesCourantes = donneesModule();
  }
  template <typename T>
  std::vector<AcDbObjectId> entites() {
    return entitesDe<T>(host.database());
  }
  zr::test::HostSession host;
};

using Sommets = std::array<std::array<double, 3>, 4>;

// A polyface mesh read back part by part: its vertices' positions, then its faces' vertex numbers.
struct maillageLu {
  std::vector<AcGePoint3d> sommets;
  std::vector<std::array<int16_t, 4>> faces;
};
// Walks the mesh's subentities in order: each is first opened as a vertex and, if that works, its
// position is kept; otherwise it is opened as a face record and its four vertex numbers are kept;
// anything that opens as neither is skipped.
maillageLu lireMaillage(AcDbObjectId id) {
  maillageLu lu;
  AcDbObjectPointer<AcDbPolyFaceMesh> maillage(id, AcDb::kForRead);
  std::unique_ptr<AcDbObjectIterator> it(maillage->vertexIterator());
  for (; !it->done(); it->step()) {
    AcDbObjectPointer<AcDbPolyFaceMeshVertex> v(it->objectId(), AcDb::kForRead);
    if (v.openStatus() == Acad::eOk) {
      lu.sommets.push_back(v->position());
      continue;
    }
    AcDbObjectPointer<AcDbFaceRecord> f(it->objectId(), AcDb::kForRead);
    if (f.openStatus() != Acad::eOk) continue;
    std::array<int16_t, 4> numeros{};
    for (uint16_t k = 0; k < 4; ++k) f->getVertexAt(k, numeros[k]);
    lu.faces.push_back(numeros);
  }
  return lu;
}

TEST_F(Maillage, PiecesNeverHoldMoreVerticesOrFacesThanTheirLimits) {
  modeleTerrain m(0);
  grille(m, 6);
  std::vector<AcGePoint3d> points;
  for (int i = 0; i < m.tin().nbSommets(); ++i) {
    double p[3];
    m.tin().coord(i, p);
    points.emplace_back(p[0], p[1], p[2]);
  }
  std::vector<facePface> faces;
  std::multiset<Sommets> attendues;
  for (int t = 0; t < m.tin().nbTriangles(); ++t) {
    int s[3];
    m.tin().sommetsTriangle(t, s);
    // Face vertex numbers are 1-based, and the fourth number is 0 because each face is a triangle.
    faces.push_back({s[0] + 1, s[1] + 1, s[2] + 1, 0});
    Sommets f{};
    // Expected faces are kept by coordinates, not vertex numbers, because each piece numbers its
    // own vertices; a multiset is used because the order across pieces is not checked here.
    for (int k = 0; k < 3; ++k) f[static_cast<size_t>(k)] = {points[s[k]].x, points[s[k]].y, points[s[k]].z};
    attendues.insert(f);
  }
  // Vertices bound the pieces, then faces (a piece of 5 faces holds at most 7 vertices here).
  const struct {
    int maxSommets, maxFaces;
  } limites[] = {{7, 1000}, {1000, 5}};
  for (const auto& limite : limites) {
    SCOPED_TRACE(limite.maxFaces);
    // A new drawing for each limit, so that entites finds only the meshes of this run.
    host.newDrawing();
    const int morceaux = ajouterPfacesEnMorceaux(points, faces, "0", limite.maxSommets, limite.maxFaces);
    ASSERT_GT(morceaux, 1);
    const std::vector<AcDbObjectId> ids = entites<AcDbPolyFaceMesh>();
    ASSERT_EQ(static_cast<int>(ids.size()), morceaux);
    std::multiset<Sommets> lues;
    for (const AcDbObjectId& id : ids) {
      AcDbObjectPointer<AcDbPolyFaceMesh> maillage(id, AcDb::kForRead);
      EXPECT_LE(maillage->numVertices(), limite.maxSommets);
      EXPECT_LE(maillage->numFaces(), limite.maxFaces);
      const maillageLu lu = lireMaillage(id);
      for (const auto& numeros : lu.faces) {
        Sommets face{};
        for (size_t k = 0; k < 3; ++k) {
          // Only the first three numbers are read, since the fourth was given as 0; each number
          // must point into this piece's own vertex list.
          const int16_t n = numeros[k];
          ASSERT_GE(n, 1);
          ASSERT_LE(n, static_cast<int16_t>(lu.sommets.size()));
          const AcGePoint3d& p = lu.sommets[static_cast<size_t>(n - 1)];
          face[k] = {p.x, p.y, p.z};
        }
        lues.insert(face);
      }
    }
    EXPECT_EQ(lues, attendues);
  }
}

// Past one mesh's faces 3DTRITN sends the model face by face into pieces: read back in order,
// the pieces hold the triangles (their tops), a wall under each border edge, then the base, each
// piece numbering its vertices in the order its faces first name them, none unused.
TEST_F(Maillage, LargeModelInPiecesHoldsEveryFaceInOrder) {
  modeleTerrain m(0);
  // A 130 grid has more triangles than kMaxFacesPface, so dessinerPface has to split the model,
  // here into two meshes.
  grille(m, 130);
  ASSERT_GT(m.tin().nbTriangles(), kMaxFacesPface);
  const double reference = 1.5, facteur = 2.0;
  std::vector<Sommets> attendues;
  // A top vertex is raised to (z - reference) * facteur, for example z 3.5 gives (3.5 - 1.5) * 2 =
  // 4; a base vertex sits at 0.
  const auto sommet = [&](int v, bool dessus) {
    double p[3];
    m.tin().coord(v, p);
    return std::array<double, 3>{p[0], p[1], dessus ? (p[2] - reference) * facteur : 0.0};
  };
  for (int t = 0; t < m.tin().nbTriangles(); ++t) {
    int s[3];
    m.tin().sommetsTriangle(t, s);
    // A triangle repeats its third corner as its fourth, which matches how a zero number is read
    // back below.
    attendues.push_back({sommet(s[0], true), sommet(s[1], true), sommet(s[2], true), sommet(s[2], true)});
  }
  for (int e = 0; e < m.tin().nbSegments(); ++e) {
    if (!m.tin().estBord(e)) continue;
    const int a = m.tin().segment(e).p1, b = m.tin().segment(e).p2;
    // A wall runs from the top edge a-b down to the same edge at height 0, with its corners going
    // round in order.
    attendues.push_back({sommet(a, true), sommet(b, true), sommet(b, false), sommet(a, false)});
  }
  const double x0 = m.tin().xmin(), y0 = m.tin().ymin(), x1 = m.tin().xmax(), y1 = m.tin().ymax();
  attendues.push_back({{{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}}});

  // The layer name that the loop checks, then the reference and factor used by sommet.
  host.answers({"MNT", "1.5", "2"});
  dessinerPface(m);
  const std::vector<AcDbObjectId> ids = entites<AcDbPolyFaceMesh>();
  ASSERT_EQ(ids.size(), 2u);
  std::vector<Sommets> lues;
  for (const AcDbObjectId& id : ids) {
    EXPECT_STREQ(AcDbObjectPointer<AcDbPolyFaceMesh>(id, AcDb::kForRead)->layer(), "MNT");
    const maillageLu lu = lireMaillage(id);
    int dernierNomme = 0;
    for (const auto& numeros : lu.faces) {
      Sommets face{};
      for (size_t k = 0; k < 4; ++k) {
        const int16_t n = numeros[k];
        // A zero vertex number stands for the previous corner, so the face reads as a triangle.
        if (n == 0) {
          face[k] = face[k - 1];
          continue;
        }
        // A new number may be at most one past the largest seen so far: faces (1,2,3) then (2,4,3)
        // pass, but (1,3,...) fails.
        ASSERT_LE(n, dernierNomme + 1) << "vertex numbered before those named earlier";
        dernierNomme = std::max<int>(dernierNomme, n);
        const AcGePoint3d& p = lu.sommets[static_cast<size_t>(n - 1)];
        face[k] = {p.x, p.y, p.z};
      }
      lues.push_back(face);
    }
    // The largest number named equals the vertex count, so no vertex goes unused.
    EXPECT_EQ(dernierNomme, static_cast<int>(lu.sommets.size()));
  }
  ASSERT_EQ(lues.size(), attendues.size());
  // Compared in order, which checks that the triangles come first, then the walls, then the base.
  for (size_t i = 0; i < lues.size(); ++i) ASSERT_EQ(lues[i], attendues[i]) << "face " << i;
}

// Grid 3 has 9 vertices; the extra vertex makes 10 and is dropped, and the hidden triangle 0
// leaves one fewer face than there are triangles.
TEST_F(Maillage, FacesOfTheVisibleTrianglesAfterTheUnusedVerticesAreDropped) {
  modeleTerrain m(0);
  grille(m, 3);
  m.definirNom("Terrain Est");
  m.modifierTin().ajouterSommet(500, 500, 1);  // used by no edge
  m.modifierTin().definirVisibilite(0, false);
  AcDbObjectIdArray ids;
  dessinerFaces3d(m, nullptr, &ids);
  EXPECT_EQ(m.tin().nbSommets(), 9);
  EXPECT_EQ(ids.length(), m.tin().nbTriangles() - 1);
  ASSERT_EQ(static_cast<int>(entites<AcDbFace>().size()), m.tin().nbTriangles() - 1);
  AcDbObjectPointer<AcDbFace> face(ids[0], AcDb::kForRead);
  // The faces are put on a layer named after the model.
  EXPECT_STREQ(face->layer(), "Terrain Est");
  AcGePoint3d troisieme, quatrieme;
  face->getVertexAt(2, troisieme);
  face->getVertexAt(3, quatrieme);
  // A triangle's fourth corner repeats its third.
  EXPECT_EQ(troisieme, quatrieme);
}

// Model 0 is empty and current; the second model, a 3 grid, sits at row 1.
TEST_F(Maillage, ChooserHandsBackACopyOfTheChosenOrTheCurrentModel) {
  enregistrerDocuments();
  listeModelesTerrain& liste = *donneesCourantes.modeles;
  liste.getModele(0)->definirNom("Premier");
  auto* second = new modeleTerrain(0);
  second->definirNom("Second");
  grille(*second, 3);
  liste.ajouter(second);
  liste.indiceCourant = 0;

  // Choosing row 1 gives a copy of the second model with the same TIN bytes, held apart from the
  // list's own object and carrying the name Terrain Naturel.
  host.answers({"dlg select 1324 1", "dlg ok"});
  std::unique_ptr<modeleTerrain> choisi(choisirModeleTerrain("Modèle à comparer"));
  ASSERT_NE(choisi, nullptr);
  EXPECT_EQ(octetsTin(choisi->tin()), octetsTin(second->tin()));
  EXPECT_NE(choisi.get(), second);
  EXPECT_EQ(choisi->nom(), "Terrain Naturel");

  // With no row chosen, the current model comes back, which is the empty one.
  host.answer("dlg ok");  // no row chosen: the current model
  std::unique_ptr<modeleTerrain> courant(choisirModeleTerrain("Modèle"));
  ASSERT_NE(courant, nullptr);
  EXPECT_EQ(courant->tin().nbSommets(), 0);

  // Cancel gives nullptr even after a row was chosen.
  host.answers({"dlg select 1324 1", "dlg cancel"});
  EXPECT_EQ(choisirModeleTerrain("Modèle"), nullptr);
  // An unknown identifier finds no model.
  EXPECT_EQ(liste.trouverParId(identifiant()), nullptr);
  EXPECT_TRUE(liste.contientId(second->id()));
}

}  // namespace
