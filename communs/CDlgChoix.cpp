// The generic choice dialogs and their templates.
#include "CDlgChoix.h"

#include <charconv>
#include <cstdio>
#include <cstring>

#include "CUndoMark.h"
#include "ui/controls.h"

using zr::ui::ControlTemplate;
using zr::ui::DialogTemplate;

namespace {

// Control ids of the three templates. The message maps below name 1007, 1387 to 1389 and the
// ranges 1142 to 1168 and 1352 to 1359 by number, so an id changed here must be changed there as
// well.
enum : int {
  kStaticPrompt168 = 1153, kListe168 = 1007, kStaticChoix168 = 1403,
  kStaticPrompt158 = 1302, kListe158 = 1300, kTous = 1387, kAucun = 1388, kInverser = 1389,
  kEchelle = 1148, kTitrePapier = 1351, kTitreDessin = 1350
};

// Controls of one row of dialog 113.
struct ligne113 {
  // Ids of the label, the paper edit, the mm/cm button and the drawing edit of one row.
  int libelle, papier, unite, dessin;
};
// Every paper and drawing id here lies within 1142..1168 and every unit id within 1352..1359, the
// ranges the message map sends to OnKillFocusChamp and OnUnite.
constexpr ligne113 kLignes[CDlgConvertEchelleVersAcad::kMaxChamps] = {
    {1346, 1142, 1352, 1145}, {1347, 1152, 1355, 1156}, {1348, 1159, 1357, 1162}, {1349, 1166, 1359, 1168}};

// The scale denominator and the row units of dialog 113 (1 mm, 2 cm), kept while the plug-in is
// loaded.
double g_echelle = 1000.0;
// Unit 1 shows "mm" and 2 shows "cm", and 2 multiplies drawing sizes by ten. These globals outlive
// each dialog. reinitialiser sets the units back to 1 but leaves g_echelle as it is.
int g_unites[CDlgConvertEchelleVersAcad::kMaxChamps] = {1, 1, 1, 1};

DialogTemplate modele168() {
  DialogTemplate t;
  t.id = CDlgChoixSimple::IDD;
  t.caption = "Choisissez";
  t.rect = CRect(0, 0, 260, 240);
  t.controls = {
      {kStaticPrompt168, WndKind::Static, "Choisissez un élément dans la liste", 0, CRect(7, 7, 250, 20), false},
      {kListe168, WndKind::ListView, "", LVS_LIST | LVS_SINGLESEL | LVS_NOCOLUMNHEADER, CRect(7, 24, 250, 180), false},
      {kStaticChoix168, WndKind::Static, "", 0, CRect(7, 184, 250, 196), false},
      {IDOK, WndKind::Button, "OK", BS_DEFPUSHBUTTON, CRect(140, 210, 190, 224), false},
      {IDCANCEL, WndKind::Button, "Annuler", 0, CRect(200, 210, 250, 224), false},
  };
  return t;
}

DialogTemplate modele158() {
  DialogTemplate t;
  t.id = CDlgChoixMultiple::IDD;
  t.caption = "Choisissez";
  // Checkboxes and the single column are not in the template: OnInitDialog adds them.
  t.rect = CRect(0, 0, 260, 260);
  t.controls = {
      {IDC_STATIC, WndKind::GroupBox, "Choisissez", 0, CRect(4, 4, 256, 220), false},
      {kStaticPrompt158, WndKind::Static, "", 0, CRect(10, 16, 250, 28), false},
      {kListe158, WndKind::ListView, "", LVS_REPORT | LVS_NOCOLUMNHEADER | LVS_SHOWSELALWAYS, CRect(10, 32, 250, 190), false},
      {kTous, WndKind::Button, "Tous", 0, CRect(10, 196, 80, 212), false},
      {kAucun, WndKind::Button, "Aucun", 0, CRect(90, 196, 160, 212), false},
      {kInverser, WndKind::Button, "Inverser", 0, CRect(170, 196, 250, 212), false},
      {IDOK, WndKind::Button, "OK", BS_DEFPUSHBUTTON, CRect(140, 230, 190, 246), false},
      {IDCANCEL, WndKind::Button, "Annuler", 0, CRect(200, 230, 250, 246), false},
  };
  return t;
}

// Every row is created whatever the number of fields; OnInitDialog hides the unused ones.
DialogTemplate modele113() {
  DialogTemplate t;
  t.id = CDlgConvertEchelleVersAcad::IDD;
  t.caption = "Conversion  unités Acad";
  t.rect = CRect(0, 0, 300, 200);
  t.controls = {
      {IDC_STATIC, WndKind::Static, "Echelle: 1/", 0, CRect(7, 7, 60, 19), false},
      {kEchelle, WndKind::Edit, "", 0, CRect(62, 7, 140, 19), false},
      {kTitrePapier, WndKind::Static, "Unité papier", 0, CRect(80, 26, 160, 38), false},
      {kTitreDessin, WndKind::Static, "Unité ACAD", 0, CRect(200, 26, 290, 38), false},
  };
  for (int r = 0; r < CDlgConvertEchelleVersAcad::kMaxChamps; ++r) {
    // Rows are 20 apart from y 42, so row 3 spans y 102 to 114, above the buttons at 180.
    int y = 42 + 20 * r;
    const ligne113& l = kLignes[r];
    t.controls.push_back({l.libelle, WndKind::Static, "Nombre 1:", 0, CRect(7, y, 75, y + 12), false});
    t.controls.push_back({l.papier, WndKind::Edit, "", 0, CRect(80, y, 150, y + 12), false});
    t.controls.push_back({l.unite, WndKind::Button, "mm", 0, CRect(155, y, 190, y + 12), false});
    t.controls.push_back({l.dessin, WndKind::Edit, "", 0, CRect(200, y, 290, y + 12), false});
  }
  t.controls.push_back({IDOK, WndKind::Button, "Ok", BS_DEFPUSHBUTTON, CRect(170, 180, 225, 194), false});
  t.controls.push_back({IDCANCEL, WndKind::Button, "Annuler", 0, CRect(235, 180, 290, 194), false});
  return t;
}

// The number at the start of a text, as atof reads it but whatever the locale: 0 when the text
// does not start with one.
double debutNumerique(const char* text) {
  if (text == nullptr) return 0.0;
  while (*text == ' ' || *text == '\t') ++text;
  // from_chars rejects a leading '+', so it is skipped here; a '-' is parsed by from_chars itself.
  if (*text == '+') ++text;
  double value = 0.0;
  // Parsing stops at the first character that cannot continue the number, so " 12.5mm" gives 12.5.
  // "abc" gives invalid_argument and an out-of-range value gives result_out_of_range, and both
  // return 0.
  auto [end, ec] = std::from_chars(text, text + std::strlen(text), value);
  (void)end;
  return ec == std::errc() ? value : 0.0;
}

// The cast assumes the control is a list view. The result may be null, and each caller checks for
// that.
CListCtrl* listeDe(const CWnd* dialog, int id) { return static_cast<CListCtrl*>(dialog->GetDlgItem(id)); }

}  // namespace

// Called from each dialog constructor, so the template for IDD is registered before DoModal looks
// it up.
void enregistrerModelesChoix() {
  HINSTANCE module = getModuleResourceHandle();
  zr::ui::registerTemplate(module, modele168());
  zr::ui::registerTemplate(module, modele158());
  zr::ui::registerTemplate(module, modele113());
}

// ---------------------------------------------------------------------------------------------
// One string out of a list.

BEGIN_MESSAGE_MAP(CDlgChoixSimple, CDialog)
  ON_NOTIFY(NM_CLICK, 1007, OnClickListe)
END_MESSAGE_MAP()

CDlgChoixSimple::CDlgChoixSimple(CStringArray* items, const char* prompt, const char* title,
                                 CWnd* parent)
    : CDialog(IDD, parent), items_(items), prompt_(prompt ? prompt : ""), title_(title ? title : "") {
  enregistrerModelesChoix();
}

INT_PTR CDlgChoixSimple::DoModal() {
  // The guard stays in scope for the whole of CDialog::DoModal, creation and modal loop alike.
  CModuleResourceGuard guard;
  return CDialog::DoModal();
}

BOOL CDlgChoixSimple::OnInitDialog() {
  CDialog::OnInitDialog();
  CListCtrl* liste = listeDe(this, kListe168);
  if (liste != nullptr) {
    liste->SetExtendedStyle(liste->GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    // Items are inserted in array order, so a row index is also the index into items_.
    for (int i = 0; items_ != nullptr && i < items_->GetSize(); ++i) liste->InsertItem(i, items_->GetAt(i));
  }
  SetDlgItemText(kStaticPrompt168, prompt_);
  if (!title_.IsEmpty()) SetWindowText(title_);
  // -1 means nothing chosen. It stays -1 on cancel and when OnOK finds no single selection.
  choix_ = -1;
  return TRUE;
}

// Only echoes the clicked text in the static; the choice itself is taken in OnOK.
void CDlgChoixSimple::OnClickListe(NMHDR*, LRESULT* result) {
  CListCtrl* liste = listeDe(this, kListe168);
  int selected = liste != nullptr ? liste->GetNextItem(-1, LVNI_SELECTED) : -1;
  SetDlgItemText(kStaticChoix168, selected >= 0 ? liste->GetItemText(selected, 0) : std::string());
  if (result != nullptr) *result = 0;
}

void CDlgChoixSimple::OnOK() {
  CListCtrl* liste = listeDe(this, kListe168);
  if (liste != nullptr && liste->GetSelectedCount() == 1) choix_ = liste->GetNextItem(-1, LVNI_SELECTED);
  CDialog::OnOK();
}

// Returns 1 and writes the index only on OK with a row selected. Otherwise it returns 0 and leaves
// *choisi untouched. A null choisi is accepted.
int chooseItem(int* choisi, CStringArray* items, const char* prompt, const char* title) {
  CDlgChoixSimple dlg(items, prompt, title);
  if (dlg.DoModal() != IDOK || dlg.choix() < 0) return 0;
  if (choisi != nullptr) *choisi = dlg.choix();
  return 1;
}

// ---------------------------------------------------------------------------------------------
// Ticks over a list.

BEGIN_MESSAGE_MAP(CDlgChoixMultiple, CDialog)
  ON_BN_CLICKED(1387, OnTous)
  ON_BN_CLICKED(1388, OnAucun)
  ON_BN_CLICKED(1389, OnInverser)
END_MESSAGE_MAP()

CDlgChoixMultiple::CDlgChoixMultiple(CStringArray* items, CWordArray* etats, const char* prompt,
                                     const char* caption, CWnd* parent, const char* colonne)
    : CDialog(IDD, parent), caption_(caption ? caption : ""), colonne_(colonne ? colonne : "Modeles"), etats_(etats),
      items_(items),
      prompt_(prompt ? prompt : "") {
  enregistrerModelesChoix();
}

void CDlgChoixMultiple::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Text(dx, kStaticPrompt158, prompt_);
}

INT_PTR CDlgChoixMultiple::DoModal() {
  CModuleResourceGuard guard;
  return CDialog::DoModal();
}

BOOL CDlgChoixMultiple::OnInitDialog() {
  CDialog::OnInitDialog();
  CListCtrl* liste = listeDe(this, kListe158);
  if (liste != nullptr) {
    liste->SetExtendedStyle(liste->GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_CHECKBOXES);
    CRect client;
    liste->GetClientRect(&client);
    // One column over the client width less 2 pixels, headed by colonne_ ("Modeles" when null).
    liste->InsertColumn(0, colonne_, LVCFMT_LEFT, client.Width() - 2);
    liste->DeleteAllItems();
    for (int i = 0; items_ != nullptr && i < items_->GetSize(); ++i) {
      liste->InsertItem(i, items_->GetAt(i));
      UINT etat = etats_ != nullptr ? etats_->GetAt(i) : 0;
      // A state image index is the checkbox state plus one: etat 0 gives image 1 (unchecked) and
      // etat 1 gives image 2 (checked). When etats_ is null, every row starts unchecked.
      liste->SetItemState(i, INDEXTOSTATEIMAGEMASK(etat + 1), LVIS_STATEIMAGEMASK);
    }
  }
  SetWindowText(caption_.IsEmpty() ? CString("Choisissez") : caption_);
  return TRUE;
}

void CDlgChoixMultiple::OnTous() {
  CListCtrl* liste = listeDe(this, kListe158);
  for (int i = 0; liste != nullptr && i < liste->GetItemCount(); ++i) liste->SetCheck(i, TRUE);
}

void CDlgChoixMultiple::OnAucun() {
  CListCtrl* liste = listeDe(this, kListe158);
  for (int i = 0; liste != nullptr && i < liste->GetItemCount(); ++i) liste->SetCheck(i, FALSE);
}

void CDlgChoixMultiple::OnInverser() {
  CListCtrl* liste = listeDe(this, kListe158);
  for (int i = 0; liste != nullptr && i < liste->GetItemCount(); ++i) liste->SetCheck(i, !liste->GetCheck(i));
}

void CDlgChoixMultiple::OnOK() {
  CListCtrl* liste = listeDe(this, kListe158);
  for (int i = 0; liste != nullptr && etats_ != nullptr && i < liste->GetItemCount(); ++i) {
    // Shifting by 12 recovers the state image index, so image 2 gives 1, image 1 gives 0 and no
    // image gives 0. etats_ thus comes back in the same 0/1 form it went in.
    UINT image = liste->GetItemState(i, LVIS_STATEIMAGEMASK) >> 12;
    etats_->SetAt(i, static_cast<WORD>(image > 0 ? image - 1 : 0));
  }
  CDialog::OnOK();
}

int chooseItems(CStringArray* items, CWordArray* etats, const char* prompt, const char* caption,
                const char* colonne) {
  // Null arrays or arrays of different sizes return 0 without showing the dialog. etats is
  // rewritten only on OK, so cancel leaves it unchanged.
  if (items == nullptr || etats == nullptr || items->GetSize() != etats->GetSize()) return 0;
  CModuleResourceGuard guard;
  CDlgChoixMultiple dlg(items, etats, prompt, caption, nullptr, colonne);
  return dlg.DoModal() == IDOK ? 1 : 0;
}

// ---------------------------------------------------------------------------------------------
// Sizes between paper and drawing units.

BEGIN_MESSAGE_MAP(CDlgConvertEchelleVersAcad, CDialog)
  ON_CONTROL_RANGE(EN_KILLFOCUS, 1142, 1168, OnKillFocusChamp)
  ON_CONTROL_RANGE(BN_CLICKED, 1352, 1359, OnUnite)
END_MESSAGE_MAP()

CDlgConvertEchelleVersAcad::CDlgConvertEchelleVersAcad(CWnd* parent) : CDialog(IDD, parent) {
  enregistrerModelesChoix();
}

double CDlgConvertEchelleVersAcad::echelle() { return g_echelle; }
int CDlgConvertEchelleVersAcad::unite(int row) {
  return row >= 0 && row < kMaxChamps ? g_unites[row] : 0;
}
void CDlgConvertEchelleVersAcad::setEchelle(double n) { g_echelle = n; }

// At most kMaxChamps rows: a fifth call returns 0. The pointer is written back in OnOK, so it must
// stay valid until DoModal returns. A null pointer keeps its label, but its row is hidden.
int CDlgConvertEchelleVersAcad::ajouterChamp(const char* libelle, double* valeur) {
  if (nbChamps_ >= kMaxChamps) return 0;
  libelles_.Add(CString(libelle ? libelle : ""));
  valeurs_[nbChamps_++] = valeur;
  return 1;
}

// Empties the rows and sets every unit back to mm. The scale denominator is kept.
void CDlgConvertEchelleVersAcad::reinitialiser() {
  nbChamps_ = 0;
  libelles_.RemoveAll();
  for (int r = 0; r < kMaxChamps; ++r) {
    valeurs_[r] = nullptr;
    g_unites[r] = 1;
  }
}

void CDlgConvertEchelleVersAcad::formaterReel(double* valeur, CString& texte) {
  // 400 bytes hold %f of any finite double, whose integer part has at most 309 digits.
  char buffer[400];
  std::snprintf(buffer, sizeof buffer, "%f", valeur != nullptr ? *valeur : 0.0);
  std::string s = buffer;
  // %f prints a point and six decimals for finite values, and the zeros after the point are
  // stripped: 2.500000 becomes "2.5" and 3.000000 becomes "3". A text without a point, such as
  // inf, is left whole. A null value shows "0".
  if (s.find('.') != std::string::npos) {
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
  }
  texte = s.c_str();
}

void CDlgConvertEchelleVersAcad::afficherReel(int id, double value) {
  CString texte;
  formaterReel(&value, texte);
  SetDlgItemText(id, texte);
}

double CDlgConvertEchelleVersAcad::lireReel(int id) const {
  CString texte;
  GetDlgItemText(id, texte);
  return debutNumerique(texte);
}

void CDlgConvertEchelleVersAcad::papierVersDessin(int row) {
  // 5 on paper at 1/500 gives 2.5, and with the row in cm it gives 25.
  double dessin = lireReel(kLignes[row].papier) * g_echelle / 1000.0;
  if (g_unites[row] == 2) dessin *= 10.0;
  afficherReel(kLignes[row].dessin, dessin);
}

void CDlgConvertEchelleVersAcad::dessinVersPapier(int row) {
  // The inverse of papierVersDessin: 25 at 1/500 in cm gives 25*1000/500/10 = 5.
  double papier = lireReel(kLignes[row].dessin) * 1000.0 / g_echelle;
  if (g_unites[row] == 2) papier /= 10.0;
  afficherReel(kLignes[row].papier, papier);
}

INT_PTR CDlgConvertEchelleVersAcad::DoModal() {
  CModuleResourceGuard guard;
  return CDialog::DoModal();
}

BOOL CDlgConvertEchelleVersAcad::OnInitDialog() {
  CDialog::OnInitDialog();
  afficherReel(kEchelle, g_echelle);
  for (int r = 0; r < kMaxChamps; ++r) {
    const ligne113& l = kLignes[r];
    // A row is shown only if ajouterChamp added it with a non-null pointer.
    bool used = r < nbChamps_ && valeurs_[r] != nullptr;
    if (!used) {
      for (int id : {l.libelle, l.papier, l.unite, l.dessin}) {
        if (CWnd* c = GetDlgItem(id)) c->ShowWindow(SW_HIDE);
      }
      continue;
    }
    SetDlgItemText(l.libelle, libelles_.GetAt(r));
    afficherReel(l.dessin, *valeurs_[r]);
    SetDlgItemText(l.unite, g_unites[r] == 2 ? "cm" : "mm");
  }
  // Runs after the loop above has filled the drawing edits, because it reads their text. The
  // drawing value is the source and the paper value is derived from it.
  for (int r = 0; r < nbChamps_; ++r) {
    if (valeurs_[r] != nullptr) dessinVersPapier(r);
  }
  return TRUE;
}

// Leaving the scale edit keeps the paper sizes and recomputes every drawing size. Leaving a paper
// edit updates its drawing edit, and leaving a drawing edit updates its paper edit.
void CDlgConvertEchelleVersAcad::OnKillFocusChamp(UINT id) {
  if (static_cast<int>(id) == kEchelle) {
    double n = lireReel(kEchelle);
    // The scale divides the drawing sizes: nothing at or below zero, nothing absurdly large.
    if (n <= 0.0 || n >= 1e10) n = 1000.0;
    g_echelle = n;
    afficherReel(kEchelle, g_echelle);
    for (int r = 0; r < nbChamps_; ++r) {
      if (valeurs_[r] != nullptr) papierVersDessin(r);
    }
    return;
  }
  for (int r = 0; r < nbChamps_; ++r) {
    if (valeurs_[r] == nullptr) continue;
    if (static_cast<int>(id) == kLignes[r].papier) papierVersDessin(r);
    else if (static_cast<int>(id) == kLignes[r].dessin) dessinVersPapier(r);
  }
}

void CDlgConvertEchelleVersAcad::OnUnite(UINT id) {
  for (int r = 0; r < nbChamps_; ++r) {
    if (static_cast<int>(id) != kLignes[r].unite) continue;
    // The toggle keeps the paper number and recomputes the drawing one: 5 at 1/1000 goes from 5 in
    // mm to 50 in cm.
    g_unites[r] = g_unites[r] == 1 ? 2 : 1;
    SetDlgItemText(kLignes[r].unite, g_unites[r] == 2 ? "cm" : "mm");
    papierVersDessin(r);
  }
}

void CDlgConvertEchelleVersAcad::OnOK() {
  for (int r = 0; r < nbChamps_; ++r) {
    // Only drawing values are returned, read from their text as shown. A computed 1/3 therefore
    // comes back as 0.333333.
    if (valeurs_[r] != nullptr) *valeurs_[r] = lireReel(kLignes[r].dessin);
  }
  CDialog::OnOK();
}
