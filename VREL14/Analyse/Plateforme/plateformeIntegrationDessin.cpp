// C:LTER's merge of the earthworks into the drawing's terrain model: the merge run on the model's
// TIN with the command line's messages and the break key; where the project's outline could not
// be built in whole, the model is drawn as 3D faces and each gap marked by a line.
#include "Analyse/Plateforme/plateformeIntegrationDessin.h"
#include "Analyse/Plateforme/calcul/plateformeIntegration.h"
#include "Terrain/modeleTerrainDessin.h"
#include "dessinUtil.h"
#include "ed/output.h"
#include "suiviCalculHote.h"

namespace {

// The gaps of a loop shown on the drawing's model.
class lacunesDessinees final : public recepteurIntegration {
 public:
  explicit lacunesDessinees(modeleTerrain& modele) : modele_(modele) {}
  void lacunes(const mntTriangles&, const std::vector<lacuneContour>& lacunes) override {
    // The model as faces shows where the chain breaks; drawn without compacting the vertices, as
    // the merge goes on with their numbers.
    dessinerFaces3d(modele_, nullptr, nullptr, /*compacter=*/false);
    for (const lacuneContour& l : lacunes) addLine3d(l.debut, l.fin, 4);
  }

 private:
  modeleTerrain& modele_;
};

}  // namespace

resultatIntegration integrerDansReference(modeleTerrain& reference, tinPlateforme& projet) {
  suiviCalculHote suivi;
  messagesCalculHote messages;
  lacunesDessinees recepteur(reference);
  const resultatIntegration r = integrerProjetDansTerrain(reference.modifierTin(), projet, suivi, messages, &recepteur);
  if (r.interrompu) acutPrintf("\nIntégration interrompue : le MNT de référence est laissé tel qu'il était.");
  return r;
}

bool integrerPlateformeDansReference(plateforme& p) {
  if (p.modele() == nullptr || p.reference == nullptr) return true;
  return integrerDansReference(*p.reference, *p.modele()).reussi;
}
