// The report of the closed traverse.
#include "Polygonales/calcul/rapportPolygonale.h"

#include <cmath>

namespace {

// The index wraps both ways: with n = 4, i = -1 gives row 3 and i = -2 row 2, so row 0's back
// stations come from the end of the list.
const char* nom(const observationsPolygonale& l, int i) {
  const int n = l.GetSize();
  return l[((i % n) + n) % n].nom.GetString();
}

}  // namespace

void rapportPolygonaleFermee(const polygonaleFermee& c, const tolerancesPolygonale& tolerances,
                             const contexteRapport& contexte, CHtmlDocument& doc) {
  // The rows as given, not the adjusted ones, so the observations and levelling tables show the
  // measured height differences.
  const observationsPolygonale& l = c.mesures;
  const int n = l.GetSize();
  const int mode = c.modeNivellement;
  const compensationJambes& j = c.jambes;
  const nivellementJambes& niv = c.nivellement;
  ajouterStylesPolygonale(doc);
  CHtmlTable t;
  // These table settings are made once; ajouterTable empties only the rows, so they hold for every
  // table of the report.
  t.setAlign(2);
  t.setBorder(0, 0);
  t.setCellPadding(0);
  t.setCellSpacing(0);
  ajouterParagraphe(doc, "Corrections de fermeture polygonale", "CLASS=grand");
  ajouterContexteRapport(doc, contexte);
  ajouterParagraphe(doc, "Données", "CLASS=titre");
  // Vo is the bearing of the first leg, from the start to the station of the first row.
  CString depart;
  depart.Format("\r\nStation de départ : %s\tX=%.4f\tY=%.4f\tZ=%.4f\tVo=%.4f %s (gisement de %s vers %s)",
                c.depart.nom.GetString(), c.depart.x, c.depart.y, c.depart.z, c.depart.gisement, nomUniteAngle(c.unite),
                c.depart.nom.GetString(), nom(l, 0));
  ajouterParagraphe(doc, depart, "class=petit");
  ajouterPhraseControle(doc, texteNomDepart(c));

  ajouterParagraphe(doc, "Observations", "class=titre");
  t.addRow("");
  for (const char* titre : {"Station", "Vise", "Angle", "Distance", "Dénivelée"}) t.addCell(titre, "CLASS=celgris");
  for (int i = 0; i < n; ++i) {
    t.addRow("");
    // Row i's station is named in row i - 1; for row 0 that is the last row, the start station as
    // the observations name it.
    t.addCell(nom(l, i - 1), kAttrNormCentre);
    t.addCell(nom(l, i), kAttrNormCentre);
    celluleReelle(t, l[i].angle, kAttrNormDroite);
    celluleReelle(t, l[i].distance, kAttrNormDroite);
    celluleReelle(t, l[i].denivelee, kAttrNormDroite);
  }
  ajouterTable(doc, t);

  ajouterParagraphe(doc, "Fermeture Angulaire", "CLASS=titre");
  // Which of the exterior and interior angles were measured follows from the direction of travel.
  ajouterParagraphe(doc,
                    c.antihoraire ? "\r\nPolygonale parcourue dans le sens antihoraire : les angles mesurés sont "
                                    "les angles intérieurs."
                                  : "\r\nPolygonale parcourue dans le sens horaire : les angles mesurés sont les "
                                    "angles extérieurs.",
                    "CLASS=petit");
  // The correction is said as what each interior angle receives: the misclosure's share, with
  // the opposite sign.
  const double ajoutee = -c.correction + 0.0;  // + 0.0: no "-0" for a traverse that closes
  // The misclosure is built once from the traverse, then both its paragraph and the blunder
  // sentence use the same tolerance test.
  const fermetureAngulaire angulaire = fermetureAngulaireDe(c);
  ajouterErreurAngulaire(doc, angulaire, tolerances.angulaire, ajoutee, "angle intérieur");
  const bool angleFaux = angulaire.depassee(tolerances.angulaire);
  if (angleFaux) ajouterPhraseControle(doc, texteAngleSuspect(c));
  t.addRow("");
  for (const char* titre : {"Réf", "Station", "Vise", "Ang Ext", "Ang Int", "Ang Int Corr", "Ang Ext Corr", "Gisement Corr"}) {
    t.addCell(titre, kAttrGrisCentre);
  }
  for (int i = 0; i < n; ++i) {
    t.addRow("");
    // k = -2..0 gives back-sight, station and fore-sight; with n = 5, row 0 shows the names of
    // rows 3, 4 and 0.
    for (int k = -2; k <= 0; ++k) t.addCell(nom(l, i + k), kAttrNormGauche);
    // The bearing shown is the adjusted one from the compass-rule data, the same one the distance
    // table uses.
    for (double v : {c.exterieur[i], c.interieur[i], c.interieurCorrige[i], c.exterieurCorrige[i], j.gisements[i]}) {
      celluleReelle(t, v, kAttrNormDroite);
    }
  }
  const struct {
    const char* libelle;
    double valeur;
  } totaux[] = {{"Somme", c.somme}, {kLibelleErreur, c.erreur}, {"Correction ajoutée", ajoutee}};
  for (const auto& total : totaux) {
    t.addRow("");
    for (int k = 0; k < 3; ++k) t.addCell("", "");
    t.addCell(total.libelle, kAttrNormGauche);
    celluleReelle(t, total.valeur, kAttrNormDroite);
  }
  ajouterTable(doc, t);

  ajouterParagraphe(doc, "Correction des distances", "class=titre");
  t.addRow("");
  for (const char* titre : {"Réf", "Station", "Vise", "Gis. Corrigé", "Distance", "Dx", "Dy", "Dx corrigé", "Dy corrigé", "X", "Y"}) {
    t.addCell(titre, kAttrGrisCentre);
  }
  for (int i = 0; i < n; ++i) {
    t.addRow("");
    for (int k = -2; k <= 0; ++k) t.addCell(nom(l, i + k), kAttrNormGauche);
    // X[i] and Y[i] are those of station i, the "Station" column, which is the start of leg i, not
    // its fore-sight.
    for (double v : {j.gisements[i], l[i].distance, j.dx[i], j.dy[i], j.dx[i] + j.cx[i], j.dy[i] + j.cy[i], c.X[i], c.Y[i]}) {
      celluleReelle(t, v, kAttrNormDroite);
    }
  }
  t.addRow("");
  for (int k = 0; k < 3; ++k) t.addCell("", "");
  t.addCell("Somme", kAttrGrisCentre);
  // The label sits under the bearing column, so the three sums fall under Distance, Dx and Dy.
  for (double v : {j.sommeDistances, j.sommeDx, j.sommeDy}) celluleReelle(t, v, kAttrNormDroite);
  ajouterTable(doc, t);
  ajouterFermetureLineaire(doc, j, tolerances.lineaire);
  // An angle beyond its tolerance makes the linear misclosure too: no leg to name then.
  if (!angleFaux && j.fermetureDepassee(tolerances.lineaire)) {
    ajouterPhraseControle(doc, texteDistanceSuspecte(c, tolerances.lineaire));
  }

  if (niv.applique) {
    ajouterParagraphe(doc, "Correction des altitudes", "class=titre");
    ajouterParagraphe(doc, titreNivellement(mode), "class=titre");
    t.addRow("");
    for (const char* titre : {"Réf", "Station", "Vise", "X", "Y", "d.Z"}) t.addCell(titre, kAttrGrisCentre);
    // In the distances and roots modes one extra column is added, and the total row adds its sum
    // only in those modes, so the columns stay aligned.
    if (mode == kNivellementDistances) t.addCell("Distance", kAttrGrisCentre);
    if (mode == kNivellementRacines) t.addCell("Racine.dist", kAttrGrisCentre);
    for (const char* titre : {"Correction ajoutée", "d.Z Corrigé", "Z"}) t.addCell(titre, kAttrGrisCentre);
    for (int i = 0; i < n; ++i) {
      t.addRow("");
      for (int k = -2; k <= 0; ++k) t.addCell(nom(l, i + k), kAttrNormGauche);
      const double mesure = l[i].denivelee;
      for (double v : {c.X[i], c.Y[i], mesure}) celluleReelle(t, v, kAttrNormDroite);
      if (mode == kNivellementDistances) celluleReelle(t, niv.longueurs[i], kAttrNormDroite);
      // The lengths are kept as lengths; their square roots are taken here for display, while the
      // total row shows the sum the computation kept.
      if (mode == kNivellementRacines) celluleReelle(t, std::sqrt(niv.longueurs[i]), kAttrNormDroite);
      // What each height difference receives: its share of the misclosure, with the opposite sign.
      const double recue = -niv.corrections[i] + 0.0;
      // Z[i] is the altitude of station i, the leg's start, as with X and Y above.
      for (double v : {recue, mesure + recue, c.Z[i]}) celluleReelle(t, v, kAttrNormDroite);
    }
    // The height differences of a closed traverse should add up to 0: their sum is the
    // misclosure.
    t.addRow("");
    // The four-cell span covers Réf to X, so the label lands under Y and the sum under d.Z.
    t.addCell("", "colspan=4");
    t.addCell("Total = erreur", kAttrNormGauche);
    celluleReelle(t, niv.sommeDenivelees, kAttrNormDroite);
    if (mode != kNivellementSimple) celluleReelle(t, niv.sommeLongueurs, kAttrNormDroite);
    ajouterTable(doc, t);
  } else {
    ajouterParagraphe(doc, "Pas de correction de nivellement", "class=titre");
  }

  ajouterParagraphe(doc, "Coordonnées finales", "class=titre");
  t.setAlign(2);
  t.addRow("");
  for (const char* titre : {"Station", "X", "Y", "Z"}) t.addCell(titre, kAttrGrisCentre);
  for (int i = 0; i < n; ++i) {
    t.addRow("");
    // nom(l, i - 1) names station i, matching X[i]; row 0 shows the start station.
    t.addCell(nom(l, i - 1), kAttrNormGauche);
    for (double v : {c.X[i], c.Y[i], c.Z[i]}) celluleReelle(t, v, kAttrNormDroite);
  }
  ajouterTable(doc, t);
}

