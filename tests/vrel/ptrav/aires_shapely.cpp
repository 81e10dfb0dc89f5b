// The cut and fill areas of a computed set checked against shapely's polygons.
#include "aires_shapely.h"

#include <cstdio>
#include <sstream>

#include "Ptrav/elementPtrav.h"
#include "Ptrav/ensemblePtravCalcules.h"

std::string lancerPython(const DossierTest& dossier, const std::string& nom, const std::string& script, int* statut) {
  dossier.ecrire(nom, script);
  FILE* pipe = popen(("cd " + dossier.chemin() + " && /usr/bin/python3 " + nom + " 2>&1").c_str(), "r");
  if (pipe == nullptr) {
    *statut = -1;
    return "popen";
  }
  std::string sortie;
  char tampon[512];
  while (fgets(tampon, sizeof tampon, pipe) != nullptr) sortie += tampon;
  *statut = pclose(pipe);
  return sortie;
}

std::string ecartsAiresShapely(const ensemblePtravCalcules& ens, int projet, const DossierTest& dossier) {
  std::ostringstream data;
  data.precision(17);
  for (int i = 0; i < ens.nbProfils(); ++i) {
    for (int l : {0, projet}) {
      const elementPtrav& e = *ens.getElementAt(l, i);
      data << (l == 0 ? "T" : "P");
      for (const segment2d& s : e.segments) data << " " << s.x1 << " " << s.y1;
      if (e.nbSegments() > 0) data << " " << e.xFin() << " " << e.segmentAt(e.dernierIndice()).y2;
      data << "\n";
    }
    data << "A " << ens.surfaces[i][0].surface << " " << ens.surfaces[i][1].surface << "\n";
  }
  dossier.ecrire("sections.txt", data.str());
  // Each section closed upwards and downwards into a polygon; the areas between the two are the
  // intersections of one's lower side with the other's upper side, within their common offsets.
  // The box is bounded just beyond the altitudes so that the areas keep their precision.
  int statut = 0;
  std::string sortie = lancerPython(dossier, "aires.py", R"(
from shapely.geometry import Polygon
bad = 0
lines = open('sections.txt').read().split('\n')
for k in range(0, len(lines) - 1, 3):
    t = [float(v) for v in lines[k].split()[1:]]; p = [float(v) for v in lines[k + 1].split()[1:]]
    a = [float(v) for v in lines[k + 2].split()[1:]]
    if len(t) < 4 or len(p) < 4:
        if a[0] != 0 or a[1] != 0:
            bad += 1; print('station', k // 3, 'sans section', a)
        continue
    T = list(zip(t[0::2], t[1::2])); P = list(zip(p[0::2], p[1::2]))
    lo = min(y for _, y in T + P) - 10; hi = max(y for _, y in T + P) + 10
    x0 = max(T[0][0], P[0][0]); x1 = min(T[-1][0], P[-1][0])
    box = Polygon([(x0, lo), (x1, lo), (x1, hi), (x0, hi)])
    above_p = Polygon(P + [(P[-1][0], hi), (P[0][0], hi)]).buffer(0)
    below_t = Polygon(T + [(T[-1][0], lo), (T[0][0], lo)]).buffer(0)
    above_t = Polygon(T + [(T[-1][0], hi), (T[0][0], hi)]).buffer(0)
    below_p = Polygon(P + [(P[-1][0], lo), (P[0][0], lo)]).buffer(0)
    remblai = below_p.intersection(above_t).intersection(box).area if x1 > x0 else 0.0
    deblai = below_t.intersection(above_p).intersection(box).area if x1 > x0 else 0.0
    if abs(remblai - a[0]) > 1e-6 * max(remblai, 1) or abs(deblai - a[1]) > 1e-6 * max(deblai, 1):
        bad += 1; print('station', k // 3, remblai, a[0], deblai, a[1])
print('ecarts', bad)
)",
                                     &statut);
  if (statut != 0) sortie += "\nstatut " + std::to_string(statut);
  return sortie;
}
