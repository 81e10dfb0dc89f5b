// The variables table of the weight formulas.
#include "tableVariables.h"

void tableVariables::definir(const CString& nom, double valeur, const CString& commentaire, int drapeau) {
  // An existing name, in any case, only gets its value replaced; its comment and flag stay. A new
  // name is stored in lower case and appended to all four lists at the same index.
  const int i = chercher(nom);
  if (i >= 0) {
    valeurs_[static_cast<size_t>(i)] = valeur;
    return;
  }
  CString minuscules = nom;
  minuscules.MakeLower();
  noms_.push_back(minuscules);
  commentaires_.push_back(commentaire);
  valeurs_.push_back(valeur);
  drapeaux_.push_back(drapeau);
}

int tableVariables::chercher(const CString& nom) const {
  // A linear scan ignoring case; the first match wins.
  for (size_t i = 0; i < noms_.size(); ++i) {
    if (noms_[i].CompareNoCase(nom) == 0) return static_cast<int>(i);
  }
  return -1;
}

bool tableVariables::lire(const CString& nom, double& valeur, CString& commentaire) const {
  const int i = chercher(nom);
  if (i < 0) return false;
  valeur = valeurs_[static_cast<size_t>(i)];
  commentaire = commentaires_[static_cast<size_t>(i)];
  return true;
}

bool tableVariables::lireA(int indice, CString& nom, double& valeur, CString& commentaire) const {
  // Out of range, the outputs are cleared and the call returns false.
  if (indice < 0 || indice >= nombre()) {
    nom.Empty();
    commentaire.Empty();
    valeur = 0.0;
    return false;
  }
  nom = noms_[static_cast<size_t>(indice)];
  valeur = valeurs_[static_cast<size_t>(indice)];
  commentaire = commentaires_[static_cast<size_t>(indice)];
  return true;
}

double tableVariables::valeurA(int indice) const {
  return indice >= 0 && indice < nombre() ? valeurs_[static_cast<size_t>(indice)] : 0.0;
}

int tableVariables::drapeauA(int indice) const {
  return indice >= 0 && indice < nombre() ? drapeaux_[static_cast<size_t>(indice)] : 0;
}

bool tableVariables::estSysteme(const CString& nom) const {
  const int i = chercher(nom);
  // A name that is not in the table counts as a system one, as does any entry with a non-zero
  // flag.
  return i < 0 || drapeaux_[static_cast<size_t>(i)] != 0;
}

void tableVariables::definirCommentaire(const CString& nom, const CString& commentaire) {
  const int i = chercher(nom);
  if (i >= 0) commentaires_[static_cast<size_t>(i)] = commentaire;
}

void tableVariables::supprimer(const CString& nom) {
  const int i = chercher(nom);
  if (i < 0) return;
  // The four lists are erased at the same index to stay parallel; the entries after it move down
  // by one.
  noms_.erase(noms_.begin() + i);
  commentaires_.erase(commentaires_.begin() + i);
  valeurs_.erase(valeurs_.begin() + i);
  drapeaux_.erase(drapeaux_.begin() + i);
}

void tableVariables::toutSupprimer() {
  noms_.clear();
  commentaires_.clear();
  valeurs_.clear();
  drapeaux_.clear();
}
