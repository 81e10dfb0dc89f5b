// Contour lines drawn into the drawing.
#include "dessinCourbes.h"

#include "db/dbcurve.h"
#include "dessinUtil.h"
#include "ed/userio.h"
#include "entiteCourbe.h"
#include "modeleTerrain.h"

// Index 0 of the colours and layers is for secondary lines, index 1 for master lines.
recepteurDessin::recepteurDessin(mntTriangles& tin, parametresPlacementCourbes& p, int couleurSecondaire,
                                 int couleurMaitresse)
    : tin_(tin), p_(p), couleurs_{couleurSecondaire, couleurMaitresse} {}

// Each layer is looked up or created once per kind. cherche_ records the attempt, so a failed name
// is not retried. A null id means the current layer.
AcDbObjectId recepteurDessin::calque(bool maitresse) {
  const int k = maitresse ? 1 : 0;
  if (!cherche_[k]) {
    cherche_[k] = true;
    const CString& nom = maitresse ? p_.calqueMaitresses : p_.calqueSecondaires;
    // A name the layer table refuses leaves the entities on the current layer.
    if (getOrCreateLayer(nom.GetString(), &calques_[k], couleurs_[k]) != Acad::eOk) calques_[k].setNull();
  }
  return calques_[k];
}

bool recepteurDessin::interrompu() { return acedUsrBrk() != 0; }

// Elevation is level × echelleZ + decalageZ; level 100 with scale 1 and offset 0.5 gives 100.5.
// Colour 256 follows the layer. Only master lines are labelled. The result is always true, even
// when no entity could be built.
bool recepteurDessin::recevoir(const courbeNiveau& courbe) {
  const double elevation = courbe.niveau * p_.echelleZ + p_.decalageZ;
  AcDbCurve* entite = construireEntiteCourbe(courbe, p_.lissage, elevation);
  if (entite == nullptr) return true;
  const AcDbObjectId id = calque(courbe.maitresse);
  if (!id.isNull()) entite->setLayer(id);
  entite->setColorIndex(256);
  // Frames from the previous line must not cut this one.
  cadres_.clear();
  if (courbe.maitresse) etiqueterCourbe(tin_, courbe, p_, id, cadres_);
  std::vector<AcDbCurve*> morceaux;
  // When cutting succeeds the whole entity is deleted and only the pieces go into model space.
  // Otherwise the uncut entity is added.
  if (p_.positionEtiquette == kEtiquetteSurCourbeCoupee && !cadres_.empty() &&
      couperCourbeAuxEtiquettes(*entite, cadres_, elevation, morceaux)) {
    delete entite;
    for (AcDbCurve* morceau : morceaux) addToModelSpaceOwned(morceau);
    return true;
  }
  addToModelSpaceOwned(entite);
  return true;
}

int dessinerCourbesNiveau(modeleTerrain& modele, parametresPlacementCourbes& p) {
  recepteurDessin dessin(modele, p, modele.couleurSecondaire, modele.couleurMaitresse);
  return tracerCourbesNiveau(modele, p, dessin);
}
