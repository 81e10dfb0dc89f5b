// The peer of the whole terrain job: CGAL's Delaunay triangulation (sorted bulk insertion, exact
// predicates) of a point file, as a process of its own. Reads "X Y Z" lines, triangulates their
// positions in the plane as bench_mnt times CGAL (the heights play no part in the triangulation),
// and prints on one line the points read, the faces made, the reading's and the triangulation's
// elapsed seconds.
//
// usage: cgal_trianguler POINTS.xyz
#include <CGAL/Delaunay_triangulation_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

using K = CGAL::Exact_predicates_inexact_constructions_kernel;
using Tin = CGAL::Delaunay_triangulation_2<K>;

// The numbers of the file, three to a point; lines it cannot read are passed over.
bool lirePoints(const char* chemin, std::vector<K::Point_2>& points) {
  std::ifstream in(chemin, std::ios::binary | std::ios::ate);
  if (!in) return false;
  std::string texte(static_cast<size_t>(in.tellg()), '\0');
  in.seekg(0);
  if (!in.read(texte.data(), static_cast<std::streamsize>(texte.size()))) return false;
  const char* p = texte.data();
  const char* const fin = p + texte.size();
  while (p < fin) {
    const char* eol = p;
    while (eol < fin && *eol != '\n') ++eol;
    double v[3];
    int n = 0;
    for (const char* q = p; n < 3 && q < eol;) {
      while (q < eol && (*q == ' ' || *q == '\t' || *q == '\r')) ++q;
      const auto r = std::from_chars(q, eol, v[n]);
      if (r.ec != std::errc()) break;
      q = r.ptr;
      ++n;
    }
    if (n == 3) points.emplace_back(v[0], v[1]);
    p = eol + 1;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: cgal_trianguler POINTS.xyz\n");
    return 2;
  }
  const auto debut = std::chrono::steady_clock::now();
  std::vector<K::Point_2> points;
  if (!lirePoints(argv[1], points)) {
    std::fprintf(stderr, "%s illisible\n", argv[1]);
    return 1;
  }
  const auto lu = std::chrono::steady_clock::now();
  Tin tin;
  tin.insert(points.begin(), points.end());
  const auto fait = std::chrono::steady_clock::now();
  std::printf("%zu %zu %.6f %.6f\n", points.size(), static_cast<size_t>(tin.number_of_faces()),
              std::chrono::duration<double>(lu - debut).count(), std::chrono::duration<double>(fait - lu).count());
  return 0;
}
