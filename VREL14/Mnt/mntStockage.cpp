// Storage sections of the three TIN layers: tagged binary file and resbuf chain.
//
// Counts come from files and drawing records, so they are checked against the data that
// follows before anything is allocated, and every stored index is checked against the layers
// before the section is accepted. A refused section leaves its layer empty.
#include <algorithm>
#include <climits>

#include "CResbuf.h"
#include "compat/io.h"
#include "fichierTague.h"
#include "mntRapport.h"
#include "mntTriangles.h"
#include "octetsRestants.h"

namespace {

// Bytes a tagged block of n bytes takes in the file.
constexpr long kOctetsBlocSommet = 1 + sizeof(sommetMnt);
constexpr long kOctetsBlocSegment = 1 + sizeof(segmentMnt);
constexpr long kOctetsBlocTriangle = 1 + sizeof(triangleMnt);

// Whether n records of `octets` bytes each can follow in the file. A file that cannot seek is
// read on: the count is already bounded by the layers' limit, and every block read checks its
// length, so a count larger than the data fails at the first short read.
bool nombreFichierPlausible(int fd, int n, long octets) {
  if (n < 0 || n > kMaxEnregistrementsMnt) return false;
  const long long reste = octetsRestants(fd);
  return reste < 0 || static_cast<long long>(n) * octets <= reste;
}

// Nodes after the cursor (the cursor's own node included).
long long noeudsRestants(const CResbuf& rb) { return rb.remaining(); }

// Whether a blob of `octets` bytes stands at the cursor: a 92 node with that count and the
// 310 chunks it needs.
bool blobPresent(const CResbuf& rb, long long octets) {
  const resbuf* r = rb.getCursor();
  if (!r || r->restype != 92 || r->resval.rlong != octets) return false;
  long long reste = octets;
  bool premier = true, valide = true;
  rb.lookAhead([&](const resbuf& n) {
    if (premier) {
      premier = false;
      return true;
    }
    if (reste <= 0 || n.restype != 310) return false;
    if (n.resval.rbinary.clen <= 0) {
      valide = false;
      return false;
    }
    reste -= n.resval.rbinary.clen;
    return true;
  });
  return valide && reste == 0;
}

void refuser(environnementMnt& environnement, const char* section, int n) {
  afficherMnt(environnement, "\nSection %s endommagee : nombre d'enregistrements %d refuse.", section, n);
}

// Stored vertices are coordinates the model can work with (finite, within its bounds); the
// first one that is not refuses the section.
bool sommetsAdmis(environnementMnt& environnement, const sommetMnt* s, int n) {
  for (int i = 0; i < n; ++i) {
    if (coordonneesAdmises(s[i].x, s[i].y, s[i].z)) continue;
    afficherMnt(environnement, "\nSection des sommets endommagee : le sommet %d a des coordonnees non finies ou hors limites.", i);
    return false;
  }
  return true;
}

}  // namespace

// Vertices ------------------------------------------------------------------------------

int mntSommets::SaveToFile(int fd) const {
  const double boite[6] = {xmin, xmax, ymin, ymax, zmin, zmax};
  for (const double& v : boite)
    if (!ecrireReel(fd, &v)) return 0;
  if (!ecrireEntier(fd, &nbSommets)) return 0;
  for (int i = 0; i < nbSommets; ++i)
    if (!ecrireBloc(fd, &sommets[i], sizeof(sommetMnt))) return 0;
  return 1;
}

int mntSommets::LoadFromFile(int fd) {
  nbSommets = 0;
  double* boite[6] = {&xmin, &xmax, &ymin, &ymax, &zmin, &zmax};
  for (double* v : boite)
    if (!lireReel(fd, v)) return 0;
  int n = 0;
  if (!lireEntier(fd, &n)) return 0;
  if (!nombreFichierPlausible(fd, n, kOctetsBlocSommet)) {
    refuser(*environnement, "des sommets", n);
    return 0;
  }
  allouer(2 * n, n / 10 + 5);
  if (n > 0 && capaciteSommets < n) return 0;
  for (int i = 0; i < n; ++i) {
    if (!lireBloc(fd, &sommets[i], sizeof(sommetMnt))) {
      nbSommets = i;
      return 0;
    }
    nbSommets = i + 1;
  }
  if (!sommetsAdmis(*environnement, sommets, nbSommets)) {
    nbSommets = 0;
    return 0;
  }
  recalculerLimites();
  return 1;
}

int mntSommets::SaveToXrecord(CResbuf& rb) const {
  const double boite[6] = {xmin, xmax, ymin, ymax, zmin, zmax};
  for (double v : boite)
    if (!rb.addDouble(v)) return 0;
  if (!rb.addInt(nbSommets)) return 0;
  return rb.addBinary(sommets, nbSommets * static_cast<int>(sizeof(sommetMnt)));
}

int mntSommets::LoadFromXrecord(CResbuf& rb) {
  nbSommets = 0;
  double* boite[6] = {&xmin, &xmax, &ymin, &ymax, &zmin, &zmax};
  for (double* v : boite)
    if (!rb.getDouble(v)) return 0;
  int n = 0;
  if (!rb.getInt(&n)) return 0;
  if (n < 0 || n > kMaxEnregistrementsMnt ||
      !blobPresent(rb, static_cast<long long>(n) * sizeof(sommetMnt))) {
    refuser(*environnement, "des sommets", n);
    return 0;
  }
  allouer(n + 100, n / 10 + 5);
  if (capaciteSommets < n) return 0;
  if (!rb.getBinary(sommets, n * static_cast<int>(sizeof(sommetMnt)))) return 0;
  if (!sommetsAdmis(*environnement, sommets, n)) return 0;
  nbSommets = n;
  recalculerLimites();
  return 1;
}

// Edges ---------------------------------------------------------------------------------

namespace {

// After loading n edges the step is n / 10; below 10 edges that would be 0, so the default
// step of the layer is kept.
int pasSegmentsCharges(int n) { return n / 10 > 0 ? n / 10 : 25; }

// The loaded edges name existing vertices and a triangle index or -1 on each side.
bool segmentsValides(const segmentMnt* s, int n, int nbSommets) {
  for (int e = 0; e < n; ++e) {
    if (s[e].p1 < 0 || s[e].p2 < 0 || s[e].p1 >= nbSommets || s[e].p2 >= nbSommets) return false;
    if (s[e].tri1 < -1 || s[e].tri2 < -1) return false;
  }
  return true;
}

}  // namespace

int mntSegments::SaveToFile(int fd) const {
  if (!ecrireEntier(fd, &nbSegments)) return 0;
  if (!ecrireEntier(fd, &nbLignesCaracteristiques)) return 0;
  for (int e = 0; e < nbSegments; ++e)
    if (!ecrireBloc(fd, &segments[e], sizeof(segmentMnt))) return 0;
  return 1;
}

int mntSegments::LoadFromFile(int fd) {
  nbSegments = 0;
  int n = 0;
  if (!lireEntier(fd, &n)) return 0;
  if (!lireEntier(fd, &nbLignesCaracteristiques)) return 0;
  if (!nombreFichierPlausible(fd, n, kOctetsBlocSegment)) {
    refuser(*environnement, "des segments", n);
    return 0;
  }
  mntSegments::allouer(2 * n, pasSegmentsCharges(n));
  if (n > 0 && capaciteSegments < n) return 0;
  for (int e = 0; e < n; ++e)
    if (!lireBloc(fd, &segments[e], sizeof(segmentMnt))) return 0;
  if (!segmentsValides(segments, n, nbSommets)) {
    refuser(*environnement, "des segments", n);
    return 0;
  }
  nbSegments = n;
  aEuDesSegments = n > 0;
  return 1;
}

int mntSegments::SaveToXrecord(CResbuf& rb) const {
  if (!rb.addInt(nbSegments) || !rb.addInt(nbLignesCaracteristiques)) return 0;
  for (int e = 0; e < nbSegments; ++e)
    if (!rb.addBinary(&segments[e], sizeof(segmentMnt))) return 0;
  return 1;
}

int mntSegments::LoadFromXrecord(CResbuf& rb) {
  nbSegments = 0;
  int n = 0;
  if (!rb.getInt(&n) || !rb.getInt(&nbLignesCaracteristiques)) return 0;
  // Each edge is two nodes: its 92 count and one chunk.
  if (n < 0 || n > kMaxEnregistrementsMnt || 2LL * n > noeudsRestants(rb)) {
    refuser(*environnement, "des segments", n);
    return 0;
  }
  mntSegments::allouer(2 * n, pasSegmentsCharges(n));
  if (n > 0 && capaciteSegments < n) return 0;
  for (int e = 0; e < n; ++e)
    if (!rb.getBinary(&segments[e], sizeof(segmentMnt))) return 0;
  if (!segmentsValides(segments, n, nbSommets)) {
    refuser(*environnement, "des segments", n);
    return 0;
  }
  nbSegments = n;
  aEuDesSegments = n > 0;
  return 1;
}

// Triangles -----------------------------------------------------------------------------

namespace {

// Sides name existing edges, and the edges' triangle links name existing triangles.
bool trianglesValides(const triangleMnt* t, int n, const segmentMnt* s, int nbSegments) {
  for (int i = 0; i < n; ++i) {
    for (int e : {t[i].s1, t[i].s2, t[i].s3})
      if (e < 0 || e >= nbSegments) return false;
  }
  for (int e = 0; e < nbSegments; ++e)
    if (s[e].tri1 >= n || s[e].tri2 >= n) return false;
  return true;
}

}  // namespace

int mntTriangles::SaveToFile(int fd) const {
  if (!ecrireEntier(fd, &nbTriangles)) return 0;
  for (int t = 0; t < nbTriangles; ++t)
    if (!ecrireBloc(fd, &triangles[t], sizeof(triangleMnt))) return 0;
  return 1;
}

int mntTriangles::LoadFromFile(int fd) {
  nbTriangles = 0;
  triangleCourant = -1;
  int n = 0;
  if (!lireEntier(fd, &n)) return 0;
  if (!nombreFichierPlausible(fd, n, kOctetsBlocTriangle)) {
    refuser(*environnement, "des triangles", n);
    return 0;
  }
  mntTriangles::allouer(2 * n, n / 10 + 5);
  if (n > 0 && capaciteTriangles < n) return 0;
  for (int t = 0; t < n; ++t)
    if (!lireBloc(fd, &triangles[t], sizeof(triangleMnt))) return 0;
  if (!trianglesValides(triangles, n, segments, nbSegments)) {
    refuser(*environnement, "des triangles", n);
    return 0;
  }
  nbTriangles = n;
  return 1;
}

int mntTriangles::SaveToXrecord(CResbuf& rb) const {
  if (!rb.addInt(nbTriangles)) return 0;
  for (int t = 0; t < nbTriangles; ++t)
    if (!rb.addBinary(&triangles[t], sizeof(triangleMnt))) return 0;
  return 1;
}

int mntTriangles::LoadFromXrecord(CResbuf& rb) {
  nbTriangles = 0;
  triangleCourant = -1;
  int n = 0;
  if (!rb.getInt(&n)) return 0;
  if (n < 0 || n > kMaxEnregistrementsMnt || 2LL * n > noeudsRestants(rb)) {
    refuser(*environnement, "des triangles", n);
    return 0;
  }
  mntTriangles::allouer(2 * n, n / 10 + 5);
  if (n > 0 && capaciteTriangles < n) return 0;
  for (int t = 0; t < n; ++t)
    if (!rb.getBinary(&triangles[t], sizeof(triangleMnt))) return 0;
  if (!trianglesValides(triangles, n, segments, nbSegments)) {
    refuser(*environnement, "des triangles", n);
    return 0;
  }
  nbTriangles = n;
  return 1;
}
