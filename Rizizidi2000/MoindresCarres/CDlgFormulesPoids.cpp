// Dialogs 133 and 135, and the formula files through the file dialogs.
#include "CDlgFormulesPoids.h"

#include <vector>

#include "CUndoMark.h"
#include "modeleDialogue.h"
#include "ui/commdlg.h"
#include "MoindresCarres/calcul/valeurSaisie.h"

namespace {

// The control ids of both dialogs: kNom, kValeur and kCommentaire belong to dialog 135, the rest
// to dialog 133. The templates, the message map and the data exchange all use these values, so
// they must stay in step.
enum : int {
  kAngle = 1191, kGisement = 1192, kDistance = 1193, kListe = 1194, kCharger = 1195, kAjouter = 1199,
  kSupprimer = 1200, kModifier = 1201, kVerifierAngle = 1202, kVerifierGisement = 1203, kVerifierDistance = 1204,
  kImporter = 1205, kD1 = 1206, kD2 = 1207, kD3 = 1208, kAngleExemple = 1209, kPoidsAngle2 = 1210, kPoidsDist = 1211,
  kPoidsAngle1 = 1212, kCalculer = 1213, kVerification = 1214, kEnregistrer = 1106,
  kNom = 1196, kValeur = 1197, kCommentaire = 1198,
};

constexpr const char* kCaptionErreur = "erreur";
// An MFC file-dialog filter: description and pattern separated by "|", and the list closed by
// "||".
constexpr const char* kFiltre = "Formules Moindres carrés (*.fmc)|*.fmc||";

// A label lowered by 2 units to line up with the text of the field beside it.
zr::ui::ControlTemplate texte(const char* t, int x, int y, int l) { return modeleDialogue::libelle(t, x, y + 2, l, 10); }
zr::ui::ControlTemplate edit(int id, int x, int y, int l, DWORD style = 0) {
  return modeleDialogue::champ(id, x, y, l, style);
}
// Buttons default to a width of 50 units, the width of the right-hand column in dialog 133.
zr::ui::ControlTemplate bouton(int id, const char* t, int x, int y, int l = 50, DWORD style = 0) {
  return modeleDialogue::bouton(id, t, x, y, l, style);
}

// No owner window, so the warning is not tied to either dialog; the caption is always "erreur".
void avertir(const char* message) { MessageBox(nullptr, message, kCaptionErreur, MB_OK | MB_ICONWARNING); }

}  // namespace

// Dialog units. The three formula rows are 18 units apart (y 7, 25, 43), and each "Vérifier"
// button sits 1 unit above its field. Only the read-only field at y 61 receives verifier's result,
// and the three read-only example fields are filled only by OnCalculer.
zr::ui::DialogTemplate modeleFormulesPoids() {
  zr::ui::DialogTemplate t;
  t.id = CDlgFormulesPoids::IDD;
  t.caption = "Formules poids des observations";
  t.rect = CRect(0, 0, 400, 290);
  // IDOK is labelled "Fermer" and goes through the OnOK override, which warns about formulas that
  // were typed but not saved.
  t.controls = {
      texte("Angles", 7, 7, 50), edit(kAngle, 60, 7, 270), bouton(kVerifierAngle, "Vérifier", 340, 6),
      texte("Gisements", 7, 25, 50), edit(kGisement, 60, 25, 270), bouton(kVerifierGisement, "Vérifier", 340, 24),
      texte("Distances", 7, 43, 50), edit(kDistance, 60, 43, 270), bouton(kVerifierDistance, "Vérifier", 340, 42),
      edit(kVerification, 7, 61, 383, ES_READONLY),
      {IDC_STATIC, WndKind::GroupBox, "Constantes", 0, CRect(7, 79, 330, 185), false},
      {kListe, WndKind::ListView, "", LVS_REPORT | LVS_SHOWSELALWAYS | WS_BORDER, CRect(12, 90, 325, 180), false},
      bouton(kAjouter, "Ajouter", 340, 90), bouton(kSupprimer, "Supprimer", 340, 108), bouton(kModifier, "Modifier", 340, 126),
      bouton(kImporter, "Importer", 340, 144),
      {IDC_STATIC, WndKind::GroupBox, "Exemple", 0, CRect(7, 190, 330, 270), false},
      texte("d1", 12, 202, 40), edit(kD1, 55, 202, 60), texte("d2", 12, 218, 40), edit(kD2, 55, 218, 60),
      texte("d3", 12, 234, 40), edit(kD3, 55, 234, 60), texte("angle(gr)", 12, 250, 40), edit(kAngleExemple, 55, 250, 60),
      texte("Poids Angle (1)", 130, 202, 70), edit(kPoidsAngle1, 205, 202, 80, ES_READONLY),
      texte("Poids Angle (2)", 130, 218, 70), edit(kPoidsAngle2, 205, 218, 80, ES_READONLY),
      texte("Poids dist", 130, 234, 70), edit(kPoidsDist, 205, 234, 80, ES_READONLY),
      bouton(kCalculer, "Calculer", 205, 250, 80),
      bouton(kEnregistrer, "Enregistrer", 340, 200), bouton(kCharger, "Charger", 340, 218),
      bouton(IDOK, "Fermer", 340, 268, 50, BS_DEFPUSHBUTTON),
  };
  return t;
}

// Dialog 135, used by OnAjouter and OnModifier. Its OK button runs CDlgVariable::OnOK, which may
// keep the dialog open.
zr::ui::DialogTemplate modeleVariable() {
  zr::ui::DialogTemplate t;
  t.id = CDlgVariable::IDD;
  t.caption = "Définir une variable";
  t.rect = CRect(0, 0, 250, 90);
  t.controls = {
      texte("Nom:", 7, 7, 60), edit(kNom, 70, 7, 170),
      texte("Valeur:", 7, 25, 60), edit(kValeur, 70, 25, 170),
      texte("Commentaire:", 7, 43, 60), edit(kCommentaire, 70, 43, 170),
      bouton(IDOK, "OK", 135, 68, 50, BS_DEFPUSHBUTTON), bouton(IDCANCEL, "Annuler", 190, 68),
  };
  return t;
}

// OFN_OVERWRITEPROMPT makes the file dialog ask before replacing an existing file. Cancelling the
// file dialog returns without any message.
void enregistrerFormules(const formulesPoids& formules) {
  CFileDialog dialogue(FALSE, "fmc", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kFiltre);
  if (dialogue.DoModal() != IDOK) return;
  CString fautif;
  std::string raison;
  // fautif and raison are filled by enregistrerFichier and read only on the branch that reports
  // them.
  switch (formules.enregistrerFichier(dialogue.GetPathName().c_str(), &fautif, &raison)) {
    case formulesPoids::resultatFichier::ok:
      return;
    case formulesPoids::resultatFichier::texteTropLong: {
      CString message;
      message.Format("Texte trop long pour le fichier : %s (plus de %d caractères). Rien n'est écrit.", fautif.GetString(),
                     formulesPoids::longueurMaxTexte());
      avertir(message);
      return;
    }
    // Every result other than ok and texteTropLong is reported with the reason text alone.
    default:
      avertir(("Erreur création de fichier : " + raison + ". Rien n'est écrit.").c_str());
      return;
  }
}

// OFN_FILEMUSTEXIST keeps the file dialog from returning a name that does not exist, so opening
// fails only for other reasons, which chargerFichier gives in raison.
void chargerFormules(formulesPoids& formules) {
  CFileDialog dialogue(TRUE, "fmc", nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, kFiltre);
  if (dialogue.DoModal() != IDOK) return;
  // The path is copied into std::string so it can be concatenated into both error messages.
  const std::string chemin = dialogue.GetPathName().c_str();
  std::string raison;
  switch (formules.chargerFichier(chemin.c_str(), &raison)) {
    case formulesPoids::resultatFichier::ok:
      return;
    case formulesPoids::resultatFichier::ouvertureImpossible:
      avertir(("Erreur ouverture de fichier « " + chemin + " » : " + raison).c_str());
      return;
    default:
      avertir(("Erreur dans le fichier « " + chemin + " », " + raison + ". Les formules restent celles d'avant.").c_str());
      return;
  }
}

// The guard is declared before the dialog, so it is held for the whole modal run, including the
// nested dialog 135 and the file dialogs.
void editerFormules(formulesPoids& formules) {
  CModuleResourceGuard guard;
  CDlgFormulesPoids dialogue(formules);
  dialogue.DoModal();
}

// The base class runs first so the controls exist. In modification mode the name field is
// read-only because OnModifier updates the variable under its original name and never reads the
// name back.
BOOL CDlgVariable::OnInitDialog() {
  CDialog::OnInitDialog();
  if (!creation_) {
    if (CEdit* e = static_cast<CEdit*>(GetDlgItem(kNom))) e->SetReadOnly(TRUE);
  }
  return TRUE;
}

void CDlgVariable::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Text(dx, kNom, nom);
  DDX_Text(dx, kValeur, valeur);
  DDX_Text(dx, kCommentaire, commentaire);
}

// Exits without a message when a field cannot be read, which keeps the dialog open.
void CDlgVariable::OnOK() {
  if (!UpdateData(TRUE)) return;
  // Trims only the ends: " a1;" becomes "a1", while "a;1" is left as it is.
  nom.Trim(" .;,");
  // In modification mode neither check runs. In creation mode the dialog stays open with no
  // message until the name is non-empty and unused.
  if (creation_ && (nom.IsEmpty() || variables_.chercher(nom) >= 0)) return;
  // EndDialog rather than CDialog::OnOK, which would run UpdateData(TRUE) again and overwrite the
  // trimmed name with the raw field text.
  EndDialog(IDOK);
}

// IDOK needs no entry here: it reaches the virtual OnOK.
BEGIN_MESSAGE_MAP(CDlgFormulesPoids, CDialog)
  ON_BN_CLICKED(kVerifierAngle, OnVerifierAngle)
  ON_BN_CLICKED(kVerifierGisement, OnVerifierGisement)
  ON_BN_CLICKED(kVerifierDistance, OnVerifierDistance)
  ON_BN_CLICKED(kAjouter, OnAjouter)
  ON_BN_CLICKED(kSupprimer, OnSupprimer)
  ON_BN_CLICKED(kModifier, OnModifier)
  ON_BN_CLICKED(kImporter, OnImporter)
  ON_BN_CLICKED(kCalculer, OnCalculer)
  ON_BN_CLICKED(kEnregistrer, OnEnregistrer)
  ON_BN_CLICKED(kCharger, OnCharger)
END_MESSAGE_MAP()

BOOL CDlgFormulesPoids::OnInitDialog() {
  // These copies come before CDialog::OnInitDialog, whose UpdateData(FALSE) pushes the members
  // into the fields; assigned afterwards, the fields would open empty.
  formuleAngle = formules_.formuleAngle;
  formuleGisement = formules_.formuleGisement;
  formuleDistance = formules_.formuleDistance;
  CDialog::OnInitDialog();
  // The list is attached by window handle rather than through DDX, so DoDataExchange leaves it
  // alone.
  if (CWnd* l = GetDlgItem(kListe)) liste_.Attach(l->GetSafeHwnd());
  CRect client;
  liste_.GetClientRect(&client);
  // The columns take 20%, 20% and 60% of the client width: with w = 300 they are 60, 60 and 180
  // wide.
  const int w = client.Width();
  liste_.InsertColumn(0, "Variable", LVCFMT_LEFT, w * 2 / 10);
  liste_.InsertColumn(1, "Valeur", LVCFMT_RIGHT, w * 2 / 10);
  liste_.InsertColumn(2, "Commentaire", LVCFMT_LEFT, w * 6 / 10);
  // Full-row selection lets a click anywhere on a row select it for Supprimer and Modifier, which
  // read the name from column 0.
  liste_.SetExtendedStyle(liste_.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
  remplirListe();
  return TRUE;
}

// UpdateData(TRUE) copies the typed formulas into the three members only, never into formules_.
// DDV rejects an angle outside 0 to 400 grades, which makes UpdateData fail.
void CDlgFormulesPoids::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Text(dx, kAngle, formuleAngle);
  DDX_Text(dx, kGisement, formuleGisement);
  DDX_Text(dx, kDistance, formuleDistance);
  DDX_Text(dx, kD1, d1);
  DDX_Text(dx, kD2, d2);
  DDX_Text(dx, kD3, d3);
  DDX_Text(dx, kAngleExemple, angle);
  DDV_MinMaxDouble(dx, angle, 0.0, 400.0);
}

// Reads the control directly, bypassing DDX and DDV, so an invalid example value never blocks the
// callers.
CString CDlgFormulesPoids::texteEdit(int id) {
  CString t;
  GetDlgItemText(id, t);
  return t;
}

// Rebuilt from scratch, so after each call row i shows variable i of the set.
void CDlgFormulesPoids::remplirListe() {
  liste_.DeleteAllItems();
  for (int i = 0; i < formules_.nombre(); ++i) {
    CString nom, commentaire, valeur;
    double v;
    formules_.lireA(i, nom, v, commentaire);
    // A variable with a non-zero flag shows "* obs *" in place of its value; otherwise the value
    // is shown to 4 decimals, so 2.5 appears as "2.5000".
    if (formules_.drapeauA(i) != 0) valeur = "* obs *";
    else valeur.Format("%.4f", v);
    liste_.InsertItem(i, nom);
    liste_.SetItemText(i, 1, valeur);
    liste_.SetItemText(i, 2, commentaire);
  }
}

// Checks the field's current text, not the member, so the formula need not be saved first.
void CDlgFormulesPoids::verifier(int edit) {
  analyseurFormule f;
  CString resultat;
  if (f.analyser(texteEdit(edit))) {
    // A name that no variable bears would count as 0 in every weight.
    CStringArray noms;
    f.listerVariables(noms);
    CString inconnue;
    // Stops at the first name the set does not know, so only one unknown name is reported even if
    // there are several.
    for (int i = 0; i < noms.GetSize() && inconnue.IsEmpty(); ++i) {
      if (formules_.chercher(noms[i]) < 0) inconnue = noms[i];
    }
    if (inconnue.IsEmpty()) {
      resultat = "OK : ";
      f.afficher(resultat);
    } else {
      resultat.Format("Erreur dans la formule, variable inconnue « %s » : elle vaudrait 0. Définissez-la par "
                      "« Ajouter » ou « Importer ».",
                      inconnue.GetString());
    }
  } else {
    // When parsing fails, the variables are not checked at all.
    resultat = ("Erreur dans la formule, " + f.erreur()).c_str();
  }
  SetDlgItemText(kVerification, resultat);
}

// Each formula whose field text differs from the stored one adds a line to the warning; unchanged
// formulas add nothing.
void CDlgFormulesPoids::OnOK() {
  // The formulas typed reach the set only through "Enregistrer": closing drops them, which the
  // person is told, and may go back to save them.
  struct {
    int id;
    const char* nom;
    // A reference into formules_, so the comparison is made against the formulas as they stand
    // now, for example after Charger or Enregistrer.
    const CString& gardee;
  } const champs[] = {{kAngle, "des angles", formules_.formuleAngle},
                      {kGisement, "des gisements", formules_.formuleGisement},
                      {kDistance, "des distances", formules_.formuleDistance}};
  CString perdues;
  for (const auto& c : champs) {
    const CString tapee = texteEdit(c.id);
    if (tapee == c.gardee) continue;
    perdues.AppendFormat("\nFormule %s « %s » : reste « %s ».", c.nom, tapee.GetString(), c.gardee.GetString());
  }
  // Cancel, or closing the message box, keeps dialog 133 open with the typed text intact.
  if (!perdues.IsEmpty() &&
      MessageBox("Les formules tapées ne sont gardées que par « Enregistrer » (fichier .fmc) :" + perdues +
                     "\nOK ferme sans les garder, Annuler revient aux formules.",
                 "Formules non enregistrées", MB_OKCANCEL | MB_ICONWARNING) != IDOK) {
    return;
  }
  // CDialog::OnOK runs UpdateData(TRUE) before closing; if it fails, for instance with an example
  // angle outside 0 to 400, the dialog stays open.
  CDialog::OnOK();
}

void CDlgFormulesPoids::OnVerifierAngle() { verifier(kAngle); }
void CDlgFormulesPoids::OnVerifierGisement() { verifier(kGisement); }
void CDlgFormulesPoids::OnVerifierDistance() { verifier(kDistance); }

// Creation mode guarantees a new, non-empty, trimmed name. The new row is appended with the value
// as typed; the next remplirListe shows it to 4 decimals.
void CDlgFormulesPoids::OnAjouter() {
  CDlgVariable dialogue(formules_, /*creation=*/true, this);
  if (dialogue.DoModal() != IDOK) return;
  formules_.definir(dialogue.nom, valeurSaisie(dialogue.valeur), dialogue.commentaire, 0);
  const int ligne = liste_.GetItemCount();
  liste_.InsertItem(ligne, dialogue.nom);
  liste_.SetItemText(ligne, 1, dialogue.valeur);
  liste_.SetItemText(ligne, 2, dialogue.commentaire);
}

// Names are gathered before anything is deleted, so deletion works by name and does not depend on
// row positions.
void CDlgFormulesPoids::OnSupprimer() {
  std::vector<CString> noms;
  POSITION pos = liste_.GetFirstSelectedItemPosition();
  while (pos != nullptr) {
    const int i = liste_.GetNextSelectedItem(pos);
    noms.push_back(CString(liste_.GetItemText(i, 0)));
  }
  // Built-in variables stay, without a message.
  for (const CString& nom : noms) {
    if (!formules_.estSysteme(nom)) formules_.supprimer(nom);
  }
  remplirListe();
}

// Acts only on the first selected row. It returns silently when nothing is selected, when the
// variable is built-in, or when lire cannot find the name.
void CDlgFormulesPoids::OnModifier() {
  POSITION pos = liste_.GetFirstSelectedItemPosition();
  if (pos == nullptr) return;
  const int ligne = liste_.GetNextSelectedItem(pos);
  const CString nom(liste_.GetItemText(ligne, 0));
  double valeur;
  CString commentaire;
  if (formules_.estSysteme(nom) || !formules_.lire(nom, valeur, commentaire)) return;
  CDlgVariable dialogue(formules_, /*creation=*/false, this);
  dialogue.nom = nom;
  dialogue.valeur.Format("%.4f", valeur);
  dialogue.commentaire = commentaire;
  if (dialogue.DoModal() != IDOK) return;
  // Stored under the original name, whatever the read-only field shows; the row is then updated in
  // place rather than refilled.
  formules_.definir(nom, valeurSaisie(dialogue.valeur));
  formules_.definirCommentaire(nom, dialogue.commentaire);
  liste_.SetItemText(ligne, 1, dialogue.valeur);
  liste_.SetItemText(ligne, 2, dialogue.commentaire);
}

// Reads the fields as typed. The names from all three formulas go into one array; a name missing
// from the set gets the value 1.0 and the flag 0.
void CDlgFormulesPoids::OnImporter() {
  CStringArray noms;
  for (int id : {kAngle, kGisement, kDistance}) {
    analyseurFormule f;
    f.analyser(texteEdit(id));
    f.listerVariables(noms);
  }
  for (int i = 0; i < noms.GetSize(); ++i) {
    if (formules_.chercher(noms[i]) < 0) formules_.definir(noms[i], 1.0, "Importé des formules", 0);
  }
  remplirListe();
}

// UpdateData(TRUE) runs first, so the DDV range check can stop the computation, and the members
// then hold the typed formulas, saved or not.
void CDlgFormulesPoids::OnCalculer() {
  if (!UpdateData(TRUE)) return;
  analyseurFormule fa, fg, fd;
  fa.analyser(formuleAngle);
  fg.analyser(formuleGisement);
  fd.analyser(formuleDistance);
  // The example values are written into the set itself under d1, d2, d3 and Ang, and they stay
  // there after the computation.
  formules_.definir("d1", d1);
  formules_.definir("d2", d2);
  formules_.definir("d3", d3);
  formules_.definir("Ang", angle);
  CString t;
  // The angle formula's result goes into "Poids Angle (1)" and the bearing formula's result into
  // "Poids Angle (2)".
  t.Format("%.4f", fa.evaluer(formules_, /*cache=*/false));
  SetDlgItemText(kPoidsAngle1, t);
  t.Format("%.4f", fg.evaluer(formules_, /*cache=*/false));
  SetDlgItemText(kPoidsAngle2, t);
  t.Format("%.4f", fd.evaluer(formules_, /*cache=*/false));
  SetDlgItemText(kPoidsDist, t);
}

// The set takes the typed formulas before the file dialog opens, so it keeps them even if saving
// is cancelled or fails, and OnOK then finds nothing unsaved.
void CDlgFormulesPoids::OnEnregistrer() {
  formules_.formuleAngle = texteEdit(kAngle);
  formules_.formuleGisement = texteEdit(kGisement);
  formules_.formuleDistance = texteEdit(kDistance);
  enregistrerFormules(formules_);
}

// The fields are rewritten from the set whether or not loading succeeded, so formulas typed but
// not saved are replaced by the set's own even after a cancelled or failed load.
void CDlgFormulesPoids::OnCharger() {
  chargerFormules(formules_);
  SetDlgItemText(kAngle, formules_.formuleAngle);
  SetDlgItemText(kGisement, formules_.formuleGisement);
  SetDlgItemText(kDistance, formules_.formuleDistance);
  remplirListe();
}
