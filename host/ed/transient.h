// The transient vectors of one viewport, kept in proportion to what its screen can show.
//
// Every vector drawn is counted, by colour. Vectors are kept as drawn while the viewport holds
// few of them (a quarter of the screen's pixels); beyond, a vector is kept only when it shows
// something new at the current view: a pixel it crosses that no kept vector of its colour and
// highlight has lit yet. A vector off the screen, or over pixels already lit in its colour, is
// counted but not kept, so a display of millions of vectors costs what its screen holds. The
// vectors kept beyond the first quarter of the pixels are stored compactly (single precision
// from an origin near them: far below a pixel). The viewport refuses further vectors once it
// has been drawn 64 times as many vectors as the screen has pixels, or keeps 4 times as many:
// nothing more could show.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace zr::ed {

// One transient vector as the host shows it over the drawing (not part of the file).
struct TransientVector {
  double from[3];
  double to[3];
  int color;      // ACI; -1 draws in the complement (XOR) colour
  bool highlight;
};

// The view a vector is drawn in: centre, the size of a pixel in drawing units and the screen.
struct ScreenView {
  double centerX = 0, centerY = 0, pixel = 1;
  int width = 1, height = 1;
  bool operator==(const ScreenView&) const = default;
};

class TransientGraphics {
 public:
  enum class Outcome { Kept, Merged, Refused };

  TransientGraphics() = default;
  TransientGraphics(const TransientGraphics& other);
  TransientGraphics& operator=(const TransientGraphics& other);
  TransientGraphics(TransientGraphics&& other) noexcept { *this = std::move(other); }
  TransientGraphics& operator=(TransientGraphics&& other) noexcept;

  // Records a vector drawn in that view: kept, counted only (it shows nothing new), or refused
  // (the viewport is full, or memory is short; nothing is counted).
  Outcome add(const TransientVector& v, const ScreenView& view);
  // A vector kept whatever the view (tests); not kept when memory is short.
  void push_back(const TransientVector& v);

  // The vectors kept, in the order drawn.
  size_t size() const { return kept_; }
  bool empty() const { return kept_ == 0; }
  TransientVector operator[](size_t i) const {
    if (i < exact_) return chunks_[i >> kChunkBits][i & (kChunkSize - 1)];
    return expand(compact_[(i - exact_) >> kChunkBits][(i - exact_) & (kChunkSize - 1)]);
  }
  TransientVector front() const { return (*this)[0]; }
  TransientVector back() const { return (*this)[kept_ - 1]; }
  void clear();
  operator std::vector<TransientVector>() const;

  // Vectors drawn (kept or not) since the viewport was last cleared, in all and by colour.
  uint64_t drawn() const { return drawn_; }
  std::map<int, uint64_t> drawnByColour() const;
  // Vectors refused because the viewport was full.
  uint64_t refused() const { return refused_; }

  class const_iterator {
   public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = TransientVector;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = TransientVector;
    const_iterator() = default;
    const_iterator(const TransientGraphics* g, size_t i) : g_(g), i_(i) {}
    TransientVector operator*() const { return (*g_)[i_]; }
    TransientVector operator[](difference_type n) const { return (*g_)[i_ + static_cast<size_t>(n)]; }
    const_iterator& operator++() { ++i_; return *this; }
    const_iterator operator++(int) { const_iterator c = *this; ++i_; return c; }
    const_iterator& operator--() { --i_; return *this; }
    const_iterator operator--(int) { const_iterator c = *this; --i_; return c; }
    const_iterator& operator+=(difference_type n) { i_ = static_cast<size_t>(static_cast<difference_type>(i_) + n); return *this; }
    const_iterator& operator-=(difference_type n) { return *this += -n; }
    const_iterator operator+(difference_type n) const { const_iterator c = *this; return c += n; }
    friend const_iterator operator+(difference_type n, const_iterator c) { return c += n; }
    const_iterator operator-(difference_type n) const { const_iterator c = *this; return c -= n; }
    difference_type operator-(const const_iterator& o) const { return static_cast<difference_type>(i_) - static_cast<difference_type>(o.i_); }
    bool operator==(const const_iterator& o) const { return i_ == o.i_; }
    auto operator<=>(const const_iterator& o) const { return i_ <=> o.i_; }

   private:
    const TransientGraphics* g_ = nullptr;
    size_t i_ = 0;
  };
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, kept_}; }

 private:
  static constexpr unsigned kChunkBits = 16;
  static constexpr size_t kChunkSize = size_t(1) << kChunkBits;

  // A kept vector in single precision from the origin.
  struct Compact {
    float from[3];
    float to[3];
    int32_t color;
    bool highlight;
  };
  TransientVector expand(const Compact& c) const;
  // Keeps the vector exactly, or compactly once the compact store has begun. False when there
  // is no memory left for it.
  bool keep(const TransientVector& v, bool exact);
  void count(int color);
  // Lights the pixels the vector crosses in its colour's bitmap; true when one was dark (also
  // false for a vector wholly off the screen).
  bool light(const TransientVector& v);

  // Chunks in memory of their own, asked for in huge pages: the first touch of millions of
  // vectors otherwise costs a page fault every few dozen.
  struct Liberer {
    void operator()(void* p) const;
  };
  template <class T>
  using Bloc = std::unique_ptr<T[], Liberer>;
  template <class T>
  static Bloc<T> nouveauBloc();

  std::vector<Bloc<TransientVector>> chunks_;
  std::vector<Bloc<Compact>> compact_;
  size_t kept_ = 0, exact_ = 0;  // kept in all, and exactly (the first ones)
  double origin_[3] = {0, 0, 0};
  uint64_t drawn_ = 0, refused_ = 0;
  std::array<uint64_t, 258> byColour_{};  // colours -1 .. 256
  std::map<int, uint64_t> otherColours_;
  // The pixels lit by the kept vectors at `view_`, one bitmap per colour and highlight.
  ScreenView view_;
  std::unordered_map<int64_t, std::vector<uint64_t>> lit_;
  int64_t litKey_ = 0;  // the bitmap of the last vector's colour
  std::vector<uint64_t>* litBits_ = nullptr;
};

}  // namespace zr::ed
