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
  const double boite[6] = {limites_.xmin, limites_.xmax, limites_.ymin, limites_.ymax, limites_.zmin, limites_.zmax};
  for (const double& v : boite)
    if (!ecrireReel(fd, &v)) return 0;
  if (!ecrireEntier(fd, &nbSommets_)) return 0;
  for (int i = 0; i < nbSommets_; ++i)
    if (!ecrireBloc(fd, &sommets_[i], sizeof(sommetMnt))) return 0;
  return 1;
}

int mntSommets::LoadFromFile(int fd) {
  nbSommets_ = 0;
  double* boite[6] = {&limites_.xmin, &limites_.xmax, &limites_.ymin, &limites_.ymax, &limites_.zmin, &limites_.zmax};
  for (double* v : boite)
    if (!lireReel(fd, v)) return 0;
  int n = 0;
  if (!lireEntier(fd, &n)) return 0;
  if (!nombreFichierPlausible(fd, n, kOctetsBlocSommet)) {
    refuser(*environnement_, "des sommets", n);
    return 0;
  }
  allouer(2 * n, n / 10 + 5);
  if (n > 0 && capaciteSommets_ < n) return 0;
  for (int i = 0; i < n; ++i) {
    if (!lireBloc(fd, &sommets_[i], sizeof(sommetMnt))) {
      nbSommets_ = i;
      return 0;
    }
    nbSommets_ = i + 1;
  }
  if (!sommetsAdmis(*environnement_, sommets_, nbSommets_)) {
    nbSommets_ = 0;
    return 0;
  }
  recalculerLimites();
  return 1;
}

int mntSommets::SaveToXrecord(CResbuf& rb) const {
  const double boite[6] = {limites_.xmin, limites_.xmax, limites_.ymin, limites_.ymax, limites_.zmin, limites_.zmax};
  for (double v : boite)
    if (!rb.addDouble(v)) return 0;
  if (!rb.addInt(nbSommets_)) return 0;
  return rb.addBinary(sommets_, nbSommets_ * static_cast<int>(sizeof(sommetMnt)));
}

int mntSommets::LoadFromXrecord(CResbuf& rb) {
  nbSommets_ = 0;
  double* boite[6] = {&limites_.xmin, &limites_.xmax, &limites_.ymin, &limites_.ymax, &limites_.zmin, &limites_.zmax};
  for (double* v : boite)
    if (!rb.getDouble(v)) return 0;
  int n = 0;
  if (!rb.getInt(&n)) return 0;
  if (n < 0 || n > kMaxEnregistrementsMnt ||
      !blobPresent(rb, static_cast<long long>(n) * sizeof(sommetMnt))) {
    refuser(*environnement_, "des sommets", n);
    return 0;
  }
  allouer(n + 100, n / 10 + 5);
  if (capaciteSommets_ < n) return 0;
  if (!rb.getBinary(sommets_, n * static_cast<int>(sizeof(sommetMnt)))) return 0;
  if (!sommetsAdmis(*environnement_, sommets_, n)) return 0;
  nbSommets_ = n;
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
  if (!ecrireEntier(fd, &nbSegments_)) return 0;
  if (!ecrireEntier(fd, &nbLignesCaracteristiques_)) return 0;
  for (int e = 0; e < nbSegments_; ++e)
    if (!ecrireBloc(fd, &segments_[e], sizeof(segmentMnt))) return 0;
  return 1;
}

int mntSegments::LoadFromFile(int fd, int nbSommets) {
  nbSegments_ = 0;
  int n = 0;
  if (!lireEntier(fd, &n)) return 0;
  if (!lireEntier(fd, &nbLignesCaracteristiques_)) return 0;
  if (!nombreFichierPlausible(fd, n, kOctetsBlocSegment)) {
    refuser(*environnement_, "des segments", n);
    return 0;
  }
  allouer(2 * n, pasSegmentsCharges(n));
  if (n > 0 && capaciteSegments_ < n) return 0;
  for (int e = 0; e < n; ++e)
    if (!lireBloc(fd, &segments_[e], sizeof(segmentMnt))) return 0;
  if (!segmentsValides(segments_, n, nbSommets)) {
    refuser(*environnement_, "des segments", n);
    return 0;
  }
  nbSegments_ = n;
  aEuDesSegments_ = n > 0;
  return 1;
}

int mntSegments::SaveToXrecord(CResbuf& rb) const {
  if (!rb.addInt(nbSegments_) || !rb.addInt(nbLignesCaracteristiques_)) return 0;
  return rb.addBinaries(segments_, sizeof(segmentMnt), nbSegments_);
}

int mntSegments::LoadFromXrecord(CResbuf& rb, int nbSommets) {
  nbSegments_ = 0;
  int n = 0;
  if (!rb.getInt(&n) || !rb.getInt(&nbLignesCaracteristiques_)) return 0;
  // Each edge is two nodes: its 92 count and one chunk.
  if (n < 0 || n > kMaxEnregistrementsMnt || 2LL * n > noeudsRestants(rb)) {
    refuser(*environnement_, "des segments", n);
    return 0;
  }
  allouer(2 * n, pasSegmentsCharges(n));
  if (n > 0 && capaciteSegments_ < n) return 0;
  for (int e = 0; e < n; ++e)
    if (!rb.getBinary(&segments_[e], sizeof(segmentMnt))) return 0;
  if (!segmentsValides(segments_, n, nbSommets)) {
    refuser(*environnement_, "des segments", n);
    return 0;
  }
  nbSegments_ = n;
  aEuDesSegments_ = n > 0;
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

int mntTriangles::ecrireTrianglesFichier(int fd) const {
  if (!ecrireEntier(fd, &nbTriangles_)) return 0;
  for (int t = 0; t < nbTriangles_; ++t)
    if (!ecrireBloc(fd, &triangles_[t], sizeof(triangleMnt))) return 0;
  return 1;
}

int mntTriangles::lireTrianglesFichier(int fd) {
  nbTriangles_ = 0;
  triangleCourant_ = -1;
  int n = 0;
  if (!lireEntier(fd, &n)) return 0;
  if (!nombreFichierPlausible(fd, n, kOctetsBlocTriangle)) {
    refuser(*environnement_, "des triangles", n);
    return 0;
  }
  allouerTriangles(2 * n, n / 10 + 5);
  if (n > 0 && capaciteTriangles_ < n) return 0;
  for (int t = 0; t < n; ++t)
    if (!lireBloc(fd, &triangles_[t], sizeof(triangleMnt))) return 0;
  if (!trianglesValides(triangles_, n, segments_.segments().data(), nbSegments())) {
    refuser(*environnement_, "des triangles", n);
    return 0;
  }
  nbTriangles_ = n;
  return 1;
}

int mntTriangles::ecrireTrianglesXrecord(CResbuf& rb) const {
  if (!rb.addInt(nbTriangles_)) return 0;
  return rb.addBinaries(triangles_, sizeof(triangleMnt), nbTriangles_);
}

int mntTriangles::lireTrianglesXrecord(CResbuf& rb) {
  nbTriangles_ = 0;
  triangleCourant_ = -1;
  int n = 0;
  if (!rb.getInt(&n)) return 0;
  if (n < 0 || n > kMaxEnregistrementsMnt || 2LL * n > noeudsRestants(rb)) {
    refuser(*environnement_, "des triangles", n);
    return 0;
  }
  allouerTriangles(2 * n, n / 10 + 5);
  if (n > 0 && capaciteTriangles_ < n) return 0;
  for (int t = 0; t < n; ++t)
    if (!rb.getBinary(&triangles_[t], sizeof(triangleMnt))) return 0;
  if (!trianglesValides(triangles_, n, segments_.segments().data(), nbSegments())) {
    refuser(*environnement_, "des triangles", n);
    return 0;
  }
  nbTriangles_ = n;
  return 1;
}

// The whole TIN ---------------------------------------------------------------------------

int mntTriangles::SaveToFile(int fd) const {
  return sommets_.SaveToFile(fd) && segments_.SaveToFile(fd) && ecrireTrianglesFichier(fd) ? 1 : 0;
}

int mntTriangles::LoadFromFile(int fd) {
  return sommets_.LoadFromFile(fd) && segments_.LoadFromFile(fd, nbSommets()) && lireTrianglesFichier(fd) ? 1 : 0;
}

int mntTriangles::SaveToXrecord(CResbuf& rb) const {
  return sommets_.SaveToXrecord(rb) && segments_.SaveToXrecord(rb) && ecrireTrianglesXrecord(rb) ? 1 : 0;
}

int mntTriangles::LoadFromXrecord(CResbuf& rb) {
  return sommets_.LoadFromXrecord(rb) && segments_.LoadFromXrecord(rb, nbSommets()) && lireTrianglesXrecord(rb) ? 1 : 0;
}

// Records read in place ---------------------------------------------------------------------

mntTriangles::chargement mntTriangles::chargerEnregistrements(int n, int e, int t,
                                                              const std::function<bool(void*, size_t)>& lire,
                                                              int* sommet) {
  triangleCourant_ = -1;
  bord_.reset();
  if (n < 0 || e < 0 || t < 0 || n > capaciteSommets() || e > capaciteSegments() || t > capaciteTriangles_) {
    vider();
    return chargement::horsPlace;
  }
  sommets_.redimensionner(n);
  segments_.redimensionner(e);
  nbTriangles_ = t;
  // The records as the reader left them are never used: whatever fails empties the layers.
  const auto refuser = [&](chargement c) {
    vider();
    return c;
  };
  if (!lire(sommets_.sommets().data(), sizeof(sommetMnt) * static_cast<size_t>(n)) ||
      !lire(segments_.segments().data(), sizeof(segmentMnt) * static_cast<size_t>(e)) ||
      !lire(triangles_, sizeof(triangleMnt) * static_cast<size_t>(t)))
    return refuser(chargement::lectureIncomplete);
  for (int i = 0; i < n; ++i) {
    const sommetMnt& s = sommets_.sommet(i);
    if (coordonneesAdmises(s.x, s.y, s.z)) continue;
    if (sommet != nullptr) *sommet = i;
    return refuser(chargement::sommetRefuse);
  }
  if (!segmentsValides(segments_.segments().data(), e, n) || !trianglesValides(triangles_, t, segments_.segments().data(), e))
    return refuser(chargement::indiceRefuse);
  segments_.definirAEuDesSegments(e > 0);
  recalculerLimites();
  return chargement::reussi;
}
