// "Raccordement en clothoide" (dialog 157): the radius of the arc and the clothoids of a bend
// between two lines, recomputed at each change, previewed in the drawing and drawn on OK.
#pragma once

#include <string>

#include "db/dbid.h"
#include "ge/gepnt3d.h"
#include "Axes/calcul/raccordementDroites.h"
#include "ui/dc.h"
#include "ui/dialog.h"

class CDlgRaccordementClothoide : public CDialog {
 public:
  explicit CDlgRaccordementClothoide(CWnd* parent = nullptr);

  // Filled by the command before the dialog opens.
  AcDbObjectId idLigne2, idLigne1;
  droitesRaccordement droites;
  double angleLignes = 0.0;  // angle between the lines at the crossing, in [0, pi]
  AcGePoint2d sommet;
  std::string texteLigne1, texteLigne2;
  valeursRaccordement valeurs;

  // Set by the final drawing: where each clothoid leaves its line, and the bend drawn.
  AcGePoint3d pointTangence1, pointTangence2;
  raccordementDroites raccordement;
  // The final drawing succeeded (OK drew the bend).
  bool raccordementDessine = false;
  // The preview's entities, erased by the next preview, OK or Cancel.
  AcDbObjectIdArray entitesApercu;

  // Completes the values from the clothoids' modes and builds the bend. When it cannot be built
  // the former values stay and a message box says why (only while the dialog is open; the
  // command prints it otherwise). The opening labels show the new openings.
  int recalculer();
  // Radio buttons, read-only states and the clothoid-2 controls from the modes and the
  // symmetry (a mode above 1 becomes 0).
  void majControles();
  // The edit's text checked by validerValeur; a refused value is undone in the edit, told in a
  // message box "Erreur !" and the edit gets the focus back. 1 when valid.
  int validerSaisie(int id, int masque, double minimum, double maximum);
  // Draws the bend from the controls' values: final, each clothoid with its drawing data and
  // annotations; otherwise the plain polylines as a preview. The centre's cross and the arc go
  // with both. 1 when drawn; 0 (nothing drawn) when the values give no bend.
  int dessinerRaccordement(int final);
  void effacerApercu();

  HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT ctlColor);

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  void OnOK() override;
  void OnCancel() override;

 private:
  void OnParametre1();
  void OnLongueur1();
  void OnParametre2();
  void OnLongueur2();
  void OnSymetrique();
  void OnValeurChangee(UINT id);
  // Typing in an edit recomputes the bend at once from the value typed, when it is acceptable,
  // and shows the values that follow from it; the edit being typed in keeps its text.
  void OnSaisie(UINT id);
  void montrerValeursSauf(int saisi);
  void OnLongueurArc();
  void OnApercu();
  void refuser(int id, const std::string& message);
  void majEtiquettes();

  CBrush fondLignes;
  DECLARE_MESSAGE_MAP()
};

// Registers the template of dialog 157 for the module's resources (the dialog does it when it
// is built).
void enregistrerModeleRaccordementClothoide();
