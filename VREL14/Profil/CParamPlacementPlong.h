// Dialog 162 "Mise en place du profil en long": how the current profile is handed to the profile
// drawing module (the matrices that receive it, vertical scale, text height, and when asked the
// stretch to place). The module keeps one instance while it is loaded, so the choices of one call
// are offered again in the next.
#pragma once

#include "ui/dialog.h"

class CParamPlacementPlong : public CDialog {
 public:
  enum { IDD = 162 };
  explicit CParamPlacementPlong(CWnd* parent = nullptr);

  BOOL OnInitDialog() override;
  // OK checks the vertical scale (0.01 .. 1000000) and the text height (0 .. 1000000).
  void DoDataExchange(CDataExchange* dx) override;

  int matriceAEP = 0;              // 1394
  int matriceAssainissement = 0;   // 1392
  int matriceGenerique = 0;        // 1395
  int matriceProjet = 0;           // 1393
  int matriceTerrassements = 0;    // 1396
  int matriceTN = 1;               // 1390
  int matriceVoirie = 0;           // 1391
  double echelleVert = 10.0;       // 1398
  double hauteurTextes = 2.0;      // 1397
  double placerDe = 0.0;           // 1399
  double placerA = 1000.0;         // 1400
  int intervalleVisible = 0;       // shows the stretch controls; set by the caller before each run
  double limiteMin = 0.0;          // the stretch's limits, set by the caller
  double limiteMax = 1e36;

 protected:
  // Leaving a field: a valid value is kept, anything else puts a valid text back.
  void OnKillFocusHauteur();
  void OnKillFocusEchelle();
  void OnKillFocusDe();
  void OnKillFocusA();
  // "Tout": the whole stretch.
  void OnTout();

 private:
  double lireNombre(int id) const;
  DECLARE_MESSAGE_MAP()
};

// The module's instance (made on first use) and its end when the module is unloaded.
CParamPlacementPlong& paramPlacementPlong();
void libererParamPlacementPlong();
