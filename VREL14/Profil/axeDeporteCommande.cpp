// C:AXEDEPORTE's work: offset lines of a profile's alignment through its stations, at given
// distances or on limit curves the person selects, drawn as polylines and listed in a table.
#include "axeDeporteCommande.h"

#include <cstddef>
#include <vector>

#include "Alignements/calcul/axeDeporte.h"
#include "CDlgInfos.h"
#include "courbeGeometrieDessin.h"
#include "db/dbents.h"
#include "db/dbpl.h"
#include "dessinUtil.h"
#include "ed/output.h"
#include "ed/selset.h"
#include "ed/userio.h"
#include "memoire.h"
#include "Profil/calcul/profilTravail.h"
#include "selectionUtil.h"

namespace {

// The default of both distance prompts: the last distance typed.
double distanceDeportDefaut = 10.0;
// This default is used when the maximum prompt gets Enter or a value below tolerance1e12.
constexpr double kDistanceMaxDefaut = 10.0;

// The limit points of one side: where each station's normal (a construction line through the
// axis point) meets the selected curves, the nearest one, brought back to `maximum`.
void pointsLimites(ads_name selection, std::vector<stationDeport>& stations, bool gauche, int decalage,
                   int total, double maximum) {
  tableauEntites entites;
  // If the selection cannot be opened, it is freed and this side's points stay as the stations
  // already had them.
  if (!openSelSet(selection, entites, AcDb::kForRead)) {
    acedSSFree(selection);
    return;
  }
  for (size_t k = 0; k < stations.size(); ++k) {
    // decalage and total let both sides share one counter. With 50 stations, the left side shows 0
    // to 49 of 100 and the right side 50 to 99.
    acutPrintf("\rTraitement %d / %d", static_cast<int>(k) + decalage, total);
    stationDeport& s = stations[k];
    if (!s.valide()) continue;
    const AcGeVector2d n = normaleGauche(s.direction);
    // The normal is an unbounded construction line on the stack, used only for the intersections
    // and never added to the drawing.
    AcDbXline normale;
    normale.setBasePoint(AcGePoint3d(s.axe.x, s.axe.y, 0.0));
    normale.setUnitDir(AcGeVector3d(n.x, n.y, 0.0));
    AcGePoint2dArray croisements;
    getProjectedIntersections(&normale, entites, croisements);
    pointLimite(s.axe, croisements, maximum, gauche ? s.gauche : s.droite);
  }
  closeSelSet(selection, entites);
}

// One side's polyline on its layer; nothing when it has fewer than two vertices.
void dessinerCote(const std::vector<stationDeport>& stations, bool gauche) {
  // The polyline is filled before it is known to be worth adding. With fewer than two vertices it
  // is deleted, so no degenerate entity reaches the drawing.
  auto* polyligne = new AcDbPolyline();
  for (const stationDeport& s : stations) {
    const AcGePoint2d& p = gauche ? s.gauche : s.droite;
    // An invalid station, or a side point with x at or above 1e25, gives no vertex, so the line
    // joins the remaining points directly.
    if (s.valide() && p.x < 1e25) polyligne->addVertexAt(polyligne->numVerts(), p, 0.0, -1.0, -1.0);
  }
  if (polyligne->numVerts() < 2) {
    delete polyligne;
    return;
  }
  AcDbObjectId calque;
  // The left side goes on one layer with colour argument 1 and the right side on another with 2.
  // Without a layer id, the polyline keeps its default layer.
  getOrCreateLayer(gauche ? "Axe deporte a gauche" : "Axe deporte a droite", &calque, gauche ? 1 : 2);
  if (!calque.isNull()) polyligne->setLayer(calque);
  addToModelSpaceOwned(polyligne);
}

// Every column is 15 wide. The offset is a member's byte offset in ligneTableauDeport, which the
// table uses with a row stride of sizeof(ligne) to read each value.
colonneInfos colonne(const char* titre, int type, int decimales, size_t offset) {
  colonneInfos c;
  c.largeur = 15;
  c.titre = titre;
  c.type = type;
  c.decimales = static_cast<signed char>(decimales);
  c.offset = static_cast<int>(offset);
  return c;
}

void afficherTableauAxeDeporte(const profilTravail& profil, const std::vector<stationDeport>& stations) {
  std::vector<CString> libelles;
  std::vector<double> pks;
  // Labels and chainages follow the order of the points. A chainage is the origin plus the
  // distance, so origin 1200 and distance 35 give 1235.
  for (const pointCote& p : profil.getPointsCotes().points) {
    libelles.push_back(p.getLibelle());
    pks.push_back(profil.getPointsCotes().params.origine + p.distance);
  }
  std::vector<ligneTableauDeport> lignes = lignesTableauDeport(stations, libelles, pks);
  // With no rows, no table is shown.
  if (lignes.empty()) return;
  using ligne = ligneTableauDeport;
  colonneInfos colonnes[] = {
      colonne("Numéro", 202, 255, offsetof(ligne, numero)),
      colonne("PK", kColonneReel, 2, offsetof(ligne, pk)),
      colonne("Gis", kColonneReel, 4, offsetof(ligne, gisement)),
      colonne("X", kColonneReel, 4, offsetof(ligne, x)),
      colonne("Y", kColonneReel, 4, offsetof(ligne, y)),
      colonne("di Gauche", kColonneReel, 4, offsetof(ligne, distanceGauche)),
      colonne("X Gauche", kColonneReel, 4, offsetof(ligne, xGauche)),
      colonne("Y Gauche", kColonneReel, 4, offsetof(ligne, yGauche)),
      colonne("di Droite", kColonneReel, 4, offsetof(ligne, distanceDroite)),
      colonne("X Droite", kColonneReel, 4, offsetof(ligne, xDroite)),
      colonne("Y Droite", kColonneReel, 4, offsetof(ligne, yDroite)),
  };
  // The 11 passed here must match the number of entries in colonnes.
  CDlgInfos tableau(nullptr, nullptr, 11, static_cast<int>(lignes.size()), colonnes, lignes.data(), sizeof(ligne));
  tableau.DoModal();
}

}  // namespace

void dessinerAxesDeportes(profilTravail& profil) {
  CString invite;
  invite.Format("\nDistance a gauche / Selection [%.2f]:", distanceDeportDefaut);
  // This allows the keyword "Selection" in place of a distance. The keyword returns RTKWORD and
  // switches the command to limit curves.
  acedInitGet(0, "Selection");
  double valeur = 0.0, gauche = 0.0, droite = 0.0;
  int r = acedGetDist(nullptr, invite, &valeur);
  const bool limites = r == RTKWORD;
  // Enter keeps the default, and a typed distance becomes the new default. A cancel or error ends
  // the command before anything is computed or drawn.
  if (r == RTNORM)
    gauche = distanceDeportDefaut = valeur;
  else if (r == RTNONE)
    gauche = distanceDeportDefaut;
  else if (!limites)
    return;

  std::vector<double> distances;
  for (const pointCote& p : profil.getPointsCotes().points) distances.push_back(p.distance);
  // The stations are built once, at each point's distance along the alignment, and are used by
  // both modes.
  std::vector<stationDeport> stations = stationsDeport(profil.getTrace(), distances);

  if (!limites) {
    // The left distance has already become the default, so typing 7.5 on the left offers [7.50] on
    // the right.
    invite.Format("\nDistance a droite [%.2f]:", distanceDeportDefaut);
    r = acedGetDist(nullptr, invite, &valeur);
    if (r == RTNORM)
      droite = distanceDeportDefaut = valeur;
    else if (r == RTNONE)
      droite = distanceDeportDefaut;
    else
      return;
    deporterADistances(stations, gauche, droite);
  } else {
    CStringArray courbes;
    courbes.Add("AcDbCurve");
    ads_name limitesGauche, limitesDroite;
    acutPrintf("\nSelectionnez les limites à Gauche ");
    // Only curves can be selected. When the right selection fails, the left one is freed before
    // leaving; a cancelled maximum frees both.
    if (!selectFilteredOr(courbes, 100, limitesGauche, 1)) return;
    acutPrintf("\nSelectionnez les limites à Droite ");
    if (!selectFilteredOr(courbes, 100, limitesDroite, 1)) {
      acedSSFree(limitesGauche);
      return;
    }
    double maximum = kDistanceMaxDefaut;
    r = acedGetDist(nullptr, "\nDistance Max [10.0]", &valeur);
    if (r == RTNORM) {
      maximum = valeur;
    } else if (r != RTNONE) {
      acedSSFree(limitesGauche);
      acedSSFree(limitesDroite);
      return;
    }
    // A zero or negative maximum falls back to 10.
    if (maximum < tolerance1e12()) maximum = kDistanceMaxDefaut;
    acutPrintf("\nTraitement en cours \n");
    const int n = static_cast<int>(stations.size());
    pointsLimites(limitesGauche, stations, /*gauche=*/true, 0, 2 * n, maximum);
    pointsLimites(limitesDroite, stations, /*gauche=*/false, n, 2 * n, maximum);
  }
  // Both modes end here by drawing each side and showing the table.
  dessinerCote(stations, /*gauche=*/true);
  dessinerCote(stations, /*gauche=*/false);
  afficherTableauAxeDeporte(profil, stations);
}
