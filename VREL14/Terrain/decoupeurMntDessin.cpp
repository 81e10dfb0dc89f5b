// The sections of a terrain model along a line or a polyline of the drawing.
#include "Terrain/calcul/decoupeurMnt.h"

#include "CSelectedEntity.h"
#include "ed/output.h"

int decoupeurMnt::couperLigne(const CSelectedLine* ligne, int* nbElements, int* nbPointsTotal,
                              elementChemin** elements, pointCoupe** points) {
  elementChemin e{};
  elementDepuisBulge(&e, 0.0, ligne->start, ligne->end);
  if (!ouvrirFlux()) {
    fermerFlux();
    acutPrintf("\nEchec dans l'ouverture de fichiers temporaires,verifiez votre disque");
    return 0;
  }
  const int statut = couperElement(&e, 1000000.0);
  int resultat = 0;
  // A section needs a line that starts or ends on the model, or stops at its border.
  if (statut != 0 && statut != kCoupeHors && statut != kCoupeErreur)
    resultat = copierFlux(nbElements, nbPointsTotal, elements, points) ? 1 : 0;
  fermerFlux();
  return resultat;
}

int decoupeurMnt::couperPolyligne(const CSelectedPolyline* poly, int* nbElements, int* nbPointsTotal,
                                  elementChemin** elements, pointCoupe** points) {
  if (!ouvrirFlux()) {
    fermerFlux();
    acutPrintf("\nErreur mémoire !");
    return 1;
  }
  const int n = poly->vertexCount();
  bool echec = n < 2;
  auto couper = [&](int i, int j) {
    AcGePoint3d a, b;
    double bulge = 0.0;
    poly->getVertex(i, a);
    poly->getVertex(j, b);
    poly->getBulge(i, bulge);
    const ads_point p1 = {a.x, a.y, a.z}, p2 = {b.x, b.y, b.z};
    elementChemin e{};
    elementDepuisBulge(&e, bulge, p1, p2);
    const int statut = couperElement(&e, 1000000.0);
    if (statut == kCoupeErreur || (statut & (kCoupeDebut | kCoupeFin)) != (kCoupeDebut | kCoupeFin)) echec = true;
  };
  for (int i = 0; i + 1 < n && !echec; ++i) couper(i, i + 1);
  if (!echec && poly->closed) couper(n - 1, 0);
  if (!echec) {
    inverserArcsNegatifs();
    echec = !copierFlux(nbElements, nbPointsTotal, elements, points);
  }
  fermerFlux();
  return echec ? 1 : 0;
}
