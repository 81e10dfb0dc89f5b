// The closed traverse computation and its report.
#include "polygonaleFermee.h"

#include <cmath>
#include <vector>

#include "rapportPolygonale.h"
#include "texteUtil.h"

namespace {

// Everything the report shows, computed before anything is given back.
struct calculFerme {
  // The number of rows, which is also the number of stations.
  int n = 0;
  // Replaced by the turn of the unit before use.
  double tour = 400.0;
  // Indexed by station. interieur is the measured angle taken from a turn. gisements[i] is the
  // adjusted bearing of the leg of row i.
  std::vector<double> interieur, interieurCorrige, exterieurCorrige, gisements;
  double somme = 0.0, erreur = 0.0, correction = 0.0;
  // dx and dy are the raw components of each leg; cx and cy are each leg's share of the coordinate
  // misclosure under the compass rule.
  std::vector<double> dx, dy, cx, cy;
  double sommeDistances = 0.0, sommeDx = 0.0, sommeDy = 0.0;
  std::vector<double> X, Y, Z;
  // Filled only when a levelling mode is chosen; otherwise they stay empty, which is how the
  // write-back at the end knows levelling ran.
  std::vector<double> longueurs, corrections;  // levelling only
  double sommeDenivelees = 0.0, sommeLongueurs = 0.0;
};

// Wraps the row index into 0..n−1, so negative offsets reach back round the loop. With n = 4 and i
// = −2, ((−2 % 4) + 4) % 4 = 2. Since station i is named in row i − 1, nom(l, i − 1) names station
// i, and i = 0 gives the last row: the start station.
const char* nom(const observationsPolygonale& l, int i) {
  const int n = l.GetSize();
  return l[((i % n) + n) % n].nom.GetString();
}

void rapport(CHtmlDocument& doc, const calculFerme& c, const char* numeroDepart, double x0, double y0, double z0,
             double gisement, int mode, const observationsPolygonale& l) {
  const int n = c.n;
  ajouterStylesPolygonale(doc);
  CHtmlTable t;
  t.setAlign(2);
  t.setBorder(0, 0);
  t.setCellPadding(0);
  t.setCellSpacing(0);
  ajouterParagraphe(doc, "Corrections de fermeture polygonale", "CLASS=grand");
  ajouterParagraphe(doc, "Données", "CLASS=titre");
  CString depart;
  depart.Format("\r\nStation de départ : %s\tX=%.4f\tY=%.4f\tZ=%.4f\tVo=%.4f", numeroDepart, x0, y0, z0, gisement);
  ajouterParagraphe(doc, depart, "class=petit");

  ajouterParagraphe(doc, "Observations", "class=titre");
  t.addRow("");
  for (const char* titre : {"Station", "Vise", "Angle", "Distance", "Altitude"}) t.addCell(titre, "CLASS=celgris");
  for (int i = 0; i < n; ++i) {
    t.addRow("");
    // Station i and the station it sights, i + 1.
    t.addCell(nom(l, i - 1), kAttrNormCentre);
    t.addCell(nom(l, i), kAttrNormCentre);
    celluleReelle(t, l[i].angle, kAttrNormDroite);
    celluleReelle(t, l[i].distance, kAttrNormDroite);
    celluleReelle(t, l[i].denivelee, kAttrNormDroite);
  }
  ajouterTable(doc, t);

  ajouterParagraphe(doc, "Fermeture Angulaire", "CLASS=titre");
  CString texte;
  texte.Format("\r\nErreur angulaire=%.5f", c.erreur);
  ajouterParagraphe(doc, texte, "CLASS=petit");
  texte.Format("\r\nCorrection angulaire=%.5f", c.correction);
  ajouterParagraphe(doc, texte, "CLASS=petit");
  t.addRow("");
  for (const char* titre : {"Réf", "Station", "Vise", "Ang Ext", "Ang Int", "Ang Int Corr", "Ang Ext Corr", "Gisement Corr"}) {
    t.addCell(titre, kAttrGrisCentre);
  }
  for (int i = 0; i < n; ++i) {
    t.addRow("");
    // Réf, Station and Vise are stations i − 1, i and i + 1: the back-sight, the station where the
    // angle is measured and the fore-sight.
    for (int k = -2; k <= 0; ++k) t.addCell(nom(l, i + k), kAttrNormGauche);
    // The measured angle is the exterior one; the interior is the turn minus it.
    for (double v : {l[i].angle, c.interieur[i], c.interieurCorrige[i], c.exterieurCorrige[i], c.gisements[i]}) {
      celluleReelle(t, v, kAttrNormDroite);
    }
  }
  const struct {
    const char* libelle;
    double valeur;
  } totaux[] = {{"Somme", c.somme}, {"Erreur", c.erreur}, {"Correction", c.correction}};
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
    // The corrected components subtract each leg's share of the misclosure, which gives the step
    // from X[i], Y[i] to the next station.
    for (double v : {c.gisements[i], l[i].distance, c.dx[i], c.dy[i], c.dx[i] - c.cx[i], c.dy[i] - c.cy[i], c.X[i], c.Y[i]}) {
      celluleReelle(t, v, kAttrNormDroite);
    }
  }
  t.addRow("");
  for (int k = 0; k < 3; ++k) t.addCell("", "");
  t.addCell("Somme", kAttrGrisCentre);
  for (double v : {c.sommeDistances, c.sommeDx, c.sommeDy}) celluleReelle(t, v, kAttrNormDroite);
  ajouterTable(doc, t);

  if (mode >= kNivellementSimple && mode <= kNivellementRacines) {
    ajouterParagraphe(doc, "Correction des altitudes", "class=titre");
    const char* titresMode[] = {"", "Correction simple, erreur de fermeture répartie uniformèment",
                                "Correction proportionnelle aux distances",
                                "Correction proportionnelle aux racines distances"};
    // The titles are indexed directly by the mode, so their order has to follow the levelling
    // constants.
    ajouterParagraphe(doc, titresMode[mode], "class=titre");
    t.addRow("");
    for (const char* titre : {"Réf", "Station", "Vise", "X", "Y", "d.Z"}) t.addCell(titre, kAttrGrisCentre);
    // The distance and root-distance columns exist only in their own modes; the cells of each row
    // follow the same conditions so they stay under their headers.
    if (mode == kNivellementDistances) t.addCell("Distance", kAttrGrisCentre);
    if (mode == kNivellementRacines) t.addCell("Racine.dist", kAttrGrisCentre);
    for (const char* titre : {"Correction", "d.Z Corrigé", "Z"}) t.addCell(titre, kAttrGrisCentre);
    for (int i = 0; i < n; ++i) {
      t.addRow("");
      for (int k = -2; k <= 0; ++k) t.addCell(nom(l, i + k), kAttrNormGauche);
      const double mesure = l[i].denivelee;
      for (double v : {c.X[i], c.Y[i], mesure}) celluleReelle(t, v, kAttrNormDroite);
      if (mode == kNivellementDistances) celluleReelle(t, c.longueurs[i], kAttrNormDroite);
      if (mode == kNivellementRacines) celluleReelle(t, std::sqrt(c.longueurs[i]), kAttrNormDroite);
      for (double v : {c.corrections[i], mesure - c.corrections[i], c.Z[i]}) celluleReelle(t, v, kAttrNormDroite);
    }
    t.addRow("");
    t.addCell("", "colspan=4");
    t.addCell("Total", kAttrNormGauche);
    celluleReelle(t, c.sommeDenivelees, kAttrNormDroite);
    // The simple mode does not use lengths, so no total of lengths is shown for it.
    if (mode != kNivellementSimple) celluleReelle(t, c.sommeLongueurs, kAttrNormDroite);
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
    t.addCell(nom(l, i - 1), kAttrNormGauche);
    for (double v : {c.X[i], c.Y[i], c.Z[i]}) celluleReelle(t, v, kAttrNormDroite);
  }
  ajouterTable(doc, t);
}

}  // namespace

bool calculerPolygonaleFermee(const char* numeroDepart, double x0, double y0, double z0, double gisement,
                              int modeNivellement, int unite, observationsPolygonale& lignes,
                              CArray<double, double>& X, CArray<double, double>& Y, CArray<double, double>& Z,
                              CHtmlDocument* rapportDoc, messagesCalcul& messages) {
  const int n = lignes.GetSize();
  // No row: nothing is computed and the outputs are left as they were.
  if (n == 0) {
    messages.message("\nPolygonale fermée sans observation : rien à calculer.");
    return false;
  }
  // Checked before any arithmetic, so a NaN or infinite value cannot spread into the adjustment.
  if (!observationsFinies(lignes) || !valeursFinies({x0, y0, z0, gisement})) {
    messages.message("\nPolygonale fermée : une valeur n'est pas un nombre, calcul impossible.");
    return false;
  }
  const double F = tourUnite(unite);
  calculFerme c;
  c.n = n;
  c.tour = F;
  for (const observationPolygonale& o : lignes) {
    // The interior angle is the turn minus the measured exterior one: in grads, 300 gives 100.
    c.interieur.push_back(F - o.angle);
    c.somme += F - o.angle;
    c.sommeDistances += o.distance;
  }
  // The total length divides each leg's share at the compass correction below.
  if (c.sommeDistances == 0.0) {
    messages.message("\nPolygonale fermée de longueur totale nulle : calcul impossible.");
    return false;
  }
  // Interior angles add up to (n - 2) half turns. The misclosure is taken within half a turn:
  // the angles of a traverse run anticlockwise add up to two turns more, which is no error.
  c.erreur = reduireDemiTour(c.somme - (n - 2) * F * 0.5, F);
  // The error is spread equally: 0.02 over 4 angles gives 0.005 taken from each.
  c.correction = c.erreur / n;
  for (int i = 0; i < n; ++i) {
    c.interieurCorrige.push_back(c.interieur[i] - c.correction);
    c.exterieurCorrige.push_back(positiveModulo(F - c.interieurCorrige[i], F));
    // Row 0 uses the given bearing. Each later bearing is the previous one plus the corrected
    // exterior angle minus a half turn, modulo a turn: in grads, 50 + 300 − 200 = 150.
    c.gisements.push_back(i == 0 ? gisement : positiveModulo(c.exterieurCorrige[i] + c.gisements[i - 1] - F / 2, F));
    c.dx.push_back(std::sin(depuisUnite(c.gisements[i], unite)) * lignes[i].distance);
    c.dy.push_back(std::cos(depuisUnite(c.gisements[i], unite)) * lignes[i].distance);
    c.sommeDx += c.dx[i];
    c.sommeDy += c.dy[i];
  }
  for (int i = 0; i < n; ++i) {
    // Compass rule: each leg takes a share of the total dx and dy misclosure in proportion to its
    // length. A leg of 100 in a total of 400, with sommeDx = 0.08, gets cx = 0.02. The shares add
    // up to the misclosure, so the corrected legs close.
    c.cx.push_back(lignes[i].distance / c.sommeDistances * c.sommeDx);
    c.cy.push_back(lignes[i].distance / c.sommeDistances * c.sommeDy);
    // Station 0 is the start, and station i is station i − 1 plus the corrected leg i − 1. The
    // last leg is not applied, since it returns to the start.
    c.X.push_back(i == 0 ? x0 : c.X[i - 1] + c.dx[i - 1] - c.cx[i - 1]);
    c.Y.push_back(i == 0 ? y0 : c.Y[i - 1] + c.dy[i - 1] - c.cy[i - 1]);
  }
  // The height differences start as measured and stay so when no levelling mode is chosen.
  std::vector<double> corrigees(n);
  for (int i = 0; i < n; ++i) corrigees[i] = lignes[i].denivelee;
  if (modeNivellement >= kNivellementSimple && modeNivellement <= kNivellementRacines) {
    for (int i = 0; i < n; ++i) {
      // j wraps, so the last length runs from station n − 1 back to station 0. Lengths come from
      // the adjusted coordinates, not the measured distances.
      const int j = (i + 1) % n;
      c.longueurs.push_back(std::hypot(c.X[j] - c.X[i], c.Y[j] - c.Y[i]));
      c.sommeDenivelees += lignes[i].denivelee;
      // In the root mode the total sums the square roots of the lengths, to match that mode's
      // weights.
      c.sommeLongueurs += modeNivellement == kNivellementRacines ? std::sqrt(c.longueurs[i]) : c.longueurs[i];
    }
    // On a closed loop the measured height differences should add up to 0, so their sum is the
    // misclosure to spread.
    c.corrections = correctionsNivellement(modeNivellement, c.sommeDenivelees, c.longueurs);
    for (int i = 0; i < n; ++i) corrigees[i] -= c.corrections[i];
  }
  // Each altitude is the previous one plus the corrected height difference of the previous row,
  // starting from z0.
  for (int i = 0; i < n; ++i) c.Z.push_back(i == 0 ? z0 : c.Z[i - 1] + corrigees[i - 1]);
  // Every result is checked before anything is written back, so a refusal leaves the rows, arrays
  // and document unchanged.
  if (!valeursFinies(c.X) || !valeursFinies(c.Y) || !valeursFinies(c.Z) || !valeursFinies(corrigees)) {
    messages.message("\nPolygonale fermée : valeurs hors limites, calcul impossible.");
    return false;
  }

  // A null station number is reported as empty text.
  if (rapportDoc != nullptr) rapport(*rapportDoc, c, numeroDepart != nullptr ? numeroDepart : "", x0, y0, z0, gisement,
                                     modeNivellement, lignes);
  X.RemoveAll();
  Y.RemoveAll();
  Z.RemoveAll();
  for (int i = 0; i < n; ++i) {
    X.Add(c.X[i]);
    Y.Add(c.Y[i]);
    Z.Add(c.Z[i]);
    // The height differences are replaced only when levelling ran, that is, when corrections holds
    // one entry per row.
    if (c.corrections.size() == static_cast<size_t>(n)) lignes[i].denivelee = corrigees[i];
  }
  return true;
}
