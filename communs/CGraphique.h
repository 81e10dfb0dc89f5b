// An XY chart drawn into model space as ordinary entities: one polyline per data series, a
// frame, graduated X and Y axes with numeric labels, a legend and the two axis titles; and the
// module's own chart driven by free functions.
//
// Chart units map to drawing units by one affine map, used by the data, the frame, the ticks,
// the labels and the titles alike:
//
//     X = x0 + (x - xmin) * cx        Y = y0 + (y - ymin) * cy
//
// so (xmin, ymin), the smallest values of the data, lands on the corner (x0, y0) given to
// dessiner, and a tick at value v sits exactly under the data points of abscissa v.
#pragma once

#include <string>

#include "compat/cstring.h"

// The zero test of the chart's sizes and tick positions.
double tolerance1e6Graphique();

// The order of two (x, y) records by x: -1, 0 or 1.
int comparerPointsX(const void* a, const void* b);
// 'L' 0, 'C' 1, 'R' 2, other -1.
int justificationHorizontale(char c);
// 1 when v lies within 1e-6 of a multiple of pas (the nearest multiples around v / pas); 0 for a
// zero step.
int estGraduationMajeure(double v, double pas);

class CGraphique {
 public:
  static constexpr int kMaxSeries = 20;

  CGraphique();
  virtual ~CGraphique();
  CGraphique(const CGraphique&) = delete;
  CGraphique& operator=(const CGraphique&) = delete;

  // Prepares an empty chart of nbSeries series (labels empty, colour i for series i). 0 when
  // nbSeries is outside [0, 20], when |tailleTexte| < 1e-6, or for a type other than 1 (after the
  // alert "\nAttention, seul le type 1 est autorise"; the scales are then not set).
  int initialiser(int nbSeries, double tailleTexte, const char* titreX, const char* titreY,
                  double cx, double cy, int type);
  // Label and colour index of series `serie` (from 1); 0 when it is not in [1, nbSeries]. A null
  // label empties it (the module's chart keeps the previous one).
  int definirSerie(int serie, const char* libelle, int couleur);
  // Appends a point; 0 with "\nMauvais numero de serie." for a bad series, with
  // "\nEchec allocation" when the series cannot grow (its points so far are kept).
  int ajouterPoint(int serie, double x, double y);
  void setEchelles(double cx, double cy);
  void setGraduationX(double pas, double pasMajeur, double longueurTick, double longueurTickMajeur,
                      double hauteurTexte);
  void setGraduationY(double pas, double pasMajeur, double longueurTick, double longueurTickMajeur,
                      double hauteurTexte);
  // Draws the chart with the corner of the smallest x and y of the data at (x0, y0); 1. A chart
  // without a series of at least two points has no extent: nothing is drawn and the result is 0.
  int dessiner(double x0, double y0, double ecartTitreX, double ecartTitreY);
  // Frees the points; no series; colours back to 1..20.
  void viderSeries();

  int nombreSeries() const { return nbSeries_; }
  int nombrePoints(int serie) const;
  // Point i of series `serie` (from 1), as stored (sorted by x once drawn).
  bool point(int serie, int i, double& x, double& y) const;

  // Inner drawing operations (used by dessiner). creerTexte returns 1 when the host made the text.
  int creerLigne(double x1, double y1, double x2, double y2, int couleur);
  int creerTexte(const char* texte, double x, double y, double hauteur, double rotation,
                 const char* justification, int couleur, double* etendue);
  // Ticks and labels of the X axis for the values xmin..xmax; `etendue` receives the largest
  // label size across the axis. 0 when the step is 0.
  int dessinerAxeX(double x0, double y0, double xmin, double xmax, double* etendue);
  int dessinerAxeY(double x0, double y0, double ymin, double ymax, double* etendue);
  void dessinerLegende(double x, double y, double hauteur);

 protected:
  // The module's chart: labels start absent, titles are drawn even when empty, a null label
  // keeps the previous one.
  explicit CGraphique(bool graphiqueModule);

 private:
  struct graduation {
    double pas = 1.0;
    double pasMajeur = 5.0;
    double longueurTick = 0.2;
    double longueurTickMajeur = 0.5;
    double hauteurTexte = 0.2;
  };
  // Drawing coordinates of chart values (see the map at the top of this file).
  double versDessinX(double v) const { return x0_ + (v - xmin_) * cx_; }
  double versDessinY(double v) const { return y0_ + (v - ymin_) * cy_; }
  int dessinerAxe(bool axeX, double vmin, double vmax, double* etendue);
  void graduer(bool axeX, const graduation& g, double v, bool majeure, bool tick, double* etendue);

  bool module_ = false;
  double* series_[kMaxSeries] = {};
  int nbPoints_[kMaxSeries] = {};
  int nbSeries_ = 0;
  double tailleTexte_ = 0.0;
  double cx_ = 1.0, cy_ = 1.0;
  int couleurs_[kMaxSeries] = {};
  CString inutilise_;
  CString titreX_, titreY_;
  CString libelles_[kMaxSeries];
  bool libelleDefini_[kMaxSeries] = {};
  graduation gradX_, gradY_;
  // The origin and the data minima of the drawing under way.
  double x0_ = 0.0, y0_ = 0.0, xmin_ = 0.0, ymin_ = 0.0;
};

// The module's own chart, with the same behaviour as a CGraphique except as noted there.
int initialiserGraphique(int nbSeries, double tailleTexte, const char* titreX, const char* titreY,
                         double cx, double cy, int type);
int definirSerieGraphique(int serie, const char* libelle, int couleur);
int ajouterPointGraphique(int serie, double x, double y);
void setEchellesGraphique(double cx, double cy);
void setGraduationXGraphique(double pas, double pasMajeur, double longueurTick,
                             double longueurTickMajeur, double hauteurTexte);
void setGraduationYGraphique(double pas, double pasMajeur, double longueurTick,
                             double longueurTickMajeur, double hauteurTexte);
int dessinerGraphique(double x0, double y0, double ecartTitreX, double ecartTitreY);
void viderGraphique();
