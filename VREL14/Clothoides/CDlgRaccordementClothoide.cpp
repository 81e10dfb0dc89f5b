// Dialog 157, its template, and the drawing of the bend (preview and final).
#include "CDlgRaccordementClothoide.h"

#include <cmath>
#include <cstdio>
#include <numbers>

#include "Axes/clothoideDessin.h"
#include "CUndoMark.h"
#include "app/docman.h"
#include "core/ads.h"
#include "db/dbents.h"
#include "db/dbpl.h"
#include "dessinUtil.h"
#include "dialogueMasque.h"
#include "dialogueUtil.h"
#include "gisement.h"
#include "ed/output.h"
#include "ed/userio.h"
#include "ed/viewport.h"
#include "ui/controls.h"
#include "uniteProbable.h"

using zr::ui::DialogTemplate;

namespace {

// kEditA1 (1137) to kEditL2 (1205) holds kEditLongueurArc (1144) and kEditRayon (1150), so the
// message map's ranges reach all six edits.
enum : int {
  kIddRaccordement = 157,
  kParametreA1 = 1090,
  kLongueur1 = 1093,
  kParametreA2 = 1095,
  kLongueur2 = 1097,
  kTexteLigne1 = 1135,
  kTexteLigne2 = 1136,
  kEditA1 = 1137,
  kEditL1 = 1140,
  kEditLongueurArc = 1144,
  kEditRayon = 1150,
  kEditA2 = 1201,
  kEditL2 = 1205,
  kSymetrique = 1229,
  kLibelleA2 = 1231,
  kLibelleL2 = 1233,
  kApercu = 1236,
  kOuverture1 = 1242,
  kOuverture2 = 1243,
};

constexpr COLORREF kFondLignes = RGB(255, 255, 128);
constexpr COLORREF kRouge = RGB(255, 0, 0);
constexpr COLORREF kNoir = RGB(0, 0, 0);
// Half the size of the cross drawn at the arc's centre.
constexpr double kDemiCroix = 2.5;
// Upper bound for every positive entry, used both when leaving an edit and while typing in it.
constexpr double kMaximumSaisie = 1e36;
// Only positive values (the radius, the clothoids' parameters and lengths); zero or positive
// (the arc length).
constexpr int kPositif = 4;
constexpr int kNulOuPositif = 5;

// The second clothoid's controls start disabled; majControles enables them when the bend is not
// symmetric.
DialogTemplate modele157() {
  DialogTemplate t;
  t.id = kIddRaccordement;
  t.caption = "Raccordement en clothoide";
  t.rect = CRect(0, 0, 330, 250);
  t.controls = {
      {kSymetrique, WndKind::CheckBox, "Raccordement avec des clothoides symétriques", BS_AUTOCHECKBOX,
       CRect(7, 7, 220, 19), false},
      {IDC_STATIC, WndKind::GroupBox, "Alignement 1", 0, CRect(7, 24, 160, 90), false},
      {kTexteLigne1, WndKind::Edit, "", ES_MULTILINE | ES_READONLY, CRect(12, 34, 155, 86), false},
      {IDC_STATIC, WndKind::GroupBox, "Alignement 2", 0, CRect(165, 24, 318, 90), false},
      {kTexteLigne2, WndKind::Edit, "", ES_MULTILINE | ES_READONLY, CRect(170, 34, 313, 86), false},
      {IDC_STATIC, WndKind::GroupBox, "Clothoide 1", 0, CRect(7, 95, 160, 160), false},
      {kParametreA1, WndKind::RadioButton, "", BS_RADIOBUTTON | WS_GROUP, CRect(12, 107, 22, 117), false},
      {IDC_STATIC, WndKind::Static, "Paramètre A", 0, CRect(24, 107, 80, 117), false},
      {kEditA1, WndKind::Edit, "", 0, CRect(84, 105, 155, 117), false},
      {kLongueur1, WndKind::RadioButton, "", BS_RADIOBUTTON, CRect(12, 123, 22, 133), false},
      {IDC_STATIC, WndKind::Static, "Longueur", 0, CRect(24, 123, 80, 133), false},
      {kEditL1, WndKind::Edit, "", 0, CRect(84, 121, 155, 133), false},
      {kOuverture1, WndKind::Static, "Ouverture", 0, CRect(12, 141, 155, 153), false},
      {IDC_STATIC, WndKind::GroupBox, "Clothoide 2", 0, CRect(165, 95, 318, 160), false},
      {kParametreA2, WndKind::RadioButton, "", BS_RADIOBUTTON | WS_GROUP | WS_DISABLED, CRect(170, 107, 180, 117),
       false},
      {kLibelleA2, WndKind::Static, "Paramètre A", WS_DISABLED, CRect(182, 107, 238, 117), false},
      {kEditA2, WndKind::Edit, "", WS_DISABLED, CRect(242, 105, 313, 117), false},
      {kLongueur2, WndKind::RadioButton, "", BS_RADIOBUTTON | WS_DISABLED, CRect(170, 123, 180, 133), false},
      {kLibelleL2, WndKind::Static, "Longueur", WS_DISABLED, CRect(182, 123, 238, 133), false},
      {kEditL2, WndKind::Edit, "", WS_DISABLED, CRect(242, 121, 313, 133), false},
      {kOuverture2, WndKind::Static, "Ouverture", 0, CRect(170, 141, 313, 153), false},
      {IDC_STATIC, WndKind::GroupBox, "Arc", 0, CRect(7, 165, 318, 205), false},
      {IDC_STATIC, WndKind::Static, "Rayon", 0, CRect(12, 177, 50, 189), false},
      {kEditRayon, WndKind::Edit, "", 0, CRect(54, 175, 130, 187), false},
      {IDC_STATIC, WndKind::Static, "Longueur", 0, CRect(170, 177, 220, 189), false},
      {kEditLongueurArc, WndKind::Edit, "", 0, CRect(224, 175, 313, 187), false},
      {IDOK, WndKind::Button, "OK", BS_DEFPUSHBUTTON, CRect(7, 215, 67, 231), false},
      {IDCANCEL, WndKind::Button, "Annuler", 0, CRect(75, 215, 135, 231), false},
      {kApercu, WndKind::Button, "Aperçu", 0, CRect(258, 215, 318, 231), false},
  };
  return t;
}

// The transaction manager of the current document: flushing it shows what was drawn.
AcTransactionManager* transactionsDocumentCourant() {
  // Null when there is no document manager or no current document; OnApercu then skips the flush.
  AcApDocument* document = acDocManager != nullptr ? acDocManager->curDocument() : nullptr;
  return document != nullptr ? document->transactionManager() : nullptr;
}

// The value an edit of the dialog shows; null for the other controls.
double* valeurDuChamp(valeursRaccordement& v, int id) {
  // OnSaisie and montrerValeursSauf reach a field through its edit id; any other id, such as a
  // radio button, gives null, and OnSaisie then ignores the message.
  switch (id) {
    case kEditA1: return &v.parametre1;
    case kEditL1: return &v.longueur1;
    case kEditA2: return &v.parametre2;
    case kEditL2: return &v.longueur2;
    case kEditRayon: return &v.rayon;
    case kEditLongueurArc: return &v.longueurArc;
    default: return nullptr;
  }
}

// Adds an entity the preview keeps track of; false when the drawing refused it.
bool ajouterSuivi(AcDbEntity* entite, AcDbObjectIdArray& suivis) {
  // A refused entity is deleted and never tracked, so effacerApercu only sees ids that were added.
  AcDbObjectId id;
  if (addToModelSpaceGetId(entite, &id) != Acad::eOk) {
    delete entite;
    return false;
  }
  // Every tracked id is erased by the next effacerApercu.
  suivis.append(id);
  return true;
}

}  // namespace

void enregistrerModeleRaccordementClothoide() {
  zr::ui::registerTemplate(getModuleResourceHandle(), modele157());
}

// Both ranges also cover the radius and arc length edits; the arc length's EN_CHANGE reaches
// OnSaisie, which tells it apart through its own id test.
BEGIN_MESSAGE_MAP(CDlgRaccordementClothoide, CDialog)
  ON_WM_CTLCOLOR()
  ON_BN_CLICKED(kParametreA1, OnParametre1)
  ON_BN_CLICKED(kLongueur1, OnLongueur1)
  ON_BN_CLICKED(kParametreA2, OnParametre2)
  ON_BN_CLICKED(kLongueur2, OnLongueur2)
  ON_BN_CLICKED(kSymetrique, OnSymetrique)
  // Before the range, which holds its id.
  ON_EN_KILLFOCUS(kEditLongueurArc, OnLongueurArc)
  ON_CONTROL_RANGE(EN_KILLFOCUS, kEditA1, kEditL2, OnValeurChangee)
  ON_CONTROL_RANGE(EN_CHANGE, kEditA1, kEditL2, OnSaisie)
  ON_BN_CLICKED(kApercu, OnApercu)
END_MESSAGE_MAP()

CDlgRaccordementClothoide::CDlgRaccordementClothoide(CWnd* parent) : CDialog(kIddRaccordement, parent) {
  // The template has to be registered before the dialog window is created from id 157.
  enregistrerModeleRaccordementClothoide();
  // The brush lives as long as the dialog; OnCtlColor hands it back for the two line texts.
  fondLignes.CreateSolidBrush(kFondLignes);
  // The angle starts at a quarter turn and is what OnCtlColor passes to ouverturesExcessives.
  angleLignes = std::numbers::pi / 2;
}

void CDlgRaccordementClothoide::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  // The bend's values and the two read-only line texts are exchanged in both directions.
  DDX_Check(dx, kSymetrique, valeurs.symetrique);
  DDX_Text(dx, kTexteLigne1, texteLigne1);
  DDX_Text(dx, kTexteLigne2, texteLigne2);
  DDX_Text(dx, kEditA1, valeurs.parametre1);
  DDX_Text(dx, kEditL1, valeurs.longueur1);
  DDX_Text(dx, kEditRayon, valeurs.rayon);
  DDX_Text(dx, kEditLongueurArc, valeurs.longueurArc);
  DDX_Text(dx, kEditA2, valeurs.parametre2);
  DDX_Text(dx, kEditL2, valeurs.longueur2);
}

BOOL CDlgRaccordementClothoide::OnInitDialog() {
  CDialog::OnInitDialog();
  // The radio buttons, the read-only state of the edits and the second clothoid's controls are set
  // from valeurs before the dialog is shown.
  majControles();
  return TRUE;
}

HBRUSH CDlgRaccordementClothoide::OnCtlColor(CDC* dc, CWnd* control, UINT ctlColor) {
  HBRUSH brosse = CDialog::OnCtlColor(dc, control, ctlColor);
  // With no control the id is 0, which matches none of the cases.
  const int id = control != nullptr ? control->GetDlgCtrlID() : 0;
  if (id == kTexteLigne1 || id == kTexteLigne2) {
    dc->SetBkColor(kFondLignes);
    return fondLignes;
  }
  if (id == kOuverture1 || id == kOuverture2) {
    // The colour is worked out again at each repaint; majEtiquettes forces that repaint by
    // invalidating both labels.
    dc->SetTextColor(ouverturesExcessives(valeurs, angleLignes) ? kRouge : kNoir);
  }
  return brosse;
}

int CDlgRaccordementClothoide::recalculer() {
  std::string erreur;
  // On failure the message goes to a box while the window exists, and to the command line
  // otherwise.
  const int fait = recalculerRaccordement(droites, valeurs, nullptr, erreur);
  if (!fait) {
    if (IsWindow()) MessageBox(erreur, "Erreur !", MB_OK | MB_ICONWARNING);
    else acutPrintf("\n%s", erreur.c_str());
  }
  // The labels are refreshed whether the calculation succeeded or not.
  majEtiquettes();
  return fait;
}

void CDlgRaccordementClothoide::majEtiquettes() {
  if (!IsWindow()) return;
  char texte[64];
  // Each opening is shown in grades with four decimals; 64 characters are far more than this text
  // needs.
  std::snprintf(texte, sizeof texte, "Ang=%.4f gr", versUnite(valeurs.ouverture1, kUniteGrades));
  SetDlgItemText(kOuverture1, texte);
  std::snprintf(texte, sizeof texte, "Ang=%.4f gr", versUnite(valeurs.ouverture2, kUniteGrades));
  SetDlgItemText(kOuverture2, texte);
  // Their colour tells whether the openings still fit in the bend.
  GetDlgItem(kOuverture1)->Invalidate();
  GetDlgItem(kOuverture2)->Invalidate();
}

void CDlgRaccordementClothoide::majControles() {
  // A mode past kParLongueur falls back to the parameter, so exactly one radio button of each pair
  // is checked.
  if (valeurs.mode1 > kParLongueur) valeurs.mode1 = kParParametre;
  if (valeurs.mode2 > kParLongueur) valeurs.mode2 = kParParametre;
  CheckRadioButton(kParametreA1, kLongueur1, valeurs.mode1 == kParParametre ? kParametreA1 : kLongueur1);
  CheckRadioButton(kParametreA2, kLongueur2, valeurs.mode2 == kParParametre ? kParametreA2 : kLongueur2);
  // Edits are made read-only rather than disabled, so the value worked out from the other entry
  // still shows.
  auto lectureSeule = [this](int id, bool oui) {
    if (auto* edit = static_cast<CEdit*>(GetDlgItem(id))) edit->SetReadOnly(oui ? TRUE : FALSE);
  };
  // Only the edit of the chosen mode accepts typing: in parameter mode A is editable and the
  // length is read-only, and the reverse in length mode.
  lectureSeule(kEditA1, valeurs.mode1 != kParParametre);
  lectureSeule(kEditL1, valeurs.mode1 != kParLongueur);
  lectureSeule(kEditA2, valeurs.mode2 != kParParametre);
  lectureSeule(kEditL2, valeurs.mode2 != kParLongueur);
  // While the bend is symmetric, the second clothoid's choice and entries are disabled; its
  // opening label stays enabled.
  for (int id : {kParametreA2, kLongueur2, kLibelleA2, kLibelleL2, kEditL2, kEditA2}) {
    if (CWnd* c = GetDlgItem(id)) c->EnableWindow(valeurs.symetrique ? FALSE : TRUE);
  }
}

// Changing the mode only updates the controls; nothing is worked out again until an entry changes.
void CDlgRaccordementClothoide::OnParametre1() {
  valeurs.mode1 = kParParametre;
  majControles();
}
void CDlgRaccordementClothoide::OnLongueur1() {
  valeurs.mode1 = kParLongueur;
  majControles();
}
void CDlgRaccordementClothoide::OnParametre2() {
  valeurs.mode2 = kParParametre;
  majControles();
}
void CDlgRaccordementClothoide::OnLongueur2() {
  valeurs.mode2 = kParLongueur;
  majControles();
}

void CDlgRaccordementClothoide::OnSymetrique() {
  // UpdateData(TRUE) reads the check box into valeurs.symetrique before majControles uses it.
  UpdateData(TRUE);
  majControles();
}

// The edit's last change is undone before the message, then focus goes back to it so the person
// can type again.
void CDlgRaccordementClothoide::refuser(int id, const std::string& message) {
  auto* edit = static_cast<CEdit*>(GetDlgItem(id));
  if (edit != nullptr) edit->Undo();
  MessageBox(message, "Erreur !", MB_OK | MB_ICONWARNING);
  if (edit != nullptr) edit->SetFocus();
}

// The parsed value is thrown away: it only decides between 1 and 0, and UpdateData reads the text
// afterwards.
int CDlgRaccordementClothoide::validerSaisie(int id, int masque, double minimum, double maximum) {
  std::string texte;
  GetDlgItemText(id, texte);
  double valeur = 0.0;
  std::string message;
  if (validerValeur(texte.c_str(), masque, minimum, maximum, valeur, message)) return 1;
  refuser(id, message);
  return 0;
}

void CDlgRaccordementClothoide::OnValeurChangee(UINT id) {
  const int edit = static_cast<int>(id);
  // The arc length has its own kill-focus handler; any other id in the range is ignored.
  if (edit != kEditA1 && edit != kEditL1 && edit != kEditA2 && edit != kEditL2 && edit != kEditRayon) return;
  // The text is checked first, so a refused value is undone before UpdateData could read it.
  if (!validerSaisie(edit, kPositif, 0.0, kMaximumSaisie)) return;
  const valeursRaccordement avant = valeurs;
  if (!UpdateData(TRUE)) return;
  // A bend that cannot be built keeps the values it had.
  if (!recalculer()) valeurs = avant;
  // The controls then show either the new values or, after a failure, the values the bend had
  // before.
  UpdateData(FALSE);
}

void CDlgRaccordementClothoide::OnSaisie(UINT id) {
  const int edit = static_cast<int>(id);
  // The work is done on a copy, so valeurs changes only when the typed value gives a bend.
  valeursRaccordement n = valeurs;
  double* champ = valeurDuChamp(n, edit);
  if (champ == nullptr) return;
  // While the person types, a value not yet acceptable changes nothing and says nothing:
  // leaving the edit refuses it with its message.
  std::string texte, erreur;
  GetDlgItemText(edit, texte);
  const bool arc = edit == kEditLongueurArc;
  double valeur = 0.0;
  // The arc length can be 0 and at most one full circle: with a radius of 100 the largest accepted
  // value is 2π·100 ≈ 628.32.
  if (!validerValeur(texte.c_str(), arc ? kNulOuPositif : kPositif, 0.0,
                     arc ? 2.0 * std::numbers::pi * n.rayon : kMaximumSaisie, valeur, erreur))
    return;
  if (arc) {
    if (!appliquerLongueurArc(droites, valeur, n, erreur)) return;
  } else {
    *champ = valeur;
    if (!recalculerRaccordement(droites, n, nullptr, erreur)) return;
  }
  valeurs = n;
  // The edit being typed in is left alone, so its text and caret stay as the person left them.
  montrerValeursSauf(edit);
  majEtiquettes();
}

void CDlgRaccordementClothoide::montrerValeursSauf(int saisi) {
  // FALSE makes the exchange write values into the controls.
  CDataExchange dx(this, FALSE);
  for (int id : {kEditA1, kEditL1, kEditRayon, kEditLongueurArc, kEditA2, kEditL2}) {
    // valeurDuChamp returns a field for each of these six ids, so the dereference always has a
    // target.
    if (id != saisi) DDX_Text(&dx, id, *valeurDuChamp(valeurs, id));
  }
}

void CDlgRaccordementClothoide::OnLongueurArc() {
  // The same full-circle bound, taken from the current radius.
  if (!validerSaisie(kEditLongueurArc, kNulOuPositif, 0.0, 2.0 * std::numbers::pi * valeurs.rayon)) return;
  const double avant = valeurs.longueurArc;
  if (!UpdateData(TRUE)) return;
  // UpdateData has put the typed length into valeurs; it is taken out and the old one restored, so
  // appliquerLongueurArc starts from the values the bend had before.
  const double saisie = valeurs.longueurArc;
  valeurs.longueurArc = avant;
  std::string erreur;
  if (!appliquerLongueurArc(droites, saisie, valeurs, erreur)) {
    // The edit is undone and keeps the focus, and valeurs keeps its old length.
    refuser(kEditLongueurArc, erreur);
    return;
  }
  majEtiquettes();
  UpdateData(FALSE);
}

void CDlgRaccordementClothoide::OnApercu() {
  // The masque object lives until the method returns, that is until after the wait below.
  const dialogueMasque masque(*this);
  // 0 draws the preview: bare polylines with no drawing data, all tracked so the next draw or a
  // close erases them.
  dessinerRaccordement(0);
  // The graphics are flushed and the display updated so the preview shows before the wait.
  if (AcTransactionManager* transactions = transactionsDocumentCourant()) transactions->flushGraphics();
  acedUpdateDisplay();
  // The prompt of the wait that follows: one click or key shows the dialog again.
  acutPrintf("\nAperçu dessiné : cliquez ou appuyez sur une touche pour revenir au dialogue : ");
  int type = 0;
  resbuf lu{};
  // The dialog waits for one input; what was read is not used.
  acedGrRead(8, &type, &lu);
}

void CDlgRaccordementClothoide::effacerApercu() {
  // An id that cannot be opened for writing, for instance one already erased, is skipped.
  for (const AcDbObjectId& id : entitesApercu) {
    AcDbObjectPointer<AcDbEntity> entite(id, AcDb::kForWrite);
    if (entite.openStatus() == Acad::eOk) entite->erase();
  }
  // The list is emptied so a later call finds nothing left to erase.
  entitesApercu.setLogicalLength(0);
}

int CDlgRaccordementClothoide::dessinerRaccordement(int final) {
  // The dialog is read only while it is a window; an entry that fails the exchange stops here and
  // nothing is erased.
  if (IsWindow() && !UpdateData(TRUE)) return 0;
  // The earlier preview is erased first, so previews never pile up, even when the calculation
  // below then fails.
  effacerApercu();
  raccordementDroites r;
  const valeursRaccordement& v = valeurs;
  if (!calculerRaccordement(droites, v.parametre1, v.parametre2, v.longueur1, v.longueur2, v.rayon, r)) return 0;
  constexpr int kCouleurParCalque = 256;
  // The final bend uses dessinerClothoide (drawing data, annotations, a group), and those entities
  // are not tracked; the preview's polylines are.
  if (final) {
    dessinerClothoide(r.K1, kCouleurParCalque);
    dessinerClothoide(r.K2, kCouleurParCalque);
  } else {
    for (const clothoide* K : {&r.K1, &r.K2}) {
      if (AcDbPolyline* polyligne = creerPolyligneClothoideDefaut(*K, 0)) ajouterSuivi(polyligne, entitesApercu);
    }
  }
  const AcGePoint3d c(r.centre.x, r.centre.y, 0.0);
  // The 5-unit cross at the arc's centre is tracked in both modes, as is the arc below.
  ajouterSuivi(new AcDbLine(c - AcGeVector3d(kDemiCroix, 0, 0), c + AcGeVector3d(kDemiCroix, 0, 0)), entitesApercu);
  ajouterSuivi(new AcDbLine(c - AcGeVector3d(0, kDemiCroix, 0), c + AcGeVector3d(0, kDemiCroix, 0)), entitesApercu);
  // The tangent points are the starts of the two clothoids; they are kept with the whole result
  // for whoever reads the dialog after it closes.
  const AcGePoint2d t1 = r.K1.getPointDebut(), t2 = r.K2.getPointDebut();
  pointTangence1.set(t1.x, t1.y, 0.0);
  pointTangence2.set(t2.x, t2.y, 0.0);
  raccordement = r;
  // The arc is drawn only when its length is above 1e-8; at 0 the two clothoids meet with no arc
  // between them.
  if (v.longueurArc > 1e-8) ajouterSuivi(new AcDbArc(c, v.rayon, r.angleDebut, r.angleFin), entitesApercu);
  return 1;
}

void CDlgRaccordementClothoide::OnOK() {
  // A bend that does not fit between the lines is refused as a value out of range is: said on
  // the command line (a script stops there) and in a message box, the dialog left open.
  if (!UpdateData(TRUE)) return;
  std::string erreur;
  if (!verifierRaccordement(droites, valeurs, erreur)) {
    zrRefuseInput("\n%s", erreur.c_str());
    MessageBox(erreur, "Erreur !", MB_OK | MB_ICONWARNING);
    return;
  }
  // A radius under a metre fits between the lines but belongs to no road: typed in kilometres.
  constexpr double kRayonMin = 1.0;
  // When garderValeurImprobable returns false, the dialog stays open with the radius as it is, for
  // correction.
  if (!garderValeurImprobable(rayonImprobable(valeurs.rayon, kRayonMin, "« Rayon »"))) return;
  effacerApercu();
  // The dialog closes with IDOK even when the final drawing fails; raccordementDessine records
  // which case happened.
  raccordementDessine = dessinerRaccordement(1) != 0;
  EndDialog(IDOK);
}

void CDlgRaccordementClothoide::OnCancel() {
  // Cancelling erases the preview, so nothing drawn by the dialog stays in the drawing.
  effacerApercu();
  EndDialog(IDCANCEL);
}
