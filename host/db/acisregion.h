// The area of a planar region from the modeller text (SAT) a drawing stores with it: its faces'
// loops of lines, circular and elliptic arcs, summed by Green's theorem.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zr::db {

// The modeller text as drawings store it: each character c but the space written as 159 - c.
std::string decodeModelerText(std::string_view stored);

struct RegionArea {
  bool ok = false;
  double area = 0.0;
  bool damaged = false;  // the data is broken (rather than of a kind not read here)
  std::string why;       // French, why the area could not be had (when !ok)
};

// The area of the faces of the bodies in `lines` (decoded SAT text, one line per item): each
// face's loops summed as vectors (so holes count negatively), the faces' areas added. Lines,
// circles, circular and elliptic arcs are read; another kind of edge, a damaged record or a
// loop that does not close gives !ok and the reason.
RegionArea regionAreaFromSat(const std::vector<std::string>& lines);

}  // namespace zr::db
