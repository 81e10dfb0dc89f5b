// A survey network for the least-squares adjustment: named points, some fixed (known coordinates),
// the others to compute; observations between them (angles from a reference point or from north,
// horizontal distances, height differences); their weight formulas; the marks of the points that
// the last computations determined; and the plane geometry the computations share.
//
// Angles are radians in memory; bearings run clockwise from north (+y), so that a leg of bearing
// g and length d moves by (d sin g, d cos g).
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "compat/cstring.h"
#include "formulesPoids.h"
#include "gisement.h"

// Kinds of observation.
enum : int8_t { OBS_ANGLE = 0, OBS_DISTANCE = 1, OBS_DENIVELEE = 2, OBS_AUCUNE = 3 };

struct pointMoindresCarres {
  CString nom;  // trimmed and in capitals
  double x = VALEUR_INCONNUE;
  double y = VALEUR_INCONNUE;
  double z = VALEUR_INCONNUE;
  unsigned char fixe = 0;     // a known point of the control network: never moved in plane
  unsigned char zConnu = 0;   // its height was given

  bool aDesCoordonnees() const { return x != VALEUR_INCONNUE && y != VALEUR_INCONNUE; }
};

struct observationMoindresCarres {
  double poids = VALEUR_INCONNUE;  // VALEUR_INCONNUE: computed from the weight formulas
  double valeur = 0.0;             // radians, or metres (height differences: target minus station)
  int8_t type = OBS_AUCUNE;
  int32_t station = -1;
  int32_t pointVise = -1;
  int32_t reference = -1;          // angles: -1 is north (a bearing)
  // Its number as read (its position in the data summary and in the weights' list before any
  // sort), which the reports name it by; -1 for one made otherwise (its position stands for it).
  int32_t numero = -1;
};

// The critical value of the test of a standardised residual: beyond 3.29 (a normal law's two
// tails of 0.1 %, as data snooping takes it) a sound observation goes once in a thousand.
constexpr double kValeurCritiqueResiduNorme = 3.29;

// The figures of one adjustment that say how well its observations agree with their weights:
// the rows (observations used), the unknowns, their difference the redundancy, and the chi-square
// sum of P v^2. With weights of 1 / sigma^2, sigma0 = sqrt(chi2 / redundancy) is about 1 for
// field data; far beyond, only a unit or a sign mistake explains it.
struct bilanCompensation {
  bool calcule = false;
  int observations = 0;
  int inconnues = 0;
  double chi2 = 0.0;
  // Set when the figures are those of a converged adjustment (the heights: solved), the only
  // ones a verdict may be given on.
  bool converge = false;
  // The chi-square that sound observations stay below with 95 % probability, for the
  // redundancy's degrees of freedom (0 without redundancy).
  double borneKhi2 = 0.0;
  // When the test fails: the observation with the largest standardised residual (-1: none), its
  // residual (radians or metres, adjusted minus measured) and its standardised residual (the
  // residual over its own standard deviation, with the residual's sign).
  int suspecte = -1;
  double residuSuspecte = 0.0;
  double normeSuspecte = 0.0;
  // Whether the standardised residuals were computed (not when the person stopped it), and every
  // observation whose standardised residual is beyond kValeurCritiqueResiduNorme, the largest
  // first.
  bool normesCalculees = false;
  struct residuNorme {
    int observation;
    double residu, norme;
  };
  std::vector<residuNorme> auDelaValeurCritique;
  int surabondance() const { return observations - inconnues; }
  // sqrt(chi2 / redundancy); negative without redundancy (no sigma0 then).
  double sigma0() const;
  // Whether the converged adjustment fails the chi-square test at 95 %.
  bool khi2Refuse() const { return converge && surabondance() > 0 && chi2 > borneKhi2; }
};

class reseauMoindresCarres {
 public:
  // The name that stands for north as the reference of an angle.
  static constexpr const char* kNord = "NORD";

  // Points and observations emptied, marks cleared; the formulas are kept.
  void vider();

  // -1 for "NORD"; otherwise the first point of that name (trimmed, any case); when there is none
  // and `creer` is set, a new point to compute (trimmed, in capitals) is appended.
  int indicePoint(const CString& nom, bool creer);
  // A known point: appended fixed, with its height when z has a value. A point of that name that
  // observations made a point to compute becomes this known point. -1 (nothing changed) when a
  // known point of that name exists already.
  int ajouterPointConnu(const CString& nom, double x, double y, double z);
  // The angle in `unite` (kUniteGrades ...) converted to radians; names resolved (created as
  // points to compute when new) in the order reference, station, target.
  void ajouterAngle(const CString& station, const CString& reference, const CString& vise, double valeur, int unite,
                    double poids);
  void ajouterDistance(const CString& station, const CString& vise, double valeur, double poids);
  void ajouterDenivelee(const CString& station, const CString& vise, double valeur, double poids);

  // Sorts the observations by kind (angles, distances, height differences), keeping their order
  // within a kind, and removes the duplicates: a distance on the same pair of points in either
  // direction, an angle with the same station, target and reference. The first stays, with its
  // value and weight; each removal is told in the report, the observations named by their
  // numbers as read. Height differences all stay.
  void supprimerDoublons(std::string& rapport);
  std::string decrireObservation(const observationMoindresCarres& obs) const;
  // Observation i by its kind and points, as a surveyor names it: "distance A–B", "gisement
  // A–B", "angle en S de R à T", "dénivelée A–B".
  std::string designationObservation(int i) const;
  // The number observation i is named by: its number as read, or its position.
  int numeroObservation(int i) const;

  // What observation i measures on the current coordinates: the angle or bearing (radians, in
  // [0, 2 pi)), the horizontal distance, or for a height difference its own observed value.
  double valeurCalculee(int i) const;
  // With reference -1 the bearing station -> target; otherwise the angle from the reference to the
  // target turning clockwise at the station, in [0, 2 pi).
  double angleCalcule(int reference, int station, int vise) const;
  // The weight of observation i: its own, or from the formulas by its kind (distances from the
  // current plane coordinates); height differences and other kinds weigh 1. The formulas must
  // have been compiled.
  double poidsObservation(int i);

  // Whether the planimetric, or the height, computation determined point i.
  bool estDeterminePlani(int i) const;
  bool estDetermineAlti(int i) const;
  // Which computation ran last ("Placer" places the points it determined).
  enum class calcul { aucun, planimetrie, altitudes };
  // Whether point i was determined by the last computation.
  bool estDetermineDernierCalcul(int i) const;
  void effacerMarques();

  std::vector<pointMoindresCarres> points;
  formulesPoids formules;
  // One mark per point once a computation has run: non-zero when the point has plane coordinates
  // (determinesPlani) or a height (determinesAlti) the computation may use. They are kept apart, so
  // that a plane iteration after the heights never takes a point that only has a height.
  std::vector<unsigned char> determinesPlani;
  std::vector<unsigned char> determinesAlti;
  calcul dernierCalcul = calcul::aucun;
  // Whether the last computation solved its equations, so that its points may be placed; when it
  // did not, why (a French phrase for the person).
  bool dernierCalculResolu = false;
  std::string raisonSansSolution;
  // The plane iterations since the last "Solution", and the norm of the last correction.
  int iterationsPlani = 0;
  double derniereNormePlani = 0.0;
  // Where the plane adjustment stands since the last "Solution": the plane positions of the
  // points are placed only once it has converged; otherwise why not (a French phrase).
  enum class etatPlanimetrie { aucun, enCours, converge, echec };
  etatPlanimetrie etatPlani = etatPlanimetrie::aucun;
  std::string raisonPlani;
  // The figures of the last plane iteration since "Solution", and of the last height solution.
  bilanCompensation bilanPlani;
  bilanCompensation bilanAlti;
  std::vector<observationMoindresCarres> observations;

 private:
  static std::string cleNom(const CString& nom);
  // A distance or a height difference between two named points.
  void ajouterMesure(int8_t type, const CString& station, const CString& vise, double valeur, double poids);
  std::unordered_map<std::string, int> indexNoms_;  // key: trimmed name in capitals -> first point
};

// Plane geometry of the network's points (heights take no part).
double distanceA(const pointMoindresCarres& p, const pointMoindresCarres& q);
// The bearing of q seen from p (`gisement`), in `unite`.
double gisementVers(const pointMoindresCarres& p, const pointMoindresCarres& q, int unite = kUniteRadians);
// The point at distance d from p in bearing g (radians), with the height of p.
pointMoindresCarres pointPolaire(const pointMoindresCarres& p, double d, double g);
// An angle difference brought into (-pi, pi].
double angleReduit(double a);

// Appends "\r\n" and the text to a report.
void nouvelleLigne(std::string& rapport, const std::string& texte);
// printf-style text (the C locale's decimal point).
std::string texteFormate(const char* format, ...) __attribute__((format(printf, 1, 2)));
