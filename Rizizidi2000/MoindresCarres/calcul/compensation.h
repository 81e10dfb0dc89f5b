// The least-squares adjustment of a network: the plane coordinates by Gauss-Newton iterations on
// the angles, bearings and distances; the heights by one linear solution of the height
// differences. Each step writes its lines into the report.
//
// Unknowns: the plane corrections (dx, dy) of every point that is not fixed and was determined by
// the planimetric phase; the heights of every point without a given height that the height phase
// determined. Rows: every observation whose points are all determined, one between two fixed
// points (a distance, a height difference between two benchmarks) too: it checks them. The normal equations
// A'PA x = A'PL (P diagonal) are built from the rows directly and solved by a sparse LDL'
// factorisation ordered for little fill: time and memory follow the links of the network, not the
// square of its unknowns.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "MoindresCarres/calcul/matrices.h"
#include "reseauMoindresCarres.h"
#include "suiviCalcul.h"

// What one adjustment found, for whoever looks beyond the report.
struct resultatCompensation {
  // The solution: plane corrections (dx of each unknown point in point order, then the dy), or
  // the heights; empty when the equations could not be solved.
  std::vector<double> solution;
  std::vector<int> observations;  // the observation of each row
  std::vector<double> ax;         // (A x) of each row
  std::vector<double> residus;    // A x - L of each row (radians or metres)
  double chi2 = 0.0;              // sum of P v^2
  int inconnues = 0;              // the unknowns solved (plane: two per point)
  double norme = 0.0;
  // Whether this solution is final (a plane correction at most kNormeIterationUtile, or the
  // heights), the chi-square bound of its redundancy at kProbabiliteKhi2 and, when the test
  // fails, the standardised residual of each row (empty otherwise, or when stopped).
  bool converge = false;
  double borneKhi2 = 0.0;
  std::vector<double> normes;
  int64_t entreesFactorisation = 0;  // the numbers the factorisation of the normal equations held
};

// The value an adjustment returns when its equations cannot be solved.
constexpr double kNormeSansSolution = -1e38;
// A correction norm above this proposes one more iteration.
constexpr double kNormeIterationUtile = 1e-8;
// Iterations after which a plane adjustment that still corrects is given up, and the correction
// (metres) above which one that grows from the third iteration on is said to diverge.
constexpr int kIterationsMax = 20;
constexpr double kNormeDivergence = 1.0;

// "Solution" (premiere: the duplicates removed and the approximate coordinates computed first, the
// points they leave out named) and "Itérer" (the coordinates and marks as the last computation
// left them): true when one more iteration is worth proposing. The network records whether the
// equations were solved; an adjustment that diverges or has not converged after kIterationsMax
// iterations is said in the report and counts as not solved. A computation that cannot start (no
// network read, no fixed point, no point to compute determined) says why in one report line.
bool calculerSolution(reseauMoindresCarres& reseau, std::string& rapport, bool premiere, suiviCalcul& suivi,
                      resultatCompensation* resultat = nullptr);
// "Altitudes": approximate heights, then the height solution; true as above. No network, no fixed
// height or no height computed is said in one report line.
bool calculerAltitudes(reseauMoindresCarres& reseau, std::string& rapport, suiviCalcul& suivi,
                       resultatCompensation* resultat = nullptr);

// One planimetric iteration: the norm of the corrections (metres), kNormeSansSolution when the
// equations cannot be solved (a weight refused, a point not determined by its observations,
// memory short: the report says which), the coordinates then unchanged.
double compenserPlanimetrie(reseauMoindresCarres& reseau, std::string& rapport, suiviCalcul& suivi,
                            resultatCompensation* resultat = nullptr);
// The height solution: the norm of the solved heights, or kNormeSansSolution as above.
double compenserAltitudes(reseauMoindresCarres& reseau, std::string& rapport, suiviCalcul& suivi,
                          resultatCompensation* resultat = nullptr);

// Beyond this sigma0 no field measurement explains the residuals: weights of 1 / sigma^2 give
// about 1, a poor instrument or a blunder some units or tens; degrees read as grades, or metres
// read for centimetres, give thousands.
constexpr double kSigma0Invraisemblable = 1000.0;
// The probability of the chi-square test of a converged adjustment: sound observations weighed
// 1 / sigma^2 fail it one time in twenty.
constexpr double kProbabiliteKhi2 = 0.95;
// The report's line of an adjustment's figures: "Observations : n, inconnues : u, surabondance :
// r, sigma0 = racine(chi 2 / r) = s", or without redundancy that sigma0 cannot be computed.
std::string ligneBilan(const bilanCompensation& bilan);
// What a sigma0 beyond kSigma0Invraisemblable says, naming the likely causes of the plane
// adjustment (`altitudes` false: the angle unit, a section's distances) or of the heights (a
// section's height differences, a sign); empty when sigma0 is within it or there is none, or the
// adjustment has not converged (an iteration on the way says nothing of the data).
std::string avertissementSigma0(const bilanCompensation& bilan, bool altitudes);
// What a converged adjustment that fails the chi-square test says: the figures, and the
// observation with the largest standardised residual by its kind and points ("distance M6–M7 :
// résidu -657.0 mm, normé -9.8", signed as its residual); then, on a line of its own, every
// observation whose standardised residual is beyond kValeurCritiqueResiduNorme, the largest first
// (or that none is: the weights then). Empty when it passes or has not converged.
std::string avertissementKhi2(const reseauMoindresCarres& reseau, const bilanCompensation& bilan, bool altitudes);
// The chi-square warnings of the adjustments whose results "Placer !!!" would place (as
// avertissementsPlacement), their lines one after the other; empty when none.
std::string avertissementsKhi2Placement(const reseauMoindresCarres& reseau);
// The warnings of the adjustments whose results "Placer !!!" would place: the last plane
// adjustment since "Solution", and the heights when "Altitudes" ran last; one per line, empty
// when none.
std::string avertissementsPlacement(const reseauMoindresCarres& reseau);
// The number of height differences that tie point i to a point whose height is given or was
// computed by the last "Altitudes": one leaves a computed height without any check.
int deniveleesRattachees(const reseauMoindresCarres& reseau, int i);

// One coefficient of a planimetric observation equation: point, d/dx, d/dy.
struct derivee {
  int point;
  double ddx;
  double ddy;
};
// The coefficients of planimetric observation i (radians or metres per metre), up to three
// points; their count, or -1 when the station coincides with the target or the reference (the
// observation then has no direction to differentiate).
int deriveesPartielles(const reseauMoindresCarres& reseau, int i, derivee d[3]);

// "Vecteur NAME (N éléments)", "I | VALUE |" per entry, then "---------".
void afficherVecteur(const tableau1D& v, const char* nom, std::string& rapport);
// "Matrice NAME (R Lignes, C Colonnes)", "I | V V ... |" per row (4 decimals), the sum of the
// absolute values and of the squares of the entries, then "---------".
void afficherMatrice(const tableau2D& m, const char* nom, std::string& rapport);

// How many numbers the dumps of a system that cannot be solved may hold in all (A, L, P, A'P,
// A'PA, A'PL): a larger network's dump is cut down to the rows of the unknown found dependent.
constexpr int kNombresDumpMax = 20000;
