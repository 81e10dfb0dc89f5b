// The coordinate grid ("carroyage") drawn inside closed regions: the settings dialog 128 with its
// choice of regions, and the crosses, ticks and coordinate labels of one region.
#pragma once

#include "compat/cstring.h"
#include "db/dbid.h"
#include "ui/dialog.h"

class AcDbPolyline;

// The template of dialog 128, registered with the module's other templates.
zr::ui::DialogTemplate modeleCarroyage();

// Dialog 128 "Dessin de carroyage": steps, cross size, text height, inner or outer labels and
// decimals, and the regions (lightweight polylines) the person selects.
class CDlgCarroyage : public CDialog {
 public:
  enum { IDD = 128 };
  explicit CDlgCarroyage(CWnd* parent = nullptr) : CDialog(IDD, parent) {}

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;

  unsigned char ecrituresInternes = 0;
  AcDbObjectIdArray* regions = nullptr;
  CString texteRegions;
  double pasX = 100.0;
  double pasY = 100.0;
  double tailleCroix = 5.0;
  double tailleTextes = 2.0;
  int format = 2;  // the decimals of the labels

 protected:
  void OnEcritures();
  void OnSelectionner();

 private:
  void afficherEcritures();
  DECLARE_MESSAGE_MAP()
};

// Dialog 128 on `regions` (the caller's, kept after the dialog). True on OK with the settings;
// false on Cancel, the outputs unchanged.
bool dialogueCarroyage(AcDbObjectIdArray* regions, double& pasX, double& pasY, double& tailleCroix,
                       double& tailleTextes, bool& ecrituresInternes, int& decimales);

// The grid lines and nodes one region may give at most: beyond, the steps are refused.
constexpr double kLignesCarroyageMax = 10000;
constexpr double kNoeudsCarroyageMax = 1e6;

// Draws the grid of a closed region in model space: a cross at every node strictly inside it,
// and where each grid line leaves it a tick and the line's coordinate (first and last crossing
// only), inside or outside the region; everything made joins one anonymous group. The region is
// not changed. Steps that the coordinates cannot tell apart (y + step == y), or that would give
// more lines or nodes than the limits above, are refused with a message and nothing is drawn.
// The number of entities made.
int dessinerCarroyage(const AcDbPolyline& region, double pasX, double pasY, double tailleCroix, double tailleTextes,
                      bool ecrituresInternes, int decimales);
