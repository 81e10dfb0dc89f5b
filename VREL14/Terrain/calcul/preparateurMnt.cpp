// Reservation of the arrays a triangulation fills.
#include "preparateurMnt.h"

int preparateurMnt::reserverTableaux() {
  if (segments == nullptr) mntSegments::allouer(3 * nbSommets, 100);
  if (triangles == nullptr) mntTriangles::allouer(2 * nbSommets, 50);
  return segments != nullptr && triangles != nullptr ? 1 : 0;
}
