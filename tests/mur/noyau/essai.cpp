// A terrain computation outside the TIN kernel writing the network's records itself, each way
// once after a named edit that is allowed: every write stops the compiler.
#include "Terrain/calcul/modeleTerrain.h"

void ecrireLesEnregistrements(modeleTerrain& modele, segmentMnt* aretes, triangleMnt* faces) {
  triangulateurMnt& tin = modele.modifierTin();
  tin.deplacerSommet(0, 1.0, 2.0, 3.0);
  tin.recalculerLimites();
  tin.retirerDernierTriangle();
  tin.adopterTriangles(faces, 1, 1);
  tin.adopterSegments(aretes, 1, 1);
  tin.definirCote(0, 0, 1);
  tin.triangleModifiable(0).s1 = 1;
  tin.sommet(0).x = 1.0;
  tin.segment(0).tri2 = 0;
  tin.triangle(0).s3 = 2;
  modele.tin().coucheSegments().segment(0).p1 = 3;
}

// A class of the engines' own deriving from the TIN reaches none of its relinking either.
struct tinDerive : triangulateurMnt {
  void relier() {
    remplacerLien(0, 1, 2);
    retournerDiagonale(0);
  }
};
