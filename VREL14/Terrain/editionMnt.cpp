// Hand editing of a terrain model: deleting, adding and flipping triangles, trimming the border,
// vertex altitudes, and editing through the 3D faces drawn from the model. The temporary graphics
// follow each change (an edited triangle's contours are erased before and drawn after).
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "Terrain/mntDessin.h"
#include "CSelectedEntity.h"
#include "Geometrie.h"
#include "blocInfo.h"
#include "db/acdb.h"
#include "db/entlist.h"
#include "dessinUtil.h"
#include "ed/graphics.h"
#include "ed/output.h"
#include "ed/selset.h"
#include "ed/sysvars.h"
#include "ed/userio.h"
#include "lisp/lisp.h"
#include "Terrain/modeleTerrainDessin.h"
#include "predicatsExacts.h"
#include "texteUtil.h"

namespace {

// The selection filter (0 . "3DFACE").
struct filtreFaces {
  // rb.resval.rstring points at this object's own nom array, so the filter is valid only while
  // this object lives and is passed by address; a copy's rb would still point at the original's
  // array. Type 0 is the entity-type group of a selection filter.
  resbuf rb{};
  char nom[8] = "3DFACE";
  filtreFaces() {
    rb.restype = 0;
    rb.resval.rstring = nom;
    rb.rbnext = nullptr;
  }
};

// The vertices of triangle t as coordinates.
struct coinsTriangle {
  double a[3], b[3], c[3];
  coinsTriangle(const mntTriangles& m, int t) { m.coordonneesTriangle(t, a, b, c); }
};

// The vertex layer as it was before an edit that may be refused: vertices moved or added are put
// back.
class copieSommets {
 public:
  // nombre_ is the vertex count when the copy is made; restaurer truncates back to it, so vertices
  // added since need no noting, and noter keeps only indices below it (a -1 from a failed lookup
  // is ignored).
  explicit copieSommets(mntTriangles& m) : m_(m), nombre_(m.nbSommets()) {}
  void noter(int v) {
    if (v >= 0 && v < nombre_) anciens_.push_back({v, m_.sommet(v)});
  }
  // Newest first: a vertex noted twice gets its oldest saved position last, which wins.
  void restaurer() {
    for (auto it = anciens_.rbegin(); it != anciens_.rend(); ++it)
      m_.deplacerSommet(it->first, it->second.x, it->second.y, it->second.z);
    m_.tronquerSommets(nombre_);
  }

 private:
  mntTriangles& m_;
  int nombre_;
  std::vector<std::pair<int, sommetMnt>> anciens_;
};

}  // namespace

int lirePointCote(double* point) {
  CSelectedEntity choix;
  if (!choix.select("\nSelectionnez soit un point, soit un block contenant une altitude:")) return 0;
  AcDbObjectId id;
  if (acdbGetObjectId(id, choix.ename) != Acad::eOk) return 0;
  {
    // The braces close the point before the same id is opened again as a block reference; the
    // function returns 1 with point filled from an AcDbPoint's position (refused when its z is
    // exactly 0.0) or from a block reference's insertion X and Y with its "Z" attribute parsed as
    // the altitude, and returns 0 on a cancelled pick, any other entity, or a missing or
    // unparsable attribute.
    AcDbObjectPointer<AcDbPoint> p(id, AcDb::kForRead);
    if (p.openStatus() == Acad::eOk) {
      const AcGePoint3d q = p->position();
      if (q.z == 0.0) return 0;
      point[0] = q.x;
      point[1] = q.y;
      point[2] = q.z;
      return 1;
    }
  }
  AcDbObjectPointer<AcDbBlockReference> bloc(id, AcDb::kForRead);
  if (bloc.openStatus() != Acad::eOk) return 0;
  CString valeur;
  double z = 0.0;
  if (!getAttributeValue(bloc.object(), "Z", valeur) || !stringToDouble(valeur.GetString(), &z)) return 0;
  const AcGePoint3d q = bloc->position();
  point[0] = q.x;
  point[1] = q.y;
  point[2] = z;
  return 1;
}

// A face counts as a triangle only when its fourth corner is within 1e-8 of the third or equal to
// the first; then each of a, b and c must lie near one of the first three corners in plan, with
// dx*dx+dy*dy compared directly to toleranceMnt. Altitudes are not compared.
bool faceCorrespondTriangle(const double* a, const double* b, const double* c, const AcDbFace* face) {
  AcGePoint3d coins[4];
  for (uint16_t i = 0; i < 4; ++i) face->getVertexAt(i, coins[i]);
  if (coins[3].distanceTo(coins[2]) > 1e-8 && !(coins[3] == coins[0])) return false;
  for (const double* s : {a, b, c}) {
    bool trouve = false;
    for (int i = 0; i < 3 && !trouve; ++i) {
      const double dx = coins[i].x - s[0], dy = coins[i].y - s[1];
      trouve = dx * dx + dy * dy < toleranceMnt;
    }
    if (!trouve) return false;
  }
  return true;
}

// Projects the point onto each of the four sides of every face that opens, clamped to the side,
// and keeps the nearest in plan, with the altitude interpolated along that side. Example: side
// (0,0)-(10,0) and point (4,3) give u 0.4, q (4,0) and d 3. With no face open the point is
// returned unchanged; a negative meilleure means nothing found yet.
void accrocherPoint(const double* point, const AcDbObjectIdArray& faces, double* resultat) {
  for (int k = 0; k < 3; ++k) resultat[k] = point[k];
  double meilleure = -1.0;
  for (int i = 0; i < faces.length(); ++i) {
    AcDbObjectPointer<AcDbFace> face(faces[i], AcDb::kForRead);
    if (face.openStatus() != Acad::eOk) continue;
    AcGePoint3d coins[4];
    for (uint16_t k = 0; k < 4; ++k) face->getVertexAt(k, coins[k]);
    for (int k = 0; k < 4; ++k) {
      const double a[3] = {coins[k].x, coins[k].y, coins[k].z};
      const double b[3] = {coins[(k + 1) % 4].x, coins[(k + 1) % 4].y, coins[(k + 1) % 4].z};
      double u = parametreProjection(point, a, b);
      u = std::clamp(u, 0.0, 1.0);
      const double q[3] = {a[0] + (b[0] - a[0]) * u, a[1] + (b[1] - a[1]) * u, a[2] + (b[2] - a[2]) * u};
      const double d = distanceXY(q, point);
      if (meilleure < 0.0 || d < meilleure) {
        meilleure = d;
        for (int j = 0; j < 3; ++j) resultat[j] = q[j];
      }
    }
  }
}

void supprimerTrianglePointe(modeleTerrain& mnt) {
  ads_point p;
  if (acedGetPoint(nullptr, "\nInterieur du triangle a supprimer:", p) != RTNORM) return;
  const int t = mnt.modifierTin().localiserTriangle(p);
  if (t < 0) return;
  // The triangle's drawing and contours are erased while its index still names it.
  dessinerTriangle(mnt.tin(), t, 0, 0);
  int voisins[3];
  mnt.tin().voisinsTriangle(t, voisins);
  dessinerCourbesTriangle(mnt, t, 0);
  // Neighbours are read before the deletion; a neighbour that was the last triangle is looked up
  // at t afterwards, the slot the code takes the deletion to move it into, and -1 for a border
  // side fails the range test.
  const int dernier = mnt.tin().nbTriangles() - 1;
  mnt.modifierTin().supprimerTriangle(t);
  for (int v : voisins) {
    const int ici = v == dernier ? t : v;
    if (ici >= 0 && ici < mnt.tin().nbTriangles()) {
      for (int k = 0; k < 3; ++k) dessinerSegment(mnt.tin(), mnt.tin().cote(ici, k));
    }
  }
}

void ajouterTrianglePointe(modeleTerrain& mnt) {
  // Taken before any vertex is placed, so any refusal below puts back vertices moved or added by
  // this command.
  copieSommets copie(mnt.modifierTin());
  int s[3] = {-1, -1, -1};
  double p[3][3];
  const char* invites[3] = {"\nPoint 1 :", "\nPoint 2 :", "\nPoint 3 :"};
  for (int i = 0; i < 3; ++i) {
    for (;;) {
      acutPrintf("%s", invites[i]);
      if (!lirePointCote(p[i])) {
        copie.restaurer();
        return;
      }
      const int v = mnt.modifierTin().trouverSommet(p[i]);
      // The same vertex picked twice would make a flat triangle: the point is asked again.
      if (v >= 0 && std::find(s, s + i, v) != s + i) {
        zrRefuseInput("\nRecommencez, vous avez deja selectionne ce point");
        continue;
      }
      // Noted before placerSommet so a move of an existing vertex can be undone.
      copie.noter(v);
      s[i] = mnt.modifierTin().placerSommet(p[i]);
      if (s[i] < 0) {
        copie.restaurer();
        return;
      }
      break;
    }
  }
  // Returns void, so each check can end the command with return refuser(...).
  auto refuser = [&](const char* message) {
    acutPrintf("%s", message);
    copie.restaurer();
  };
  int cotes[3];
  for (int k = 0; k < 3; ++k) {
    cotes[k] = mnt.modifierTin().segmentEntre(s[k], s[(k + 1) % 3]);
    // A side already shared by two triangles cannot take a third.
    if (cotes[k] >= 0 && mnt.tin().segment(cotes[k]).tri1 >= 0 && mnt.tin().segment(cotes[k]).tri2 >= 0)
      return refuser("\nCreation impossible, un des deux cotes est deja relie a deux triangles");
  }
  for (int k = 0; k < 3; ++k) {
    for (int e = 0; e < mnt.tin().nbSegments(); ++e) {
      if (mnt.tin().segmentsSeCroisent(s[k], s[(k + 1) % 3], mnt.tin().segment(e).p1, mnt.tin().segment(e).p2))
        return refuser("\nOperation rejetee: Intersection avec d'autres aretes");
    }
  }
  for (int k = 0; k < 3; ++k) {
    // Only a side bordering one existing triangle is checked: that triangle's vertex q, taken by
    // sommetExclu, and the new third point must lie on opposite sides of the line a-b. Example: a
    // (0,0), b (1,0), q (0.5,1) and third (0.5,-1) give orientations of opposite sign, a negative
    // product, accepted; zero (collinear) is refused.
    if (cotes[k] < 0 || mnt.tin().segment(cotes[k]).tri1 < 0) continue;
    const int apex = mnt.tin().sommetExclu(cotes[k], 1);
    double q[3];
    mnt.tin().coord(apex, q);
    const double* a = p[k];
    const double* b = p[(k + 1) % 3];
    const double* troisieme = p[(k + 2) % 3];
    if (orientationExacte(a, b, q) * orientationExacte(a, b, troisieme) >= 0) {
      dessinerSegment(mnt.tin(), cotes[k]);
      return refuser("\nOperation rejetee:Les triangles sont du meme cote.\n");
    }
  }
  const int t = mnt.modifierTin().creerTriangle(s[0], s[1], s[2]);
  // A failed creation also puts back the vertices.
  if (t < 0) return copie.restaurer();
  for (int k = 0; k < 3; ++k) dessinerSegment(mnt.tin(), mnt.tin().cote(t, k));
  dessinerCourbesTriangle(mnt, t, 1);
}

void permuterAretePointee(modeleTerrain& mnt) {
  removeTempGraphics();
  dessinerSegments(mnt);
  dessinerCourbes(mnt);
  ads_point p;
  // Repeats until the pick is cancelled; only a side with two triangles (tri2 >= 0) can be
  // flipped.
  while (acedGetPoint(nullptr, "\nCliquer a cote de l'arete a permuter:", p) == RTNORM) {
    const int e = mnt.tin().segmentLePlusProche(p);
    if (e < 0 || mnt.tin().segment(e).tri2 < 0) {
      zrRefuseInput("\nRecommencez !");
      continue;
    }
    double a[3], b[3];
    mnt.tin().coord(mnt.tin().segment(e).p1, a);
    mnt.tin().coord(mnt.tin().segment(e).p2, b);
    // Colour 0 erases the old diagonal; the contours of both triangles are erased before the flip
    // and drawn after with the triangles the side now borders.
    grDrawVector(a, b, 0, 0);
    dessinerCourbesTriangle(mnt, mnt.tin().segment(e).tri1, 0);
    dessinerCourbesTriangle(mnt, mnt.tin().segment(e).tri2, 0);
    mnt.modifierTin().permuterSegment(e);
    dessinerSegment(mnt.tin(), e);
    dessinerCourbesTriangle(mnt, mnt.tin().segment(e).tri1, 1);
    dessinerCourbesTriangle(mnt, mnt.tin().segment(e).tri2, 1);
  }
}

// Deleting a border triangle exposes new border sides, so passes repeat until one deletes nothing
// or the model is empty. A border side with a nonzero marque is kept. Example: d 5 gives d2 25; a
// side of length 6 (36) loses its triangle tri1, a side of length 4 (16) stays.
void affinerBord(modeleTerrain& mnt) {
  double d = 0.0;
  if (acedGetDist(nullptr, "\nDistance max de triangulation:", &d) != RTNORM) return;
  const double d2 = d * d;
  // Each pass deletes at least one triangle or ends: at most as many passes as triangles.
  for (bool supprime = true; supprime && mnt.tin().nbTriangles() > 0;) {
    supprime = false;
    for (int e = 0; e < mnt.tin().nbSegments() && mnt.tin().nbTriangles() > 0; ++e) {
      const segmentMnt& s = mnt.tin().segment(e);
      if (!mnt.tin().estBord(e) || s.marque != 0) continue;
      const double dx = mnt.tin().sommet(s.p1).x - mnt.tin().sommet(s.p2).x, dy = mnt.tin().sommet(s.p1).y - mnt.tin().sommet(s.p2).y;
      if (dx * dx + dy * dy <= d2) continue;
      const int t = s.tri1;
      dessinerCourbesTriangle(mnt, t, 0);
      mnt.modifierTin().supprimerTriangle(t);
      supprime = true;
    }
  }
}

int actualiserAltitudeSommet(modeleTerrain& mnt) {
  resbuf* arguments = acedGetArgs();
  // The prompt is skipped when the function is called with an entity name as argument.
  if (arguments == nullptr || arguments->restype != RTENAME) acutPrintf("\nPoint a actualiser ");
  double p[3];
  if (!lirePointCote(p)) return 0;
  int v = -1;
  // The first vertex within toleranceMnt in plan is taken; none found, or an altitude
  // coordonneesAdmises refuses, gives 0 with nothing changed.
  for (int i = 0; i < mnt.tin().nbSommets() && v < 0; ++i)
    if (distanceXY(mnt.tin().sommet(i).x, mnt.tin().sommet(i).y, p[0], p[1]) < toleranceMnt) v = i;
  if (v < 0 || !coordonneesAdmises(mnt.tin().sommet(v).x, mnt.tin().sommet(v).y, p[2])) return 0;
  const double ancien = mnt.tin().sommet(v).z;
  if (ancien != p[2]) {
    // Each triangle's old contours must be erased at the old altitude: the new one is set only
    // while drawing that triangle and the old put back, since the triangles share v. The final
    // line sets it for good; 1 is returned even when the altitude was already p[2].
    for (int t = 0; t < mnt.tin().nbTriangles(); ++t) {
      int s[3];
      mnt.tin().sommetsTriangle(t, s);
      if (s[0] != v && s[1] != v && s[2] != v) continue;
      dessinerCourbesTriangle(mnt, t, 0);
      mnt.modifierTin().definirAltitude(v, p[2]);
      dessinerCourbesTriangle(mnt, t, 1);
      mnt.modifierTin().definirAltitude(v, ancien);
    }
  }
  mnt.modifierTin().definirAltitude(v, p[2]);
  return 1;
}

bilanTransformation transformerAltitudes(modeleTerrain& mnt, double a, double b) {
  const mntTriangles& tin = mnt.tin();
  // fait marks the vertices of at least one visible triangle; only these take a*z+b.
  std::vector<char> fait(static_cast<size_t>(tin.nbSommets()), 0);
  for (int t = 0; t < tin.nbTriangles(); ++t) {
    if (tin.triangle(t).visible == 0) continue;
    int s[3];
    tin.sommetsTriangle(t, s);
    for (int v : s) fait[static_cast<size_t>(v)] = 1;
  }
  // An altitude the model's records would refuse changes nothing.
  bilanTransformation bilan;
  // z holds every vertex's altitude, the old one where unmarked, so definirAltitudes gets the
  // whole layer at once. Example: a 1, b 0.5 and z 100 give 100.5 and ecart 0.5.
  std::vector<double> z(fait.size());
  for (int v = 0; v < tin.nbSommets(); ++v) {
    const double ancien = tin.sommet(v).z;
    z[static_cast<size_t>(v)] = fait[static_cast<size_t>(v)] ? a * ancien + b : ancien;
    if (!fait[static_cast<size_t>(v)]) continue;
    ++bilan.sommets;
    bilan.ecart = std::max(bilan.ecart, std::fabs(z[static_cast<size_t>(v)] - ancien));
  }
  // The hidden triangles keep their vertices' altitudes, but those they share with a visible
  // triangle move: the step they take there.
  std::vector<char> cache(fait.size(), 0);
  for (int t = 0; t < tin.nbTriangles(); ++t) {
    if (tin.triangle(t).visible != 0) continue;
    ++bilan.triangleCaches;
    int s[3];
    tin.sommetsTriangle(t, s);
    double marche = 0.0;
    bool touche = false;
    for (int v : s) {
      cache[static_cast<size_t>(v)] = 1;
      if (!fait[static_cast<size_t>(v)]) continue;
      touche = true;
      marche = std::max(marche, std::fabs(z[static_cast<size_t>(v)] - tin.sommet(v).z));
    }
    if (!touche) continue;
    ++bilan.trianglesCachesTouches;
    bilan.marche = std::max(bilan.marche, marche);
  }
  // sommetsCaches counts vertices that only hidden triangles use.
  for (size_t v = 0; v < fait.size(); ++v) bilan.sommetsCaches += cache[v] && !fait[v];
  // accepte is definirAltitudes's answer; the counts are filled either way.
  bilan.accepte = mnt.modifierTin().definirAltitudes(z);
  return bilan;
}

void supprimerFaces3d(modeleTerrain& mnt) {
  acutPrintf("\nSelectionnez les facettes a supprimer");
  filtreFaces filtre;
  ads_name ss;
  if (acedSSGet(nullptr, nullptr, nullptr, &filtre.rb, ss) != RTNORM) return;
  long n = 0;
  acedSSLength(ss, &n);
  // A selection as large as the model's triangle count deletes nothing; the set is still freed.
  if (n != mnt.tin().nbTriangles()) {
    for (long i = 0; i < n; ++i) {
      ads_name nom;
      AcDbObjectId id;
      if (acedSSName(ss, i, nom) != RTNORM || acdbGetObjectId(id, nom) != Acad::eOk) continue;
      AcDbObjectPointer<AcDbFace> face(id, AcDb::kForWrite);
      if (face.openStatus() != Acad::eOk) continue;
      AcGePoint3d c[3];
      for (uint16_t k = 0; k < 3; ++k) face->getVertexAt(k, c[k]);
      // Each face is found again by the centroid of its first three corners, so the index shifts
      // caused by earlier deletions do not matter; faces that do not open, locate or match are
      // skipped.
      const int t = mnt.modifierTin().localiserTrianglePoint((c[0].x + c[1].x + c[2].x) / 3.0, (c[0].y + c[1].y + c[2].y) / 3.0, 0.0);
      if (t < 0) continue;
      const coinsTriangle coins(mnt.tin(), t);
      if (!faceCorrespondTriangle(coins.a, coins.b, coins.c, face.object())) continue;
      dessinerCourbesTriangle(mnt, t, 0);
      mnt.modifierTin().supprimerTriangle(t);
      face->erase();
    }
  }
  acedSSFree(ss);
}

void permuterFaces3d(modeleTerrain& mnt) {
  filtreFaces filtre;
  for (;;) {
    ads_name choisie;
    ads_point p;
    // Loops until the pick is cancelled; ":E" takes every face within the pick aperture.
    if (acedEntSel("\narete a permuter", choisie, p) != RTNORM) return;
    ads_name ss;
    if (acedSSGet(":E", p, nullptr, &filtre.rb, ss) != RTNORM) continue;
    long n = 0;
    acedSSLength(ss, &n);
    AcDbObjectIdArray faces;
    for (long i = 0; i < n; ++i) {
      ads_name nom;
      AcDbObjectId id;
      if (acedSSName(ss, i, nom) == RTNORM && acdbGetObjectId(id, nom) == Acad::eOk) faces.append(id);
    }
    // Freed before any continue so no set is left behind.
    acedSSFree(ss);
    // Exactly two faces must be found; the pick is snapped onto their nearest side before looking
    // for the model's side, which must have two triangles.
    if (n != 2 || faces.length() != 2) continue;
    double q[3];
    accrocherPoint(p, faces, q);
    const int e = mnt.tin().segmentLePlusProche(q);
    if (e < 0 || mnt.tin().segment(e).tri2 < 0) continue;
    AcDbObjectPointer<AcDbFace> f1(faces[0], AcDb::kForWrite), f2(faces[1], AcDb::kForWrite);
    if (f1.openStatus() != Acad::eOk || f2.openStatus() != Acad::eOk) continue;
    const int t1 = mnt.tin().segment(e).tri1, t2 = mnt.tin().segment(e).tri2;
    const coinsTriangle c1(mnt.tin(), t1), c2(mnt.tin(), t2);
    // The two faces may match the two triangles in either order.
    const bool direct = faceCorrespondTriangle(c1.a, c1.b, c1.c, f1.object()) &&
                        faceCorrespondTriangle(c2.a, c2.b, c2.c, f2.object());
    const bool croise = faceCorrespondTriangle(c1.a, c1.b, c1.c, f2.object()) &&
                        faceCorrespondTriangle(c2.a, c2.b, c2.c, f1.object());
    if (!direct && !croise) continue;
    dessinerCourbesTriangle(mnt, t1, 0);
    dessinerCourbesTriangle(mnt, t2, 0);
    if (mnt.modifierTin().permuterSegment(e)) {
      // The faces take the new corners: face 1 the first triangle, face 2 the second.
      for (const auto& [face, t] : {std::pair{f1.object(), t1}, std::pair{f2.object(), t2}}) {
        const coinsTriangle c(mnt.tin(), t);
        face->setVertexAt(0, AcGePoint3d(c.a[0], c.a[1], c.a[2]));
        face->setVertexAt(1, AcGePoint3d(c.b[0], c.b[1], c.b[2]));
        face->setVertexAt(2, AcGePoint3d(c.c[0], c.c[1], c.c[2]));
        // The fourth corner repeats the third, so the face stays a triangle.
        face->setVertexAt(3, AcGePoint3d(c.c[0], c.c[1], c.c[2]));
      }
    }
    // Contours are redrawn whether or not permuterSegment succeeded.
    dessinerCourbesTriangle(mnt, t1, 1);
    dessinerCourbesTriangle(mnt, t2, 1);
  }
}
