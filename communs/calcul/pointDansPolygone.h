// The even-odd crossing rule shared by the point-in-polygon tests of the common library.
#pragma once

// True when the edge a-b crosses the horizontal half-line from (x, y) towards +x. Each edge
// is taken half-open in y (its lower end counts, its upper end does not), so a half-line
// through a vertex is counted once and a horizontal edge never, whatever the order in which
// the edges of a closed outline are given.
template <typename Sommet>
bool areteCroiseDemiDroite(double x, double y, const Sommet& a, const Sommet& b) {
  return ((a.y <= y && y < b.y) || (b.y <= y && y < a.y)) &&
         a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y) > x;
}

// True when (x, y) lies inside the polygon of n vertices, the last joining the first. `sommet(i)`
// gives vertex i as anything with members x and y. A point on a left or bottom edge counts as
// inside, on a right or top edge as outside.
template <typename Sommet>
bool pointDansPolygone(double x, double y, int n, Sommet sommet) {
  bool dedans = false;
  for (int i = 0, j = n - 1; i < n; j = i++)
    if (areteCroiseDemiDroite(x, y, sommet(i), sommet(j))) dedans = !dedans;
  return dedans;
}
