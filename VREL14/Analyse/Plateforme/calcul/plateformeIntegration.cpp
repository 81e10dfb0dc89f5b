// The project model (the platform and its slope faces) merged into the reference terrain: the
// project's outline is built into the terrain as chains of edges, so that every terrain triangle
// lies wholly inside or wholly outside the project; the terrain's vertices on that outline are
// given to the project, the terrain's triangles inside are removed and the project's triangles
// copied in, sharing the outline's vertices. Where the project runs past the terrain's border it
// stands out of it. A project whose faces fold over one another is refused, as is a terrain edge
// left across the project's border. Any failure gives the terrain back as it was.
#include "Analyse/Plateforme/calcul/plateformeIntegration.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

#include "Analyse/Contours/calcul/contoursMnt.h"
#include "Analyse/Plateforme/calcul/plateforme.h"
#include "Geometrie.h"
#include "curseurMnt.h"
#include "predicatsExacts.h"

namespace {

// XY distance under which a terrain vertex beside the project's border is put on it.
constexpr double kToleranceBord = 1e-6;

// Gives the project a vertex at the terrain's point p when p lies on the project (inside, or on
// its border within kToleranceBord): the project's surface is kept (its height there), and a
// point on a border edge splits that edge.
void donnerSommetAuProjet(triangulateurMnt& projet, const double* p) {
  double q[3] = {p[0], p[1], p[2]};
  if (projet.trouverSommet(q) >= 0) return;
  if (projet.localiserTriangle(q) >= 0) {
    projet.calculerAltitude(q);
    const int v = projet.ajouterSommet3d(q);
    if (v >= 0) projet.insererSommet(v);
    return;
  }
  const int e = projet.segmentLePlusProche(q);
  if (e < 0 || projet.segment(e).tri2 >= 0) return;
  double a[3], b[3], t = 0.0;
  projet.coord(projet.segment(e).p1, a);
  projet.coord(projet.segment(e).p2, b);
  if (distance2PointLineParam(q, a, b, &t) > kToleranceBord * kToleranceBord) return;
  for (int k = 0; k < 3; ++k) q[k] = a[k] + (b[k] - a[k]) * t;
  const int v = projet.ajouterSommet3d(q);
  if (v >= 0) projet.couperSegment(e, v, nullptr, nullptr, nullptr, nullptr);
}

AcGePoint3dArray pointsBoucle(const mntTriangles& m, const std::vector<int>& sommets) {
  AcGePoint3dArray points;
  for (int v : sommets) points.append(AcGePoint3d(m.sommet(v).x, m.sommet(v).y, m.sommet(v).z));
  return points;
}

bool surTerrain(mntTriangles& m, const AcGePoint3d& p) {
  const double xyz[3] = {p.x, p.y, p.z};
  return m.localiserTriangle(xyz) >= 0;
}

// The edge joining two consecutive stops of a walk (both on vertices), -1 when none does.
int areteEntreEtapes(mntTriangles& m, const etapeChemin& e, const etapeChemin& f) {
  int arete = m.coteEntre(e.triangle, e.sommet, f.sommet);
  if (arete < 0) arete = m.coteEntre(f.triangle, e.sommet, f.sommet);
  if (arete < 0) arete = m.segmentEntre(e.sommet, f.sommet);
  return arete;
}

// The ring of points, wholly on the terrain, built in as chains of edges, the last point joined
// to the first: every stop of the walks becomes a vertex on the surface (an edge or a triangle
// split where it lies), so the surface itself does not change. The edges joining the stops go to
// `aretes` in path order; where two stops are not joined by an edge, the gap goes to `lacunes` and
// is left out. False when a walk fails or a stop is not on a vertex.
bool integrerAnneau(mntTriangles& m, const AcGePoint3dArray& points, messagesCalcul& messages, std::vector<int>& aretes,
                    std::vector<lacuneContour>& lacunes) {
  const int n = points.length();
  if (n < 2) return false;
  cheminMnt chemin;
  chemin.reserve(static_cast<size_t>(std::max(3 * n, 100)));
  for (int i = 0; i < n; ++i) {
    const AcGePoint3d& p = points[i];
    const AcGePoint3d& q = points[(i + 1) % n];
    const double a[3] = {p.x, p.y, p.z}, b[3] = {q.x, q.y, q.z};
    if (distanceXY(a, b) <= toleranceMnt) continue;
    if (!cheminSurTin(m, a, b, chemin, 1, 0, messages)) return false;
  }
  for (size_t i = 0; i < chemin.size(); ++i) {
    const etapeChemin& e = chemin[i];
    const etapeChemin& f = chemin[(i + 1) % chemin.size()];
    if (e.etat != curseurMnt::kSurSommet || f.etat != curseurMnt::kSurSommet) return false;
    if (e.sommet == f.sommet) continue;
    const int arete = areteEntreEtapes(m, e, f);
    if (arete >= 0) {
      aretes.push_back(arete);
      continue;
    }
    const sommetMnt& s = m.sommet(e.sommet);
    const sommetMnt& d = m.sommet(f.sommet);
    lacunes.push_back({AcGePoint3d(s.x, s.y, s.z), AcGePoint3d(d.x, d.y, d.z)});
  }
  return true;
}

// The ring built into the terrain side by side where it runs on it: a side leaving the terrain is
// walked from its end on it up to the border (the walk cannot start off the network), a side off
// it is passed over. The edges made go to `aretes`; false when a walk could not reach an end lying
// on the terrain or its stops are not joined by edges.
bool integrerAnneauSurTerrain(mntTriangles& m, const AcGePoint3dArray& points, messagesCalcul& messages,
                              std::vector<int>& aretes) {
  const int n = points.length();
  for (int i = 0; i < n; ++i) {
    AcGePoint3d p = points[i], q = points[(i + 1) % n];
    const bool pDessus = surTerrain(m, p), qDessus = surTerrain(m, q);
    if (!pDessus && !qDessus) continue;
    if (!pDessus) std::swap(p, q);
    const double a[3] = {p.x, p.y, p.z}, b[3] = {q.x, q.y, q.z};
    if (distanceXY(a, b) <= toleranceMnt) continue;
    cheminMnt chemin;
    if (!cheminSurTin(m, a, b, chemin, 1, 1, messages)) continue;
    if (pDessus && qDessus) {
      const etapeChemin& fin = chemin.back();
      if (distanceXY(fin.point[0], fin.point[1], b[0], b[1]) > toleranceMnt) return false;
    }
    for (size_t k = 0; k + 1 < chemin.size(); ++k) {
      const etapeChemin e = chemin[k], f = chemin[k + 1];
      if (e.etat != curseurMnt::kSurSommet || f.etat != curseurMnt::kSurSommet) return false;
      if (e.sommet == f.sommet) continue;
      const int arete = areteEntreEtapes(m, e, f);
      if (arete < 0) return false;
      aretes.push_back(arete);
    }
  }
  return true;
}

struct boite {
  double xmin, ymin, xmax, ymax;
  bool croise(const boite& o) const { return xmin <= o.xmax && o.xmin <= xmax && ymin <= o.ymax && o.ymin <= ymax; }
};

boite boiteDe(const double (*p)[3], int n) {
  boite b{p[0][0], p[0][1], p[0][0], p[0][1]};
  for (int i = 1; i < n; ++i) {
    b.xmin = std::min(b.xmin, p[i][0]);
    b.xmax = std::max(b.xmax, p[i][0]);
    b.ymin = std::min(b.ymin, p[i][1]);
    b.ymax = std::max(b.ymax, p[i][1]);
  }
  return b;
}

// Whether the interiors of two triangles meet (exact): they do unless a side of one leaves the
// whole other triangle on its outer side or on it. A flat triangle meets nothing.
bool interieursSeCoupent(const double (*t)[3], const double (*u)[3]) {
  for (int sens = 0; sens < 2; ++sens) {
    const double(*a)[3] = sens == 0 ? t : u;
    const double(*b)[3] = sens == 0 ? u : t;
    for (int k = 0; k < 3; ++k) {
      const double* p = a[k];
      const double* q = a[(k + 1) % 3];
      const int dedans = orientationExacte(p, q, a[(k + 2) % 3]);
      if (dedans == 0) return false;
      bool separe = true;
      for (int j = 0; j < 3 && separe; ++j) separe = orientationExacte(p, q, b[j]) * dedans <= 0;
      if (separe) return false;
    }
  }
  return true;
}

// Whether two of the project's triangles overlap (faces folded over one another).
bool projetSeChevauche(const mntTriangles& projet) {
  const int n = projet.nbTriangles();
  std::vector<std::array<double, 9>> tri(static_cast<size_t>(n));
  std::vector<boite> boites(static_cast<size_t>(n));
  std::vector<int> ordre(static_cast<size_t>(n));
  for (int t = 0; t < n; ++t) {
    double(*p)[3] = reinterpret_cast<double(*)[3]>(tri[static_cast<size_t>(t)].data());
    projet.coordonneesTriangle(t, p[0], p[1], p[2]);
    boites[static_cast<size_t>(t)] = boiteDe(p, 3);
    ordre[static_cast<size_t>(t)] = t;
  }
  // Swept along x: each triangle meets only those starting before it ends.
  std::sort(ordre.begin(), ordre.end(), [&](int a, int b) { return boites[static_cast<size_t>(a)].xmin < boites[static_cast<size_t>(b)].xmin; });
  for (size_t i = 0; i < ordre.size(); ++i) {
    const size_t a = static_cast<size_t>(ordre[i]);
    for (size_t j = i + 1; j < ordre.size(); ++j) {
      const size_t b = static_cast<size_t>(ordre[j]);
      if (boites[b].xmin > boites[a].xmax) break;
      if (!boites[a].croise(boites[b])) continue;
      if (interieursSeCoupent(reinterpret_cast<const double(*)[3]>(tri[a].data()),
                              reinterpret_cast<const double(*)[3]>(tri[b].data())))
        return true;
    }
  }
  return false;
}

// Whether an edge of the terrain crosses the project's border away from their ends (exact): the
// outline was then not wholly built in and a terrain triangle straddles it.
bool terrainTraverseBord(const mntTriangles& terrain, const mntTriangles& projet) {
  std::vector<std::array<double, 6>> bords;
  for (int e = 0; e < projet.nbSegments(); ++e) {
    if (projet.segment(e).tri2 >= 0) continue;
    std::array<double, 6> s{};
    projet.coord(projet.segment(e).p1, s.data());
    projet.coord(projet.segment(e).p2, s.data() + 3);
    bords.push_back(s);
  }
  const boite zone{projet.xmin(), projet.ymin(), projet.xmax(), projet.ymax()};
  for (int e = 0; e < terrain.nbSegments(); ++e) {
    double p[2][3];
    terrain.coord(terrain.segment(e).p1, p[0]);
    terrain.coord(terrain.segment(e).p2, p[1]);
    const boite b = boiteDe(p, 2);
    if (!b.croise(zone)) continue;
    for (const auto& s : bords) {
      const double* a = s.data();
      const double* c = s.data() + 3;
      if (orientationExacte(a, c, p[0]) * orientationExacte(a, c, p[1]) < 0 &&
          orientationExacte(p[0], p[1], a) * orientationExacte(p[0], p[1], c) < 0)
        return true;
    }
  }
  return false;
}

// Deletes the listed triangles, highest index first, so that no deletion moves another.
void supprimerTriangles(mntTriangles& m, std::vector<int>& liste) {
  std::sort(liste.begin(), liste.end(), std::greater<int>());
  liste.erase(std::unique(liste.begin(), liste.end()), liste.end());
  for (int t : liste) m.supprimerTriangle(t);
}

// A text of the command line, formatted.
template <typename... Args>
void dire(messagesCalcul& messages, const char* format, Args... args) {
  char texte[96];
  std::snprintf(texte, sizeof texte, format, args...);
  messages.message(texte);
}

}  // namespace

resultatIntegration integrerProjetDansTerrain(triangulateurMnt& terrain, triangulateurMnt& projet, suiviCalcul& suivi,
                                              messagesCalcul& messages, recepteurIntegration* recepteur) {
  resultatIntegration resultat;
  auto refus = [&]() {
    resultat.reussi = false;
    return resultat;
  };
  std::vector<boucleContour> boucles;
  if (!extraireContoursMnt(projet, boucles) || boucles.empty()) return refus();
  std::vector<AcGePoint3dArray> chaines;
  for (const boucleContour& b : boucles) {
    if (b.size() < 2) return refus();
    const std::vector<int> sommets = sommetsBoucle(projet, b);
    if (sommets.size() < 3) return refus();
    chaines.push_back(pointsBoucle(projet, sommets));
  }
  resultat.boucles = static_cast<int>(chaines.size());
  if (projetSeChevauche(projet)) return refus();
  // The terrain as it was, put back on any failure.
  mntTriangles copie;
  if (!copie.copier(terrain, 300)) return refus();
  auto echec = [&]() {
    terrain.echanger(copie);
    resultat.reussi = false;
    suivi.fin();
    return resultat;
  };
  const bool plusieurs = chaines.size() > 1;
  suivi.debut("Intégration des terrassements", static_cast<int64_t>(chaines.size()) + 1);
  for (size_t k = 0; k < chaines.size(); ++k) {
    if (suivi.interrompu()) {
      resultat.interrompu = true;
      return echec();
    }
    if (plusieurs) dire(messages, "\nIntégration du contour %d", static_cast<int>(k));
    std::vector<int> aretes;
    // The outline's points on the terrain first become vertices of it, each split into the edge or
    // the triangle it lies on, so that the walks along the outline start and end on vertices.
    bool toutSurTerrain = true;
    for (const AcGePoint3d& p : chaines[k]) {
      const double xyz[3] = {p.x, p.y, p.z};
      if (!surTerrain(terrain, p)) {
        toutSurTerrain = false;
        continue;
      }
      if (sommetAuPoint(terrain, xyz) >= 0) continue;
      const int v = terrain.ajouterSommet3d(xyz);
      if (v < 0 || !terrain.insererSommet(v)) return echec();
    }
    // An outline running past the terrain's border is built in where it lies on the terrain; the
    // project then stands out of it there.
    if (toutSurTerrain) {
      std::vector<lacuneContour> lacunes;
      const bool integre = integrerAnneau(terrain, chaines[k], messages, aretes, lacunes);
      if (!lacunes.empty()) {
        if (recepteur != nullptr) recepteur->lacunes(terrain, lacunes);
        resultat.lacunes.insert(resultat.lacunes.end(), lacunes.begin(), lacunes.end());
      }
      if (!integre) return echec();
    } else if (!integrerAnneauSurTerrain(terrain, chaines[k], messages, aretes)) {
      return echec();
    }
    for (int e : aretes)
      for (int v : {terrain.segment(e).p1, terrain.segment(e).p2}) {
        double p[3];
        terrain.coord(v, p);
        donnerSommetAuProjet(projet, p);
      }
    suivi.avancer(static_cast<int64_t>(k) + 1);
  }
  if (suivi.interrompu()) {
    resultat.interrompu = true;
    return echec();
  }
  // With the outline built in, no terrain triangle straddles it: its centroid tells where it is.
  std::vector<int> dedans;
  for (int t = 0; t < terrain.nbTriangles(); ++t) {
    double c[3];
    terrain.centreTriangle(t, c);
    if (c[0] < projet.xmin() || c[0] > projet.xmax() || c[1] < projet.ymin() || c[1] > projet.ymax()) continue;
    const bool dessous = projet.localiserTriangle(c) >= 0;
    if (dessous) dedans.push_back(t);
    // Several loops: the progress of the triangles examined.
    if (plusieurs && dessous) dire(messages, "\rSuppression du triangle %d", t);
    if (plusieurs && !dessous) dire(messages, "\rOn garde le triangle %d / %d", t, terrain.nbTriangles());
  }
  if (plusieurs) messages.message("\r");
  supprimerTriangles(terrain, dedans);
  if (terrainTraverseBord(terrain, projet)) return echec();
  terrain.purgerSommets();
  if (!copierTriangles(projet, terrain, plusieurs ? &messages : nullptr)) return echec();
  suivi.avancer(static_cast<int64_t>(chaines.size()) + 1);
  suivi.fin();
  if (!plusieurs) messages.message("\nFin intégration");
  return resultat;
}
