// Reverse Cuthill-McKee numbering.
#include "ordreBande.h"

#include <algorithm>
#include <numeric>

// Works on a copy of the lists. Each list is sorted, its duplicates are removed, and any self-link
// is dropped, and the degree is what remains. Every neighbour list, and the list of start nodes,
// is then sorted by (degree, index). A breadth-first walk starts from each node not yet visited,
// taken in that order, so each connected part begins at its least-degree, lowest-index node. The
// k-th node visited gets position n - 1 - k, which reverses the walk. For example, the path 0-1-2
// has degrees 1, 2, 1, is visited as 0, 1, 2, and gets positions 2, 1, 0. Each listed index must
// lie in [0, n), and empty input gives an empty result.
std::vector<int> ordreBande(const std::vector<std::vector<int>>& voisins) {
  const int n = static_cast<int>(voisins.size());
  std::vector<std::vector<int>> liens = voisins;
  std::vector<int> degre(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    std::vector<int>& l = liens[static_cast<size_t>(i)];
    std::sort(l.begin(), l.end());
    l.erase(std::unique(l.begin(), l.end()), l.end());
    l.erase(std::remove(l.begin(), l.end(), i), l.end());
    degre[static_cast<size_t>(i)] = static_cast<int>(l.size());
  }
  auto avant = [&](int a, int b) {
    return degre[static_cast<size_t>(a)] != degre[static_cast<size_t>(b)] ? degre[static_cast<size_t>(a)] < degre[static_cast<size_t>(b)]
                                                                           : a < b;
  };
  for (std::vector<int>& l : liens) std::sort(l.begin(), l.end(), avant);
  // Each part of the graph starts from its node of least degree.
  std::vector<int> departs(static_cast<size_t>(n));
  std::iota(departs.begin(), departs.end(), 0);
  std::sort(departs.begin(), departs.end(), avant);
  std::vector<char> vu(static_cast<size_t>(n), 0);
  std::vector<int> ordre;
  ordre.reserve(static_cast<size_t>(n));
  for (int depart : departs) {
    if (vu[static_cast<size_t>(depart)] != 0) continue;
    vu[static_cast<size_t>(depart)] = 1;
    size_t tete = ordre.size();
    ordre.push_back(depart);
    while (tete < ordre.size()) {
      const int noeud = ordre[tete++];
      for (int v : liens[static_cast<size_t>(noeud)]) {
        if (vu[static_cast<size_t>(v)] != 0) continue;
        vu[static_cast<size_t>(v)] = 1;
        ordre.push_back(v);
      }
    }
  }
  std::vector<int> position(static_cast<size_t>(n));
  for (int k = 0; k < n; ++k) position[static_cast<size_t>(ordre[static_cast<size_t>(k)])] = n - 1 - k;
  return position;
}
