// The LISP functions that define, select, save, load and draw the matrices of a profile sheet.
#include <cmath>

#include "argumentsPlong.h"
#include "compat/cstring.h"
#include "db/acdb.h"
#include "dialogueUtil.h"
#include "ed/output.h"
#include "ed/userio.h"
#include "fonctionsPlong.h"
#include "idDessinHote.h"
#include "lisp/lisp.h"
#include "matricesDessin.h"
#include "suiviCalculHote.h"
#include "texteUtil.h"

namespace {

// The string argument at i; null when it is missing, not a string, or has no text.
const char* chaine(int i) {
  const resbuf* rb = argumentPlong(i);
  return estType(rb, RTSTR) && rb->resval.rstring != nullptr ? rb->resval.rstring : nullptr;
}
bool entierLisp(const resbuf* rb) { return estType(rb, RTSHORT) || estType(rb, RTLONG); }
int valeurEntiere(const resbuf* rb) { return rb->restype == RTSHORT ? rb->resval.rint : rb->resval.rlong; }

}  // namespace

// Does nothing and sets no result.
int pl_habSelPlan() { return RTNORM; }

int pl_CreeMatrice() {
  const char* nom = chaine(0);
  if (nom == nullptr) return RTNORM;
  // With creer set, a matrix of that name is created when absent, then selected.
  matricesDuModule().selectionnerMatrice(nom, /*creer=*/true);
  acedRetT();
  return RTNORM;
}

// Expects the matrix name, line name, label and a number, handed to definirLigne.
int pl_DefinirLigneMatrice() {
  const char *matrice = chaine(0), *ligne = chaine(1), *libelle = chaine(2);
  if (matrice == nullptr || ligne == nullptr || libelle == nullptr || !estNombreFiniLisp(argumentPlong(3))) return RTNORM;
  matricesDuModule().definirLigne(matrice, ligne, libelle, argumentVersReel(argumentPlong(3)));
  acedRetT();
  return RTNORM;
}

int pl_ResetMatrices() {
  matricesDuModule().reinitialiser();
  acedRetT();
  return RTNORM;
}

int pl_LargeurMatrices() {
  if (!estNombreFiniLisp(argumentPlong(0))) return RTNORM;
  // Returns the width largeurColonneLibelles computes for the given number.
  acedRetReal(largeurColonneLibelles(matricesDuModule(), argumentVersReel(argumentPlong(0))));
  return RTNORM;
}

int pl_ParamLigneProfil() {
  const char *matrice = chaine(0), *ligne = chaine(1), *parametre = chaine(2);
  const resbuf* valeur = argumentPlong(3);
  if (matrice == nullptr || ligne == nullptr || parametre == nullptr || !entierLisp(valeur)) return RTNORM;
  // T only when parametrerLigne accepts the parameter; otherwise no result.
  if (matricesDuModule().parametrerLigne(matrice, ligne, parametre, valeurEntiere(valeur))) acedRetT();
  return RTNORM;
}

int pl_SelectMatrice() {
  const char* nom = chaine(0);
  if (nom != nullptr && matricesDuModule().selectionnerMatrice(nom, /*creer=*/false)) acedRetT();
  return RTNORM;
}

// With one argument it selects the line in the current matrix. With two, the first names a matrix
// selected first; the current matrix stays changed even when its line is then not found.
int pl_SelectLigne() {
  const char* premier = chaine(0);
  if (premier == nullptr) return RTNORM;
  const char* ligne = premier;
  if (argumentPlong(1) != nullptr) {
    ligne = chaine(1);
    if (ligne == nullptr || !matricesDuModule().selectionnerMatrice(premier, /*creer=*/false)) return RTNORM;
  }
  matriceProfil* m = matricesDuModule().matriceCourante();
  if (m != nullptr && m->selectionnerLigne(ligne)) acedRetT();
  return RTNORM;
}

int pl_distToPk() {
  const resbuf* d = argumentPlong(0);
  CString texte;
  // Formats with 2 decimals in mode 1; anything but a number gives an empty string.
  if (estNombreFiniLisp(d)) formatPK(argumentVersReel(d), texte, 2, 1);
  acedRetStr(texte);
  return RTNORM;
}

int pl_SaveMat() {
  const char* chemin = chaine(0);
  if (chemin == nullptr) return RTNORM;
  // T once written. Nothing to write, "Non" at the question, a write that fails: nil, said, and
  // the function gives up (a script stops there); the file stays as it was.
  const listeMatricesProfil& liste = matricesDuModule();
  if (liste.matrices.empty()) {
    zrGiveUp("\npl_SaveMat : aucune matrice définie, rien n'est écrit dans %s.", chemin);
    return RTNORM;
  }
  if (!remplacementAccepte(chemin, "pl_SaveMat")) return RTNORM;
  CString raison;
  if (!liste.ecrireFichier(chemin, &raison)) {
    zrGiveUp("\nImpossible d'écrire le fichier %s (%s) : il n'a pas été modifié.", chemin,
             raison.IsEmpty() ? "erreur d'écriture" : raison.GetString());
    return RTNORM;
  }
  acedRetT();
  return RTNORM;
}

int pl_LoadMat() {
  const char* chemin = chaine(0);
  if (chemin == nullptr) return RTNORM;
  // What was read is said, and given back: T when matrices were read, nil otherwise.
  CString raison;
  messagesCalculHote messages;
  listeMatricesProfil& liste = matricesDuModule();
  if (!liste.lireFichier(chemin, &raison, messages)) {
    acutPrintf("\nFichier des matrices %s non lu (%s) : les matrices restent telles qu'elles étaient.", chemin,
               raison.IsEmpty() ? "fichier illisible" : raison.GetString());
    acedRetNil();
    return RTNORM;
  }
  if (liste.matrices.empty()) {
    acutPrintf("\nFichier des matrices %s : aucune matrice complète (« MATRICE { » ... « } ») ; la liste est vide.",
               chemin);
    acedRetNil();
    return RTNORM;
  }
  // %zu prints the size_t count of matrices read.
  acutPrintf("\nFichier des matrices %s : %zu matrice(s) lue(s).", chemin, liste.matrices.size());
  acedRetT();
  return RTNORM;
}

// Expects the profile entity, a point and two numbers. The profile's id is stored in the matrix
// list before drawing from the point's x and y.
int pl_DessinerMatrices() {
  const resbuf* ename = argumentPlong(0);
  const resbuf* point = argumentPlong(1);
  AcDbObjectId profil;
  if (!estType(ename, RTENAME) || !estPointLisp(point) || !estNombreFiniLisp(argumentPlong(2)) ||
      !estNombreFiniLisp(argumentPlong(3)) || acdbGetObjectId(profil, ename->resval.rlname) != Acad::eOk)
    return RTNORM;
  listeMatricesProfil& liste = matricesDuModule();
  liste.idProfil = versIdDessin(profil);
  dessinerMatrices(liste, point->resval.rpoint[0], point->resval.rpoint[1], argumentVersReel(argumentPlong(2)),
                   argumentVersReel(argumentPlong(3)));
  acedRetT();
  return RTNORM;
}

int pl_ChoixProfil() {
  const resbuf* ename = argumentPlong(0);
  AcDbObjectId profil;
  if (!estType(ename, RTENAME) || acdbGetObjectId(profil, ename->resval.rlname) != Acad::eOk) return RTNORM;
  // Sets no result.
  chargerMatricesDepuisProfil(matricesDuModule(), profil);
  return RTNORM;
}

int pl_updLargeurLignes() {
  if (!estNombreFiniLisp(argumentPlong(0))) return RTNORM;
  // Returns T once ajusterLongueurTraits has run with the given number.
  ajusterLongueurTraits(matricesDuModule(), argumentVersReel(argumentPlong(0)));
  acedRetT();
  return RTNORM;
}
