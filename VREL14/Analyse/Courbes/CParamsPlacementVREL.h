// Dialog 131 "Courbes de niveau": every setting of the contour placement (levels, layers,
// intervals, projection of the altitudes, smoothing, labels).
#pragma once

#include "compat/cstring.h"
#include "ui/dialog.h"

class CParamsPlacementVREL : public CDialog {
 public:
  enum { IDD = 131 };
  CParamsPlacementVREL();

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  // Intervals must be above 0, and with labels on, the text height and spacing too.
  void OnOK() override;

  int etiquettes = 1;       // 1131 "Placer"
  double espacement = 60.0;  // 1134
  CString calqueMaitresses = "_COURBES_MAITRESSES";   // 1125
  CString calqueSecondaires = "_COURBES_SECONDAIRES";  // 1124
  double equidistanceMaitresse = 5.0;  // 1123
  double equidistance = 1.0;           // 1122
  double hauteurTexte = 1.5;           // 1133
  double altitudeMin = 0.0;            // 1129
  double altitudeMax = 0.0;            // 1130
  int placement = 0;                   // 1342: "Toutes", "Intervalle", "Une seule"
  int positionEtiquette = 2;           // 1343
  double echelleZ = 0.0;               // 1141
  double decalageZ = 0.0;              // 1147
  int lissage = 0;                     // radios 1126, 1127, 1128
  CString style;                       // 1132: the drawing's current style at first

 protected:
  void OnPlacement();
  void OnProjection();
  void OnEtiquettes();
  void OnSelonEchelle();

 private:
  // The values typed so far, without the checks of OK.
  void lireSaisies();
  void activer(int id, bool actif);
  void montrer(int id, bool visible);

  bool valider_ = false;
  DECLARE_MESSAGE_MAP()
};
