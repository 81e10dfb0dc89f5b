// The plan drawing of a profile's assigned cross sections put into the drawing: the computed
// polylines on their layers, gathered in the profile's group "ZUREREV-GROUP-TPLAN-<identifier>",
// whose former entities are erased first.
#include <string>

#include "Terrain/donneesCourantes.h"
#include "db/dbents.h"
#include "db/dbgroup.h"
#include "db/dbpl.h"
#include "dessinUtil.h"
#include "Ptrav/calcul/etudePtrav.h"
#include "PtravType/calcul/tableModelesPtravType.h"
#include "Ptrav/calcul/tracePlan.h"
#include "Profil/profilTravailDessin.h"
#include "Ptrav/profilPtravDessin.h"

namespace {

std::string nomGroupeTracePlan(int idProfil) { return "ZUREREV-GROUP-TPLAN-" + std::to_string(idProfil); }

// The group's entities erased and taken out of it; the group stays (created when absent).
// The former plan drawing erased with its group; the new drawing makes the group again when it
// draws something, so that no empty group stays in the drawing.
void viderGroupe(const std::string& nom) {
  AcDbObjectIdArray membres;
  AcDbGroup* groupe = openExistingGroup(nom.c_str(), AcDb::kForWrite);
  if (groupe == nullptr) return;
  groupe->allEntityIds(membres);
  groupe->clear();
  groupe->erase();
  groupe->close();
  eraseEntities(membres);
}

void dessiner(const tracePlanCalcule& trace, const std::string& groupe) {
  std::vector<AcDbObjectId> calques(trace.calques.size());
  for (size_t i = 0; i < trace.calques.size(); ++i)
    getOrCreateLayer(trace.calques[i].nom.c_str(), &calques[i], trace.calques[i].couleur);
  AcDbObjectIdArray ids;
  for (const polylignePlan& p : trace.polylignes) {
    auto* polyligne = new AcDbPolyline(static_cast<unsigned>(p.sommets.size()));
    for (size_t k = 0; k < p.sommets.size(); ++k) polyligne->addVertexAt(static_cast<unsigned>(k), p.sommets[k]);
    if (!calques[p.calque].isNull()) polyligne->setLayer(calques[p.calque]);
    AcDbObjectId id;
    if (addToModelSpaceGetId(polyligne, &id) != Acad::eOk) {
      delete polyligne;
      continue;
    }
    ids.append(id);
  }
  if (ids.length() > 0) getOrCreateGroup(ids, groupe.c_str());
}

}  // namespace

void dessinerTracePlan(profilTravail& profil) {
  if (profil.getTypeProfil() == PROFIL_STANDARD)
    dessinerTracePlanStandard(profil);
  else if (profil.getTypeProfil() == PROFIL_ROUTES)
    dessinerTracePlanVoirie(profil);
}

void dessinerTracePlanStandard(profilTravail& profil) {
  const std::string groupe = nomGroupeTracePlan(profil.getId().getValue());
  viderGroupe(groupe);
  const modelePtravType* modele =
      donneesCourantes.typesPtrav != nullptr ? etude(profil).getModelePtravType(*donneesCourantes.typesPtrav) : nullptr;
  if (modele == nullptr || etude(profil).getAffectations().nbAffect() == 0) return;
  dessiner(calculerTracePlanStandard(profil.getTrace(), etude(profil).getAffectations(), *modele), groupe);
}

void dessinerTracePlanVoirie(profilTravail& profil) {
  const std::string groupe = nomGroupeTracePlan(profil.getId().getValue());
  viderGroupe(groupe);
  if (etude(profil).getAffectations().nbAffect() == 0) return;
  dessiner(calculerTracePlanVoirie(profil.getTrace(), etude(profil).getAffectations(), etude(profil).getParamsVoirie()), groupe);
}
