// The matrix toolkit: shared storage, the product, and the Householder QR solution with its rank
// test, dense and sparse.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "MoindresCarres/calcul/decompositionQR.h"
#include "MoindresCarres/calcul/matrices.h"

namespace {

tableau2D matrice(int m, int n, std::initializer_list<double> valeurs) {
  tableau2D a(m, n);
  int k = 0;
  for (double v : valeurs) {
    a[k / n][k % n] = v;
    ++k;
  }
  return a;
}

tableau1D vecteur(std::initializer_list<double> valeurs) {
  tableau1D v(static_cast<int>(valeurs.size()));
  int k = 0;
  for (double x : valeurs) v[k++] = x;
  return v;
}

}  // namespace

TEST(Matrices, CopiesShareTheirEntriesUntilCopieIsAsked) {
  tableau2D a(2, 2, 1.0);
  tableau2D b = a;
  b[0][0] = 5.0;
  EXPECT_EQ(a[0][0], 5.0);
  tableau2D c = a.copie();
  c[1][1] = 7.0;
  EXPECT_EQ(a[1][1], 1.0);
  tableau1D v(3, 2.0);
  tableau1D w;
  w = v;
  w[2] = 9.0;
  EXPECT_EQ(v[2], 9.0);
  tableau1D u = v.copie();
  u[0] = -1.0;
  EXPECT_EQ(v[0], 2.0);
  // A size that cannot be had gives the empty matrix, not an exception.
  EXPECT_TRUE(tableau2D(1 << 30, 1 << 30).estVide());
  EXPECT_TRUE(tableau2D(-1, 3).estVide());
}

TEST(Matrices, ProductNeedsMatchingSizes) {
  const tableau2D a = matrice(3, 2, {1, 2, 3, 4, 5, 6});
  EXPECT_TRUE(produit(a, a).estVide());
  const tableau2D b = matrice(2, 1, {10, -1});
  const tableau2D c = produit(a, b);
  ASSERT_EQ(c.lignes(), 3);
  ASSERT_EQ(c.colonnes(), 1);
  EXPECT_EQ(c[0][0], 8.0);
  EXPECT_EQ(c[1][0], 26.0);
  EXPECT_EQ(c[2][0], 44.0);
}

TEST(Matrices, QrSolvesSquareAndOverdeterminedSystems) {
  // A regular 3 x 3 system whose solution is (1, -2, 3).
  const tableau2D a = matrice(3, 3, {2, 1, -1, -3, -1, 2, -2, 1, 2});
  const tableau1D b = vecteur({2 * 1 + 1 * -2 - 1 * 3, -3 * 1 - 1 * -2 + 2 * 3, -2 * 1 + 1 * -2 + 2 * 3});
  decompositionQR qr(a);
  ASSERT_TRUE(qr.estDeRangPlein());
  tableau1D x = qr.resoudre(b);
  ASSERT_EQ(x.taille(), 3);
  EXPECT_NEAR(x[0], 1.0, 1e-12);
  EXPECT_NEAR(x[1], -2.0, 1e-12);
  EXPECT_NEAR(x[2], 3.0, 1e-12);
  EXPECT_EQ(a[0][0], 2.0);  // the matrix decomposed is unchanged

  // A straight line through four points: the least-squares fit y = 0.47 + 1.32 x (normal
  // equations solved by hand: sum x = 6, sum x^2 = 14, sum y = 9.8, sum xy = 21.3).
  const tableau2D m = matrice(4, 2, {1, 0, 1, 1, 1, 2, 1, 3});
  const tableau1D y = vecteur({0.4, 1.9, 3.1, 4.4});
  tableau1D p = decompositionQR(m).resoudre(y);
  ASSERT_EQ(p.taille(), 2);
  EXPECT_NEAR(p[0], 0.47, 1e-12);
  EXPECT_NEAR(p[1], 1.32, 1e-12);
  // A right-hand side of another size is refused.
  EXPECT_EQ(decompositionQR(m).resoudre(vecteur({1, 2, 3})).taille(), 0);
}

TEST(Matrices, RankTestIsRelativeToTheSizeOfTheEntries) {
  // A column of zeros.
  {
    decompositionQR qr(matrice(3, 2, {1, 0, 2, 0, 3, 0}));
    EXPECT_FALSE(qr.estDeRangPlein());
    EXPECT_EQ(qr.colonneDependante(), 1);
    EXPECT_EQ(qr.resoudre(vecteur({1, 2, 3})).taille(), 0);
  }
  // Two columns equal but for rounding: an exact zero test would pass them and solve noise.
  {
    const double e = 1e-13;
    decompositionQR qr(matrice(3, 2, {1, 1 + e, 2, 2, 3, 3 - e}));
    EXPECT_FALSE(qr.estDeRangPlein());
    EXPECT_EQ(qr.colonneDependante(), 1);
  }
  // A column negligible beside the other: orthogonal to it, but a solution along it is noise.
  {
    decompositionQR qr(matrice(2, 2, {2, 0, 0, 1e-15}));
    EXPECT_EQ(qr.colonneDependante(), 1);
  }
  // A well-conditioned matrix whose entries are all tiny, or huge, keeps its full rank.
  for (double echelle : {1e-150, 1e-20, 1.0, 1e20, 1e150}) {
    decompositionQR qr(matrice(3, 2, {1 * echelle, 2 * echelle, 0, 1 * echelle, 1 * echelle, 0}));
    EXPECT_TRUE(qr.estDeRangPlein()) << echelle;
  }
}

TEST(Matrices, SparseAndDenseGiveTheSameSolutionOnABandedSystem) {
  // A symmetric positive definite band matrix with random entries, as normal equations are.
  std::mt19937 aleatoire(42);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  const int n = 60, bande = 4;
  tableau2D dense(n, n, 0.0);
  matriceCreuse creuse(n, n);
  for (int i = 0; i < n; ++i) {
    for (int j = i; j < std::min(n, i + bande + 1); ++j) {
      const double v = i == j ? 10.0 + u(aleatoire) : u(aleatoire);
      dense[i][j] = dense[j][i] = v;
      // Given in two halves at one place, as the rows of an adjustment add up.
      creuse.ajouter(i, j, v / 2);
      creuse.ajouter(i, j, v / 2);
      if (i != j) creuse.ajouter(j, i, v);
    }
  }
  tableau1D b(n);
  for (int i = 0; i < n; ++i) b[i] = u(aleatoire);
  const tableau1D xd = decompositionQR(dense).resoudre(b);
  const tableau1D xs = decompositionQR(creuse).resoudre(b);
  ASSERT_EQ(xd.taille(), n);
  ASSERT_EQ(xs.taille(), n);
  for (int i = 0; i < n; ++i) {
    EXPECT_NEAR(xs[i], xd[i], 1e-12);
    double r = -b[i];
    for (int j = 0; j < n; ++j) r += dense[i][j] * xs[j];
    EXPECT_NEAR(r, 0.0, 1e-12);
  }
}
