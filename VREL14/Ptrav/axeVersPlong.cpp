// AXEVERSPL's drawing: the geometry of the plan alignment and the cross falls of a road profile
// written into the band under the road part of a drawn profile, gathered in one anonymous group.
#include "axeVersPlong.h"

#include <cmath>

#include "Profil/appelLienPlong.h"
#include "Profil/calcul/bandeTracePlong.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbpl.h"
#include "dessinUtil.h"
#include "ed/output.h"
#include "Profil/calcul/lienPlongCalcul.h"
#include "Ptrav/calcul/etudePtrav.h"
#include "utilitairesCourbes.h"

namespace {

// The band drawn into model space, texts of the profile's height.
class dessinBandeHote : public dessinBandePlong {
 public:
  // Each primitive that dessinerBandeAxe draws becomes a model-space entity gathered in `entites`.
  // The reference requires `entites` to outlive this object.
  dessinBandeHote(double hauteur, entitesDessinees& entites) : hauteur_(hauteur), entites_(entites) {}

  // Band coordinates are 2D, so every entity is placed at z = 0.
  void ligne(const AcGePoint2d& a, const AcGePoint2d& b) override {
    entites_.ajouter(new AcDbLine(AcGePoint3d(a.x, a.y, 0.0), AcGePoint3d(b.x, b.y, 0.0)));
  }
  void arc(const AcGePoint2d& centre, double rayon, double angleDebut, double angleFin) override {
    entites_.ajouter(new AcDbArc(AcGePoint3d(centre.x, centre.y, 0.0), rayon, angleDebut, angleFin));
  }
  // A text's identifier is gathered only when it was created. A failed text is left out of the
  // group rather than ending the drawing.
  void texte(const char* texte, const AcGePoint2d& position, alignement a) override {
    const AcGePoint3d p(position.x, position.y, 0.0);
    AcDbObjectId id;
    Acad::ErrorStatus es = Acad::eOk;
    switch (a) {
      case alignement::gauche: es = addText(texte, p, hauteur_, 0.0, &id); break;
      case alignement::basCentre: es = addTextBottomCenter(texte, p, hauteur_, 0.0, &id, AcDbObjectId(), 1e36); break;
      case alignement::basDroite: es = addTextBottomRight(texte, p, hauteur_, 0.0, &id, AcDbObjectId(), 1e36); break;
      case alignement::milieu: es = addTextMiddle(texte, p, hauteur_, 0.0, &id, AcDbObjectId(), 1e36); break;
    }
    if (es == Acad::eOk) entites_.ajouterId(id);
  }
  // The vertices are added in the given order, and closing the polyline joins the last vertex back
  // to the first.
  void polyligneFermee(const AcGePoint2dArray& sommets) override {
    auto* pl = new AcDbPolyline();
    for (int i = 0; i < sommets.length(); ++i) pl->addVertexAt(static_cast<unsigned>(i), sommets[i]);
    pl->setClosed(true);
    entites_.ajouter(pl);
  }

 private:
  double hauteur_;
  entitesDessinees& entites_;
};

}  // namespace

// Returns false when the entity cannot be opened or is not a block reference. The position is
// written only for a block reference. An opened entity is closed in both cases.
bool positionVoirie(AcDbObjectId id, AcGePoint3d* position) {
  AcDbEntity* entite = nullptr;
  if (acdbOpenAcDbEntity(entite, id, AcDb::kForRead) != Acad::eOk) return false;
  const AcDbBlockReference* bloc = AcDbBlockReference::cast(entite);
  if (bloc != nullptr) *position = bloc->position();
  entite->close();
  return bloc != nullptr;
}

// The band frame is set from the descriptor, the picked origin and the origin of the profile's
// cross sections. The alignment's geometry is drawn first. For a road profile, each assignment's
// cross falls follow at its station.
void dessinerBandeAxePlong(const descripteurPlong& d, const AcGePoint3d& origine, const profilTravail& profil) {
  const cadreBandePlong cadre =
      cadreBandeSurPlong(d, AcGePoint2d(origine.x, origine.y), profil.getPointsCotes().params.origine);
  entitesDessinees entites;
  dessinBandeHote dessin(cadre.hauteurTexte, entites);
  dessinerBandeAxe(profil.getTrace(), cadre, dessin);
  if (profil.getTypeProfil() == PROFIL_ROUTES) {
    // The loop prints the assignment number (from 0) for every item. Items whose road set is not
    // found are skipped, so they draw no cross falls.
    for (int i = 0; i < etude(profil).getAffectations().nbAffect(); ++i) {
      acutPrintf("\nCoupe N° %d", i);
      const affectPtrav* a = etude(profil).getAffectations().getAt(i);
      paramsPtravRoute set;
      if (!etude(profil).trouverParamsRoute(a->getIdType(), &set)) continue;
      // Each assignment's left and right lane slopes are drawn at its station.
      dessinerDevers(a->getPk(), set.voieGauche.pente, set.voieDroite.pente, cadre, dessin);
    }
  }
  // A sheet beside the alignment gets no band, and no empty group either.
  if (entites.ids.length() > 0) creerGroupeNomme(entites.ids, "*");
}
