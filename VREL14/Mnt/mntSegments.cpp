// The edge layer of the terrain TIN.
#include "mntSegments.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "Geometrie.h"
#include "memoire.h"
#include "mntMemoire.h"
#include "mntRapport.h"


mntSegments::mntSegments() = default;

mntSegments::~mntSegments() { libererMemoire(segments_); }

// The count, capacity and had-edges flag are cleared first, so a count of zero or less, an
// oversized n or a failed allocation leaves an empty layer of capacity 0. The step is kept all the
// same for later growth.
void mntSegments::allouer(int n, int pas) {
  libererMemoire(segments_);
  segments_ = nullptr;
  capaciteSegments_ = 0;
  nbSegments_ = 0;
  aEuDesSegments_ = false;
  pasSegments_ = pas;
  if (n <= 0 || n > INT_MAX / static_cast<int>(sizeof(segmentMnt))) return;
  segments_ = static_cast<segmentMnt*>(allocMem(n * static_cast<int>(sizeof(segmentMnt))));
  if (segments_) capaciteSegments_ = n;
}

// Count and capacity are both n, so the next `ajouterSegment` grows the array first; had-edges is
// set even when n is 0.
void mntSegments::adopter(segmentMnt* tableau, int n, int pas) {
  libererMemoire(segments_);
  segments_ = tableau;
  capaciteSegments_ = nbSegments_ = n;
  pasSegments_ = pas;
  aEuDesSegments_ = true;
}

// A step of n / 2 is 0 for fewer than two edges, so growth then takes half the capacity, at least
// 16. When n + place is 0, nothing is allocated and the copy still succeeds.
bool mntSegments::copier(const mntSegments& source, int place) {
  const int n = source.nbSegments_;
  allouer(n + place, n / 2);
  if (capaciteSegments_ < n + place) return false;
  if (n > 0) std::memcpy(segments_, source.segments_, sizeof(segmentMnt) * static_cast<size_t>(n));
  nbSegments_ = n;
  nbLignesCaracteristiques_ = source.nbLignesCaracteristiques_;
  aEuDesSegments_ = source.aEuDesSegments_;
  return true;
}

void mntSegments::libererTableau() {
  libererMemoire(segments_);
  segments_ = nullptr;
  capaciteSegments_ = 0;
  nbSegments_ = 0;
  aEuDesSegments_ = false;
}

// Linear scan from the newest edge down, with the ends ordered as `ajouterSegment` stores them.
int mntSegments::chercherSegment(int a, int b) const {
  int p1 = std::min(a, b), p2 = std::max(a, b);
  for (int e = nbSegments_ - 1; e >= 0; --e) {
    if (segments_[e].p1 == p1 && segments_[e].p2 == p2) return e;
  }
  return -1;
}

// When full, the array grows through `capaciteAgrandie`: for example, capacity 25 with step 25
// becomes 50. On overflow or a failed `reallocMem`, the array and count stay as they were.
int mntSegments::ajouterSegment(int a, int b, int tri1, int tri2) {
  if (nbSegments_ >= capaciteSegments_) {
    int n = capaciteAgrandie(capaciteSegments_, pasSegments_, sizeof(segmentMnt));
    void* p = n < 0 ? nullptr : reallocMem(segments_, n * static_cast<int>(sizeof(segmentMnt)));
    if (!p) {
      environnement_->echec("\nMemoire insuffisante !");
      return -1;
    }
    segments_ = static_cast<segmentMnt*>(p);
    capaciteSegments_ = n;
  }
  segmentMnt& s = segments_[nbSegments_];
  s.p1 = std::min(a, b);
  s.p2 = std::max(a, b);
  s.tri1 = tri1;
  s.tri2 = tri2;
  s.creation = 1;
  s.marque = 0;
  aEuDesSegments_ = true;
  return nbSegments_++;
}

// `environnement_` is not exchanged, so each layer keeps reporting where it did before.
void mntSegments::echanger(mntSegments& autre) {
  std::swap(pasSegments_, autre.pasSegments_);
  std::swap(capaciteSegments_, autre.capaciteSegments_);
  std::swap(nbSegments_, autre.nbSegments_);
  std::swap(nbLignesCaracteristiques_, autre.nbLignesCaracteristiques_);
  std::swap(segments_, autre.segments_);
  std::swap(aEuDesSegments_, autre.aEuDesSegments_);
}
