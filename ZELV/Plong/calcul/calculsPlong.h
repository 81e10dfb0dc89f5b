// Plain computations of the profile drawing module: slopes of segments drawn with a vertical
// scale, the slope change that keeps one end, the parabola through three points, the level of
// the stretch holding an abscissa, the position tests of curves against an abscissa, the points
// labelled by pl_cotauto, the stretch changes of pl_chg_pc, and the texts and abscissas the LISP
// functions cut, sort and lay out.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "ge/gearrays.h"
#include "ge/gepnt2d.h"

class profilPlong;

// ((y2 - y1) / echelle) / (x2 - x1); 1e36 when x2 - x1 is exactly 0.
double penteSegment(double x1, double y1, double x2, double y2, double echelle);
// Gives the segment A-B the slope `pente` in true altitude units: the end nearer to xPique (A at
// equal distance) stays, the other moves vertically.
void appliquerPente(double xa, double* ya, double xb, double* yb, double xPique, double pente, double echelle);
// The lowest y of the points (pl_yat, pl_PointsPrjRef); 1e36 for none.
double yLePlusBas(const AcGePoint3dArray& points);
// pl_modifpente: the first side of a polyline (its vertices in order) whose x range holds x, as
// the index of its end vertex; 0 when none does.
int segmentSousAbscisse(const AcGePoint2dArray& sommets, double x);
// The coefficients of y = a x^2 + b x + c through three points; false when two abscissas are
// equal (the system is singular).
bool parabolePar3Points(const double x[3], const double y[3], double abc[3]);
// The level of the stretch holding relative abscissa r: stretch starts `debuts`, levels `niveaux`;
// a start within 1e-12 of r still belongs to the stretch before; 0 without levels.
double niveauReferenceEnX(const AcGeDoubleArray& debuts, const AcGeDoubleArray& niveaux, double r);

// Position of a curve with end abscissas x3, x4 against X, within 1e-6: wholly before X (touching
// allowed at one end), wholly after X, or strictly across it.
bool aDroiteDesDeux(double x, double x3, double x4);
bool aGaucheDesDeux(double x, double x3, double x4);
bool strictementEntre(double x, double x3, double x4);

// The difference label of pl_cotauto: "%+.2f" with a minus sign only for a negative difference.
void texteDifference(double difference, char* texte, int taille);

// The level of stretch k of the profile, the last one past the end; 0 without levels.
double niveauTroncon(const profilPlong& p, int k);

// pl_cotauto's points on an element of the profile: its 2D segments (debuts[i] - fins[i], drawing
// coordinates) taken in altitudes of level pc, each turned to run left to right, ordered by their
// left end; along them, at each abscissa of the value pairs (insertion x + cumulated distance)
// that a segment holds (within 1e-8), the point (x, interpolated altitude), kept when its x is
// past the last point kept.
std::vector<std::pair<double, double>> pointsCotation(const profilPlong& p, double pc, const AcGePoint2dArray& debuts,
                                                      const AcGePoint2dArray& fins);

// pl_repspc: a piece with ends at xa and xb lies wholly at or before x (`avant`), or at or after
// it, within 1e-6.
bool horsDuBord(double xa, double xb, double x, bool avant);
// pl_repspc: a curve from stretch i1 to stretch i2, picked in stretch k, is cut at the drawing
// abscissas of the starts between them (those the profile has), appended to `abscisses`; false,
// nothing appended, when k is not among the stretches from i1 to i2.
bool bornesEntreTroncons(const profilPlong& p, int i1, int i2, int k, AcGeDoubleArray& abscisses);

// A stretch start changed at relative distance a (pl_chg_pc), over the first n starts and levels
// of the profile: the start concerned, the relative distances of the starts around it (1e36 for
// no next one), their drawing abscissas and the vertical shift of what moves.
struct changementTroncon {
  int i = 0;
  double suivant = 0.0, precedent = 0.0;
  double x1 = 0.0, xSuivant = 0.0, xPrecedent = 0.0;
  double t = 0.0;
};
// Removal ('S'): the first start at or past a (n when none); the level before it gives way to
// `ancien`. False (nothing moves) when no start lies before a or the shift is under 1e-6.
bool changementSuppression(const profilPlong& p, int n, double a, double ancien, changementTroncon* c);
// Modification ('M'): the start within 1e-6 of a (n when none), its level from `ancien` to
// `nouveau`. False when the shift is under 1e-6.
bool changementModification(const profilPlong& p, int n, double a, double ancien, double nouveau, changementTroncon* c);
// Addition ('A'): the start within 1e-6 of a, the level of the stretch before it to `nouveau`.
// False when no start but the first is there.
bool changementAjout(const profilPlong& p, int n, double a, double nouveau, changementTroncon* c);

// pl_analyse: the words of the text in capitals, cut at spaces, tabs, ';' and '"'.
std::vector<std::string> motsAnalyse(const char* texte);
// pl_text: the horizontal justification code of a justification text by its first letter
// without case: 'C' 1, 'R' 2, 'M' 4, anything else 0.
int codeJustification(const char* justification);
// The parts of a text cut at '|', each trimmed of spaces and tabs (a piece before a '|' is kept
// even when trimming empties it; the rest after the last '|' only when not empty).
std::vector<std::string> partiesTexte(const std::string& texte);
// The abscissas sorted, those within 1e-12 of the one kept before them left out.
std::vector<double> abscissesDistinctes(std::vector<double> x);

// pl_BlockVertical: the texts on both sides of a symbol block that hangs `profondeur` below the
// top of the current line (line height h, scale s, line bottom yBas in the matrix's frame): their
// length and the y where they stand, centred in the room under the block. A block deeper than
// three quarters of the line leaves no room under it: the texts then stand beside it, centred on
// the line's middle with the line's text length, rather than hang out into the next line.
struct textesBloc {
  double longueur = 0.0, y = 0.0;
};
textesBloc disposerTextesBloc(double profondeur, double h, double s, double yBas);

// pl_fleche: an arrow from p1 to p2 with a head of width h and length 1.5 h, and its label's
// position, 0.75 h above the middle on the left of the line read from its left end (the lower
// one when vertical). False when the points coincide or are too far apart for a finite length.
struct geometrieFleche {
  AcGePoint2d baseTete;  // where the head starts: p1 + (d - 1.5 h) along the line
  AcGePoint2d etiquette;
};
bool calculerFleche(const AcGePoint2d& p1, const AcGePoint2d& p2, double h, geometrieFleche* f);
