// The terrain kernel's reports sent through the host's editor.
#include "environnementMntHote.h"

#include "core/ads.h"
#include "ed/convert.h"
#include "ed/graphics.h"
#include "ed/output.h"

namespace {

class environnementHote final : public environnementMnt {
 public:
  void afficher(const std::string& texte) override { acutPrintf("%s", texte.c_str()); }
  void echec(const char* message) override { acdbFail(message); }
  void alerte(const char* message) override { acedAlert(message); }
  void progressionDebut(const char* libelle, int minimum, int maximum) override {
    acedSetStatusBarProgressMeter(libelle, minimum, maximum);
  }
  void progressionPosition(int position) override { acedSetStatusBarProgressMeterPos(position); }
  void progressionFin() override { acedRestoreStatusBar(); }
  bool tracerVecteur(const double* a, const double* b, int couleur, int surbrillance) override {
    const ads_point de = {a[0], a[1], a[2]}, vers = {b[0], b[1], b[2]};
    return acedGrDraw(de, vers, couleur, surbrillance) == RTNORM;
  }
  // Architectural units, as the point files of the system were always read.
  bool lireDistance(const char* texte, double* valeur) override {
    return acdbDisToF(texte, 4, valeur) == RTNORM;
  }
};

}  // namespace

environnementMnt& environnementMntHote() {
  static environnementHote hote;
  return hote;
}
