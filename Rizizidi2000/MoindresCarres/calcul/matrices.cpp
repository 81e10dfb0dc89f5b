// Dense matrices and vectors with shared storage, their product, and the sparse matrix.
#include "matrices.h"

#include <algorithm>
#include <new>
#include <stdexcept>

tableau1D::tableau1D(int taille, double valeur) {
  if (taille <= 0) return;
  // A shortage leaves the vector empty, which every caller tests.
  try {
    stockage_.reset(new double[static_cast<size_t>(taille)]);
  } catch (const std::bad_alloc&) {
    return;
  }
  donnees_ = stockage_.get();
  std::fill(donnees_, donnees_ + taille, valeur);
  taille_ = taille;
}

tableau1D tableau1D::copie() const {
  tableau1D c(taille_, 0.0);
  if (c.taille_ == taille_ && taille_ > 0) std::copy(donnees_, donnees_ + taille_, c.donnees_);
  return c;
}

tableau2D::tableau2D(int lignes, int colonnes, double valeur) {
  if (lignes <= 0 || colonnes <= 0) return;
  // The standard containers report a shortage by an exception: it stops here and the matrix
  // stays empty, which every caller tests.
  try {
    auto s = std::make_shared<stockage>();
    s->valeurs.assign(static_cast<size_t>(lignes) * static_cast<size_t>(colonnes), valeur);
    s->lignes.resize(static_cast<size_t>(lignes));
    for (int i = 0; i < lignes; ++i) s->lignes[static_cast<size_t>(i)] = s->valeurs.data() + static_cast<size_t>(i) * colonnes;
    tableLignes_ = s->lignes.data();
    stockage_ = std::move(s);
    lignes_ = lignes;
    colonnes_ = colonnes;
  } catch (const std::bad_alloc&) {
    stockage_.reset();
    tableLignes_ = nullptr;
  } catch (const std::length_error&) {
    stockage_.reset();
    tableLignes_ = nullptr;
  }
}

tableau2D tableau2D::copie() const {
  if (estVide()) return tableau2D();
  tableau2D c(lignes_, colonnes_, 0.0);
  if (c.estVide()) return c;
  std::copy(stockage_->valeurs.begin(), stockage_->valeurs.end(), c.stockage_->valeurs.begin());
  return c;
}

tableau2D produit(const tableau2D& a, const tableau2D& b) {
  if (a.colonnes() != b.lignes() || a.estVide() || b.estVide()) return tableau2D();
  tableau2D c(a.lignes(), b.colonnes(), 0.0);
  if (c.estVide()) return c;
  // Row by row of A, so that B and C are read along their rows; each C[i][j] still receives its
  // terms in the order of k.
  for (int i = 0; i < a.lignes(); ++i) {
    double* ci = c[i];
    const double* ai = a[i];
    for (int k = 0; k < a.colonnes(); ++k) {
      const double aik = ai[k];
      const double* bk = b[k];
      for (int j = 0; j < b.colonnes(); ++j) ci[j] += aik * bk[j];
    }
  }
  return c;
}

bool matriceCreuse::ajouter(int i, int j, double v) {
  if (i < 0 || i >= lignes_ || j < 0 || j >= colonnes_) return false;
  try {
    entrees_.push_back({i, j, v});
  } catch (const std::bad_alloc&) {
    return false;
  }
  compacte_ = false;
  return true;
}

bool matriceCreuse::reserver(size_t n) {
  try {
    entrees_.reserve(entrees_.size() + n);
  } catch (const std::exception&) {
    return false;
  }
  return true;
}

bool matriceCreuse::compacter() {
  if (compacte_) return true;
  // Stable, so that entries at one place are added in the order they were given.
  std::stable_sort(entrees_.begin(), entrees_.end(), [](const entree& a, const entree& b) {
    return a.colonne != b.colonne ? a.colonne < b.colonne : a.ligne < b.ligne;
  });
  size_t n = 0;
  for (size_t k = 0; k < entrees_.size(); ++k) {
    if (n > 0 && entrees_[n - 1].colonne == entrees_[k].colonne && entrees_[n - 1].ligne == entrees_[k].ligne) {
      entrees_[n - 1].valeur += entrees_[k].valeur;
    } else {
      entrees_[n++] = entrees_[k];
    }
  }
  entrees_.resize(n);
  compacte_ = true;
  return true;
}
