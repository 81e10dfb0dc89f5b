// The subsystems' headings and the rows told to the host.
#include "descriptionsFonctions.h"

#include "app/rxapp.h"

const char* const kModeleTerrain = "Modèle de terrain";
const char* const kAnalyseTerrain = "Analyse du terrain et terrassements";
const char* const kAxes = "Axes en plan et clothoïdes";
const char* const kProfilsEnLong = "Profils en long";
const char* const kProfilsEnTravers = "Profils en travers et projet routier";
const char* const kPointsTopo = "Points topographiques";
const char* const kCalculsTopo = "Calculs topographiques";
const char* const kDessinProfils = "Dessin des profils en long";
const char* const kServicesPourLisp = "Services pour les programmes LISP";

int decrireFonctions(const descriptionFonction* lignes, int nombre) {
  int refusees = 0;
  for (int i = 0; i < nombre; ++i)
    if (!zrDescribe(lignes[i].nom, lignes[i].sousSysteme, lignes[i].description, lignes[i].invites)) ++refusees;
  return refusees;
}
