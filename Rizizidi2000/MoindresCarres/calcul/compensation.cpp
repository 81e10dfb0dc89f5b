// The planimetric and height adjustments and their drivers.
#include "compensation.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "choleskyCreux.h"
#include "ligneCompensation.h"
#include "loiKhi2.h"
#include "pointsApproches.h"
#include "systemeNonResolu.h"

namespace {

// Radians to milligrades.
constexpr double kMilligrades = 63661.97723675814;

// Numbers the points `inconnu` accepts in point order: `parametre` gives each point its number
// (-1: none), `inconnus` each number its point.
template <typename Predicat>
void numeroterInconnues(const reseauMoindresCarres& reseau, std::vector<int>& parametre, std::vector<int>& inconnus,
                        Predicat inconnu) {
  // Every point starts without a column (-1), so a point the predicate refuses keeps -1 and drops
  // out of the rows. Example: with four points where only points 1 and 3 are accepted, parametre
  // becomes {-1, 0, -1, 1} and inconnus becomes {1, 3}.
  parametre.assign(reseau.points.size(), -1);
  inconnus.clear();
  for (size_t i = 0; i < reseau.points.size(); ++i) {
    if (!inconnu(static_cast<int>(i))) continue;
    // The number is the count of points accepted so far, so the numbers run from 0 without gaps
    // and follow point order.
    parametre[i] = static_cast<int>(inconnus.size());
    inconnus.push_back(static_cast<int>(i));
  }
}

// The weight of a row: 0 counts as 1; a negative or non-finite weight cannot weigh an equation.
bool poidsDeLigne(reseauMoindresCarres& reseau, int i, double& poids, std::string& rapport) {
  poids = reseau.poidsObservation(i);
  // The 1 is written back through `poids`, so the caller's row carries 1 and not 0 into 1/p and
  // the chi-square.
  if (poids == 0.0) poids = 1.0;
  // A NaN fails isfinite. Zero has already been replaced by 1, so only a negative or infinite
  // weight reaches the report line.
  if (std::isfinite(poids) && poids > 0.0) return true;
  // The rejected value is printed with %g. The caller stops building rows as soon as this returns
  // false.
  nouvelleLigne(rapport, texteFormate("Poids %g de l'observation %d refusé : un poids doit être positif. Pas de solution.",
                                      poids, reseau.numeroObservation(i)));
  return false;
}

// The columns and coefficients of a row (plane: dx then dy of each unknown point; heights: one
// column a point); their count.
int coefficients(const ligneCompensation& l, const std::vector<int>& parametre, int n, int colonnes, int cols[6],
                 double vals[6]) {
  // Each derivative gives one column, or two in the plane. With at most three derivatives from
  // deriveesPartielles, or two for a height row, m stays within the six slots of cols and vals.
  int m = 0;
  for (int a = 0; a < l.nombre; ++a) {
    const int u = parametre[static_cast<size_t>(l.d[a].point)];
    // A fixed or undetermined point has u = -1. Its derivative is dropped, because its coordinate
    // is a constant already folded into the misclosure.
    if (u < 0) continue;
    cols[m] = u;
    vals[m++] = l.d[a].ddx;
    if (colonnes == 2) {
      // The second coordinate sits after all the first ones. Example: with n = 4 and u = 1, dx
      // goes to column 1 and dy to column 5.
      cols[m] = n + u;
      vals[m++] = l.d[a].ddy;
    }
  }
  return m;
}

// Solves the normal equations of the rows. `colonnes` columns per unknown point (2: dx then dy, 1:
// the height); the unknowns and the solution in the order of the parameters: the first coordinate
// of every unknown point, then the second. False with the report's lines when it cannot be
// solved.
bool resoudreEquationsNormales(const reseauMoindresCarres& reseau, const std::vector<ligneCompensation>& lignes,
                               const std::vector<int>& parametre, const std::vector<int>& points, int colonnes,
                               choleskyCreux& cholesky, std::vector<double>& solution, int64_t& entrees,
                               std::string& rapport, suiviCalcul& suivi) {
  const int n = static_cast<int>(points.size());
  const int taille = n * colonnes;
  // Without memory for the factor there is none for the matrices either: said, not written.
  auto memoire = [&]() {
    nouvelleLigne(rapport, "Erreur lors de la résolution:");
    nouvelleLigne(rapport, "Mémoire insuffisante : les matrices A, L, P, AtP, AtPA et AtPL ne sont pas écrites.");
    return false;
  };
  // With no unknown there is nothing to factorise. An empty solution is printed and false is
  // returned, so the caller reports no solution.
  if (taille == 0) {
    afficherVecteur(tableau1D(), "Solution", rapport);
    return false;
  }
  std::vector<choleskyCreux::entree> normale;
  std::vector<double> second;
  try {
    second.assign(static_cast<size_t>(taille), 0.0);
    // A row of at most six columns gives at most 6·7/2 = 21 lower-triangle products, which sets
    // the reservation per row.
    normale.reserve(lignes.size() * 21);
  } catch (const std::bad_alloc&) {
    return memoire();
  }
  for (const ligneCompensation& l : lignes) {
    int cols[6];
    double vals[6];
    const int m = coefficients(l, parametre, n, colonnes, cols, vals);
    for (int a = 0; a < m; ++a) {
      // Builds A'PL: each coefficient times the weight times the misclosure, summed at its column.
      second[static_cast<size_t>(cols[a])] += vals[a] * l.poids * l.l;
      for (int b = 0; b < m; ++b) {
        // Only pairs with cols[b] <= cols[a] are kept, the lower triangle that factoriser expects;
        // entries landing at one place are summed there. Example: columns {0, 4, 2} give (0,0),
        // (4,0), (4,4), (4,2), (2,0), (2,2), which is six entries.
        if (cols[b] <= cols[a]) normale.push_back({cols[a], cols[b], l.poids * vals[a] * vals[b]});
      }
    }
  }
  // The interruption is checked once after assembly, before the factorisation, the costliest step.
  if (suivi.interrompu()) {
    nouvelleLigne(rapport, "Calcul interrompu.");
    return false;
  }
  const choleskyCreux::issue issue = cholesky.factoriser(taille, normale);
  normale = {};
  // The count is read before the outcome is tested, so the result records it even for a singular
  // matrix.
  entrees = cholesky.entreesStockees();
  if (issue == choleskyCreux::issue::memoire) return memoire();
  if (issue == choleskyCreux::issue::singulier) {
    afficherVecteur(tableau1D(), "Solution", rapport);
    const int c = cholesky.colonneDependante();
    // A factorisation that failed without naming a column (c = -1) gets no line naming an unknown.
    if (c >= 0) {
      // In parameter order, c < n is the X of unknown c and c >= n the Y of unknown c - n, so c %
      // n gives the point either way. Example: with n = 5 and c = 7, this is Y of unknown 2. For
      // heights, c < n always holds.
      const int u = c % n;
      const char* coordonnee = colonnes == 1 ? "Z" : c < n ? "X" : "Y";
      nouvelleLigne(rapport, texteFormate("Inconnue non déterminée : %s du point %s (les observations ne la fixent pas).",
                                          coordonnee, reseau.points[static_cast<size_t>(points[static_cast<size_t>(u)])].nom.GetString()));
    }
    afficherSystemeNonResolu(reseau, lignes, parametre, points, colonnes, c, rapport);
    return false;
  }
  // The second member has exactly taille entries, so a false here can only mean memory ran short.
  if (!cholesky.resoudre(second, solution)) return memoire();
  return true;
}

void afficherSolution(const std::vector<double>& solution, std::string& rapport) {
  // The vector is copied into a tableau1D so that the shared printer can show it.
  tableau1D v(static_cast<int>(solution.size()));
  for (int i = 0; i < v.taille(); ++i) v[i] = solution[static_cast<size_t>(i)];
  afficherVecteur(v, "Solution", rapport);
}

double norme(const std::vector<double>& v) {
  // The Euclidean norm of the whole correction vector, X and Y mixed; the drivers compare it with
  // the iteration threshold.
  double s = 0.0;
  for (double e : v) s += e * e;
  return std::sqrt(s);
}

// The standardised residual of each row: v / sqrt(qvv), qvv = 1/p - a N^-1 a' the cofactor of
// its residual (N the normal matrix, weights of 1 / sigma^2). A row the others do not check (qvv
// nought within rounding) gets 0. Empty when the person stops it or memory is short.
std::vector<double> residusNormes(const std::vector<ligneCompensation>& lignes, const std::vector<int>& parametre, int n,
                                  int colonnes, const choleskyCreux& cholesky, const std::vector<double>& residus,
                                  suiviCalcul& suivi) {
  // Each row costs a sparse solve, so the interruption is polled only once every 256 rows.
  constexpr size_t kLignesEntreInterrogations = 256;
  std::vector<double> w(lignes.size(), 0.0);
  for (size_t k = 0; k < lignes.size(); ++k) {
    if (k % kLignesEntreInterrogations == 0 && suivi.interrompu()) return {};
    const ligneCompensation& l = lignes[k];
    int cols[6];
    double vals[6];
    const int m = coefficients(l, parametre, n, colonnes, cols, vals);
    // A row with no unknown, such as a height difference between two given heights, has a N^-1 a'
    // = 0, so qvv = 1/p.
    const double aNa = m == 0 ? 0.0 : cholesky.formeInverse(cols, vals, m);
    // formeInverse is negative only without a factor or when memory is short. An empty result then
    // tells bilanDe that nothing was computed.
    if (aNa < 0.0) return {};
    const double qvv = 1.0 / l.poids - aNa;
    // qvv·p is the row's share of the redundancy, between 0 and 1; testing it rather than qvv
    // makes the cutoff independent of the weight's scale. Example: with p = 1e4 and aNa = 0.6e-4,
    // qvv = 0.4e-4 and qvv·p = 0.4, so w = v / 0.00632.
    if (qvv * l.poids > 1e-10) w[k] = residus[k] / std::sqrt(qvv);
  }
  return w;
}

// Solves the rows, shows the solution and gives in `r` its norm, each row's A x and residual
// A x - L, and the chi-square; a final solution (a plane correction that vanishes, or the
// heights) its chi-square bound, and when the test fails the standardised residuals. False when
// they cannot be solved (the report says why).
bool resoudreLignes(const reseauMoindresCarres& reseau, const std::vector<ligneCompensation>& lignes,
                    const std::vector<int>& parametre, const std::vector<int>& inconnus, int colonnes, std::string& rapport,
                    suiviCalcul& suivi, resultatCompensation& r) {
  // The factor is kept here so that residusNormes can reuse it for its solves after the solution.
  choleskyCreux cholesky;
  if (!resoudreEquationsNormales(reseau, lignes, parametre, inconnus, colonnes, cholesky, r.solution,
                                 r.entreesFactorisation, rapport, suivi)) {
    return false;
  }
  afficherSolution(r.solution, rapport);
  r.norme = norme(r.solution);
  const size_t n = inconnus.size();
  for (const ligneCompensation& l : lignes) {
    double ax = 0.0;
    // A x is recomputed from the row's own derivatives, using the same columns as coefficients():
    // dx at u, dy at n + u.
    for (int a = 0; a < l.nombre; ++a) {
      const int u = parametre[static_cast<size_t>(l.d[a].point)];
      if (u < 0) continue;
      ax += l.d[a].ddx * r.solution[static_cast<size_t>(u)];
      if (colonnes == 2) ax += l.d[a].ddy * r.solution[n + static_cast<size_t>(u)];
    }
    // The residual is v = A x − L, and the chi-square sums p·v².
    const double v = ax - l.l;
    r.observations.push_back(l.observation);
    r.ax.push_back(ax);
    r.residus.push_back(v);
    r.chi2 += l.poids * v * v;
  }
  r.inconnues = colonnes * static_cast<int>(n);
  // Height rows are linear, so one solve is final. In the plane, only a correction whose norm is
  // within the threshold counts as final.
  r.converge = colonnes == 1 || r.norme <= kNormeIterationUtile;
  // Redundancy is rows minus unknowns. With none, there is no bound and no test.
  const int surabondance = static_cast<int>(lignes.size()) - r.inconnues;
  if (r.converge && surabondance > 0) {
    r.borneKhi2 = quantileKhi2(kProbabiliteKhi2, surabondance);
    if (r.chi2 > r.borneKhi2) {
      // Standardised residuals cost a solve per row, so they are computed only when the test
      // fails.
      r.normes = residusNormes(lignes, parametre, static_cast<int>(n), colonnes, cholesky, r.residus, suivi);
    }
  }
  return true;
}

bilanCompensation bilanDe(const resultatCompensation& r) {
  bilanCompensation b;
  b.calcule = true;
  b.observations = static_cast<int>(r.observations.size());
  b.inconnues = r.inconnues;
  b.chi2 = r.chi2;
  b.converge = r.converge;
  b.borneKhi2 = r.borneKhi2;
  // An empty vector, whether the test passed, was interrupted or ran out of memory, marks the
  // residuals as not computed.
  b.normesCalculees = !r.normes.empty();
  for (size_t k = 0; k < r.normes.size(); ++k) {
    if (std::fabs(r.normes[k]) > kValeurCritiqueResiduNorme)
      b.auDelaValeurCritique.push_back({r.observations[k], r.residus[k], r.normes[k]});
    // Tracks the largest absolute standardised residual. The strict comparison keeps the earlier
    // row on a tie.
    if (std::fabs(r.normes[k]) <= std::fabs(b.normeSuspecte)) continue;
    b.suspecte = r.observations[k];
    b.residuSuspecte = r.residus[k];
    b.normeSuspecte = r.normes[k];
  }
  // Sorts by descending absolute value; the stable sort keeps row order among equal values.
  std::stable_sort(b.auDelaValeurCritique.begin(), b.auDelaValeurCritique.end(),
                   [](const bilanCompensation::residuNorme& a, const bilanCompensation::residuNorme& c) {
                     return std::fabs(a.norme) > std::fabs(c.norme);
                   });
  return b;
}

// The verdict on a converged adjustment: a sigma0 no field data gives, and the chi-square test.
void ecrireVerdict(const reseauMoindresCarres& reseau, const bilanCompensation& b, bool altitudes, std::string& rapport) {
  // The sigma0 warning comes before the convergence and redundancy tests, so it can appear even
  // when no chi-square test is made.
  const std::string unite = avertissementSigma0(b, altitudes);
  if (!unite.empty()) nouvelleLigne(rapport, "Attention : " + unite);
  if (!b.converge || b.surabondance() <= 0) return;
  if (b.khi2Refuse()) {
    const std::string texte = avertissementKhi2(reseau, b, altitudes);
    // Each '\n'-separated piece of the warning becomes its own "Attention" line. When no newline
    // remains, find gives npos, min clamps it to the size, and debut = size + 1 ends the loop.
    for (size_t debut = 0; debut < texte.size();) {
      const size_t fin = std::min(texte.find('\n', debut), texte.size());
      nouvelleLigne(rapport, "Attention : " + texte.substr(debut, fin - debut));
      debut = fin + 1;
    }
    return;
  }
  // %% prints a literal percent sign.
  nouvelleLigne(rapport, texteFormate("Test du chi 2 à 95 %% %s : chi 2 = %.4f, sous la borne de %.4f pour %d "
                                      "observations surabondantes : accepté.",
                                      altitudes ? "des altitudes" : "en plan", b.chi2, b.borneKhi2, b.surabondance()));
}

// A residual (radians or metres) in the unit the report gives it: mgr for angles, mm otherwise.
std::string residuEnUnite(const reseauMoindresCarres& reseau, int i, double v) {
  // One radian is 200000/π milligrades, about 63662. Example: 1e-5 rad prints as 0.6 mgr; metres
  // times 1000 give millimetres.
  if (reseau.observations[static_cast<size_t>(i)].type == OBS_ANGLE) return texteFormate("%.1f mgr", v * kMilligrades);
  return texteFormate("%.1f mm", v * 1000.0);
}

}  // namespace

void afficherVecteur(const tableau1D& v, const char* nom, std::string& rapport) {
  nouvelleLigne(rapport, texteFormate("Vecteur %s (%d éléments)", nom, v.taille()));
  for (int i = 0; i < v.taille(); ++i) nouvelleLigne(rapport, texteFormate("%d | %14.10f |", i, v[i]));
  nouvelleLigne(rapport, "---------");
}

void afficherMatrice(const tableau2D& m, const char* nom, std::string& rapport) {
  nouvelleLigne(rapport, texteFormate("Matrice %s (%d Lignes, %d Colonnes)", nom, m.lignes(), m.colonnes()));
  // The sums of absolute values and of squares give a quick way to compare matrices between runs.
  double absolus = 0.0, carres = 0.0;
  for (int i = 0; i < m.lignes(); ++i) {
    std::string ligne = texteFormate("%d |", i);
    for (int j = 0; j < m.colonnes(); ++j) {
      ligne += texteFormate(" %14.4f", m[i][j]);
      absolus += std::fabs(m[i][j]);
      carres += m[i][j] * m[i][j];
    }
    nouvelleLigne(rapport, ligne + " |");
  }
  nouvelleLigne(rapport, texteFormate("Somme des valeurs absolues=%.4f Somme des carrés=%.4f", absolus, carres));
  nouvelleLigne(rapport, "---------");
}

std::string ligneBilan(const bilanCompensation& b) {
  const int r = b.surabondance();
  // With no redundancy there is nothing to divide by, so sigma0 is not computed.
  if (r <= 0) {
    return texteFormate("Observations : %d, inconnues : %d, surabondance : %d : sigma0 non calculé (aucune observation "
                        "surabondante, rien ne contrôle les résultats).",
                        b.observations, b.inconnues, r);
  }
  // The redundancy is printed twice: once as the count and once as the divisor under the root.
  return texteFormate("Observations : %d, inconnues : %d, surabondance : %d, sigma0 = racine(chi 2 / %d) = %.4f",
                      b.observations, b.inconnues, r, r, b.sigma0());
}

std::string avertissementSigma0(const bilanCompensation& b, bool altitudes) {
  // The negated comparison also returns nothing for a NaN sigma0.
  if (!b.calcule || !b.converge || !(b.sigma0() > kSigma0Invraisemblable)) return {};
  // The likely unit errors named in the warning differ between heights and plane.
  const char* const causes =
      altitudes ? "les dénivelées d'une section du fichier dans une autre unité que le mètre, ou de signe inversé (la "
                  "dénivelée va de la station au point visé) ; sinon un poids faux"
                : "des angles en degrés lus en grades (une ligne « ANGLES DEGRES » manque avant eux dans le fichier "
                  "« .mc »), ou les distances d'une section dans une autre unité que le mètre ; sinon un poids faux";
  return texteFormate("sigma0 = %.1f %s (chi 2 = %.1f pour %d observations surabondantes) : au-delà de %.0f, aucune "
                      "mesure de terrain ne l'explique. Erreur d'unité probable : %s.",
                      b.sigma0(), altitudes ? "pour les altitudes" : "en plan", b.chi2, b.surabondance(),
                      kSigma0Invraisemblable, causes);
}

std::string avertissementsPlacement(const reseauMoindresCarres& reseau) {
  // The plane warning is always considered; the height warning only when the last computation was
  // of heights. A newline separates them only when both are non-empty.
  std::string texte = avertissementSigma0(reseau.bilanPlani, /*altitudes=*/false);
  if (reseau.dernierCalcul == reseauMoindresCarres::calcul::altitudes) {
    const std::string alti = avertissementSigma0(reseau.bilanAlti, /*altitudes=*/true);
    if (!texte.empty() && !alti.empty()) texte += "\n";
    texte += alti;
  }
  return texte;
}

std::string avertissementKhi2(const reseauMoindresCarres& reseau, const bilanCompensation& b, bool altitudes) {
  // Returns nothing unless the chi-square test refused the adjustment.
  if (!b.khi2Refuse()) return {};
  std::string texte = texteFormate(
      "test du chi 2 à 95 %% refusé %s : chi 2 = %.4f au-delà de la borne de %.4f pour %d observations surabondantes "
      "(sigma0 = %.4f) : une observation est fausse, ou les poids trop optimistes.",
      altitudes ? "pour les altitudes" : "en plan", b.chi2, b.borneKhi2, b.surabondance(), b.sigma0());
  // The suspect index is checked against the observations before it is named.
  if (b.suspecte >= 0 && static_cast<size_t>(b.suspecte) < reseau.observations.size()) {
    texte += texteFormate(" La plus suspecte (plus grand résidu normé), observation %d : %s : résidu %s, normé %.1f.",
                          reseau.numeroObservation(b.suspecte), reseau.designationObservation(b.suspecte).c_str(),
                          residuEnUnite(reseau, b.suspecte, b.residuSuspecte).c_str(), b.normeSuspecte);
  }
  // Every observation the test of its standardised residual refuses, on a line of its own: with
  // one blunder, those beside it too; with none, the weights are the likely cause.
  if (!b.normesCalculees) return texte;
  // Residuals were computed but none passed the critical value.
  if (b.auDelaValeurCritique.empty()) {
    return texte + texteFormate("\nAucun résidu normé au-delà de la valeur critique de %.2f : plutôt des poids trop "
                                "optimistes qu'une observation fausse.",
                                kValeurCritiqueResiduNorme);
  }
  // %zu prints the size_t count.
  texte += texteFormate("\n%zu résidu(s) normé(s) au-delà de la valeur critique de %.2f, du plus grand au plus petit :",
                        b.auDelaValeurCritique.size(), kValeurCritiqueResiduNorme);
  for (size_t i = 0; i < b.auDelaValeurCritique.size(); ++i) {
    const bilanCompensation::residuNorme& r = b.auDelaValeurCritique[i];
    // A ";" precedes every entry after the first; the closing sentence supplies the final full
    // stop.
    texte += texteFormate("%s observation %d : %s : résidu %s, normé %.1f", i == 0 ? "" : ";",
                          reseau.numeroObservation(r.observation), reseau.designationObservation(r.observation).c_str(),
                          residuEnUnite(reseau, r.observation, r.residu).c_str(), r.norme);
  }
  return texte + ". Une faute se reporte sur les observations qui la côtoient : corrigez d'abord la plus suspecte, "
                 "puis recalculez.";
}

std::string avertissementsKhi2Placement(const reseauMoindresCarres& reseau) {
  std::string texte = avertissementKhi2(reseau, reseau.bilanPlani, /*altitudes=*/false);
  if (reseau.dernierCalcul == reseauMoindresCarres::calcul::altitudes) {
    const std::string alti = avertissementKhi2(reseau, reseau.bilanAlti, /*altitudes=*/true);
    if (!texte.empty() && !alti.empty()) texte += "\n";
    texte += alti;
  }
  return texte;
}

int deniveleesRattachees(const reseauMoindresCarres& reseau, int i) {
  // A height counts as known when it is given on a fixed point, or when the height computation
  // determined the point.
  auto altitudeConnue = [&](int p) {
    const pointMoindresCarres& q = reseau.points[static_cast<size_t>(p)];
    return (q.fixe != 0 && q.zConnu != 0) || reseau.estDetermineAlti(p);
  };
  int nombre = 0;
  for (const observationMoindresCarres& o : reseau.observations) {
    if (o.type != OBS_DENIVELEE) continue;
    // A height difference counts whichever end is point i, provided the other end has a known
    // height.
    if ((o.station == i && altitudeConnue(o.pointVise)) || (o.pointVise == i && altitudeConnue(o.station))) ++nombre;
  }
  return nombre;
}

int deriveesPartielles(const reseauMoindresCarres& reseau, int i, derivee d[3]) {
  const observationMoindresCarres& o = reseau.observations[static_cast<size_t>(i)];
  const pointMoindresCarres& s = reseau.points[static_cast<size_t>(o.station)];
  const pointMoindresCarres& t = reseau.points[static_cast<size_t>(o.pointVise)];
  const double dx = t.x - s.x, dy = t.y - s.y;
  const double d2 = dx * dx + dy * dy;
  // Coincident station and target would divide by zero; the caller reports -1 and gives up.
  if (d2 == 0.0) return -1;
  if (o.type == OBS_DISTANCE) {
    const double dist = std::sqrt(d2);
    // The distance derivative is the unit vector from station to target, positive for the target
    // and negated for the station. Example: station (0,0) and target (3,4) give dist 5, target
    // (0.6, 0.8) and station (−0.6, −0.8).
    d[0] = {o.pointVise, dx / dist, dy / dist};
    d[1] = {o.station, -dx / dist, -dy / dist};
    return 2;
  }
  // The derivatives of the bearing (clockwise from north) of the target, and of the reference.
  if (o.reference < 0) {
    // The bearing is atan2(dx, dy), so d/dx_target = dy/d², d/dy_target = −dx/d², and the station
    // gets the opposite. Example: a target 10 m north gives (0.1, 0) rad per metre east.
    d[0] = {o.station, -dy / d2, dx / d2};
    d[1] = {o.pointVise, dy / d2, -dx / d2};
    return 2;
  }
  const pointMoindresCarres& r = reseau.points[static_cast<size_t>(o.reference)];
  const double dxr = r.x - s.x, dyr = r.y - s.y;
  const double dr2 = dxr * dxr + dyr * dyr;
  if (dr2 == 0.0) return -1;
  // The angle is the bearing to the target minus the bearing to the reference. The reference's
  // derivatives are negated, and the station takes the difference of its two station terms.
  d[0] = {o.pointVise, dy / d2, -dx / d2};
  d[1] = {o.reference, -dyr / dr2, dxr / dr2};
  d[2] = {o.station, dyr / dr2 - dy / d2, dx / d2 - dxr / dr2};
  return 3;
}

double compenserPlanimetrie(reseauMoindresCarres& reseau, std::string& rapport, suiviCalcul& suivi,
                            resultatCompensation* resultat) {
  std::vector<int> parametre, inconnus;
  // The unknowns are the free points that the plane observations determine.
  numeroterInconnues(reseau, parametre, inconnus,
                     [&](int i) { return reseau.points[static_cast<size_t>(i)].fixe == 0 && reseau.estDeterminePlani(i); });
  const int n = static_cast<int>(inconnus.size());

  reseau.formules.compiler();
  std::vector<ligneCompensation> lignes;
  for (size_t i = 0; i < reseau.observations.size(); ++i) {
    const observationMoindresCarres& o = reseau.observations[i];
    const int io = static_cast<int>(i);
    // Height differences and observations of no type have no place in the plane.
    if (o.type == OBS_DENIVELEE || o.type == OBS_AUCUNE) continue;
    if (!reseau.estDeterminePlani(o.station) || !reseau.estDeterminePlani(o.pointVise)) continue;
    // A row is kept only when every point it involves is determined, including the reference of an
    // angle.
    if (o.type == OBS_ANGLE && o.reference >= 0 && !reseau.estDeterminePlani(o.reference)) continue;
    ligneCompensation l;
    l.observation = io;
    l.nombre = deriveesPartielles(reseau, io, l.d);
    // Coincident points stop the whole adjustment, not just their row.
    if (l.nombre < 0) {
      nouvelleLigne(rapport, texteFormate("L'observation %d relie deux points confondus : pas de solution.",
                                          reseau.numeroObservation(io)));
      return kNormeSansSolution;
    }
    if (!poidsDeLigne(reseau, io, l.poids, rapport)) return kNormeSansSolution;
    // Angles: the misclosure the short way round, so that 399.9999 gr against 0.0001 gr is
    // -0.0002 gr and not nearly a whole turn.
    l.l = o.valeur - reseau.valeurCalculee(io);
    if (o.type == OBS_ANGLE) l.l = angleReduit(l.l);
    lignes.push_back(l);
  }

  resultatCompensation r;
  // Two columns per unknown point.
  if (!resoudreLignes(reseau, lignes, parametre, inconnus, 2, rapport, suivi, r)) return kNormeSansSolution;
  for (size_t k = 0; k < r.observations.size(); ++k) {
    const int i = r.observations[k];
    // Distances are shown in millimetres, every other type in milligrades.
    if (reseau.observations[static_cast<size_t>(i)].type == OBS_DISTANCE) {
      nouvelleLigne(rapport, texteFormate("Résidu pour l'observation %d  =%14.10f mm (- L : %14.10f mm), %s",
                                          reseau.numeroObservation(i), r.ax[k] * 1000.0, r.residus[k] * 1000.0,
                                          reseau.designationObservation(i).c_str()));
    } else {
      nouvelleLigne(rapport, texteFormate("Résidu pour l'observation %d  =%14.10f mgr (- L : %14.10f mgr), %s",
                                          reseau.numeroObservation(i), r.ax[k] * kMilligrades,
                                          r.residus[k] * kMilligrades, reseau.designationObservation(i).c_str()));
    }
  }
  nouvelleLigne(rapport, "XYZ:");
  for (int u = 0; u < n; ++u) {
    pointMoindresCarres& p = reseau.points[static_cast<size_t>(inconnus[static_cast<size_t>(u)])];
    // The solution holds corrections, the Gauss-Newton step added to the current coordinates; dy
    // sits at n + u.
    p.x += r.solution[static_cast<size_t>(u)];
    p.y += r.solution[static_cast<size_t>(n + u)];
    rapport += texteFormate("\t[%s]\t(%14.4f\t%14.4f)", p.nom.GetString(), p.x, p.y);
  }
  rapport += "\r\n";
  nouvelleLigne(rapport, texteFormate("Valeur du chi 2=%14.10f", r.chi2));
  reseau.bilanPlani = bilanDe(r);
  // The verdict on the data waits for the iterations to converge (the driver gives it).
  nouvelleLigne(rapport, ligneBilan(reseau.bilanPlani));
  // The norm is kept before r is moved away.
  const double normeCorrections = r.norme;
  if (resultat != nullptr) *resultat = std::move(r);
  return normeCorrections;
}

double compenserAltitudes(reseauMoindresCarres& reseau, std::string& rapport, suiviCalcul& suivi,
                          resultatCompensation* resultat) {
  auto hauteurDonnee = [&](int i) {
    const pointMoindresCarres& p = reseau.points[static_cast<size_t>(i)];
    return p.fixe != 0 && p.zConnu != 0;
  };
  std::vector<int> parametre, inconnus;
  // The unknowns are points without a given height that the height differences determine.
  numeroterInconnues(reseau, parametre, inconnus, [&](int i) { return !hauteurDonnee(i) && reseau.estDetermineAlti(i); });
  const int n = static_cast<int>(inconnus.size());

  reseau.formules.compiler();
  std::vector<ligneCompensation> lignes;
  for (size_t i = 0; i < reseau.observations.size(); ++i) {
    const observationMoindresCarres& o = reseau.observations[i];
    const int io = static_cast<int>(i);
    if (o.type != OBS_DENIVELEE) continue;
    if (!reseau.estDetermineAlti(o.station) || !reseau.estDetermineAlti(o.pointVise)) continue;
    // A difference between two given heights has no unknown: it checks them, and counts in the
    // redundancy, the chi-square and its test as any other.
    ligneCompensation l;
    l.observation = io;
    if (!poidsDeLigne(reseau, io, l.poids, rapport)) return kNormeSansSolution;
    // A given height is a constant moved into L: z_t − z_s = valeur. Example: valeur 2.5 with a
    // given station at 100 and an unknown target gives L = 102.5, so the solution is the target's
    // height itself.
    const bool s = parametre[static_cast<size_t>(o.station)] >= 0, t = parametre[static_cast<size_t>(o.pointVise)] >= 0;
    l.l = o.valeur;
    if (!t) l.l -= reseau.points[static_cast<size_t>(o.pointVise)].z;
    if (!s) l.l += reseau.points[static_cast<size_t>(o.station)].z;
    l.nombre = 2;
    // Both derivatives are written even when an end is given; coefficients() drops whichever has
    // no column.
    l.d[0] = {o.pointVise, 1.0, 0.0};
    l.d[1] = {o.station, -1.0, 0.0};
    lignes.push_back(l);
  }

  resultatCompensation r;
  if (!resoudreLignes(reseau, lignes, parametre, inconnus, 1, rapport, suivi, r)) return kNormeSansSolution;
  // The plane's residual line: A x (what the heights solved give, known heights staying in L) and v, in mm.
  for (size_t k = 0; k < r.observations.size(); ++k) {
    nouvelleLigne(rapport, texteFormate("Résidu pour l'observation %d  =%14.10f mm (- L : %14.10f mm), %s",
                                        reseau.numeroObservation(r.observations[k]), r.ax[k] * 1000.0,
                                        r.residus[k] * 1000.0, reseau.designationObservation(r.observations[k]).c_str()));
  }
  nouvelleLigne(rapport, "XYZ:");
  for (int u = 0; u < n; ++u) {
    pointMoindresCarres& p = reseau.points[static_cast<size_t>(inconnus[static_cast<size_t>(u)])];
    // The solution holds the heights themselves, not corrections, so it replaces z.
    p.z = r.solution[static_cast<size_t>(u)];
    // Points that also have plane coordinates print X, Y and Z; the others print Z alone.
    nouvelleLigne(rapport, p.aDesCoordonnees()
                               ? texteFormate("\t[%s]\t(%14.4f\t%14.4f\t%14.4f\t)", p.nom.GetString(), p.x, p.y, p.z)
                               : texteFormate("\t[%s]\t(Z=%14.4f\t)", p.nom.GetString(), p.z));
  }
  rapport += "\r\n";
  nouvelleLigne(rapport, texteFormate("Valeur du chi 2=%14.10f", r.chi2));
  reseau.bilanAlti = bilanDe(r);
  nouvelleLigne(rapport, ligneBilan(reseau.bilanAlti));
  // Heights are linear, so their verdict is given at once, unlike the plane's.
  ecrireVerdict(reseau, reseau.bilanAlti, /*altitudes=*/true, rapport);
  const double normeHauteurs = r.norme;
  if (resultat != nullptr) *resultat = std::move(r);
  return normeHauteurs;
}

namespace {

// The report of a computation asked before any network was read.
constexpr const char* kRapportSansReseau =
    "Aucun réseau n'est lu : ouvrez un fichier « .mc » avec le bouton « Données ».";

// Records the end of a computation that solved nothing: its points are not to be placed.
bool sansSolution(reseauMoindresCarres& reseau, const std::string& raison) {
  // Returns false so each failure site can return it directly.
  reseau.dernierCalculResolu = false;
  reseau.raisonSansSolution = raison;
  return false;
}

// The same for the plane adjustment, whose failure also keeps the plane positions from being
// placed after the heights.
bool sansSolutionPlani(reseauMoindresCarres& reseau, const std::string& raison) {
  reseau.etatPlani = reseauMoindresCarres::etatPlanimetrie::echec;
  reseau.raisonPlani = "pas de position en plan : " + raison;
  return sansSolution(reseau, raison);
}

// A correction and the threshold below which the iterations have converged, with the digits
// that tell them apart.
std::string correctionEtSeuil(double norme) {
  // %.3e keeps the digits that distinguish a correction near the threshold; the threshold itself
  // prints as %.0e.
  return texteFormate("dernière correction %.3e m, au-delà du seuil de %.0e m", norme, kNormeIterationUtile);
}

}  // namespace

bool calculerSolution(reseauMoindresCarres& reseau, std::string& rapport, bool premiere, suiviCalcul& suivi,
                      resultatCompensation* resultat) {
  // The first call removes duplicates, resets every plane result and computes the approximate
  // points. Later calls iterate from the coordinates the previous solve left.
  if (premiere) {
    reseau.supprimerDoublons(rapport);
    reseau.dernierCalcul = reseauMoindresCarres::calcul::planimetrie;
    reseau.iterationsPlani = 0;
    reseau.derniereNormePlani = 0.0;
    reseau.bilanPlani = {};
    reseau.etatPlani = reseauMoindresCarres::etatPlanimetrie::aucun;
    reseau.raisonPlani.clear();
    if (reseau.points.empty()) {
      nouvelleLigne(rapport, kRapportSansReseau);
      return sansSolutionPlani(reseau, "aucun réseau n'est lu");
    }
    if (!calculerPointsApproches(reseau, rapport, suivi)) {
      if (suivi.interrompu()) return sansSolutionPlani(reseau, "le calcul a été interrompu");
      nouvelleLigne(rapport, "Pas de calcul : le réseau n'a pas de point fixe (section XYZ du fichier).");
      return sansSolutionPlani(reseau, "le réseau n'a pas de point fixe");
    }
    // The points the observations do not place are named: they take no part in the adjustment.
    for (size_t i = 0; i < reseau.points.size(); ++i) {
      const pointMoindresCarres& p = reseau.points[i];
      if (p.fixe == 0 && !reseau.estDeterminePlani(static_cast<int>(i))) {
        nouvelleLigne(rapport, texteFormate("Point %s non déterminé par ses observations : il n'est pas compensé.",
                                            p.nom.GetString()));
      }
    }
  } else if (!reseau.determinesPlani.empty()) {
    reseau.dernierCalcul = reseauMoindresCarres::calcul::planimetrie;
  }
  bool inconnu = false;
  // At least one free, determined point is needed for there to be anything to adjust.
  for (size_t i = 0; i < reseau.points.size() && !inconnu; ++i) {
    inconnu = reseau.points[i].fixe == 0 && reseau.estDeterminePlani(static_cast<int>(i));
  }
  if (!inconnu) {
    nouvelleLigne(rapport, "Pas de compensation : aucun point à calculer n'est déterminé.");
    return sansSolutionPlani(reseau, "aucun point à calculer n'est déterminé");
  }
  const double norme = compenserPlanimetrie(reseau, rapport, suivi, resultat);
  // The norm is compared exactly with the sentinel that a failed adjustment returns.
  if (norme == kNormeSansSolution) {
    return sansSolutionPlani(reseau, suivi.interrompu() ? "le calcul a été interrompu"
                                                        : "les équations n'ont pas de solution (voir le rapport)");
  }
  // The counter and the previous norm are updated before the tests below read them.
  const int iterations = ++reseau.iterationsPlani;
  const double precedente = reseau.derniereNormePlani;
  reseau.derniereNormePlani = norme;
  // Converged: the verdict is written, and false says no further iteration is needed.
  if (norme <= kNormeIterationUtile) {
    reseau.dernierCalculResolu = true;
    reseau.etatPlani = reseauMoindresCarres::etatPlanimetrie::converge;
    reseau.raisonPlani.clear();
    ecrireVerdict(reseau, reseau.bilanPlani, /*altitudes=*/false, rapport);
    return false;
  }
  // Gauss-Newton from sound approximate coordinates shrinks its corrections at each iteration:
  // corrections of metres that grow, or that have not vanished after many iterations, mean
  // coordinates too far from the solution to reach it.
  if (iterations >= 3 && norme > kNormeDivergence && norme > precedente) {
    nouvelleLigne(rapport, texteFormate("Le calcul diverge (corrections de %.3f m puis %.3f m) : aucun point ne sera placé.",
                                        precedente, norme));
    return sansSolutionPlani(reseau, "le calcul diverge");
  }
  // An iteration cap ends a slow convergence.
  if (iterations >= kIterationsMax) {
    nouvelleLigne(rapport, texteFormate("Pas de convergence après %d itérations (%s) : aucun point ne sera placé.",
                                        iterations, correctionEtSeuil(norme).c_str()));
    return sansSolutionPlani(reseau, texteFormate("la compensation en plan n'a pas convergé après %d itérations (%s)",
                                                  iterations, correctionEtSeuil(norme).c_str()));
  }
  // Solved, on the way: its points are not placed before the iterations converge.
  reseau.dernierCalculResolu = true;
  // Returning true asks for another iteration.
  reseau.etatPlani = reseauMoindresCarres::etatPlanimetrie::enCours;
  reseau.raisonPlani = texteFormate("la compensation en plan n'a pas encore convergé (%s) : cliquez « Itérer »",
                                    correctionEtSeuil(norme).c_str());
  return true;
}

bool calculerAltitudes(reseauMoindresCarres& reseau, std::string& rapport, suiviCalcul& suivi,
                       resultatCompensation* resultat) {
  std::vector<int> calcules;
  // The last computation and the height results are reset before any test, so a failure leaves no
  // stale height results.
  reseau.dernierCalcul = reseauMoindresCarres::calcul::altitudes;
  reseau.bilanAlti = {};
  if (reseau.points.empty()) {
    nouvelleLigne(rapport, kRapportSansReseau);
    return sansSolution(reseau, "aucun réseau n'est lu");
  }
  // calcules receives the points given approximate heights; an empty list means no height
  // difference reaches an unknown.
  if (!calculerAltitudesApprochees(reseau, rapport, calcules, suivi)) {
    if (suivi.interrompu()) return sansSolution(reseau, "le calcul a été interrompu");
    nouvelleLigne(rapport, "Pas de calcul des altitudes : aucun point fixe n'a d'altitude (section XYZ du fichier).");
    return sansSolution(reseau, "aucun point fixe n'a d'altitude");
  }
  if (calcules.empty()) {
    nouvelleLigne(rapport, "Pas de compensation des altitudes : aucune dénivelée ne relie un point à calculer à un "
                           "point d'altitude connue.");
    return sansSolution(reseau, "aucune altitude n'est calculée");
  }
  const double norme = compenserAltitudes(reseau, rapport, suivi, resultat);
  if (norme == kNormeSansSolution) {
    return sansSolution(reseau, suivi.interrompu() ? "le calcul a été interrompu"
                                                   : "les équations n'ont pas de solution (voir le rapport)");
  }
  reseau.dernierCalculResolu = true;
  return norme > kNormeIterationUtile;
}
