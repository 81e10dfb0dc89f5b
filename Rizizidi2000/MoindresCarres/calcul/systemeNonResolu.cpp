// The dump of a system the adjustment cannot solve.
#include "systemeNonResolu.h"


namespace {

// The numbers the six dumps of r rows and c unknowns hold: A and A'P (r c each), P (r r), A'PA
// (c c), L (r) and A'PL (c).
long long nombresDump(long long r, long long c) { return 2 * r * c + r * r + c * c + r + c; }

// The global column of unknown `u` of a point's coordinate `k` (0: X or Z, 1: Y).
int colonne(int u, int k, int n) { return k * n + u; }

}  // namespace

void afficherSystemeNonResolu(const reseauMoindresCarres& reseau, const std::vector<ligneCompensation>& lignes,
                              const std::vector<int>& parametre, const std::vector<int>& points, int colonnes,
                              int colonneDependante, std::string& rapport) {
  const int n = static_cast<int>(points.size());
  const int m = static_cast<int>(lignes.size());
  // Columns are coordinate-major: colonne(u, k, n) = k n + u. With n = 4 and 2 columns, X of the
  // points fills columns 0–3 and Y fills 4–7.
  const int toutes = n * colonnes;
  std::vector<int> rangs;     // the rows written (positions in `lignes`)
  std::vector<int> inconnues; // the unknowns written (global columns), ascending
  // For 10 rows and 6 unknowns: 2·60 + 100 + 36 + 10 + 6 = 272 numbers.
  if (nombresDump(m, toutes) <= kNombresDumpMax) {
    for (int r = 0; r < m; ++r) rangs.push_back(r);
    for (int c = 0; c < toutes; ++c) inconnues.push_back(c);
    nouvelleLigne(rapport, texteFormate("Système des équations normales : %d observation(s), %d inconnue(s).", m, toutes));
  } else {
    // The rows of the dependent unknown's point, and the unknowns they involve: where the
    // observations leave it free.
    const int point = colonneDependante >= 0 ? points[static_cast<size_t>(colonneDependante % n)] : -1;
    std::vector<char> prise(static_cast<size_t>(toutes), 0);
    for (int r = 0; r < m; ++r) {
      const ligneCompensation& l = lignes[static_cast<size_t>(r)];
      // Without a dependent column, every row is taken.
      bool concerne = point < 0;
      for (int a = 0; a < l.nombre && !concerne; ++a) concerne = l.d[a].point == point;
      if (!concerne) continue;
      rangs.push_back(r);
      for (int a = 0; a < l.nombre; ++a) {
        const int u = parametre[static_cast<size_t>(l.d[a].point)];
        // A point with a negative parameter has no unknown and adds no column.
        if (u < 0) continue;
        // Each coordinate of the point is taken, not only the ones this row's coefficients fill.
        for (int k = 0; k < colonnes; ++k) prise[static_cast<size_t>(colonne(u, k, n))] = 1;
      }
    }
    for (int c = 0; c < toutes; ++c) {
      if (prise[static_cast<size_t>(c)] != 0) inconnues.push_back(c);
    }
    const int lues = static_cast<int>(rangs.size());
    const long long largeur = static_cast<long long>(inconnues.size());
    int gardees = lues;
    while (gardees > 0 && nombresDump(gardees, largeur) > kNombresDumpMax) --gardees;
    // Even one row is too much here, so only the sizes are told.
    if (gardees == 0) {
      nouvelleLigne(rapport, texteFormate("Système trop grand pour être écrit (%d observation(s), %d inconnue(s)).", m, toutes));
      return;
    }
    rangs.resize(static_cast<size_t>(gardees));
    const std::string ou = point >= 0 ? " du point " + std::string(reseau.points[static_cast<size_t>(point)].nom.GetString())
                                      : std::string();
    nouvelleLigne(rapport,
                  texteFormate("Système des équations normales, réduit aux observations%s : %d observation(s) sur %d, "
                               "%d inconnue(s) sur %d.",
                               ou.c_str(), gardees, m, static_cast<int>(largeur), toutes));
    if (gardees < lues) {
      nouvelleLigne(rapport, texteFormate("%d observation(s) du point ne sont pas écrites (plus de %d nombres).", lues - gardees,
                                          kNombresDumpMax));
    }
  }

  // What each column and row stands for.
  std::string legende = "Colonnes (inconnues) :";
  for (size_t j = 0; j < inconnues.size(); ++j) {
    const int c = inconnues[j];
    const int u = c % n;
    // With one column per point the unknown is Z; otherwise columns below n are X. Column 6 with n
    // = 4 is Y of point position 2.
    const char* coordonnee = colonnes == 1 ? "Z" : c < n ? "X" : "Y";
    legende += texteFormate(" %zu=%s %s", j, coordonnee, reseau.points[static_cast<size_t>(points[static_cast<size_t>(u)])].nom.GetString());
  }
  nouvelleLigne(rapport, legende);
  legende = "Lignes (numéros d'observation) :";
  for (size_t i = 0; i < rangs.size(); ++i) {
    legende += texteFormate(" %zu=%d", i, reseau.numeroObservation(lignes[static_cast<size_t>(rangs[i])].observation));
  }
  nouvelleLigne(rapport, legende);

  const int r = static_cast<int>(rangs.size());
  const int c = static_cast<int>(inconnues.size());
  // `local` maps a global column to its place in the written matrices; -1 marks an unknown that is
  // not written, whose coefficients are dropped.
  std::vector<int> local(static_cast<size_t>(toutes), -1);
  for (int j = 0; j < c; ++j) local[static_cast<size_t>(inconnues[static_cast<size_t>(j)])] = j;
  tableau2D A(r, c), At(c, r), L(r, 1), P(r, r);
  for (int i = 0; i < r; ++i) {
    const ligneCompensation& l = lignes[static_cast<size_t>(rangs[static_cast<size_t>(i)])];
    for (int a = 0; a < l.nombre; ++a) {
      const int u = parametre[static_cast<size_t>(l.d[a].point)];
      if (u < 0) continue;
      // With a single column only ddx is read.
      const double valeurs[2] = {l.d[a].ddx, l.d[a].ddy};
      for (int k = 0; k < colonnes; ++k) {
        const int j = local[static_cast<size_t>(colonne(u, k, n))];
        if (j < 0) continue;
        // Added rather than set, so two entries of one row on the same point sum their
        // coefficients.
        A[i][j] += valeurs[k];
        At[j][i] += valeurs[k];
      }
    }
    L[i][0] = l.l;
    // P is diagonal: each row carries its own weight and no correlation.
    P[i][i] = l.poids;
  }
  // A'P is formed once and serves both products.
  const tableau2D AtP = produit(At, P);
  const tableau2D AtPA = produit(AtP, A);
  const tableau2D AtPL = produit(AtP, L);
  afficherMatrice(A, "A", rapport);
  afficherMatrice(L, "L", rapport);
  afficherMatrice(P, "P", rapport);
  afficherMatrice(AtP, "AtP", rapport);
  afficherMatrice(AtPA, "AtPA", rapport);
  afficherMatrice(AtPL, "AtPL", rapport);
}
