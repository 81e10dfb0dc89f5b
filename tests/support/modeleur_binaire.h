// Modeller bodies written for tests and benchmarks: polygon faces as decoded text, and the binary
// form of a body from its text.
#pragma once

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

// A version 700 body of faces whose loops are polygons (each turning the way its points go):
// records 0 body, 1 lump, 2 shell, then per face its face and plane records, and per loop its
// loop record and per side a coedge, an edge, the vertex it starts from, that vertex's point and
// its line.
struct P {
  double x, y;
};
inline std::vector<std::string> facesBody(const std::vector<std::vector<std::vector<P>>>& faces) {
  std::vector<std::string> sat = {"700 0 1 0", "@7 essais @4 ACIS @0 ", "1 9.9999999999999995e-007 1e-010",
                                  "body $-1 -1 $-1 $1 $-1 $-1 #", "lump $-1 -1 $-1 $-1 $2 $0 #",
                                  "shell $-1 -1 $-1 $-1 $-1 $3 $-1 $1 #"};
  auto ptr = [](long i) { return " $" + std::to_string(i); };
  long at = 3;
  for (size_t f = 0; f < faces.size(); ++f) {
    const long face = at;
    long size = 2;
    for (const auto& loop : faces[f]) size += 1 + 5 * static_cast<long>(loop.size());
    sat.push_back("face $-1 -1 $-1" + ptr(f + 1 < faces.size() ? face + size : -1) + ptr(face + 2) +
                  " $2 $-1" + ptr(face + 1) + " forward single #");
    sat.push_back("plane-surface $-1 -1 $-1 0 0 0 0 0 1 1 0 0 forward_v I I I I #");
    at = face + 2;
    for (size_t l = 0; l < faces[f].size(); ++l) {
      const std::vector<P>& pts = faces[f][l];
      const long n = static_cast<long>(pts.size());
      const long loop = at, first = loop + 1, next = first + 5 * n;
      sat.push_back("loop $-1 -1 $-1" + ptr(l + 1 < faces[f].size() ? next : -1) + ptr(first) + ptr(face) + " #");
      for (long i = 0; i < n; ++i) {
        const long c = first + 5 * i, j = (i + 1) % n, k = (i + n - 1) % n;
        const P a = pts[static_cast<size_t>(i)], b = pts[static_cast<size_t>(j)];
        const double len = std::hypot(b.x - a.x, b.y - a.y);
        std::ostringstream o;
        o.precision(17);
        o << "coedge $-1 -1 $-1" << ptr(first + 5 * j) << ptr(first + 5 * k) << " $-1" << ptr(c + 1) << " forward"
          << ptr(loop) << " $-1 #\nedge $-1 -1 $-1" << ptr(c + 2) << " 0" << ptr(first + 5 * j + 2) << " " << len
          << ptr(c) << ptr(c + 4) << " forward @7 unknown #\nvertex $-1 -1 $-1" << ptr(c + 1) << ptr(c + 3)
          << " #\npoint $-1 -1 $-1 " << a.x << " " << a.y << " 0 #\nstraight-curve $-1 -1 $-1 " << a.x << " "
          << a.y << " 0 " << (b.x - a.x) / len << " " << (b.y - a.y) / len << " 0 I I #";
        std::string line;
        for (std::istringstream r(o.str()); std::getline(r, line);) sat.push_back(line);
      }
      at = next;
    }
  }
  sat.push_back("End-of-ACIS-data");
  return sat;
}
inline std::vector<std::string> polygonBody(const std::vector<std::vector<P>>& loops) { return facesBody({loops}); }

// The binary form of decoded text records, tag by tag (a type "a-b" as the part "a" and the
// name "b", "$N" a pointer, numbers as doubles, senses as logicals, other words as strings).
inline std::vector<uint8_t> binaryForm(const std::vector<std::string>& sat) {
  std::vector<uint8_t> b;
  auto bytes = [&b](const void* p, size_t n) {  // resize and copy: GCC 12 at -O3 sees no overlap
    const size_t at = b.size();
    b.resize(at + n);
    std::memcpy(b.data() + at, p, n);
  };
  auto text = [&](uint8_t tag, const std::string& s) {
    b.push_back(tag);
    b.push_back(static_cast<uint8_t>(s.size()));
    bytes(s.data(), s.size());
  };
  auto real = [&](double v) {
    b.push_back(6);
    bytes(&v, 8);
  };
  bytes("ACIS BinaryFile", 15);
  const int32_t head[4] = {21800, 0, 1, 12};
  bytes(head, sizeof head);
  for (const char* s : {"essais", "ACIS 218.00 NT", "lundi"}) text(7, s);
  for (double v : {1.0, 1e-6, 1e-10}) real(v);
  bool typeNext = true;
  for (size_t l = 3; l < sat.size(); ++l) {
    std::istringstream words(sat[l]);
    for (std::string w; words >> w;) {
      if (w == "#") {
        b.push_back(17);
        typeNext = true;
      } else if (typeNext) {
        for (size_t dash; (dash = w.find('-')) != std::string::npos; w = w.substr(dash + 1)) text(14, w.substr(0, dash));
        text(13, w);
        typeNext = false;
      } else if (w[0] == '$') {
        b.push_back(12);
        const int32_t v = std::stoi(w.substr(1));
        bytes(&v, 4);
      } else if (w == "forward" || w == "reversed") {
        b.push_back(w == "reversed" ? 10 : 11);
      } else if (w[0] == '@') {
        continue;  // a string's length
      } else if (std::isdigit(static_cast<unsigned char>(w.back()))) {
        real(std::stod(w));
      } else {
        text(7, w);
      }
    }
  }
  return b;
}

