// The transient vectors of one viewport.
#include "ed/transient.h"

#include <sys/mman.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace zr::ed {

namespace {

// The screen's pixels, at least one.
uint64_t pixels(const ScreenView& v) {
  // Each side counts as at least 1 and the product is taken in 64 bits, so a 0 x 0 screen is one
  // pixel and 100000 x 100000 gives 1e10 without overflowing.
  return static_cast<uint64_t>(std::max(v.width, 1)) * static_cast<uint64_t>(std::max(v.height, 1));
}

// The alignment of each chunk and the unit its size is rounded up to, so the whole block can be
// backed by huge pages.
constexpr size_t kPageEnorme = size_t(2) << 20;

}  // namespace

// Memory from std::aligned_alloc is released with std::free.
void TransientGraphics::Liberer::operator()(void* p) const { std::free(p); }

template <class T>
TransientGraphics::Bloc<T> TransientGraphics::nouveauBloc() {
  // aligned_alloc needs a size that is a multiple of the alignment: for a 56-byte T, 65536 x 56 =
  // 3,670,016 bytes round up to 4,194,304.
  const size_t octets = (kChunkSize * sizeof(T) + kPageEnorme - 1) / kPageEnorme * kPageEnorme;
  void* p = std::aligned_alloc(kPageEnorme, octets);
  // The advice is only a hint and its result is ignored; a null block is left for keep() to
  // detect.
  if (p != nullptr) madvise(p, octets, MADV_HUGEPAGE);
  return Bloc<T>(static_cast<T*>(p));
}

// Members start at their defaults, then assignment rebuilds the store.
TransientGraphics::TransientGraphics(const TransientGraphics& other) { *this = other; }

// The vectors are stored again one by one: the first other.exact_ exactly, the rest compactly
// against this object's own origin, so the compact ones pass through float rounding twice.
TransientGraphics& TransientGraphics::operator=(const TransientGraphics& other) {
  if (this == &other) return *this;
  clear();
  // The vectors stored again, the compact ones within a float's precision (what memory allows).
  for (size_t i = 0; i < other.kept_; ++i)
    if (!keep(other[i], i < other.exact_)) break;
  drawn_ = other.drawn_;
  refused_ = other.refused_;
  byColour_ = other.byColour_;
  otherColours_ = other.otherColours_;
  view_ = other.view_;
  lit_ = other.lit_;
  // The cached pointer would point into the other object's map; null makes the next light() look
  // the bitmap up in this copy.
  litBits_ = nullptr;
  return *this;
}

// litKey_ is not carried over; with litBits_ null the next light() looks its bitmap up again.
TransientGraphics& TransientGraphics::operator=(TransientGraphics&& other) noexcept {
  if (this == &other) return *this;
  chunks_ = std::move(other.chunks_);
  compact_ = std::move(other.compact_);
  kept_ = other.kept_;
  exact_ = other.exact_;
  std::copy(other.origin_, other.origin_ + 3, origin_);
  drawn_ = other.drawn_;
  refused_ = other.refused_;
  byColour_ = other.byColour_;
  otherColours_ = std::move(other.otherColours_);
  view_ = other.view_;
  lit_ = std::move(other.lit_);
  litBits_ = nullptr;
  // Leaves the source with no vectors and zero counts; its view_ and origin_ stay as they were.
  other.clear();
  return *this;
}

// view_ and origin_ are kept; origin_ is reset by the next first compact vector.
void TransientGraphics::clear() {
  chunks_.clear();
  compact_.clear();
  kept_ = exact_ = 0;
  drawn_ = refused_ = 0;
  byColour_.fill(0);
  otherColours_.clear();
  lit_.clear();
  litBits_ = nullptr;
}

// Exact storage continues only while every kept vector is exact (exact_ == kept_); after the first
// compact one, all further vectors go compact, so indices [0, exact_) are exact and the rest
// compact.
bool TransientGraphics::keep(const TransientVector& v, bool exact) {
  if (exact && exact_ == kept_) {
    // A chunk index equal to the chunk count means the current chunks are full: exact_ = 65536
    // needs chunk 1, slot 0.
    if ((exact_ >> kChunkBits) == chunks_.size()) {
      chunks_.push_back(nouveauBloc<TransientVector>());
      if (chunks_.back() == nullptr) {
        // The null chunk is removed so the chunk count keeps matching the stored vectors, and
        // nothing is counted.
        chunks_.pop_back();
        return false;
      }
    }
    chunks_[exact_ >> kChunkBits][exact_ & (kChunkSize - 1)] = v;
    ++exact_;
    ++kept_;
    return true;
  }
  // The index within the compact store.
  const size_t i = kept_ - exact_;
  // The first compact vector's start becomes the origin, so nearby coordinates keep most of a
  // float's precision.
  if (i == 0) std::copy(v.from, v.from + 3, origin_);
  if ((i >> kChunkBits) == compact_.size()) {
    compact_.push_back(nouveauBloc<Compact>());
    if (compact_.back() == nullptr) {
      compact_.pop_back();
      return false;
    }
  }
  Compact& c = compact_[i >> kChunkBits][i & (kChunkSize - 1)];
  for (int k = 0; k < 3; ++k) {
    c.from[k] = static_cast<float>(v.from[k] - origin_[k]);
    c.to[k] = static_cast<float>(v.to[k] - origin_[k]);
  }
  c.color = v.color;
  c.highlight = v.highlight;
  ++kept_;
  return true;
}

TransientVector TransientGraphics::expand(const Compact& c) const {
  TransientVector v{};
  for (int k = 0; k < 3; ++k) {
    v.from[k] = origin_[k] + c.from[k];
    v.to[k] = origin_[k] + c.to[k];
  }
  v.color = c.color;
  v.highlight = c.highlight;
  return v;
}

// Colours -1 .. 256 go to the array at colour + 1 (-1 at 0, 256 at 257); any other colour goes to
// the map.
void TransientGraphics::count(int color) {
  ++drawn_;
  if (color >= -1 && color <= 256) ++byColour_[static_cast<size_t>(color + 1)];
  else ++otherColours_[color];
}

// Unlike add(), no view, pixel or limit check: only memory can stop it.
void TransientGraphics::push_back(const TransientVector& v) {
  if (keep(v, true)) count(v.color);
}

TransientGraphics::operator std::vector<TransientVector>() const {
  std::vector<TransientVector> out;
  out.reserve(kept_);
  for (size_t i = 0; i < kept_; ++i) out.push_back((*this)[i]);
  return out;
}

// Array counts of zero are left out, so only colours actually drawn appear.
std::map<int, uint64_t> TransientGraphics::drawnByColour() const {
  std::map<int, uint64_t> out = otherColours_;
  for (size_t i = 0; i < byColour_.size(); ++i)
    if (byColour_[i] != 0) out[static_cast<int>(i) - 1] = byColour_[i];
  return out;
}

// Maps drawing x and y to pixels around the screen's middle (z is ignored): with pixel 0.5,
// centerX 10 and width 100, x = 20 becomes (20 - 10) x 2 + 50 = 70.
bool TransientGraphics::light(const TransientVector& v) {
  const ScreenView& s = view_;
  const int w = std::max(s.width, 1), h = std::max(s.height, 1);
  // A zero, negative, NaN or infinite pixel size lights nothing.
  if (!(s.pixel > 0) || !std::isfinite(s.pixel)) return false;
  const double echelle = 1.0 / s.pixel;
  double a = (v.from[0] - s.centerX) * echelle + w / 2.0, b = (v.from[1] - s.centerY) * echelle + h / 2.0;
  double c = (v.to[0] - s.centerX) * echelle + w / 2.0, d = (v.to[1] - s.centerY) * echelle + h / 2.0;
  const bool dedans = a >= 0 && a < w && b >= 0 && b < h && c >= 0 && c < w && d >= 0 && d < h;
  if (!dedans) {
    // Coordinates that overflowed to infinity or NaN cannot be clipped.
    if (!std::isfinite(a) || !std::isfinite(b) || !std::isfinite(c) || !std::isfinite(d)) return false;
    // The part on the screen [0, w] x [0, h] (Liang-Barsky).
    double t0 = 0.0, t1 = 1.0;
    const double du = c - a, dv = d - b;
    // Left, right, bottom and top edges in turn; p == 0 means the segment is parallel to that
    // edge, and wholly outside when q < 0.
    const double p[4] = {-du, du, -dv, dv}, q[4] = {a, w - a, b, h - b};
    for (int k = 0; k < 4; ++k) {
      if (p[k] == 0.0) {
        if (q[k] < 0.0) return false;
        continue;
      }
      const double r = q[k] / p[k];
      // Entering edges raise t0, leaving edges lower t1; t0 > t1 means no part lies on the screen.
      if (p[k] < 0.0) t0 = std::max(t0, r);
      else t1 = std::min(t1, r);
      if (t0 > t1) return false;
    }
    // The start is saved because a and b are overwritten before the end is computed from it.
    const double a0 = a, b0 = b;
    a = a0 + t0 * du;
    b = b0 + t0 * dv;
    c = a0 + t1 * du;
    d = b0 + t1 * dv;
  }
  // One key per colour and highlight pair: colour 7 highlighted gives 15, colour -1 plain gives
  // -2.
  const int64_t key = static_cast<int64_t>(v.color) * 2 + (v.highlight ? 1 : 0);
  // The pointer stays valid while lit_ only gains entries (unordered_map keeps element addresses);
  // every clear of lit_ also nulls it.
  if (litBits_ == nullptr || litKey_ != key) {
    litKey_ = key;
    litBits_ = &lit_[key];
    // One bit per pixel in 64-bit words: 100 x 100 = 10000 pixels take 157 words.
    if (litBits_->empty()) litBits_->assign(static_cast<size_t>((pixels(s) + 63) / 64), 0);
  }
  uint64_t* bits = litBits_->data();
  auto allumer = [bits, w, h](double x, double y) {
    // Clamping puts a clipped end lying exactly on x = w or y = h into the last column or row.
    const int px = std::clamp(static_cast<int>(x), 0, w - 1), py = std::clamp(static_cast<int>(y), 0, h - 1);
    // Row-major pixel index; word i >> 6, bit i & 63.
    const uint64_t i = static_cast<uint64_t>(py) * static_cast<uint64_t>(w) + static_cast<uint64_t>(px);
    const uint64_t bit = uint64_t(1) << (i & 63);
    if ((bits[i >> 6] & bit) != 0) return false;
    bits[i >> 6] |= bit;
    return true;
  };
  // Samples a pixel apart along the longer direction, both ends included.
  const double longueur = std::max(std::fabs(c - a), std::fabs(d - b));
  if (longueur <= 1.0) {
    // Most vectors of a dense display: their two ends (and the pixels between, which one of
    // them touches).
    const bool debut = allumer(a, b);
    // allumer(c, d) comes first in the expression so the end is lit even when the start already
    // was new.
    return allumer(c, d) || debut;
  }
  // Steps of at most one pixel along the longer side: from (0, 0) to (10.5, 3) gives 11 steps of
  // (0.955, 0.273), 12 samples.
  const int pas = static_cast<int>(std::ceil(longueur));
  const double sx = (c - a) / pas, sy = (d - b) / pas;
  bool nouveau = false;
  double x = a, y = b;
  // The call precedes || so every sample is lit, not only those up to the first new pixel.
  for (int k = 0; k <= pas; ++k, x += sx, y += sy) nouveau = allumer(x, y) || nouveau;
  return nouveau;
}

TransientGraphics::Outcome TransientGraphics::add(const TransientVector& v, const ScreenView& view) {
  const uint64_t ecran = pixels(view);
  // On a 1920 x 1080 screen (2,073,600 pixels) vectors are refused after 132,710,400 drawn or
  // 8,294,400 kept; a refused vector is not counted as drawn.
  if (drawn_ >= 64 * ecran || kept_ >= 4 * ecran) {
    ++refused_;
    return Outcome::Refused;
  }
  // Bitmaps belong to one view: after a pan or zoom they start empty, and vectors kept earlier
  // light nothing at the new view.
  if (!(view == view_)) {
    view_ = view;
    lit_.clear();
    litBits_ = nullptr;
  }
  // Called before the quarter test, so vectors kept while the viewport holds few still light their
  // pixels for the later test.
  const bool nouveau = light(v);
  // On a 100 x 100 screen the first 2500 vectors are kept exactly.
  const bool peu = kept_ < ecran / 4;
  // Complement-colour vectors are kept: drawn twice they take themselves back off the screen.
  if (peu || nouveau || v.color == -1) {
    if (!keep(v, peu)) {
      ++refused_;
      return Outcome::Refused;
    }
    count(v.color);
    return Outcome::Kept;
  }
  // Counted but not stored: its pixels were already lit in its colour, or it lies off the screen.
  count(v.color);
  return Outcome::Merged;
}

}  // namespace zr::ed
