// The modeless progress window of long computations: a bar, a percentage and a cancel flag the
// computation polls. Every update runs the thread's pending window messages, so the host stays
// responsive without worker threads.
#pragma once

#include "suiviCalcul.h"
#include "ui/controls.h"
#include "ui/dialog.h"

class CDlgProgression : public CDialog {
 public:
  enum { IDD = 106, IDC_BARRE = 103, IDC_POURCENTAGE = 104 };
  CDlgProgression();
  // The same window on a plug-in's own template: its id, the bar's and the percentage's ids
  // (the template is the plug-in's to register; a Cancel button 2 in it raises the flag).
  CDlgProgression(int idModele, int idBarre, int idPourcentage);
  ~CDlgProgression() override;

  // Creates the window modeless from template 106 (the module's resources made current). The
  // owner (the safe owner of `parent`) is disabled when it is enabled, and enabled again when
  // the window goes. 1 on success; 0 (the owner enabled again) when the window cannot be made.
  int create(CWnd* parent = nullptr);
  // Stores the bounds and gives them to the bar. The percentage counts from `lower` to `upper`;
  // equal bounds count as done.
  void setRange(int lower, int upper);
  void setStep(int step);
  // Each runs the pending messages, moves the bar, shows the percentage of the new position
  // (clamped to 0..100) and returns the previous position.
  int setPos(int position);
  int offsetPos(int delta);
  int stepIt();
  // Runs the pending messages, then returns the cancel flag and lowers it.
  int checkCancel();
  void processPendingMessages();
  void reenableOwner();
  BOOL DestroyWindow() override;

  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  // Enter does not close the window.
  void OnOK() override;
  // Cancel raises the flag the computation polls; the window stays.
  void OnCancel() override;

  // The percentage shown for a position: (position - lower) * 100 / (upper - lower) in integer
  // arithmetic, clamped to 0..100; 100 when the bounds are equal.
  static int pourcentage(int position, int lower, int upper);

 private:
  void updatePercent(int position);

  int idModele_ = IDD;
  int idBarre_ = IDC_BARRE;
  int idPourcentage_ = IDC_POURCENTAGE;
  CProgressCtrl barre_;
  int lower_ = 0;
  int upper_ = 100;
  int step_ = 10;
  int annuler_ = 0;
  CWnd* owner_ = nullptr;
  int ownerDisabled_ = 0;
};

// The computation seam over a progress window (when given) and the break key: a stage's total
// becomes the bar's range from 0, each step its position; the break key, polled at each
// question, stops the computation.
class suiviCalculDialogue final : public suiviCalcul {
 public:
  explicit suiviCalculDialogue(CDlgProgression* fenetre) : fenetre_(fenetre) {}
  void debut(const char* libelle, int64_t total) override;
  void avancer(int64_t fait) override;
  bool interrompu() override;

 private:
  CDlgProgression* fenetre_;
};

// Registers template 106 for the module's resource handle.
void enregistrerModeleProgression();
