// Contour lines drawn into the drawing.
#include "Analyse/Courbes/dessinCourbes.h"

#include <algorithm>
#include <cmath>

#include "Analyse/Courbes/entiteCourbe.h"
#include "db/dbcurve.h"
#include "dessinUtil.h"
#include "ed/output.h"
#include "ed/userio.h"
#include "Terrain/calcul/modeleTerrain.h"
#include "suiviCalculHote.h"

recepteurDessin::recepteurDessin(mntTriangles& tin, parametresPlacementCourbes& p, int couleurSecondaire,
                                 int couleurMaitresse, suiviCalcul& suivi)
    : tin_(tin), p_(p), couleurs_{couleurSecondaire, couleurMaitresse}, suivi_(suivi) {}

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

bool recepteurDessin::interrompu() { return suivi_.interrompu(); }

bool recepteurDessin::recevoir(const courbeNiveau& courbe) {
  const double elevation = courbe.niveau * p_.echelleZ + p_.decalageZ;
  const std::vector<AcDbCurve*> entites = construireEntitesCourbe(courbe, p_.lissage, elevation);
  if (entites.empty()) return true;
  const AcDbObjectId id = calque(courbe.maitresse);
  cadres_.clear();
  if (courbe.maitresse) etiqueterCourbe(tin_, courbe, p_, id, cadres_);
  for (AcDbCurve* entite : entites) {
    if (!id.isNull()) entite->setLayer(id);
    entite->setColorIndex(256);
    std::vector<AcDbCurve*> morceaux;
    if (p_.positionEtiquette == kEtiquetteSurCourbeCoupee && !cadres_.empty() &&
        couperCourbeAuxEtiquettes(*entite, cadres_, elevation, morceaux)) {
      delete entite;
      for (AcDbCurve* morceau : morceaux) addToModelSpaceOwned(morceau);
      continue;
    }
    addToModelSpaceOwned(entite);
  }
  return true;
}

namespace {

// Adds up the labels the master lines would take. Not stopped: a tracing of the master lines
// alone is short beside the drawing that follows, which the user can stop.
class compteEtiquettes : public recepteurCourbes {
 public:
  explicit compteEtiquettes(double espacement) : espacement_(espacement) {}
  bool recevoir(const courbeNiveau& courbe) override {
    double l = 0.0;
    for (size_t i = 0; i + 1 < courbe.points.size(); ++i) l += courbe.points[i].distanceTo(courbe.points[i + 1]);
    const double n = std::floor(l / espacement_);
    total += n >= 1.0 ? static_cast<int64_t>(std::min(n, 1e15)) : 1;
    return true;
  }
  int64_t total = 0;

 private:
  double espacement_;
};

}  // namespace

int64_t estimerEtiquettes(traceurCourbesNiveau& traceur, const std::vector<niveauCourbe>& niveaux, double espacement) {
  if (!(espacement > 0.0) || !std::isfinite(espacement)) return 0;
  std::vector<niveauCourbe> maitresses;
  for (const niveauCourbe& n : niveaux)
    if (n.maitresse) maitresses.push_back(n);
  compteEtiquettes compte(espacement);
  traceur.tracer(maitresses, compte);
  return compte.total;
}

int dessinerCourbesNiveau(modeleTerrain& modele, parametresPlacementCourbes& p, suiviCalcul& suivi) {
  double zmin, zmax;
  altitudesExtremesMnt(modele, zmin, zmax);
  std::vector<niveauCourbe> niveaux;
  messagesCalculHote messages;
  if (!niveauxCourbes(p, zmin, zmax, niveaux, messages)) return 0;
  traceurCourbesNiveau traceur(modele, messages);
  if (p.etiquettes != 0 && p.hauteurTexte >= 1e-8) {
    const int64_t etiquettes = estimerEtiquettes(traceur, niveaux, p.espacement);
    if (etiquettes > kEtiquettesLisibles)
      acutPrintf("\nEnviron %lld étiquettes à placer : bien plus qu'un dessin n'en montre lisiblement. "
                 "Le dessin sera long (Echap l'interrompt).",
                 static_cast<long long>(etiquettes));
  }
  recepteurDessin dessin(modele, p, modele.couleurSecondaire, modele.couleurMaitresse, suivi);
  return traceur.tracer(niveaux, dessin, &suivi);
}

int dessinerCourbesNiveau(modeleTerrain& modele, parametresPlacementCourbes& p) {
  suiviCalculHote suivi;
  return dessinerCourbesNiveau(modele, p, suivi);
}
