// Dialog 108, its template, the command-line loop of the segment slopes and C:LTER.
#include "Analyse/Plateforme/CDlgPlateforme.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "Analyse/Plateforme/calcul/plateforme.h"
#include "Analyse/Plateforme/plateformeDessin.h"
#include "Analyse/Plateforme/plateformeModeles.h"
#include "Analyse/Plateforme/calcul/volumesPlateforme.h"
#include "CDlgProgression.h"
#include "CSelectedEntity.h"
#include "CUndoMark.h"
#include "core/ads.h"
#include "db/dbid.h"
#include "dessinUtil.h"
#include "dialogueMasque.h"
#include "ed/graphics.h"
#include "ed/output.h"
#include "ed/userio.h"
#include "Terrain/listeModelesTerrainDessin.h"
#include "Terrain/calcul/modeleTerrain.h"
#include "ui/controls.h"

using zr::ui::DialogTemplate;

namespace {

// The control IDs of template 108. They must match the message map, the DDX calls and the control
// list of modele108.
enum : int {
  kIddPlateforme = 108,
  kCote = 1311,
  kDeblai = 1312,
  kRemblai = 1313,
  kSelectionPolyline = 1314,
  kAPartirMnt = 1315,
  kNouveauModele = 1316,
  kResultats3d = 1317,
  kResultats3dSepares = 1318,
  kLimites3d = 1319,
  kLimites2d = 1320,
  kIntegrer = 1321,
  kNom = 1322,
  kFixerPentes = 1326,
  kApercu = 1327,
  kFixerCote = 1328,
  kCalculerVolumes = 1374,
};

// The dialog is built in code rather than from a resource. The template must be registered, which
// the constructor does, before CDialog creates dialog 108.
DialogTemplate modele108() {
  DialogTemplate t;
  t.id = kIddPlateforme;
  t.caption = "Plateforme";
  t.rect = CRect(0, 0, 300, 250);
  t.controls = {
      {IDC_STATIC, WndKind::Static, "Nom Plateforme", 0, CRect(7, 9, 80, 21), false},
      {kNom, WndKind::Edit, "", 0, CRect(84, 7, 200, 21), false},
      {kSelectionPolyline, WndKind::Button, "Selection polyline", 0, CRect(7, 27, 100, 41), false},
      {kAPartirMnt, WndKind::Button, "A partir d'un MNT", 0, CRect(106, 27, 200, 41), false},
      {IDC_STATIC, WndKind::Static, "Cote plateforme fixée à", 0, CRect(7, 49, 100, 61), false},
      {kCote, WndKind::Edit, "", 0, CRect(106, 47, 160, 61), false},
      {kFixerCote, WndKind::Button, "Fixer !!!", 0, CRect(166, 47, 200, 61), false},
      {IDC_STATIC, WndKind::GroupBox, "Pentes par défaut", 0, CRect(7, 67, 200, 111), false},
      {IDC_STATIC, WndKind::Static, "Déblais", 0, CRect(14, 79, 60, 91), false},
      {kDeblai, WndKind::Edit, "", 0, CRect(64, 77, 110, 91), false},
      {IDC_STATIC, WndKind::Static, "%", 0, CRect(114, 79, 124, 91), false},
      {IDC_STATIC, WndKind::Static, "Remblais", 0, CRect(14, 95, 60, 107), false},
      {kRemblai, WndKind::Edit, "", 0, CRect(64, 93, 110, 107), false},
      {IDC_STATIC, WndKind::Static, "%", 0, CRect(114, 95, 124, 107), false},
      {kFixerPentes, WndKind::Button, "Fixer pentes", 0, CRect(130, 77, 195, 91), false},
      {kApercu, WndKind::Button, "Aperçu", 0, CRect(7, 117, 100, 131), false},
      {kCalculerVolumes, WndKind::Button, "Calculer volumes déblais / remblais", 0, CRect(106, 117, 293, 131), false},
      {IDC_STATIC, WndKind::Static, "Après calcul:", 0, CRect(7, 137, 100, 149), false},
      {kNouveauModele, WndKind::CheckBox, "Créer un nouveau modele de terrain", BS_AUTOCHECKBOX,
       CRect(14, 151, 290, 163), false},
      {kResultats3d, WndKind::CheckBox, "Placer les résultats en 3D", BS_AUTOCHECKBOX, CRect(14, 165, 290, 177),
       false},
      {kResultats3dSepares, WndKind::CheckBox, "Placer les résultats en 3d séparèment", BS_AUTOCHECKBOX,
       CRect(14, 179, 290, 191), false},
      {kLimites3d, WndKind::CheckBox, "Dessiner les limites des terrassements en 3D", BS_AUTOCHECKBOX,
       CRect(14, 193, 290, 205), false},
      {kLimites2d, WndKind::CheckBox, "Dessiner les limites des terrassements en 2D", BS_AUTOCHECKBOX,
       CRect(14, 207, 290, 219), false},
      {kIntegrer, WndKind::CheckBox, "Intégrer les terrassements dans le MNT de référence", BS_AUTOCHECKBOX,
       CRect(14, 221, 290, 233), false},
      {IDOK, WndKind::Button, "OK", BS_DEFPUSHBUTTON, CRect(240, 7, 293, 21), false},
      {IDCANCEL, WndKind::Button, "Cancel", 0, CRect(240, 27, 293, 41), false},
  };
  return t;
}

// Draws the platform's edge e as a transient vector.
void tracer(const plateforme& moteur, int e, int couleur, int surbrillance) {
  AcGePoint3d a, b;
  // An edge whose ends cannot be read draws nothing.
  if (!moteur.extremitesArete(e, a, b)) return;
  const ads_point pa = {a.x, a.y, a.z}, pb = {b.x, b.y, b.z};
  // A non-zero `surbrillance` draws the vector highlighted. The vector is temporary and is cleared
  // by the next redraw.
  acedGrDraw(pa, pb, couleur, surbrillance);
}

// A slope in percent asked on the command line: 1 with a value typed, 0 on Enter (the shown
// value kept), -1 on a cancel.
int demanderPente(const char* format, double pourCent, double* resultat) {
  char invite[160];
  // The format takes the shown value once; with 2.5 the prompt reads "< 2.5000 %>".
  std::snprintf(invite, sizeof invite, format, pourCent);
  double valeur = pourCent;
  // `valeur` is preset, and with no acedInitGet before this call, Enter returns RTNONE rather than
  // an error.
  const int st = acedGetReal(invite, &valeur);
  if (st == RTNONE) return 0;
  if (st != RTNORM) return -1;
  *resultat = valeur;
  return 1;
}

// What a pick on an edge does in the segment loop: ask its slopes, mark it calculable, or mark it
// not calculable.
enum modeSegments { kValeurs, kCalculable, kNonCalculable };

}  // namespace

// Called from each construction of CDlgPlateforme, so the template is registered again every time
// the dialog is made.
void enregistrerModelePlateforme() { zr::ui::registerTemplate(getModuleResourceHandle(), modele108()); }

BEGIN_MESSAGE_MAP(CDlgPlateforme, CDialog)
  ON_BN_CLICKED(kSelectionPolyline, OnSelectionPolyline)
  ON_BN_CLICKED(kAPartirMnt, OnAPartirMnt)
  ON_BN_CLICKED(kFixerCote, OnFixerCote)
  ON_BN_CLICKED(kFixerPentes, OnFixerPentes)
  ON_BN_CLICKED(kApercu, OnApercu)
  ON_BN_CLICKED(kCalculerVolumes, OnCalculerVolumes)
END_MESSAGE_MAP()

CDlgPlateforme::CDlgPlateforme(CWnd* parent) : CDialog(kIddPlateforme, parent) { enregistrerModelePlateforme(); }

// Each of the six check boxes adds its own plateforme flag. Flags from boxes left unchecked stay
// off.
int CDlgPlateforme::drapeaux() const {
  int d = 0;
  if (nouveauModele) d |= plateforme::kAjouterModele;
  if (limites2d) d |= plateforme::kLignes2d;
  if (limites3d) d |= plateforme::kContours3d;
  if (resultats3dSepares) d |= plateforme::kFaces3dSeparees;
  if (resultats3d) d |= plateforme::kFacesProjet;
  if (integrer) d |= plateforme::kIntegrer;
  return d;
}

// The bounds accept only non-negative percentages. An out-of-range value makes UpdateData(TRUE)
// fail, which the handlers treat as a stop.
void CDlgPlateforme::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Text(dx, kCote, cote);
  DDX_Check(dx, kNouveauModele, nouveauModele);
  DDX_Check(dx, kIntegrer, integrer);
  DDX_Check(dx, kLimites2d, limites2d);
  DDX_Check(dx, kLimites3d, limites3d);
  DDX_Text(dx, kNom, nom);
  DDX_Text(dx, kDeblai, deblaiPourCent);
  DDV_MinMaxDouble(dx, deblaiPourCent, 0.0, 1e36);
  DDX_Text(dx, kRemblai, remblaiPourCent);
  DDV_MinMaxDouble(dx, remblaiPourCent, 0.0, 1e36);
  DDX_Check(dx, kResultats3dSepares, resultats3dSepares);
  DDX_Check(dx, kResultats3d, resultats3d);
}

void CDlgPlateforme::appliquerPentes() {
  // The percentages become fractions for the engine; for example, 50 % becomes 0.5.
  moteur->penteDeblai = deblaiPourCent / 100.0;
  moteur->penteRemblai = remblaiPourCent / 100.0;
}

void CDlgPlateforme::avertirSansPlateforme() {
  MessageBox("Attention, sélectionnez d'abord votre plateforme", "erreur", MB_OK | MB_ICONWARNING);
}

void CDlgPlateforme::OnSelectionPolyline() {
  // The mask object lives until the handler returns, covering the whole selection.
  const dialogueMasque masque(*this);
  CSelectedPolyline polyligne;
  // A contour needs at least three vertices; with fewer, the engine is left unchanged.
  if (!polyligne.selectPolyline("\nSelectionnez le contour") || polyligne.vertexCount() <= 2) return;
  AcGePoint3dArray contour;
  for (int i = 0; i < polyligne.vertexCount(); ++i) {
    AcGePoint3d p;
    // A vertex that cannot be read is skipped, so the contour may hold fewer points than the
    // polyline.
    if (polyligne.getVertex(i, p)) contour.append(p);
  }
  moteur->nouveauContour(contour);
}

void CDlgPlateforme::OnAPartirMnt() {
  std::unique_ptr<modeleTerrain> copie(choisirModeleTerrain("Modele de terrain à transformer en plateforme"));
  if (!copie) return;
  moteur->nouveauModele(tinDepuisModele(*copie));
}

void CDlgPlateforme::OnFixerCote() {
  if (!UpdateData(TRUE)) return;
  // Unlike OnFixerPentes, this handler reads the controls before checking that a platform exists.
  if (moteur->modele() == nullptr) {
    avertirSansPlateforme();
    return;
  }
  moteur->fixerCote(cote);
}

void CDlgPlateforme::OnFixerPentes() {
  if (moteur->modele() == nullptr) {
    avertirSansPlateforme();
    return;
  }
  if (!UpdateData(TRUE)) return;
  appliquerPentes();
  const dialogueMasque masque(*this);
  // A platform from a terrain model has no drawn outline: its border is drawn for the picks.
  AcDbObjectIdArray temporaires;
  // These temporary lines are drawn only when there is no contour. They are erased after the loop,
  // on every way out of it.
  if (moteur->contour.isEmpty()) {
    for (int e : moteur->aretesBord()) {
      AcGePoint3d a, b;
      moteur->extremitesArete(e, a, b);
      AcDbObjectId id;
      if (addLine2d(a.x, a.y, b.x, b.y, &id, 1) == Acad::eOk) temporaires.append(id);
    }
  }
  modeSegments mode = kValeurs;
  for (;;) {
    const char* invite = nullptr;
    std::string mots;
    switch (mode) {
      case kValeurs:
        // Each mode's keyword list leaves out the current mode's keyword and adds "Valeurs" when
        // another mode is active.
        invite = "\nQuitter Reset Calculable NonCalculable Afficher TCal TNcal<Selectionnez un segment>:";
        mots = "Quitter Reset Afficher Calculable NonCalculable TC TN";
        break;
      case kCalculable:
        invite = "\nQuitter Reset NonCalculable Afficher Valeurs TCal TNcal <Selectionnez un segment>:";
        mots = "Valeurs Quitter Reset Afficher NonCalculable TC TN";
        break;
      case kNonCalculable:
        invite = "\nQuitter Reset Calculable Afficher Valeurs TCal TNcal <Selectionnez un segment>:";
        mots = "Valeurs Quitter Reset Afficher Calculable TC TN";
        break;
    }
    // acedInitGet applies only to the next input call, so the keywords are set again before every
    // pick.
    acedInitGet(RSG_NONULL, mots.c_str());
    ads_name entite;
    ads_point pointe;
    const int st = acedEntSel(invite, entite, pointe);
    // A cancel (or the end of a script) leaves the loop: asking again would never end.
    if (st == RTCAN) break;
    if (st == RTKWORD) {
      char mot[140] = "";
      // Retrieves which keyword was entered.
      acedGetInput(mot);
      const std::string k(mot);
      if (k == "Quitter") break;
      if (k == "Afficher") {
        // The redraw clears earlier vectors. Each border edge is then drawn in colour 1, drawn
        // over highlighted when it has its own slopes, and drawn over in colour 0 when it is not
        // calculable.
        acedRedraw(nullptr, 1);
        for (int e : moteur->aretesBord()) {
          AcGePoint3d a, b;
          moteur->extremitesArete(e, a, b);
          tracer(*moteur, e, 1, 0);
          if (moteur->chercherPentes(a, b, nullptr)) tracer(*moteur, e, 1, 1);
          if (moteur->estNonCalculable(a, b, nullptr)) tracer(*moteur, e, 0, 0);
        }
      } else if (k == "Calculable") {
        mode = kCalculable;
      } else if (k == "NonCalculable") {
        mode = kNonCalculable;
      } else if (k == "Valeurs") {
        mode = kValeurs;
      } else if (k == "Reset") {
        moteur->oublierReglagesSegments();
      } else if (k == "TC") {
        moteur->toutCalculable();
      } else if (k == "TN") {
        moteur->toutNonCalculable();
      }
      // Returns to the prompt with the mode that may just have changed.
      continue;
    }
    // Any status other than a pick asks again.
    if (st != RTNORM) continue;
    // The border edge nearest the picked point; a negative value means there is none.
    const int e = moteur->bordLePlusProche(pointe);
    if (e < 0) continue;
    // The chosen edge is shown highlighted in colour 3 while it is being edited.
    tracer(*moteur, e, 3, 1);
    AcGePoint3d a, b;
    moteur->extremitesArete(e, a, b);
    if (mode == kValeurs) {
      pentesSegment p;
      // The edge's slopes are fractions, shown and typed as percentages.
      moteur->getPentes(a, b, p);
      double deblai = p.deblai * 100.0, remblai = p.remblai * 100.0;
      const int r1 = demanderPente("\nPente en déblais < %.4f %%>", deblai, &deblai);
      if (r1 < 0) continue;
      const int r2 = demanderPente("\nPente en Remblais < %.4f %%>", remblai, &remblai);
      // Pressing Enter at both prompts keeps the slopes; typing one value stores both; a cancel at
      // either prompt stores nothing.
      if (r2 < 0 || (r1 == 0 && r2 == 0)) continue;
      // The sign is dropped, so a typed -3 is stored as 0.03.
      p.deblai = std::fabs(deblai) / 100.0;
      p.remblai = std::fabs(remblai) / 100.0;
      moteur->setPentes(a, b, p);
    } else if (mode == kCalculable) {
      moteur->rendreCalculable(a, b);
    } else {
      moteur->rendreNonCalculable(a, b);
    }
  }
  eraseEntities(temporaires);
}

void CDlgPlateforme::OnApercu() {
  // Without a platform this handler returns silently, unlike the other buttons.
  if (moteur->modele() == nullptr) return;
  if (!UpdateData(TRUE)) return;
  moteur->modele()->nom = nom;
  appliquerPentes();
  // Only the drawing flags are kept, so a preview neither adds a terrain model nor integrates into
  // the reference one.
  const int d = drapeaux() & (plateforme::kLignes2d | plateforme::kContours3d | plateforme::kFaces3dSeparees |
                              plateforme::kFacesProjet);
  const dialogueMasque masque(*this);
  AcDbObjectIdArray ids;
  calculerPlateforme(*moteur, getModeleTerrainCourant(), d, &ids);
  int reponse = 0;
  // The answer is not checked, so Enter, a number or a cancel all lead to the erasing.
  acedGetInt("\nAppuyez sur entrée pour continuer : ", &reponse);
  eraseEntities(ids);
}

void CDlgPlateforme::OnCalculerVolumes() {
  // The controls are read: the volumes are those of the slopes shown.
  if (!UpdateData(TRUE)) return;
  CDlgProgression progression;
  progression.create(this);
  appliquerPentes();
  modeleTerrain* reference = getModeleTerrainCourant();
  // The slopes were already applied to the engine before this check, even when it returns.
  if (reference == nullptr || moteur->modele() == nullptr) return;
  double deblai = 0.0, remblai = 0.0;
  suiviCalculDialogue suivi(&progression);
  const int r = calculerVolumesPlateforme(*moteur, *reference, suivi, &deblai, &remblai);
  progression.DestroyWindow();
  // Only an empty reference gets a message; any other status that is not a success closes without
  // one.
  if (r == kReferenceVide) {
    MessageBox("Rien a calculer", "erreur", MB_OK | MB_ICONWARNING);
    return;
  }
  if (r != kVolumesCalcules) return;
  char texte[200];
  std::snprintf(texte, sizeof texte, "Volume déblais =%.2f m3\nVolume remblais  =%.2f m3", deblai, remblai);
  MessageBox(texte, "Resultats", MB_OK);
}

void CDlgPlateforme::OnOK() {
  if (!UpdateData(TRUE)) return;
  // The name goes to the model only when there is one, and the slopes are stored, because lspLter
  // calculates from the engine after the dialog closes.
  if (moteur->modele() != nullptr) moteur->modele()->nom = nom;
  appliquerPentes();
  EndDialog(IDOK);
}

// The daylight lines of LTER are exact: every slope plane of the platform model is intersected
// with every terrain triangle, bounded by the corner lines between neighbouring edges, and kept
// in 3D as faces of a project model. ENTREESTERRE (`calculerEntreesEnTerre`) draws
// them for a single straight edge at a given altitude, with no platform model and so no corners:
// it samples sections across the edge at a step and joins flat lines, a sketch rather than an
// earthwork.
int lspLter() {
  // The engine outlives the dialog, which only holds a pointer to it. What the dialog sets is
  // still there for calculerPlateforme.
  plateforme moteur;
  int drapeaux = 0;
  {
    // The resource guard covers only the dialog and is released before the drawing.
    const CModuleResourceGuard ressources;
    CDlgPlateforme dialogue;
    dialogue.moteur = &moteur;
    // A cancel draws nothing and still returns RTNORM.
    if (dialogue.DoModal() != IDOK) return RTNORM;
    drapeaux = dialogue.drapeaux();
  }
  AcDbObjectIdArray ids;
  calculerPlateforme(moteur, getModeleTerrainCourant(), drapeaux, &ids);
  // The entities made are gathered in one anonymous group, and only when there are some.
  if (!ids.isEmpty()) getOrCreateGroup(ids, "*");
  return RTNORM;
}
