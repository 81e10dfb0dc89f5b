// The report of the open traverse.
#include "Polygonales/calcul/rapportPolygonale.h"

#include <cmath>
#include <utility>

#include "arrondiDecimal.h"

namespace {

// The start station of leg i.
const char* debutJambe(const stationConnue& a, const observationsPolygonale& l, int i) {
  // For i >= 1 the leg starts at the station row i - 1 aims at; for row 0 it is A.
  return i == 0 ? a.nom.GetString() : l[i - 1].nom.GetString();
}

// Which way a known station's bearing runs, naming its reference when known: from the reference
// to the start, from the arrival to its reference.
CString sensGisement(const stationConnue& s, bool depart) {
  // Without a named reference the generic words stand in, so the direction is still said.
  const CString reference = s.reference.IsEmpty() ? CString("sa référence") : s.reference;
  CString texte;
  // The start's bearing runs from the reference to the station and the arrival's from the station
  // to its reference, e.g. "R vers A" and "B vers R'".
  if (depart) texte.Format("%s vers %s", reference.GetString(), s.nom.GetString());
  else texte.Format("%s vers %s", s.nom.GetString(), reference.GetString());
  return texte;
}

// A value the report shows as 0.0000 written without a minus sign.
double sansMoinsZero(double v) { return std::fabs(v) < 0.5e-4 ? 0.0 : v; }

CString paragrapheReel(double v) {
  CHtmlElement p;
  // The value is rounded to four decimals by formatFixedHalfUp and wrapped in an element, giving
  // markup that addCellHtml takes as it is.
  p.setHtml(1, formatFixedHalfUp(v, 4).c_str(), "");
  return p.getHtml();
}

}  // namespace

void rapportPolygonaleOuverte(const polygonaleOuverte& c, const tolerancesPolygonale& tolerances,
                              const contexteRapport& contexte, CHtmlDocument& doc) {
  const observationsPolygonale& l = c.mesures;
  const int n = l.GetSize();
  const stationConnue& a = c.depart;
  const stationConnue& b = c.arrivee;
  const double aB = c.fermeture;
  const int mode = c.modeNivellement;
  const compensationJambes& j = c.jambes;
  const nivellementJambes& niv = c.nivellement;
  ajouterStylesPolygonale(doc);
  CHtmlTable t;
  // Only the spacing is set here; the other table attributes are left as the library sets them.
  t.setCellSpacing(0);
  ajouterParagraphe(doc, "Corrections de fermeture polygonale", "CLASS=grand");
  ajouterContexteRapport(doc, contexte);
  ajouterParagraphe(doc, "Données", "CLASS=titre");
  t.addRow("");
  t.addCell("", "");
  for (const char* titre : {"Station", "X", "Y", "Z", "Gis", "Gisement de"}) t.addCell(titre, kAttrGrisCentre);
  // Comparing the pointer with &a tells sensGisement which way round to word the bearing.
  for (const auto& [libelle, s] : {std::pair<const char*, const stationConnue*>{"Départ", &a}, {"Arrivée", &b}}) {
    t.addRow("");
    t.addCell(libelle, "class=celgris align=left");
    t.addCell(s->nom, kAttrNormCentre);
    for (double v : {s->x, s->y, s->z, s->gisement}) celluleReelle(t, v, kAttrNormCentre);
    t.addCell(sensGisement(*s, s == &a), kAttrNormGauche);
  }
  t.addRow("");
  // The span covers the blank column and Station to Z, so the angle lands under "Gis".
  t.addCell("Fermeture (angle à l'arrivée)", "class=celgris colspan=5 align=right");
  celluleReelle(t, aB, kAttrNormDroite);
  ajouterTable(doc, t);

  ajouterParagraphe(doc, "Fermeture angulaire", "class=titre");
  // The misclosure is the bearing carried to the arrival's reference less its known bearing; each
  // measured angle (the n + 1 of n legs) receives its share with the opposite sign, so that the
  // bearing carried to station i is corrected by (i + 1) shares: the column "Correction".
  const double ajoutee = -c.E + 0.0;  // + 0.0: no "-0" for a traverse that closes
  const fermetureAngulaire angulaire = fermetureAngulaireDe(c);
  ajouterErreurAngulaire(doc, angulaire, tolerances.angulaire, ajoutee, "angle mesuré");
  const bool angleFaux = angulaire.depassee(tolerances.angulaire);
  if (angleFaux) ajouterPhraseControle(doc, texteAngleSuspect(c));
  t.addRow("");
  for (const char* titre : {"Station", "Angle", "Gisement", "Correction ajoutée", "Gis.Compensé"}) t.addCell(titre, kAttrGrisCentre);
  t.addRow("");
  // A reference row with A's known bearing under "Gisement", the bearing the first angle is read
  // from.
  t.addCell("Ref", kAttrNormCentre);
  celluleVide(t, kAttrNorm);
  celluleReelle(t, a.gisement, kAttrNormDroite);
  celluleVide(t, kAttrNorm);
  celluleVide(t, kAttrNorm);
  for (int i = 0; i < n; ++i) {
    t.addRow("");
    t.addCell(debutJambe(a, l, i), kAttrNormCentre);
    // Example with n = 3 and E = 0.002: the corrections read -0.002, -0.004 and -0.006 on the rows
    // and -0.008 at the arrival, the whole (n + 1) E.
    for (double x : {c.angles[i], c.gisementsPortes[i], c.erreursAngulaires[i], c.gisementsCompenses[i]}) {
      celluleReelle(t, x, kAttrNormDroite);
    }
  }
  t.addRow("");
  // The arrival row uses entry n of the bearing vectors and the angle measured at B.
  t.addCell(b.nom, kAttrNormCentre);
  celluleReelle(t, aB, kAttrNormDroite);
  celluleReelle(t, c.gisementsPortes[n], kAttrNorm);
  celluleReelle(t, c.erreursAngulaires[n], kAttrNorm);
  celluleReelle(t, c.gisementsCompenses[n], kAttrNormDroite);
  // Each total row puts its label under "Angle" and its value under "Gisement".
  for (const auto& [libelle, valeur] : {std::pair<const char*, double>{kLibelleErreur, c.erreurAngulaire}, {"Correction ajoutée", ajoutee}}) {
    t.addRow("");
    t.addCell("", "");
    t.addCell(libelle, kAttrNormDroite);
    celluleReelle(t, valeur, kAttrNormDroite);
  }
  ajouterTable(doc, t);

  ajouterParagraphe(doc, "Compensation des distances", "class=titre");
  t.addRow("");
  for (const char* titre : {"Station", "Gisement", "Distance", "DX", "DY", "DX.Corrigé", "DY.Corrigé", "X", "Y"}) {
    t.addCell(titre, kAttrGrisCentre);
  }
  for (int i = 0; i < n; ++i) {
    t.addRow("");
    t.addCell(debutJambe(a, l, i), kAttrNormCentre);
    for (double v : {j.gisements[i], l[i].distance, j.dx[i], j.dy[i]}) celluleReelle(t, v, kAttrNormDroite);
    // The corrected components go through paragrapheReel, not celluleReelle, so they are written
    // as HTML cells.
    t.addCellHtml(paragrapheReel(j.dx[i] + j.cx[i]), kAttrNormDroite);
    t.addCellHtml(paragrapheReel(j.dy[i] + j.cy[i]), kAttrNormDroite);
    // The X and Y columns show the start of the leg: A for row 0, otherwise the adjusted end of
    // the previous leg.
    celluleReelle(t, i == 0 ? a.x : c.X[i - 1], kAttrNormDroite);
    celluleReelle(t, i == 0 ? a.y : c.Y[i - 1], kAttrNormDroite);
  }
  t.addRow("");
  t.addCell(b.nom, kAttrNormCentre);
  celluleReelle(t, b.gisement, kAttrNormDroite);
  // Five blanks fill Distance to DY.Corrigé, so B's known coordinates fall under X and Y.
  for (int k = 0; k < 5; ++k) celluleVide(t, kAttrNorm);
  celluleReelle(t, b.x, kAttrNorm);
  celluleReelle(t, b.y, kAttrNorm);
  t.addRow("");
  t.addCell("", "colspan=2");
  // The span covers Station and Gisement; "Total" sits under Distance, the sums under DX and DY.
  t.addCell("Total", kAttrNorm);
  celluleReelle(t, j.sommeDx, kAttrNormDroite);
  celluleReelle(t, j.sommeDy, kAttrNormDroite);
  CString ecart;
  ecart.Format("%s-%s", b.nom.GetString(), a.nom.GetString());
  t.addRow("");
  t.addCell("", "colspan=2");
  t.addCell(ecart, kAttrNormGauche);
  // The known difference B - A, against which the summed components are compared.
  celluleReelle(t, b.x - a.x, kAttrNormDroite);
  celluleReelle(t, b.y - a.y, kAttrNormDroite);
  // The misclosure as the angular one is said: carried less known, the opposite of what the legs
  // receive.
  t.addRow("");
  t.addCell("", "colspan=2");
  t.addCell(kLibelleErreur, kAttrNormGauche);
  // fx is what the corrected components add, so its opposite is the carried less known: fx =
  // -0.030 prints 0.0300.
  celluleReelle(t, sansMoinsZero(-j.fx), kAttrNormDroite);
  celluleReelle(t, sansMoinsZero(-j.fy), kAttrNormDroite);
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
    for (const char* titre : {"Station", "Vise", "X", "Y", "d.Z"}) t.addCell(titre, kAttrGrisCentre);
    if (mode == kNivellementDistances) t.addCell("Distance", kAttrGrisCentre);
    if (mode == kNivellementRacines) t.addCell("Racine.dist", kAttrGrisCentre);
    for (const char* titre : {"Correction ajoutée", "d.Z Corrigé", "Z"}) t.addCell(titre, kAttrGrisCentre);
    for (int i = 0; i < n; ++i) {
      t.addRow("");
      t.addCell(debutJambe(a, l, i), kAttrNormGauche);
      // The last row shows the arrival's own name, which the computation requires the last row to
      // give.
      t.addCell(i == n - 1 ? b.nom.GetString() : l[i].nom.GetString(), kAttrNormGauche);
      // Unlike the closed report, X[i] and Y[i] are the adjusted end of leg i, the station aimed
      // at, while Z[i] is the altitude at the leg's start.
      for (double v : {c.X[i], c.Y[i], niv.mesurees[i]}) celluleReelle(t, v, kAttrNormDroite);
      if (mode == kNivellementDistances) celluleReelle(t, niv.longueurs[i], kAttrNormDroite);
      if (mode == kNivellementRacines) celluleReelle(t, std::sqrt(niv.longueurs[i]), kAttrNormDroite);
      // The station aimed at: its place and its altitude, the leg's start carried by the
      // corrected height difference.
      const double recue = -niv.corrections[i] + 0.0;
      const double corrigee = niv.mesurees[i] + recue;
      for (double v : {recue, corrigee, c.Z[i] + corrigee}) celluleReelle(t, v, kAttrNormDroite);
    }
    t.addRow("");
    // The span covers Station, Vise and X, so the label lands under Y and the sums under d.Z and
    // the length column.
    t.addCell("", "colspan=3");
    t.addCell("Total", kAttrNormGauche);
    celluleReelle(t, niv.sommeDenivelees, kAttrNormDroite);
    if (mode != kNivellementSimple) celluleReelle(t, niv.sommeLongueurs, kAttrNormDroite);
    // Arrival less start, as the X and Y rows.
    CString denivele;
    denivele.Format("%s-%s", b.nom.GetString(), a.nom.GetString());
    t.addRow("");
    t.addCell("", "colspan=3");
    t.addCell(denivele, kAttrNormGauche);
    // The known height difference from A to B, set against the measured total above.
    celluleReelle(t, b.z - a.z, kAttrNormDroite);
    t.addRow("");
    t.addCell("", "colspan=3");
    t.addCell(kLibelleErreur, kAttrNormGauche);
    // ecart is the altitude misclosure the computation spread over the legs.
    celluleReelle(t, niv.ecart, kAttrNormDroite);
    ajouterTable(doc, t);
  } else {
    ajouterParagraphe(doc, "Pas de correction de nivellement", "class=titre");
  }

  ajouterParagraphe(doc, "Résultats finaux :", "class=titre");
  t.addRow("");
  for (const char* titre : {"Station", "X", "Y", "Z"}) t.addCell(titre, kAttrGrisCentre);
  t.addRow("");
  t.addCell(a.nom, kAttrNormCentre);
  // A is shown with its known coordinates, not recomputed ones.
  for (double v : {a.x, a.y, a.z}) celluleReelle(t, v, kAttrNormDroite);
  // Each intermediate station pairs X[i], Y[i], the end of leg i, with Z[i + 1], the altitude at
  // the start of the next leg, which is the same station; with n = 3 this gives the stations of
  // rows 0 and 1.
  for (int i = 0; i + 1 < n; ++i) {
    t.addRow("");
    t.addCell(l[i].nom, kAttrNormCentre);
    for (double v : {c.X[i], c.Y[i], c.Z[i + 1]}) celluleReelle(t, v, kAttrNormDroite);
  }
  t.addRow("");
  t.addCell(b.nom, kAttrNormCentre);
  // B is shown with its known coordinates, which the adjustment closes on.
  for (double v : {b.x, b.y, b.z}) celluleReelle(t, v, kAttrNormDroite);
  ajouterTable(doc, t);
}

