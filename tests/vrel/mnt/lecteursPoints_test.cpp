// The terrain's point reader on the lines the survey points' XYZ list also reads
// (tests/rizizidi/topo), each alone in its file: "X Y Z" with its own separators and numbers.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "Terrain/calcul/fichierPointsMnt.h"
#include "lignesFichiersPoints.h"
#include "outils_mnt.h"

namespace {

TEST(PointFile, TheLinesOfBothReadersFollowTheTerrainsRule) {
  const std::string chemin = std::string(ZR_BINARY_DIR) + "/ligne_mnt.txt";
  for (const ligneDeuxLecteurs& l : kLignesDeuxLecteurs) {
    SCOPED_TRACE(l.quoi);
    std::ofstream(chemin, std::ios::binary) << l.ligne;
    ModeleTest m;
    const bilanFichierPoints bilan = lireFichierPoints(m, chemin.c_str(), 0);
    EXPECT_EQ(bilan.accepte(), l.sommet);
    ASSERT_EQ(m.nbSommets(), l.sommet ? 1 : 0);
    if (!l.sommet) continue;
    EXPECT_DOUBLE_EQ(m.sommet(0).x, l.tx);
    EXPECT_DOUBLE_EQ(m.sommet(0).y, l.ty);
    EXPECT_DOUBLE_EQ(m.sommet(0).z, l.tz);
  }
}

}  // namespace
