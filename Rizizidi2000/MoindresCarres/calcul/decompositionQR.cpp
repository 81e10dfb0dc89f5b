// Householder QR on columns stored over the rows they can fill.
#include "decompositionQR.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <stdexcept>

namespace {

double produitScalaire(const double* a, const double* b, int n) {
  double s = 0.0;
  for (int i = 0; i < n; ++i) s += a[i] * b[i];
  return s;
}

}  // namespace

// Records the first and last non-zero row of each column. A column with none keeps m_ and -1, and
// preparer then gives it its diagonal row. If allocation fails, the early return leaves valide_
// false.
decompositionQR::decompositionQR(const tableau2D& a) : m_(a.lignes()), n_(a.colonnes()) {
  std::vector<int> premieres, dernieres;
  try {
    premieres.assign(static_cast<size_t>(n_), m_);
    dernieres.assign(static_cast<size_t>(n_), -1);
  } catch (const std::bad_alloc&) {
    return;
  }
  for (int j = 0; j < n_; ++j) {
    for (int i = 0; i < m_; ++i) {
      if (a[i][j] == 0.0) continue;
      if (premieres[static_cast<size_t>(j)] == m_) premieres[static_cast<size_t>(j)] = i;
      dernieres[static_cast<size_t>(j)] = i;
    }
  }
  if (!preparer(std::move(premieres), std::move(dernieres))) return;
  for (int j = 0; j < n_; ++j) {
    double* c = colonne(j);
    const int p = premieres_[static_cast<size_t>(j)];
    // Copies the whole stored range of the column, including zeros and the fill rows preparer
    // added, so every stored entry starts from A's value.
    for (int i = p; i <= dernieres_[static_cast<size_t>(j)]; ++i) c[i - p] = a[i][j];
  }
  decomposer();
}

decompositionQR::decompositionQR(matriceCreuse& a) : m_(a.lignes()), n_(a.colonnes()) {
  if (!a.compacter()) return;
  std::vector<int> premieres, dernieres;
  try {
    premieres.assign(static_cast<size_t>(n_), m_);
    dernieres.assign(static_cast<size_t>(n_), -1);
  } catch (const std::bad_alloc&) {
    return;
  }
  for (const matriceCreuse::entree& e : a.entrees()) {
    if (e.valeur == 0.0) continue;
    const size_t j = static_cast<size_t>(e.colonne);
    if (premieres[j] == m_) premieres[j] = e.ligne;
    dernieres[j] = e.ligne;
  }
  if (!preparer(std::move(premieres), std::move(dernieres))) return;
  for (const matriceCreuse::entree& e : a.entrees()) {
    if (e.valeur == 0.0) continue;
    // Only non-zeros are written; preparer zero-filled the rest of the storage, the fill rows
    // included.
    colonne(e.colonne)[e.ligne - premieres_[static_cast<size_t>(e.colonne)]] = e.valeur;
  }
  decomposer();
}

bool decompositionQR::preparer(std::vector<int> premieres, std::vector<int> dernieres) {
  if (m_ < 0 || n_ < 0) return false;
  const size_t n = static_cast<size_t>(n_);
  // Every column keeps its diagonal (or, past the last row, reaches the last row), so that R has
  // its diagonal where the reflections put it.
  for (size_t j = 0; j < n; ++j) {
    // Example: in a 5-row matrix, column 2 with non-zeros only in rows 0..1 is stretched to row 2.
    // A column past the last row reaches row m_-1.
    const int d = std::min(static_cast<int>(j), m_ - 1);
    premieres[j] = std::min(premieres[j], d);
    dernieres[j] = std::max(dernieres[j], d);
  }
  // Envelopes that only widen to the right (last rows) and narrow to the left (first rows): the
  // columns a reflection reaches are then the ones that follow it up to some column.
  for (size_t j = 1; j < n; ++j) dernieres[j] = std::max(dernieres[j], dernieres[j - 1]);
  for (size_t j = n; j-- > 1;) premieres[j - 1] = std::min(premieres[j - 1], premieres[j]);
  // The reflection of column k spans its rows k .. last(k); every later column that has a row
  // there takes it whole, from row k down (it already reaches last(k)).
  try {
    dernierTouche_.assign(n, 0);
    for (size_t k = 0; k < n; ++k) {
      size_t dernier = k;
      const int fin = dernieres[k];
      // k exceeds fin only for columns past the last row: no reflection, and dernierTouche_ stays
      // k.
      if (static_cast<int>(k) <= fin) {
        // First rows do not decrease, so the first later column that starts below fin ends the
        // span.
        while (dernier + 1 < n && premieres[dernier + 1] <= fin) {
          ++dernier;
          // The reflection fills this column from row k down, so its stored range must start no
          // later than k. This also keeps the offset k - premieres_[j] in decomposer non-negative.
          premieres[dernier] = std::min(premieres[dernier], static_cast<int>(k));
        }
      }
      dernierTouche_[k] = static_cast<int>(dernier);
    }
    debuts_.assign(n + 1, 0);
    // debuts_ is 64-bit so that the total of a large band cannot overflow an int.
    for (size_t j = 0; j < n; ++j) debuts_[j + 1] = debuts_[j] + std::max(0, dernieres[j] - premieres[j] + 1);
    valeurs_.assign(static_cast<size_t>(debuts_[n]), 0.0);
    diagonale_.assign(n, 0.0);
    normes_.assign(n, 0.0);
  } catch (const std::bad_alloc&) {
    return false;
  } catch (const std::length_error&) {
    return false;
  }
  premieres_ = std::move(premieres);
  dernieres_ = std::move(dernieres);
  valide_ = true;
  return true;
}

void decompositionQR::decomposer() {
  for (int j = 0; j < n_; ++j) {
    const double* c = colonne(j);
    double norme = 0.0;
    for (int64_t i = 0, fin = debuts_[static_cast<size_t>(j) + 1] - debuts_[static_cast<size_t>(j)]; i < fin; ++i) {
      // hypot accumulates the norm without the overflow or underflow of a sum of squares. The
      // stored zeros leave it unchanged.
      norme = std::hypot(norme, c[i]);
    }
    normes_[static_cast<size_t>(j)] = norme;
    normeMax_ = std::max(normeMax_, norme);
  }
  for (int k = 0; k < n_; ++k) {
    const size_t kk = static_cast<size_t>(k);
    const int fin = dernieres_[kk];
    double nrm = 0.0;
    if (k <= fin) {
      double* ck = colonne(k) + (k - premieres_[kk]);
      const int longueur = fin - k + 1;
      for (int i = 0; i < longueur; ++i) nrm = std::hypot(nrm, ck[i]);
      if (nrm != 0.0) {
        // Giving nrm the sign of ck[0] makes ck[0] at least 1 after the +1. This avoids
        // cancellation and keeps the later divisions by ck[0] well away from zero.
        if (ck[0] < 0.0) nrm = -nrm;
        for (int i = 0; i < longueur; ++i) ck[i] /= nrm;
        // Example: for the column (3, 4), nrm is 5 and v is (1.6, 0.8). Then s = -(4.8 + 3.2) /
        // 1.6 = -5, and x + s v = (-5, 0), which matches diagonale_ = -5.
        ck[0] += 1.0;
        for (int j = k + 1; j <= dernierTouche_[kk]; ++j) {
          double* cj = colonne(j) + (k - premieres_[static_cast<size_t>(j)]);
          const double s = -produitScalaire(ck, cj, longueur) / ck[0];
          for (int i = 0; i < longueur; ++i) cj[i] += s * ck[i];
        }
      }
    }
    // A zero column, or one past the last row, leaves a diagonal of 0, which fails the test. If
    // normeMax_ is 0, every column fails, since 0 <= 0.
    diagonale_[kk] = -nrm;
    const double r = std::fabs(diagonale_[kk]);
    // Only the first failing column is kept.
    if (colonneDependante_ < 0 && (!std::isfinite(r) || r <= kToleranceRang * normeMax_)) colonneDependante_ = k;
  }
}

tableau1D decompositionQR::resoudre(const tableau1D& b) const {
  if (!estDeRangPlein() || b.taille() != m_ || m_ == 0) return tableau1D();
  std::vector<double> x;
  try {
    x.resize(static_cast<size_t>(m_));
  } catch (const std::bad_alloc&) {
    return tableau1D();
  }
  for (int i = 0; i < m_; ++i) x[static_cast<size_t>(i)] = b[i];
  // Q' b, reflection after reflection.
  for (int k = 0; k < n_; ++k) {
    const size_t kk = static_cast<size_t>(k);
    const double* ck = colonne(k) + (k - premieres_[kk]);
    const int longueur = dernieres_[kk] - k + 1;
    // Full rank guarantees nrm was non-zero, so ck[0] is at least 1 here.
    const double s = -produitScalaire(ck, x.data() + k, longueur) / ck[0];
    for (int i = 0; i < longueur; ++i) x[static_cast<size_t>(k + i)] += s * ck[i];
  }
  // R x = Q' b, column by column from the last.
  for (int k = n_ - 1; k >= 0; --k) {
    const size_t kk = static_cast<size_t>(k);
    x[kk] /= diagonale_[kk];
    const double* c = colonne(k);
    // Rows of column k below the diagonal hold its reflection vector, so only the rows above it,
    // which belong to R, are used.
    for (int i = premieres_[kk]; i < k; ++i) x[static_cast<size_t>(i)] -= x[kk] * c[i - premieres_[kk]];
  }
  tableau1D resultat(n_);
  if (resultat.taille() != n_) return tableau1D();
  // The last m_ - n_ entries of Q'b, the part of b that no solution reaches, are dropped.
  for (int i = 0; i < n_; ++i) resultat[i] = x[static_cast<size_t>(i)];
  return resultat;
}
