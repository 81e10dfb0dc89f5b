// The GSI file dialog.
#include "CDlgImportGSI.h"

#include <string>
#include <vector>

#include "Gsi/calcul/analyseGsi.h"
#include "ed/userio.h"
#include "ui/commdlg.h"

namespace {

enum : int { kAnalyser = 1030, kProgression = 1032, kAnalyse = 1020, kBrut = 1013, kFichier = 1016, kIcone = 1027 };

constexpr int kIconeGsi = 105;
constexpr char kFiltreGsi[] = "Leica GSI\0*.gsi\0Sans extension\0*.\0Tous\0*.*\0Text\0*.TXT\0";

// The edit-stream callback that reads a file.
DWORD lireFichier(DWORD_PTR cookie, BYTE* tampon, LONG taille, LONG* lus) {
  auto* fichier = reinterpret_cast<CFile*>(cookie);
  *lus = static_cast<LONG>(fichier->Read(tampon, static_cast<UINT>(taille)));
  return fichier->Failed() ? 1 : 0;
}

// The progress bar follows the lines of the analysis.
class suiviBarre final : public suiviCalcul {
 public:
  explicit suiviBarre(CProgressCtrl& barre) : barre_(barre) {}
  void debut(const char*, int64_t total) override {
    barre_.SetRange32(0, static_cast<int>(total > 0 ? total - 1 : 0));
  }
  void avancer(int64_t fait) override { barre_.SetPos(static_cast<int>(fait)); }

 private:
  CProgressCtrl& barre_;
};

}  // namespace

zr::ui::DialogTemplate modeleImportGSI() {
  zr::ui::DialogTemplate t;
  t.id = CDlgImportGSI::IDD;
  t.caption = "Import GSI";
  t.rect = CRect(0, 0, 400, 330);
  t.controls = {
      {IDC_STATIC, WndKind::Static, "Fichier", 0, CRect(7, 7, 40, 19), false},
      {kFichier, WndKind::Edit, "", ES_READONLY, CRect(42, 7, 350, 19), false},
      {kIcone, WndKind::Picture, "", SS_ICON | SS_NOTIFY, CRect(360, 4, 380, 24), false},
      {kBrut, WndKind::RichEdit, "", ES_MULTILINE | ES_READONLY | WS_VSCROLL, CRect(7, 28, 393, 150), false},
      {kAnalyse, WndKind::RichEdit, "", ES_MULTILINE | WS_VSCROLL, CRect(7, 156, 393, 290), false},
      {kProgression, WndKind::Progress, "", 0, CRect(7, 296, 240, 306), false},
      {kAnalyser, WndKind::Button, "Analyser", WS_DISABLED, CRect(250, 310, 300, 324), false},
      {IDOK, WndKind::Button, "OK", BS_DEFPUSHBUTTON, CRect(306, 310, 346, 324), false},
      {IDCANCEL, WndKind::Button, "Annuler", 0, CRect(350, 310, 393, 324), false},
  };
  return t;
}

BEGIN_MESSAGE_MAP(CDlgImportGSI, CDialog)
  ON_STN_CLICKED(kIcone, OnChoisirFichierGSI)
  ON_BN_CLICKED(kAnalyser, OnAnalyser)
END_MESSAGE_MAP()

BOOL CDlgImportGSI::OnInitDialog() {
  CDialog::OnInitDialog();
  if (CWnd* icone = GetDlgItem(kIcone)) static_cast<CStatic*>(icone)->SetIcon(reinterpret_cast<HICON>(kIconeGsi));
  return TRUE;
}

void CDlgImportGSI::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, kAnalyser, analyser_);
  DDX_Control(dx, kProgression, progression_);
  DDX_Control(dx, kAnalyse, analyse_);
  DDX_Control(dx, kBrut, brut_);
  DDX_Text(dx, kFichier, nomFichier_);
}

void CDlgImportGSI::OnChoisirFichierGSI() {
  char nom[MAX_PATH] = {};
  // The dialog opens only if the user confirms a file. A file that cannot be opened or fully read
  // is reported, and neither view nor the file name changes.
  OPENFILENAME ofn;
  ofn.hwndOwner = GetSafeHwnd();
  ofn.lpstrFilter = kFiltreGsi;
  ofn.nFilterIndex = 1;
  ofn.lpstrFile = nom;
  ofn.nMaxFile = MAX_PATH;
  ofn.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST;
  if (!GetOpenFileName(&ofn)) return;
  if (!fichier_.Open(nom, CFile::modeRead)) {
    CString texte;
    texte.Format("Lecture impossible du fichier %s", nom);
    MessageBox(texte, "Erreur", MB_OK | MB_ICONWARNING);
    return;
  }
  // The whole file is read before anything changes, so a failed read leaves the views as they were.
  CMemFile copie(65536);
  BYTE tampon[4096];
  // Reads the file in 4096-byte chunks into the memory copy until Read returns 0.
  for (UINT lus; (lus = fichier_.Read(tampon, sizeof tampon)) > 0;) copie.Write(tampon, lus);
  // Both the Close result and the memory copy's failure flag are checked. A read error found on
  // either one leaves the views as they were.
  const bool lu = fichier_.Close() != FALSE && !copie.Failed();
  if (!lu) {
    CString texte;
    texte.Format("Lecture impossible du fichier %s", nom);
    MessageBox(texte, "Erreur", MB_OK | MB_ICONWARNING);
    return;
  }
  // The file name is stored only after a full read, so the read-only field never names a file
  // whose content is not shown.
  nomFichier_ = nom;
  // The writes left the position at the end. Rewinding lets the stream callback read from the
  // first byte.
  copie.SeekToBegin();
  EDITSTREAM flux;
  // The pointer is cast to CFile* first, so the reinterpret_cast back to CFile* inside lireFichier
  // gives the same object.
  flux.dwCookie = reinterpret_cast<DWORD_PTR>(static_cast<CFile*>(&copie));
  flux.pfnCallback = lireFichier;
  brut_.StreamIn(SF_TEXT, flux);
  analyse_.SetWindowText("Appuyer sur le bouton Analyser \npour démarrer l'analyse!");
  // An earlier analysis set the bar's range to its line count. The bar is reset for the new file.
  progression_.SetRange(0, 100);
  progression_.SetPos(0);
  // The Analyser button starts disabled in the template. It is enabled only once a file is loaded.
  analyser_.EnableWindow(TRUE);
  UpdateData(FALSE);
}

void CDlgImportGSI::OnAnalyser() {
  // The view is cleared first, so an analysis stopped by an over-long line leaves it empty.
  analyse_.SetWindowText("");
  std::string brut;
  // The analysis reads the upper view as it is shown, not the file on disk.
  brut_.GetWindowText(brut);
  CString resultat;
  // analyserTexteGsi calls debut with the line count, then avancer with each line's 0-based index.
  // That moves the bar over the range set by suiviBarre.
  suiviBarre suivi(progression_);
  std::vector<illisibleGsi> illisibles;
  // false comes only from a line of kTailleLigneGsi (1024) characters or more, its line end
  // included.
  if (!analyserTexteGsi(brut, resultat, suivi, &illisibles)) {
    MessageBox("\nLa taille d'une ligne dépasse \nles 1024 caractères. Fichier GSI corrompu !", "Erreur de conversion",
               MB_OKCANCEL | MB_ICONWARNING);
    zrGiveUp("\nAnalyse GSI impossible : une ligne dépasse les 1024 caractères, fichier GSI corrompu.");
    return;
  }
  // Gathered in memory and streamed in at once, so the view is not redrawn line by line.
  CMemFile memoire(65536);
  memoire.Write(resultat.GetString(), static_cast<UINT>(resultat.GetLength()));
  memoire.SeekToBegin();
  EDITSTREAM flux;
  flux.dwCookie = reinterpret_cast<DWORD_PTR>(static_cast<CFile*>(&memoire));
  flux.pfnCallback = lireFichier;
  analyse_.StreamIn(SF_TEXT, flux);
  UpdateData(FALSE);
  // What could not be read is said, with where: an analysis that shows nothing, or misses a
  // line's words, would otherwise look like what the file holds.
  const std::string illisible = messageIllisiblesGsi(illisibles, resultat.IsEmpty());
  if (!illisible.empty()) MessageBox(illisible.c_str(), "Analyse GSI", MB_OK | MB_ICONWARNING);
  // Nothing the analysis could show (an empty file, no GSI word): the command gives up.
  if (resultat.IsEmpty()) zrGiveUp("\nAnalyse GSI : rien d'analysé%s.", brut.empty() ? ", le fichier est vide" : "");
}
