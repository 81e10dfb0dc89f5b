// Sparse LDL' of the normal equations.
#include "choleskyCreux.h"

#include <Eigen/OrderingMethods>
#include <Eigen/SparseCholesky>
#include <Eigen/SparseCore>
#include <algorithm>
#include <cmath>
#include <new>

struct choleskyCreux::facteur {
  Eigen::SimplicialLDLT<Eigen::SparseMatrix<double>, Eigen::Lower, Eigen::AMDOrdering<int>> ldlt;
};

choleskyCreux::choleskyCreux() = default;
choleskyCreux::~choleskyCreux() = default;

choleskyCreux::issue choleskyCreux::factoriser(int taille, const std::vector<entree>& entrees) {
  colonneDependante_ = -1;
  entrees_ = 0;
  taille_ = taille;
  try {
    std::vector<double> diagonale(static_cast<size_t>(taille_), 0.0);
    for (const entree& e : entrees) {
      if (e.ligne == e.colonne) diagonale[static_cast<size_t>(e.ligne)] += e.valeur;
    }
    Eigen::SparseMatrix<double> m(taille_, taille_);
    m.setFromTriplets(entrees.begin(), entrees.end());
    facteur_ = std::make_unique<facteur>();
    facteur_->ldlt.compute(m);
    const Eigen::SimplicialLDLT<Eigen::SparseMatrix<double>, Eigen::Lower, Eigen::AMDOrdering<int>>& f = facteur_->ldlt;
    entrees_ = static_cast<int64_t>(f.matrixL().nestedExpression().nonZeros()) + taille_;
    // The pivots in the order of elimination: the first that is negligible beside its column's
    // diagonal entry (the column depends on those eliminated before it), or whose column is
    // negligible beside the largest, names a dependent column. The factorisation stops at an
    // exact 0, the pivots after it unset.
    double plusGrande = 0.0;
    for (double v : diagonale) plusGrande = std::max(plusGrande, v);
    const auto& ordre = f.permutationPinv().indices();
    const Eigen::VectorXd pivots = f.vectorD();
    for (int k = 0; k < taille_ && colonneDependante_ < 0; ++k) {
      const int colonne = ordre[k];
      const double pivot = pivots[k];
      const double echelle = diagonale[static_cast<size_t>(colonne)];
      if (!std::isfinite(pivot) || pivot <= kToleranceRang * echelle || echelle <= kToleranceRang * plusGrande) {
        colonneDependante_ = colonne;
      }
    }
    if (colonneDependante_ >= 0 || f.info() != Eigen::Success) return issue::singulier;
    return issue::resolu;
  } catch (const std::bad_alloc&) {
    facteur_.reset();
    return issue::memoire;
  }
}

bool choleskyCreux::resoudre(const std::vector<double>& b, std::vector<double>& x) const {
  if (facteur_ == nullptr || colonneDependante_ >= 0 || static_cast<int>(b.size()) != taille_) return false;
  try {
    const Eigen::Map<const Eigen::VectorXd> second(b.data(), taille_);
    const Eigen::VectorXd solution = facteur_->ldlt.solve(second);
    x.assign(solution.data(), solution.data() + taille_);
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}
