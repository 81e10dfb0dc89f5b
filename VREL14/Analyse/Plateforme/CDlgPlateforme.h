// "Plateforme" (dialog 108): the platform from a picked polyline or from a copy of a terrain
// model, flattened to a level, its default cut and fill slopes in percent, slopes per segment or
// none set on the command line, a preview drawn then erased, the cut and fill volumes, and the
// results the command computes after OK (its check boxes). The dialog hides itself while the
// person works in the drawing.
#pragma once

#include "compat/cstring.h"
#include "ui/dialog.h"

class plateforme;

class CDlgPlateforme : public CDialog {
 public:
  explicit CDlgPlateforme(CWnd* parent = nullptr);

  // The result flags of the check boxes (plateforme::kAjouterModele ...).
  int drapeaux() const;

  plateforme* moteur = nullptr;  // not owned, set before the dialog is shown
  double cote = 100.0;
  int nouveauModele = 0;
  int integrer = 0;
  int limites2d = 0;
  int limites3d = 0;
  CString nom;
  double deblaiPourCent = 100.0;
  double remblaiPourCent = 100.0;
  int resultats3dSepares = 0;
  int resultats3d = 0;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  void OnOK() override;

  void OnSelectionPolyline();
  void OnAPartirMnt();
  void OnFixerCote();
  void OnFixerPentes();
  void OnApercu();
  void OnCalculerVolumes();

 private:
  // The engine's default slopes from the percentages.
  void appliquerPentes();
  void avertirSansPlateforme();
  DECLARE_MESSAGE_MAP()
};

// Registers the template of dialog 108 for the module's resources (the dialog does it when it is
// built).
void enregistrerModelePlateforme();

// C:LTER: the dialog on a new engine, then the computation on the current terrain model with the
// flags of its check boxes, everything drawn gathered in a new anonymous group. RTNORM.
int lspLter();
