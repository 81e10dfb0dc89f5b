// Drawing the stake-out's layouts.
#include "implantationDessin.h"

#include "db/dbpl.h"
#include "dessinUtil.h"
#include "listePointsDuDessin.h"
#include "ge/gepnt3d.h"
#include "Topo/Outils/outilsTopo.h"

namespace {

// The alignment picks the creating call; any value other than bottom-centre or bottom-right falls
// back to the default text placement.
Acad::ErrorStatus creerTexte(const texteDessin& t, AcDbObjectId& id) {
  const AcGePoint3d p(t.position.x, t.position.y, 0.0);
  switch (t.alignement) {
    case kAligneBasCentre: return addTextBottomCenter(t.texte, p, t.hauteur, t.rotation, &id, AcDbObjectId(), kLargeurIllimitee);
    case kAligneBasDroite: return addTextBottomRight(t.texte, p, t.hauteur, t.rotation, &id, AcDbObjectId(), kLargeurIllimitee);
    default: return addText(t.texte, p, t.hauteur, t.rotation, &id);
  }
}

Acad::ErrorStatus creerPolyligne(const polyligneDessin& p, int couleur, AcDbObjectId& id) {
  // The polyline belongs to this function until the drawing accepts it; when adding fails it is
  // deleted here.
  auto* polyligne = new AcDbPolyline(static_cast<unsigned>(p.sommets.size()));
  for (size_t k = 0; k < p.sommets.size(); ++k) {
    // Missing widths count as 0, so a layout with fewer widths than vertices still draws, its last
    // segments without width.
    const double debut = k < p.largeursDebut.size() ? p.largeursDebut[k] : 0.0;
    const double fin = k < p.largeursFin.size() ? p.largeursFin[k] : 0.0;
    polyligne->addVertexAt(static_cast<unsigned>(k), p.sommets[k], 0.0, debut, fin);
  }
  polyligne->setClosed(p.fermee);
  polyligne->setColorIndex(static_cast<uint16_t>(couleur));
  const Acad::ErrorStatus es = addToModelSpaceGetId(polyligne, &id);
  if (es != Acad::eOk) delete polyligne;
  return es;
}

}  // namespace

// Each set-up's polylines, then lines, then texts are created in that order; their ids gather
// first in the set-up's array, which group mode 1 uses, then in the running list that mode 2
// groups.
int dessinerImplantation(const std::vector<dessinMiseEnStation>& dessins, int modeGroupes, AcDbObjectIdArray& crees) {
  AcDbObjectIdArray tous;
  for (const dessinMiseEnStation& d : dessins) {
    AcDbObjectIdArray station;
    for (const polyligneDessin& p : d.polylignes) {
      AcDbObjectId id;
      if (creerPolyligne(p, d.couleur, id) == Acad::eOk) station.append(id);
    }
    for (const ligneDessin& l : d.lignes) {
      AcDbObjectId id;
      if (addLine2d(l.debut.x, l.debut.y, l.fin.x, l.fin.y, &id, d.couleur) == Acad::eOk) station.append(id);
    }
    for (const texteDessin& t : d.textes) {
      AcDbObjectId id;
      if (creerTexte(t, id) != Acad::eOk) continue;
      // Colour 256 is by layer, and texts then keep the colour they were created with; lines and
      // polylines receive the colour directly.
      if (d.couleur != 256) changerCouleur(id, d.couleur);
      station.append(id);
    }
    // An empty set-up makes no group, in either group mode.
    if (modeGroupes == 1 && !station.isEmpty()) getOrCreateGroup(station, "*");
    tous.append(station);
  }
  if (modeGroupes == 2 && !tous.isEmpty()) getOrCreateGroup(tous, "*");
  crees.append(tous);
  // The count covers this call's entities only, even when `crees` already held ids.
  return tous.length();
}

double largeurTexteDessin(const char* texte, double hauteur) { return getTextWidth(texte, hauteur, AcDbObjectId()); }

std::vector<pointTableImplantation> pointsTableImplantation(const listePointsDuDessin& table) {
  std::vector<pointTableImplantation> lus;
  lus.reserve(static_cast<size_t>(table.points.GetSize()));
  for (int j = 0; j < table.points.GetSize(); ++j) {
    const pointDuDessin& p = table.points[j];
    // Only the name, X, Y and code of each table point are copied.
    lus.push_back({CString(p.name), p.X, p.Y, p.code});
  }
  return lus;
}
