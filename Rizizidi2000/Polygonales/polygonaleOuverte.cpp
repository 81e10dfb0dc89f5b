// The open traverse computation and its report.
#include "polygonaleOuverte.h"

#include <cmath>
#include <vector>

#include "arrondiDecimal.h"
#include "rapportPolygonale.h"
#include "texteUtil.h"

namespace {

// The angular misclosure refused, per measured angle (the n + 1 angles of n legs), as a share of
// the turn: one grade.
constexpr double kToleranceAngulaireParStation = 1.0 / 400.0;

// Everything the computation derives, kept so that the report can show each stage without
// recomputing it. The vectors hold one entry per leg, in row order: G is the carried bearing
// before reduction and Gc the compensated one. X and Y are each leg's adjusted end, and Z is the
// altitude at each leg's start. E is the angular correction per measured angle, and fx, fy, fz are
// the misclosures.
struct calculOuvert {
  int n = 0;
  // Overwritten with the turn of the chosen unit before anything is derived.
  double tour = 400.0;
  std::vector<double> angles, G, Gc, dx, dy, cx, cy, X, Y, Z;
  double Gn = 0.0, E = 0.0;
  double sommeDx = 0.0, sommeDy = 0.0, sommeDistances = 0.0, fx = 0.0, fy = 0.0;
  std::vector<double> longueurs, corrections, mesurees;
  double sommeDenivelees = 0.0, sommeLongueurs = 0.0, fz = 0.0;
};

const char* titreMode(int mode) {
  switch (mode) {
    case kNivellementSimple: return "Correction simple, erreur de fermeture répartie uniformèment";
    case kNivellementDistances: return "Correction proportionnelle aux distances";
    default: return "Correction proportionnelle aux racines distances";
  }
}

// The start station of leg i.
const char* debutJambe(const stationConnue& a, const observationsPolygonale& l, int i) {
  // Row 0 starts at the departure; any other row starts at the station named in the previous row.
  return i == 0 ? a.nom.GetString() : l[i - 1].nom.GetString();
}

// Rounds the value to 4 decimals, halves away from zero, inside an HTML paragraph, for the cells
// built from a sum.
CString paragrapheReel(double v) {
  CHtmlElement p;
  p.setHtml(1, formatFixedHalfUp(v, 4).c_str(), "");
  return p.getHtml();
}

// Builds the report in five sections, all through the one table `t`: data, angular closure,
// coordinate closure, altitudes (or a note that there are none) and the final coordinates.
void rapport(CHtmlDocument& doc, const calculOuvert& c, const stationConnue& a, const stationConnue& b, double aB,
             int mode, const observationsPolygonale& l) {
  const int n = c.n;
  const double F = c.tour;
  ajouterStylesPolygonale(doc);
  CHtmlTable t;
  t.setCellSpacing(0);
  ajouterParagraphe(doc, "Corrections de fermeture polygonale", "CLASS=grand");
  ajouterParagraphe(doc, "Données", "CLASS=titre");
  t.addRow("");
  t.addCell("", "");
  for (const char* titre : {"Station", "X", "Y", "Z", "Gis"}) t.addCell(titre, kAttrGrisCentre);
  for (const auto& [libelle, s] : {std::pair<const char*, const stationConnue*>{"Départ", &a}, {"Arrivée", &b}}) {
    t.addRow("");
    t.addCell(libelle, "class=celgris align=left");
    t.addCell(s->nom, kAttrNormCentre);
    for (double v : {s->x, s->y, s->z, s->gisement}) celluleReelle(t, v, kAttrNormCentre);
  }
  t.addRow("");
  t.addCell("Fermeture", "class=celgris colspan=5 align=right");
  celluleReelle(t, aB, kAttrNormDroite);
  ajouterTable(doc, t);

  ajouterParagraphe(doc, "Fermeture angulaire", "class=titre");
  t.addRow("");
  for (const char* titre : {"Station", "Angle", "Gisement", "Erreur", "Gis.Compensé"}) t.addCell(titre, kAttrGrisCentre);
  t.addRow("");
  t.addCell("Ref", kAttrNormCentre);
  celluleVide(t, kAttrNorm);
  celluleReelle(t, a.gisement, kAttrNormDroite);
  celluleVide(t, kAttrNorm);
  celluleVide(t, kAttrNorm);
  for (int i = 0; i < n; ++i) {
    // Bearings are shown reduced into one turn, although they were carried unreduced.
    const double g = positiveModulo(c.G[i], F);
    t.addRow("");
    t.addCell(debutJambe(a, l, i), kAttrNormCentre);
    // The correction grows by E at each angle. With E = 0.01, row 2 shows -0.03 and its bearing
    // lowered by 0.03.
    for (double v : {c.angles[i], g, -(i + 1) * c.E, positiveModulo(g - (i + 1) * c.E, F)}) {
      celluleReelle(t, v, kAttrNormDroite);
    }
  }
  // At the arrival, the correction is the whole misclosure, (n + 1) * E. The compensated bearing
  // therefore falls on the arrival's reference bearing, modulo a turn.
  const double gn = positiveModulo(c.Gn, F);
  t.addRow("");
  t.addCell(b.nom, kAttrNormCentre);
  celluleReelle(t, aB, kAttrNormDroite);
  celluleReelle(t, gn, kAttrNorm);
  celluleReelle(t, -(n + 1) * c.E, kAttrNorm);
  celluleReelle(t, positiveModulo(gn - (n + 1) * c.E, F), kAttrNormDroite);
  t.addRow("");
  t.addCell("", "");
  t.addCell("Erreur :", kAttrNormDroite);
  celluleReelle(t, (n + 1) * c.E, kAttrNormDroite);
  ajouterTable(doc, t);

  ajouterParagraphe(doc, "Comprensation des distances", "class=titre");
  t.addRow("");
  for (const char* titre : {"Station", "Gisement", "Distance", "DX", "DY", "DX.Corrigé", "DY.Corrigé", "X", "Y"}) {
    t.addCell(titre, kAttrGrisCentre);
  }
  for (int i = 0; i < n; ++i) {
    t.addRow("");
    t.addCell(debutJambe(a, l, i), kAttrNormCentre);
    for (double v : {c.Gc[i], l[i].distance, c.dx[i], c.dy[i]}) celluleReelle(t, v, kAttrNormDroite);
    // The corrected increments are the raw ones plus their compass-rule share.
    t.addCellHtml(paragrapheReel(c.dx[i] + c.cx[i]), kAttrNormDroite);
    t.addCellHtml(paragrapheReel(c.dy[i] + c.cy[i]), kAttrNormDroite);
    // The X and Y columns give the leg's start: the departure for row 0, the previous leg's
    // adjusted end otherwise.
    celluleReelle(t, i == 0 ? a.x : c.X[i - 1], kAttrNormDroite);
    celluleReelle(t, i == 0 ? a.y : c.Y[i - 1], kAttrNormDroite);
  }
  t.addRow("");
  t.addCell(b.nom, kAttrNormCentre);
  celluleReelle(t, b.gisement, kAttrNormDroite);
  // Five empty cells (Distance to DY.Corrigé) keep the arrival's X and Y under their columns.
  for (int k = 0; k < 5; ++k) celluleVide(t, kAttrNorm);
  celluleReelle(t, b.x, kAttrNorm);
  celluleReelle(t, b.y, kAttrNorm);
  t.addRow("");
  t.addCell("", "colspan=2");
  t.addCell("Total", kAttrNorm);
  celluleReelle(t, c.sommeDx, kAttrNormDroite);
  celluleReelle(t, c.sommeDy, kAttrNormDroite);
  CString ecart;
  ecart.Format("%s-%s", b.nom.GetString(), a.nom.GetString());
  t.addRow("");
  t.addCell("", "colspan=2");
  t.addCell(ecart, kAttrNormGauche);
  celluleReelle(t, b.x - a.x, kAttrNormDroite);
  celluleReelle(t, b.y - a.y, kAttrNormDroite);
  t.addRow("");
  t.addCell("", "colspan=2");
  t.addCell("Erreur", kAttrNormGauche);
  celluleReelle(t, c.fx, kAttrNormDroite);
  celluleReelle(t, c.fy, kAttrNormDroite);
  ajouterTable(doc, t);

  if (mode >= kNivellementSimple && mode <= kNivellementRacines) {
    ajouterParagraphe(doc, "Correction des altitudes", "class=titre");
    ajouterParagraphe(doc, titreMode(mode), "class=titre");
    t.addRow("");
    for (const char* titre : {"Station", "Vise", "X", "Y", "d.Z"}) t.addCell(titre, kAttrGrisCentre);
    if (mode == kNivellementDistances) t.addCell("Distance", kAttrGrisCentre);
    if (mode == kNivellementRacines) t.addCell("Racine.dist", kAttrGrisCentre);
    for (const char* titre : {"Correction", "d.Z Corrigé", "Z"}) t.addCell(titre, kAttrGrisCentre);
    for (int i = 0; i < n; ++i) {
      t.addRow("");
      t.addCell(debutJambe(a, l, i), kAttrNormGauche);
      // The station sighted is the end of the leg. The last row ends at the arrival.
      t.addCell(i == n - 1 ? b.nom.GetString() : l[i].nom.GetString(), kAttrNormGauche);
      // X[i] and Y[i] are this leg's adjusted end.
      for (double v : {c.X[i], c.Y[i], c.mesurees[i]}) celluleReelle(t, v, kAttrNormDroite);
      if (mode == kNivellementDistances) celluleReelle(t, c.longueurs[i], kAttrNormDroite);
      if (mode == kNivellementRacines) celluleReelle(t, std::sqrt(c.longueurs[i]), kAttrNormDroite);
      for (double v : {c.corrections[i], c.mesurees[i] - c.corrections[i], c.Z[i]}) celluleReelle(t, v, kAttrNormDroite);
    }
    t.addRow("");
    t.addCell("", "colspan=3");
    t.addCell("Total", kAttrNormGauche);
    celluleReelle(t, c.sommeDenivelees, kAttrNormDroite);
    // In the distance modes, the total of the extra column is the sum of lengths, or of their
    // square roots.
    if (mode != kNivellementSimple) celluleReelle(t, c.sommeLongueurs, kAttrNormDroite);
    CString denivele;
    denivele.Format("%s-%s", a.nom.GetString(), b.nom.GetString());
    t.addRow("");
    t.addCell("", "colspan=3");
    t.addCell(denivele, kAttrNormGauche);
    celluleReelle(t, b.z - a.z, kAttrNormDroite);
    t.addRow("");
    t.addCell("", "colspan=3");
    t.addCell("Erreur", kAttrNormGauche);
    celluleReelle(t, c.fz, kAttrNormDroite);
    ajouterTable(doc, t);
  } else {
    ajouterParagraphe(doc, "Pas de correction de nivellement", "class=titre");
  }

  ajouterParagraphe(doc, "Résultats finaux :", "class=titre");
  t.addRow("");
  for (const char* titre : {"Station", "X", "Y", "Z"}) t.addCell(titre, kAttrGrisCentre);
  t.addRow("");
  t.addCell(a.nom, kAttrNormCentre);
  for (double v : {a.x, a.y, a.z}) celluleReelle(t, v, kAttrNormDroite);
  // Only the intermediate stations come from the computation. Row i names the end of leg i, so its
  // altitude is Z[i + 1], the start of the next leg. The arrival is printed from its known values.
  for (int i = 0; i + 1 < n; ++i) {
    t.addRow("");
    t.addCell(l[i].nom, kAttrNormCentre);
    for (double v : {c.X[i], c.Y[i], c.Z[i + 1]}) celluleReelle(t, v, kAttrNormDroite);
  }
  t.addRow("");
  t.addCell(b.nom, kAttrNormCentre);
  for (double v : {b.x, b.y, b.z}) celluleReelle(t, v, kAttrNormDroite);
  ajouterTable(doc, t);
}

}  // namespace

bool calculerPolygonaleOuverte(const stationConnue& depart, const stationConnue& arrivee, double fermeture,
                               int modeNivellement, int unite, observationsPolygonale& lignes,
                               CArray<double, double>& X, CArray<double, double>& Y, CArray<double, double>& Z,
                               CHtmlDocument* rapportDoc, messagesCalcul& messages) {
  // The number of legs. There are n + 1 measured angles, the closing one at the arrival included.
  const int n = lignes.GetSize();
  if (n == 0) {
    messages.message("\nPolygonale ouverte sans observation : rien à calculer.");
    return false;
  }
  // Everything is checked before anything is derived, so a refusal leaves the rows and arrays
  // untouched.
  if (!observationsFinies(lignes) ||
      !valeursFinies({depart.x, depart.y, depart.z, depart.gisement, arrivee.x, arrivee.y, arrivee.z,
                      arrivee.gisement, fermeture})) {
    messages.message("\nPolygonale ouverte : une valeur n'est pas un nombre, calcul impossible.");
    return false;
  }
  const double F = tourUnite(unite);
  calculOuvert c;
  c.n = n;
  c.tour = F;
  for (int i = 0; i < n; ++i) {
    // Each angle is taken within [0, turn), both for the bearings and for the value written back
    // to its row.
    double a = positiveModulo(lignes[i].angle, F);
    if (a < 0) a += F;
    c.angles.push_back(a);
    // The previous bearing plus half a turn is the back-sight; adding the clockwise angle gives
    // the fore bearing. In grades, g_A = 100 and a_0 = 150 give 450, kept unreduced (50 once
    // reduced).
    double g = (i == 0 ? depart.gisement : c.G[i - 1]) + a + F / 2;
    if (g < 0) g += F;
    c.G.push_back(g);
    // The total length is the denominator of the compass rule below.
    c.sommeDistances += lignes[i].distance;
  }
  // A zero total would divide by zero when the coordinate misclosure is shared.
  if (c.sommeDistances == 0.0) {
    messages.message("\nPolygonale ouverte de longueur totale nulle : calcul impossible.");
    return false;
  }
  // Carried the same way through the closing angle: the bearing at B towards its reference, to be
  // compared with B's known one.
  c.Gn = fermeture + c.G[n - 1] + F / 2;
  // The bearings were carried without reduction; the misclosure is what is left once whole
  // turns are taken out, within half a turn.
  const double fermetureAngulaire = reduireDemiTour(c.Gn - arrivee.gisement, F);
  // Far beyond what any instrument leaves: a reference bearing taken the wrong way round, or a
  // wrong angle. Spread over the stations it would move them metres without a word.
  const double tolerance = (n + 1) * F * kToleranceAngulaireParStation;
  // Written as a negation so that a misclosure that is not a number is refused as well. For 3 legs
  // in grades, the tolerance is 4 * 400 / 400 = 4.
  if (!(std::fabs(fermetureAngulaire) <= tolerance)) {
    CString texte;
    texte.Format("\nPolygonale ouverte : erreur de fermeture angulaire de %.4f pour une tolérance de %.4f, "
                 "calcul refusé. Vérifiez les gisements de référence (celui de l'arrivée va de la station "
                 "d'arrivée vers sa référence) et les angles.",
                 fermetureAngulaire, tolerance);
    messages.message(texte.GetString());
    return false;
  }
  // The misclosure is shared equally over the n + 1 angles, and each bearing takes the sum so far.
  // A misclosure of 0.04 over 3 legs gives E = 0.01: corrections of 0.01, 0.02, 0.03 on the legs
  // and 0.04 at the arrival.
  c.E = fermetureAngulaire / (n + 1);
  for (int i = 0; i < n; ++i) {
    c.Gc.push_back(positiveModulo(c.G[i], F) - (i + 1) * c.E);
    // Bearings run clockwise from the Y axis, so sin gives the X increment and cos the Y one.
    c.dx.push_back(std::sin(depuisUnite(c.Gc[i], unite)) * lignes[i].distance);
    c.dy.push_back(std::cos(depuisUnite(c.Gc[i], unite)) * lignes[i].distance);
    c.sommeDx += c.dx[i];
    c.sommeDy += c.dy[i];
  }
  // What the raw increments miss of the known offset from A to B.
  c.fx = (arrivee.x - depart.x) - c.sommeDx;
  c.fy = (arrivee.y - depart.y) - c.sommeDy;
  for (int i = 0; i < n; ++i) {
    // Compass rule: each leg takes the share of its length. With fx = 0.06 and legs of 100 and
    // 200, they take 0.02 and 0.04.
    c.cx.push_back(c.fx * lignes[i].distance / c.sommeDistances);
    c.cy.push_back(c.fy * lignes[i].distance / c.sommeDistances);
    // Each adjusted end is chained from the previous one, starting at the departure.
    c.X.push_back((i == 0 ? depart.x : c.X[i - 1]) + c.dx[i] + c.cx[i]);
    c.Y.push_back((i == 0 ? depart.y : c.Y[i - 1]) + c.dy[i] + c.cy[i]);
  }
  // The sums leave the last leg's end a rounding error away from the arrival, which it is.
  c.X[n - 1] = arrivee.x;
  c.Y[n - 1] = arrivee.y;
  // The corrected differences start as the measured ones, so without levelling the altitudes are
  // carried as measured.
  for (const observationPolygonale& o : lignes) c.mesurees.push_back(o.denivelee);
  std::vector<double> corrigees = c.mesurees;
  const bool nivellement = modeNivellement >= kNivellementSimple && modeNivellement <= kNivellementRacines;
  if (nivellement) {
    for (int i = 0; i < n; ++i) {
      const double xa = i == 0 ? depart.x : c.X[i - 1];
      const double ya = i == 0 ? depart.y : c.Y[i - 1];
      // The lengths come from the adjusted plan coordinates, not from the measured distances.
      c.longueurs.push_back(std::hypot(c.X[i] - xa, c.Y[i] - ya));
      c.sommeDenivelees += c.mesurees[i];
      c.sommeLongueurs += modeNivellement == kNivellementRacines ? std::sqrt(c.longueurs[i]) : c.longueurs[i];
    }
    // The measured differences minus the known rise. A sum of 10.05 against zB - zA = 10.00 gives
    // fz = 0.05, which the corrections take away.
    c.fz = c.sommeDenivelees - (arrivee.z - depart.z);
    c.corrections = correctionsNivellement(modeNivellement, c.fz, c.longueurs);
    for (int i = 0; i < n; ++i) corrigees[i] -= c.corrections[i];
  }
  // Z[i] is the altitude at leg i's start. Each entry adds the previous leg's corrected difference
  // to the previous altitude, so the last leg's difference reaches no entry.
  for (int i = 0; i < n; ++i) c.Z.push_back(i == 0 ? depart.z : c.Z[i - 1] + corrigees[i - 1]);
  // Checked before the report and the outputs are touched, keeping a refusal free of side effects.
  if (!valeursFinies(c.X) || !valeursFinies(c.Y) || !valeursFinies(c.Z) || !valeursFinies(corrigees)) {
    messages.message("\nPolygonale ouverte : valeurs hors limites, calcul impossible.");
    return false;
  }

  if (rapportDoc != nullptr) rapport(*rapportDoc, c, depart, arrivee, fermeture, modeNivellement, lignes);
  // The arrays are emptied and refilled with exactly n entries each.
  X.RemoveAll();
  Y.RemoveAll();
  Z.RemoveAll();
  for (int i = 0; i < n; ++i) {
    X.Add(c.X[i]);
    Y.Add(c.Y[i]);
    Z.Add(c.Z[i]);
    lignes[i].angle = c.angles[i];
    // Height differences are written back only when they were corrected.
    if (nivellement) lignes[i].denivelee = corrigees[i];
  }
  return true;
}
