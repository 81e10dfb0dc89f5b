// The adjustment: a network of nine points against an independent Gauss-Newton solution in numpy;
// error-free observations; the report's lines; the cases where no solution is given.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "MoindresCarres/calcul/compensation.h"
#include "MoindresCarres/calcul/pointsApproches.h"
#include "dossier_temporaire.h"
#include "reseau_essai.h"
#include "reseau_grille.h"
#include "reseau_lu.h"
#include "verifications.h"

namespace {

// The numpy solution of a network file.
struct reference {
  std::map<std::string, std::pair<double, double>> xy;
  std::map<std::string, double> z;
  std::map<std::string, double> residus;  // "kind station reference target"
  std::map<std::string, double> normes;   // standardised residuals of the plane, same keys
  double chi2Plan = -1, chi2Hauteurs = -1, borneKhi2 = -1;
};

reference numpy(const std::string& mc) {
  const zr::test::DossierTemporaire temporaire("zrmcnp");
  const std::string& dossier = temporaire.chemin();
  std::ofstream(dossier + "/reseau.mc") << mc;
  {
    std::ofstream vrais(dossier + "/vrais.txt");
    for (const essai::pointVrai& p : essai::pointsVrais()) vrais << p.nom << " " << p.x << " " << p.y << "\n";
  }
  reference r;
  const std::string commande =
      zr::test::commandeVerification("moindres_carres_numpy.py " + dossier + "/reseau.mc " + dossier + "/vrais.txt");
  FILE* sortie = popen(commande.c_str(), "r");
  if (sortie != nullptr) {
    char ligne[512];
    while (std::fgets(ligne, sizeof ligne, sortie) != nullptr) {
      std::istringstream in(ligne);
      std::string genre, a, b, c, d;
      in >> genre;
      if (genre == "XY") {
        double x, y;
        in >> a >> x >> y;
        r.xy[a] = {x, y};
      } else if (genre == "Z") {
        in >> a;
        in >> r.z[a];
      } else if (genre == "R") {
        in >> a >> b >> c >> d;
        in >> r.residus[a + " " + b + " " + c + " " + d];
      } else if (genre == "W") {
        in >> a >> b >> c >> d;
        in >> r.normes[a + " " + b + " " + c + " " + d];
      } else if (genre == "BORNE") {
        int surabondance;
        in >> surabondance >> r.borneKhi2;
      } else if (genre == "CHI2") {
        in >> r.chi2Plan >> r.chi2Hauteurs;
      }
    }
    pclose(sortie);
  }
  return r;
}

// The key of an observation as the numpy script writes it.
std::string cle(const reseauMoindresCarres& r, int i) {
  const observationMoindresCarres& o = r.observations[static_cast<size_t>(i)];
  auto nom = [&](int p) { return std::string(p < 0 ? "NORD" : r.points[static_cast<size_t>(p)].nom.GetString()); };
  const char* genre = o.type == OBS_ANGLE ? "A" : o.type == OBS_DISTANCE ? "D" : "H";
  return std::string(genre) + " " + nom(o.station) + " " + (o.type == OBS_ANGLE ? nom(o.reference) : "-") + " " + nom(o.pointVise);
}

// "Solution", then "Itérer" while it proposes one more iteration.
int resoudre(reseauMoindresCarres& r, std::string& rapport, resultatCompensation& dernier) {
  suiviCalculMuet suivi;
  int iterations = 1;
  bool encore = calculerSolution(r, rapport, /*premiere=*/true, suivi, &dernier);
  while (encore && iterations < 20) {
    encore = calculerSolution(r, rapport, /*premiere=*/false, suivi, &dernier);
    ++iterations;
  }
  EXPECT_FALSE(encore);
  return iterations;
}

}  // namespace

TEST(Compensation, NetworkEqualsAnIndependentGaussNewtonSolution) {
  const std::string mc = essai::fichierMc(/*bruit=*/true);
  reseauMoindresCarres r = reseauDe(mc);
  ASSERT_EQ(r.points.size(), 12u);
  std::string rapport;
  resultatCompensation plan;
  // "Solution" and two "Itérer" (as the end-to-end test presses them).
  EXPECT_EQ(resoudre(r, rapport, plan), 3);
  EXPECT_LE(plan.norme, kNormeIterationUtile);
  resultatCompensation hauteurs;
  suiviCalculMuet suivi;
  calculerAltitudes(r, rapport, suivi, &hauteurs);

  const reference ref = numpy(mc);
  ASSERT_EQ(ref.xy.size(), 9u) << "numpy is needed (python3-numpy)";
  for (const pointMoindresCarres& p : r.points) {
    if (p.fixe != 0) continue;
    SCOPED_TRACE(p.nom.GetString());
    const auto& attendu = ref.xy.at(p.nom.GetString());
    EXPECT_NEAR(p.x, attendu.first, 1e-6);
    EXPECT_NEAR(p.y, attendu.second, 1e-6);
    EXPECT_NEAR(p.z, ref.z.at(p.nom.GetString()), 1e-6);
    // The observations were disturbed: the adjusted points are not the true ones.
    EXPECT_GT(std::hypot(p.x - essai::vrai(p.nom).x, p.y - essai::vrai(p.nom).y), 1e-5);
  }
  ASSERT_EQ(plan.observations.size() + hauteurs.observations.size(), ref.residus.size());
  for (const resultatCompensation* res : {&plan, &hauteurs}) {
    for (size_t k = 0; k < res->observations.size(); ++k) {
      const int i = res->observations[k];
      SCOPED_TRACE(cle(r, i));
      const double attendu = ref.residus.at(cle(r, i));
      if (r.observations[static_cast<size_t>(i)].type == OBS_ANGLE) {
        EXPECT_NEAR(res->residus[k] * 200 / M_PI, attendu * 200 / M_PI, 1e-6);  // grades
      } else {
        EXPECT_NEAR(res->residus[k], attendu, 1e-6);  // metres
      }
    }
  }
  // The chi-square is the weighted sum of the squared residuals.
  EXPECT_NEAR(plan.chi2, ref.chi2Plan, 1e-6 * ref.chi2Plan);
  EXPECT_NEAR(hauteurs.chi2, ref.chi2Hauteurs, 1e-6 * ref.chi2Hauteurs);
}

TEST(Compensation, ErrorFreeObservationsGiveTheTrueCoordinates) {
  reseauMoindresCarres r = reseauDe(essai::fichierMc(/*bruit=*/false));
  std::string rapport;
  resultatCompensation plan, hauteurs;
  resoudre(r, rapport, plan);
  suiviCalculMuet suivi;
  // The heights solve in one run from the differences (three fixed heights here).
  calculerAltitudes(r, rapport, suivi, &hauteurs);
  for (const pointMoindresCarres& p : r.points) {
    SCOPED_TRACE(p.nom.GetString());
    EXPECT_NEAR(p.x, essai::vrai(p.nom).x, 1e-6);
    EXPECT_NEAR(p.y, essai::vrai(p.nom).y, 1e-6);
    EXPECT_NEAR(p.z, essai::vrai(p.nom).z, 1e-6);
  }
  for (double v : plan.residus) EXPECT_NEAR(v, 0.0, 1e-8);
  for (double v : hauteurs.residus) EXPECT_NEAR(v, 0.0, 1e-8);
  EXPECT_LT(plan.chi2, 1e-6);
  EXPECT_LT(hauteurs.chi2, 1e-12);
}

TEST(Compensation, OnePointFromAFixedTriangleAndTheReportsLines) {
  // P by two distances and an angle from the fixed triangle A B C; P truly at (40, 30).
  const double d1 = 50.0, d2 = std::hypot(60.0, 30.0);
  const double angle = (std::atan2(40.0, 30.0) - std::atan2(100.0, 0.0) + 2 * M_PI) * 200 / M_PI;
  char texte[256];
  std::snprintf(texte, sizeof texte, "A 0 0\nB 100 0\nC 50 80\nOBS\nA - P - %.6f\nB - P - %.6f\nA B P %.8f\nA - B - 100.01\n",
                d1 + 0.002, d2 - 0.001, std::fmod(angle, 400.0));
  reseauMoindresCarres r = reseauDe(texte);
  std::string rapport;
  suiviCalculMuet suivi;
  resultatCompensation res;
  ASSERT_TRUE(calculerSolution(r, rapport, true, suivi, &res));
  EXPECT_EQ(res.solution.size(), 2u);
  // The distance between the fixed A and B has a row of zeros: A x is 0 and the residual -L.
  ASSERT_EQ(res.observations.size(), 4u);
  EXPECT_EQ(res.observations[3], 3);
  EXPECT_EQ(res.ax[3], 0.0);
  EXPECT_NEAR(res.residus[3], 100.0 - 100.01, 1e-12);
  EXPECT_NE(rapport.find("\r\nRésidu pour l'observation 3  =  0.0000000000 mm (- L : -10.0000000000 mm)"), std::string::npos)
      << rapport;
  EXPECT_NE(rapport.find("\r\nVecteur Solution (2 éléments)\r\n0 | "), std::string::npos);
  EXPECT_NE(rapport.find("\r\nXYZ:\t[P]\t("), std::string::npos) << rapport;
  EXPECT_NE(rapport.find("\r\nValeur du chi 2="), std::string::npos);
  // Each "Itérer" adds one correction until one is at most 1e-8.
  int iterations = 0;
  while (calculerSolution(r, rapport, false, suivi, &res)) ++iterations;
  EXPECT_LT(iterations, 5);
  EXPECT_LE(res.norme, 1e-8);
}

TEST(Compensation, TheReportNamesObservationsByTheirNumbersAsRead) {
  // Read as 0 distance A-P, 1 angle at A from B to P, 2 distance B-P, 3 the first distance again
  // (P-A); the solution sorts the angle first and removes 3, yet each line names the number the
  // data summary and the weights' list gave.
  const double angle = std::fmod((std::atan2(40.0, 30.0) - M_PI / 2 + 2 * M_PI) * 200 / M_PI, 400.0);
  char texte[256];
  std::snprintf(texte, sizeof texte, "A 0 0\nB 100 0\nOBS\nA - P - 50.002\nA B P %.8f\nB - P - %.6f\nP - A - 50.1\n", angle,
                std::hypot(60.0, 30.0));
  reseauMoindresCarres r = reseauDe(texte);
  std::string rapport;
  suiviCalculMuet suivi;
  calculerSolution(r, rapport, true, suivi);
  EXPECT_EQ(rapport.find("\r\nSuppression de l'observation 3 (équivalente à l'observation 0)\r\n"), 0u) << rapport;
  for (const char* ligne : {"\r\nRésidu pour l'observation 1  =", "\r\nRésidu pour l'observation 0  =",
                            "\r\nRésidu pour l'observation 2  ="}) {
    EXPECT_NE(rapport.find(ligne), std::string::npos) << ligne << rapport;
  }
  const size_t angle1 = rapport.find("\r\nRésidu pour l'observation 1  =");
  const std::string fin = "mgr), angle en A de B à P";  // an angle, named by its points
  EXPECT_EQ(rapport.substr(rapport.find('\r', angle1 + 2) - fin.size(), fin.size()), fin) << rapport;
  EXPECT_EQ(r.numeroObservation(0), 1);  // the angle, sorted first
}

TEST(Compensation, AnglesNearAWholeTurnAndWeightsOfZero) {
  // The angle at S from R to P observed as 399.9999 grades, P nearly in the direction of R: its
  // misclosure is taken the short way round (not nearly a whole turn) and the adjustment keeps P
  // on it.
  reseauMoindresCarres r = reseauDe("S 0 0\nR 0 100\nT 100 0\nOBS\nS R P 399.9999 - - 1.0E6\nS - P - 50 - - 0\n"
                                    "T - P - 111.8034 - - 0\n");
  std::string rapport;
  resultatCompensation res;
  resoudre(r, rapport, res);
  const double g = -0.0001 * M_PI / 200;
  EXPECT_NEAR(r.points[3].x, 50 * std::sin(g), 1e-4);
  EXPECT_NEAR(r.points[3].y, 50 * std::cos(g), 1e-4);
  ASSERT_EQ(res.residus.size(), 3u);
  for (double v : res.residus) EXPECT_LT(std::fabs(v), 1e-4);
  // Weights of 0 in the file weigh 1.
  EXPECT_NEAR(res.chi2, 1e6 * res.residus[0] * res.residus[0] + res.residus[1] * res.residus[1] + res.residus[2] * res.residus[2],
              1e-15);
}

TEST(Compensation, NoSolutionSaysWhyAndChangesNothing) {
  suiviCalculMuet suivi;
  // P by a single distance: its position across the distance is free.
  {
    reseauMoindresCarres r = reseauDe("A 0 0\nB 100 0\nOBS\nA NORD P 100 50\n");
    std::string rapport;
    calculerPointsApproches(r, rapport, suivi);  // the bearing gives the approximation only
    r.observations.clear();
    r.ajouterDistance("A", "P", 50, VALEUR_INCONNUE);
    const double x = r.points[2].x, y = r.points[2].y;
    rapport.clear();
    EXPECT_EQ(compenserPlanimetrie(r, rapport, suivi), kNormeSansSolution);
    EXPECT_EQ(r.points[2].x, x);
    EXPECT_EQ(r.points[2].y, y);
    // Then the system, small enough to be written whole, shows where: the column of Y is zero in
    // A and in A'PA (P at (50, 0) east of A, the distance's derivatives (1, 0)).
    EXPECT_EQ(rapport.find("\r\nVecteur Solution (0 éléments)\r\n---------"
                           "\r\nInconnue non déterminée : Y du point P (les observations ne la fixent pas)."
                           "\r\nSystème des équations normales : 1 observation(s), 2 inconnue(s)."
                           "\r\nColonnes (inconnues) : 0=X P 1=Y P"
                           "\r\nLignes (numéros d'observation) : 0=0"
                           "\r\nMatrice A (1 Lignes, 2 Colonnes)\r\n0 |         1.0000         0.0000 |"),
              0u)
        << rapport;
    for (const char* matrice : {"\r\nMatrice L (1 Lignes, 1 Colonnes)\r\n", "\r\nMatrice P (1 Lignes, 1 Colonnes)\r\n0 |         1.0000 |",
                                "\r\nMatrice AtP (2 Lignes, 1 Colonnes)\r\n",
                                "\r\nMatrice AtPA (2 Lignes, 2 Colonnes)\r\n0 |         1.0000         0.0000 |\r\n"
                                "1 |         0.0000         0.0000 |\r\nSomme des valeurs absolues=1.0000 Somme des carrés=1.0000"
                                "\r\n---------",
                                "\r\nMatrice AtPL (2 Lignes, 1 Colonnes)\r\n"}) {
      EXPECT_NE(rapport.find(matrice), std::string::npos) << matrice;
    }
  }
  // P by two distances from A and B nearly in line with it: dependent within rounding.
  {
    reseauMoindresCarres r = reseauDe("A 0 0\nB 100 0\nOBS\nA NORD P 100 50\n");
    std::string rapport;
    calculerSolution(r, rapport, true, suivi);
    r.observations.clear();
    r.points[2].x = 50;
    r.points[2].y = 1e-6;
    r.ajouterDistance("A", "P", 50, 1.0);
    r.ajouterDistance("B", "P", 50, 1.0);
    rapport.clear();
    EXPECT_EQ(compenserPlanimetrie(r, rapport, suivi), kNormeSansSolution);
    EXPECT_NE(rapport.find("Inconnue non déterminée : Y du point P"), std::string::npos) << rapport;
  }
  // A weight from a formula that is negative.
  {
    reseauMoindresCarres r = reseauDe("A 0 0\nB 100 0\nOBS\nA B P 50 70\nB - P - 80\n");
    r.formules.formuleDistance = "1-d1";
    std::string rapport;
    EXPECT_FALSE(calculerSolution(r, rapport, true, suivi));
    EXPECT_NE(rapport.find("l'observation 1 refusé : un poids doit être positif. Pas de solution."), std::string::npos)
        << rapport;
    // Its approximate coordinates are not a solution: nothing of it is to be placed.
    EXPECT_FALSE(r.dernierCalculResolu);
    EXPECT_EQ(r.raisonSansSolution, "les équations n'ont pas de solution (voir le rapport)");
  }
}

TEST(Compensation, AComputationThatCannotStartSaysWhyInOneLine) {
  struct cas {
    const char* quoi;
    const char* mc;  // null: no network read
    bool altitudes;
    const char* rapport;
    const char* raison;
  };
  const char* const sansReseau = "\r\nAucun réseau n'est lu : ouvrez un fichier « .mc » avec le bouton « Données ».";
  const cas table[] = {
      {"Solution, no network", nullptr, false, sansReseau, "aucun réseau n'est lu"},
      {"Altitudes, no network", nullptr, true, sansReseau, "aucun réseau n'est lu"},
      {"no fixed point", "OBS\nA - B - 10\n", false,
       "\r\nPas de calcul : le réseau n'a pas de point fixe (section XYZ du fichier).", "le réseau n'a pas de point fixe"},
      {"only fixed points", "A 0 0\nB 10 0\nOBS\nA - B - 10\n", false,
       "\r\nPas de compensation : aucun point à calculer n'est déterminé.", "aucun point à calculer n'est déterminé"},
      {"no fixed height", "A 0 0\nOBS\nA - B - - 1\n", true,
       "\r\nPas de calcul des altitudes : aucun point fixe n'a d'altitude (section XYZ du fichier).",
       "aucun point fixe n'a d'altitude"},
      {"no height difference to a known height", "A 0 0 10\nOBS\nB - P - - 1\n", true,
       "\r\nCalcul du point B  à l'aide de 0 équation \r\nCalcul du point P  à l'aide de 0 équation \r\nPas de compensation des altitudes : aucune dénivelée ne relie "
       "un point à calculer à un point d'altitude connue.",
       "aucune altitude n'est calculée"},
  };
  for (const cas& c : table) {
    SCOPED_TRACE(c.quoi);
    reseauMoindresCarres r = c.mc != nullptr ? reseauDe(c.mc) : reseauMoindresCarres();
    std::string rapport;
    suiviCalculMuet suivi;
    EXPECT_FALSE(c.altitudes ? calculerAltitudes(r, rapport, suivi) : calculerSolution(r, rapport, true, suivi));
    EXPECT_EQ(rapport, c.rapport);
    EXPECT_FALSE(r.dernierCalculResolu);
    EXPECT_EQ(r.raisonSansSolution, c.raison);
  }
}

TEST(Compensation, HeightsApartFromThePlaneAndIterationsAfterThem) {
  // Q has a height only; P has plane coordinates and a height.
  reseauMoindresCarres r = reseauDe("A 0 0 10\nB 100 0 12\nOBS\nA NORD P 100 50 1.5\nB - P - 50 -0.5\nP - Q - - 2.0\n"
                                    "A - B - - 2.01\n");
  std::string rapport;
  suiviCalculMuet suivi;
  calculerSolution(r, rapport, true, suivi);
  ASSERT_TRUE(r.estDeterminePlani(2));
  EXPECT_FALSE(r.estDeterminePlani(3));
  rapport.clear();
  resultatCompensation h;
  // A chain of differences from the fixed heights: one run.
  EXPECT_TRUE(calculerAltitudes(r, rapport, suivi, &h));
  EXPECT_NEAR(r.points[2].z, 11.5, 1e-12);
  EXPECT_NEAR(r.points[3].z, 13.5, 1e-12);
  EXPECT_NE(rapport.find("\r\nXYZ:\r\n\t[P]\t(       50.0000\t"), std::string::npos) << rapport;
  // Q has no plane coordinates: its height alone.
  EXPECT_NE(rapport.find("\r\nSolution trouvée: Z=       13.5000"), std::string::npos) << rapport;
  EXPECT_NE(rapport.find("\r\n\t[Q]\t(Z=       13.5000\t)"), std::string::npos) << rapport;
  EXPECT_EQ(r.dernierCalcul, reseauMoindresCarres::calcul::altitudes);
  // "Itérer" then adjusts the plane with the plane's marks: Q, without coordinates, stays out.
  rapport.clear();
  resultatCompensation p;
  calculerSolution(r, rapport, false, suivi, &p);
  EXPECT_EQ(p.solution.size(), 2u);
  EXPECT_EQ(r.points[3].x, VALEUR_INCONNUE);
  EXPECT_EQ(r.dernierCalcul, reseauMoindresCarres::calcul::planimetrie);
  // A difference between two fixed heights (A and B) checks them: it is a row.
  EXPECT_EQ(h.observations.size(), 4u);
}

TEST(Compensation, HeightsFromOneFixedHeightByAChainSolveInOneRun) {
  // One known height (B has none); a chain A P1 P2 P3 closed back on A by a difference that
  // misses by 2 cm: the four equal weights share the misclosure, 5 mm each.
  reseauMoindresCarres r = reseauDe("A 0 0 10\nB 100 0\nOBS\nA - P1 - - 1.0\nP1 - P2 - - 2.0\nP2 - P3 - - -0.5\n"
                                    "A - P3 - - 2.52\n");
  std::string rapport;
  suiviCalculMuet suivi;
  resultatCompensation h;
  calculerAltitudes(r, rapport, suivi, &h);
  ASSERT_EQ(h.solution.size(), 3u);
  const double attendu[] = {11.005, 13.010, 12.515};
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(r.points[static_cast<size_t>(2 + i)].z, attendu[i], 1e-9) << i;
  ASSERT_EQ(h.residus.size(), 4u);
  for (double v : h.residus) EXPECT_NEAR(std::fabs(v), 0.005, 1e-9);
  EXPECT_NEAR(h.chi2, 4 * 0.005 * 0.005, 1e-12);
  // Each line as the plane's: A x (what the heights solved give, a known height staying in L: for
  // A-P1 it is Z(P1)) and the residual, in mm; by hand from the heights above.
  for (const char* ligne : {"\r\nRésidu pour l'observation 0  =11005.0000000000 mm (- L :   5.0000000000 mm), dénivelée A–P1\r\n",
                            "\r\nRésidu pour l'observation 1  =2005.0000000000 mm (- L :   5.0000000000 mm), dénivelée P1–P2\r\n",
                            "\r\nRésidu pour l'observation 3  =12515.0000000000 mm (- L :  -5.0000000000 mm), dénivelée A–P3\r\n"}) {
    EXPECT_NE(rapport.find(ligne), std::string::npos) << ligne << rapport;
  }
  // B, without a height, takes no part; a second run finds the same heights (one run solves it).
  EXPECT_EQ(r.points[1].z, VALEUR_INCONNUE);
  calculerAltitudes(r, rapport, suivi, &h);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(r.points[static_cast<size_t>(2 + i)].z, attendu[i], 1e-9) << i;
}

TEST(Compensation, TwoFixedPointsOnOneYLeaveOutOnlyThePointTheyCannotPlace) {
  // A local grid: A (0, 0) and B (100, 0). P measured only by 60 m from A and 50 m from B lies at
  // (55.5, +-sqrt(519.75)) (hand-computed): nothing chooses, so P is named and left out, and Q,
  // by a bearing of 50 grades and 100 m from A, is still adjusted.
  const double h = std::sqrt(519.75);
  {
    reseauMoindresCarres r = reseauDe("A 0 0\nB 100 0\nOBS\nA - P - 60\nB - P - 50\nA NORD Q 50 100\n");
    std::string rapport;
    resultatCompensation res;
    resoudre(r, rapport, res);
    EXPECT_FALSE(r.estDeterminePlani(2));
    EXPECT_NE(rapport.find("\r\nPoint P non déterminé par ses observations : il n'est pas compensé."), std::string::npos)
        << rapport;
    ASSERT_TRUE(r.estDeterminePlani(3));
    EXPECT_TRUE(r.dernierCalculResolu);
    EXPECT_NEAR(r.points[3].x, 100 * std::sqrt(0.5), 1e-9);
    EXPECT_NEAR(r.points[3].y, 100 * std::sqrt(0.5), 1e-9);
  }
  // With the angle at A from B to P, P is the candidate north of the line, and is adjusted.
  {
    const double angle = std::fmod((std::atan2(55.5, h) - M_PI / 2 + 2 * M_PI) * 200 / M_PI, 400.0);
    char texte[200];
    std::snprintf(texte, sizeof texte, "A 0 0\nB 100 0\nOBS\nA - P - 60\nB - P - 50\nA B P %.10f\n", angle);
    reseauMoindresCarres r = reseauDe(texte);
    std::string rapport;
    resultatCompensation res;
    resoudre(r, rapport, res);
    ASSERT_TRUE(r.estDeterminePlani(2)) << rapport;
    EXPECT_TRUE(r.dernierCalculResolu);
    EXPECT_NEAR(r.points[2].x, 55.5, 1e-6);
    EXPECT_NEAR(r.points[2].y, h, 1e-6);
  }
}

// T measured only by its distances from the fixed U (2000, 2000) and V (2300, 2400), 500 m apart,
// and Q hanging on T by a bearing and a distance. With `rayonV` 300 the two circles touch at
// (2120, 2160); shorter they miss each other, longer they cross twice near it.
std::string avecPointSurDeuxCercles(const std::string& mc, double rayonV) {
  return mc + texteFormate("XYZ\nU 2000 2000 100\nV 2300 2400 100\nOBS\nANGLES GRADES\nU - T - 200\nV - T - %.4f\n"
                           "T NORD Q 50 100\n",
                           rayonV);
}

TEST(Compensation, APointTheCirclesOfTwoDistancesTouchOrMissIsLeftOutAsWhenTheyCross) {
  // Whether the circles cross by 2 mm, touch, or miss each other by half a millimetre, T has no
  // position across the line UV and nothing chooses: T and Q are named and left out, and every
  // other point is adjusted as numpy adjusts the network without them.
  const std::string reste = essai::fichierMc(/*bruit=*/true);
  const reference ref = numpy(reste);
  ASSERT_EQ(ref.xy.size(), 9u) << "numpy is needed (python3-numpy)";
  struct cas {
    const char* quoi;
    double rayonV;
  };
  for (const cas& c : {cas{"crossing by 2 mm", 300.002}, cas{"touching", 300.0}, cas{"missing by 0.5 mm", 299.9995}}) {
    SCOPED_TRACE(c.quoi);
    reseauMoindresCarres r = reseauDe(avecPointSurDeuxCercles(reste, c.rayonV));
    std::string rapport;
    resultatCompensation res;
    resoudre(r, rapport, res);
    for (const char* nom : {"T", "Q"}) {
      EXPECT_FALSE(r.estDeterminePlani(r.indicePoint(nom, false))) << nom;
      EXPECT_NE(rapport.find(texteFormate("\r\nPoint %s non déterminé par ses observations : il n'est pas compensé.", nom)),
                std::string::npos)
          << rapport;
    }
    EXPECT_EQ(rapport.find("Inconnue non déterminée"), std::string::npos) << rapport;
    EXPECT_TRUE(r.dernierCalculResolu) << r.raisonSansSolution;
    for (const auto& [nom, attendu] : ref.xy) {
      SCOPED_TRACE(nom);
      const int i = r.indicePoint(nom.c_str(), false);
      ASSERT_TRUE(r.estDeterminePlani(i));
      EXPECT_NEAR(r.points[static_cast<size_t>(i)].x, attendu.first, 1e-6);
      EXPECT_NEAR(r.points[static_cast<size_t>(i)].y, attendu.second, 1e-6);
    }
  }
}

TEST(Compensation, APointOnTouchingCirclesDoesNotStopALargeNetwork) {
  // The grid of 529 points with T and Q added: the grid adjusts exactly as without them.
  std::string vrais;
  const std::string grilleSeule = grille::fichierMc(23, vrais);
  suiviCalculMuet suivi;
  auto ajuster = [&](reseauMoindresCarres& r, std::string& rapport) {
    for (bool encore = calculerSolution(r, rapport, true, suivi); encore; encore = calculerSolution(r, rapport, false, suivi)) {
    }
  };
  reseauMoindresCarres seule = reseauDe(grilleSeule);
  std::string rapportSeule;
  ajuster(seule, rapportSeule);
  ASSERT_TRUE(seule.dernierCalculResolu) << seule.raisonSansSolution;
  for (double rayonV : {300.0, 299.9995}) {
    SCOPED_TRACE(rayonV);
    reseauMoindresCarres r = reseauDe(avecPointSurDeuxCercles(grilleSeule, rayonV));
    std::string rapport;
    ajuster(r, rapport);
    EXPECT_TRUE(r.dernierCalculResolu) << r.raisonSansSolution;
    EXPECT_FALSE(r.estDeterminePlani(r.indicePoint("T", false)));
    EXPECT_FALSE(r.estDeterminePlani(r.indicePoint("Q", false)));
    for (size_t i = 0; i < seule.points.size(); ++i) {
      const pointMoindresCarres& p = seule.points[i];
      ASSERT_TRUE(r.estDeterminePlani(static_cast<int>(i))) << p.nom.GetString();
      EXPECT_NEAR(r.points[i].x, p.x, 1e-9) << p.nom.GetString();
      EXPECT_NEAR(r.points[i].y, p.y, 1e-9) << p.nom.GetString();
    }
  }
}

TEST(Compensation, GridNetworkReachesTheScipySolution) {
  // The grid of the benchmark at a moderate size: every point placed by the approximate phase,
  // the adjustment converged, every point within 1e-4 m of an independent sparse Gauss-Newton in
  // scipy started from the true points, and within 1 cm of the true points.
  const int k = 45;
  std::string vrais;
  const std::string mc = grille::fichierMc(k, vrais);
  reseauMoindresCarres r = reseauDe(mc);
  std::string rapport;
  suiviCalculMuet suivi;
  resultatCompensation res;
  int iterations = 1;
  for (bool encore = calculerSolution(r, rapport, true, suivi, &res); encore;
       encore = calculerSolution(r, rapport, false, suivi, &res)) {
    ++iterations;
  }
  EXPECT_TRUE(r.dernierCalculResolu) << r.raisonSansSolution;
  EXPECT_LE(iterations, 5);
  std::map<std::string, std::pair<double, double>> vraies;
  std::istringstream lignes(vrais);
  for (std::string n; lignes >> n;) lignes >> vraies[n].first >> vraies[n].second;
  const zr::test::DossierTemporaire temporaire("zrmcgr");
  const std::string& dossier = temporaire.chemin();
  std::ofstream(dossier + "/grille.mc") << mc;
  std::ofstream(dossier + "/vrais.txt") << vrais;
  {
    std::ofstream calcules(dossier + "/calcules.txt");
    calcules.precision(12);
    for (size_t i = 0; i < r.points.size(); ++i) {
      const pointMoindresCarres& p = r.points[i];
      ASSERT_TRUE(r.estDeterminePlani(static_cast<int>(i))) << p.nom.GetString();
      const auto& v = vraies.at(p.nom.GetString());
      EXPECT_LT(std::hypot(p.x - v.first, p.y - v.second), 0.01) << p.nom.GetString();
      if (p.fixe == 0) calcules << p.nom.GetString() << " " << p.x << " " << p.y << "\n";
    }
  }
  const std::string commande = zr::test::commandeVerification("moindres_carres_scipy.py " + dossier + "/grille.mc " + dossier +
                                                              "/vrais.txt " + dossier + "/calcules.txt");
  FILE* sortie = popen(commande.c_str(), "r");
  ASSERT_NE(sortie, nullptr);
  double ecart = -1.0, manquants = -1.0;
  char ligne[256];
  while (std::fgets(ligne, sizeof ligne, sortie) != nullptr) {
    std::istringstream in(ligne);
    std::string genre;
    in >> genre;
    if (genre == "ECART") in >> ecart;
    if (genre == "MANQUANTS") in >> manquants;
  }
  pclose(sortie);
  ASSERT_GE(ecart, 0.0) << "scipy is needed (python3-scipy)";
  EXPECT_EQ(manquants, 0.0);
  EXPECT_LT(ecart, 1e-4);
}

TEST(Compensation, AnAdjustmentFromCoordinatesFarOffStopsAndSolvesNothing) {
  // The grid of the benchmark with the approximate coordinates of every point to compute thrown
  // hundreds of metres off: the iterations are bounded, the report says the adjustment is given
  // up, and the network records that it solved nothing (so that nothing is placed).
  std::string vrais;
  reseauMoindresCarres r = reseauDe(grille::fichierMc(12, vrais));
  std::string rapport;
  suiviCalculMuet suivi;
  calculerSolution(r, rapport, true, suivi);
  std::mt19937 aleatoire(5);
  std::uniform_real_distribution<double> decalage(-400.0, 400.0);
  for (pointMoindresCarres& p : r.points) {
    if (p.fixe != 0) continue;
    p.x += decalage(aleatoire);
    p.y += decalage(aleatoire);
  }
  rapport.clear();
  int iterations = 1;
  while (calculerSolution(r, rapport, false, suivi)) ++iterations;
  EXPECT_LE(iterations, kIterationsMax);
  EXPECT_FALSE(r.dernierCalculResolu);
  EXPECT_EQ(r.raisonSansSolution, "le calcul diverge");
  EXPECT_NE(rapport.find("\r\nLe calcul diverge (corrections de "), std::string::npos) << rapport.substr(rapport.size() - 300);
  EXPECT_NE(rapport.find(" m) : aucun point ne sera placé."), std::string::npos);
}

TEST(Compensation, ASingularSystemOfALargeNetworkIsWrittenAroundItsFreeUnknownOnly) {
  // The grid of side 12 (hundreds of rows: its whole system would be millions of numbers), with
  // one more point Q tied by a single distance: the dump keeps the row of Q and its unknowns.
  std::string vrais;
  reseauMoindresCarres r = reseauDe(grille::fichierMc(12, vrais));
  std::string rapport;
  suiviCalculMuet suivi;
  calculerSolution(r, rapport, true, suivi);
  const size_t iq = static_cast<size_t>(r.indicePoint("Q", true));
  r.points[iq].x = r.points[0].x + 50.0;  // the first point is a fixed one
  r.points[iq].y = r.points[0].y;
  r.determinesPlani.resize(r.points.size());
  r.determinesPlani[iq] = 1;
  r.ajouterDistance(r.points[0].nom, "Q", 50.0, 1.0E4);
  rapport.clear();
  EXPECT_EQ(compenserPlanimetrie(r, rapport, suivi), kNormeSansSolution);
  EXPECT_NE(rapport.find("Inconnue non déterminée : Y du point Q"), std::string::npos) << rapport.substr(0, 2000);
  EXPECT_NE(rapport.find("Système des équations normales, réduit aux observations du point Q : 1 observation(s) sur "),
            std::string::npos)
      << rapport.substr(0, 2000);
  EXPECT_NE(rapport.find("\r\nMatrice A (1 Lignes, 2 Colonnes)\r\n0 |         1.0000         0.0000 |"), std::string::npos)
      << rapport.substr(0, 2000);
  EXPECT_NE(rapport.find("\r\nMatrice AtPA (2 Lignes, 2 Colonnes)\r\n0 |     10000.0000         0.0000 |"), std::string::npos);
  EXPECT_LT(rapport.size(), 4000u);
}

// The guide's network, whose plane rows are 26 (27 angles, bearings and distances, one distance
// measured twice removed) for 12 unknowns (six points): redundancy 14. Its chi-square, 6.146 by
// numpy (the guide's check), gives sigma0 = sqrt(6.146 / 14) = 0.663. Without its two "ANGLES"
// lines its two angles in degrees are read as grades: the same rows, a chi-square of 58,007,106
// (the same numpy solution on the angles so read), sigma0 = 2035.5, beyond what field data gives.
TEST(Compensation, Sigma0TellsAUnitMistakeFromFieldData) {
  std::ifstream in(ZR_SOURCE_DIR "/examples/guide/reseau.mc");
  std::string juste, fausse;
  for (std::string ligne; std::getline(in, ligne);) {
    juste += ligne + "\n";
    if (ligne.rfind("ANGLES", 0) != 0) fausse += ligne + "\n";
  }
  struct cas {
    const char* quoi;
    std::string mc;
    double sigma0, tolerance;
    bool averti;
  } const table[] = {
      {"degrés déclarés", juste, std::sqrt(6.146 / 14), 1e-3, false},
      {"degrés lus en grades", fausse, std::sqrt(58007105.7 / 14), 0.1, true},
  };
  for (const cas& c : table) {
    SCOPED_TRACE(c.quoi);
    reseauMoindresCarres r = reseauDe(c.mc);
    std::string rapport;
    resultatCompensation res;
    resoudre(r, rapport, res);
    ASSERT_TRUE(r.dernierCalculResolu) << r.raisonSansSolution;
    EXPECT_EQ(r.bilanPlani.observations, 26);
    EXPECT_EQ(r.bilanPlani.inconnues, 12);
    EXPECT_NEAR(r.bilanPlani.sigma0(), c.sigma0, c.tolerance);
    // The report's line after the chi-square of the last iteration.
    const std::string ligne = "\r\nObservations : 26, inconnues : 12, surabondance : 14, sigma0 = racine(chi 2 / 14) = ";
    const size_t ou = rapport.rfind(ligne);
    ASSERT_NE(ou, std::string::npos) << rapport.substr(rapport.size() - 400);
    EXPECT_NEAR(std::stod(rapport.substr(ou + ligne.size())), c.sigma0, c.tolerance);
    const std::string avertissement = avertissementsPlacement(r);
    EXPECT_EQ(!avertissement.empty(), c.averti) << avertissement;
    // A verdict on the converged result only: once, after the last iteration's figures, although
    // every iteration of the mistaken file has a sigma0 beyond 1000.
    size_t avertissements = 0, dernier = std::string::npos;
    for (size_t k = rapport.find("\r\nAttention : sigma0 = "); k != std::string::npos;
         k = rapport.find("\r\nAttention : sigma0 = ", k + 1)) {
      ++avertissements;
      dernier = k;
    }
    EXPECT_EQ(avertissements, c.averti ? 1u : 0u);
    if (c.averti) {
      EXPECT_GT(dernier, ou);
    }
    if (c.averti) {
      EXPECT_NE(avertissement.find("sigma0 = 2035.5 en plan"), std::string::npos) << avertissement;
      EXPECT_NE(avertissement.find("« ANGLES DEGRES »"), std::string::npos) << avertissement;
    }
  }
}

TEST(Compensation, WithoutRedundancyNoSigma0IsGiven) {
  // P by a bearing and a distance from A: two rows, two unknowns; its height by one difference.
  reseauMoindresCarres r = reseauDe("A 0 0 10\nB 100 0\nOBS\nA NORD P 100 50 1.5\n");
  std::string rapport;
  suiviCalculMuet suivi;
  calculerSolution(r, rapport, true, suivi);
  calculerAltitudes(r, rapport, suivi);
  const std::string ligne = "Observations : 2, inconnues : 2, surabondance : 0 : sigma0 non calculé (aucune observation "
                            "surabondante, rien ne contrôle les résultats).";
  EXPECT_NE(rapport.find(ligne), std::string::npos) << rapport;
  EXPECT_NE(rapport.find("Observations : 1, inconnues : 1, surabondance : 0 : sigma0 non calculé"), std::string::npos)
      << rapport;
  EXPECT_LT(r.bilanAlti.sigma0(), 0.0);
  EXPECT_TRUE(avertissementsPlacement(r).empty());
}

// The test network with its errors of a few millimetres (chi-square within the 95 % bound of its
// redundancy, 17), then with 1 m added to the distance P4-P6: the same Gauss-Newton solution in
// numpy gives each residual, each standardised residual v / sqrt(qvv) and the bound (scipy's
// chi2.ppf). The blunder fails the test, and the observation named is the one with the largest
// standardised residual, by its kind and points; every residual line names its observation.
TEST(Compensation, AConvergedAdjustmentIsTestedAgainstTheChiSquareBound) {
  std::string faute = essai::fichierMc(/*bruit=*/true);
  const std::string debut = "P4 - P6 - ";
  const size_t ou = faute.find(debut) + debut.size();
  const size_t fin = faute.find(' ', ou);
  faute.replace(ou, fin - ou, essai::format("%.9f", std::stod(faute.substr(ou, fin - ou)) + 1.0));
  struct cas {
    const char* quoi;
    std::string mc;
    bool refuse;
  } const table[] = {{"erreurs de terrain", essai::fichierMc(true), false}, {"faute de 1 m sur P4-P6", faute, true}};
  for (const cas& c : table) {
    SCOPED_TRACE(c.quoi);
    const reference ref = numpy(c.mc);
    ASSERT_GT(ref.borneKhi2, 0.0);
    reseauMoindresCarres r = reseauDe(c.mc);
    std::string rapport;
    resultatCompensation res;
    resoudre(r, rapport, res);
    const bilanCompensation& b = r.bilanPlani;
    ASSERT_TRUE(b.converge);
    EXPECT_EQ(b.surabondance(), 17);
    EXPECT_NEAR(b.borneKhi2, ref.borneKhi2, 1e-8);
    EXPECT_NEAR(b.chi2, ref.chi2Plan, 1e-6 * ref.chi2Plan);
    EXPECT_EQ(b.khi2Refuse(), c.refuse);
    EXPECT_EQ(avertissementsKhi2Placement(r).empty(), !c.refuse);
    // Every row of the last iteration names its observation after its figures.
    for (size_t k = 0; k < res.observations.size(); ++k) {
      const int i = res.observations[k];
      const std::string ligne = texteFormate("Résidu pour l'observation %d  =", r.numeroObservation(i));
      const size_t debutLigne = rapport.rfind(ligne);
      ASSERT_NE(debutLigne, std::string::npos) << ligne;
      const std::string suite = rapport.substr(debutLigne, rapport.find('\r', debutLigne) - debutLigne);
      EXPECT_EQ(suite.substr(suite.size() - r.designationObservation(i).size()), r.designationObservation(i)) << suite;
    }
    if (!c.refuse) {
      EXPECT_TRUE(res.normes.empty());
      EXPECT_NE(rapport.find(texteFormate("\r\nTest du chi 2 à 95 %% en plan : chi 2 = %.4f, sous la borne de 27.5871 pour 17 "
                                          "observations surabondantes : accepté.",
                                          b.chi2)),
                std::string::npos)
          << rapport.substr(rapport.size() - 400);
      continue;
    }
    ASSERT_EQ(res.normes.size(), res.observations.size());
    for (size_t k = 0; k < res.observations.size(); ++k) {
      const std::string cl = cle(r, res.observations[k]);
      ASSERT_EQ(ref.normes.count(cl), 1u) << cl;
      EXPECT_NEAR(res.normes[k], ref.normes.at(cl), 1e-4 * std::max(1.0, std::fabs(ref.normes.at(cl)))) << cl;
    }
    ASSERT_GE(b.suspecte, 0);
    EXPECT_EQ(r.designationObservation(b.suspecte), "distance P4–P6");
    const double v = ref.residus.at("D P4 - P6"), w = ref.normes.at("D P4 - P6");
    EXPECT_NEAR(b.residuSuspecte, v, 1e-6);
    // Signed as its residual: the distance measured 1 m too long, adjusted shorter.
    EXPECT_LT(w, 0.0);
    EXPECT_NEAR(b.normeSuspecte, w, 1e-4 * std::fabs(w));
    const std::string nomme = texteFormate("distance P4–P6 : résidu %.1f mm, normé %.1f.", v * 1000.0, w);
    EXPECT_NE(rapport.find("\r\nAttention : test du chi 2 à 95 % refusé en plan : chi 2 = "), std::string::npos);
    EXPECT_NE(rapport.find(nomme), std::string::npos) << rapport.substr(rapport.size() - 600);
    EXPECT_NE(avertissementsKhi2Placement(r).find(nomme), std::string::npos) << avertissementsKhi2Placement(r);
    // Every observation whose standardised residual numpy puts beyond 3.29, the largest first,
    // on a line of its own in the report and at "Placer !!!".
    std::vector<std::pair<double, std::string>> auDela;
    for (size_t k = 0; k < res.observations.size(); ++k) {
      const int i = res.observations[k];
      const double wi = ref.normes.at(cle(r, i));
      if (std::fabs(wi) > 3.29) {
        auDela.push_back({-std::fabs(wi), texteFormate("observation %d : %s : résidu %s, normé %.1f", r.numeroObservation(i),
                                                        r.designationObservation(i).c_str(),
                                                        texteFormate(r.observations[static_cast<size_t>(i)].type == OBS_ANGLE
                                                                         ? "%.1f mgr" : "%.1f mm",
                                                                     ref.residus.at(cle(r, i)) *
                                                                         (r.observations[static_cast<size_t>(i)].type == OBS_ANGLE
                                                                              ? 200000 / M_PI : 1000.0)).c_str(),
                                                        wi)});
      }
    }
    std::sort(auDela.begin(), auDela.end());
    ASSERT_GT(auDela.size(), 1u);
    std::string liste = texteFormate("\r\nAttention : %zu résidu(s) normé(s) au-delà de la valeur critique de 3.29, du "
                                     "plus grand au plus petit :",
                                     auDela.size());
    for (size_t k = 0; k < auDela.size(); ++k) liste += (k == 0 ? " " : "; ") + auDela[k].second;
    liste += ". Une faute se reporte sur les observations qui la côtoient : corrigez d'abord la plus suspecte, puis "
             "recalculez.";
    EXPECT_NE(rapport.find(liste), std::string::npos) << liste << "\n" << rapport.substr(rapport.size() - 900);
    EXPECT_NE(avertissementsKhi2Placement(r).find(liste.substr(14)), std::string::npos)
        << avertissementsKhi2Placement(r);
  }
}

// The test network's heights with a height difference between its two fixed points A (100.000)
// and B (104.250), weighed 1e4 (1 cm): measured 4.253 it is a row as numpy counts it (14 height
// differences for 9 unknowns: redundancy 5), its residual and the chi-square numpy's, within the
// bound of 11.0705 (scipy's chi2.ppf(0.95, 5)); measured 1 m wrong it fails the test, named with
// its standardised residual, by hand v sqrt(p) = -1.003 x 100 (no unknown in its row: qvv = 1/p).
TEST(Compensation, AHeightDifferenceBetweenTwoBenchmarksChecksThem) {
  const struct {
    const char* quoi;
    double mesure;
    bool refuse;
  } table[] = {{"juste", 4.253, false}, {"faute de 1 m", 5.253, true}};
  for (const auto& c : table) {
    SCOPED_TRACE(c.quoi);
    const std::string mc = essai::fichierMc(/*bruit=*/true) + texteFormate("A - B - - %.3f - - 1.0E4\n", c.mesure);
    const reference ref = numpy(mc);
    ASSERT_TRUE(ref.residus.count("H A - B")) << "numpy is needed (python3-numpy)";
    reseauMoindresCarres r = reseauDe(mc);
    std::string rapport;
    resultatCompensation plan, h;
    resoudre(r, rapport, plan);
    suiviCalculMuet suivi;
    rapport.clear();
    calculerAltitudes(r, rapport, suivi, &h);
    const bilanCompensation& b = r.bilanAlti;
    EXPECT_EQ(b.observations, 14);
    EXPECT_EQ(b.surabondance(), 5);
    EXPECT_NEAR(b.borneKhi2, 11.0705, 1e-4);
    EXPECT_NEAR(h.chi2, ref.chi2Hauteurs, 1e-6 * ref.chi2Hauteurs);
    for (size_t k = 0; k < h.observations.size(); ++k) {
      EXPECT_NEAR(h.residus[k], ref.residus.at(cle(r, h.observations[k])), 1e-6) << cle(r, h.observations[k]);
    }
    EXPECT_NE(rapport.find("Observations : 14, inconnues : 9, surabondance : 5, sigma0 = "), std::string::npos) << rapport;
    EXPECT_EQ(b.khi2Refuse(), c.refuse);
    if (!c.refuse) continue;
    ASSERT_GE(b.suspecte, 0);
    EXPECT_EQ(r.designationObservation(b.suspecte), "dénivelée A–B");
    EXPECT_NEAR(b.normeSuspecte, -1.003 * 100, 1e-6);
    EXPECT_NE(avertissementsKhi2Placement(r).find("test du chi 2 à 95 % refusé pour les altitudes"), std::string::npos);
    EXPECT_NE(avertissementsKhi2Placement(r).find("dénivelée A–B : résidu -1003.0 mm, normé -100.3."), std::string::npos)
        << avertissementsKhi2Placement(r);
  }
}

// One distance of the test network (A-P1) in feet: the iterations shrink their corrections too
// slowly to converge in 20. The report gives the last correction with the digits that show it
// above the threshold; the plane adjustment stays given up after "Altitudes", and no verdict on
// sigma0 is given on iterations that never converged.
TEST(Compensation, AnAdjustmentThatDoesNotConvergeStaysGivenUpAfterTheHeights) {
  std::string mc = essai::fichierMc(/*bruit=*/true);
  const std::string debut = "A - P1 - ";
  const size_t ou = mc.find(debut) + debut.size();
  const size_t fin = mc.find(' ', ou);
  mc.replace(ou, fin - ou, essai::format("%.9f", std::stod(mc.substr(ou, fin - ou)) / 0.3048));
  reseauMoindresCarres r = reseauDe(mc);
  std::string rapport;
  resultatCompensation res;
  EXPECT_EQ(resoudre(r, rapport, res), kIterationsMax);
  EXPECT_EQ(r.etatPlani, reseauMoindresCarres::etatPlanimetrie::echec);
  EXPECT_GT(r.derniereNormePlani, kNormeIterationUtile);
  const std::string fin20 = texteFormate("\r\nPas de convergence après 20 itérations (dernière correction %.3e m, au-delà du "
                                         "seuil de 1e-08 m) : aucun point ne sera placé.",
                                         r.derniereNormePlani);
  EXPECT_NE(rapport.find(fin20), std::string::npos) << rapport.substr(rapport.size() - 400);
  EXPECT_EQ(rapport.find("Attention"), std::string::npos);
  EXPECT_FALSE(r.bilanPlani.converge);
  EXPECT_TRUE(avertissementsPlacement(r).empty());
  suiviCalculMuet suivi;
  std::string alti;
  calculerAltitudes(r, alti, suivi);
  EXPECT_TRUE(r.dernierCalculResolu);
  EXPECT_EQ(r.etatPlani, reseauMoindresCarres::etatPlanimetrie::echec);
  EXPECT_EQ(r.raisonPlani, texteFormate("pas de position en plan : la compensation en plan n'a pas convergé après 20 "
                                        "itérations (dernière correction %.3e m, au-delà du seuil de 1e-08 m)",
                                        r.derniereNormePlani));
}
