// The clothoid-arc-clothoid bend between two lines, computed without a drawing: the pieces
// against Fresnel integrals evaluated with mpmath, the continuity of the bend for other angles
// and radii, the dialog's recomputation and arc length sharing, and the checks of typed values.
#include "Axes/calcul/raccordementDroites.h"

#include "outils_clothoide.h"

using namespace test_clothoide;

namespace {

constexpr double kTol = 1e-6;

// Perpendicular lines: along +x to the crossing at the origin, then up +y (a left turn).
droitesRaccordement perpendiculaires() {
  droitesRaccordement d;
  EXPECT_EQ(couperDroitesAuSommet({-1000, 0}, {-10, 0}, {0, 10}, {0, 1000}, d), 1);
  return d;
}

valeursRaccordement parDefaut(double angleLignes) {
  valeursRaccordement v;
  v.ouverture1 = v.ouverture2 = (kPi - angleLignes) / 4.0;
  return v;
}

// The bend is continuous: each clothoid starts on its line along it and ends on the circle,
// tangent to it with its radius; the arc's ends are the clothoids' ends; the openings and the
// arc make up the deflection.
void verifierContinuite(const droitesRaccordement& d, const valeursRaccordement& v, const raccordementDroites& r) {
  const AcGePoint2d S = d.fin2, I = d.fin1, P = d.debut1;
  const struct {
    const clothoide& K;
    AcGePoint2d loin;
    double L;
  } cotes[] = {{r.K1, P, v.longueur1}, {r.K2, S, v.longueur2}};
  for (const auto& c : cotes) {
    const AcGePoint2d debut = pointA(c.K, 0);
    const AcGeVector2d u = (I - c.loin).normal();
    EXPECT_NEAR((debut - c.loin).crossProduct(u), 0.0, kTol);
    EXPECT_NEAR(tangenteA(c.K, 0).crossProduct(u), 0.0, 1e-12);
    EXPECT_GT(tangenteA(c.K, 0).dotProduct(u), 0.0);
    EXPECT_LT((debut - c.loin).length(), (I - c.loin).length());  // between the far end and I
    const AcGePoint2d fin = pointA(c.K, c.L);
    EXPECT_NEAR(fin.distanceTo(r.centre), v.rayon, kTol);
    EXPECT_NEAR(tangenteA(c.K, c.L).dotProduct((fin - r.centre).normal()), 0.0, 1e-9);
    EXPECT_NEAR(c.K.rayonA(c.L), v.rayon, 1e-9);
  }
  const AcGePoint2d E1 = pointA(r.K1, v.longueur1), E2 = pointA(r.K2, v.longueur2);
  const AcGePoint2d a = r.centre + AcGeVector2d(std::cos(r.angleDebut), std::sin(r.angleDebut)) * v.rayon;
  const AcGePoint2d b = r.centre + AcGeVector2d(std::cos(r.angleFin), std::sin(r.angleFin)) * v.rayon;
  EXPECT_TRUE((a.distanceTo(E1) < kTol && b.distanceTo(E2) < kTol) || (a.distanceTo(E2) < kTol && b.distanceTo(E1) < kTol));
  EXPECT_NEAR(v.ouverture1 + v.angleArc + v.ouverture2, kPi - angleEntreDroites(d), 1e-9);
}

}  // namespace

TEST(RaccordementDroites, PerpendicularLinesWithTheDefaultsMatchFresnelIntegrals) {
  const droitesRaccordement d = perpendiculaires();
  EXPECT_NEAR(angleEntreDroites(d), kPi / 2, 1e-15);
  valeursRaccordement v = parDefaut(angleEntreDroites(d));
  raccordementDroites r;
  std::string erreur;
  ASSERT_EQ(recalculerRaccordement(d, v, &r, erreur), 1) << erreur;
  // Expected values: mpmath's fresnelc / fresnels, 30 digits, for R = 200 and openings pi/8.
  EXPECT_NEAR(v.longueur1, 157.079632679489661923, 1e-9);
  EXPECT_NEAR(v.longueur2, v.longueur1, 0.0);
  EXPECT_NEAR(v.parametre1, 177.245385090551602730, 1e-9);
  EXPECT_NEAR(v.parametre2, v.parametre1, 0.0);
  EXPECT_NEAR(v.angleArc, kPi / 4, 1e-12);
  EXPECT_NEAR(v.longueurArc, 50 * kPi, 1e-9);
  EXPECT_LE(pointA(r.K1, 0).distanceTo({-283.250013884945203, 0}), 1e-9);
  EXPECT_LE(pointA(r.K2, 0).distanceTo({0, 283.250013884945203}), 1e-9);
  EXPECT_LE(pointA(r.K1, v.longueur1).distanceTo({-128.575513581436223, 20.3362935521968259}), 1e-9);
  EXPECT_LE(r.centre.distanceTo({-205.112200054454177, 205.112200054454177}), 1e-9);
  // The arc runs counter-clockwise on the corner's side, from 292.5 to 337.5 degrees.
  EXPECT_NEAR(r.angleDebut, 292.5 * kPi / 180, 1e-12);
  EXPECT_NEAR(r.angleFin, 337.5 * kPi / 180, 1e-12);
  verifierContinuite(d, v, r);
}

TEST(RaccordementDroites, BendIsContinuousWhateverTheTurnAngleAndEndsGiven) {
  struct cas {
    const char* quoi;
    AcGePoint2d a1, b1, a2, b2;  // as picked: either end first, beyond the crossing or not
    double R, ouverture1, ouverture2;
    int symetrique;
  };
  const double r30 = kPi / 6;
  const cas liste[] = {
      {"virage a gauche, extremites inversees", {-10, 0}, {-1000, 0}, {0, 1000}, {0, 10}, 200, kPi / 8, kPi / 8, 1},
      {"virage a droite", {-1000, 0}, {-10, 0}, {0, -10}, {0, -1000}, 200, kPi / 8, kPi / 8, 1},
      {"droites croisees, prolongees au-dela", {-1000, 0}, {300, 0}, {0, -200}, {0, 1000}, 200, kPi / 8, kPi / 8, 1},
      {"virage doux de 30 degres", {0, 0}, {900, 0}, {1000 + 1000 * std::cos(r30), 1000 * std::sin(r30)},
       {1000 + 2000 * std::cos(r30), 2000 * std::sin(r30)}, 300, 0.1, 0.1, 1},
      {"virage serre, clothoides inegales", {0, 0}, {500, 0}, {500 - 300 * std::cos(0.5), 300 * std::sin(0.5)},
       {500 - 900 * std::cos(0.5), 900 * std::sin(0.5)}, 80, 0.9, 0.4, 0},
  };
  for (const cas& c : liste) {
    SCOPED_TRACE(c.quoi);
    droitesRaccordement d;
    ASSERT_EQ(couperDroitesAuSommet(c.a1, c.b1, c.a2, c.b2, d), 1);
    valeursRaccordement v;
    v.rayon = c.R;
    v.ouverture1 = c.ouverture1;
    v.ouverture2 = c.ouverture2;
    v.symetrique = c.symetrique;
    raccordementDroites r;
    std::string erreur;
    ASSERT_EQ(recalculerRaccordement(d, v, &r, erreur), 1) << erreur;
    verifierContinuite(d, v, r);
  }
}

TEST(RaccordementDroites, ClothoidModesCompleteEachOther) {
  const droitesRaccordement d = perpendiculaires();
  valeursRaccordement v;
  v.rayon = 100;
  v.symetrique = 0;
  v.mode1 = kParParametre;
  v.parametre1 = 60;  // L = A^2 / R = 36
  v.mode2 = kParLongueur;
  v.longueur2 = 49;  // A = sqrt(L R) = 70
  std::string erreur;
  ASSERT_EQ(recalculerRaccordement(d, v, nullptr, erreur), 1) << erreur;
  EXPECT_NEAR(v.longueur1, 36, 1e-12);
  EXPECT_NEAR(v.ouverture1, 0.18, 1e-12);
  EXPECT_NEAR(v.parametre2, 70, 1e-12);
  EXPECT_NEAR(v.ouverture2, 0.245, 1e-12);
  EXPECT_NEAR(v.angleArc, kPi / 2 - 0.425, 1e-9);
  // Symmetric: clothoid 2 copies clothoid 1 whatever its own mode says.
  v.symetrique = 1;
  ASSERT_EQ(recalculerRaccordement(d, v, nullptr, erreur), 1);
  EXPECT_EQ(v.longueur2, v.longueur1);
  EXPECT_EQ(v.parametre2, v.parametre1);
  EXPECT_EQ(v.ouverture2, v.ouverture1);
}

TEST(RaccordementDroites, FailedComputationKeepsThePreviousValues) {
  const droitesRaccordement d = perpendiculaires();
  valeursRaccordement v = parDefaut(kPi / 2);
  std::string erreur;
  ASSERT_EQ(recalculerRaccordement(d, v, nullptr, erreur), 1);
  const valeursRaccordement avant = v;
  struct cas {
    const char* quoi;
    void (*changer)(valeursRaccordement&);
  };
  const cas liste[] = {
      {"rayon nul", [](valeursRaccordement& w) { w.rayon = 0; }},
      {"parametre nul", [](valeursRaccordement& w) { w.mode1 = kParParametre, w.parametre1 = 0; }},
      {"longueur infinie", [](valeursRaccordement& w) { w.mode1 = kParLongueur, w.longueur1 = HUGE_VAL; }},
  };
  for (const cas& c : liste) {
    valeursRaccordement w = v;
    c.changer(w);
    const valeursRaccordement saisi = w;
    erreur.clear();
    EXPECT_EQ(recalculerRaccordement(d, w, nullptr, erreur), 0) << c.quoi;
    EXPECT_FALSE(erreur.empty()) << c.quoi;
    EXPECT_EQ(w.longueur1, saisi.longueur1) << c.quoi;
    EXPECT_EQ(w.angleArc, avant.angleArc) << c.quoi;
  }
  droitesRaccordement paralleles;
  EXPECT_EQ(couperDroitesAuSommet({0, 0}, {10, 0}, {0, 5}, {10, 5}, paralleles), 0);
  EXPECT_EQ(couperDroitesAuSommet({0, 0}, {0, 0}, {0, 5}, {10, 5}, paralleles), 0);
}

TEST(RaccordementDroites, ArcLengthIsSharedByTheOpeningsAndBounded) {
  const droitesRaccordement d = perpendiculaires();
  valeursRaccordement v = parDefaut(kPi / 2);
  v.mode1 = v.mode2 = kParParametre;
  std::string erreur;
  ASSERT_EQ(recalculerRaccordement(d, v, nullptr, erreur), 1);
  // No arc: the deflection goes into the two clothoids, pi/4 each.
  valeursRaccordement w = v;
  ASSERT_EQ(appliquerLongueurArc(d, 0.0, w, erreur), 1) << erreur;
  EXPECT_NEAR(w.ouverture1, kPi / 4, 1e-12);
  EXPECT_NEAR(w.ouverture2, kPi / 4, 1e-12);
  EXPECT_EQ(w.angleArc, 0.0);
  EXPECT_EQ(w.longueurArc, 0.0);
  EXPECT_EQ(w.mode1, kParParametre);  // the modes come back
  // The largest arc leaves the clothoids no opening: longer is refused and changes nothing.
  const double maximum = longueurArcMaximale(v);
  EXPECT_NEAR(maximum, 100 * kPi, 1e-9);
  w = v;
  EXPECT_EQ(appliquerLongueurArc(d, maximum + 1.0, w, erreur), 0);
  EXPECT_EQ(erreur, "Valeur 315.1592654 refusée : un nombre de 0 à 314.1593 est attendu (une longueur d'arc plus "
                    "grande ne laisserait pas d'ouverture à une clothoïde).");
  EXPECT_EQ(w.ouverture1, v.ouverture1);
  EXPECT_EQ(w.longueurArc, v.longueurArc);
  // A longer arc than now shortens both clothoids by the same opening.
  w = v;
  ASSERT_EQ(appliquerLongueurArc(d, v.longueurArc + 20.0, w, erreur), 1) << erreur;
  EXPECT_NEAR(w.ouverture1, v.ouverture1 - 0.05, 1e-12);
  EXPECT_NEAR(w.longueurArc, v.longueurArc + 20.0, 1e-9);
}

TEST(RaccordementDroites, OpeningsBeyondTheDeflectionAreFlagged) {
  valeursRaccordement v;
  v.ouverture1 = v.ouverture2 = kPi / 8;
  EXPECT_FALSE(ouverturesExcessives(v, kPi / 2));
  // The whole deflection in the clothoids (an arc of length 0), up to rounding: it fits.
  v.ouverture1 = 3 * kPi / 8 + 1e-9;
  EXPECT_FALSE(ouverturesExcessives(v, kPi / 2));
  v.ouverture1 = 3 * kPi / 8 + 1e-7;
  EXPECT_TRUE(ouverturesExcessives(v, kPi / 2));
  // A gentle bend (lines at 160 degrees) turns by 20 degrees only: pi/8 each is too much.
  v.ouverture1 = kPi / 8;
  EXPECT_TRUE(ouverturesExcessives(v, 160 * kPi / 180));
}

// The dialog's edits: the radius, parameters and lengths take positive values (mask 4, up to
// 1e36), the arc length 0 up to its bound (mask 5). Each refusal says what is accepted.
TEST(RaccordementDroites, TypedValuesAreCheckedAsTheDialogChecksThem) {
  struct cas {
    const char* texte;
    int masque;
    double maximum;
    int attendu;
    const char* message;
  };
  const cas liste[] = {
      {"250", 4, 1e36, 1, ""},
      {" 12.5 ", 4, 1e36, 1, ""},
      {"12a", 4, 1e36, 0, "Erreur dans la saisie : « 12a » n'est pas un nombre ; un nombre plus grand que 0 est attendu."},
      {"", 4, 1e36, 0, "Erreur dans la saisie : «  » n'est pas un nombre ; un nombre plus grand que 0 est attendu."},
      {"0", 4, 1e36, 0, "Valeur 0 refusée : un nombre plus grand que 0 est attendu."},
      {"-5", 4, 1e36, 0, "Valeur -5 refusée : un nombre plus grand que 0 est attendu."},
      {"0", 5, 100, 1, ""},
      {"-0.5", 5, 100, 0, "Valeur -0.5 refusée : un nombre de 0 à 100 est attendu."},
      {"100.5", 5, 628.31853, 1, ""},
      {"100.5", 5, 100, 0, "Valeur 100.5 refusée : un nombre de 0 à 100 est attendu."},
      {"1e400", 4, 1e36, 0, "Valeur 1e400 refusée : un nombre plus grand que 0 et au plus 1e+36 est attendu."},
  };
  for (const cas& c : liste) {
    double x = -1;
    std::string message;
    EXPECT_EQ(validerValeur(c.texte, c.masque, 0.0, c.maximum, x, message), c.attendu) << c.texte;
    if (c.attendu == 0) {
      EXPECT_EQ(message, c.message) << c.texte;
      EXPECT_EQ(x, -1) << c.texte;
    }
  }
}

// A bend is drawn only when it fits between its lines. Expected values by hand: a clothoid of
// parameter A on radius R is A^2 / R long and turns by L / 2R (x 200 / pi in grads); the
// tangent points of the default bend on perpendicular lines (R 200, openings pi/8) lie
// 283.250 m from the crossing (mpmath's Fresnel integrals: T = (R + p) tan(D/2) + Xm).
TEST(RaccordementDroites, BendThatDoesNotFitIsRefusedNamingWhatItAsks) {
  // A bend of 43.51 grads, the lines 2 km long: a right turn from +x.
  const double deviation = 43.51 * kPi / 200;
  droitesRaccordement coude;
  ASSERT_EQ(couperDroitesAuSommet({-2000, 0}, {0, 0}, {0, 0},
                                  {2000 * std::cos(deviation), -2000 * std::sin(deviation)}, coude),
            1);
  struct cas {
    const char* quoi;
    droitesRaccordement d;
    double R, A;
    const char* message;  // null: it fits
  };
  const cas liste[] = {
      // L = 100, 7.9577 gr each: 15.9155 gr of the 43.51.
      {"R 400, A 200: fits", coude, 400, 200, nullptr},
      // L = 400, 0.5 rad = 31.8310 gr each: 63.6620 gr, beyond the 43.51 (a 341.86-degree arc).
      {"R 400, A 400: the clothoids turn too far", coude, 400, 400,
       "Raccordement refusé : les clothoïdes tournent de 63.6620 gr (31.8310 + 31.8310) pour une déviation de "
       "43.5100 gr entre les droites ; l'arc reviendrait en boucle. Raccourcissez les clothoïdes ou augmentez le rayon."},
      // L = 500, 50 rad = 3183.0989 gr each.
      {"R 5, A 50: clothoids of many turns", coude, 5, 50,
       "Raccordement refusé : les clothoïdes tournent de 6366.1977 gr (3183.0989 + 3183.0989) pour une déviation de "
       "43.5100 gr entre les droites ; l'arc reviendrait en boucle. Raccourcissez les clothoïdes ou augmentez le rayon."},
      // The default bend on perpendicular lines needs 283.250 m of each.
      {"the first line 300 m long: fits", {{-300, 0}, {0, 0}, {0, 0}, {0, 1000}}, 200, 0, nullptr},
      {"the first line 250 m long", {{-250, 0}, {0, 0}, {0, 0}, {0, 1000}}, 200, 0,
       "Raccordement refusé : il prend 283.250 m de la ligne de départ (du point de tangence au sommet) où il n'en "
       "reste que 250.000 m ; son point de tangence tomberait 33.250 m au-delà de l'extrémité de la ligne, sur ce "
       "qui la précède. Raccourcissez les clothoïdes ou diminuez le rayon."},
      {"the second line 280 m long", {{-1000, 0}, {0, 0}, {0, 0}, {0, 280}}, 200, 0,
       "Raccordement refusé : il prend 283.250 m de la deuxième ligne (du point de tangence au sommet) où il n'en "
       "reste que 280.000 m ; son point de tangence tomberait 3.250 m au-delà de l'extrémité de la ligne, sur ce qui "
       "la précède. Raccourcissez les clothoïdes ou diminuez le rayon."},
  };
  for (const cas& c : liste) {
    SCOPED_TRACE(c.quoi);
    valeursRaccordement v = parDefaut(angleEntreDroites(c.d));
    v.rayon = c.R;
    if (c.A > 0) {
      v.mode1 = kParParametre;
      v.parametre1 = c.A;
    }
    std::string erreur;
    ASSERT_EQ(recalculerRaccordement(c.d, v, nullptr, erreur), 1) << erreur;
    erreur.clear();
    EXPECT_EQ(verifierRaccordement(c.d, v, erreur), c.message == nullptr ? 1 : 0);
    EXPECT_EQ(erreur, c.message == nullptr ? "" : c.message);
  }
  // The whole deflection in the clothoids (no arc) fits, and values that give no bend do not.
  valeursRaccordement v = parDefaut(angleEntreDroites(coude));
  std::string erreur;
  ASSERT_EQ(recalculerRaccordement(coude, v, nullptr, erreur), 1) << erreur;
  ASSERT_EQ(appliquerLongueurArc(coude, 0.0, v, erreur), 1) << erreur;
  EXPECT_EQ(verifierRaccordement(coude, v, erreur), 1) << erreur;
  v.rayon = 0;
  EXPECT_EQ(verifierRaccordement(coude, v, erreur), 0);
  EXPECT_EQ(erreur, "Raccordement impossible avec ces valeurs : rien n'est dessiné.");
}
