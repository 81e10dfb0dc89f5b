// The terrain's point reader on the lines the survey points' XYZ list also reads
// (tests/rizizidi/topo), each alone in its file: "X Y Z" with its own separators and numbers;
// then whole files read by one thread and by several, in blocks and pieces of any size.
#include <gtest/gtest.h>

#include <charconv>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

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

// Everything a reading gives: the report, the vertices, their box and the messages.
struct lecture {
  std::string bilan;
  std::vector<sommetMnt> sommets;
  limitesMnt boite{};
  std::string messages;
};

std::string resumer(const bilanFichierPoints& b) {
  return "points " + std::to_string(b.points) + ", ignorées " + std::to_string(b.ignorees) + " (première " +
         std::to_string(b.premiereIgnoree) + "), non finies " + std::to_string(b.nonFinies) + ", NUL " +
         std::to_string(b.lignesNul) + " (première " + std::to_string(b.premiereNul) + "), virgule " +
         std::to_string(b.ligneVirgule) + (b.numerotees ? ", numérotées" : "") + (b.memoire ? ", mémoire" : "");
}

lecture lire(const std::string& chemin, int colonnes, const optionsLecturePoints& options,
             const lecteurDistance& distance = {}) {
  ModeleTest m;
  m.ajouterSommet(-5, 7, 1);  // a vertex already there: the file's points follow it
  sortieConsole();
  lecture l;
  l.bilan = resumer(lireFichierPoints(m, chemin.c_str(), colonnes, distance, options));
  l.sommets.assign(m.sommets().begin() + 1, m.sommets().end());
  l.boite = m.limites();
  l.messages = sortieConsole();
  return l;
}

// One thread in one block; several threads in the smallest blocks and pieces of one line, or
// in blocks and pieces of odd sizes.
const optionsLecturePoints kModes[] = {{1, size_t(16) << 20, size_t(256) << 10}, {3, 0, 1}, {8, 100003, 4093}};

void attendreMemeLecture(const std::string& chemin, int colonnes, const lecture& attendue,
                         const lecteurDistance& distance = {}) {
  for (const optionsLecturePoints& mode : kModes) {
    SCOPED_TRACE("fils " + std::to_string(mode.fils) + ", bloc " + std::to_string(mode.octetsBloc));
    const lecture l = lire(chemin, colonnes, mode, distance);
    EXPECT_EQ(l.bilan, attendue.bilan);
    EXPECT_EQ(l.messages, attendue.messages);
    ASSERT_EQ(l.sommets.size(), attendue.sommets.size());
    if (!l.sommets.empty()) {
      EXPECT_EQ(std::memcmp(l.sommets.data(), attendue.sommets.data(), l.sommets.size() * sizeof(sommetMnt)), 0);
    }
    EXPECT_EQ(std::memcmp(&l.boite, &attendue.boite, sizeof l.boite), 0);
  }
}

std::string ecrire(const std::string& nom, const std::string& contenu) {
  const std::string chemin = std::string(ZR_BINARY_DIR) + "/" + nom;
  std::ofstream(chemin, std::ios::binary) << contenu;
  return chemin;
}

const std::string kDebut = "\rLecture ligne \t0";

// Small files, each telling one rule of the line reader apart; the reports are the ones the
// reader has always given for them.
TEST(PointFile, SmallFilesReadAlikeByOneThreadOrSeveral) {
  const std::string longue(65536 - 5, ' ');
  struct Cas {
    const char* quoi;
    std::string contenu;
    int colonnes;
    const char* bilan;
    std::vector<double> xyz;
    std::string messages;
  } cas[] = {
      {"LF, CR LF, a lone CR, no last end", "1 2 3\n4 5 6\r\n7 8 9\r10 11 12", 0,
       "points 4, ignorées 0 (première 0), non finies 0, NUL 0 (première 0), virgule 0",
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, kDebut},
      {"UTF-8 mark, blank lines passed over, comments counted",
       "\xEF\xBB\xBF"
       "1 2 3\n\n ;,\t\n# relevé\n4 5 6\n",
       0, "points 2, ignorées 1 (première 4), non finies 0, NUL 0 (première 0), virgule 0", {1, 2, 3, 4, 5, 6},
       kDebut},
      {"bad lines and a non-finite value", "x y z\n1 2\n1 2 3\ninf 2 3\n4 5 6\n", 0,
       "points 2, ignorées 3 (première 1), non finies 1, NUL 0 (première 0), virgule 0", {1, 2, 3, 4, 5, 6},
       kDebut + "\nLigne 4 : coordonnée non finie, point ignoré."},
      // (Past the first bytes, which would make it a binary file.)
      {"a NUL byte", std::string(4100, '\n') + std::string("1 2 3\n4 \0 6\n7 8 9\n", 18), 0,
       "points 2, ignorées 1 (première 4102), non finies 0, NUL 1 (première 4102), virgule 0", {1, 2, 3, 7, 8, 9},
       kDebut},
      {"decimal commas refuse the file", "1 2 3\n1,5 2,5 3,5\n4,5 5 6\n", 0,
       "points 3, ignorées 0 (première 0), non finies 0, NUL 0 (première 0), virgule 2", {}, kDebut},
      {"every line numbered", "1 100.5 200.25 31\n2 101.5 201.25 32\n", 0,
       "points 2, ignorées 0 (première 0), non finies 0, NUL 0 (première 0), virgule 0, numérotées", {}, kDebut},
      {"numbered lines, one column passed over", "1 100.5 200.25 31\n2 101.5 201.25 32\n", 1,
       "points 2, ignorées 0 (première 0), non finies 0, NUL 0 (première 0), virgule 0",
       {100.5, 200.25, 31, 101.5, 201.25, 32}, kDebut},
      {"the longest line taken, one byte longer", "1 2 3" + longue + "\n4 5 6 " + longue + "\n", 0,
       "points 1, ignorées 1 (première 2), non finies 0, NUL 0 (première 0), virgule 0", {1, 2, 3}, kDebut},
      {"an empty file", "", 0, "points 0, ignorées 0 (première 0), non finies 0, NUL 0 (première 0), virgule 0",
       {}, ""},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.quoi);
    const std::string chemin = ecrire("petit_mnt.txt", c.contenu);
    lecture attendue = lire(chemin, c.colonnes, kModes[0]);
    EXPECT_EQ(attendue.bilan, c.bilan);
    EXPECT_EQ(attendue.messages, c.messages);
    std::vector<double> xyz;
    for (const sommetMnt& s : attendue.sommets) xyz.insert(xyz.end(), {s.x, s.y, s.z});
    EXPECT_EQ(xyz, c.xyz);
    attendreMemeLecture(chemin, c.colonnes, attendue);
  }
}

// Plain decimals of every length, sign and place of the point (and a few forms that are not
// plain: a plus sign, exponents, more digits than a double holds), between separators:
// each value is the one std::from_chars gives for its token (a leading plus sign dropped), bit
// for bit, whichever way the line is read.
TEST(PointFile, DecimalsReadAsFromCharsReadsThem) {
  std::mt19937 hasard(106);
  auto nombre = [&]() {
    std::string t;
    const int forme = static_cast<int>(hasard() % 20);
    if (forme == 0) return std::string("+") + std::to_string(hasard() % 1000) + ".25";
    if (forme == 1) return std::to_string(hasard() % 1000) + "e" + std::to_string(static_cast<int>(hasard() % 9) - 4);
    if (hasard() % 4 == 0) t += '-';
    const int chiffres = 1 + static_cast<int>(hasard() % 19);
    const int point = static_cast<int>(hasard() % static_cast<unsigned>(chiffres + 2)) - 1;  // -1: none
    for (int k = 0; k < chiffres; ++k) {
      if (k == point) t += '.';
      t += static_cast<char>('0' + hasard() % 10);
    }
    if (point == chiffres) t += '.';
    return t;
  };
  // (No comma: between whole numbers and beside a blank, it makes the file one of decimal commas.)
  const char* const separateurs[] = {" ", "\t", ";", "\"", "  ", " ;", "\t\""};
  std::string contenu;
  std::vector<double> attendus;
  for (int ligne = 0; ligne < 20000; ++ligne) {
    if (hasard() % 3 == 0) contenu += separateurs[hasard() % 7];
    const int jetons = hasard() % 10 == 0 ? 4 : 3;
    for (int k = 0; k < jetons; ++k) {
      const std::string t = nombre();
      if (k > 0) contenu += separateurs[hasard() % 7];
      contenu += t;
      if (k >= 3) continue;
      const std::string_view chiffres = t[0] == '+' ? std::string_view(t).substr(1) : std::string_view(t);
      double v = 0;
      std::from_chars(chiffres.data(), chiffres.data() + chiffres.size(), v);
      attendus.push_back(v);
    }
    if (hasard() % 3 == 0) contenu += separateurs[hasard() % 7];
    contenu += '\n';
  }
  const std::string chemin = ecrire("decimaux_mnt.txt", contenu);
  const lecture l = lire(chemin, 0, kModes[0]);
  ASSERT_EQ(l.sommets.size() * 3, attendus.size());
  for (size_t i = 0; i < l.sommets.size(); ++i) {
    const double lus[3] = {l.sommets[i].x, l.sommets[i].y, l.sommets[i].z};
    ASSERT_EQ(std::memcmp(lus, &attendus[3 * i], sizeof lus), 0) << "ligne " << i + 1;
  }
  attendreMemeLecture(chemin, 0, l);
}

// A file over many blocks: lines too long to be taken across block ends (one opened by the
// UTF-8 mark and holding a NUL, one ended by a CR LF split by the end of the smallest block),
// stretches of CR ends, bad and non-finite lines around the progress lines, ties of the box.
TEST(PointFile, LargeFileReadAlikeByOneThreadOrSeveral) {
  std::string contenu = "\xEF\xBB\xBF" + std::string(70000, '7') + '\0' + "\r\n";
  contenu += std::string(65539, 'a') + "\r\n";  // fills the smallest block up to its CR
  int points = 0;
  std::vector<double> xyz;
  for (int ligne = 3; ligne <= 30000; ++ligne) {
    const char* fin = ligne >= 15000 && ligne < 15100 ? "\r" : "\n";
    if (ligne % 997 == 0) {
      contenu += std::string("x y z") + fin;
    } else if (ligne == 10001 || ligne == 20000) {
      contenu += std::string("1 nan 2") + fin;
    } else {
      // Zeros of both signs at the lowest altitude: the box keeps the first met.
      const double x = ligne * 0.5, y = 1000.0 - ligne, z = ligne % 13 == 0 ? (ligne % 2 ? -0.0 : 0.0) : ligne % 13;
      char texte[128];
      std::snprintf(texte, sizeof texte, "%.17g\t%.17g;%.17g%s", x, y, z, fin);
      contenu += texte;
      xyz.insert(xyz.end(), {x, y, z});
      ++points;
    }
  }
  const std::string chemin = ecrire("grand_mnt.txt", contenu);
  const lecture attendue = lire(chemin, 0, kModes[0]);
  EXPECT_EQ(attendue.bilan, "points " + std::to_string(points) +
                                ", ignorées 34 (première 1), non finies 2, NUL 1 (première 1), virgule 0");
  EXPECT_EQ(attendue.messages, kDebut + "\rLecture ligne \t10000\nLigne 10001 : coordonnée non finie, point ignoré."
                                        "\nLigne 20000 : coordonnée non finie, point ignoré.\rLecture ligne \t20000"
                                        "\rLecture ligne \t30000");
  ASSERT_EQ(attendue.sommets.size(), static_cast<size_t>(points));
  for (size_t i = 0; i < attendue.sommets.size(); ++i) {
    ASSERT_EQ(std::memcmp(&attendue.sommets[i].x, &xyz[3 * i], 3 * sizeof(double)), 0) << i;
  }
  attendreMemeLecture(chemin, 0, attendue);
}

// Numbers that are no plain decimals go to the distance reader, on the calling thread only,
// and their lines keep their place among the others.
TEST(PointFile, TheDistanceReaderRunsOnTheCallingThread) {
  std::string contenu;
  for (int ligne = 1; ligne <= 3000; ++ligne)
    contenu += ligne % 500 == 0 ? std::to_string(ligne) + "' 2 3\n" : std::to_string(ligne) + " 2 3\n";
  const std::string chemin = ecrire("pieds_mnt.txt", contenu);
  const std::thread::id appelant = std::this_thread::get_id();
  int ailleurs = 0;
  const lecteurDistance pieds = [&](const char* texte, double* valeur) {
    if (std::this_thread::get_id() != appelant) ++ailleurs;
    char* fin = nullptr;
    *valeur = std::strtod(texte, &fin) * 12.0;
    return fin != texte && std::strcmp(fin, "'") == 0;
  };
  const lecture attendue = lire(chemin, 0, kModes[0], pieds);
  ASSERT_EQ(attendue.sommets.size(), 3000u);
  const double x499 = attendue.sommets[498].x, x500 = attendue.sommets[499].x;
  EXPECT_EQ(x499, 499.0);
  EXPECT_EQ(x500, 6000.0);
  attendreMemeLecture(chemin, 0, attendue, pieds);
  EXPECT_EQ(ailleurs, 0);
}

}  // namespace
