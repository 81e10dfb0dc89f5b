// The sections of a terrain model along a line or a polyline of the drawing.
#include "decoupeurMntDessin.h"

#include "CSelectedEntity.h"
#include "ed/output.h"

int couperLigne(decoupeurMnt& decoupeur, const CSelectedLine* ligne, int* nbElements, int* nbPointsTotal,
                elementChemin** elements, pointCoupe** points) {
  elementChemin e{};
  // The line becomes a single straight path element (bulge 0).
  elementDepuisBulge(&e, 0.0, ligne->start, ligne->end);
  // The stream is closed even when opening fails, before returning 0.
  if (!decoupeur.ouvrirFlux()) {
    decoupeur.fermerFlux();
    acutPrintf("\nEchec dans l'ouverture de fichiers temporaires,verifiez votre disque");
    return 0;
  }
  const int statut = decoupeur.couperElement(&e, 1000000.0);
  int resultat = 0;
  // A section needs a line that starts or ends on the model, or stops at its border.
  if (statut != 0 && statut != kCoupeHors && statut != kCoupeErreur)
    resultat = decoupeur.copierFlux(nbElements, nbPointsTotal, elements, points) ? 1 : 0;
  // The stream is closed whether or not the records were copied.
  decoupeur.fermerFlux();
  return resultat;
}

int couperPolyligne(decoupeurMnt& decoupeur, const CSelectedPolyline* poly, int* nbElements, int* nbPointsTotal,
                    elementChemin** elements, pointCoupe** points) {
  // Unlike couperLigne, 1 means failure here and 0 success, so a failed open returns 1.
  if (!decoupeur.ouvrirFlux()) {
    decoupeur.fermerFlux();
    acutPrintf("\nErreur mémoire !");
    return 1;
  }
  const int n = poly->vertexCount();
  // Fewer than two vertices count as a failure, and no element is cut.
  bool echec = n < 2;
  auto couper = [&](int i, int j) {
    AcGePoint3d a, b;
    double bulge = 0.0;
    poly->getVertex(i, a);
    poly->getVertex(j, b);
    // An element's bulge is that of its starting vertex, so the closing element uses the last
    // vertex's bulge.
    poly->getBulge(i, bulge);
    const ads_point p1 = {a.x, a.y, a.z}, p2 = {b.x, b.y, b.z};
    elementChemin e{};
    elementDepuisBulge(&e, bulge, p1, p2);
    const int statut = decoupeur.couperElement(&e, 1000000.0);
    // An element succeeds only when the status holds both kCoupeDebut and kCoupeFin, meaning it
    // starts and ends on the model; the loop and the closing cut stop at the first failure.
    if (statut == kCoupeErreur || (statut & (kCoupeDebut | kCoupeFin)) != (kCoupeDebut | kCoupeFin)) echec = true;
  };
  for (int i = 0; i + 1 < n && !echec; ++i) couper(i, i + 1);
  if (!echec && poly->closed) couper(n - 1, 0);
  if (!echec) {
    // Negative arcs are inverted and the records copied only once every element has been cut
    // successfully.
    decoupeur.inverserArcsNegatifs();
    echec = !decoupeur.copierFlux(nbElements, nbPointsTotal, elements, points);
  }
  decoupeur.fermerFlux();
  return echec ? 1 : 0;
}
