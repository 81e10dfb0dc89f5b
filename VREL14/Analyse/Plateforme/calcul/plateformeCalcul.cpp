// The earthwork computation: daylight lines of every platform edge against the reference terrain,
// their slope faces and the project model, returned to the caller.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <unordered_map>
#include <vector>

#include "Analyse/Plateforme/calcul/plateforme.h"
#include "Analyse/Plateforme/calcul/triangulateurPolygone.h"
#include "Geometrie.h"

namespace {

// Places the point in the model and inserts it into the triangulation when it is new.
void insererPoint(tinPlateforme& m, const AcGePoint3d& p) {
  const double xyz[3] = {p.x, p.y, p.z};
  const int avant = m.nbSommets();
  // placerSommet may reuse an existing vertex; only an index at or past the former count is new
  // and needs inserting into the triangulation.
  const int v = m.placerSommet(xyz);
  if (v >= avant) m.insererSommet(v);
}

// Adds the face's triangles to the project model; false when one could not be joined.
bool ajouterFace(tinPlateforme& projet, const triangulateurPolygone& t) {
  bool ok = true;
  for (int i = 0; i < t.nombreTriangles(); ++i) {
    AcGePoint3d p[3];
    // Triangles whose points cannot be read are skipped, not counted as failures.
    if (!t.pointsTriangle(i, p[0], p[1], p[2])) continue;
    int v[3];
    for (int k = 0; k < 3; ++k) {
      const double xyz[3] = {p[k].x, p[k].y, p[k].z};
      v[k] = projet.placerSommet(xyz);
    }
    // A failed placement stops the face at once; a failed join only marks the result and lets the
    // other triangles through.
    if (v[0] < 0 || v[1] < 0 || v[2] < 0) return false;
    if (!creerTriangleLibre(projet, v[0], v[1], v[2])) ok = false;
  }
  return ok;
}

}  // namespace

bool creerTriangleLibre(mntTriangles& m, int a, int b, int c) {
  if (a == b || b == c || a == c) return true;  // flattened onto an edge: nothing to join
  const int paires[3][2] = {{a, b}, {b, c}, {a, c}};
  for (const auto& p : paires) {
    const int e = m.chercherSegment(p[0], p[1]);
    // Every side is checked before anything is created, so a refusal leaves m unchanged.
    if (e >= 0 && m.segment(e).tri1 >= 0 && m.segment(e).tri2 >= 0) return false;
  }
  return m.creerTriangle(a, b, c) >= 0;
}

int sommetAuPoint(mntTriangles& m, const double* p) {
  // Without triangles nothing can be located and the vertex search covers the whole layer.
  const int t = m.nbTriangles() > 0 ? m.localiserTriangle(p) : -1;
  if (t < 0) return m.chercherSommet(p);
  // A vertex this close lies on the triangle holding p or on one of its neighbours.
  int voisins[3];
  m.voisinsTriangle(t, voisins);
  // The first vertex within tolerance is returned, not the nearest; missing neighbours (-1) are
  // skipped.
  for (int u : {t, voisins[0], voisins[1], voisins[2]}) {
    if (u < 0) continue;
    int s[3];
    m.sommetsTriangle(u, s);
    for (int v : s)
      if (distanceXY(m.sommet(v).x, m.sommet(v).y, p[0], p[1]) < toleranceSommet) return v;
  }
  return -1;
}

int placerSommetPres(mntTriangles& m, const double* p) {
  const int v = sommetAuPoint(m, p);
  if (v < 0) return m.ajouterSommet(p[0], p[1], p[2]);
  // The found vertex takes p's exact coordinates, z included.
  m.deplacerSommet(v, p[0], p[1], p[2]);
  return v;
}

bool copierTriangles(const mntTriangles& source, mntTriangles& cible, messagesCalcul* progression) {
  // Each vertex of the source is placed once.
  std::vector<int> correspondance(static_cast<size_t>(source.nbSommets()), -1);
  for (int t = 0; t < source.nbTriangles(); ++t) {
    int s[3];
    source.sommetsTriangle(t, s);
    for (int v : s) {
      // A reference, so the placed index is stored for later triangles sharing this vertex.
      int& c = correspondance[static_cast<size_t>(v)];
      if (c >= 0) continue;
      double p[3];
      source.coord(v, p);
      c = placerSommetPres(cible, p);
      // On failure the vertices already placed stay in `cible`.
      if (c < 0) return false;
    }
  }
  // The target's edges between placed vertices, found by one pass instead of a scan per side.
  std::vector<char> place(static_cast<size_t>(cible.nbSommets()), 0);
  for (int c : correspondance)
    if (c >= 0) place[static_cast<size_t>(c)] = 1;
  // The smaller index goes in the high 32 bits, so both directions give one key: (7,3) and (3,7)
  // both map to 3<<32 | 7.
  auto cle = [](int a, int b) { return (static_cast<uint64_t>(std::min(a, b)) << 32) | static_cast<uint32_t>(std::max(a, b)); };
  std::unordered_map<uint64_t, int> aretes;
  for (int e = 0; e < cible.nbSegments(); ++e) {
    const int a = cible.segment(e).p1, b = cible.segment(e).p2;
    if (place[static_cast<size_t>(a)] && place[static_cast<size_t>(b)]) aretes[cle(a, b)] = e;
  }
  bool ok = true;
  for (int t = 0; t < source.nbTriangles(); ++t) {
    if (progression != nullptr) {
      char texte[64];
      // The count shown starts at 0.
      std::snprintf(texte, sizeof texte, "\rIntégration du triangle %d / %d", t, source.nbTriangles());
      progression->message(texte);
    }
    int s[3];
    source.sommetsTriangle(t, s);
    int v[3];
    for (int k = 0; k < 3; ++k) v[k] = correspondance[static_cast<size_t>(s[k])];
    // Two source vertices placed onto one target vertex leave a degenerate triangle, which is
    // skipped.
    if (v[0] == v[1] || v[1] == v[2] || v[0] == v[2]) continue;  // flattened onto an edge
    int e[3];
    bool libre = true;
    for (int k = 0; k < 3; ++k) {
      const auto it = aretes.find(cle(v[k], v[(k + 1) % 3]));
      e[k] = it == aretes.end() ? -1 : it->second;
      if (e[k] >= 0 && cible.segment(e[k]).tri1 >= 0 && cible.segment(e[k]).tri2 >= 0) libre = false;
    }
    // A side with two triangles already would take a third: the triangle is left out.
    if (!libre) {
      // The copy goes on with the remaining triangles; only the result reports the loss.
      ok = false;
      continue;
    }
    for (int k = 0; k < 3; ++k) {
      if (e[k] >= 0) continue;
      // New sides start with no triangles and are recorded so that later triangles reuse them.
      e[k] = cible.ajouterSegment(v[k], v[(k + 1) % 3], -1, -1);
      if (e[k] < 0) return false;
      aretes[cle(v[k], v[(k + 1) % 3])] = e[k];
    }
    const int nouveau = cible.ajouterTriangle(e[0], e[1], e[2]);
    if (nouveau < 0) return false;
    // Each side is then linked to the new triangle.
    for (int k = 0; k < 3; ++k) cible.lierCoteLibre(e[k], nouveau);
  }
  return ok;
}

resultatsPlateforme plateforme::calculerTerrassements(const mntTriangles& terrain, int drapeaux, suiviCalcul& suivi,
                                                      messagesCalcul& messages) const {
  resultatsPlateforme r;
  if (modele_ == nullptr) return r;
  if (drapeaux & (kAjouterModele | kFacesProjet | kIntegrer)) {
    // The project starts as a copy of the platform and is only made when a flag needs it; if the
    // copy fails, faces are still computed but not added.
    r.projet = modele_->dupliquer();
    if (r.projet) r.projet->nom = CString("PlateForme ") + modele_->nom;
  }
  tinPlateforme* projet = r.projet.get();
  const bool faces = (drapeaux & (kAjouterModele | kContours3d | kFaces3dSeparees | kFacesProjet | kIntegrer)) != 0;
  const bool garderPolygones = (drapeaux & (kContours3d | kFaces3dSeparees)) != 0;
  // Every segment is visited; preparerTalus rejects the inner ones, so progress counts all
  // segments.
  const int nbAretes = modele_->nbSegments();
  suivi.debut("Plateforme", nbAretes);
  morceauxFace deblai, remblai;
  for (int i = 0; i < nbAretes; ++i) {
    // Stopping keeps every face found for the earlier edges.
    if (suivi.interrompu()) {
      r.interrompu = true;
      break;
    }
    suivi.avancer(i);
    deblai.vider();
    remblai.vider();
    talusSegment talus;
    if (!preparerTalus(i, talus)) continue;
    for (int t = 0; t < terrain.nbTriangles(); ++t) {
      double a[3], b[3], c[3];
      int s[3];
      // Sorted vertices give every triangle a fixed corner order before it is cut.
      terrain.sommetsTriangleTries(t, &s[0], &s[1], &s[2]);
      terrain.coord(s[0], a);
      terrain.coord(s[1], b);
      terrain.coord(s[2], c);
      talus.couperTriangle(a, b, c, deblai, remblai);
    }
    std::vector<ligneJour> lignes[2];
    // An edge whose pieces cannot be joined is skipped; its message has already gone to
    // `messages`.
    if (!talus.assemblerLignes(deblai, remblai, lignes[0], lignes[1], messages)) continue;
    // tmin and tmax span both faces' lines: lines over t 0.1–0.6 and 0.6–0.9 give 0.1 and 0.9, so
    // those outer ends join A and B while 0.6 joins its projection on the edge.
    double tmin = 1e300, tmax = -1e300;
    for (const auto& face : lignes)
      for (const ligneJour& l : face)
        for (const double t : {talus.abscisse(l.front()), talus.abscisse(l.back())}) {
          tmin = std::min(tmin, t);
          tmax = std::max(tmax, t);
        }
    for (int face = 0; face < 2; ++face) {
      for (ligneJour& ligne : lignes[face]) {
        // The line's ends are joined to the edge at their projections, the outermost ones to the
        // edge's vertices.
        auto extremite = [&](double t) {
          if (std::fabs(t - tmin) < 1e-8) return talus.A;
          if (std::fabs(t - tmax) < 1e-8) return talus.B;
          return talus.pointAbscisse(t);
        };
        const double t1 = talus.abscisse(ligne.front()), t2 = talus.abscisse(ligne.back());
        const AcGePoint3d e1 = extremite(t1), e2 = extremite(t2);
        faceTalus resultat;
        resultat.deblai = face == 0;
        if (faces) {
          auto polygone = std::make_unique<triangulateurPolygone>(messages);
          // Room for the line plus its two edge points, with a margin.
          if (polygone->reserver(static_cast<int>(ligne.size()) + 4)) {
            polygone->ajouterSommet(e1);
            for (const AcGePoint3d& p : ligne) polygone->ajouterSommet(p);
            polygone->ajouterSommet(e2);
            resultat.triangulee = polygone->trianguler();
            if (resultat.triangulee && projet != nullptr) {
              for (const auto& [t, e] : {std::pair{t1, e1}, std::pair{t2, e2}})
                if (std::fabs(t) >= 1e-8 && std::fabs(t - 1.0) >= 1e-8) insererPoint(*projet, e);
              ajouterFace(*projet, *polygone);
            }
            // Without the outline or separate-face flags the polygon is freed at the end of this
            // scope.
            if (garderPolygones) resultat.polygone = std::move(polygone);
          }
        }
        // The daylight line is kept even when no faces are asked for.
        resultat.ligne = std::move(ligne);
        r.faces.push_back(std::move(resultat));
      }
    }
  }
  // Reached on interruption too, since the loop exits with break.
  suivi.fin();
  return r;
}

std::unique_ptr<tinPlateforme> plateforme::calculerProjet(const mntTriangles& terrain, suiviCalcul& suivi) const {
  // kAjouterModele alone makes the project copy without keeping polygons; refusals are discarded.
  resultatsPlateforme r = calculerTerrassements(terrain, kAjouterModele, suivi, aucunMessage());
  if (r.interrompu) return nullptr;
  // Also null when there is no platform model or its copy failed.
  return std::move(r.projet);
}
