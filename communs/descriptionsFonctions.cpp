// The subsystems' headings and the help told to the host.
#include "descriptionsFonctions.h"

#include "app/rxapp.h"

// A value cast from outside the enumeration falls past the switch to "".
const char* titreSousSysteme(sousSysteme sous) {
  switch (sous) {
    case kModeleTerrain: return "Modèle de terrain";
    case kAnalyseTerrain: return "Analyse du terrain et terrassements";
    case kAxes: return "Axes en plan et clothoïdes";
    case kProfilsEnLong: return "Profils en long";
    case kProfilsEnTravers: return "Profils en travers et projet routier";
    case kPointsTopo: return "Points topographiques";
    case kCalculsTopo: return "Calculs topographiques";
    case kDessinProfils: return "Dessin des profils en long";
    case kServicesPourLisp: return "Services pour les programmes LISP";
  }
  return "";
}

// The host gets the subsystem's heading, not its number; the result is zrDescribe's.
bool decrireFonction(const char* nom, const descriptionFonction& aide) {
  return zrDescribe(nom, titreSousSysteme(aide.categorie), aide.description, aide.invites);
}
