// The contour-line engine.
//
// Cost. One pass over the edges reads their ends' altitudes from a packed copy of the vertices'
// (the vertices lie in the order of the survey, scattered in memory: the reads are asked for
// ahead, in an array a third of the vertices' size) and keeps, next to the edges, the range of
// the prepared levels each crosses (a rank guessed from the levels' spacing, then checked
// against the levels themselves); every tracing of those levels or of some of them (a sample, a
// count, the drawing) then reads the ranges in the edges' order, which follows the ground. The
// edges of each level are gathered in buckets, in index order, a batch of levels at a time so
// that the buckets stay small; a block of edges none of whose levels is in the batch is passed
// over. A level then costs its own crossings only: the start edges of its open lines are its
// crossed border edges, taken by increasing direction angle; its closed lines start at its
// crossed inner edges, in index order. A line finds its way a stretch ahead through the ranges
// (the triangles and edges lie along the ground too), and its points are computed afterwards from
// the vertices asked for meanwhile. An edge used by a level is marked by one bit, cleared through
// the level's bucket once the level is traced.
//
// The levels are traced on several threads at once (atelierCourbes.h), each thread with its own
// marks; the preparation and the model are only read meanwhile.
//
// Memory beyond the model: eight bytes and three bits an edge (and eight bytes a vertex while the
// ranges are made), a few numbers a level and a block of edges, the buckets, each thread's marks
// and line being traced, the lines of the levels traced ahead of the receiver, and the lines kept.
#include "Analyse/Courbes/calcul/courbesNiveau.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <new>
#include <utility>

#include "Analyse/Courbes/calcul/atelierCourbes.h"
#include "travauxParalleles.h"
#include "Geometrie.h"

namespace {

// A closed line asks for the break every so many points.
constexpr size_t kPasInterruption = 1024;

// The pieces the passes of the preparation are cut into (whole words of bits, whole blocks of
// edges), the edges worth a thread of their own, and the levels beyond which each thread's
// counts would take too much memory (8 bytes a level, twice).
constexpr size_t kTailleMorceau = size_t{1} << 14;
constexpr int64_t kAretesParFil = 200'000;
constexpr size_t kNiveauxParFil = size_t{1} << 16;

const double kPi = std::acos(-1.0);

void refuserEquidistance(messagesCalcul& messages) {
  messages.message("\nEquidistance trop faible pour ce terrain : courbes non dessinées.");
}

}  // namespace

bool niveauxCourbes(const parametresPlacementCourbes& p, double zmin, double zmax, std::vector<niveauCourbe>& niveaux,
                    messagesCalcul& messages) {
  niveaux.clear();
  if (!std::isfinite(zmin) || !std::isfinite(zmax)) return true;
  // The raised altitudes the lines are traced on.
  const double bas = zmin + tolCourbes, haut = zmax + tolCourbes;
  if (p.mode == kUneSeuleCourbe) {
    if (!std::isfinite(p.altitudeMax)) {
      messages.message("\nAltitude de la courbe incorrecte : courbe non dessinée.");
      return false;
    }
    if (p.altitudeMax >= bas && p.altitudeMax <= haut) niveaux.push_back({p.altitudeMax, true});
    return true;
  }
  const double pas = p.equidistance;
  if (!(pas > 0.0) || !std::isfinite(pas)) {
    char texte[96];
    std::snprintf(texte, sizeof texte, "\nEquidistance incorrecte (%g) : courbes non dessinées.", pas);
    messages.message(texte);
    return false;
  }
  if (!std::isfinite(p.altitudeMin) || !std::isfinite(p.altitudeMax)) {
    messages.message("\nAltitudes des courbes incorrectes : courbes non dessinées.");
    return false;
  }
  const regleNiveaux regle(pas, p.equidistanceMaitresse, 0);
  const double debut = regle.premierNumero(p.altitudeMin);
  // Levels below the model's lowest raised altitude cross nothing: start just below it.
  const double premierUtile = std::floor(bas / pas) - 1.0;
  const double i0 = std::max(debut, premierUtile);
  const double fin = std::min(p.altitudeMax, haut);
  if (!regleNiveaux::numeroComptable(i0)) {
    refuserEquidistance(messages);
    return false;
  }
  if (fin < i0 * pas) return true;
  if ((fin - i0 * pas) / pas > static_cast<double>(kMaxNiveauxCourbes)) {
    refuserEquidistance(messages);
    return false;
  }
  double precedent = -HUGE_VAL;
  for (int64_t i = static_cast<int64_t>(i0);; ++i) {
    const double z = regle.niveau(i);
    if (!(z < p.altitudeMax) || z > haut) break;
    // Levels that the arithmetic cannot tell apart are not levels of their own.
    if (!(z > precedent)) {
      refuserEquidistance(messages);
      niveaux.clear();
      return false;
    }
    precedent = z;
    niveaux.push_back({z, regle.maitre(i)});
  }
  return true;
}

traceurCourbesNiveau::traceurCourbesNiveau(const mntTriangles& tin, messagesCalcul& messages)
    : tin_(tin),
      messages_(messages),
      nbSommets_(tin.nbSommets()),
      nbTriangles_(tin.nbTriangles()),
      nbSegments_(tin.nbSegments()) {}

traceurCourbesNiveau::traceurCourbesNiveau(const mntTriangles& tin, const std::vector<niveauCourbe>& niveaux,
                                           messagesCalcul& messages)
    : traceurCourbesNiveau(tin, messages) {
  try {
    preparer(niveaux);
  } catch (const std::bad_alloc&) {
    plages_ = {};  // prepared again by the first tracing, which says when memory is short
  }
}

void traceurCourbesNiveau::preparer(const std::vector<niveauCourbe>& niveaux) {
  plages_ = {};
  ++preparation_;  // the lines kept for the levels prepared before are no longer theirs
  const size_t nK = niveaux.size();
  const int nT = std::max(tin_.nbTriangles(), 0), nE = std::max(tin_.nbSegments(), 0);
  const int nS = tin_.nbSommets();
  niveauxZ_.resize(nK);
  for (size_t k = 0; k < nK; ++k) niveauxZ_[k] = niveaux[k].z;
  const double etendue = nK > 0 ? niveauxZ_.back() - niveauxZ_.front() : 0.0;
  pasNiveaux_ = nK > 1 && etendue > 0.0 ? static_cast<double>(nK - 1) / etendue : 0.0;

  // The passes over the edges and the triangles are cut into pieces of whole words of bits (and
  // whole blocks of edges) that threads take in turn: each piece writes its own words only.
  const unsigned fils = filsPour(nE, kAretesParFil);
  const size_t morceauxE = (static_cast<size_t>(nE) + kTailleMorceau - 1) / kTailleMorceau;
  const size_t morceauxT = (static_cast<size_t>(nT) + kTailleMorceau - 1) / kTailleMorceau;
  auto bornes = [](size_t m, int n) {
    return std::pair<int, int>(static_cast<int>(m * kTailleMorceau),
                               static_cast<int>(std::min((m + 1) * kTailleMorceau, static_cast<size_t>(n))));
  };

  // 0. The vertices' raised altitudes, in their order, packed: the edges' ends are read from
  // there, a third of the vertices' memory (where the vertices keep the order of a shuffled
  // file, the edges, which follow the ground, read them at random places).
  const size_t morceauxS = (static_cast<size_t>(std::max(nS, 0)) + kTailleMorceau - 1) / kTailleMorceau;
  std::vector<double, sansInit<double>> altitudes(static_cast<size_t>(std::max(nS, 0)));
  executerEnParallele(morceauxS, fils, [&](size_t m, unsigned) {
    const auto [debut, fin] = bornes(m, nS);
    for (int v = debut; v < fin; ++v) altitudes[static_cast<size_t>(v)] = altitude(v);
  });

  // 1. Every edge's ends, read once: its range of levels, and whether its ends are at one
  // altitude. The ends of the edges a little further on are asked for from memory meanwhile.
  std::vector<plageArete, sansInit<plageArete>> plages(static_cast<size_t>(nE));
  std::vector<uint64_t> plates(mots(nE), 0);
  executerEnParallele(morceauxE, fils, [&](size_t m, unsigned) {
    const auto [debut, fin] = bornes(m, nE);
    constexpr int kAvance = 16;
    auto demander = [&](int e) {
      const segmentMnt& s = tin_.segment(e);
      if (s.p1 >= 0 && s.p1 < nS) __builtin_prefetch(&altitudes[static_cast<size_t>(s.p1)]);
      if (s.p2 >= 0 && s.p2 < nS) __builtin_prefetch(&altitudes[static_cast<size_t>(s.p2)]);
    };
    for (int e = debut; e < std::min(fin, debut + kAvance); ++e) demander(e);
    for (int e = debut; e < fin; ++e) {
      if (e + kAvance < fin) demander(e + kAvance);
      const segmentMnt& s = tin_.segment(e);
      const double a = altitudes[static_cast<size_t>(s.p1)], b = altitudes[static_cast<size_t>(s.p2)];
      if (a == b) poser(plates, static_cast<size_t>(e));
      plageArete& r = plages[static_cast<size_t>(e)];
      if (nK == 0) {
        r = {0, -1};
        continue;
      }
      r.premier = static_cast<int32_t>(rang(std::min(a, b), false));
      r.dernier = static_cast<int32_t>(rang(std::max(a, b), true) - 1);
    }
  });
  std::vector<double, sansInit<double>>().swap(altitudes);

  // 2. The triangles that take no part: hidden, or flat at their raised altitudes (two sides
  // with their ends at one altitude: the three corners at one altitude).
  std::vector<uint64_t> inactifs(mots(nT), 0);
  auto plat = [&](int e) { return e >= 0 && e < nE && bit(plates, e); };
  executerEnParallele(morceauxT, fils, [&](size_t m, unsigned) {
    const auto [debut, fin] = bornes(m, nT);
    for (int t = debut; t < fin; ++t) {
      const triangleMnt& r = tin_.triangle(t);
      if (r.visible == 0 || (plat(r.s1) && plat(r.s2))) poser(inactifs, static_cast<size_t>(t));
    }
  });
  auto actif = [&](int t) { return t >= 0 && !bit(inactifs, t); };

  // 3. The edges no triangle taking part has, the border edges, the crossings of each level
  // (through their differences, one list of them a thread) and the range of levels of each
  // block of edges.
  exclues_.assign(mots(nE), 0);
  bords_.assign(mots(nE), 0);
  const size_t nB = (static_cast<size_t>(nE) >> kBitsBloc) + 1;
  blocPremier_.assign(nB, static_cast<int32_t>(nK));
  blocDernier_.assign(nB, -1);
  // Over many levels, the lists a thread would take too much memory: one thread then.
  const unsigned filsDifferences = nK <= kNiveauxParFil ? fils : 1;
  std::vector<std::vector<int64_t>> comptes(filsDifferences, std::vector<int64_t>(nK + 1, 0));
  std::vector<std::vector<int64_t>> touss(filsDifferences, std::vector<int64_t>(nK + 1, 0));
  executerEnParallele(morceauxE, filsDifferences, [&](size_t m, unsigned f) {
    const auto [debut, fin] = bornes(m, nE);
    std::vector<int64_t>& compte = comptes[f];
    std::vector<int64_t>& tous = touss[f];
    for (int e = debut; e < fin; ++e) {
      const int t1 = triangleCote(e, 0), t2 = triangleCote(e, 1);
      if ((t1 >= 0) != (t2 >= 0)) poser(bords_, static_cast<size_t>(e));
      const bool exclue = !actif(t1) && !actif(t2);
      if (exclue) poser(exclues_, static_cast<size_t>(e));
      const plageArete& r = plages[static_cast<size_t>(e)];
      if (r.dernier < r.premier) continue;
      ++tous[static_cast<size_t>(r.premier)];
      --tous[static_cast<size_t>(r.dernier) + 1];
      if (exclue) continue;
      ++compte[static_cast<size_t>(r.premier)];
      --compte[static_cast<size_t>(r.dernier) + 1];
      const size_t bloc = static_cast<size_t>(e) >> kBitsBloc;
      blocPremier_[bloc] = std::min(blocPremier_[bloc], r.premier);
      blocDernier_[bloc] = std::max(blocDernier_[bloc], r.dernier);
    }
  });
  std::vector<int64_t>& compte = comptes[0];
  std::vector<int64_t>& tous = touss[0];
  for (unsigned f = 1; f < filsDifferences; ++f)
    for (size_t k = 0; k <= nK; ++k) {
      compte[k] += comptes[f][k];
      tous[k] += touss[f][k];
    }
  compteNiveaux_.assign(nK, 0);
  croisementsNiveaux_.assign(nK, 0);
  int64_t courant = 0, courantTous = 0;
  for (size_t k = 0; k < nK; ++k) {
    courant += compte[k];
    courantTous += tous[k];
    compteNiveaux_[k] = courant;
    croisementsNiveaux_[k] = courantTous;
  }
  plages_ = std::move(plages);
}

unsigned traceurCourbesNiveau::filsPour(int64_t travail, int64_t parFil) const {
  if (fils_ > 0) return std::min(fils_, kMaxFils);
  return static_cast<unsigned>(std::min<int64_t>({travail / parFil + 1, filsCalculDisponibles(), kMaxFils}));
}

bool traceurCourbesNiveau::indexer(const std::vector<niveauCourbe>& niveaux, std::vector<int32_t>& index) const {
  index.clear();
  if (!prepare()) return false;
  index.reserve(niveaux.size());
  for (const niveauCourbe& n : niveaux) {
    const auto it = std::lower_bound(niveauxZ_.begin(), niveauxZ_.end(), n.z);
    if (it == niveauxZ_.end() || *it != n.z) return false;
    const int32_t k = static_cast<int32_t>(it - niveauxZ_.begin());
    if (!index.empty() && k <= index.back()) return false;
    index.push_back(k);
  }
  return true;
}

size_t courbesGardees::niveaux() const {
  size_t n = 0;
  for (uint64_t mot : estGarde_) n += static_cast<size_t>(__builtin_popcountll(mot));
  return n;
}

void courbesGardees::adopter(const traceurCourbesNiveau& traceur, size_t n) {
  if (traceur_ == &traceur && preparation_ == traceur.preparation_ && lignes_.size() == n) return;
  traceur_ = &traceur;
  preparation_ = traceur.preparation_;
  lignes_ = {};
  lignes_.resize(n);
  estGarde_.assign((n + 63) / 64, 0);
  points_ = 0;
}

int64_t traceurCourbesNiveau::croisements(const std::vector<niveauCourbe>& niveaux) {
  std::vector<int32_t> index;
  try {
    if (!indexer(niveaux, index)) {
      preparer(niveaux);
      indexer(niveaux, index);
    }
  } catch (const std::bad_alloc&) {
    return -1;
  }
  int64_t total = 0;
  for (int32_t k : index) total += croisementsNiveaux_[static_cast<size_t>(k)];
  return total;
}

int traceurCourbesNiveau::triangleCote(int arete, int cote) const {
  const segmentMnt& s = tin_.segment(arete);
  const int t = cote == 0 ? s.tri1 : s.tri2;
  return t >= 0 && t < tin_.nbTriangles() ? t : -1;
}

int traceurCourbesNiveau::autreTriangle(int arete, int triangle) const {
  const int t1 = triangleCote(arete, 0);
  return t1 == triangle ? triangleCote(arete, 1) : t1;
}

bool traceurCourbesNiveau::traverse(int arete, double niveau) const {
  const segmentMnt& s = tin_.segment(arete);
  const double a = altitude(s.p1), b = altitude(s.p2);
  return a <= b ? (a <= niveau && niveau <= b) : (b <= niveau && niveau <= a);
}

int traceurCourbesNiveau::segmentSuivantNiveau(int arete, int* triangle, double niveau) const {
  const int t = *triangle;
  if (t < 0 || t >= tin_.nbTriangles() || !pret()) return -1;
  int choisie = -1;
  for (int k = 0; k < 3; ++k) {
    const int e = tin_.cote(t, k);
    if (e != arete && e >= 0 && e < tin_.nbSegments() && traverse(e, niveau)) choisie = e;
  }
  if (choisie >= 0) *triangle = autreTriangle(choisie, t);
  return choisie;
}

int traceurCourbesNiveau::sortie(int arete, int* triangle, int32_t k) const {
  const int t = *triangle;
  const triangleMnt& r = tin_.triangle(t);
  int choisie = -1;
  for (const int e : {r.s1, r.s2, r.s3})
    if (e != arete && e >= 0 && e < nbSegments_ && croise(e, k)) choisie = e;
  if (choisie >= 0) {
    const segmentMnt& s = tin_.segment(choisie);
    // The ends, for the point computed later, and the next triangle's sides, asked for now.
    __builtin_prefetch(&tin_.sommet(s.p1));
    __builtin_prefetch(&tin_.sommet(s.p2));
    const int suivant = autreTriangle(choisie, t);
    *triangle = suivant;
    if (suivant >= 0) {
      const triangleMnt& n = tin_.triangle(suivant);
      for (const int e : {n.s1, n.s2, n.s3})
        if (e >= 0 && e < nbSegments_) {
          __builtin_prefetch(&plages_[static_cast<size_t>(e)]);
          __builtin_prefetch(&tin_.segment(e));
        }
    }
  }
  return choisie;
}

bool traceurCourbesNiveau::pointSurArete(int arete, double niveau, const AcGePoint2d* precedent, AcGePoint2d& out) const {
  const segmentMnt& s = tin_.segment(arete);
  const double za = altitude(s.p1), zb = altitude(s.p2);
  if (za != niveau && zb != niveau) {
    // The common case, in the arithmetic of pointAAltitude.
    if (zb == za) return false;
    const double ax = tin_.sommet(s.p1).x, ay = tin_.sommet(s.p1).y;
    const double t = (niveau - za) / (zb - za);
    out.set(ax + t * (tin_.sommet(s.p2).x - ax), ay + t * (tin_.sommet(s.p2).y - ay));
    return true;
  }
  // An end on the level: pointAAltitude chooses it.
  sommetMnt a = tin_.sommet(s.p1), b = tin_.sommet(s.p2);
  a.z = za;
  b.z = zb;
  sommetMnt p{}, avant{};
  if (precedent != nullptr) {
    avant.x = precedent->x;
    avant.y = precedent->y;
  }
  if (!pointAAltitude(&p, &a, &b, precedent != nullptr ? &avant : nullptr, niveau)) return false;
  out.set(p.x, p.y);
  return true;
}

int64_t traceurCourbesNiveau::rang(double v, bool strict) const {
  const std::vector<double>& z = niveauxZ_;
  const int64_t n = static_cast<int64_t>(z.size());
  const double guess = (v - z.front()) * pasNiveaux_;
  int64_t k = !(guess > 0.0) ? 0 : (guess >= static_cast<double>(n) ? n : static_cast<int64_t>(guess));
  // The guess moved to the first level at or above v (above, strictly): the levels increase.
  if (strict) {
    while (k > 0 && z[static_cast<size_t>(k - 1)] > v) --k;
    while (k < n && z[static_cast<size_t>(k)] <= v) ++k;
  } else {
    while (k > 0 && z[static_cast<size_t>(k - 1)] >= v) --k;
    while (k < n && z[static_cast<size_t>(k)] < v) ++k;
  }
  return k;
}

int traceurCourbesNiveau::tracer(const std::vector<niveauCourbe>& niveaux, recepteurCourbes& recepteur,
                                  suiviCalcul* suivi) {
  return tracerAvec(niveaux, recepteur, suivi, nullptr, false);
}

int traceurCourbesNiveau::tracer(const std::vector<niveauCourbe>& niveaux, recepteurCourbes& recepteur,
                                  courbesGardees& gardees, suiviCalcul* suivi) {
  return tracerAvec(niveaux, recepteur, suivi, &gardees, true);
}

int traceurCourbesNiveau::tracer(const std::vector<niveauCourbe>& niveaux, recepteurCourbes& recepteur,
                                  courbesGardees&& gardees, suiviCalcul* suivi) {
  return tracerAvec(niveaux, recepteur, suivi, &gardees, false);
}

int traceurCourbesNiveau::tracerAvec(const std::vector<niveauCourbe>& niveaux, recepteurCourbes& recepteur,
                                      suiviCalcul* suivi, courbesGardees* gardees, bool garder) {
  if (niveaux.empty() || tin_.nbTriangles() <= 0) return 1;
  suiviCalculMuet muet;
  suivi_ = suivi != nullptr ? suivi : &muet;
  faits_ = 0;
  struct finSuivi {
    traceurCourbesNiveau& t;
    ~finSuivi() {
      t.suivi_->fin();
      t.suivi_ = nullptr;
    }
  } fin{*this};
  // Levels that do not increase are not levels of their own (as niveauxCourbes refuses them).
  for (size_t j = 0; j < niveaux.size(); ++j)
    if (!std::isfinite(niveaux[j].z) || (j > 0 && !(niveaux[j].z > niveaux[j - 1].z))) {
      refuserEquidistance(messages_);
      return 0;
    }
  int fait = 0;
  try {
    if (!pret()) throw std::bad_alloc();
    // The prepared index of each level; levels not prepared are prepared now.
    std::vector<int32_t> index;
    if (!indexer(niveaux, index)) {
      preparer(niveaux);
      if (!indexer(niveaux, index)) throw std::bad_alloc();
    }
    int64_t total = 0;
    for (int32_t k : index) total += compteNiveaux_[static_cast<size_t>(k)];
    if (total > kMaxPointsCourbes) {
      refuserEquidistance(messages_);
      return 0;
    }
    if (gardees != nullptr) gardees->adopter(*this, niveauxZ_.size());
    suivi_->debut("Courbes de niveau", total);
    atelierCourbes atelier(*this, niveaux, index, gardees, garder);
    atelier.preparer();
    fait = atelier.remettre(recepteur);
  } catch (const std::bad_alloc&) {
    fait = -1;
  }
  if (fait < 0) {
    messages_.message("\nVous n'avez pas assez d'espace pour cette operation");
    return 0;
  }
  return fait;
}

int traceurCourbesNiveau::donnerNiveau(const niveauCourbe& niveau, const niveauGarde& g, recepteurCourbes& recepteur) {
  courbe_.niveau = niveau.z;
  courbe_.maitresse = niveau.maitresse;
  size_t debut = 0;
  for (const ligneGardee& l : g.lignes) {
    if (recepteur.interrompu()) return 0;
    courbe_.points.assign(g.points.begin() + static_cast<ptrdiff_t>(debut),
                          g.points.begin() + static_cast<ptrdiff_t>(debut + l.nombre));
    courbe_.fermee = l.fermee;
    debut += l.nombre;
    faits_ += l.traces;
    if (!recepteur.recevoir(courbe_)) return 0;
    suivi_->avancer(faits_);
  }
  return 1;
}

bool traceurCourbesNiveau::tracerNiveau(etatTrace& e, double z, int32_t k, const int32_t* aretes, size_t nombre,
                                        niveauGarde& lignes, const std::atomic<bool>& arret) const {
  lignes.points.clear();
  lignes.lignes.clear();
  // Its crossings bound its points, with a margin for the rings' closing points.
  const size_t croisements = static_cast<size_t>(compteNiveaux_[static_cast<size_t>(k)]);
  lignes.points.reserve(croisements + croisements / 8 + 16);
  e.ligne = &lignes.points;
  bool interrompu = false;

  // Open lines start on the crossed border edges, by increasing direction angle of their first
  // step folded into [0, pi] (the lower edge index first on equal angles).
  std::vector<depart>& departs = e.departs;
  departs.clear();
  for (size_t i = 0; i < nombre; ++i) {
    const int a = aretes[i];
    if (!bit(bords_, a)) continue;
    const int t1 = triangleCote(a, 0);
    int t = t1 >= 0 ? t1 : triangleCote(a, 1);
    AcGePoint2d p, q;
    if (!pointSurArete(a, z, nullptr, p)) continue;
    const int suivante = sortie(a, &t, k);
    // A level touching the border edge at a corner only has no line there.
    if (suivante < 0 || !pointSurArete(suivante, z, &p, q)) continue;
    double angle = atan2Positive(q.y - p.y, q.x - p.x);
    if (angle > kPi) angle = 2 * kPi - angle;
    departs.push_back({angle, a});
  }
  std::sort(departs.begin(), departs.end(),
            [](const depart& a, const depart& b) { return a.angle < b.angle || (a.angle == b.angle && a.arete < b.arete); });
  for (const depart& d : departs) {
    if (arret.load(std::memory_order_relaxed)) return false;
    if (marquee(e, d.arete)) continue;
    const int t1 = triangleCote(d.arete, 0);
    const int t = t1 >= 0 ? t1 : triangleCote(d.arete, 1);
    marquer(e, d.arete);
    e.debut = lignes.points.size();
    e.aretes.clear();
    AcGePoint2d p;
    pointSurArete(d.arete, z, nullptr, p);
    lignes.points.push_back(p);
    e.aretes.push_back(d.arete);
    suivre(e, d.arete, t, z, k, -1, arret, interrompu);
    if (interrompu) return false;
    ajouterLigne(e, z, false, lignes);
  }

  // Closed lines start on the crossed inner edges not used yet, in index order; the line enters
  // the triangle whose apex is lower in x, then y.
  for (size_t i = 0; i < nombre; ++i) {
    const int a = aretes[i];
    if (marquee(e, a)) continue;
    const int t1 = triangleCote(a, 0), t2 = triangleCote(a, 1);
    if (t1 < 0 || t2 < 0) continue;
    if (arret.load(std::memory_order_relaxed)) return false;
    const sommetMnt& a1 = tin_.sommet(tin_.sommetExclu(a, 1));
    const sommetMnt& a2 = tin_.sommet(tin_.sommetExclu(a, 2));
    const int t = (a1.x < a2.x || (a1.x == a2.x && a1.y < a2.y)) ? t1 : t2;
    marquer(e, a);
    e.debut = lignes.points.size();
    e.aretes.clear();
    AcGePoint2d p;
    if (!pointSurArete(a, z, nullptr, p)) continue;
    lignes.points.push_back(p);
    e.aretes.push_back(a);
    const bool boucle = suivre(e, a, t, z, k, a, arret, interrompu);
    if (interrompu) return false;
    // A ring ends on its first point again; a line that could not close (it met the border or
    // an edge already used, which only a level through vertices can make) stays open.
    if (boucle) {
      lignes.points.push_back(p);
      e.aretes.push_back(a);
    }
    ajouterLigne(e, z, boucle, lignes);
  }
  // The edges this level used are free for the next ones.
  for (size_t i = 0; i < nombre; ++i) liberer(e, aretes[i]);
  return true;
}

bool traceurCourbesNiveau::suivre(etatTrace& e, int entree, int triangle, double niveau, int32_t k, int fin,
                                  const std::atomic<bool>& arret, bool& interrompu) const {
  // Sides found ahead before their points are computed.
  constexpr size_t kAvance = 32;
  int arete = entree;
  for (;;) {
    // The way: the sides crossed next, marked as used.
    e.chemin.clear();
    int issue = -1;  // -1: the stretch is full; 0: the line ends; 1: it came back to `fin`
    while (e.chemin.size() < kAvance) {
      if (triangle < 0) {
        issue = 0;
        break;
      }
      const int suivante = sortie(arete, &triangle, k);
      if (suivante < 0 || marquee(e, suivante)) {
        issue = suivante >= 0 && suivante == fin ? 1 : 0;
        break;
      }
      marquer(e, suivante);
      e.chemin.push_back(suivante);
      arete = suivante;
    }
    // The points of the stretch.
    for (size_t i = 0; i < e.chemin.size(); ++i) {
      AcGePoint2d p;
      if (!pointSurArete(e.chemin[i], niveau, &e.ligne->back(), p)) {
        // The sides beyond were not reached.
        for (size_t j = i + 1; j < e.chemin.size(); ++j) liberer(e, e.chemin[j]);
        return false;
      }
      e.ligne->push_back(p);
      e.aretes.push_back(e.chemin[i]);
      if ((e.ligne->size() - e.debut) % kPasInterruption == 0 && arret.load(std::memory_order_relaxed)) {
        interrompu = true;
        return false;
      }
    }
    if (issue >= 0) return issue == 1;
  }
}

void traceurCourbesNiveau::ajouterLigne(etatTrace& e, double z, bool fermee, niveauGarde& lignes) const {
  const size_t traces = lignes.points.size() - e.debut;
  compacter(e, z, fermee);
  lignes.lignes.push_back(
      {static_cast<uint32_t>(lignes.points.size() - e.debut), static_cast<uint32_t>(traces), fermee});
}

int traceurCourbesNiveau::sommetCommun(int e1, int e2) const {
  const segmentMnt& a = tin_.segment(e1);
  const segmentMnt& b = tin_.segment(e2);
  if (a.p1 == b.p1 || a.p1 == b.p2) return a.p1;
  if (a.p2 == b.p1 || a.p2 == b.p2) return a.p2;
  return -1;
}

void traceurCourbesNiveau::compacter(etatTrace& e, double niveau, bool fermee) const {
  const AcGePoint2d* p = e.ligne->data() + e.debut;
  const size_t n = e.ligne->size() - e.debut;
  if (n < 3 || e.aretes.size() != n) return;
  // Two points of a run round a vertex are within 2 kRayonSommet of each other: a line without
  // two points in a row that close (with a margin for rounding) has nothing to leave out.
  constexpr double kProches = 3 * kRayonSommet;
  bool proches = false;
  for (size_t k = 0; k + 1 < n && !proches; ++k) {
    const double dx = p[k + 1].x - p[k].x, dy = p[k + 1].y - p[k].y;
    proches = dx * dx + dy * dy < kProches * kProches;
  }
  if (!proches) return;
  // The vertex on the level that the sides of points k and k + 1 meet at, with both points
  // within kRayonSommet of it; -1 when none.
  auto autour = [&](size_t k) {
    const int s = sommetCommun(e.aretes[k], e.aretes[k + 1]);
    if (s < 0 || std::fabs(tin_.sommet(s).z - niveau) > 2 * tolCourbes) return -1;
    const AcGePoint2d v(tin_.sommet(s).x, tin_.sommet(s).y);
    return v.distanceTo(p[k]) < kRayonSommet && v.distanceTo(p[k + 1]) < kRayonSommet ? s : -1;
  };
  const size_t fin = fermee ? n - 1 : n;  // p[fin] closes a ring (its side is the first one's)
  // A ring's last points that pass the vertex its first point is at join the first point's run.
  size_t dernier = fin;
  const int s0 = fermee ? autour(fin - 1) : -1;
  if (s0 >= 0)
    while (dernier > 1 && autour(dernier - 1) == s0) --dernier;
  if (dernier <= 1) return;  // a summit's tiny ring stays as traced
  std::vector<AcGePoint2d>& q = e.compacte;
  q.clear();
  for (size_t i = 0; i < dernier;) {
    int s = -1;
    size_t j = i;
    if (i + 1 < n && (s = autour(i)) >= 0)
      while (j + 1 < dernier && autour(j) == s) ++j;
    if (i == 0 && dernier < fin) s = s0;
    if (s < 0) {
      q.push_back(p[i]);
      ++i;
      continue;
    }
    // One point for the run: its first, on the raised surface, when it is that close to the
    // vertex; else the vertex, so that the line still runs on the triangles' sides.
    const AcGePoint2d v(tin_.sommet(s).x, tin_.sommet(s).y);
    q.push_back(v.distanceTo(p[i]) < kLongueurNulle / 2 ? p[i] : v);
    i = j + 1;
  }
  if (fermee) {
    if (q.size() < 3) return;
    q.push_back(q.front());
  }
  if (q.size() < 2 || q.size() == n) return;
  e.ligne->resize(e.debut);
  e.ligne->insert(e.ligne->end(), q.begin(), q.end());
}

void altitudesExtremesMnt(const mntTriangles& tin, double& zmin, double& zmax) {
  zmin = HUGE_VAL;
  zmax = -HUGE_VAL;
  for (int i = 0; i < tin.nbSommets(); ++i) {
    const double z = tin.sommet(i).z;
    zmin = std::min(zmin, z);
    zmax = std::max(zmax, z);
  }
}

int tracerCourbesNiveau(const mntTriangles& tin, const parametresPlacementCourbes& p, recepteurCourbes& recepteur,
                        messagesCalcul& messages) {
  double zmin, zmax;
  altitudesExtremesMnt(tin, zmin, zmax);
  std::vector<niveauCourbe> niveaux;
  if (!niveauxCourbes(p, zmin, zmax, niveaux, messages)) return 0;
  traceurCourbesNiveau traceur(tin, messages);
  return traceur.tracer(niveaux, recepteur);
}
