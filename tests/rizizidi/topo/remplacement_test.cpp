// Every file the survey points write goes through the host's safe replacement: the code library,
// the XYZ list, the text and HTML exports (the traverse reports are such pages) and the
// observation files meet the same table of cases (read-only, 0640, link,
// stale temporary file, SIGTERM part way).
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Polygonales/CDlgPolygonale.h"
#include "Topo/Points/exportPoints.h"
#include "Topo/Points/listePointsXYZ.h"
#include "remplacement_table.h"
#include "topo_fixture.h"

namespace {

// The traverse dialogs' writer of observation files, reached without showing a dialog.
class ObservationsVisibles : public CDlgPolygonale {
 public:
  ObservationsVisibles() : CDlgPolygonale(0, 0, nullptr) {}
  using CDlgPolygonale::ecrireFichierObs;
};

class Remplacement : public SessionTopo {
 protected:
  // A refused target makes the writer show its message box, which needs an answer.
  void repondreSiRefuse(const std::string& chemin) {
    if (zr::test::seraRefuse(chemin)) host.answer("dlg ok");
  }
  std::string dit() {
    std::string texte = host.takeOutput();
    for (const std::string& m : messages()) texte += "\n" + m;
    return texte;
  }
  // The writers lower-case their paths: they are given the name in the current folder.
  static std::string nom(const std::string& chemin) { return std::filesystem::path(chemin).filename().string(); }
};

TEST_F(Remplacement, CodeLibraryPointListAndExportsMeetTheTable) {
  remplir(table(), {{"P1", 10, 20, 30, 1}, {"P2", 15, 25, 1e38, 100}});
  const std::vector<int> positions = {0, 1};
  const std::filesystem::path ici = dossier.chemin();
  zr::test::verifierRemplacement(ici, {"code library", "biblio.cod",
                                       [&](const std::string& chemin) {
                                         repondreSiRefuse(chemin);
                                         bibliothequeCodes->chemin = nom(chemin).c_str();
                                         return bibliothequeCodes->sauver() == 1;
                                       },
                                       [&] { return dit(); },
                                       /*suitLeChemin=*/false});
  listePointsXYZ liste(nullptr);
  dossier.ecrire("source.xyz", "P1 1 2 3 5\nP2 4 5\n");
  ASSERT_EQ(liste.charger("source.xyz", true), 1);
  zr::test::verifierRemplacement(ici, {"XYZ list", "liste.xyz",
                                       [&](const std::string& chemin) {
                                         repondreSiRefuse(chemin);
                                         return liste.sauver(nom(chemin).c_str()) == 1;
                                       },
                                       [&] { return dit(); },
                                       /*suitLeChemin=*/false});
  zr::test::verifierRemplacement(ici, {"text export", "export.txt",
                                       [&](const std::string& chemin) {
                                         repondreSiRefuse(chemin);
                                         return exporterPointsTexte(chemin.c_str(), table(), positions,
                                                                    *bibliothequeCodes, nullptr) == 1;
                                       },
                                       [&] { return dit(); }});
  zr::test::verifierRemplacement(ici, {"HTML export", "export.html",
                                       [&](const std::string& chemin) {
                                         repondreSiRefuse(chemin);
                                         return exporterPointsHtml(chemin.c_str(), table(), positions,
                                                                   *bibliothequeCodes, nullptr) == 1;
                                       },
                                       [&] { return dit(); }});
  ObservationsVisibles traverses;
  zr::test::verifierRemplacement(ici, {"observation file", "releve.obs",
                                       [&](const std::string& chemin) {
                                         repondreSiRefuse(chemin);
                                         return traverses.ecrireFichierObs(chemin.c_str(), "S1 P1 1.0 2.0 3.0\n");
                                       },
                                       [&] { return dit(); },
                                       /*suitLeChemin=*/true, /*demande=*/true});
}

}  // namespace
