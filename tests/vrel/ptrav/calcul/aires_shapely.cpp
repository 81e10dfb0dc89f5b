// The cut and fill areas of a computed set checked against shapely's polygons.
#include "aires_shapely.h"

#include <cstdio>
#include <sstream>

#include "Ptrav/calcul/elementPtrav.h"
#include "Ptrav/calcul/ensemblePtravCalcules.h"
#include "verifications.h"

// Runs zr::test::commandeVerification(nom) from the test's folder through the shell, stderr merged
// in, and returns all it printed; pclose's status goes to statut, or -1 with "popen" when no pipe
// opens.
std::string lancerVerification(const DossierTest& dossier, const std::string& nom, int* statut) {
  FILE* pipe = popen(("cd " + dossier.chemin() + " && " + zr::test::commandeVerification(nom) + " 2>&1").c_str(), "r");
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
  // 17 significant digits let every double written be read back exactly by the script.
  data.precision(17);
  for (int i = 0; i < ens.nbProfils(); ++i) {
    // Three lines a station: terrain list 0, then the project list, then "A" with surfaces 0 and
    // 1.
    for (int l : {0, projet}) {
      const elementPtrav& e = *ens.getElementAt(l, i);
      data << (l == 0 ? "T" : "P");
      // Each segment's start, then the last end once, gives the polyline's points; an empty
      // section writes only its letter.
      for (const segment2d& s : e.segments) data << " " << s.x1 << " " << s.y1;
      if (e.nbSegments() > 0) data << " " << e.xFin() << " " << e.segmentAt(e.dernierIndice()).y2;
      data << "\n";
    }
    data << "A " << ens.surfaces[i][0].surface << " " << ens.surfaces[i][1].surface << "\n";
  }
  dossier.ecrire("sections.txt", data.str());
  int statut = 0;
  std::string sortie = lancerVerification(dossier, "ptrav_aires.py", &statut);
  // The status is appended so a failed run is shown next to the script's output.
  if (statut != 0) sortie += "\nstatut " + std::to_string(statut);
  return sortie;
}
