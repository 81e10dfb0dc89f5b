// C:Triangul: the points and point blocks picked in the drawing, triangulated.
#include <algorithm>
#include <cstring>
#include <memory>

#include "blocInfo.h"
#include "db/entlist.h"
#include "ed/convert.h"
#include "ed/graphics.h"
#include "ed/output.h"
#include "ed/selset.h"
#include "ed/userio.h"
#include "memoire.h"
#include "modeleTerrain.h"

namespace {

void afficherProgression(int n, double x, double y, double z) {
  if (n % 10 == 0) acutPrintf("\rPoint No:%4d  X=%8.3f  Y=%8.3f  Z=%f ", n, x, y, z);
}

// The altitude of a point block: its "Z" attribute read as a decimal number, whatever its length.
bool altitudeBloc(const ads_name entite, double* z) {
  AcDbObjectId id;
  CString valeur;
  if (acdbGetObjectId(id, entite) != Acad::eOk || !getAttributeValueById(id, "Z", valeur)) return false;
  return acdbDisToF(valeur.GetString(), 2, z) == RTNORM;
}

}  // namespace

int modeleTerrain::collecterPointsDessin() {
  acutPrintf("\nSelectionnez les points et les stations :");
  ads_name ss;
  if (acedSSGet(nullptr, nullptr, nullptr, nullptr, ss) != RTNORM) return 0;
  long n = 0;
  acedSSLength(ss, &n);
  if (n > 0) {
    libererTableaux();
    allouer(static_cast<int>(std::max<long>(kCapaciteModele, std::min<long>(4 * n / 5, kMaxEnregistrementsMnt))));
  }
  int pointsSansAltitude = 0;
  for (long i = 0; i < n; ++i) {
    ads_name entite;
    if (acedSSName(ss, i, entite) != RTNORM) continue;
    resbuf* liste = acdbEntGet(entite);
    const resbuf* type = findRbCode(liste, 0);
    const resbuf* position = findRbCode(liste, 10);
    if (type != nullptr && position != nullptr && type->resval.rstring != nullptr) {
      const double* p = position->resval.rpoint;
      if (std::strcmp(type->resval.rstring, "INSERT") == 0) {
        double z = 0;
        if (altitudeBloc(entite, &z) && ajouterSommet(p[0], p[1], z, 0) >= 0)
          afficherProgression(nbSommets, p[0], p[1], z);
      } else if (std::strcmp(type->resval.rstring, "POINT") == 0) {
        if (p[2] != 0.0)
          ajouterSommet(p[0], p[1], p[2], 0);
        else
          ++pointsSansAltitude;
        afficherProgression(nbSommets, p[0], p[1], p[2]);
      }
    }
    acutRelRb(liste);
  }
  acedSSFree(ss);
  if (pointsSansAltitude > 0)
    acutPrintf("\n%d points à l'altitude 0 passés (points sans altitude).", pointsSansAltitude);
  return 1;
}

void modeleTerrain::triangulerSelection() {
  if (nbTriangles > 0) {
    acedInitGet(0, "Oui Non");
    char reponse[133] = "";
    if (acedGetKword("\nSupprimer triangulation actuelle  Oui/Non <Non>", reponse) != RTNORM ||
        std::strcmp(reponse, "Oui") != 0)
      return;
  }
  // The points are gathered aside, so that a cancelled selection leaves the model as it was.
  auto releve = std::make_unique<modeleTerrain>(0);
  if (!releve->collecterPointsDessin()) return;
  echangerTin(*releve);
  releve.reset();
  if (nbSommets <= 3) return;
  if (!reserverTableaux()) return;
  nbLignesCaracteristiques = nbSegments;
  acutPrintf("\nNombre de points=%d", nbSommets);
  acutPrintf("\nNombre de lignes caracteristiques:%d", nbLignesCaracteristiques);
  trianguler();
  acedRedraw(nullptr, 1);
  dessinerSegments();
  acutPrintf("\nAffichage lignes de niveau.");
  dessinerCourbes();
}
