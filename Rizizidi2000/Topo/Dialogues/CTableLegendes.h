// Dialog 137 "Table des légendes": the blocks defined in the drawing, the ones to show ticked,
// and the settings of the legend table that TABLEGENDES then places: one line per chosen block
// (the block, scaled, and its description), optionally one line per layer (a line on that
// layer and its name).
#pragma once

#include <vector>

#include "blocInfo.h"
#include "compat/cstring.h"
#include "ge/gepnt3d.h"
#include "ui/controls.h"
#include "ui/dialog.h"

// A block of the drawing as the legend lists it.
struct ligneLegende {
  descripteurBlock bloc;
  int references = 0;  // references in model space
  CString description;
  int choisie = 0;
};

// The rows of the last opening of dialog 137, read by TABLEGENDES once it closes.
extern std::vector<ligneLegende> lignesLegende;

// The template of dialog 137, registered with the module's other templates.
zr::ui::DialogTemplate modeleTableLegendes();

// The block definitions of the working drawing that are no layout and can be measured, in block
// table order, each with the number of its references that model space holds.
void listerBlocsUtilises(std::vector<ligneLegende>& lignes);

class CTableLegendes : public CDialog {
 public:
  enum { IDD = 137 };
  explicit CTableLegendes(CWnd* parent = nullptr) : CDialog(IDD, parent) {}

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  // The ticks become the rows' choices.
  void OnOK() override;

  double tailleTextes = 1.0;     // T
  double distanceLignes = 1.0;   // D
  double tailleBlocs = 1.0;      // B
  double longueurTrait = 2.5;    // L
  int legendeCalques = 0;
  int grouper = 0;

 protected:
  void OnTous();
  void OnUtilises();
  void OnInverser();
  void OnAucun();
  // Shows the length of the layer lines when the layer legend is asked for.
  void OnLegendeCalques();

 private:
  // Ticks row i when `cocher` says so, keeping its choice in step.
  void cocher(int i, bool coche);

  CListCtrl liste_;
  DECLARE_MESSAGE_MAP()
};

// Places the chosen rows at `origine` with the dialog's settings (the first line's lower left at
// the origin, each next line a step lower: the larger of 1.2 times the larger of the block and
// text sizes, and the line spacing), then, when asked, a line per layer two steps further down.
void placerLegende(const CTableLegendes& reglages, const std::vector<ligneLegende>& lignes, const AcGePoint3d& origine);
