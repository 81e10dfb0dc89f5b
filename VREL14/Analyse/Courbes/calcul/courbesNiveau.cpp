// The contour-line engine.
//
// Cost. One pass over the edges reads their ends' altitudes (the vertices lie in the order of the
// survey, scattered in memory: the reads are asked for ahead) and keeps, next to the edges, the
// range of the prepared levels each crosses (a rank guessed from the levels' spacing, then checked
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
// Memory beyond the model: eight bytes and three bits an edge, a few numbers a level and a block
// of edges, the buckets (at most kTailleLot entries), the line being traced, and the lines kept.
#include "Analyse/Courbes/calcul/courbesNiveau.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <new>

#include "Geometrie.h"

namespace {

// Bucket entries gathered at once (a batch of levels): 4 MB.
constexpr size_t kTailleLot = 1u << 20;
// Edges a block holds (its range of levels known, to pass it over).
constexpr size_t kBitsBloc = 10;
// A closed line asks for the break every so many points.
constexpr size_t kPasInterruption = 1024;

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
  gardes_.clear();
  estGarde_.clear();
  pointsGardes_ = 0;
  const size_t nK = niveaux.size();
  const int nT = std::max(tin_.nbTriangles(), 0), nE = std::max(tin_.nbSegments(), 0);
  const int nS = tin_.nbSommets();
  niveauxZ_.resize(nK);
  for (size_t k = 0; k < nK; ++k) niveauxZ_[k] = niveaux[k].z;
  const double etendue = nK > 0 ? niveauxZ_.back() - niveauxZ_.front() : 0.0;
  pasNiveaux_ = nK > 1 && etendue > 0.0 ? static_cast<double>(nK - 1) / etendue : 0.0;

  // 1. Every edge's ends, read once: its range of levels, and whether its ends are at one
  // altitude. The ends of the edges a little further on are asked for from memory meanwhile.
  std::vector<plageArete> plages(static_cast<size_t>(nE));
  std::vector<uint64_t> plates(mots(nE), 0);
  constexpr int kAvance = 16;
  auto demander = [&](int e) {
    const segmentMnt& s = tin_.segment(e);
    if (s.p1 >= 0 && s.p1 < nS) __builtin_prefetch(&tin_.sommet(s.p1));
    if (s.p2 >= 0 && s.p2 < nS) __builtin_prefetch(&tin_.sommet(s.p2));
  };
  for (int e = 0; e < std::min(nE, kAvance); ++e) demander(e);
  for (int e = 0; e < nE; ++e) {
    if (e + kAvance < nE) demander(e + kAvance);
    const segmentMnt& s = tin_.segment(e);
    const double a = altitude(s.p1), b = altitude(s.p2);
    if (a == b) poser(plates, static_cast<size_t>(e));
    plageArete& r = plages[static_cast<size_t>(e)];
    if (nK == 0) {
      r = {0, -1};
      continue;
    }
    r.premier = static_cast<int32_t>(rang(std::min(a, b), false));
    r.dernier = static_cast<int32_t>(rang(std::max(a, b), true) - 1);
  }

  // 2. The triangles that take no part: hidden, or flat at their raised altitudes (two sides
  // with their ends at one altitude: the three corners at one altitude).
  std::vector<uint64_t> inactifs(mots(nT), 0);
  auto plat = [&](int e) { return e >= 0 && e < nE && bit(plates, e); };
  for (int t = 0; t < nT; ++t) {
    const triangleMnt& r = tin_.triangle(t);
    if (r.visible == 0 || (plat(r.s1) && plat(r.s2))) poser(inactifs, static_cast<size_t>(t));
  }
  auto actif = [&](int t) { return t >= 0 && !bit(inactifs, t); };

  // 3. The edges no triangle taking part has, the border edges, the crossings of each level
  // (through their differences) and the range of levels of each block of edges.
  exclues_.assign(mots(nE), 0);
  bords_.assign(mots(nE), 0);
  const size_t nB = (static_cast<size_t>(nE) >> kBitsBloc) + 1;
  blocPremier_.assign(nB, static_cast<int32_t>(nK));
  blocDernier_.assign(nB, -1);
  std::vector<int64_t> compte(nK + 1, 0), tous(nK + 1, 0);
  for (int e = 0; e < nE; ++e) {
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
  compteNiveaux_.assign(nK, 0);
  croisementsNiveaux_.assign(nK, 0);
  int64_t courant = 0, courantTous = 0;
  for (size_t k = 0; k < nK; ++k) {
    courant += compte[k];
    courantTous += tous[k];
    compteNiveaux_[k] = courant;
    croisementsNiveaux_[k] = courantTous;
  }
  gardes_.resize(nK);
  estGarde_.assign(mots(static_cast<int>(nK)), 0);
  plages_ = std::move(plages);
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

size_t traceurCourbesNiveau::niveauxGardes() const {
  size_t n = 0;
  for (uint64_t mot : estGarde_) n += static_cast<size_t>(__builtin_popcountll(mot));
  return n;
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
  if (niveaux.empty() || tin_.nbTriangles() <= 0) return 1;
  suiviCalculMuet muet;
  suivi_ = suivi != nullptr ? suivi : &muet;
  faits_ = 0;
  struct finSuivi {
    traceurCourbesNiveau& t;
    ~finSuivi() {
      t.suivi_->fin();
      t.suivi_ = nullptr;
      t.enCours_ = nullptr;
    }
  } fin{*this};
  // Levels that do not increase are not levels of their own (as niveauxCourbes refuses them).
  for (size_t j = 0; j < niveaux.size(); ++j)
    if (!std::isfinite(niveaux[j].z) || (j > 0 && !(niveaux[j].z > niveaux[j - 1].z))) {
      refuserEquidistance(messages_);
      return 0;
    }
  try {
    if (!pret()) throw std::bad_alloc();
    // The prepared index of each level; levels not prepared are prepared now.
    std::vector<int32_t> index;
    if (!indexer(niveaux, index)) {
      preparer(niveaux);
      if (!indexer(niveaux, index)) throw std::bad_alloc();
    }
    const size_t nK = niveaux.size(), nE = plages_.size();
    bloquees_ = exclues_;
    int64_t total = 0;
    for (int32_t k : index) total += compteNiveaux_[static_cast<size_t>(k)];
    if (total > kMaxPointsCourbes) {
      refuserEquidistance(messages_);
      return 0;
    }
    suivi_->debut("Courbes de niveau", total);
    auto garde = [&](size_t j) { return bit(estGarde_, index[j]); };
    std::vector<int32_t> seaux;
    std::vector<size_t> debuts, position;
    std::vector<int32_t> seauDe;
    for (size_t ja = 0; ja < nK;) {
      // A batch of levels whose crossings fit the buckets (at least one level to trace); the
      // kept levels take no room.
      size_t jb = ja, taille = 0;
      bool unATracer = false;
      while (jb < nK) {
        const size_t c = garde(jb) ? 0 : static_cast<size_t>(compteNiveaux_[static_cast<size_t>(index[jb])]);
        if (unATracer && taille + c > kTailleLot) break;
        unATracer = unATracer || !garde(jb);
        taille += c;
        ++jb;
      }
      // The bucket of each prepared level of the batch's span (-1: none).
      const int32_t premierLot = index[ja], dernierLot = index[jb - 1];
      seauDe.assign(static_cast<size_t>(dernierLot - premierLot) + 1, -1);
      debuts.assign(jb - ja + 1, 0);
      for (size_t j = ja; j < jb; ++j) {
        const size_t c = garde(j) ? 0 : static_cast<size_t>(compteNiveaux_[static_cast<size_t>(index[j])]);
        debuts[j - ja + 1] = debuts[j - ja] + c;
        if (!garde(j)) seauDe[static_cast<size_t>(index[j] - premierLot)] = static_cast<int32_t>(j - ja);
      }
      seaux.resize(taille);
      position.assign(debuts.begin(), debuts.end() - 1);
      if (unATracer)
        for (size_t bloc = 0; bloc < blocPremier_.size(); ++bloc) {
          if (blocDernier_[bloc] < premierLot || blocPremier_[bloc] > dernierLot) continue;
          const size_t borne = std::min(nE, (bloc + 1) << kBitsBloc);
          for (size_t e = bloc << kBitsBloc; e < borne; ++e) {
            const plageArete& r = plages_[e];
            const int32_t a = std::max(r.premier, premierLot), b = std::min(r.dernier, dernierLot);
            if (a > b || bit(exclues_, static_cast<int>(e))) continue;
            for (int32_t k = a; k <= b; ++k) {
              const int32_t s = seauDe[static_cast<size_t>(k - premierLot)];
              if (s >= 0) seaux[position[static_cast<size_t>(s)]++] = static_cast<int32_t>(e);
            }
          }
        }
      for (size_t j = ja; j < jb; ++j) {
        const int32_t k = index[j];
        const int fait = garde(j) ? redonner(niveaux[j], k, recepteur)
                                  : tracerNiveau(niveaux[j], k, seaux.data() + debuts[j - ja],
                                                 debuts[j - ja + 1] - debuts[j - ja], recepteur);
        if (!fait) return 0;
      }
      ja = jb;
    }
  } catch (const std::bad_alloc&) {
    messages_.message("\nVous n'avez pas assez d'espace pour cette operation");
    return 0;
  }
  return 1;
}

int traceurCourbesNiveau::redonner(const niveauCourbe& niveau, int32_t k, recepteurCourbes& recepteur) {
  niveauGarde& g = gardes_[static_cast<size_t>(k)];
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
  if (!garder_) {
    pointsGardes_ -= static_cast<int64_t>(g.points.size());
    g = niveauGarde{};
    estGarde_[static_cast<size_t>(k) >> 6] &= ~(uint64_t{1} << (k & 63));
  }
  return 1;
}

int traceurCourbesNiveau::tracerNiveau(const niveauCourbe& niveau, int32_t k, const int32_t* aretes, size_t nombre,
                                       recepteurCourbes& recepteur) {
  const double z = niveau.z;
  courbe_.niveau = z;
  courbe_.maitresse = niveau.maitresse;
  bool interrompu = false;
  // The level's lines are kept when there is room for them (its crossings bound its points).
  enCours_ = nullptr;
  if (garder_ && pointsGardes_ + compteNiveaux_[static_cast<size_t>(k)] <= kMaxPointsGardes) {
    try {
      // Its crossings and a margin for the rings' closing points.
      niveauGarde& g = gardes_[static_cast<size_t>(k)];
      g = niveauGarde{};
      const size_t croisements = static_cast<size_t>(compteNiveaux_[static_cast<size_t>(k)]);
      g.points.reserve(croisements + croisements / 32 + 16);
      enCours_ = &g;
    } catch (const std::bad_alloc&) {
      gardes_[static_cast<size_t>(k)] = niveauGarde{};
    }
  }

  // Open lines start on the crossed border edges, by increasing direction angle of their first
  // step folded into [0, pi] (the lower edge index first on equal angles).
  struct depart {
    double angle;
    int arete;
  };
  std::vector<depart> departs;
  for (size_t i = 0; i < nombre; ++i) {
    const int e = aretes[i];
    if (!bit(bords_, e)) continue;
    const int t1 = triangleCote(e, 0);
    int t = t1 >= 0 ? t1 : triangleCote(e, 1);
    AcGePoint2d p, q;
    if (!pointSurArete(e, z, nullptr, p)) continue;
    const int suivante = sortie(e, &t, k);
    // A level touching the border edge at a corner only has no line there.
    if (suivante < 0 || !pointSurArete(suivante, z, &p, q)) continue;
    double angle = atan2Positive(q.y - p.y, q.x - p.x);
    if (angle > kPi) angle = 2 * kPi - angle;
    departs.push_back({angle, e});
  }
  std::sort(departs.begin(), departs.end(),
            [](const depart& a, const depart& b) { return a.angle < b.angle || (a.angle == b.angle && a.arete < b.arete); });
  for (const depart& d : departs) {
    if (recepteur.interrompu()) return 0;
    if (marquee(d.arete)) continue;
    const int t1 = triangleCote(d.arete, 0);
    const int t = t1 >= 0 ? t1 : triangleCote(d.arete, 1);
    marquer(d.arete);
    courbe_.points.clear();
    aretes_.clear();
    AcGePoint2d p;
    pointSurArete(d.arete, z, nullptr, p);
    courbe_.points.push_back(p);
    aretes_.push_back(d.arete);
    suivre(d.arete, t, z, k, -1, recepteur, interrompu);
    if (interrompu) return 0;
    courbe_.fermee = false;
    if (!donner(recepteur)) return 0;
  }

  // Closed lines start on the crossed inner edges not used yet, in index order; the line enters
  // the triangle whose apex is lower in x, then y.
  for (size_t i = 0; i < nombre; ++i) {
    const int e = aretes[i];
    if (marquee(e)) continue;
    const int t1 = triangleCote(e, 0), t2 = triangleCote(e, 1);
    if (t1 < 0 || t2 < 0) continue;
    if (recepteur.interrompu()) return 0;
    const sommetMnt& a1 = tin_.sommet(tin_.sommetExclu(e, 1));
    const sommetMnt& a2 = tin_.sommet(tin_.sommetExclu(e, 2));
    const int t = (a1.x < a2.x || (a1.x == a2.x && a1.y < a2.y)) ? t1 : t2;
    marquer(e);
    courbe_.points.clear();
    aretes_.clear();
    AcGePoint2d p;
    if (!pointSurArete(e, z, nullptr, p)) continue;
    courbe_.points.push_back(p);
    aretes_.push_back(e);
    const bool boucle = suivre(e, t, z, k, e, recepteur, interrompu);
    if (interrompu) return 0;
    // A ring ends on its first point again; a line that could not close (it met the border or
    // an edge already used, which only a level through vertices can make) stays open.
    if (boucle) {
      courbe_.points.push_back(p);
      aretes_.push_back(e);
    }
    courbe_.fermee = boucle;
    if (!donner(recepteur)) return 0;
  }
  // The edges this level used are free for the next ones.
  for (size_t i = 0; i < nombre; ++i) liberer(aretes[i]);
  if (enCours_ != nullptr) {
    poser(estGarde_, static_cast<size_t>(k));
    pointsGardes_ += static_cast<int64_t>(enCours_->points.size());
    enCours_ = nullptr;
  }
  return 1;
}

bool traceurCourbesNiveau::suivre(int entree, int triangle, double niveau, int32_t k, int fin,
                                  recepteurCourbes& recepteur, bool& interrompu) {
  // Sides found ahead before their points are computed.
  constexpr size_t kAvance = 32;
  int arete = entree;
  for (;;) {
    // The way: the sides crossed next, marked as used.
    chemin_.clear();
    int issue = -1;  // -1: the stretch is full; 0: the line ends; 1: it came back to `fin`
    while (chemin_.size() < kAvance) {
      if (triangle < 0) {
        issue = 0;
        break;
      }
      const int suivante = sortie(arete, &triangle, k);
      if (suivante < 0 || marquee(suivante)) {
        issue = suivante >= 0 && suivante == fin ? 1 : 0;
        break;
      }
      marquer(suivante);
      chemin_.push_back(suivante);
      arete = suivante;
    }
    // The points of the stretch.
    for (size_t i = 0; i < chemin_.size(); ++i) {
      AcGePoint2d p;
      if (!pointSurArete(chemin_[i], niveau, &courbe_.points.back(), p)) {
        // The sides beyond were not reached.
        for (size_t j = i + 1; j < chemin_.size(); ++j) liberer(chemin_[j]);
        return false;
      }
      courbe_.points.push_back(p);
      aretes_.push_back(chemin_[i]);
      if (courbe_.points.size() % kPasInterruption == 0 && recepteur.interrompu()) {
        interrompu = true;
        return false;
      }
    }
    if (issue >= 0) return issue == 1;
  }
}

bool traceurCourbesNiveau::donner(recepteurCourbes& recepteur) {
  const size_t traces = courbe_.points.size();
  faits_ += static_cast<int64_t>(traces);
  compacter(courbe_);
  if (enCours_ != nullptr) {
    try {
      enCours_->points.insert(enCours_->points.end(), courbe_.points.begin(), courbe_.points.end());
      enCours_->lignes.push_back(
          {static_cast<uint32_t>(courbe_.points.size()), static_cast<uint32_t>(traces), courbe_.fermee});
    } catch (const std::bad_alloc&) {
      *enCours_ = niveauGarde{};
      enCours_ = nullptr;
    }
  }
  if (!recepteur.recevoir(courbe_)) return false;
  suivi_->avancer(faits_);
  return true;
}

int traceurCourbesNiveau::sommetCommun(int e1, int e2) const {
  const segmentMnt& a = tin_.segment(e1);
  const segmentMnt& b = tin_.segment(e2);
  if (a.p1 == b.p1 || a.p1 == b.p2) return a.p1;
  if (a.p2 == b.p1 || a.p2 == b.p2) return a.p2;
  return -1;
}

void traceurCourbesNiveau::compacter(courbeNiveau& c) {
  const std::vector<AcGePoint2d>& p = c.points;
  const size_t n = p.size();
  if (n < 3 || aretes_.size() != n) return;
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
    const int s = sommetCommun(aretes_[k], aretes_[k + 1]);
    if (s < 0 || std::fabs(tin_.sommet(s).z - c.niveau) > 2 * tolCourbes) return -1;
    const AcGePoint2d v(tin_.sommet(s).x, tin_.sommet(s).y);
    return v.distanceTo(p[k]) < kRayonSommet && v.distanceTo(p[k + 1]) < kRayonSommet ? s : -1;
  };
  const size_t fin = c.fermee ? n - 1 : n;  // p[fin] closes a ring (its side is the first one's)
  // A ring's last points that pass the vertex its first point is at join the first point's run.
  size_t dernier = fin;
  const int s0 = c.fermee ? autour(fin - 1) : -1;
  if (s0 >= 0)
    while (dernier > 1 && autour(dernier - 1) == s0) --dernier;
  if (dernier <= 1) return;  // a summit's tiny ring stays as traced
  std::vector<AcGePoint2d>& q = compacte_;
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
  if (c.fermee) {
    if (q.size() < 3) return;
    q.push_back(q.front());
  }
  if (q.size() < 2 || q.size() == n) return;
  c.points.swap(q);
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
