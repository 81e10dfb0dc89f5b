// The coordinate grid of a region drawn: the outline read, the grid computed, lines and texts
// made in model space and grouped.
#include "carroyageDessin.h"

#include <vector>

#include "Topo/Outils/calcul/carroyage.h"
#include "db/dbpl.h"
#include "dessinUtil.h"
#include "entitesTopo.h"
#include "suiviCalculHote.h"

int dessinerCarroyage(const AcDbPolyline& region, double pasX, double pasY, double tailleCroix, double tailleTextes,
                      bool ecrituresInternes, int decimales) {
  std::vector<sommetCarroyage> sommets;
  sommets.reserve(region.numVerts());
  for (unsigned k = 0; k < region.numVerts(); ++k) {
    AcGePoint2d point;
    double renflement = 0.0;
    // A vertex that cannot be read abandons the whole drawing before any computation, returning 0
    // entities made.
    if (region.getPointAt(k, point) != Acad::eOk) return 0;
    region.getBulgeAt(k, renflement);
    sommets.push_back({point.x, point.y, renflement});
  }
  // An open outline is closed by a straight side.
  if (!region.isClosed() && !sommets.empty()) sommets.back().renflement = 0.0;
  parametresCarroyage parametres;
  parametres.pasX = pasX;
  parametres.pasY = pasY;
  parametres.tailleCroix = tailleCroix;
  parametres.tailleTextes = tailleTextes;
  parametres.ecrituresInternes = ecrituresInternes;
  parametres.decimales = decimales;
  suiviCalculHote suivi;
  messagesCalculHote messages;
  // The issue is not looked at here: only the elements returned are drawn, and refusals or
  // interruptions are reported through `messages`.
  const carroyageRegion grille = calculerCarroyage(sommets, parametres, suivi, messages);

  AcDbObjectIdArray ids;
  for (const elementCarroyage& e : grille.elements) {
    AcDbObjectId id;
    Acad::ErrorStatus es = Acad::eOk;
    const AcGePoint3d position(e.x1, e.y1, 0.0);
    switch (e.type) {
      case elementCarroyage::genre::trait: es = creerLigne(e.x1, e.y1, e.x2, e.y2, &id); break;
      case elementCarroyage::genre::texteGauche:
        // The height is the caller's text size, the same value handed to the computation, so the
        // placement of the labels matches their drawn size.
        es = creerTexte(e.texte.c_str(), position, tailleTextes, e.rotation, &id);
        break;
      case elementCarroyage::genre::texteDroite:
        es = creerTexteDroite(e.texte.c_str(), position, tailleTextes, e.rotation, &id);
        break;
    }
    // An entity that fails to be made is skipped; the rest are still drawn, grouped and counted.
    if (es == Acad::eOk) ids.append(id);
  }
  // The group is only made when at least one entity exists, so an empty result leaves no empty
  // group behind.
  if (ids.length() > 0) getOrCreateGroup(ids, "*");
  // The count is of entities actually added, which can be fewer than the computed pieces.
  return ids.length();
}
