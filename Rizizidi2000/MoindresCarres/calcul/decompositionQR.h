// The Householder QR decomposition of a matrix and the least-squares solution of A x = b.
//
// Each column is stored from its first to its last row that can hold a non-zero, the rows that
// the reflections fill in included, so a banded matrix (the normal equations of a survey network
// whose unknowns are numbered along the network) costs its band only, and a dense matrix is the
// case where every column runs over all rows.
#pragma once

#include <cstdint>
#include <vector>

#include "MoindresCarres/calcul/matrices.h"

class decompositionQR {
 public:
  // A diagonal entry of R at most this fraction of the largest column norm of the matrix means a
  // column that, within rounding, depends on the columns before it (or is negligible beside the
  // others): the matrix is not of full rank. An exact 0 would pass nearly dependent columns,
  // whose solution is then rounding noise magnified. Normal equations square the condition of
  // their observations: 1e-10 here is a condition of about 1e5 in the observations.
  static constexpr double kToleranceRang = 1e-10;

  // Decomposes A (unchanged). Dense input: its zeros above the first and below the last non-zero
  // of each column are not stored.
  explicit decompositionQR(const tableau2D& a);
  // Decomposes a sparse matrix (compacted first).
  explicit decompositionQR(matriceCreuse& a);

  int lignes() const { return m_; }
  int colonnes() const { return n_; }
  // False when the decomposition could not be allocated: nothing else is then of use.
  bool estValide() const { return valide_; }
  // True when every diagonal entry of R passes the rank test above (and the decomposition is
  // valid).
  bool estDeRangPlein() const { return valide_ && colonneDependante_ < 0; }
  // The first column that fails the rank test, -1 when none does.
  int colonneDependante() const { return colonneDependante_; }
  // The diagonal of R.
  double diagonale(int k) const { return diagonale_[static_cast<size_t>(k)]; }
  // The numbers the decomposition holds (its memory is eight bytes each).
  int64_t entreesStockees() const { return static_cast<int64_t>(valeurs_.size()); }
  // The least-squares solution of A x = b (size n); the empty vector when b is not of size m,
  // when the matrix is not of full rank, or when memory is short.
  tableau1D resoudre(const tableau1D& b) const;

 private:
  // Fixes the stored rows of every column (the fill of the reflections included) from the first
  // and last non-zero rows of the input, and allocates them. False when memory is short.
  bool preparer(std::vector<int> premieres, std::vector<int> dernieres);
  void decomposer();
  double* colonne(int j) { return valeurs_.data() + debuts_[static_cast<size_t>(j)]; }
  const double* colonne(int j) const { return valeurs_.data() + debuts_[static_cast<size_t>(j)]; }

  int m_ = 0;
  int n_ = 0;
  bool valide_ = false;
  int colonneDependante_ = -1;
  std::vector<double> valeurs_;     // every column's stored rows, column after column
  std::vector<int64_t> debuts_;     // where column j starts in valeurs_
  std::vector<int> premieres_;      // first stored row of column j
  std::vector<int> dernieres_;      // last stored row of column j (< its first when none)
  std::vector<int> dernierTouche_;  // the last column the reflection of column k changes
  std::vector<double> diagonale_;   // the diagonal of R
  std::vector<double> normes_;      // the norm of each column of A
  double normeMax_ = 0.0;           // the largest of them, the scale of the rank test
};
