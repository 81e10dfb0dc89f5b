// The LISP function superpos over the drawing: the labels of the selected point blocks (their
// visible attributes) and texts gathered into two scratch files of packed records, loaded, moved
// apart in memory (`superpositionEtiquettes.h`), and only the labels that moved written back to
// the drawing, inside one undo group.
#pragma once

#include <memory>
#include <string>
#include <cstdio>

#include "core/ads.h"
#include "core/resbuf.h"
#include "Topo/Points/calcul/superpositionEtiquettes.h"

// The work of one call: the scratch files are removed and the arrays freed when it ends.
class superpositionEtiquettes {
 public:
  superpositionEtiquettes() = default;
  ~superpositionEtiquettes();
  superpositionEtiquettes(const superpositionEtiquettes&) = delete;
  superpositionEtiquettes& operator=(const superpositionEtiquettes&) = delete;

  // Creates the owner file then the label file, each named on the command line; false (said)
  // when one cannot be made.
  bool ouvrirFichiers();
  // Writes the records of the texts and block references of the selection, in set order.
  void collecter(const ads_name selection);
  // Loads the two files and improves the places in memory, at most 50 passes; the user's break
  // leaves every label where it was.
  void verifierSuperpositions();
  // Moves the labels that got a better place in the drawing.
  void appliquer();

  int nombreSupports() const { return nombreSupports_; }
  int nombreEtiquettes() const { return nombreEtiquettes_; }
  const enregEtiquette& etiquette(int k) const { return etiquettes_[k]; }

 private:
  bool chargerFichiers();
  void ecrireTexte(const resbuf* definition, const ads_name nom, int32_t& index);
  void ecrireBloc(const resbuf* definition, const ads_name nom, int32_t& index);
  // Writes the move of label k to the drawing (its alignment point too when it has one).
  void deplacer(int k);

  FILE* fichierEtiquettes_ = nullptr;
  FILE* fichierSupports_ = nullptr;
  std::string nomSupports_;
  std::string nomEtiquettes_;
  std::unique_ptr<enregSupport[]> supports_;
  std::unique_ptr<enregEtiquette[]> etiquettes_;
  // The corners as read from the drawing: a moved label is shifted by its move.
  std::unique_ptr<double[]> coinsInitiaux_;
  int nombreSupports_ = 0;
  int nombreEtiquettes_ = 0;
};
