// The area of a planar region from the modeller data a drawing stores with it (text or binary):
// its faces' loops of lines, circular and elliptic arcs, summed by Green's theorem, given only
// when the body holds together.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zr::db {

class ModelerData;

// The modeller text as drawings store it: each character c but the space written as 159 - c.
std::string decodeModelerText(std::string_view stored);

struct RegionArea {
  bool ok = false;
  double area = 0.0;
  bool damaged = false;  // the data is broken or inconsistent (rather than of a kind not read here)
  std::string why;       // French, why the area could not be had (when !ok)
};

// The area of the faces of the bodies: each face's outer loop less its holes, the faces'
// areas added. Lines, circles, circular and elliptic arcs are read; another kind of edge gives
// !ok and the reason. So does a body that does not hold together: a record reached twice or
// not pointing back to its owner, a face without loop, a loop that does not close or whose
// vertices lie off their edges' curves, loops that cross or touch, a hole turning the outer
// loop's way or lying outside it.
RegionArea regionArea(const ModelerData& data);

// The same from decoded text lines (one line per item) or from the binary form.
RegionArea regionAreaFromSat(const std::vector<std::string>& lines);
RegionArea regionAreaFromSab(const uint8_t* bytes, size_t size);

}  // namespace zr::db
