// Dense matrices and vectors of doubles whose storage is shared by the copies, their product, and
// the sparse matrix from which the adjustment builds its normal equations.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

// A vector of doubles. Copies share the entries (changing one through a copy changes it for all);
// `copie` makes a vector of its own. An empty vector (size 0) is also what a size that cannot be
// allocated gives.
class tableau1D {
 public:
  tableau1D() = default;
  // Entries set to 0 (a negative size gives the empty vector).
  explicit tableau1D(int taille) : tableau1D(taille, 0.0) {}
  tableau1D(int taille, double valeur);

  int taille() const { return taille_; }
  bool estVide() const { return taille_ == 0; }
  // No bound check.
  double& operator[](int i) const { return donnees_[i]; }
  tableau1D copie() const;

 private:
  std::shared_ptr<double[]> stockage_;
  double* donnees_ = nullptr;
  int taille_ = 0;
};

// A matrix of doubles stored row after row in one block, reached by [i][j] through a row table.
// Copies share the entries as vectors do; `copie` makes a matrix of its own. A size that cannot be
// allocated (or a negative one) gives the empty matrix (0 x 0).
class tableau2D {
 public:
  tableau2D() = default;
  // Entries set to 0.
  tableau2D(int lignes, int colonnes) : tableau2D(lignes, colonnes, 0.0) {}
  tableau2D(int lignes, int colonnes, double valeur);

  int lignes() const { return lignes_; }
  int colonnes() const { return colonnes_; }
  bool estVide() const { return lignes_ == 0 || colonnes_ == 0; }
  // Row i; no bound check.
  double* operator[](int i) const { return tableLignes_[i]; }
  tableau2D copie() const;

 private:
  struct stockage {
    std::vector<double> valeurs;
    std::vector<double*> lignes;
  };
  std::shared_ptr<stockage> stockage_;
  double* const* tableLignes_ = nullptr;
  int lignes_ = 0;
  int colonnes_ = 0;
};

// A x B, the entries summed over k ascending from 0; the empty matrix when the column count of A
// differs from the row count of B (or the result cannot be allocated).
tableau2D produit(const tableau2D& a, const tableau2D& b);

// A sparse matrix built from its non-zero entries, kept column by column. Entries given twice at
// one place are added.
class matriceCreuse {
 public:
  matriceCreuse(int lignes, int colonnes) : lignes_(lignes), colonnes_(colonnes) {}

  int lignes() const { return lignes_; }
  int colonnes() const { return colonnes_; }
  // Adds v at (i, j); false when the place is outside the matrix or memory is short.
  bool ajouter(int i, int j, double v);
  // Reserves room for n more entries; false when memory is short.
  bool reserver(size_t n);

  struct entree {
    int ligne;
    int colonne;
    double valeur;
  };
  // The entries sorted by column then row, those at one place added together; false when memory
  // is short.
  bool compacter();
  const std::vector<entree>& entrees() const { return entrees_; }

 private:
  int lignes_;
  int colonnes_;
  std::vector<entree> entrees_;
  bool compacte_ = true;
};
