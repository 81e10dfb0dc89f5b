// The marks of a platform's border edges that the "Fixer pentes" loop sets: one mark per edge
// whichever way it is picked, all removed at once, every border edge marked or none.
#include <gtest/gtest.h>

#include "Analyse/Plateforme/calcul/plateforme.h"
#include "host_fixture.h"
#include "Terrain/calcul/modeleTerrain.h"

namespace {

TEST(PlateformeMarques, OneMarkPerEdgeEitherWayAndAllBorderEdgesAtOnce) {
  zr::test::HostSession host;
  host.newDrawing();
  plateforme p;
  const AcGePoint3d a(0, 0, 10), b(20, 0, 10), c(20, 20, 10), d(0, 20, 10);
  for (const AcGePoint3d& q : {a, b, c, d}) p.contour.append(q);
  p.creerDepuisContour();
  ASSERT_NE(p.modele(), nullptr);

  p.rendreNonCalculable(a, b);
  p.rendreNonCalculable(b, a);
  EXPECT_EQ(p.debutsNonCalculables.length(), 1);
  // Marks doubled by an older record all go with the edge.
  p.debutsNonCalculables.append(b);
  p.finsNonCalculables.append(a);
  p.rendreNonCalculable(c, d);
  p.rendreCalculable(b, a);
  EXPECT_FALSE(p.estNonCalculable(a, b, nullptr));
  EXPECT_TRUE(p.estNonCalculable(d, c, nullptr));
  EXPECT_EQ(p.finsNonCalculables.length(), 1);

  p.toutNonCalculable();
  EXPECT_EQ(p.debutsNonCalculables.length(), 4);
  for (const auto& [u, v] : {std::pair{a, b}, {b, c}, {c, d}, {d, a}}) EXPECT_TRUE(p.estNonCalculable(u, v, nullptr));
  p.toutCalculable();
  EXPECT_TRUE(p.debutsNonCalculables.isEmpty());
  EXPECT_TRUE(p.finsNonCalculables.isEmpty());

  pentesSegment s;
  s.deblai = 2.0;
  p.setPentes(a, b, s);
  p.rendreNonCalculable(b, c);
  p.oublierReglagesSegments();
  EXPECT_TRUE(p.pentes.empty());
  EXPECT_FALSE(p.estNonCalculable(b, c, nullptr));
}

}  // namespace
