// A road engineer's own study run as scripts from the guide's conventions, on the guide's terrain:
// an S-curve of two reverse clothoid-arc-clothoid bends and a tight bend of radius 60, a work
// profile through the 13 elements with its stations, a design line of four grades joined by
// parabolic vertical curves drawn with pieces of 1, 2 and 5 m, road sets with superelevation and
// a widening, the sections computed and exported. Every station's design height (LISTERPTRAV)
// lies within 2 mm of the line drawn: read from a dense drawing, the merged grades never stray
// further from it. In three runs, each on the drawing the one before saved: the bends (whose
// printed middles the next run picks), the profile (whose elements' lengths and ground heights
// the design line is made from), the design and the computation.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "zurerev_run.h"

namespace {

struct Point {
  double x, y;
};

// The view of the profile: distance d at x = kVueX + d, altitude z at y = kVueY + z * kEchelle
// (comparison level 0).
constexpr double kVueX = 730000.0, kVueY = 5240000.0, kEchelle = 10.0;

class EtudeSinueuse : public ZurerevRun {
 protected:
  Outcome script(const std::string& nom, const std::string& texte, const std::string& dessin = "") {
    write(nom, texte);
    return zurerev(dessin + " --script " + nom);
  }
  // The table LISTERPTRAV saved, as rows of cells (the title row left out).
  std::vector<std::vector<std::string>> table(const std::string& nom) {
    std::ifstream f(dir_ / nom, std::ios::binary);
    std::string texte(std::istreambuf_iterator<char>(f), {});
    std::erase(texte, '\r');
    std::vector<std::vector<std::string>> lignes;
    std::istringstream flux(texte);
    for (std::string ligne; std::getline(flux, ligne);) {
      std::vector<std::string> c;
      std::istringstream cellules(ligne);
      for (std::string cellule; std::getline(cellules, cellule, '\t');) c.push_back(cellule);
      if (c.size() >= 6 && c[0] != "Numéro") lignes.push_back(c);
    }
    return lignes;
  }
};

// The middles a CLOTHLARCL run printed, in order: first clothoid, arc, second clothoid.
std::vector<Point> milieux(const std::string& sortie) {
  static const std::regex motif(R"((Clothoïde [12]|Arc) : [^\n]*milieu ([-0-9.]+),([-0-9.]+))");
  std::vector<Point> m;
  for (std::sregex_iterator i(sortie.begin(), sortie.end(), motif), fin; i != fin; ++i)
    m.push_back({std::stod((*i)[2]), std::stod((*i)[3])});
  return m;
}

// The lengths of the elements CREERPROFIL took, in order.
std::vector<double> longueurs(const std::string& sortie) {
  static const std::regex motif(R"(Ajouté : [^,\n]*, longueur ([0-9.]+))");
  std::vector<double> l;
  for (std::sregex_iterator i(sortie.begin(), sortie.end(), motif), fin; i != fin; ++i) l.push_back(std::stod((*i)[1]));
  return l;
}

// A design line of straight grades through the points (d, z), each corner rounded by a parabola of
// length `courbes[k]` centred on it, drawn as vertices `pas[k]` apart from the end of the curve
// before to the end of this one (the last grade with the last step).
std::vector<Point> ligneDessinee(const std::vector<Point>& sommets, const std::vector<double>& courbes,
                                 const std::vector<double>& pas) {
  const size_t n = sommets.size();
  const auto pente = [&](size_t i) { return (sommets[i + 1].y - sommets[i].y) / (sommets[i + 1].x - sommets[i].x); };
  // The height of the design at d, with its vertical curves.
  const auto z = [&](double d) {
    for (size_t k = 1; k + 1 < n; ++k) {
      const double debut = sommets[k].x - courbes[k - 1] / 2.0;
      if (d < debut || d > debut + courbes[k - 1]) continue;
      const double g1 = pente(k - 1), g2 = pente(k), u = d - debut;
      return sommets[k].y - g1 * courbes[k - 1] / 2.0 + g1 * u + (g2 - g1) / (2.0 * courbes[k - 1]) * u * u;
    }
    size_t i = 0;
    while (i + 2 < n && d > sommets[i + 1].x) ++i;
    return sommets[i].y + pente(i) * (d - sommets[i].x);
  };
  // The vertices' distances: every step of a stretch from its start, and both ends of each curve.
  std::vector<double> distances;
  double debutTroncon = sommets.front().x;
  for (size_t k = 0; k + 2 < n; ++k) {
    const double debut = sommets[k + 1].x - courbes[k] / 2.0, fin = debut + courbes[k];
    for (double d = debutTroncon; d < fin; d += pas[k]) distances.push_back(d);
    distances.push_back(debut);
    distances.push_back(fin);
    debutTroncon = fin;
  }
  for (double d = debutTroncon; d < sommets.back().x; d += pas.back()) distances.push_back(d);
  distances.push_back(sommets.back().x);
  std::sort(distances.begin(), distances.end());
  std::vector<Point> ligne;
  for (double d : distances)
    if (ligne.empty() || d - ligne.back().x > 1e-6) ligne.push_back({d, z(d)});
  return ligne;
}

// How far h lies from the heights the drawn line takes between d - 0.005 and d + 0.005 (the table
// gives the distance to the centimetre).
double ecart(const std::vector<Point>& ligne, double d, double h) {
  const auto zA = [&](double x) {
    size_t i = 1;
    while (i + 1 < ligne.size() && ligne[i].x < x) ++i;
    const Point &a = ligne[i - 1], &b = ligne[i];
    return a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
  };
  double bas = std::min(zA(d - 0.005), zA(d + 0.005)), haut = std::max(zA(d - 0.005), zA(d + 0.005));
  for (const Point& p : ligne)
    if (p.x > d - 0.005 && p.x < d + 0.005) {
      bas = std::min(bas, p.y);
      haut = std::max(haut, p.y);
    }
  return h < bas ? bas - h : (h > haut ? h - haut : 0.0);
}

std::string nombre(double v) {
  char texte[32];
  std::snprintf(texte, sizeof texte, "%.6f", v);
  return texte;
}

// A bend joining the line through `a` to the line through `b` (points on the pieces to keep), with
// radius R and parameter A.
std::string virage(Point a, Point b, int rayon, int parametre) {
  return "CLOTHLARCL\n" + nombre(a.x) + "," + nombre(a.y) + "\n" + nombre(b.x) + "," + nombre(b.y) +
         "\ndlg set 1150 " + std::to_string(rayon) + "\ndlg focus 1137\ndlg set 1137 " + std::to_string(parametre) +
         "\ndlg focus 1150\ndlg ok\n";
}

Point milieu(Point a, Point b) { return {(a.x + b.x) / 2.0, (a.y + b.y) / 2.0}; }

TEST_F(EtudeSinueuse, EveryStationHeightWithinTwoMillimetresOfTheDenseDesignLine) {
  std::filesystem::create_directories(dir_ / "examples" / "guide");
  std::filesystem::copy_file(ZR_SOURCE_DIR "/examples/guide/leve.txt", dir_ / "examples" / "guide" / "leve.txt");

  // The tangents: east, north-east, south-east, then north. The S-curve turns left by 35.5 degrees
  // (R 400, A 200) then right by 71.1 (R 300, A 150); the tight bend left by 117.4 (R 60, A 40).
  const std::vector<Point> sommets = {
      {712000, 5292000}, {712800, 5292000}, {713500, 5292500}, {714200, 5292000}, {714338, 5292966}};
  std::string plan = "TriangulFNXYZ\nexamples/guide/leve.txt\n";
  for (size_t i = 0; i + 1 < sommets.size(); ++i)
    plan += "LINE\n" + nombre(sommets[i].x) + "," + nombre(sommets[i].y) + "\n" + nombre(sommets[i + 1].x) + "," +
            nombre(sommets[i + 1].y) + "\n\n";
  const int rayons[3] = {400, 300, 60}, parametres[3] = {200, 150, 40};
  // Each bend picks the pieces of its two lines away from the bends: the start of the first line,
  // the middle of the others, the end of the last.
  std::vector<Point> prises = {{712050, 5292000}};
  for (size_t i = 1; i + 2 < sommets.size(); ++i) prises.push_back(milieu(sommets[i], sommets[i + 1]));
  prises.push_back({714310, 5292770});
  for (int k = 0; k < 3; ++k) plan += virage(prises[k], prises[k + 1], rayons[k], parametres[k]);
  plan += "SAVEAS plan.dxf\n";
  const Outcome r1 = script("plan.scr", plan);
  ASSERT_EQ(r1.status, 0) << r1.out;
  const std::vector<Point> m = milieux(r1.out);
  ASSERT_EQ(m.size(), 9u) << r1.out;

  // The work profile through the 13 elements in their order, its stations every 20 m at most.
  std::string profil = "CREERPROFIL\n2\nSinueuse\n" + nombre(prises[0].x) + "," + nombre(prises[0].y) + "\n";
  for (int k = 0; k < 3; ++k) {
    for (int j = 0; j < 3; ++j) profil += nombre(m[3 * k + j].x) + "," + nombre(m[3 * k + j].y) + "\n";
    profil += nombre(prises[k + 1].x) + "," + nombre(prises[k + 1].y) + "\n";
  }
  profil += "Quitter\n20\nExacte\nListerPtrav\ndlg click 1241\ndlg file sol.txt\ndlg ok\nSAVEAS profil.dxf\n";
  const Outcome r2 = script("profil.scr", profil, "plan.dxf");
  ASSERT_EQ(r2.status, 0) << r2.out;
  ASSERT_NE(r2.out.find("Tracé en plan : 13 élément(s)"), std::string::npos) << r2.out;
  const std::vector<double> l = longueurs(r2.out);
  ASSERT_EQ(l.size(), 13u) << r2.out;
  double longueur = 0.0;
  for (double v : l) longueur += v;
  const std::vector<std::vector<std::string>> sol = table("sol.txt");
  ASSERT_GT(sol.size(), 150u);

  // The design: grades through the ground's heights at six chainages (from 2 m before the start to
  // 2 m past the end, beyond which GETPROJET cuts it off), rounded by vertical curves of 300 m:
  // the first two drawn with 1 m pieces, the third with 2 m ones, the last with 5 m ones, each
  // grade with the pieces of the curve after it.
  const auto solA = [&](double d) {
    size_t meilleur = 0;
    for (size_t i = 0; i < sol.size(); ++i)
      if (std::fabs(std::stod(sol[i][1]) - d) < std::fabs(std::stod(sol[meilleur][1]) - d)) meilleur = i;
    return std::round(std::stod(sol[meilleur][5]));
  };
  std::vector<Point> grades;
  for (int i = 0; i <= 5; ++i) {
    const double d = longueur * i / 5.0;
    grades.push_back({i == 0 ? -2.0 : (i == 5 ? longueur + 2.0 : d), solA(d)});
  }
  const std::vector<Point> ligne = ligneDessinee(grades, {300, 300, 300, 300}, {1, 1, 2, 5});
  ASSERT_GT(ligne.size(), 1500u);
  std::string entites = "(entmake '((0 . \"LWPOLYLINE\") (100 . \"AcDbEntity\") (100 . \"AcDbPolyline\") (90 . " +
                        std::to_string(ligne.size()) + ") (70 . 0)";
  for (const Point& p : ligne) entites += " (10 " + nombre(kVueX + p.x) + " " + nombre(kVueY + p.y * kEchelle) + ")";
  entites += "))\n";

  // Road sets: a crown on the tangents, the one-way fall of each bend along it (to the inside:
  // left, right, left), with a widening of 1 m inside the tight bend.
  double s = 0.0;
  std::vector<std::pair<double, double>> virages;  // start and end of each bend
  for (size_t i = 0; i < l.size(); ++i) {
    if (i % 4 == 1) virages.push_back({s, 0.0});
    s += l[i];
    if (i % 4 == 3) virages.back().second = s;
  }
  ASSERT_EQ(virages.size(), 3u);
  const auto chainage = [](double d) { return nombre(d) + "\n"; };
  std::string route = "AffPtravType\nDistance\n0\ndlg set 1289 3.5\ndlg set 1165 3.5\ndlg set 1204 0.025\n"
                      "dlg set 1210 -0.025\ndlg ok\n";
  const double devers[3] = {0.05, -0.05, 0.07};
  for (int k = 0; k < 3; ++k) {
    const std::string fall = nombre(devers[k]);
    route += chainage(virages[k].first) + "dlg set 1204 " + fall + "\ndlg set 1210 " + fall +
             (k == 2 ? "\ndlg set 1213 1" : "") + "\ndlg ok\n";
    route += chainage(virages[k].second) + "dlg set 1204 0.025\ndlg set 1210 -0.025\ndlg set 1213 0\ndlg ok\n";
  }
  route += "Fin\n";

  const Outcome r3 = script(
      "etude.scr",
      "VoirPlong\n" + nombre(kVueX) + "," + nombre(kVueY) + "\n0\n10\n" + entites + "GetProjet\n" +
          nombre(kVueX + longueur / 2.0) + "," + nombre(kVueY) + "\n(entlast)\n" + route +
          // The surfaces chosen by name, as the guide does.
          "Surfaces\ndlg select 1280 \"Projet Fini\"\ndlg select 1281 \"Terrain Naturel\"\ndlg set 1283 Remblai\n"
          "dlg click 1185\ndlg select 1280 \"Terrain Naturel\"\ndlg select 1281 \"Projet Fini\"\ndlg set 1283 Deblai\n"
          "dlg click 1185\ndlg ok\n"
          "Cotations\ndlg select 1285 2 11\ndlg click 1185\ndlg ok\n"
          "Calculer\n\n\nExportCub\nresultats.txt\n"
          "ListerPtrav\ndlg click 1241\ndlg file stations.txt\ndlg ok\n"
          // A station added after the computation: the results are out of date until computed
          // again (CHECKLIST says so; ExportCub would give up, CalculsPerimes shows it).
          "PlanGrep\nDistance\n" + nombre(longueur / 2.0 + 0.37) + "\nFin\nCHECKLIST\ndlg show\ndlg ok\n"
          "Calculer\n\n\nExportCub\nrecalcule.txt\n",
      "profil.dxf");
  ASSERT_EQ(r3.status, 0) << r3.out;
  EXPECT_NE(r3.out.find("Résultats écrits dans resultats.txt"), std::string::npos) << r3.out;
  EXPECT_NE(r3.out.find("Calculs faits : périmés, relancez Calculer"), std::string::npos) << r3.out;
  std::ifstream avant(dir_ / "resultats.txt", std::ios::binary), apres(dir_ / "recalcule.txt", std::ios::binary);
  const std::string exporte(std::istreambuf_iterator<char>(avant), {}), recalcule(std::istreambuf_iterator<char>(apres), {});
  EXPECT_EQ(std::count(recalcule.begin(), recalcule.end(), '\n'), std::count(exporte.begin(), exporte.end(), '\n') + 1)
      << recalcule;

  const std::vector<std::vector<std::string>> stations = table("stations.txt");
  ASSERT_EQ(stations.size(), sol.size());
  double pire = 0.0;
  std::string ou;
  for (const std::vector<std::string>& c : stations) {
    ASSERT_FALSE(c[6].empty()) << c[0];
    const double e = ecart(ligne, std::stod(c[1]), std::stod(c[6]));
    if (e > pire) {
      pire = e;
      ou = c[0] + " at " + c[1];
    }
  }
  // 2 mm, and half the table's last decimal.
  EXPECT_LE(pire, 0.002 + 0.0005) << "worst at station " << ou;
}

}  // namespace
