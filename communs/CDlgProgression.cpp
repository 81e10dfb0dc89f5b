// The modeless progress window and its template.
#include "CDlgProgression.h"

#include <cstdio>
#include <string>

#include "CUndoMark.h"
#include "ed/userio.h"

// Only the default constructor registers this template; the three-id constructor expects its
// template to be registered already.
void enregistrerModeleProgression() {
  zr::ui::DialogTemplate t;
  t.id = CDlgProgression::IDD;
  t.caption = "Patientez";
  t.rect = CRect(0, 0, 240, 90);
  t.controls = {
      {IDC_STATIC, WndKind::Static,
       "Patientez SVP\nL'opéaration que vous venez de demandez est en cours ....", 0,
       CRect(7, 7, 233, 35), false},
      {CDlgProgression::IDC_BARRE, WndKind::Progress, "", 0, CRect(7, 45, 190, 57), false},
      {CDlgProgression::IDC_POURCENTAGE, WndKind::Static, " 0 %", 0, CRect(195, 45, 233, 57), false},
  };
  zr::ui::registerTemplate(getModuleResourceHandle(), t);
}

CDlgProgression::CDlgProgression() { enregistrerModeleProgression(); }

CDlgProgression::CDlgProgression(int idModele, int idBarre, int idPourcentage)
    : idModele_(idModele), idBarre_(idBarre), idPourcentage_(idPourcentage) {}

CDlgProgression::~CDlgProgression() {
  // This calls the overridden DestroyWindow, so an owner disabled by create is enabled again.
  if (IsWindow()) DestroyWindow();
}

int CDlgProgression::create(CWnd* parent) {
  if (IsWindow()) return 0;  // one window per object; the owner keeps its state
  owner_ = CWnd::GetSafeOwner(parent);
  // The owner is disabled only when it was enabled, so reenableOwner undoes only a change this
  // object made.
  if (owner_ != nullptr && owner_->IsWindowEnabled()) {
    owner_->EnableWindow(FALSE);
    ownerDisabled_ = 1;
  }
  // The guard is taken after the owner is handled; a failed Create enables the owner again before
  // returning 0.
  CModuleResourceGuard guard;
  if (!Create(static_cast<UINT>(idModele_), parent)) {
    reenableOwner();
    return 0;
  }
  return 1;
}

void CDlgProgression::reenableOwner() {
  if (ownerDisabled_ && owner_ != nullptr) owner_->EnableWindow(TRUE);
  ownerDisabled_ = 0;
}

BOOL CDlgProgression::DestroyWindow() {
  reenableOwner();
  return CDialog::DestroyWindow();
}

void CDlgProgression::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, idBarre_, barre_);
}

BOOL CDlgProgression::OnInitDialog() {
  CDialog::OnInitDialog();
  // Bounds and step set before the window existed were only stored. The base OnInitDialog has
  // attached the bar through DoDataExchange, so they are applied now.
  setRange(lower_, upper_);
  barre_.SendMessage(PBM_SETSTEP, static_cast<WPARAM>(step_), 0);
  barre_.SendMessage(PBM_SETPOS, static_cast<WPARAM>(lower_), 0);
  SetWindowText("");
  return TRUE;
}

void CDlgProgression::OnOK() {}

void CDlgProgression::OnCancel() { annuler_ = 1; }

void CDlgProgression::setRange(int lower, int upper) {
  lower_ = lower;
  upper_ = upper;
  if (!barre_.IsWindow()) return;
  // Example: setRange(0, 100000) exceeds 65535, so the bar gets PBM_SETRANGE32.
  auto fits16 = [](int v) { return v >= -32768 && v <= 65535; };
  // Bounds beyond 16 bits would be cut by the short form: the bar then takes the 32-bit one.
  if (fits16(lower) && fits16(upper)) {
    barre_.SendMessage(PBM_SETRANGE, 0, MAKELPARAM(lower & 0xFFFF, upper & 0xFFFF));
  } else {
    barre_.SendMessage(PBM_SETRANGE32, static_cast<WPARAM>(lower), static_cast<LPARAM>(upper));
  }
}

void CDlgProgression::setStep(int step) {
  step_ = step;
  if (barre_.IsWindow()) barre_.SendMessage(PBM_SETSTEP, static_cast<WPARAM>(step), 0);
}

int CDlgProgression::setPos(int position) {
  processPendingMessages();
  int previous = static_cast<int>(barre_.SendMessage(PBM_SETPOS, static_cast<WPARAM>(position), 0));
  updatePercent(position);
  return previous;
}

int CDlgProgression::offsetPos(int delta) {
  processPendingMessages();
  int previous = static_cast<int>(barre_.SendMessage(PBM_DELTAPOS, static_cast<WPARAM>(delta), 0));
  // The percentage uses the previous position plus delta, and pourcentage clamps it to 0..100.
  updatePercent(previous + delta);
  return previous;
}

int CDlgProgression::stepIt() {
  processPendingMessages();
  int previous = static_cast<int>(barre_.SendMessage(PBM_STEPIT, 0, 0));
  updatePercent(previous + step_);
  return previous;
}

int CDlgProgression::checkCancel() {
  processPendingMessages();
  // Reading the flag lowers it, so each Cancel press is reported once.
  int flag = annuler_;
  annuler_ = 0;
  return flag;
}

void CDlgProgression::processPendingMessages() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    // IsDialogMessageA gives the window keyboard handling, so Esc reaches OnCancel and raises the
    // flag.
    if (!IsDialogMessageA(m_hWnd, &msg)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
  }
}

int CDlgProgression::pourcentage(int position, int lower, int upper) {
  if (upper == lower) return 100;
  // This is 64-bit arithmetic, so the widest int ranges cannot overflow. Example: lower 0, upper
  // 200 and position 50 give 25.
  long long q = (static_cast<long long>(position) - lower) * 100 / (static_cast<long long>(upper) - lower);
  if (q < 0) return 0;
  if (q > 100) return 100;
  return static_cast<int>(q);
}

void CDlgProgression::updatePercent(int position) {
  char text[32];
  // Example: 25 is shown as "25%".
  std::snprintf(text, sizeof text, "%d%c", pourcentage(position, lower_, upper_), '%');
  CWnd* statique = GetDlgItem(idPourcentage_);
  if (statique == nullptr) return;
  // The text is set only when it changes, so updates within the same percentage cause no redraw.
  if (statique->GetWindowText() != text) statique->SetWindowText(text);
}

void suiviCalculDialogue::debut(const char* libelle, int64_t total) {
  (void)libelle;
  // Each stage restarts the bar at 0, with the stage's total narrowed to int.
  if (fenetre_ != nullptr) fenetre_->setRange(0, static_cast<int>(total));
}

void suiviCalculDialogue::avancer(int64_t fait) {
  if (fenetre_ != nullptr) fenetre_->setPos(static_cast<int>(fait));
}

// Only the host's break key is polled here; the window's Cancel flag is read through checkCancel.
bool suiviCalculDialogue::interrompu() { return acedUsrBrk() != 0; }
