// The contour-line engine.
//
// Cost. The range of levels that cross an edge follows from its ends' altitudes (a rank guessed
// from the levels' spacing, then checked against the levels themselves), and the edges of each
// level are gathered in buckets, in index order, a batch of levels at a time so that the buckets
// stay small; a block of edges none of whose levels is in the batch is passed over. A level then
// costs its own crossings only: the start edges of its open lines are its crossed border edges,
// taken by increasing direction angle; its closed lines start at its crossed inner edges, in
// index order. An edge used by a level is marked by one bit, cleared through the level's bucket
// once the level is traced.
//
// Memory beyond the model: two bits an edge, a few numbers a block of edges, the buckets (at
// most kTailleLot entries) and the line being traced.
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
    : tin_(tin), messages_(messages) {
  try {
    initialiser();
  } catch (const std::bad_alloc&) {
    exclues_.clear();
    nbSegments_ = -1;
  }
}

void traceurCourbesNiveau::initialiser() {
  const int nT = std::max(tin_.nbTriangles(), 0), nE = std::max(tin_.nbSegments(), 0);
  // The triangles that take no part: hidden, or flat at their raised altitudes.
  std::vector<uint64_t> inactifs(mots(nT), 0);
  for (int t = 0; t < nT; ++t) {
    int s[3];
    tin_.sommetsTriangle(t, s);
    const double z0 = altitude(s[0]);
    if (tin_.triangle(t).visible == 0 || (altitude(s[1]) == z0 && altitude(s[2]) == z0))
      inactifs[static_cast<size_t>(t) >> 6] |= uint64_t{1} << (t & 63);
  }
  auto actif = [&](int t) { return t >= 0 && !bit(inactifs, t); };
  exclues_.assign(mots(nE), 0);
  bords_.assign(mots(nE), 0);
  for (int e = 0; e < nE; ++e) {
    const int t1 = triangleCote(e, 0), t2 = triangleCote(e, 1);
    if (!actif(t1) && !actif(t2)) exclues_[static_cast<size_t>(e) >> 6] |= uint64_t{1} << (e & 63);
    if ((t1 >= 0) != (t2 >= 0)) bords_[static_cast<size_t>(e) >> 6] |= uint64_t{1} << (e & 63);
  }
  nbSommets_ = tin_.nbSommets();
  nbTriangles_ = tin_.nbTriangles();
  nbSegments_ = tin_.nbSegments();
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
  return sortie(arete, triangle, niveau);
}

int traceurCourbesNiveau::sortie(int arete, int* triangle, double niveau) const {
  const int t = *triangle;
  int cotes[3];
  for (int k = 0; k < 3; ++k) {
    const int e = tin_.cote(t, k);
    cotes[k] = e != arete && e >= 0 && e < tin_.nbSegments() ? e : -1;
    // The triangle beyond is asked for from memory while the altitudes come.
    if (cotes[k] >= 0) {
      const segmentMnt& s = tin_.segment(e);
      const int auDela = s.tri1 == t ? s.tri2 : s.tri1;
      if (auDela >= 0 && auDela < tin_.nbTriangles()) __builtin_prefetch(&tin_.triangle(auDela));
    }
  }
  int choisie = -1;
  for (int k = 0; k < 3; ++k)
    if (cotes[k] >= 0 && traverse(cotes[k], niveau)) choisie = cotes[k];
  if (choisie >= 0) {
    const int suivant = autreTriangle(choisie, t);
    *triangle = suivant;
    // The sides of the next triangle asked for in turn, while the crossing point is computed.
    if (suivant >= 0)
      for (int k = 0; k < 3; ++k) {
        const int e = tin_.cote(suivant, k);
        if (e >= 0 && e < tin_.nbSegments()) __builtin_prefetch(&tin_.segment(e));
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

void traceurCourbesNiveau::plage(size_t arete, int64_t& premier, int64_t& dernier) const {
  premier = 0;
  dernier = -1;
  if (bit(exclues_, static_cast<int>(arete))) return;
  const segmentMnt& s = tin_.segment(arete);
  const double a = altitude(s.p1), b = altitude(s.p2);
  premier = rang(std::min(a, b), false);
  dernier = rang(std::max(a, b), true) - 1;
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
    }
  } fin{*this};
  try {
    if (!pret()) throw std::bad_alloc();
    const size_t nK = niveaux.size(), nE = static_cast<size_t>(tin_.nbSegments());
    niveauxZ_.resize(nK);
    for (size_t k = 0; k < nK; ++k) niveauxZ_[k] = niveaux[k].z;
    const double etendue = niveauxZ_.back() - niveauxZ_.front();
    pasNiveaux_ = nK > 1 && etendue > 0.0 ? static_cast<double>(nK - 1) / etendue : 0.0;
    bloquees_ = exclues_;
    // Crossings per level (through their differences), then the total against the limit; the
    // range of levels of each block of edges.
    const size_t nB = (nE >> kBitsBloc) + 1;
    std::vector<int64_t> compte(nK + 1, 0);
    std::vector<int64_t> blocPremier(nB, static_cast<int64_t>(nK)), blocDernier(nB, -1);
    for (size_t e = 0; e < nE; ++e) {
      int64_t a, b;
      plage(e, a, b);
      if (b < a) continue;
      ++compte[static_cast<size_t>(a)];
      --compte[static_cast<size_t>(b) + 1];
      const size_t bloc = e >> kBitsBloc;
      blocPremier[bloc] = std::min(blocPremier[bloc], a);
      blocDernier[bloc] = std::max(blocDernier[bloc], b);
    }
    int64_t total = 0, courant = 0;
    for (size_t k = 0; k < nK; ++k) {
      courant += compte[k];
      compte[k] = courant;
      total += courant;
    }
    if (total > kMaxPointsCourbes) {
      refuserEquidistance(messages_);
      return 0;
    }
    suivi_->debut("Courbes de niveau", total);
    std::vector<int32_t> seaux;
    std::vector<size_t> debuts, position;
    for (size_t ka = 0; ka < nK;) {
      // A batch of levels whose crossings fit the buckets (at least one level).
      size_t kb = ka, taille = 0;
      while (kb < nK && (kb == ka || taille + static_cast<size_t>(compte[kb]) <= kTailleLot))
        taille += static_cast<size_t>(compte[kb++]);
      debuts.assign(kb - ka + 1, 0);
      for (size_t k = ka; k < kb; ++k) debuts[k - ka + 1] = debuts[k - ka] + static_cast<size_t>(compte[k]);
      seaux.resize(taille);
      position.assign(debuts.begin(), debuts.end() - 1);
      const int64_t premierLot = static_cast<int64_t>(ka), dernierLot = static_cast<int64_t>(kb) - 1;
      for (size_t bloc = 0; bloc < nB; ++bloc) {
        if (blocDernier[bloc] < premierLot || blocPremier[bloc] > dernierLot) continue;
        const size_t borne = std::min(nE, (bloc + 1) << kBitsBloc);
        for (size_t e = bloc << kBitsBloc; e < borne; ++e) {
          int64_t a, b;
          plage(e, a, b);
          a = std::max(a, premierLot);
          b = std::min(b, dernierLot);
          for (int64_t k = a; k <= b; ++k) seaux[position[static_cast<size_t>(k) - ka]++] = static_cast<int32_t>(e);
        }
      }
      for (size_t k = ka; k < kb; ++k) {
        if (!tracerNiveau(niveaux[k], seaux.data() + debuts[k - ka], debuts[k - ka + 1] - debuts[k - ka], recepteur))
          return 0;
      }
      ka = kb;
    }
  } catch (const std::bad_alloc&) {
    messages_.message("\nVous n'avez pas assez d'espace pour cette operation");
    return 0;
  }
  return 1;
}

int traceurCourbesNiveau::tracerNiveau(const niveauCourbe& niveau, const int32_t* aretes, size_t nombre,
                                       recepteurCourbes& recepteur) {
  const double z = niveau.z;
  courbe_.niveau = z;
  courbe_.maitresse = niveau.maitresse;
  bool interrompu = false;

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
    const int suivante = sortie(e, &t, z);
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
    suivre(d.arete, t, z, -1, recepteur, interrompu);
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
    const bool boucle = suivre(e, t, z, e, recepteur, interrompu);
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
  return 1;
}

bool traceurCourbesNiveau::suivre(int entree, int triangle, double niveau, int fin, recepteurCourbes& recepteur,
                                  bool& interrompu) {
  int arete = entree;
  while (triangle >= 0) {
    const int suivante = sortie(arete, &triangle, niveau);
    if (suivante < 0) return false;
    if (suivante == fin) return true;
    if (marquee(suivante)) return false;
    marquer(suivante);
    AcGePoint2d p;
    if (!pointSurArete(suivante, niveau, &courbe_.points.back(), p)) return false;
    courbe_.points.push_back(p);
    aretes_.push_back(suivante);
    if (courbe_.points.size() % kPasInterruption == 0 && recepteur.interrompu()) {
      interrompu = true;
      return false;
    }
    arete = suivante;
  }
  return false;
}

bool traceurCourbesNiveau::donner(recepteurCourbes& recepteur) {
  faits_ += static_cast<int64_t>(courbe_.points.size());
  compacter(courbe_);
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
