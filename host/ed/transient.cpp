// The transient vectors of one viewport.
#include "ed/transient.h"

#include <algorithm>
#include <cmath>

namespace zr::ed {

namespace {

// The screen's pixels, at least one.
uint64_t pixels(const ScreenView& v) {
  return static_cast<uint64_t>(std::max(v.width, 1)) * static_cast<uint64_t>(std::max(v.height, 1));
}

}  // namespace

TransientGraphics::TransientGraphics(const TransientGraphics& other) { *this = other; }

TransientGraphics& TransientGraphics::operator=(const TransientGraphics& other) {
  if (this == &other) return *this;
  clear();
  for (size_t i = 0; i < other.kept_; ++i) keep(other[i]);
  drawn_ = other.drawn_;
  refused_ = other.refused_;
  byColour_ = other.byColour_;
  otherColours_ = other.otherColours_;
  view_ = other.view_;
  lit_ = other.lit_;
  litBits_ = nullptr;
  return *this;
}

TransientGraphics& TransientGraphics::operator=(TransientGraphics&& other) noexcept {
  if (this == &other) return *this;
  chunks_ = std::move(other.chunks_);
  kept_ = other.kept_;
  drawn_ = other.drawn_;
  refused_ = other.refused_;
  byColour_ = other.byColour_;
  otherColours_ = std::move(other.otherColours_);
  view_ = other.view_;
  lit_ = std::move(other.lit_);
  litBits_ = nullptr;
  other.clear();
  return *this;
}

void TransientGraphics::clear() {
  chunks_.clear();
  kept_ = 0;
  drawn_ = refused_ = 0;
  byColour_.fill(0);
  otherColours_.clear();
  lit_.clear();
  litBits_ = nullptr;
}

void TransientGraphics::keep(const TransientVector& v) {
  if ((kept_ >> kChunkBits) == chunks_.size()) chunks_.push_back(std::make_unique<TransientVector[]>(kChunkSize));
  chunks_[kept_ >> kChunkBits][kept_ & (kChunkSize - 1)] = v;
  ++kept_;
}

void TransientGraphics::count(int color) {
  ++drawn_;
  if (color >= -1 && color <= 256) ++byColour_[static_cast<size_t>(color + 1)];
  else ++otherColours_[color];
}

void TransientGraphics::push_back(const TransientVector& v) {
  count(v.color);
  keep(v);
}

TransientGraphics::operator std::vector<TransientVector>() const {
  std::vector<TransientVector> out;
  out.reserve(kept_);
  for (size_t i = 0; i < kept_; ++i) out.push_back((*this)[i]);
  return out;
}

std::map<int, uint64_t> TransientGraphics::drawnByColour() const {
  std::map<int, uint64_t> out = otherColours_;
  for (size_t i = 0; i < byColour_.size(); ++i)
    if (byColour_[i] != 0) out[static_cast<int>(i) - 1] = byColour_[i];
  return out;
}

bool TransientGraphics::light(const TransientVector& v) {
  const ScreenView& s = view_;
  const int w = std::max(s.width, 1), h = std::max(s.height, 1);
  if (!(s.pixel > 0) || !std::isfinite(s.pixel)) return false;
  double u0 = (v.from[0] - s.centerX) / s.pixel + w / 2.0, v0 = (v.from[1] - s.centerY) / s.pixel + h / 2.0;
  double u1 = (v.to[0] - s.centerX) / s.pixel + w / 2.0, v1 = (v.to[1] - s.centerY) / s.pixel + h / 2.0;
  if (!std::isfinite(u0) || !std::isfinite(v0) || !std::isfinite(u1) || !std::isfinite(v1)) return false;
  // The part on the screen [0, w] x [0, h] (Liang-Barsky).
  double t0 = 0.0, t1 = 1.0;
  const double du = u1 - u0, dv = v1 - v0;
  const double p[4] = {-du, du, -dv, dv}, q[4] = {u0, w - u0, v0, h - v0};
  for (int k = 0; k < 4; ++k) {
    if (p[k] == 0.0) {
      if (q[k] < 0.0) return false;
      continue;
    }
    const double r = q[k] / p[k];
    if (p[k] < 0.0) t0 = std::max(t0, r);
    else t1 = std::min(t1, r);
    if (t0 > t1) return false;
  }
  const double a = u0 + t0 * du, b = v0 + t0 * dv, c = u0 + t1 * du, d = v0 + t1 * dv;
  const int64_t key = static_cast<int64_t>(v.color) * 2 + (v.highlight ? 1 : 0);
  if (litBits_ == nullptr || litKey_ != key) {
    litKey_ = key;
    litBits_ = &lit_[key];
    if (litBits_->empty()) litBits_->assign(static_cast<size_t>((pixels(s) + 63) / 64), 0);
  }
  std::vector<uint64_t>& bits = *litBits_;
  // Samples a pixel apart along the longer direction, both ends included.
  const double longueur = std::max(std::fabs(c - a), std::fabs(d - b));
  const int pas = static_cast<int>(std::ceil(longueur));
  bool nouveau = false;
  for (int k = 0; k <= pas; ++k) {
    const double t = pas > 0 ? static_cast<double>(k) / pas : 0.0;
    const int x = std::clamp(static_cast<int>(a + t * (c - a)), 0, w - 1);
    const int y = std::clamp(static_cast<int>(b + t * (d - b)), 0, h - 1);
    const uint64_t i = static_cast<uint64_t>(y) * static_cast<uint64_t>(w) + static_cast<uint64_t>(x);
    uint64_t& mot = bits[i >> 6];
    const uint64_t bit = uint64_t(1) << (i & 63);
    if ((mot & bit) == 0) {
      mot |= bit;
      nouveau = true;
    }
  }
  return nouveau;
}

TransientGraphics::Outcome TransientGraphics::add(const TransientVector& v, const ScreenView& view) {
  const uint64_t ecran = pixels(view);
  if (drawn_ >= 64 * ecran || kept_ >= 4 * ecran) {
    ++refused_;
    return Outcome::Refused;
  }
  count(v.color);
  if (!(view == view_)) {
    view_ = view;
    lit_.clear();
    litBits_ = nullptr;
  }
  const bool nouveau = light(v);
  // Complement-colour vectors are kept: drawn twice they take themselves back off the screen.
  if (kept_ < ecran / 4 || nouveau || v.color == -1) {
    keep(v);
    return Outcome::Kept;
  }
  return Outcome::Merged;
}

}  // namespace zr::ed
