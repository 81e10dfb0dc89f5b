// The weight formulas of a network, the weighing of one observation by kind, and the ".fmc" file.
#include "formulesPoids.h"

#include <cerrno>
#include <cmath>
#include <cstdio>

#include "compat/io.h"
#include "compat/paths.h"
#include "compat/replacefile.h"
#include "core/syserror.h"
#include "fichierTague.h"
#include "gisement.h"

namespace {

// Characters of a UTF-8 text, as the file stores them: one byte each.
int nombreCaracteres(const CString& texte) {
  int n = 0;
  for (char c : texte.str()) {
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  }
  return n;
}

// The bytes a stored string takes at least: 'c', 'i' and its length, 'b' and the zero.
constexpr long kOctetsChaineMin = 1 + 5 + 1 + 1;
// A user variable at least: two strings and a tagged double.
constexpr long kOctetsVariableMin = 2 * kOctetsChaineMin + 9;

}  // namespace

formulesPoids::formulesPoids() { initialiser(); }

// The evaluators hold trees and automata of their own: a copy gets the texts and variables and
// parses nothing until compiler().
formulesPoids::formulesPoids(const formulesPoids& autre)
    : tableVariables(autre),
      formuleQuatre(autre.formuleQuatre),
      formuleAngle(autre.formuleAngle),
      formuleGisement(autre.formuleGisement),
      formuleDistance(autre.formuleDistance) {}

formulesPoids& formulesPoids::operator=(const formulesPoids& autre) {
  if (this == &autre) return *this;
  tableVariables::operator=(autre);
  formuleQuatre = autre.formuleQuatre;
  formuleAngle = autre.formuleAngle;
  formuleGisement = autre.formuleGisement;
  formuleDistance = autre.formuleDistance;
  analyseurQuatre_.liberer();
  analyseurAngle_.liberer();
  analyseurGisement_.liberer();
  analyseurDistance_.liberer();
  return *this;
}

void formulesPoids::initialiser() {
  formuleAngle = "1.0";
  formuleGisement = "1.0";
  formuleDistance = "1.0";
  toutSupprimer();
  definir("Ang", kValeurNonDefinie, "Angle mesuré en grades", 1);
  definir("d1", kValeurNonDefinie, "Distance station - Point visé", 1);
  definir("d2", kValeurNonDefinie, "Distance station - Référence", 1);
  definir("d3", kValeurNonDefinie, "Distance Point visé - Référence", 1);
}

void formulesPoids::compiler() {
  analyseurQuatre_.analyser(formuleQuatre);
  analyseurDistance_.analyser(formuleDistance);
  analyseurAngle_.analyser(formuleAngle);
  analyseurGisement_.analyser(formuleGisement);
}

void formulesPoids::definirSysteme(const char* nom, double valeur) { definir(nom, valeur, CString(), 0); }

double formulesPoids::poidsDistance(double d1) {
  definirSysteme("Ang", kValeurNonDefinie);
  definirSysteme("d1", d1);
  definirSysteme("d2", kValeurNonDefinie);
  definirSysteme("d3", kValeurNonDefinie);
  return analyseurDistance_.evaluer(*this, /*cache=*/true);
}

double formulesPoids::poidsGisement(double d1, double angle) {
  definirSysteme("Ang", versUnite(angle, kUniteGrades));
  definirSysteme("d1", d1);
  definirSysteme("d2", kValeurNonDefinie);
  definirSysteme("d3", kValeurNonDefinie);
  return analyseurGisement_.evaluer(*this, /*cache=*/true);
}

double formulesPoids::poidsAngle(double d1, double d2, double d3, double angle) {
  definirSysteme("Ang", versUnite(angle, kUniteGrades));
  definirSysteme("d1", d1);
  definirSysteme("d2", d2);
  definirSysteme("d3", d3);
  return analyseurAngle_.evaluer(*this, /*cache=*/true);
}

int formulesPoids::longueurMaxTexte() { return kLongueurMaxChaine; }

formulesPoids::resultatFichier formulesPoids::enregistrerFichier(const char* chemin, CString* texteFautif,
                                                                 std::string* raison) const {
  // A text the reader would refuse is refused here, before the file is touched.
  auto tropLong = [&](const CString& texte, const char* quoi) {
    if (nombreCaracteres(texte) <= kLongueurMaxChaine) return false;
    if (texteFautif != nullptr) *texteFautif = quoi;
    return true;
  };
  if (tropLong(formuleQuatre, "la quatrième formule") || tropLong(formuleAngle, "la formule des angles") ||
      tropLong(formuleGisement, "la formule des gisements") || tropLong(formuleDistance, "la formule des distances")) {
    return resultatFichier::texteTropLong;
  }
  int utilisateur = 0;
  for (int i = 0; i < nombre(); ++i) {
    if (drapeauA(i) != 0) continue;
    CString nom, commentaire;
    double valeur;
    lireA(i, nom, valeur, commentaire);
    const CString variable = "la variable " + nom;
    if (tropLong(nom, "le nom d'une variable") || tropLong(commentaire, "le commentaire de " + variable)) {
      return resultatFichier::texteTropLong;
    }
    ++utilisateur;
  }

  zr::ReplacementFile fichier(zr::hostWritePath(chemin != nullptr ? chemin : ""));
  std::FILE* f = fichier.open();
  auto echec = [&] {
    if (raison != nullptr) *raison = fichier.message();
    return resultatFichier::creationImpossible;
  };
  if (f == nullptr) return echec();
  const int fd = fileno(f);
  int marque = kMarqueFichier;
  bool ok = ecrireEntier(fd, &marque) && ecrireChaine(fd, formuleQuatre) && ecrireChaine(fd, formuleAngle) &&
            ecrireChaine(fd, formuleGisement) && ecrireChaine(fd, formuleDistance) && ecrireEntier(fd, &utilisateur);
  for (int i = 0; ok && i < nombre(); ++i) {
    if (drapeauA(i) != 0) continue;
    CString nom, commentaire;
    double valeur;
    lireA(i, nom, valeur, commentaire);
    ok = ecrireChaine(fd, nom) && ecrireReel(fd, &valeur) && ecrireChaine(fd, commentaire);
  }
  if (!ok) fichier.noteWriteFailure();
  if (!ok || !fichier.commit()) return echec();
  return resultatFichier::ok;
}

formulesPoids::resultatFichier formulesPoids::chargerFichier(const char* chemin, std::string* raison) {
  const int fd = _open(chemin != nullptr ? chemin : "", _O_RDONLY | _O_BINARY);
  if (fd < 0) {
    if (raison != nullptr) *raison = zr::systemErrorText(errno);
    return resultatFichier::ouvertureImpossible;
  }
  const long taille = _lseek(fd, 0, SEEK_END);
  if (taille < 0 || _lseek(fd, 0, SEEK_SET) != 0) {
    if (raison != nullptr) *raison = zr::systemErrorText(errno);
    _close(fd);
    return resultatFichier::ouvertureImpossible;
  }
  // Read into a set of its own, which replaces this one only when the file was read whole. Each
  // step notes where it starts and what it reads, for the message of a damaged file.
  formulesPoids lu;
  long ou = 0;
  std::string quoi;
  auto etape = [&](std::string texte) {
    ou = _tell(fd);
    quoi = std::move(texte);
    return true;
  };
  int marque = 0;
  int nombreVariables = 0;
  bool ok = etape("marque d'un fichier de formules attendue") && lireEntier(fd, &marque) && marque == kMarqueFichier &&
            etape("quatrième formule illisible") && lireChaine(fd, lu.formuleQuatre) &&
            etape("formule des angles illisible") && lireChaine(fd, lu.formuleAngle) &&
            etape("formule des gisements illisible") && lireChaine(fd, lu.formuleGisement) &&
            etape("formule des distances illisible") && lireChaine(fd, lu.formuleDistance) &&
            etape("nombre de variables illisible") && lireEntier(fd, &nombreVariables);
  // A count the rest of the file cannot hold is damage, not a reason to loop.
  if (ok) quoi = "nombre de variables impossible (" + std::to_string(nombreVariables) + ")";
  ok = ok && nombreVariables >= 0 && nombreVariables <= (taille - _tell(fd)) / kOctetsVariableMin;
  for (int i = 0; ok && i < nombreVariables; ++i) {
    CString nom, commentaire;
    double valeur = 0.0;
    etape("variable " + std::to_string(i + 1) + " sur " + std::to_string(nombreVariables) + " illisible");
    ok = lireChaine(fd, nom) && lireReel(fd, &valeur) && lireChaine(fd, commentaire);
    if (ok) lu.definir(nom, valeur, commentaire, 0);
  }
  // Nothing may follow the last variable.
  char octet;
  ok = ok && etape("des octets suivent la dernière variable") && _read(fd, &octet, 1) == 0;
  _close(fd);
  if (!ok) {
    if (raison != nullptr) *raison = "octet " + std::to_string(ou) + " : " + quoi;
    return resultatFichier::fichierIncorrect;
  }
  *this = lu;
  return resultatFichier::ok;
}
