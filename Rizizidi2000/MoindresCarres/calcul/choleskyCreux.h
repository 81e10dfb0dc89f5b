// The solution of sparse symmetric positive definite systems, such as the normal equations of a
// survey network: an LDL' factorisation of the matrix with its unknowns ordered to keep the fill
// small (approximate minimum degree), so that the cost follows the links of the network and not
// the square or the band of the matrix.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>


class choleskyCreux {
 public:
  // A pivot at most this fraction of its diagonal entry means a column that, within rounding,
  // depends on the columns eliminated before it, and a diagonal entry at most this fraction of
  // the largest a column negligible beside the others: the matrix is singular. Normal equations
  // square the condition of their observations: 1e-10 here is a condition of about 1e5 in them.
  static constexpr double kToleranceRang = 1e-10;

  enum class issue { resolu, singulier, memoire };

  // One entry of the lower triangle (ligne >= colonne); entries at one place are added.
  struct entree {
    int ligne;
    int colonne;
    double valeur;
    int row() const { return ligne; }
    int col() const { return colonne; }
    double value() const { return valeur; }
  };

  choleskyCreux();
  ~choleskyCreux();
  choleskyCreux(const choleskyCreux&) = delete;
  choleskyCreux& operator=(const choleskyCreux&) = delete;

  // Factorises the symmetric matrix of order `taille` whose lower triangle holds these entries.
  // Memory exhaustion is a result, never an exception.
  issue factoriser(int taille, const std::vector<entree>& entrees);
  // The solution of A x = b after a factorisation that succeeded; false when b is not of the size
  // of A, or when memory is short.
  bool resoudre(const std::vector<double>& b, std::vector<double>& x) const;
  // a' A^-1 a for a vector a of a few entries (their columns and values; a column may come
  // twice), after a factorisation that succeeded: the solve of L alone, over the unknowns the
  // entries reach in the factor, so that its cost follows that reach and not the order of A.
  // Negative without a factor or when memory is short.
  double formeInverse(const int* colonnes, const double* valeurs, int nombre) const;
  // After a singular factorisation: the first column found dependent on the others.
  int colonneDependante() const { return colonneDependante_; }
  // The numbers the factor holds (its memory is eight bytes each, plus its indexes).
  int64_t entreesStockees() const { return entrees_; }

 private:
  struct facteur;
  std::unique_ptr<facteur> facteur_;
  int taille_ = 0;
  int colonneDependante_ = -1;
  int64_t entrees_ = 0;
  // The work space of formeInverse: values and marks all nought between two calls.
  mutable std::vector<double> travail_;
  mutable std::vector<unsigned char> marques_;
  mutable std::vector<int> atteintes_;
};
