// The even-odd crossing rule shared by the point-in-polygon tests of the common library.
#pragma once

// True when (x, y) lies inside the polygon of n vertices, the last joining the first. `sommet(i)`
// gives vertex i as anything with members x and y. A point on a left or bottom edge counts as
// inside, on a right or top edge as outside.
template <typename Sommet>
bool pointDansPolygone(double x, double y, int n, Sommet sommet) {
  bool dedans = false;
  for (int i = 0, j = n - 1; i < n; j = i++) {
    const auto& a = sommet(i);
    const auto& b = sommet(j);
    if (((a.y <= y && y < b.y) || (b.y <= y && y < a.y)) && a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y) > x)
      dedans = !dedans;
  }
  return dedans;
}
