// A code record: defaults, layers, and its lines in a code file.
#include "definitionCode.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "db/dbapserv.h"
#include "db/dbdatabase.h"
#include "db/dbsymtb.h"
#include "fichierCodes.h"
#include "Topo/Outils/installation.h"
#include "Topo/Outils/outilsTopo.h"
#include "core/wholenumber.h"

namespace {

const char* const kNomsCalquesDefaut[kNombreCalquesCode] = {"0", "_ Altitudes Points", "_ Numero Points",
                                                             "_ Obs Points", "_ Codes Points"};

// A colour index from a file: 0 to 256, anything else 7.
int lireCouleur(const char* valeur) {
  const int couleur = entierDuTexte(valeur);
  return couleur < 0 || couleur > 256 ? 7 : couleur;
}

// The keywords of a record's lines, in the order they are tried.
enum motCle {
  kDebut, kChemin, kCode, kLibelle, kTaille, kLayBloc, kLayAltitudes, kLayNumero, kLayObservations, kLayCode,
  kCoulBloc, kCoulAltitudes, kCoulNumero, kCoulObservations, kCoulCode, kFin, kPrecision, kNombreMotsCles
};
const char* const kMotsCles[kNombreMotsCles] = {
    "Code {",        "CHEMIN:",      "CODE:",       "LIBELLE:",   "BLKTAILLE:",  "LAYBLOCK:",
    "LAYALTITUDES:", "LAYNUMERO:",   "LAYOBSERVATIONS:", "LAYCODE:", "COULLAYBLOCK:", "COULLAYALTI:",
    "COULLAYNUM:",   "COULLAYOBS:",  "COULLAYCODE:", "}",         "PRECISIONALTITUDES:"};

bool commencePar(const CString& ligne, const char* motCle) {
  const CString debut = ligne.Left(static_cast<int>(std::char_traits<char>::length(motCle)));
  return debut.GetLength() == static_cast<int>(std::char_traits<char>::length(motCle)) && debut.CompareNoCase(motCle) == 0;
}

int borne(int valeur, int minimum, int maximum) { return valeur < minimum ? minimum : (valeur > maximum ? maximum : valeur); }

}  // namespace

definitionCode::definitionCode()
    : code(1), libelle("Point Topo"), cheminBloc(cheminInstallation("biblio\\spotblk1.dwg")), echelleBloc(1.0),
      precisionAltitudes(2) {
  for (int k = 0; k < kNombreCalquesCode; ++k) {
    couleursCalques[k] = 7;
    nomsCalques[k] = kNomsCalquesDefaut[k];
  }
}

definitionCode::definitionCode(const definitionCode& other)
    : code(other.code), libelle(other.libelle), cheminBloc(other.cheminBloc), echelleBloc(other.echelleBloc),
      precisionAltitudes(other.precisionAltitudes) {
  for (int k = 0; k < kNombreCalquesCode; ++k) {
    couleursCalques[k] = other.couleursCalques[k];
    nomsCalques[k] = other.nomsCalques[k];
  }
}

void creerCalque(AcDbLayerTable* table, CString& name, AcDbObjectId& id, int colour) {
  name.Trim(" \t,;.");
  if (name.IsEmpty()) name = CString("0");
  if (table == nullptr) return;
  if (table->getAt(name, id) == Acad::eOk) return;
  auto* calque = new AcDbLayerTableRecord();
  AcCmColor couleur;
  couleur.setColorIndex(static_cast<uint16_t>(colour));
  calque->setColor(couleur);
  if (calque->setName(name) != Acad::eOk || table->add(id, calque) != Acad::eOk) {
    delete calque;
    return;
  }
  calque->close();
}

void definitionCode::creerCalques(AcDbLayerTable* table) {
  AcDbLayerTable* ouverte = nullptr;
  if (table == nullptr) {
    AcDbDatabase* dessin = acdbHostApplicationServices()->workingDatabase();
    if (dessin == nullptr || dessin->getLayerTable(ouverte, AcDb::kForWrite) != Acad::eOk) return;
    table = ouverte;
  }
  for (int k = 0; k < kNombreCalquesCode; ++k) creerCalque(table, nomsCalques[k], idsCalques[k], couleursCalques[k]);
  if (ouverte != nullptr) ouverte->close();
}

bool definitionCode::memeContenu(const definitionCode& autre) const {
  if (code != autre.code || libelle != autre.libelle || cheminBloc != autre.cheminBloc ||
      echelleBloc != autre.echelleBloc || precisionAltitudes != autre.precisionAltitudes)
    return false;
  for (int k = 0; k < kNombreCalquesCode; ++k)
    if (couleursCalques[k] != autre.couleursCalques[k] || nomsCalques[k] != autre.nomsCalques[k]) return false;
  return true;
}

void definitionCode::ecrire(CStdioFile* file) {
  ecrireLigneTexte(file, kMotsCles[kDebut]);
  ecrireCleEntier(file, kMotsCles[kCode], &code);
  ecrireCleTexte(file, kMotsCles[kLibelle], libelle);
  ecrireCleTexte(file, kMotsCles[kChemin], cheminBloc);
  ecrireCleReel(file, kMotsCles[kTaille], &echelleBloc);
  ecrireCleEntier(file, kMotsCles[kPrecision], &precisionAltitudes);
  for (int k = 0; k < kNombreCalquesCode; ++k) ecrireCleTexte(file, kMotsCles[kLayBloc + k], nomsCalques[k]);
  for (int k = 0; k < kNombreCalquesCode; ++k) ecrireCleEntier(file, kMotsCles[kCoulBloc + k], &couleursCalques[k]);
  ecrireLigneTexte(file, kMotsCles[kFin]);
}

int definitionCode::lire(lecteurCodes& lecteur) {
  CString ligne;
  do {
    if (!lecteur.ligne(ligne)) return 0;
  } while (ligne.CompareNoCase(kMotsCles[kDebut]) != 0);
  lecteur.noterDebut();
  const int debut = lecteur.numero();
  // The line each field was given on in this record: a field given again is said.
  int donne[kNombreMotsCles] = {};
  // A value brought into its range is said with what is kept.
  const auto horsLimites = [&](const char* quoi, const CString& lu, const char* limites, const CString& garde) {
    lecteur.remarquer(lecteur.numero(), CString(quoi) + " « " + lu + " » " + limites + " ; gardé : " + garde);
  };
  while (lecteur.ligne(ligne)) {
    int mot = 0;
    while (mot < kNombreMotsCles && !commencePar(ligne, kMotsCles[mot])) ++mot;
    if (mot == kNombreMotsCles) {
      if (!ligne.IsEmpty()) lecteur.remarquer(lecteur.numero(), "« " + ligne + " » n'est pas une ligne de définition de code ; ignorée");
      continue;
    }
    CString valeur = ligne.Mid(static_cast<int>(std::char_traits<char>::length(kMotsCles[mot])));
    valeur.TrimLeft(" \t,;.");
    if (mot != kDebut && mot != kFin) {
      if (donne[mot] != 0) {
        lecteur.remarquer(lecteur.numero(), CString("« ") + kMotsCles[mot] + " » déjà donné ligne " +
                                                std::to_string(donne[mot]).c_str() +
                                                " dans cette définition ; gardé : la dernière valeur, « " + valeur + " »");
      }
      donne[mot] = lecteur.numero();
    }
    switch (mot) {
      case kDebut:
        // The record never ended: the line that begins the next one is read again for it.
        lecteur.remettre(ligne);
        lecteur.signaler(debut, "pas de \"}\" avant le code suivant");
        return -1;
      case kChemin: cheminBloc = valeur; break;
      case kCode: {
        const int lu = entierDuTexte(valeur);
        code = borne(lu, 1, 9999);
        // "100x", "1.9" or "1e3" gives its leading digits, said: the file is kept aside before a
        // rewrite drops what it held.
        const zr::num::WholeNumber entier = zr::num::readWholeNumber(valeur.GetString());
        if (entier.status == zr::num::WholeNumberStatus::invalid)
          horsLimites("code", valeur, "n'est pas un nombre entier", std::to_string(code).c_str());
        else if (code != lu || entier.status != zr::num::WholeNumberStatus::ok)
          horsLimites("code", valeur, "hors de 1 à 9999", std::to_string(code).c_str());
        break;
      }
      case kLibelle: libelle = valeur; break;
      case kTaille:
        echelleBloc = std::atof(valeur);
        // An infinite or not-a-number scale would put the point blocks nowhere, and so would one
        // past what the code dialog takes (1e308: the blocks' attributes at infinity).
        if (!(echelleBloc > 0.0) || !std::isfinite(echelleBloc)) {
          echelleBloc = 1.0;
          horsLimites("échelle", valeur, "n'est pas un nombre positif", "1.0");
        } else if (echelleBloc < kEchelleBlocMin || echelleBloc > kEchelleBlocMax) {
          echelleBloc = 1.0;
          horsLimites("échelle", valeur, "hors de 1e-06 à 1e+06", "1.0");
        }
        break;
      case kFin:
        // What follows the brace on its line ("}Code {") is read as a line of its own: the next
        // record glued to this one is not lost.
        if (!valeur.IsEmpty()) lecteur.remettre(valeur);
        // A record without its code takes code 1, said: the file is kept aside before a rewrite.
        if (donne[kCode] == 0) lecteur.remarquer(debut, "définition sans ligne « CODE: » ; gardé : code 1");
        return 1;
      case kPrecision: {
        const int lu = entierDuTexte(valeur);
        precisionAltitudes = borne(lu, 0, 8);
        if (precisionAltitudes != lu) horsLimites("précision", valeur, "hors de 0 à 8", std::to_string(precisionAltitudes).c_str());
        break;
      }
      default:
        if (mot >= kLayBloc && mot <= kLayCode) {
          nomsCalques[mot - kLayBloc] = valeur;
        } else {
          const int couleur = lireCouleur(valeur);
          couleursCalques[mot - kCoulBloc] = couleur;
          if (couleur != entierDuTexte(valeur)) horsLimites("couleur", valeur, "hors de 0 à 256", std::to_string(couleur).c_str());
        }
        break;
    }
  }
  lecteur.signaler(debut, "fin du fichier avant \"}\"");
  return 0;
}
