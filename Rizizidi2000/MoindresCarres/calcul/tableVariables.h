// The named variables of the weight formulas: name (lower case, unique without regard to case),
// comment, value and flag (1: a built-in variable the weighing sets per observation, 0: a user
// constant), kept in four parallel lists.
#pragma once

#include <vector>

#include "compat/cstring.h"

class tableVariables {
 public:
  // An existing variable (by name, any case) takes the value only, keeping comment and flag;
  // otherwise one is appended with the name in lower case.
  void definir(const CString& nom, double valeur, const CString& commentaire = CString(), int drapeau = 0);
  // Index of the variable, -1 when none bears the name.
  int chercher(const CString& nom) const;
  // False when absent; otherwise its value and comment.
  bool lire(const CString& nom, double& valeur, CString& commentaire) const;
  // False with empty outputs (value 0) for an index outside [0, nombre()).
  bool lireA(int indice, CString& nom, double& valeur, CString& commentaire) const;
  // The value, or 0 for an index outside [0, nombre()).
  double valeurA(int indice) const;
  // The flag, or 0 for an index outside [0, nombre()).
  int drapeauA(int indice) const;
  // True when no variable has that name, or when its flag is set.
  bool estSysteme(const CString& nom) const;
  // The comment of an existing variable; nothing when absent.
  void definirCommentaire(const CString& nom, const CString& commentaire);
  void supprimer(const CString& nom);
  int nombre() const { return static_cast<int>(noms_.size()); }
  void toutSupprimer();

 private:
  std::vector<CString> noms_;
  std::vector<CString> commentaires_;
  std::vector<double> valeurs_;
  std::vector<int> drapeaux_;
};
