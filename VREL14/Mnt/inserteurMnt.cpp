// Fans and strips on the terrain TIN.
#include "inserteurMnt.h"

#include "mntRapport.h"

// Builds the fan one triangle per chain edge: each triangle takes the chain edge, the spoke from a
// to that edge's far end, and the spoke left by the previous step. A failure partway returns with
// the triangles already made left in the model.
void triangulerEventail(mntTriangles& tin, int a, std::span<const uint32_t> chaine, int debut,
                                      int nombre) {
  const int taille = static_cast<int>(chaine.size());
  if (nombre == -1) nombre = taille;
  if (a < 0 || a >= tin.nbSommets() || taille == 0 || nombre < 0 || nombre > taille || debut < 0 ||
      debut > taille - 1 || debut + nombre > taille) {
    afficherMnt(tin.environnement(), "\nErruer");
    return;
  }
  // Every edge index in the range is checked before anything is added, so a bad index leaves the
  // model unchanged.
  for (int i = debut; i < debut + nombre; ++i) {
    if (chaine[static_cast<size_t>(i)] >= static_cast<uint32_t>(tin.nbSegments())) {
      afficherMnt(tin.environnement(), "\nErruer");
      return;
    }
  }
  auto arete = [&](int i) { return static_cast<int>(chaine[static_cast<size_t>(i)]); };
  int d;
  // d is the vertex the fan starts from. It is p1 of the first edge when there is a single edge or
  // the count is zero, and p2 when the range starts on the last edge. Otherwise it is the vertex
  // extremiteNonCommune gives for the first edge and the next one.
  if (nombre == 0 || taille == 1)
    d = tin.segment(arete(debut)).p1;
  else if (debut == taille - 1)
    d = tin.segment(arete(debut)).p2;
  else
    d = tin.extremiteNonCommune(arete(debut), arete(debut + 1));
  // The first spoke a-d is reused when it already exists; every later spoke is added new.
  int rayon = tin.chercherSegment(a, d);
  if (rayon < 0) rayon = tin.ajouterSegment(a, d, -1, -1);
  if (rayon < 0) return;
  for (int i = debut; i < debut + nombre; ++i) {
    int f = arete(i);
    // g is the end of f other than d, so d moves along the chain. Example: a = 0, edges (1,2) then
    // (2,3), d = 1: the first step adds spoke 0-2 and triangle {(1,2), 0-2, 0-1}; the second adds
    // 0-3 and {(2,3), 0-3, 0-2}.
    int g = tin.segment(f).p1 == d ? tin.segment(f).p2 : tin.segment(f).p1;
    int nouveau = tin.ajouterSegment(a, g, -1, -1);
    if (nouveau < 0) return;
    int t = tin.ajouterTriangle(f, nouveau, rayon);
    if (t < 0) return;
    if (!tin.lierCoteLibre(f, t)) {
      tin.environnement().alerte("Erreur dans le programme !!!");
      // The triangle has no place on f: take it back so no record names a missing link.
      tin.retirerDernierTriangle();
      return;
    }
    // These two results are not checked; only the chain edge's link decides whether the triangle
    // stays.
    tin.lierCoteLibre(nouveau, t);
    tin.lierCoteLibre(rayon, t);
    rayon = nouveau;
    d = g;
  }
}

// Fills the strip between two chains with triangles whose rungs run from chain A to chain B. It
// starts at rung a-b and ends at the rung between the vertices reached at the end of each counted
// range.
void triangulerBande(mntTriangles& tin, std::span<const uint32_t> chaineA, int a,
                                   std::span<const uint32_t> chaineB, int b, int debutA,
                                   int nombreA, int debutB, int nombreB) {
  const int tailleA = static_cast<int>(chaineA.size()), tailleB = static_cast<int>(chaineB.size());
  if (nombreA == -1) nombreA = tailleA;
  if (nombreB == -1) nombreB = tailleB;
  // Each chain must hold [debut, debut + nombre - 1]; a zero count on both sides makes nothing.
  auto horsChaine = [](int debut, int nombre, int taille) {
    return debut < 0 || nombre < 0 || debut > taille || debut + nombre > taille;
  };
  if (horsChaine(debutA, nombreA, tailleA) || horsChaine(debutB, nombreB, tailleB) ||
      a < 0 || a >= tin.nbSommets() || b < 0 || b >= tin.nbSommets()) {
    afficherMnt(tin.environnement(), "\nErreur !!");
    return;
  }
  for (int i = 0; i < nombreA; ++i)
    if (chaineA[static_cast<size_t>(debutA + i)] >= static_cast<uint32_t>(tin.nbSegments())) {
      afficherMnt(tin.environnement(), "\nErreur !!");
      return;
    }
  for (int i = 0; i < nombreB; ++i)
    if (chaineB[static_cast<size_t>(debutB + i)] >= static_cast<uint32_t>(tin.nbSegments())) {
      afficherMnt(tin.environnement(), "\nErreur !!");
      return;
    }
  // n is the number of steps. Zero on both sides does nothing, while zero on one side only is
  // refused.
  const int n = std::max(nombreA, nombreB);
  if (n == 0) return;
  // A strip needs an edge on each side to start from.
  if (nombreA == 0 || nombreB == 0) {
    afficherMnt(tin.environnement(), "\nErreur !!");
    return;
  }
  auto autreBout = [&](int e, int v) { return tin.segment(e).p1 == v ? tin.segment(e).p2 : tin.segment(e).p1; };
  auto trouverOuAjouter = [&](int u, int v) {
    int e = tin.chercherSegment(u, v);
    return e >= 0 ? e : tin.ajouterSegment(u, v, -1, -1);
  };

  int f = trouverOuAjouter(a, b);
  // The starting rung needs a free side to take the first triangle.
  if (f < 0 || (tin.segment(f).tri1 >= 0 && tin.segment(f).tri2 >= 0)) return;
  int g = a, h = b;
  // g and h are reached by walking each counted range from a and from b. The closing rung g-h is
  // found or added before the loop so that the last step can reuse it.
  for (int i = 0; i < nombreA; ++i) g = autreBout(static_cast<int>(chaineA[static_cast<size_t>(debutA + i)]), g);
  for (int i = 0; i < nombreB; ++i) h = autreBout(static_cast<int>(chaineB[static_cast<size_t>(debutB + i)]), h);
  int fermeture = trouverOuAjouter(g, h);
  if (fermeture < 0 || (tin.segment(fermeture).tri1 >= 0 && tin.segment(fermeture).tri2 >= 0)) return;

  auto barreauVers = [&](int u, int v) {
    // Only a step that reaches g and h reuses fermeture; every other rung is a new segment.
    return (u == g && v == h) ? fermeture : tin.ajouterSegment(u, v, -1, -1);
  };
  int l = -1, m = -1;
  for (int k = 0; k < n; ++k) {
    // t and o count the edges of A and of B already passed after k steps; the 64-bit product
    // cannot overflow. Example: nombreA = 3, nombreB = 1 gives (0,0), (1,0), (2,0), so the first
    // step advances both chains and the next two advance A alone.
    int t = static_cast<int>(static_cast<long long>(nombreA) * k / n);
    int o = static_cast<int>(static_cast<long long>(nombreB) * k / n);
    bool bouge = false;
    // Only B's count changed: one triangle on B's next edge, closed by the rung from a to that
    // edge's far end, and a stays put.
    if (t == l && o != m) {
      int cB = static_cast<int>(chaineB[static_cast<size_t>(debutB + o)]);
      int u = autreBout(cB, b);
      int barreau = barreauVers(a, u);
      int tri = barreau < 0 ? -1 : tin.ajouterTriangle(f, cB, barreau);
      if (tri < 0) return;
      tin.lierTriangle(tri, f, cB, barreau);
      f = barreau;
      b = u;
      bouge = true;
    } else if (o == m && t != l) {
      int cA = static_cast<int>(chaineA[static_cast<size_t>(debutA + t)]);
      int u = autreBout(cA, a);
      int barreau = barreauVers(u, b);
      int tri = barreau < 0 ? -1 : tin.ajouterTriangle(f, cA, barreau);
      if (tri < 0) return;
      tin.lierTriangle(tri, f, cA, barreau);
      f = barreau;
      a = u;
      bouge = true;
    }
    // Both counts changed, which always happens at k = 0 because l and m start at -1. Two
    // triangles fill the quad, split by the diagonal from A's next vertex u to b.
    if (!bouge) {
      int cA = static_cast<int>(chaineA[static_cast<size_t>(debutA + t)]);
      int cB = static_cast<int>(chaineB[static_cast<size_t>(debutB + o)]);
      int u = autreBout(cA, a), v = autreBout(cB, b);
      int diagonale = tin.ajouterSegment(u, b, -1, -1);
      int barreau = diagonale < 0 ? -1 : barreauVers(u, v);
      if (barreau < 0) return;
      int t1 = tin.ajouterTriangle(cA, f, diagonale);
      if (t1 < 0) return;
      tin.lierTriangle(t1, cA, f, diagonale);
      int t2 = tin.ajouterTriangle(diagonale, cB, barreau);
      if (t2 < 0) return;
      tin.lierTriangle(t2, diagonale, cB, barreau);
      f = barreau;
      a = u;
      b = v;
    }
    l = t;
    m = o;
  }
}
