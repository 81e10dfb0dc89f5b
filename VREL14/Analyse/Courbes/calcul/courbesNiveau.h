// The contour-line engine: every line where the triangulated surface crosses a level, traced
// over the triangles and handed to a receiver (the drawing is one receiver, tests and benchmarks
// others). The engine reads the TIN and never changes it.
//
// While tracing, every vertex counts as `tolCourbes` higher than it is, so that no vertex lies
// on a level that is a whole multiple of the interval: a vertex at such an altitude behaves as
// lying just above it, and a summit at a level gives a tiny ring rather than a point.
// Triangles that are hidden, or whose three corners have the same altitude, take no part: an
// edge all of whose triangles are such is never crossed, so no line runs across a flat area.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "Analyse/Courbes/calcul/parametresPlacementCourbes.h"
#include "Terrain/calcul/regleNiveaux.h"
#include "ge/gepnt2d.h"
#include "mntTriangles.h"
#include "suiviCalcul.h"

// The engine's tolerance: the raise of every vertex while tracing.
constexpr double tolCourbes = 1e-8;
// Pieces of a line shorter than this (a micrometre) are left out: a line passing a vertex at
// its level crosses the sides around that vertex within a micrometre of it, closer the steeper
// the sides (kRayonSommet at most, on sides of ten thousand times their rise).
constexpr double kLongueurNulle = 1e-6;
constexpr double kRayonSommet = 1e-4;
// Most levels one tracing may hold within the model's altitudes, and most points all its lines
// may hold: beyond, the interval is too fine for the model and nothing is traced.
constexpr int64_t kMaxNiveauxCourbes = 1'000'000;
constexpr int64_t kMaxPointsCourbes = 400'000'000;

struct niveauCourbe {
  double z;
  bool maitresse;
};

// One traced line: its points in order, closed rings ending on their first point again; no two
// points in a row closer than kLongueurNulle (but in the tiny ring round a summit at the level):
// where the line passes a vertex on its level, the vertex is its point.
struct courbeNiveau {
  std::vector<AcGePoint2d> points;
  bool fermee = false;
  double niveau = 0.0;
  bool maitresse = false;
};

// Where the lines go.
class recepteurCourbes {
 public:
  virtual ~recepteurCourbes() = default;
  // One line; false stops the tracing.
  virtual bool recevoir(const courbeNiveau& courbe) = 0;
  // Asked before each line and as a long line grows: true stops the tracing (the user break).
  virtual bool interrompu() { return false; }
};

// The levels the record asks for over a model whose altitudes span [zmin, zmax], in increasing
// order: mode 2 its single level (master); modes 0 and 1 the levels of the range from
// altitudeMin to altitudeMax by the rule of regleNiveaux.h (from altitudeMin / equidistance
// truncated toward zero, strictly below altitudeMax, master every trunc(master interval /
// interval) levels, none when that is below 1).
// Levels that miss the model's altitudes are left out (they cross nothing). False, with the
// reason given to `messages`, when the interval is not a positive number, the altitudes are
// not numbers, or the levels are too many for the model.
bool niveauxCourbes(const parametresPlacementCourbes& p, double zmin, double zmax, std::vector<niveauCourbe>& niveaux,
                    messagesCalcul& messages = aucunMessage());

// Leaves trivial values uninitialised: the ranges are all written by the pass over the edges, on
// several threads, each touching its own pieces' memory first.
template <class T>
struct sansInit : std::allocator<T> {
  template <class U>
  struct rebind {
    using other = sansInit<U>;
  };
  sansInit() = default;
  template <class U>
  sansInit(const sansInit<U>&) noexcept {}
  template <class U, class... A>
  void construct(U* p, A&&... a) {
    if constexpr (sizeof...(A) == 0)
      ::new (static_cast<void*>(p)) U;
    else
      ::new (static_cast<void*>(p)) U(std::forward<A>(a)...);
  }
};

class courbesGardees;

class traceurCourbesNiveau {
 public:
  // The refusals ("Equidistance trop faible", memory short) go to `messages`. Nothing is read of
  // the model's edges until the first tracing.
  explicit traceurCourbesNiveau(const mntTriangles& tin, messagesCalcul& messages = aucunMessage());
  // Prepared at once for these levels (increasing): the one pass over the edges that reads their
  // ends' altitudes serves every later tracing of these levels or of some of them (a sample, the
  // master lines, a count before the drawing).
  traceurCourbesNiveau(const mntTriangles& tin, const std::vector<niveauCourbe>& niveaux,
                       messagesCalcul& messages = aucunMessage());

  // Traces the lines of every level (increasing), open lines then closed lines per level, the
  // progress (crossings traced of all) given to `suivi` when there is one. 1 when done; 0 when
  // the lines would be too many ("Equidistance trop faible"), the memory is short, or the
  // receiver stopped it (lines given until then stay given). Levels that are not all among the
  // prepared ones are prepared anew (one more pass over the edges).
  // The levels are traced on several threads (see fils), a few levels ahead of the receiver;
  // the receiver, `suivi` and the break are only ever called on the calling thread, with the
  // same lines in the same order whatever the number of threads.
  int tracer(const std::vector<niveauCourbe>& niveaux, recepteurCourbes& recepteur, suiviCalcul* suivi = nullptr);
  // The same, keeping in `gardees` the lines of each level traced (whole levels, up to
  // kMaxPointsGardes points in all), and handing over again a level `gardees` holds rather than
  // tracing it: the same lines, in the same order. What a count hands to the drawing after it.
  int tracer(const std::vector<niveauCourbe>& niveaux, recepteurCourbes& recepteur, courbesGardees& gardees,
             suiviCalcul* suivi = nullptr);
  // The same, the levels `gardees` holds handed over rather than traced, each let go once handed:
  // the drawing after its count. Nothing more is kept.
  int tracer(const std::vector<niveauCourbe>& niveaux, recepteurCourbes& recepteur, courbesGardees&& gardees,
             suiviCalcul* suivi = nullptr);

  // The threads a tracing uses, the calling one included: 0 (the default) as many as the
  // threads a computation may use (filsCalculDisponibles), one alone when the levels are few or
  // small; n, n threads (at most kMaxFils). A thread that cannot be started leaves its work to
  // the others.
  void fils(unsigned n) { fils_ = n; }
  static constexpr unsigned kMaxFils = 8;

  // The crossings of the levels with the model's edges, raised altitudes and both ends included,
  // every edge counted (those of no triangle taking part too); -1 when the levels cannot be
  // prepared (memory short). Every line passes two at least and none twice.
  int64_t croisements(const std::vector<niveauCourbe>& niveaux);

  // The edge by which a line at `niveau`, entering triangle *triangle by edge `arete`, leaves it:
  // the last of its sides, in the triangle's order, other than `arete` that the level crosses.
  // *triangle becomes the triangle beyond that edge (-1 at the border). -1 when no other side
  // is crossed.
  int segmentSuivantNiveau(int arete, int* triangle, double niveau) const;
  // Whether the level crosses the edge, both ends included (raised altitudes).
  bool traverse(int arete, double niveau) const;
  // The raised altitude of a vertex.
  double altitude(int sommet) const { return tin_.sommet(sommet).z + tolCourbes; }

  // Most points the lines kept in a courbesGardees hold in all (16 bytes each): beyond, levels are
  // no longer kept and are traced again.
  static constexpr int64_t kMaxPointsGardes = 48'000'000;

 private:
  friend class atelierCourbes;
  friend class courbesGardees;

  // The range of prepared levels an edge's altitudes span: [premier, dernier], empty when
  // dernier < premier.
  struct plageArete {
    int32_t premier, dernier;
  };
  // The lines of a level: their points one after the other.
  struct ligneGardee {
    uint32_t nombre;  // points handed over
    uint32_t traces;  // crossings traced (the progress)
    bool fermee;
  };
  struct niveauGarde {
    std::vector<AcGePoint2d> points;
    std::vector<ligneGardee> lignes;
  };
  // Where an open line starts: its border edge and the direction angle of its first step.
  struct depart {
    double angle;
    int arete;
  };
  // What one thread needs to trace levels: the edges it may not cross (those of no triangle
  // taking part, and those the level being traced used: one bit an edge, the used ones cleared
  // again after each level), the line being traced and scratch.
  struct etatTrace {
    std::vector<uint64_t> bloquees;
    std::vector<AcGePoint2d>* ligne = nullptr;  // the level's points, the line being traced last
    size_t debut = 0;                           // where that line starts among them
    std::vector<int32_t> aretes;                // the side of each of its points
    std::vector<int32_t> chemin;                // the sides of the stretch found ahead
    std::vector<AcGePoint2d> compacte;
    std::vector<depart> departs;
  };

  // The crossing point of the edge at the level; `precedent` (may be null) chooses between two
  // ends at the level. False when the edge has no such point.
  bool pointSurArete(int arete, double niveau, const AcGePoint2d* precedent, AcGePoint2d& out) const;
  // The threads for so much work: fils_ when set, else one per `parFil` of it (the processors
  // at most).
  unsigned filsPour(int64_t travail, int64_t parFil) const;
  // The exit of a line at prepared level k (segmentSuivantNiveau through the edges' ranges), for a
  // triangle known to be one of the model's.
  int sortie(int arete, int* triangle, int32_t k) const;
  bool croise(int arete, int32_t k) const {
    const plageArete& r = plages_[static_cast<size_t>(arete)];
    return r.premier <= k && k <= r.dernier;
  }
  // The triangles on each side of an edge, -1 for none or a bad index.
  int triangleCote(int arete, int cote) const;
  int autreTriangle(int arete, int triangle) const;
  static bool marquee(const etatTrace& e, int arete) { return bit(e.bloquees, arete); }
  static void marquer(etatTrace& e, int arete) {
    e.bloquees[static_cast<size_t>(arete) >> 6] |= uint64_t{1} << (arete & 63);
  }
  static void liberer(etatTrace& e, int arete) {
    e.bloquees[static_cast<size_t>(arete) >> 6] &= ~(uint64_t{1} << (arete & 63));
  }
  static bool bit(const std::vector<uint64_t>& bits, int i) { return (bits[static_cast<size_t>(i) >> 6] >> (i & 63)) & 1u; }
  static void poser(std::vector<uint64_t>& bits, size_t i) { bits[i >> 6] |= uint64_t{1} << (i & 63); }

  bool pret() const {
    return nbSommets_ == tin_.nbSommets() && nbTriangles_ == tin_.nbTriangles() && nbSegments_ == tin_.nbSegments();
  }
  bool prepare() const { return pret() && plages_.size() == static_cast<size_t>(std::max(nbSegments_, 0)); }
  // Edges a block holds (its range of levels known, to pass it over).
  static constexpr size_t kBitsBloc = 10;
  static size_t mots(int n) { return (static_cast<size_t>(std::max(n, 0)) + 63) / 64; }
  // Reads every edge's ends once: the range of the levels crossing it, the edges no triangle
  // taking part has (hidden triangles, and those whose three corners have the same altitude),
  // the border edges, the crossings of each level and the range of levels of each block of edges.
  // Throws bad_alloc when memory is short (nothing prepared then).
  void preparer(const std::vector<niveauCourbe>& niveaux);
  // The prepared index of each level, or false when one is not among the prepared levels.
  bool indexer(const std::vector<niveauCourbe>& niveaux, std::vector<int32_t>& index) const;
  // The first prepared level at or above v (`strict`: above v).
  int64_t rang(double v, bool strict) const;
  // The lines of prepared level k at altitude z into `lignes` (emptied first), from the edges
  // crossed that take part (`aretes`, in index order). `e.bloquees` holds the edges of no
  // triangle taking part on entry and again on return. False when `arret` stopped it. Throws
  // bad_alloc when memory is short. Reads the model and the preparation only: several threads
  // trace levels at once, each with its own `e`.
  bool tracerNiveau(etatTrace& e, double z, int32_t k, const int32_t* aretes, size_t nombre, niveauGarde& lignes,
                    const std::atomic<bool>& arret) const;
  // The tracings of `tracer`: `gardees` null, nothing kept; else its levels handed over again,
  // and those traced kept in it when `garder`, those handed over let go when not.
  int tracerAvec(const std::vector<niveauCourbe>& niveaux, recepteurCourbes& recepteur, suiviCalcul* suivi,
                 courbesGardees* gardees, bool garder);
  // A level's lines handed to the receiver, the break asked before each, their crossings counted
  // for the progress; 0 when stopped.
  int donnerNiveau(const niveauCourbe& niveau, const niveauGarde& g, recepteurCourbes& recepteur);
  // The line traced last in `e` (after compacter) added to the level's lines.
  void ajouterLigne(etatTrace& e, double z, bool fermee, niveauGarde& lignes) const;
  // Follows a line from its start, the current triangle and its entry edge, until it leaves the
  // model, finds no exit, meets an edge already used at this level, or (`fin` >= 0) comes back
  // to edge `fin`. True when it came back. The way is found a stretch ahead through the edges'
  // ranges, the points then computed from the vertices asked for from memory meanwhile.
  bool suivre(etatTrace& e, int entree, int triangle, double niveau, int32_t k, int fin, const std::atomic<bool>& arret,
              bool& interrompu) const;
  // Leaves out the pieces a vertex on the level makes: a run of points on the sides that meet at
  // such a vertex, within kRayonSommet of it, becomes one point (the first when nearer to the
  // vertex than half kLongueurNulle, else the vertex: every piece still runs in a triangle); a
  // ring left with fewer than three points (a summit at the level) stays as traced.
  void compacter(etatTrace& e, double niveau, bool fermee) const;
  // The vertex two sides share, -1 when none.
  int sommetCommun(int e1, int e2) const;

  const mntTriangles& tin_;
  messagesCalcul& messages_;
  int nbSommets_ = -1, nbTriangles_ = -1, nbSegments_ = -1;  // the model's sizes at construction
  std::vector<double> niveauxZ_;    // the prepared levels' altitudes
  double pasNiveaux_ = 0.0;         // levels per unit of altitude, to guess a rank
  std::vector<plageArete, sansInit<plageArete>> plages_;  // per edge, its prepared levels
  std::vector<uint64_t> exclues_;                         // per edge, one bit: no triangle taking part has it
  std::vector<uint64_t> bords_;     // per edge, one bit: a triangle on one side only
  std::vector<int64_t> compteNiveaux_;      // per prepared level, the edges taking part it crosses
  std::vector<int64_t> croisementsNiveaux_;  // the same, every edge counted
  std::vector<int32_t> blocPremier_, blocDernier_;  // per block of edges, its levels' range
  unsigned fils_ = 0;
  uint64_t preparation_ = 0;  // counts the preparations: kept lines go with one of them
  suiviCalcul* suivi_ = nullptr;
  int64_t faits_ = 0;  // crossings traced so far
  courbeNiveau courbe_;  // the line handed to the receiver
};

// Lines of levels traced once, kept to be handed over again without tracing them: a value the
// tracer fills and reads (traceurCourbesNiveau::tracer), handed from a count to the drawing after
// it. Only the tracer that kept them, prepared as it was then, reads them: another tracer, or
// the same one prepared anew, lets them go.
class courbesGardees {
 public:
  // The levels kept.
  size_t niveaux() const;

 private:
  friend class traceurCourbesNiveau;
  friend class atelierCourbes;
  // Made the tracer's, as prepared now, for its `n` prepared levels (what it held let go unless
  // it is already).
  void adopter(const traceurCourbesNiveau& traceur, size_t n);
  bool garde(int32_t k) const { return traceurCourbesNiveau::bit(estGarde_, k); }

  const traceurCourbesNiveau* traceur_ = nullptr;
  uint64_t preparation_ = 0;
  std::vector<traceurCourbesNiveau::niveauGarde> lignes_;  // per prepared level, its lines when kept
  std::vector<uint64_t> estGarde_;                         // per prepared level, one bit: kept
  int64_t points_ = 0;
};

// The lowest and highest altitudes of the TIN's vertices (+inf and -inf without a vertex).
void altitudesExtremesMnt(const mntTriangles& tin, double& zmin, double& zmax);

// The engine over the record's levels: the levels of the record for the TIN's altitudes, traced.
// 1 when done, 0 when refused or stopped.
int tracerCourbesNiveau(const mntTriangles& tin, const parametresPlacementCourbes& p, recepteurCourbes& recepteur,
                        messagesCalcul& messages = aucunMessage());
