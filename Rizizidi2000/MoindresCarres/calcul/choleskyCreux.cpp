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
  Eigen::VectorXd d;  // the pivots, in the order of elimination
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
    facteur_->d = f.vectorD();
    const Eigen::VectorXd& pivots = facteur_->d;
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

double choleskyCreux::formeInverse(const int* colonnes, const double* valeurs, int nombre) const {
  if (facteur_ == nullptr || colonneDependante_ >= 0) return -1.0;
  // A = P' L D L' P: a' A^-1 a = |D^-1/2 L^-1 P a|^2. L is unit lower triangular, stored by
  // columns without its diagonal; the entries of L^-1 P a that are not nought are those the
  // entries of P a reach along the columns of L, each column below its own row.
  const auto& l = facteur_->ldlt.matrixL().nestedExpression();
  const int* debuts = l.outerIndexPtr();
  const int* nombres = l.innerNonZeroPtr();
  const int* lignes = l.innerIndexPtr();
  const double* coefficients = l.valuePtr();
  const auto& permutation = facteur_->ldlt.permutationP().indices();
  const auto colonne = [&](int j, int& debut, int& fin) {
    debut = debuts[j];
    fin = nombres != nullptr ? debut + nombres[j] : debuts[j + 1];
  };
  try {
    if (static_cast<int>(travail_.size()) != taille_) {
      travail_.assign(static_cast<size_t>(taille_), 0.0);
      marques_.assign(static_cast<size_t>(taille_), 0);
    }
    atteintes_.clear();
    for (int k = 0; k < nombre; ++k) {
      const int j = permutation.size() > 0 ? permutation[colonnes[k]] : colonnes[k];
      travail_[static_cast<size_t>(j)] += valeurs[k];
      if (marques_[static_cast<size_t>(j)] != 0) continue;
      marques_[static_cast<size_t>(j)] = 1;
      atteintes_.push_back(j);
    }
    for (size_t k = 0; k < atteintes_.size(); ++k) {
      int debut, fin;
      colonne(atteintes_[k], debut, fin);
      for (int p = debut; p < fin; ++p) {
        const int i = lignes[p];
        if (marques_[static_cast<size_t>(i)] != 0) continue;
        marques_[static_cast<size_t>(i)] = 1;
        atteintes_.push_back(i);
      }
    }
    std::sort(atteintes_.begin(), atteintes_.end());
    double somme = 0.0;
    for (const int j : atteintes_) {
      const double xj = travail_[static_cast<size_t>(j)];
      if (xj != 0.0) {
        int debut, fin;
        colonne(j, debut, fin);
        for (int p = debut; p < fin; ++p) travail_[static_cast<size_t>(lignes[p])] -= coefficients[p] * xj;
        somme += xj * xj / facteur_->d[j];
      }
      travail_[static_cast<size_t>(j)] = 0.0;
      marques_[static_cast<size_t>(j)] = 0;
    }
    return somme;
  } catch (const std::bad_alloc&) {
    return -1.0;
  }
}
