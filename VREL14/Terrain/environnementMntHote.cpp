// The terrain kernel's reports sent through the host: progress, stop and messages through the
// common seam's host side, the rest through the host's editor.
#include "environnementMntHote.h"

#include <optional>

#include "core/ads.h"
#include "ed/output.h"
#include "ed/userio.h"
#include "suiviCalculHote.h"

namespace {

// The host's progress meter and break key, one `suiviCalculHote` per stage: the environment is
// shared by every model, and a stop asked during one piece of work must not stop the next.
class suiviParEtape final : public suiviCalcul {
 public:
  void debut(const char* libelle, int64_t total) override {
    etape_.reset();
    etape_.emplace();
    etape_->debut(libelle, total);
  }
  void avancer(int64_t fait) override {
    if (etape_) etape_->avancer(fait);
  }
  bool interrompu() override { return etape_ && etape_->interrompu(); }
  void fin() override { etape_.reset(); }

 private:
  std::optional<suiviCalculHote> etape_;
};

class environnementHote final : public environnementMnt {
 public:
  suiviCalcul& suivi() override { return suivi_; }
  messagesCalcul& messages() override { return messages_; }
  void echec(const char* message) override { acdbFail(message); }
  void alerte(const char* message) override { acedAlert(message); }
  bool arretDemande() override { return acedUsrBrk() != 0; }

 private:
  suiviParEtape suivi_;
  messagesCalculHote messages_;
};

}  // namespace

environnementMnt& environnementMntHote() {
  static environnementHote hote;
  return hote;
}
