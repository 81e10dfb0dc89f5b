// Reservation of the arrays a triangulation fills.
#include "preparateurMnt.h"

int reserverTableaux(mntTriangles& tin) {
  if (tin.capaciteSegments() == 0) tin.allouerSegments(3 * tin.nbSommets(), 100);
  if (tin.capaciteTriangles() == 0) tin.allouerTriangles(2 * tin.nbSommets(), 50);
  return tin.capaciteSegments() > 0 && tin.capaciteTriangles() > 0 ? 1 : 0;
}
