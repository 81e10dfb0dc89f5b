// The "Infos !" window and its template.
#include "CDlgInfos.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "CUndoMark.h"
#include "arrondiDecimal.h"
#include "compat/replacefile.h"
#include "dialogueUtil.h"
#include "ui/commdlg.h"

// Builds template 136 in memory: two buttons along the top, then the text box over the table. Both
// boxes start at the template's places, and disposerControles later moves them to fit what is
// shown.
void enregistrerModeleInfos() {
  zr::ui::DialogTemplate t;
  t.id = CDlgInfos::IDD;
  t.caption = "Infos !";
  t.rect = CRect(0, 0, 420, 330);
  t.controls = {
      {CDlgInfos::IDC_ENREGISTRER, WndKind::Button, "Enregistrer", 0, CRect(7, 7, 90, 21), false},
      {CDlgInfos::IDC_COPIER, WndKind::Button, "Copier vers le presse papier", 0, CRect(100, 7, 260, 21), false},
      {CDlgInfos::IDC_TEXTE, WndKind::Edit, "", ES_MULTILINE | ES_READONLY, CRect(7, 28, 413, 128), false},
      {CDlgInfos::IDC_TABLE, WndKind::ListView, "", LVS_REPORT, CRect(7, 132, 413, 323), false},
  };
  zr::ui::registerTemplate(getModuleResourceHandle(), t);
}

// Clicks on 1241 (IDC_ENREGISTRER) save the text and clicks on 1304 (IDC_COPIER) copy it.
BEGIN_MESSAGE_MAP(CDlgInfos, CDialog)
  ON_BN_CLICKED(1241, OnEnregistrer)
  ON_BN_CLICKED(1304, OnCopier)
END_MESSAGE_MAP()

CDlgInfos::CDlgInfos(CWnd* parent, CString* texte, int nbColonnes, int nbLignes,
                     colonneInfos* colonnes, const void* lignes, int pas)
    : CDialog(IDD, parent), texte_(texte), nbColonnes_(nbColonnes), nbLignes_(nbLignes), pas_(pas),
      lignes_(static_cast<const unsigned char*>(lignes)), colonnes_(colonnes) {
  // The template is registered at each construction, so it exists before DoModal looks it up.
  enregistrerModeleInfos();
  if (texte_ != nullptr) flags_ |= 1;
  if (nbColonnes_ > 0 && nbLignes_ > 0 && colonnes_ != nullptr && lignes_ != nullptr) flags_ |= 2;
}

INT_PTR CDlgInfos::DoModal() {
  CModuleResourceGuard guard;
  return CDialog::DoModal();
}

void CDlgInfos::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, IDC_TEXTE, edit_);
  DDX_Control(dx, IDC_TABLE, liste_);
}

CString CDlgInfos::texteCellule(int ligne, int colonne) const {
  const colonneInfos& c = colonnes_[colonne];
  // The offset is computed in 64 bits, so that many rows times a large record size cannot overflow
  // int. Example: row 3 with `pas` 40 and offset 8 reads at byte 128.
  const unsigned char* adresse = lignes_ + static_cast<long long>(ligne) * pas_ + c.offset;
  if (c.type == kColonneReel) {
    double v = 0.0;
    std::memcpy(&v, adresse, sizeof v);
    // This test also turns a NaN into an empty cell, since every comparison with NaN is false.
    if (!(v < 1e35)) return CString();
    // One digit of decimals; the listing rounds a decimal tie away from zero as the HTML one does.
    int decimales = c.decimales < 0 ? 0 : c.decimales > 9 ? 9 : c.decimales;
    return CString(formatFixedHalfUp(v, decimales).c_str());
  }
  if (c.type == kColonneEntier) {
    int32_t v = 0;
    std::memcpy(&v, adresse, sizeof v);
    CString s;
    s.Format("%d", static_cast<int>(v));
    return s;
  }
  // For any other type, the record must hold a real CString object at this offset, not raw
  // characters.
  return *reinterpret_cast<const CString*>(adresse);
}

BOOL CDlgInfos::OnInitDialog() {
  CDialog::OnInitDialog();
  // With neither flag set, the controls keep the template's layout and get no styles or columns.
  if (flags_ == 0) return TRUE;
  liste_.SetExtendedStyle(liste_.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP |
                          LVS_EX_GRIDLINES);
  if (flags_ & 1) edit_.SetWindowText(*texte_);
  if (flags_ & 2) {
    for (int c = 0; c < nbColonnes_; ++c) {
      bool nombre = colonnes_[c].type == kColonneReel || colonnes_[c].type == kColonneEntier;
      // Numeric columns are right-aligned so that their digits line up.
      liste_.InsertColumn(c, colonnes_[c].titre, nombre ? LVCFMT_RIGHT : LVCFMT_LEFT, colonnes_[c].largeur);
    }
  }
  // Layout comes before the widths, because ajusterColonnes shares out the list's client width as
  // it stands after the move.
  disposerControles();
  ajusterColonnes();
  if (flags_ & 2) {
    liste_.SetItemCount(nbLignes_);
    for (int r = 0; r < nbLignes_; ++r) {
      for (int c = 0; c < nbColonnes_; ++c) {
        CString cellule = texteCellule(r, c);
        // Column 0 creates the row, and the later columns fill its subitems, so column 0 must come
        // first for each row.
        if (c == 0) liste_.InsertItem(r, cellule);
        else liste_.SetItemText(r, c, cellule);
      }
    }
  }
  return TRUE;
}

void CDlgInfos::disposerControles() {
  CRect rEdit, rListe;
  edit_.GetWindowRect(&rEdit);
  liste_.GetWindowRect(&rListe);
  // The zone is the union of both template rectangles in screen coordinates.
  CRect zone(std::min(rEdit.left, rListe.left), std::min(rEdit.top, rListe.top),
             std::max(rEdit.right, rListe.right), std::max(rEdit.bottom, rListe.bottom));
  bool texte = (flags_ & 1) != 0, table = (flags_ & 2) != 0;
  if (texte && !table) {
    edit_.MoveWindow(&zone);
    edit_.ShowWindow(SW_SHOW);
    liste_.ShowWindow(SW_HIDE);
  } else if (table && !texte) {
    liste_.MoveWindow(&zone);
    liste_.ShowWindow(SW_SHOW);
    edit_.ShowWindow(SW_HIDE);
  } else if (texte && table) {
    // With both shown, the text takes a third of the zone and there is a 4-unit gap. Example: top
    // 0 and height 295 give bas = 97, so the text spans 0 to 97 and the table spans 101 to 295.
    int bas = zone.top + (zone.Height() - 4) / 3;
    CRect haut(zone.left, zone.top, zone.right, bas);
    CRect dessous(zone.left, bas + 4, zone.right, zone.bottom);
    edit_.MoveWindow(&haut);
    liste_.MoveWindow(&dessous);
    edit_.ShowWindow(SW_SHOW);
    liste_.ShowWindow(SW_SHOW);
  }
}

void CDlgInfos::ajusterColonnes() {
  if (!(flags_ & 2)) return;
  long long somme = 0;
  for (int c = 0; c < nbColonnes_; ++c) somme += colonnes_[c].largeur;
  // Weights that sum to nothing leave the widths given at the columns' creation.
  if (somme <= 0) return;
  CRect client;
  liste_.GetClientRect(&client);
  long long w = client.Width() - 2;
  for (int c = 0; c < nbColonnes_; ++c) {
    // Each width is its share of the weights. Example: weights 1, 2 and 1 with a client width of
    // 402 give w = 400 and widths 100, 200 and 100. Integer division can leave a few pixels
    // unused.
    liste_.SetColumnWidth(c, static_cast<int>(w * colonnes_[c].largeur / somme));
  }
}

CString CDlgInfos::texteComplet() const {
  std::string s;
  // Without a text, the output begins with the line break before the titles.
  if (texte_ != nullptr) s += texte_->str();
  if (flags_ & 2) {
    s += "\n";
    for (int c = 0; c < nbColonnes_; ++c) {
      if (c > 0) s += "\t";
      s += colonnes_[c].titre.str();
    }
    for (int r = 0; r < nbLignes_; ++r) {
      s += "\n";
      for (int c = 0; c < nbColonnes_; ++c) {
        if (c > 0) s += "\t";
        s += texteCellule(r, c).str();
      }
    }
  }
  return CString(s.c_str());
}

void CDlgInfos::OnEnregistrer() {
  CModuleResourceGuard guard;
  CFileDialog dialog(FALSE, nullptr, nullptr, OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST, nullptr, this);
  if (dialog.DoModal() != IDOK) return;
  enregistrerSous(dialog.GetPathName());
}

bool CDlgInfos::enregistrerSous(const std::string& chemin) {
  // Written beside the file and renamed over it once complete: a failed write leaves the file
  // as it was.
  zr::ReplacementFile fichier(chemin);
  std::FILE* f = fichier.open();
  if (f == nullptr) {
    // The message names the path and the replacement file's own reason.
    std::string message = "Impossible de créer le fichier\n" + chemin + "\n" + fichier.message();
    MessageBox(message, "Infos !", MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  // A text file of the Windows kind: every line break written as CR LF, one already CR LF once.
  std::string texte = texteComplet().str(), sortie;
  // The reserve allows room for roughly one added CR per 16 characters.
  sortie.reserve(texte.size() + texte.size() / 16);
  for (size_t i = 0; i < texte.size(); ++i) {
    // Example: "a\nb\r\nc" becomes "a\r\nb\r\nc". The i == 0 test keeps a leading "\n" from
    // reading before the start.
    if (texte[i] == '\n' && (i == 0 || texte[i - 1] != '\r')) sortie += '\r';
    sortie += texte[i];
  }
  // A short write is reported to the replacement file before the commit, whose result decides
  // success.
  if (std::fwrite(sortie.data(), 1, sortie.size(), f) != sortie.size()) fichier.noteWriteFailure();
  if (!fichier.commit()) {
    MessageBox("Erreur d'écriture du fichier\n" + chemin + "\n" + fichier.message(), "Infos !", MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  return true;
}

// The clipboard gets the same text as the file, but with plain "\n" line breaks.
void CDlgInfos::OnCopier() { copyTextToClipboard(texteComplet()); }
