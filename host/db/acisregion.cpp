// The area of a planar region from its modeller text (SAT).
//
// Records follow the header, each ended by "#", pointers written "$N" (N the record's index,
// -1 none). Every record starts with its type and its attribute pointer; from version 700 on an
// integer follows, and then, for topology and geometry (all but transforms), a pattern pointer.
// The fields read here, after those:
//   body   lump wire transform            lump   next shell body
//   shell  next subshell face ...         face   next loop shell subshell surface ...
//   loop   next coedge face               coedge next prev partner edge sense loop ...
//   edge   start [param] end [param] coedge curve sense ...   (params from version 500)
//   vertex edge point                     point  x y z
//   ellipse-curve  centre(3) normal(3) major axis(3) ratio ...
//   transform      a11 .. a33 tx ty tz scale ...   (row vectors: p' = scale * p A + t)
#include "db/acisregion.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <optional>

namespace zr::db {

std::string decodeModelerText(std::string_view stored) {
  std::string out;
  out.reserve(stored.size());
  for (char c : stored) {
    const auto u = static_cast<unsigned char>(c);
    out.push_back(u == ' ' || u < 0x21 || u > 0x7E ? c : static_cast<char>(159 - u));
  }
  return out;
}

namespace {

struct Vec {
  double x = 0, y = 0, z = 0;
};
Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec operator*(Vec a, double s) { return {a.x * s, a.y * s, a.z * s}; }
double dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec cross(Vec a, Vec b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double norm(Vec a) { return std::sqrt(dot(a, a)); }

struct Record {
  std::string type;
  std::vector<std::string> fields;  // after the common header
};

// The body's placement: p' = scale * (p A) + t, vectors without t.
struct Placement {
  double a[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  Vec t;
  double scale = 1.0;
  Vec vector(Vec v) const {
    Vec r{v.x * a[0][0] + v.y * a[1][0] + v.z * a[2][0], v.x * a[0][1] + v.y * a[1][1] + v.z * a[2][1],
          v.x * a[0][2] + v.y * a[1][2] + v.z * a[2][2]};
    return r * scale;
  }
  Vec point(Vec p) const { return vector(p) + t; }
};

class SatReader {
 public:
  explicit SatReader(const std::vector<std::string>& lines) { parse(lines); }

  RegionArea area() {
    RegionArea result;
    if (!error_.empty()) {
      result.why = error_;
      result.damaged = damaged_;
      return result;
    }
    double total = 0.0;
    bool anyBody = false;
    for (size_t i = 0; i < records_.size() && error_.empty(); ++i) {
      if (records_[i].type != "body") continue;
      anyBody = true;
      total += bodyArea(i);
    }
    if (!anyBody && error_.empty()) error_ = "aucun corps dans les données du modeleur";
    if (!error_.empty() || !std::isfinite(total)) {
      result.why = error_.empty() ? "surface non finie" : error_;
      result.damaged = damaged_ || error_.empty();
      return result;
    }
    result.ok = true;
    result.area = total;
    return result;
  }

 private:
  std::vector<Record> records_;
  int version_ = 0;
  std::string error_;
  bool damaged_ = false;

  void fail(const std::string& why) {
    if (error_.empty()) error_ = why;
  }
  void damaged(size_t index) {
    if (error_.empty()) damaged_ = true;
    fail("données du modeleur endommagées (enregistrement " + std::to_string(index) + ")");
  }

  static std::vector<std::string> words(const std::string& s) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < s.size()) {
      while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\r' || s[i] == '\n')) ++i;
      size_t j = i;
      while (j < s.size() && s[j] != ' ' && s[j] != '\t' && s[j] != '\r' && s[j] != '\n') ++j;
      if (j > i) out.emplace_back(s.substr(i, j - i));
      i = j;
    }
    return out;
  }

  void parse(const std::vector<std::string>& lines) {
    if (lines.empty()) return fail("aucune donnée de modeleur");
    const std::vector<std::string> head = words(lines[0]);
    if (head.empty() || std::from_chars(head[0].data(), head[0].data() + head[0].size(), version_).ec != std::errc())
      return fail("en-tête des données du modeleur illisible");
    // Versions from 200 on carry two more header lines: the product and the units.
    const size_t first = version_ >= 200 ? 3 : 1;
    std::vector<std::string> tokens;
    for (size_t l = first; l < lines.size(); ++l) {
      if (lines[l].rfind("End-of-ACIS-data", 0) == 0 || lines[l].rfind("End-of-ASM-data", 0) == 0) break;
      for (std::string& w : words(lines[l])) tokens.push_back(std::move(w));
    }
    std::vector<std::string> current;
    for (std::string& t : tokens) {
      if (t != "#") {
        current.push_back(std::move(t));
        continue;
      }
      addRecord(current);
      current.clear();
    }
  }

  void addRecord(std::vector<std::string>& w) {
    // An optional sequence number "-N" comes first.
    size_t i = 0;
    if (!w.empty() && w[0].size() > 1 && w[0][0] == '-' && std::isdigit(static_cast<unsigned char>(w[0][1]))) i = 1;
    Record r;
    if (i < w.size()) r.type = w[i++];
    size_t header = 1;  // the attribute pointer
    if (version_ >= 700) header = r.type == "transform" ? 2 : 3;
    for (size_t k = i + header; k < w.size(); ++k) r.fields.push_back(std::move(w[k]));
    records_.push_back(std::move(r));
  }

  // Field f of record `index` as a pointer; -1 for none, nullopt when it is not one.
  std::optional<long> pointer(size_t index, size_t f) {
    const auto& fields = records_[index].fields;
    if (f >= fields.size() || fields[f].size() < 2 || fields[f][0] != '$') return std::nullopt;
    long n = 0;
    const char* b = fields[f].data() + 1;
    const char* e = fields[f].data() + fields[f].size();
    if (std::from_chars(b, e, n).ec != std::errc() || n < -1 || n >= static_cast<long>(records_.size()))
      return std::nullopt;
    return n;
  }
  // Curves are of many kinds ("straight-curve", "ellipse-curve" ...); other types are exact.
  static bool isA(const std::string& recordType, std::string_view type) {
    if (type == "curve") return recordType.size() > 6 && recordType.ends_with("-curve");
    return recordType == type;
  }
  // A pointer that must lead to a record of `type` (or to none when `optional`).
  long link(size_t index, size_t f, const char* type, bool optional = false) {
    auto p = pointer(index, f);
    if (!p || (*p == -1 && !optional) || (*p >= 0 && !isA(records_[*p].type, type))) {
      damaged(index);
      return -1;
    }
    return *p;
  }
  double number(size_t index, size_t f) {
    const auto& fields = records_[index].fields;
    double v = 0.0;
    if (f >= fields.size()) {
      damaged(index);
      return 0.0;
    }
    const std::string& s = fields[f];
    if (s == "I") return 0.0;  // an unbounded interval end
    char* end = nullptr;
    v = std::strtod(s.c_str(), &end);
    if (end != s.c_str() + s.size() || !std::isfinite(v)) damaged(index);
    return v;
  }
  Vec vec(size_t index, size_t f) { return {number(index, f), number(index, f + 1), number(index, f + 2)}; }
  bool word(size_t index, size_t f, const char* expected) {
    const auto& fields = records_[index].fields;
    return f < fields.size() && fields[f] == expected;
  }

  Placement placement(long transform) {
    Placement p;
    if (transform < 0) return p;
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c) p.a[r][c] = number(transform, static_cast<size_t>(3 * r + c));
    p.t = vec(transform, 9);
    p.scale = number(transform, 12);
    return p;
  }

  double bodyArea(size_t body) {
    const Placement place = placement(link(body, 2, "transform", true));
    double total = 0.0;
    const size_t cap = records_.size() + 1;  // every walk visits each record at most once
    size_t steps = 0;
    for (long lump = link(body, 0, "lump", true); lump >= 0 && error_.empty(); lump = link(lump, 0, "lump", true)) {
      if (++steps > cap) return damaged(body), 0.0;
      for (long shell = link(lump, 1, "shell", true); shell >= 0 && error_.empty();
           shell = link(shell, 0, "shell", true)) {
        if (++steps > cap) return damaged(lump), 0.0;
        if (pointer(shell, 1).value_or(-1) >= 0) return fail("région à sous-coques non prise en charge"), 0.0;
        for (long face = link(shell, 2, "face", true); face >= 0 && error_.empty();
             face = link(face, 0, "face", true)) {
          if (++steps > cap) return damaged(shell), 0.0;
          total += norm(faceArea(face, place));
        }
      }
    }
    return total;
  }

  // Twice the area vector of the face: the sum over its loops of the integral of p x dp.
  Vec faceArea(long face, const Placement& place) {
    Vec sum;
    const size_t cap = records_.size() + 1;
    size_t loops = 0;
    for (long loop = link(face, 1, "loop", true); loop >= 0 && error_.empty(); loop = link(loop, 0, "loop", true)) {
      if (++loops > cap) return damaged(face), Vec{};
      const long start = link(loop, 1, "coedge");
      long coedge = start;
      size_t steps = 0;
      while (coedge >= 0 && error_.empty()) {
        if (++steps > cap) return damaged(loop), Vec{};
        sum = sum + coedgeIntegral(coedge, place);
        coedge = link(coedge, 0, "coedge");
        if (coedge == start) break;
      }
    }
    return sum * 0.5;
  }

  Vec vertexPoint(long vertex, const Placement& place) {
    if (vertex < 0) return {};
    // The point is the vertex's last pointer (a use count may stand between in some versions).
    const auto& fields = records_[vertex].fields;
    for (size_t f = fields.size(); f-- > 1;) {
      auto p = pointer(vertex, f);
      if (p && *p >= 0 && records_[*p].type == "point") return place.point(vec(*p, 0));
    }
    damaged(vertex);
    return {};
  }

  // The integral of p x dp along the coedge, in its direction.
  Vec coedgeIntegral(long coedge, const Placement& place) {
    const long edge = link(coedge, 3, "edge");
    if (edge < 0) return {};
    const bool coedgeReversed = word(coedge, 4, "reversed");
    const bool params = version_ >= 500;
    const long startVertex = link(edge, 0, "vertex");
    const long endVertex = link(edge, params ? 2 : 1, "vertex");
    const long curve = link(edge, params ? 5 : 3, "curve");
    const bool edgeReversed = word(edge, params ? 6 : 4, "reversed");
    if (!error_.empty()) return {};
    const Vec a = vertexPoint(startVertex, place);
    const Vec b = vertexPoint(endVertex, place);
    Vec integral;
    const std::string& kind = records_[curve].type;
    if (kind == "straight-curve") {
      integral = cross(a, b);
    } else if (kind == "ellipse-curve") {
      integral = ellipseIntegral(curve, place, a, b, startVertex == endVertex, edgeReversed);
    } else {
      fail("bord de type « " + kind + " » non pris en charge (lignes, arcs, cercles et ellipses seulement)");
      return {};
    }
    return coedgeReversed ? integral * -1.0 : integral;
  }

  // p(t) = c + M cos t + m sin t, m = ratio (n x M): the integral of p x dp from t0 to t1 is
  // c x (p(t1) - p(t0)) + (M x m)(t1 - t0).
  Vec ellipseIntegral(long curve, const Placement& place, Vec a, Vec b, bool closed, bool reversed) {
    const Vec c = place.point(vec(curve, 0));
    Vec n = place.vector(vec(curve, 3));
    const Vec major = place.vector(vec(curve, 6));
    const double ratio = number(curve, 9);
    const double nn = norm(n);
    if (!error_.empty() || !(nn > 0.0) || !(norm(major) > 0.0)) return damaged(curve), Vec{};
    n = n * (1.0 / nn);
    const Vec minor = cross(n, major) * ratio;
    auto angle = [&](Vec p) {
      const Vec d = p - c;
      return std::atan2(dot(d, minor) / dot(minor, minor), dot(d, major) / dot(major, major));
    };
    constexpr double kTour = 2.0 * std::numbers::pi;
    double sweep = kTour;
    if (!closed) {
      const double t0 = angle(a), t1 = angle(b);
      sweep = std::fmod((reversed ? t0 - t1 : t1 - t0) + 2.0 * kTour, kTour);
      if (sweep == 0.0) sweep = kTour;
    }
    if (reversed) sweep = -sweep;
    return cross(c, b - a) + cross(major, minor) * sweep;
  }
};

}  // namespace

RegionArea regionAreaFromSat(const std::vector<std::string>& lines) { return SatReader(lines).area(); }

}  // namespace zr::db
