// The earthwork computation: daylight lines of every platform edge against the reference terrain,
// their slope faces drawn on fixed layers as the flags ask, and the project model.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "Analyse/Plateforme/plateforme.h"
#include "Analyse/Plateforme/triangulateurPolygone.h"
#include "CDlgProgression.h"
#include "Terrain/Donnees/donneesDessin.h"
#include "db/dbpl.h"
#include "db/dbpoly.h"
#include "dessinUtil.h"
#include "ed/output.h"
#include "Terrain/modeleTerrain.h"

namespace {

// The layers of the results, looked up or created for the flags that use them.
struct calquesResultats {
  // Ids stay null for layers whose flag is not set; ajouterEntite then leaves the entity on its
  // default layer.
  AcDbObjectId contourDeblai, contourRemblai, ligneDeblai, ligneRemblai, facesDeblai, facesRemblai, plateforme;

  explicit calquesResultats(int drapeaux) {
    if (drapeaux & plateforme::kContours3d) {
      getOrCreateLayer("Polylines deblais 3D", &contourDeblai, 1);
      getOrCreateLayer("Polylines remblais 3D", &contourRemblai, 2);
    }
    if (drapeaux & plateforme::kLignes2d) {
      getOrCreateLayer("Polylines deblais 2D", &ligneDeblai, 1);
      getOrCreateLayer("Polylines remblais 2D", &ligneRemblai, 2);
    }
    if (drapeaux & plateforme::kFaces3dSeparees) {
      getOrCreateLayer("Terrassements_Deblais 3D", &facesDeblai, 3);
      getOrCreateLayer("Terrassements_Remblais 3D", &facesRemblai, 4);
      getOrCreateLayer("Plateforme 3D", &plateforme, 5);
    }
  }
};

// Takes ownership of entite: it is deleted when model space refuses it, otherwise its id is
// appended when ids is given. Colour index 256 makes it follow its layer's colour.
void ajouterEntite(AcDbEntity* entite, const AcDbObjectId& calque, AcDbObjectIdArray* ids) {
  entite->setDatabaseDefaults();
  if (!calque.isNull()) entite->setLayer(calque);
  entite->setColorIndex(256);
  AcDbObjectId id;
  if (addToModelSpaceGetId(entite, &id) != Acad::eOk) {
    delete entite;
    return;
  }
  if (ids != nullptr) ids->append(id);
}

void dessinerLigne2d(const ligneJour& ligne, const AcDbObjectId& calque, AcDbObjectIdArray* ids) {
  auto* pl = new AcDbPolyline(static_cast<unsigned>(ligne.size()));
  for (const AcGePoint3d& p : ligne) {
    const unsigned i = pl->numVerts();
    pl->addVertexAt(i, AcGePoint2d(p.x, p.y), 0.0, -1.0, -1.0);
  }
  pl->setClosed(false);
  ajouterEntite(pl, calque, ids);
}

// Places the point in the model and inserts it into the triangulation when it is new.
void insererPoint(modeleTerrain& m, const AcGePoint3d& p) {
  const double xyz[3] = {p.x, p.y, p.z};
  const int avant = m.nbSommets;
  const int v = m.placerSommet(xyz);
  // placerSommet returns an index at or past the old count only for a new vertex, so an existing
  // vertex is not inserted again.
  if (v >= avant) m.insererSommet(v);
}

// Adds the face's triangles to the project model; false when one could not be joined.
bool ajouterFace(modeleTerrain& projet, const triangulateurPolygone& t) {
  bool ok = true;
  for (int i = 0; i < t.nombreTriangles(); ++i) {
    AcGePoint3d p[3];
    if (!t.pointsTriangle(i, p[0], p[1], p[2])) continue;
    int v[3];
    for (int k = 0; k < 3; ++k) {
      const double xyz[3] = {p[k].x, p[k].y, p[k].z};
      v[k] = projet.placerSommet(xyz);
    }
    // A vertex that cannot be placed stops the face at once; a triangle that cannot be joined only
    // makes the result false, and the rest still goes in.
    if (v[0] < 0 || v[1] < 0 || v[2] < 0) return false;
    if (!creerTriangleLibre(projet, v[0], v[1], v[2])) ok = false;
  }
  return ok;
}

}  // namespace

// Refuses a triangle when any of its sides already carries two triangles, since that edge would
// take a third; sides not yet in the model are left to creerTriangle.
bool creerTriangleLibre(modeleTerrain& m, int a, int b, int c) {
  if (a == b || b == c || a == c) return true;  // flattened onto an edge: nothing to join
  const int paires[3][2] = {{a, b}, {b, c}, {a, c}};
  for (const auto& p : paires) {
    const int e = m.chercherSegment(p[0], p[1]);
    if (e >= 0 && m.segments[e].tri1 >= 0 && m.segments[e].tri2 >= 0) return false;
  }
  return m.creerTriangle(a, b, c) >= 0;
}

// Looks only around the triangle holding p: that triangle and its three neighbours are scanned for
// a vertex within toleranceSommet in XY. With no triangle found, the search falls back to
// chercherSommet.
int sommetAuPoint(modeleTerrain& m, const double* p) {
  const int t = m.nbTriangles > 0 ? m.localiserTriangle(p) : -1;
  if (t < 0) return m.chercherSommet(p);
  // A vertex this close lies on the triangle holding p or on one of its neighbours.
  int voisins[3];
  m.voisinsTriangle(t, voisins);
  for (int u : {t, voisins[0], voisins[1], voisins[2]}) {
    if (u < 0) continue;
    int s[3];
    m.sommetsTriangle(u, s);
    for (int v : s)
      if (std::hypot(m.sommets[v].x - p[0], m.sommets[v].y - p[1]) < toleranceSommet) return v;
  }
  return -1;
}

// A vertex found near p is moved onto p, z included, and the extents are widened to hold it; they
// never shrink, so the old position may still count in them.
int placerSommetPres(modeleTerrain& m, const double* p) {
  const int v = sommetAuPoint(m, p);
  if (v < 0) return m.ajouterSommet(p[0], p[1], p[2], 0);
  m.sommets[v].x = p[0];
  m.sommets[v].y = p[1];
  m.sommets[v].z = p[2];
  m.xmin = std::min(m.xmin, p[0]);
  m.xmax = std::max(m.xmax, p[0]);
  m.ymin = std::min(m.ymin, p[1]);
  m.ymax = std::max(m.ymax, p[1]);
  m.zmin = std::min(m.zmin, p[2]);
  m.zmax = std::max(m.zmax, p[2]);
  return v;
}

// Two passes: each source vertex is first mapped to a placed target vertex, then the triangles are
// joined side by side through a hash of the target's edges. False when a placement, edge or
// triangle fails, or when a triangle was left out.
bool copierTriangles(const modeleTerrain& source, modeleTerrain& cible, bool progression) {
  // Each vertex of the source is placed once.
  std::vector<int> correspondance(static_cast<size_t>(source.nbSommets), -1);
  for (int t = 0; t < source.nbTriangles; ++t) {
    int s[3];
    source.sommetsTriangle(t, s);
    for (int v : s) {
      int& c = correspondance[static_cast<size_t>(v)];
      if (c >= 0) continue;
      double p[3];
      source.coord(v, p);
      c = placerSommetPres(cible, p);
      if (c < 0) return false;
    }
  }
  // The target's edges between placed vertices, found by one pass instead of a scan per side.
  std::vector<char> place(static_cast<size_t>(cible.nbSommets), 0);
  for (int c : correspondance)
    if (c >= 0) place[static_cast<size_t>(c)] = 1;
  // The key ignores direction: cle(7, 3) and cle(3, 7) both give (3 << 32) | 7.
  auto cle = [](int a, int b) { return (static_cast<uint64_t>(std::min(a, b)) << 32) | static_cast<uint32_t>(std::max(a, b)); };
  std::unordered_map<uint64_t, int> aretes;
  for (int e = 0; e < cible.nbSegments; ++e) {
    const int a = cible.segments[e].p1, b = cible.segments[e].p2;
    // Only edges with both ends placed can be sides of copied triangles, so the others stay out of
    // the map.
    if (place[static_cast<size_t>(a)] && place[static_cast<size_t>(b)]) aretes[cle(a, b)] = e;
  }
  bool ok = true;
  for (int t = 0; t < source.nbTriangles; ++t) {
    if (progression) acutPrintf("\rIntégration du triangle %d / %d", t, source.nbTriangles);
    int s[3];
    source.sommetsTriangle(t, s);
    int v[3];
    for (int k = 0; k < 3; ++k) v[k] = correspondance[static_cast<size_t>(s[k])];
    if (v[0] == v[1] || v[1] == v[2] || v[0] == v[2]) continue;  // flattened onto an edge
    int e[3];
    bool libre = true;
    for (int k = 0; k < 3; ++k) {
      const auto it = aretes.find(cle(v[k], v[(k + 1) % 3]));
      e[k] = it == aretes.end() ? -1 : it->second;
      // All three sides are checked before anything is added, so a refused triangle leaves no new
      // edge behind.
      if (e[k] >= 0 && cible.segments[e[k]].tri1 >= 0 && cible.segments[e[k]].tri2 >= 0) libre = false;
    }
    // A side with two triangles already would take a third: the triangle is left out.
    if (!libre) {
      ok = false;
      continue;
    }
    // Missing sides are created with no triangle and entered in the map, so later triangles
    // sharing them find them.
    for (int k = 0; k < 3; ++k) {
      if (e[k] >= 0) continue;
      e[k] = cible.ajouterSegment(v[k], v[(k + 1) % 3], -1, -1);
      if (e[k] < 0) return false;
      aretes[cle(v[k], v[(k + 1) % 3])] = e[k];
    }
    const int nouveau = cible.ajouterTriangle(e[0], e[1], e[2]);
    if (nouveau < 0) return false;
    // Each side takes the new triangle in its first free slot; the check above leaves one free.
    for (int k = 0; k < 3; ++k) {
      segmentMnt& g = cible.segments[e[k]];
      (g.tri1 < 0 ? g.tri1 : g.tri2) = nouveau;
    }
  }
  return ok;
}

// For each platform edge, its slope face is cut against every reference triangle and the cut and
// fill daylight lines are assembled. Each line is closed into a polygon with the edge,
// triangulated, drawn as the flags ask and added to projet when given.
void plateforme::traiterAretes(int drapeaux, modeleTerrain* projet, AcDbObjectIdArray* ids,
                               CDlgProgression* progression, bool messages) {
  // Without messages no layer is looked up and nothing is drawn; only the project model is filled.
  const calquesResultats calques(messages ? drapeaux : 0);
  const int nbAretes = modele_->nbSegments;
  if (progression != nullptr) progression->setRange(0, nbAretes - 1);
  // faces tells whether any flag needs the polygons; with kLignes2d alone the lines are drawn and
  // no polygon is built.
  const bool faces = (drapeaux & (kAjouterModele | kContours3d | kFaces3dSeparees | kFacesProjet | kIntegrer)) != 0;
  morceauxFace deblai, remblai;
  for (int i = 0; i < nbAretes; ++i) {
    if (messages) acutPrintf("\rAvancement %d / %d", i + 1, nbAretes);
    if (progression != nullptr) progression->setPos(i);
    deblai.vider();
    remblai.vider();
    talusSegment talus;
    if (!preparerTalus(i, talus)) continue;
    for (int t = 0; t < reference->nbTriangles; ++t) {
      double a[3], b[3], c[3];
      int s[3];
      reference->sommetsTriangleTries(t, &s[0], &s[1], &s[2]);
      reference->coord(s[0], a);
      reference->coord(s[1], b);
      reference->coord(s[2], c);
      talus.couperTriangle(a, b, c, deblai, remblai);
    }
    std::vector<ligneJour> lignes[2];
    if (!talus.assemblerLignes(deblai, remblai, lignes[0], lignes[1])) continue;
    // Taken over both faces together: an end snaps to A or B below only when it is, within 1e-8,
    // the outermost end of all the edge's lines.
    double tmin = 1e300, tmax = -1e300;
    for (const auto& face : lignes)
      for (const ligneJour& l : face)
        for (const double t : {talus.abscisse(l.front()), talus.abscisse(l.back())}) {
          tmin = std::min(tmin, t);
          tmax = std::max(tmax, t);
        }
    for (int face = 0; face < 2; ++face) {
      for (const ligneJour& ligne : lignes[face]) {
        // The line's ends are joined to the edge at their projections, the outermost ones to the
        // edge's vertices.
        auto extremite = [&](double t) {
          if (std::fabs(t - tmin) < 1e-8) return talus.A;
          if (std::fabs(t - tmax) < 1e-8) return talus.B;
          return talus.pointAbscisse(t);
        };
        const double t1 = talus.abscisse(ligne.front()), t2 = talus.abscisse(ligne.back());
        const AcGePoint3d e1 = extremite(t1), e2 = extremite(t2);
        if (messages && (drapeaux & kLignes2d))
          dessinerLigne2d(ligne, face == 0 ? calques.ligneDeblai : calques.ligneRemblai, ids);
        if (!faces) continue;
        triangulateurPolygone polygone;
        // Room for the line, its two ends and spare; ajouterSommet drops an end lying within
        // tolerance of the vertex before it.
        if (!polygone.reserver(static_cast<int>(ligne.size()) + 4)) continue;
        polygone.ajouterSommet(e1);
        for (const AcGePoint3d& p : ligne) polygone.ajouterSommet(p);
        polygone.ajouterSommet(e2);
        // A failed triangulation still gives its 3D outline below, but no faces and no project
        // triangles.
        const bool triangule = polygone.trianguler();
        if (messages && (drapeaux & kContours3d)) {
          if (AcDb3dPolyline* pl = polygone.creerPolyligne3d())
            ajouterEntite(pl, face == 0 ? calques.contourDeblai : calques.contourRemblai, ids);
        }
        if (!triangule) continue;
        if (messages && (drapeaux & kFaces3dSeparees)) {
          std::unique_ptr<modeleTerrain> m(polygone.creerModeleTerrain());
          const AcDbObjectId& calque = face == 0 ? calques.facesDeblai : calques.facesRemblai;
          if (m) m->dessinerFaces3d(&calque, ids);
        }
        if (projet == nullptr) continue;
        // An end strictly inside the edge, its abscissa not within 1e-8 of 0 or 1, is inserted
        // into the project's triangulation before the face's triangles are joined; ends at 0 or 1
        // are not inserted.
        for (const auto& [t, e] : {std::pair{t1, e1}, std::pair{t2, e2}})
          if (std::fabs(t) >= 1e-8 && std::fabs(t - 1.0) >= 1e-8) insererPoint(*projet, e);
        ajouterFace(*projet, polygone);
      }
    }
  }
}

// Always returns 0; the outcome goes to the command line. reference is set to terrain for the work
// and cleared before returning.
int plateforme::calculer(modeleTerrain* terrain, int drapeaux, AcDbObjectIdArray* ids) {
  if (drapeaux == 0) return 0;
  const calquesResultats calques(drapeaux);
  if (modele_ == nullptr) creerDepuisContour();
  if (modele_ == nullptr || terrain == nullptr) return 0;
  if (drapeaux & kFaces3dSeparees) modele_->dessinerFaces3d(&calques.plateforme, ids);
  std::unique_ptr<modeleTerrain> projet;
  // A copy of the platform model is made only when a flag needs the project, and the faces are
  // added to this copy.
  if (drapeaux & (kAjouterModele | kFacesProjet | kIntegrer)) {
    projet.reset(modele_->dupliquer());
    if (projet) projet->nom = CString("PlateForme ") + modele_->nom;
  }
  reference = terrain;
  acutPrintf("\n\nPatientez");
  traiterAretes(drapeaux, projet.get(), ids, nullptr, true);
  bool reussi = true;
  if (projet) {
    if (drapeaux & kIntegrer) {
      // The project model stands in for the platform model during the merge.
      modeleTerrain* plateformeSeule = modele_;
      modele_ = projet.get();
      reussi = integrerDansReference();
      modele_ = plateformeSeule;
      if (!reussi) acutPrintf("\nEchec de l'intégration des terrassements dans le MNT de référence");
    }
    if (drapeaux & kFacesProjet) projet->dessinerFaces3d(nullptr, ids);
    // release hands the project to the model list; in every other case unique_ptr deletes it on
    // return.
    if ((drapeaux & kAjouterModele) && donneesCourantes.modeles != nullptr)
      donneesCourantes.modeles->ajouter(projet.release());
  }
  reference = nullptr;
  if (reussi) acutPrintf("\n\nCalculs terminés !!!");
  return 0;
}

// The same edge processing with kAjouterModele alone and no messages: nothing is drawn and the
// caller owns the returned model. Null with no platform, no terrain or a failed copy.
modeleTerrain* plateforme::calculerModeleProjet(modeleTerrain* terrain, CDlgProgression* progression) {
  if (modele_ == nullptr || terrain == nullptr) return nullptr;
  modeleTerrain* projet = modele_->dupliquer();
  if (projet == nullptr) return nullptr;
  reference = terrain;
  traiterAretes(kAjouterModele, projet, nullptr, progression, false);
  reference = nullptr;
  return projet;
}
