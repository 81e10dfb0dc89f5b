// The matrices of a profile sheet: lines, matrices and their list, their selection, the layout of
// their lines and the stored items of a line.
#include "matricesProfil.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "CResbuf.h"

namespace {
// Case-insensitive comparison in which a null name counts as the empty string, so a null name
// matches a matrix or line whose name is empty.
bool memeNom(const CString& a, const char* b) { return _stricmp(a, b != nullptr ? b : "") == 0; }
}  // namespace

ligneMatrice::ligneMatrice(const char* nom) : nomLigne(nom) {}

// Example: hauteur 1.5 and echtxt 2 give 1.1 × 2 = 2.2, which is more than 1.5, so the line takes
// 2.2.
double ligneMatrice::hauteurEffective() const { return 1.1 * echtxt < hauteur ? hauteur : 1.1 * echtxt; }

bool ligneMatrice::parametrer(const char* parametre, int valeur) {
  // The length test guarantees that the seven characters compared below exist. Only seven
  // characters are compared, so the trailing letters of each key never count: "decipen" already
  // selects DECIPENTES.
  if (parametre == nullptr || std::strlen(parametre) < 7) return false;
  const auto debut = [&](const char* cle) {
    for (int i = 0; i < 7; ++i) {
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

void ligneMatrice::versResbuf(CResbuf& c) const {
  c.addIdent(id);
  c.addString(nomLigne);
  c.addDouble(hauteur);
  c.addDouble(echtxt);
  c.addInt(decidist);
  c.addInt(decialti);
  c.addInt(decipentes);
}

bool ligneMatrice::depuisResbuf(CResbuf& c, bool garderPosition) {
  // These are the item kinds that versResbuf writes, one for one and in the same order. They are
  // checked on a copy of the cursor, so a mismatch returns false with the chain and the line
  // untouched.
  static const int kCodes[] = {91, 300, 40, 40, 90, 90, 90};
  const resbuf* rb = c.getCursor();
  for (int code : kCodes) {
    if (rb == nullptr || rb->restype != code) return false;
    rb = rb->rbnext;
  }
  // Without garderPosition the call only checks the record: no item is consumed and no field
  // changes.
  if (!garderPosition) return true;
  // The items are read into locals and copied afterwards, so the seven fields change together.
  double h = 0, e = 0;
  int d1 = 0, d2 = 0, d3 = 0;
  CString n;
  identifiant i(-1);
  c.getIdent(i);
  c.getString(n);
  c.getDouble(&h);
  c.getDouble(&e);
  c.getInt(&d1);
  c.getInt(&d2);
  c.getInt(&d3);
  id = i;
  nomLigne = n;
  hauteur = h;
  echtxt = e;
  decidist = d1;
  decialti = d2;
  decipentes = d3;
  return true;
}

void matriceProfil::ajouterLigne(const char* nomLigne, const char* libelle, double hauteur) {
  auto l = std::make_unique<ligneMatrice>(nomLigne);
  l->libelle = libelle != nullptr ? libelle : "";
  l->hauteur = hauteur;
  lignes.push_back(std::move(l));
}

bool matriceProfil::selectionnerLigne(const char* nomLigne) {
  indiceLigneCourante = -1;
  yBas = 0.0;
  for (size_t i = 0; i < lignes.size(); ++i) {
    // yBas runs downward from 0 and drops by each line's effective height before the name test, so
    // on a match it is that line's bottom. Example: heights 2.2 then 1.5, selecting the second,
    // give yBas -3.7 and yHaut -2.2. On failure yBas ends at minus the total height and yHaut
    // keeps its former value.
    yBas -= lignes[i]->hauteurEffective();
    if (memeNom(lignes[i]->nomLigne, nomLigne)) {
      indiceLigneCourante = static_cast<int>(i);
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
  // The call is short-circuited, so ligneCourante() is reached only after a successful selection,
  // when it cannot be null.
  return selectionnerLigne(nomLigne) && ligneCourante()->parametrer(parametre, valeur);
}

double matriceProfil::hauteurTotale(double echelleDessin) const {
  double h = 0.0;
  for (const auto& l : lignes) h += l->hauteurEffective();
  return h * echelleDessin;
}

void listeMatricesProfil::reinitialiser() {
  // styleNouvelles is kept, so matrices made after a reset still get that text style.
  idProfil.setNull();
  indiceMatriceCourante = -1;
  matrices.clear();
}

bool listeMatricesProfil::selectionnerMatrice(const char* nom, bool creer) {
  indiceMatriceCourante = -1;
  for (size_t i = 0; i < matrices.size(); ++i) {
    if (memeNom(matrices[i]->nom, nom)) {
      indiceMatriceCourante = static_cast<int>(i);
      return true;
    }
  }
  if (!creer) return false;
  matrices.push_back(std::make_unique<matriceProfil>(styleNouvelles));
  matrices.back()->nom = nom != nullptr ? nom : "";
  indiceMatriceCourante = static_cast<int>(matrices.size()) - 1;
  return true;
}

matriceProfil* listeMatricesProfil::matriceCourante() {
  if (indiceMatriceCourante < 0 || indiceMatriceCourante >= static_cast<int>(matrices.size())) return nullptr;
  return matrices[static_cast<size_t>(indiceMatriceCourante)].get();
}

void listeMatricesProfil::definirLigne(const char* nomMatrice, const char* nomLigne, const char* libelle, double hauteur) {
  // With creer true the selection always succeeds, so matriceCourante() is not null. A line name
  // that already exists is appended again, and later selections find only the first one.
  selectionnerMatrice(nomMatrice, /*creer=*/true);
  matriceCourante()->ajouterLigne(nomLigne, libelle, hauteur);
}

bool listeMatricesProfil::parametrerLigne(const char* nomMatrice, const char* nomLigne, const char* parametre, int valeur) {
  // An unknown matrix gives false here and is not created.
  return selectionnerMatrice(nomMatrice, /*creer=*/false) && matriceCourante()->parametrerLigne(nomLigne, parametre, valeur);
}
