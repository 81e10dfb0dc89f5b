// The traverse and instrument-file commands and their templates.
#include "commandesCalculs.h"

#include "CDlgCalculGisement.h"
#include "Gsi/CDlgImportGSI.h"
#include "CDlgPolygonaleFermee.h"
#include "CDlgPolygonaleOuverte.h"
#include "CDlgResultatsCalculs.h"
#include "CUndoMark.h"
#include "miseEnPlaceStations.h"

namespace {

// Each command runs its dialog modally under a CModuleResourceGuard, so the dialog is built while
// the module's resources are current, with no parent window; DoModal's result is not used.
template <typename Dialogue>
void executer() {
  CModuleResourceGuard ressources;
  Dialogue dialogue(nullptr);
  dialogue.DoModal();
}

}  // namespace

void commandeCorrPolFermee() { executer<CDlgPolygonaleFermee>(); }
void commandeCorrPolOuverte() { executer<CDlgPolygonaleOuverte>(); }
void commandeImportGsi() { executer<CDlgImportGSI>(); }

// Each template has to be registered under the module's resource handle before its dialog is
// opened, or the dialog has no template to build from.
void enregistrerModelesCalculs() {
  HINSTANCE module = getModuleResourceHandle();
  zr::ui::registerTemplate(module, modelePolygonaleFermee());
  zr::ui::registerTemplate(module, modelePolygonaleOuverte());
  zr::ui::registerTemplate(module, modeleResultatsCalculs());
  zr::ui::registerTemplate(module, modeleCalculGisement());
  zr::ui::registerTemplate(module, modeleParamsMiseEnPlace());
  zr::ui::registerTemplate(module, modeleImportGSI());
}
