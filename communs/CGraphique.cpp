// The XY chart and the module's own chart.
#include "CGraphique.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "core/resbuf.h"
#include "db/dbpl.h"
#include "db/dbents.h"
#include "db/entlist.h"
#include "dessinUtil.h"
#include "ed/convert.h"
#include "ed/output.h"
#include "ed/textbox.h"
#include "memoire.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
// More ticks than this on one axis means a step far too small for the range: the ticks are left
// out rather than drawing millions of entities (the end labels are still drawn).
constexpr double kMaxGraduations = 100000.0;

}  // namespace

double tolerance1e6Graphique() { return 1e-6; }

// Only the first double of each (x, y) record handed over by qsort is compared; y plays no part,
// so points of equal x keep no defined order among themselves.
int comparerPointsX(const void* a, const void* b) {
  double xa = static_cast<const double*>(a)[0], xb = static_cast<const double*>(b)[0];
  return xa < xb ? -1 : xa > xb ? 1 : 0;
}

// Maps the horizontal letter of a justification code to the TEXT group 72 value used by
// creerTexte; -1 tells the caller the letter is not a horizontal one.
int justificationHorizontale(char c) {
  switch (c) {
    case 'L': return 0;
    case 'C': return 1;
    case 'R': return 2;
    default: return -1;
  }
}

// Tries the multiples of pas around v / pas instead of taking a remainder, so rounding in the
// division cannot hide a hit: v = 10, pas = 5 gives e = 2 and 5 * 2 = 10, so 1; v = 7 tries 10, 15
// and 5 and gives 0.
int estGraduationMajeure(double v, double pas) {
  if (pas == 0.0) return 0;
  double e = std::ceil(v / pas);
  for (double k : {e, e + 1.0, e - 1.0}) {
    if (std::fabs(v - pas * k) < tolerance1e6Graphique()) return 1;
  }
  return 0;
}

CGraphique::CGraphique() : CGraphique(false) {}

// An ordinary chart marks every series as labelled, so its legend shows a line even for an empty
// label; the module's chart marks none until definirSerie gives one.
CGraphique::CGraphique(bool graphiqueModule) : module_(graphiqueModule) {
  for (int i = 0; i < kMaxSeries; ++i) {
    couleurs_[i] = i + 1;
    libelleDefini_[i] = !module_;
  }
}

CGraphique::~CGraphique() { viderSeries(); }

// Only points, counts and colours are reset; labels, titles, scales and graduations stay as they
// are.
void CGraphique::viderSeries() {
  for (int i = 0; i < kMaxSeries; ++i) {
    if (series_[i] != nullptr) freeMem(series_[i]);
    series_[i] = nullptr;
    nbPoints_[i] = 0;
    couleurs_[i] = i + 1;
  }
  nbSeries_ = 0;
}

int CGraphique::initialiser(int nbSeries, double tailleTexte, const char* titreX, const char* titreY,
                            double cx, double cy, int type) {
  // Any earlier points are released before the arguments are checked, so a refused call still
  // leaves a chart without points.
  if (nbSeries_ > 0) viderSeries();
  if (nbSeries < 0 || nbSeries > kMaxSeries) return 0;
  nbSeries_ = nbSeries;
  tailleTexte_ = std::fabs(tailleTexte);
  if (tailleTexte_ < tolerance1e6Graphique()) return 0;
  titreX_ = titreX ? titreX : "";
  titreY_ = titreY ? titreY : "";
  for (int i = 0; i < nbSeries_; ++i) {
    libelles_[i] = "";
    libelleDefini_[i] = !module_;
    couleurs_[i] = i + 1;
    nbPoints_[i] = 0;
  }
  // The type is checked last: a refused type keeps the new series count, text size and titles, but
  // not the scales.
  if (type != 1) {
    acedAlert("\nAttention, seul le type 1 est autorise");
    return 0;
  }
  cx_ = cx;
  cy_ = cy;
  return 1;
}

int CGraphique::definirSerie(int serie, const char* libelle, int couleur) {
  if (serie < 1 || serie > nbSeries_) return 0;
  int i = serie - 1;
  if (libelle != nullptr) {
    libelles_[i] = libelle;
    libelleDefini_[i] = true;
  } else if (!module_) {
    libelles_[i] = "";
  }
  couleurs_[i] = couleur;
  return 1;
}

int CGraphique::ajouterPoint(int serie, double x, double y) {
  if (serie < 1 || serie > nbSeries_) {
    acutPrintf("\nMauvais numero de serie.");
    return 0;
  }
  int i = serie - 1;
  constexpr int kTaillePoint = 2 * static_cast<int>(sizeof(double));
  double* bloc = nullptr;
  // The block grows by exactly one point per call; the bound keeps (nbPoints_ + 1) * kTaillePoint
  // within int, and past it bloc stays null, so the call fails like an allocation failure.
  if (nbPoints_[i] < INT_MAX / kTaillePoint - 1) {
    int taille = (nbPoints_[i] + 1) * kTaillePoint;
    bloc = static_cast<double*>(series_[i] == nullptr ? allocMem(taille) : reallocMem(series_[i], taille));
  }
  if (bloc == nullptr) {  // the series keeps its points so far
    acutPrintf("\nEchec allocation");
    return 0;
  }
  series_[i] = bloc;
  bloc[2 * nbPoints_[i]] = x;
  bloc[2 * nbPoints_[i] + 1] = y;
  ++nbPoints_[i];
  return 1;
}

int CGraphique::nombrePoints(int serie) const {
  return serie >= 1 && serie <= nbSeries_ ? nbPoints_[serie - 1] : 0;
}

// i counts from 0 while serie counts from 1.
bool CGraphique::point(int serie, int i, double& x, double& y) const {
  if (serie < 1 || serie > nbSeries_ || i < 0 || i >= nbPoints_[serie - 1]) return false;
  x = series_[serie - 1][2 * i];
  y = series_[serie - 1][2 * i + 1];
  return true;
}

void CGraphique::setEchelles(double cx, double cy) {
  cx_ = cx;
  cy_ = cy;
}

void CGraphique::setGraduationX(double pas, double pasMajeur, double longueurTick,
                                double longueurTickMajeur, double hauteurTexte) {
  gradX_ = {pas, pasMajeur, longueurTick, longueurTickMajeur, hauteurTexte};
}

void CGraphique::setGraduationY(double pas, double pasMajeur, double longueurTick,
                                double longueurTickMajeur, double hauteurTexte) {
  gradY_ = {pas, pasMajeur, longueurTick, longueurTickMajeur, hauteurTexte};
}

int CGraphique::creerLigne(double x1, double y1, double x2, double y2, int couleur) {
  auto* line = new AcDbLine(AcGePoint3d(x1, y1, 0.0), AcGePoint3d(x2, y2, 0.0));
  line->setColorIndex(static_cast<uint16_t>(couleur));
  return addToModelSpaceOwned(line) == Acad::eOk ? 1 : 0;
}

int CGraphique::creerTexte(const char* texte, double x, double y, double hauteur, double rotation,
                           const char* justification, int couleur, double* etendue) {
  ads_point p = {x, y, 0.0};
  // Group 11 repeats the insertion point because a justified TEXT is placed by its alignment
  // point; 41 sets the width factor to 0.8 and 50 takes the rotation in radians.
  resbuf* liste = acutBuildList(RTDXF0, "TEXT", 10, p, 11, p, 1, texte ? texte : "", 40, hauteur, 41, 0.8,
                                50, rotation, 0);
  if (liste == nullptr) return 0;
  int h = -1, v = -1;
  const char* j = justification ? justification : "";
  // One of L, C or R sets only group 72; M alone gives 72 = 4; B, M or T followed by L, C or R
  // sets 72 and 73 (B 1, M 2, T 3), so "MR" gives 72 = 2 and 73 = 2; any other code appends
  // neither group.
  if (j[0] == 'L' || j[0] == 'C' || j[0] == 'R') {
    h = justificationHorizontale(j[0]);
  } else if (j[0] == 'M' && j[1] == '\0') {
    h = 4;
  } else if ((j[0] == 'B' || j[0] == 'M' || j[0] == 'T') && justificationHorizontale(j[1]) >= 0) {
    h = justificationHorizontale(j[1]);
    v = j[0] == 'B' ? 1 : j[0] == 'M' ? 2 : 3;
  }
  // The optional groups are chained at the tail, so releasing liste frees them with the rest.
  resbuf* fin = liste;
  while (fin->rbnext != nullptr) fin = fin->rbnext;
  if (h >= 0) {
    fin->rbnext = acutBuildList(72, h, 0);
    if (fin->rbnext != nullptr) fin = fin->rbnext;
  }
  if (v >= 0) {
    fin->rbnext = acutBuildList(73, v, 0);
    if (fin->rbnext != nullptr) fin = fin->rbnext;
  }
  // A colour of -1 appends no group 62.
  if (couleur != -1) fin->rbnext = acutBuildList(62, couleur, 0);
  int status = acdbEntMake(liste);
  acutRelRb(liste);
  if (status != RTNORM) {
    acutPrintf("Error creating %s entity\n", "TEXT");
    return 0;
  }
  if (etendue == nullptr) return 1;
  ads_name dernier;
  // The size is read from the last entity of the drawing, the text just made; when it cannot be
  // read the text still counts as made and etendue is left as it was.
  if (acdbEntLast(dernier) != RTNORM) return 1;
  resbuf* entite = acdbEntGet(dernier);
  ads_point bas, haut;
  if (entite != nullptr && acedTextBox(entite, bas, haut) == RTNORM) {
    // Measured in the text's own frame: its length for texts at rotation 0 or below (the X
    // labels hang down at -pi/2), its height otherwise.
    double taille = rotation < tolerance1e6Graphique() ? haut[0] - bas[0] : haut[1] - bas[1];
    *etendue = std::max(*etendue, taille);
  }
  if (entite != nullptr) acutRelRb(entite);
  return 1;
}

// Minor values get only the short tick. Major values also get a label written by acdbRToS in
// decimal mode with two places, 1.2 major tick lengths off the axis: X labels run downward from
// that point (rotation -pi/2, middle-left), and Y labels end at it (middle-right).
void CGraphique::graduer(bool axeX, const graduation& g, double v, bool majeure, bool tick, double* etendue) {
  double longueur = majeure ? g.longueurTickMajeur : g.longueurTick;
  if (axeX) {
    double X = versDessinX(v);
    if (tick) creerLigne(X, y0_, X, y0_ - longueur, 3);
    if (!majeure) return;
    char texte[64];
    acdbRToS(v, 2, 2, texte, sizeof texte);
    creerTexte(texte, X, y0_ - 1.2 * g.longueurTickMajeur, g.hauteurTexte, -kPi / 2, "ML", 3, etendue);
  } else {
    double Y = versDessinY(v);
    if (tick) creerLigne(x0_ - longueur, Y, x0_, Y, 3);
    if (!majeure) return;
    char texte[64];
    acdbRToS(v, 2, 2, texte, sizeof texte);
    creerTexte(texte, x0_ - 1.2 * g.longueurTickMajeur, Y, g.hauteurTexte, 0.0, "MR", 3, etendue);
  }
}

int CGraphique::dessinerAxe(bool axeX, double vmin, double vmax, double* etendue) {
  const graduation& g = axeX ? gradX_ : gradY_;
  // A zero step draws nothing and leaves etendue as the caller set it; a negative step is used by
  // its magnitude.
  if (g.pas == 0.0) return 0;
  double pas = std::fabs(g.pas);
  // scratch gives creerTexte a target to update when the caller wants no measure.
  double scratch = -1e36;
  if (etendue == nullptr) etendue = &scratch;
  *etendue = -1e36;
  // Tick k sits at k * pas: computed from k rather than summed, so that no drift moves a tick
  // off its multiple over a long axis.
  double premier = std::floor(vmin / pas);
  // premier becomes the first multiple at or above vmin: vmin = 2.3 and pas = 1 give floor 2, and
  // 2 < 2.3, so 3; vmax = 7.8 gives 7, so ticks are drawn at 3 through 7.
  if (premier * pas < vmin) premier += 1.0;
  double dernier = std::floor(vmax / pas);
  // Infinite bounds, or kMaxGraduations ticks or more, skip the loop entirely.
  if (std::isfinite(premier) && std::isfinite(dernier) && dernier - premier < kMaxGraduations) {
    for (double k = premier; k * pas <= vmax; k += 1.0) {
      double v = k * pas;
      graduer(axeX, g, v, estGraduationMajeure(v, g.pasMajeur) != 0, true, etendue);
    }
  }
  // Both ends of the range get a major label whether or not they fall on a step; on the X axis
  // they also get a major tick, on the Y axis none.
  graduer(axeX, g, vmin, true, axeX, etendue);
  graduer(axeX, g, vmax, true, axeX, etendue);
  return 1;
}

int CGraphique::dessinerAxeX(double x0, double y0, double xmin, double xmax, double* etendue) {
  // The origin and the X minimum are stored so that versDessinX maps values as in dessiner; the Y
  // minimum in use is left as it was.
  x0_ = x0;
  y0_ = y0;
  xmin_ = xmin;
  return dessinerAxe(true, xmin, xmax, etendue);
}

int CGraphique::dessinerAxeY(double x0, double y0, double ymin, double ymax, double* etendue) {
  x0_ = x0;
  y0_ = y0;
  ymin_ = ymin;
  return dessinerAxe(false, ymin, ymax, etendue);
}

void CGraphique::dessinerLegende(double x, double y, double hauteur) {
  // Series are placed from the last one upward, so series 1 ends at the top; y advances even for a
  // skipped label, which leaves a gap in its place.
  for (int i = nbSeries_ - 1; i >= 0; --i) {
    // A series of the module's chart never given a label has no legend line.
    if (libelleDefini_[i]) creerTexte(libelles_[i], x + hauteur / 2, y, hauteur, 0.0, "BL", couleurs_[i], nullptr);
    y += 1.5 * hauteur;
  }
}

int CGraphique::dessiner(double x0, double y0, double ecartTitreX, double ecartTitreY) {
  acutPrintf("\nMise en place du graphique: Cx=%f, Cy=%f", cx_, cy_);
  for (int i = 0; i < nbSeries_; ++i) {
    // Sorting here lets the extent take x from the first and last points and makes each polyline
    // run left to right; the stored points stay reordered afterwards.
    if (nbPoints_[i] > 1) std::qsort(series_[i], nbPoints_[i], 2 * sizeof(double), comparerPointsX);
  }
  acutPrintf("\n%d series de donnees", nbSeries_);
  double xmin = 1e36, xmax = -1e36, ymin = 1e36, ymax = -1e36;
  for (int i = 0; i < nbSeries_; ++i) {
    // Single-point series count neither in the extent nor among the drawn curves.
    if (nbPoints_[i] > 1) {
      const double* p = series_[i];
      xmin = std::min(xmin, p[0]);
      xmax = std::max(xmax, p[2 * (nbPoints_[i] - 1)]);
      for (int k = 0; k < nbPoints_[i]; ++k) {
        ymin = std::min(ymin, p[2 * k + 1]);
        ymax = std::max(ymax, p[2 * k + 1]);
      }
    }
    acutPrintf("\nSerie %d contient %d donnees.", i, nbPoints_[i]);
  }
  acutPrintf("\nSur graphique: xmin=%f xmax=%f", xmin, xmax);
  acutPrintf("\n               ymin=%f ymax=%f", ymin, ymax);
  if (xmin > xmax) return 0;  // no series of two points: no extent to draw

  x0_ = x0;
  y0_ = y0;
  xmin_ = xmin;
  ymin_ = ymin;
  // A tenth of each data span is added beyond the maxima for the frame: for x from 0 to 50, the
  // frame reaches x = 55.
  double dx = (xmax - xmin) / 10, dy = (ymax - ymin) / 10;

  for (int i = 0; i < nbSeries_; ++i) {
    if (nbPoints_[i] < 2) continue;
    auto* courbe = new AcDbPolyline(static_cast<unsigned>(nbPoints_[i]));
    for (int k = 0; k < nbPoints_[i]; ++k) {
      courbe->addVertexAt(static_cast<unsigned>(k),
                          AcGePoint2d(versDessinX(series_[i][2 * k]), versDessinY(series_[i][2 * k + 1])));
    }
    courbe->setColorIndex(static_cast<uint16_t>(couleurs_[i]));
    addToModelSpaceOwned(courbe);
  }

  double droite = versDessinX(xmax + dx), hautCadre = versDessinY(ymax + dy);
  auto* cadre = new AcDbPolyline(4);
  cadre->addVertexAt(0, AcGePoint2d(x0, y0));
  cadre->addVertexAt(1, AcGePoint2d(droite, y0));
  cadre->addVertexAt(2, AcGePoint2d(droite, hautCadre));
  cadre->addVertexAt(3, AcGePoint2d(x0, hautCadre));
  cadre->setClosed(true);
  cadre->setColorIndex(7);
  addToModelSpaceOwned(cadre);

  double eX = -1e36, eY = -1e36;
  dessinerAxeX(x0, y0, xmin, xmax, &eX);
  dessinerAxeY(x0, y0, ymin, ymax, &eY);
  // An axis without labels takes no room before its title.
  eX = std::max(eX, 0.0);
  eY = std::max(eY, 0.0);

  // The legend starts at the frame's right edge, two text sizes above the origin, in text four
  // times the chart's text size.
  dessinerLegende(droite, y0 + 2 * tailleTexte_, 4 * tailleTexte_);

  // The X title is centred on the data span and hangs (top-centre) below the deepest X label by
  // ecartTitreX; the module's chart draws it even when empty.
  if (module_ || !titreX_.IsEmpty()) {
    creerTexte(titreX_, x0 + (xmax - xmin) * cx_ / 2, y0 - eX - ecartTitreX, 3 * tailleTexte_, 0.0, "TC", -1,
               nullptr);
  }
  if (module_ || !titreY_.IsEmpty()) {
    // Turned a quarter turn, bottom-centre places the Y title left of its point, beyond the widest
    // Y label by ecartTitreY, centred on the data height.
    creerTexte(titreY_, x0 - eY - ecartTitreY, y0 + (ymax - ymin) * cy_ / 2, 3 * tailleTexte_, kPi / 2, "BC",
               -1, nullptr);
  }
  return 1;
}

// ---------------------------------------------------------------------------------------------
// The module's own chart.

namespace {
class graphiqueDuModule : public CGraphique {
 public:
  graphiqueDuModule() : CGraphique(/*graphiqueModule=*/true) {}
};
// A function-local static, built on first use by any of the free functions below and destroyed at
// exit, when its destructor frees the points.
graphiqueDuModule& graphiqueModule() {
  static graphiqueDuModule g;
  return g;
}
}  // namespace

// Each free function forwards to that one chart, so all calls share its state until it is emptied
// or initialised again.
int initialiserGraphique(int nbSeries, double tailleTexte, const char* titreX, const char* titreY,
                         double cx, double cy, int type) {
  return graphiqueModule().initialiser(nbSeries, tailleTexte, titreX, titreY, cx, cy, type);
}
int definirSerieGraphique(int serie, const char* libelle, int couleur) {
  return graphiqueModule().definirSerie(serie, libelle, couleur);
}
int ajouterPointGraphique(int serie, double x, double y) { return graphiqueModule().ajouterPoint(serie, x, y); }
void setEchellesGraphique(double cx, double cy) { graphiqueModule().setEchelles(cx, cy); }
void setGraduationXGraphique(double pas, double pasMajeur, double longueurTick, double longueurTickMajeur,
                             double hauteurTexte) {
  graphiqueModule().setGraduationX(pas, pasMajeur, longueurTick, longueurTickMajeur, hauteurTexte);
}
void setGraduationYGraphique(double pas, double pasMajeur, double longueurTick, double longueurTickMajeur,
                             double hauteurTexte) {
  graphiqueModule().setGraduationY(pas, pasMajeur, longueurTick, longueurTickMajeur, hauteurTexte);
}
int dessinerGraphique(double x0, double y0, double ecartTitreX, double ecartTitreY) {
  return graphiqueModule().dessiner(x0, y0, ecartTitreX, ecartTitreY);
}
// Empties only the series; titles, labels, scales and graduations stay for the next chart.
void viderGraphique() { graphiqueModule().viderSeries(); }
