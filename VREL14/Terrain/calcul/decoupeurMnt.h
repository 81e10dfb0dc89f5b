// decoupeurMnt: the cutter of a terrain model. A plan path made of straight segments and circular
// arcs (path elements) is walked across the triangulation; every point where it crosses an edge
// or passes through a vertex becomes a cut point with the terrain height there, with points added
// in between at a regular step. The elements and their points are collected in two in-memory
// streams that the caller reads back, or copied into arrays for a line or a polyline.
//
// The cutter only reads the model: its streams and the walk's starting point are its own, so any
// number of cutters may work over one model, which none of them changes.
#pragma once

#include <climits>
#include <cstdint>

#include "core/ads.h"
#include "Terrain/calcul/traceurVecteurs.h"
#include "mntTriangles.h"

constexpr int16_t kElementDroite = 7314;
constexpr int16_t kElementArc = 1311;

#pragma pack(push, 1)
// One path element, written raw to the element stream and copied raw to callers.
struct elementChemin {
  int16_t type;      // kElementDroite or kElementArc
  int16_t nbPoints;  // cut points of the element, set when it is stored
  union {
    struct {
      double debut[3];
      double fin[3];
      uint8_t libre[10];
    } droite;
    struct {
      double centre[3];  // z 0
      uint8_t libre[2];
      double angleDebut;  // radians in [0, 2 pi), the arc runs counter-clockwise from it
      double angleFin;
      double rayon;
      double bulge;  // of the source polyline segment; when negative the angles are exchanged
    } arc;
  };
};
// One cut point; every point of an element carries that element's tag.
struct pointCoupe {
  double x, y, z;
  int16_t tag;
};
#pragma pack(pop)
static_assert(sizeof(elementChemin) == 62, "elementChemin is a 62-byte record");
static_assert(sizeof(pointCoupe) == 26, "pointCoupe is a 26-byte record");

// Status of the cut of one element (bits 1 and 2 may combine; 3 is a complete element).
constexpr int kCoupeDebut = 1;     // the first point is the element's start
constexpr int kCoupeFin = 2;       // the last point is the element's end
// Stopped on a border edge that was the first crossing from a start inside a triangle, or by the
// user's break (arcs, `environnementMnt::arretDemande`); the element is stored.
constexpr int kCoupeArret = 4;
constexpr int kCoupeHors = 8;      // the element does not reach the model; nothing stored
constexpr int kCoupeErreur = 32;   // a record could not be stored: the element is left out whole

// States of the walk along one element (bit set).
constexpr int kMarcheFinie = 1;
constexpr int kMarcheTriangle = 2;
constexpr int kMarcheSegment = 4;
constexpr int kMarcheSommet = 8;
constexpr int kMarcheBout = 16;

// A growable byte stream with a position (the elements and the points of a cut).
class fluxMemoire {
 public:
  explicit fluxMemoire(int pas) : pas_(pas > 0 ? pas : 2048) {}
  ~fluxMemoire();
  fluxMemoire(const fluxMemoire&) = delete;
  fluxMemoire& operator=(const fluxMemoire&) = delete;

  // Writes n bytes at the position (growing the stream); false, nothing written, when the stream
  // would pass `limite` bytes or memory is short.
  bool ecrire(const void* octets, int n);
  // Reads up to n bytes from the position; the number read.
  int lire(void* octets, int n);
  void positionner(int position) { position_ = position < 0 ? 0 : (position > taille_ ? taille_ : position); }
  int position() const { return position_; }
  int taille() const { return taille_; }
  // Drops every byte from `taille` on (the position follows when beyond).
  void tronquer(int taille);

  // The largest size in bytes the stream may reach.
  int limite = INT_MAX;

 private:
  int pas_;
  int taille_ = 0;
  int capacite_ = 0;
  int position_ = 0;
  uint8_t* octets_ = nullptr;
};

// The element for the polyline segment from p1 to p2 with that bulge (straight below 1e-6).
void elementDepuisBulge(elementChemin* out, double bulge, const ads_point p1, const ads_point p2);

class decoupeurMnt {
 public:
  // A cutter over `tin`, which must outlive it; its walks start from the model's own location
  // hint (its first triangle when it has none), then from where the last one ended. Messages and
  // the user's break go through the model's environment, the crosses to `traceur` (which must
  // outlive it too).
  explicit decoupeurMnt(const mntTriangles& tin, traceurVecteurs& traceur = traceurVecteursParDefaut());
  ~decoupeurMnt();
  decoupeurMnt(const decoupeurMnt&) = delete;
  decoupeurMnt& operator=(const decoupeurMnt&) = delete;

  // The model cut.
  const mntTriangles& modele() const { return tin_; }

  // Streams ---------------------------------------------------------------------------------
  // Creates both streams (replacing open ones); 1 when both exist.
  int ouvrirFlux();
  void fermerFlux();
  // Cuts one element and appends its points; the element (with its count) is stored unless the
  // status is kCoupeHors. pas: the step of the points added between crossings on straight
  // elements; on arcs pas / radius is the angular step. A point or element that cannot be stored
  // (memory, more than 32767 points in the element, a tag beyond 32767) leaves the element out,
  // its points with it, says why through the model's environment and gives kCoupeErreur.
  int couperElement(elementChemin* element, double pas);
  // Appends a point under `tag`; 26, or 0 when it cannot be stored (message sent).
  int ajouterPoint(int16_t tag, const double* point);
  // Stores the element with the count of points added since the last one; the number of
  // elements in the stream, or 0 when it cannot be stored (message sent).
  int ecrireElement(elementChemin* element);
  // Reverses the points of every stored arc whose bulge is negative (so that they run from the
  // path's start to its end); both streams are left at their start.
  void inverserArcsNegatifs();
  // The arrays (malloc'd, the caller frees them) of the streams' records, read from their start;
  // false when memory is short (message sent).
  bool copierFlux(int* nbElements, int* nbPointsTotal, elementChemin** elements, pointCoupe** points);

  // The walk along one element ------------------------------------------------------------------
  // The first point of the element on the model and its state (kMarcheFinie when none). For an
  // arc a valid triangle passed in is tried first.
  int premierPoint(pointCoupe* point, int* triangle, int* segment, int* sommet, int* etat,
                   const elementChemin* element);
  // The next crossing, vertex or end from the state 2, 4 or 8 (other states: nothing changes).
  int pointSuivant(pointCoupe* point, int* triangle, int* segment, int* sommet, int* etat,
                   const elementChemin* element);
  static double tolerance1e8Decoupe() { return 1e-8; }

  fluxMemoire* fluxElements = nullptr;
  fluxMemoire* fluxPoints = nullptr;
  // Points added since the last element was stored.
  int nbPoints = 0;

 private:
  int premierPointDroite(pointCoupe* point, int* triangle, int* segment, int* sommet, int* etat,
                         const elementChemin* e);
  int droiteSuivante(pointCoupe* point, int* triangle, int* segment, int* sommet, int* etat,
                     const elementChemin* e);
  int premierPointArc(pointCoupe* point, int* triangle, int* segment, int* sommet, int* etat,
                      const elementChemin* e);
  int arcSuivant(pointCoupe* point, int* triangle, int* segment, int* sommet, int* etat, const elementChemin* e);
  int couperDroite(elementChemin* element, double pas, int16_t tag);
  int couperArc(elementChemin* element, double pas, int16_t tag);
  // Adds a point with its green cross; false when it could not be stored.
  bool ajouterMarque(int16_t tag, const double* point);
  // A cross of four transient vectors of 0.25 from the point to its diagonal corners, in that ACI
  // colour, shown by the cutter's vector display.
  void marquerPoint(const double* point, int couleur) const;

  const mntTriangles& tin_;
  traceurVecteurs& traceur_;
  // Where the walks locate their starts and the arcs their points: the triangle found last.
  repereLocalisation repere_;
  // Set when a record could not be stored during the element being cut.
  bool echecEcriture_ = false;
};
