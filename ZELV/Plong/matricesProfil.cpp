// The matrices of a profile sheet: lines, matrices and the module's list, their selection and the
// layout of their lines.
#include "matricesProfil.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "db/acdb.h"
#include "dessinUtil.h"

namespace {
bool memeNom(const CString& a, const char* b) { return _stricmp(a, b != nullptr ? b : "") == 0; }
}  // namespace

// Every other member keeps its default: 2 decimals of each kind, height 1.5, text height 0.
ligneMatrice::ligneMatrice(const char* nom) : nomLigne(nom) {}

// Example: hauteur 1.5 and echtxt 2 give 2.2; with echtxt 1, 1.1 is less than 1.5, so the result
// is 1.5.
double ligneMatrice::hauteurEffective() const { return 1.1 * echtxt < hauteur ? hauteur : 1.1 * echtxt; }

bool ligneMatrice::parametrer(const char* parametre, int valeur) {
  if (parametre == nullptr || std::strlen(parametre) < 7) return false;
  const auto debut = [&](const char* cle) {
    for (int i = 0; i < 7; ++i) {
      // Only the name is upper-cased; each key is already uppercase, so "decidistance" matches
      // "DECIDIS" and sets decidist.
      if (std::toupper(static_cast<unsigned char>(parametre[i])) != cle[i]) return false;
    }
    return true;
  };
  if (debut("DECIALTI")) decialti = valeur;
  else if (debut("DECIDIST")) decidist = valeur;
  else if (debut("DECIPENTE")) decipentes = valeur;
  else return false;
  return true;
}

double ligneMatrice::largeurLibelle(double echelle, AcDbObjectId style) const {
  return getTextWidth(libelle, echelle, style);
}

matriceProfil::matriceProfil() {
  // Without a working drawing the text style stays null.
  if (AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase()) idStyleTexte = db->textstyle();
}

void matriceProfil::ajouterLigne(const char* nomLigne, const char* libelle, double hauteur) {
  auto l = std::make_unique<ligneMatrice>(nomLigne);
  l->libelle = libelle != nullptr ? libelle : "";
  l->hauteur = hauteur;
  lignes.push_back(std::move(l));
}

bool matriceProfil::selectionnerLigne(const char* nomLigne) {
  // yBas and yHaut are in matrix units, measured downward from the matrix top at 0; the ...Dessin
  // accessors multiply them by echelle.
  indiceLigneCourante = -1;
  yBas = 0.0;
  for (size_t i = 0; i < lignes.size(); ++i) {
    yBas -= lignes[i]->hauteurEffective();
    if (memeNom(lignes[i]->nomLigne, nomLigne)) {
      indiceLigneCourante = static_cast<int>(i);
      // Example: strip heights of 1.5 and 2.0 with the second strip selected give yBas = -3.5 and
      // yHaut = -1.5.
      yHaut = yBas + lignes[i]->hauteurEffective();
      return true;
    }
  }
  return false;
}

ligneMatrice* matriceProfil::ligneCourante() {
  if (indiceLigneCourante < 0 || indiceLigneCourante >= static_cast<int>(lignes.size())) return nullptr;
  return lignes[static_cast<size_t>(indiceLigneCourante)].get();
}

bool matriceProfil::parametrerLigne(const char* nomLigne, const char* parametre, int valeur) {
  // The call to ligneCourante is reached only after a successful selection, so it is never null
  // here.
  return selectionnerLigne(nomLigne) && ligneCourante()->parametrer(parametre, valeur);
}

double matriceProfil::largeurLibelles(double echelle) const {
  double w = 0.0;
  for (const auto& l : lignes) w = std::max(w, l->largeurLibelle(echelle, idStyleTexte));
  return w;
}

double matriceProfil::hauteurTotale(double echelle) const {
  double h = 0.0;
  for (const auto& l : lignes) h += l->hauteurEffective();
  return h * echelle;
}

void listeMatricesProfil::reinitialiser() {
  idProfil.setNull();
  indiceMatriceCourante = -1;
  // Clearing the vector destroys the matrices and their lines, which are held by unique_ptr; the
  // drawn entities are not touched.
  matrices.clear();
}

bool listeMatricesProfil::selectionnerMatrice(const char* nom, bool creer) {
  indiceMatriceCourante = -1;
  for (size_t i = 0; i < matrices.size(); ++i) {
    // A null name is compared as "".
    if (memeNom(matrices[i]->nom, nom)) {
      indiceMatriceCourante = static_cast<int>(i);
      return true;
    }
  }
  if (!creer) return false;
  // The new matrix takes the text style current when it is created.
  matrices.push_back(std::make_unique<matriceProfil>());
  matrices.back()->nom = nom != nullptr ? nom : "";
  indiceMatriceCourante = static_cast<int>(matrices.size()) - 1;
  return true;
}

matriceProfil* listeMatricesProfil::matriceCourante() {
  if (indiceMatriceCourante < 0 || indiceMatriceCourante >= static_cast<int>(matrices.size())) return nullptr;
  return matrices[static_cast<size_t>(indiceMatriceCourante)].get();
}

void listeMatricesProfil::definirLigne(const char* nomMatrice, const char* nomLigne, const char* libelle, double hauteur) {
  selectionnerMatrice(nomMatrice, /*creer=*/true);
  // Selecting with creer always succeeds and sets the current matrix, so matriceCourante is never
  // null here.
  matriceCourante()->ajouterLigne(nomLigne, libelle, hauteur);
}

bool listeMatricesProfil::parametrerLigne(const char* nomMatrice, const char* nomLigne, const char* parametre, int valeur) {
  return selectionnerMatrice(nomMatrice, /*creer=*/false) && matriceCourante()->parametrerLigne(nomLigne, parametre, valeur);
}

double listeMatricesProfil::largeurMaxLibelles(double echelle) const {
  double w = 0.0;
  for (const auto& m : matrices) w = std::max(w, m->largeurLibelles(echelle));
  return w;
}

double listeMatricesProfil::largeurLibelles(double echelle) const {
  const double w = largeurMaxLibelles(echelle);
  // Example: labels of at most 1.2 wide at echelle 1 give 2.0.
  return 2.0 * echelle > w ? 2.0 * echelle : w;
}

listeMatricesProfil& matricesDuModule() {
  static listeMatricesProfil liste;
  return liste;
}
