// The reports of the traverses, page for page: each writer's pages for a traverse with levelling
// (names to escape, a unit other than grades) and one without. The expected pages in
// tests/data/polygonales were written by the reports as they stood before the engine returned
// its results, and differ from those pages only by the lines mended since: the angular error
// and correction with their unit, the correction as what each interior angle receives, the
// linear misclosure and its ratio, the open traverse's heights table giving the altitude of the
// station aimed at, and "Compensation" spelt right.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "Polygonales/calcul/rapportPolygonale.h"
#include "traverses.h"

namespace {

std::string attendu(const char* fichier) {
  std::ifstream in(std::string(ZR_TEST_DATA "/polygonales/") + fichier, std::ios::binary);
  EXPECT_TRUE(in.good()) << fichier;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(RapportPolygonale, ClosedTraversePagesAreUnchanged) {
  struct cas {
    const char* fichier;
    stationConnue depart;
    int mode, unite;
    observationsPolygonale lignes;
  } const table[] = {
      {"fermee_degres_distances.html", station("A", 1000, 1000, 100, 10), kNivellementDistances, UNITE_DEGRES,
       lignes({{"<B&1>", 270.001, 100, 0.2}, {"C", 270, 100.02, 0}, {"D", 270, 100, 0}, {"A", 270, 100, -0.1}})},
      {"fermee_sans_nivellement.html", station("A", 1000, 1000, 100, 0), kSansNivellement, UNITE_GRADES,
       lignes({{"B", 300, 100, 1}, {"C", 300, 400, 2}, {"D", 300, 100, -1}, {"A", 300, 400, -1.94}})},
  };
  for (const cas& c : table) {
    SCOPED_TRACE(c.fichier);
    polygonaleFermee p;
    messagesCalculRecueillis m;
    ASSERT_TRUE(calculerPolygonaleFermee(c.depart, c.mode, c.unite, c.lignes, p, m));
    CHtmlDocument document;
    rapportPolygonaleFermee(p, document);
    EXPECT_EQ(document.page(), attendu(c.fichier));
  }
}

TEST(RapportPolygonale, OpenTraversePagesAreUnchanged) {
  struct cas {
    const char* fichier;
    stationConnue depart, arrivee;
    double fermeture;
    int mode;
    observationsPolygonale lignes;
  } const table[] = {
      {"ouverte_distances.html", station("<A>", 0, 0, 100, 100), station("B&", 1400, 0.07, 105.88, 100), 200.001,
       kNivellementDistances, lignes({{"1", 200.002, 100, 1}, {"2", 199.999, 400.03, 2}, {"B&", 200, 900, 3}})},
      {"ouverte_sans_nivellement.html", station("A", 0, 0, 10, 0), station("B", -100, 0, 10, 200), 100,
       kSansNivellement, lignes({{"B", 100, 100, 0}})},
  };
  for (const cas& c : table) {
    SCOPED_TRACE(c.fichier);
    polygonaleOuverte p;
    messagesCalculRecueillis m;
    ASSERT_TRUE(calculerPolygonaleOuverte(c.depart, c.arrivee, c.fermeture, c.mode, UNITE_GRADES, c.lignes, p, m));
    CHtmlDocument document;
    rapportPolygonaleOuverte(p, document);
    EXPECT_EQ(document.page(), attendu(c.fichier));
  }
}

}  // namespace
