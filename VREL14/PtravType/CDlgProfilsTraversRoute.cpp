// Dialog 156 "Profils en travers Route" over one road parameter set, and editerParamsRoute.
#include <cmath>
#include <string>
#include <vector>

#include "CUndoMark.h"
#include "bornesStockage.h"
#include "champsPtravDialogue.h"
#include "dialogueUtil.h"
#include "uniteProbable.h"
#include "dialoguesPtravType.h"
#include "paramsPtravDialogue.h"
#include "PtravType/calcul/paramsPtravType.h"
#include "ui/controls.h"
#include "ui/dialog.h"

namespace {

// Edits one road parameter set in a modal dialog and writes the dialog's values back only on OK.
// OnInitDialog copies the set's fields into the dialog's own values: two valeursVoie sides and the
// single fields. DoDataExchange moves those values to and from the boxes, with their checks. OnOK
// writes them back, lengths as absolute values, after every check passes and taillesPlausibles has
// each improbable size confirmed. The ditch, slope and berm buttons edit the set's layer record
// directly, which is why editerParamsRoute hands the dialog a copy and assigns it back only on
// IDOK.
enum : int {
  kDecapage = 1180, kCorpsChaussee = 1178, kTpcLargeurGauche = 1290, kTpcLargeurDroite = 1292, kTpcPenteGauche = 1207,
  kTpcPenteDroite = 1238, kDiametreBuse = 1287, kFosses = 1186, kTalus = 1291, kBanqDeblais = 1288,
  kCaseBanqDeblais = 1293, kBanqRemblais = 1294, kCaseBanqRemblais = 1295
};

// The boxes of one carriageway side, in the order of `voieRoute`'s fields.
struct boitesVoie {
  int largeur, origine, pente, surlargeur, penteSurlargeurDeblai, penteSurlargeurRemblai, accotement, penteAccotement;
};
// Each list gives one side's box identifiers in field order; echanger pairs them by position, so a
// number out of place would exchange the wrong field.
constexpr boitesVoie kGauche = {1289, 1194, 1204, 1213, 1219, 1224, 1230, 1235};
constexpr boitesVoie kDroite = {1165, 1200, 1210, 1215, 1217, 1221, 1227, 1232};

// One side's values while the dialog runs.
struct valeursVoie {
  double largeur = 0, origine = 0, pente = 0, surlargeur = 0, penteSurlargeurDeblai = 0, penteSurlargeurRemblai = 0,
         accotement = 0, penteAccotement = 0;

  // Copies every field unchanged, signs included, so the boxes show exactly what the set holds.
  void lire(const voieRoute& v) {
    largeur = v.largeur;
    origine = v.origine;
    pente = v.pente;
    surlargeur = v.surlargeur;
    penteSurlargeurDeblai = v.penteSurlargeurDeblai;
    penteSurlargeurRemblai = v.penteSurlargeurRemblai;
    accotement = v.accotement;
    penteAccotement = v.penteAccotement;
  }
  // Widths, origin, widening and shoulder as checked (0 or more); falls with their signs. A set
  // read from an older drawing may hold a negative width: it is shown as it stands, and must be
  // mended before OK.
  void ecrire(voieRoute& v) const {
    v.largeur = std::fabs(largeur);
    v.origine = std::fabs(origine);
    v.pente = pente;
    v.surlargeur = std::fabs(surlargeur);
    v.penteSurlargeurDeblai = penteSurlargeurDeblai;
    v.penteSurlargeurRemblai = penteSurlargeurRemblai;
    v.accotement = std::fabs(accotement);
    v.penteAccotement = penteAccotement;
  }
  // `cote`: "à gauche" or "à droite", after the field's label in the refusals.
  void echanger(CDataExchange* dx, const boitesVoie& b, const char* cote) {
    // Builds the label used in refusals: with cote "à gauche", champ("Largeur (m)") gives "«
    // Largeur (m) » à gauche".
    const auto champ = [cote](const char* libelle) { return std::string("« ") + libelle + " » " + cote; };
    saisirLongueur(dx, b.largeur, largeur, champ("Largeur (m)"));
    saisirLongueur(dx, b.origine, origine, champ("Origine (m)"));
    saisirPente(dx, b.pente, pente, champ("Pente (m/m)"));
    saisirLongueur(dx, b.surlargeur, surlargeur, champ("Surlargeur (m)"));
    saisirPente(dx, b.penteSurlargeurDeblai, penteSurlargeurDeblai, champ("Pente surlargeur en déblais (m/m)"));
    saisirPente(dx, b.penteSurlargeurRemblai, penteSurlargeurRemblai, champ("Pente Surlargeur en remblais (m/m)"));
    saisirLongueur(dx, b.accotement, accotement, champ("Accotement (m)"));
    saisirPente(dx, b.penteAccotement, penteAccotement, champ("Pente Accotement (m/m)"));
  }
};

class CDlgProfilsTraversRoute : public CDialog {
 public:
  // route must stay valid until the dialog ends: every handler reads it and OnOK writes through
  // it.
  CDlgProfilsTraversRoute(CWnd* parent, paramsPtravRoute* route) : CDialog(idPtrav::kIddRoute, parent), route_(route) {
    enregistrerModelesDialoguesPtrav();
  }

  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    gauche_.lire(route_->voieGauche);
    droite_.lire(route_->voieDroite);
    decapage_ = route_->decapage;
    corpsChaussee_ = route_->corpsChaussee;
    tpcLargeurGauche_ = route_->tpcLargeurGauche;
    tpcLargeurDroite_ = route_->tpcLargeurDroite;
    tpcPenteGauche_ = route_->tpcPenteGauche;
    tpcPenteDroite_ = route_->tpcPenteDroite;
    diametreBuse_ = route_->diametreBuse;
    // Any non-zero flag shows as a ticked box; the dialog keeps the flags as 0 or 1 from here on.
    banquettesDeblai_ = route_->type.banquettesDeblai != 0 ? 1 : 0;
    banquettesRemblai_ = route_->type.banquettesRemblai != 0 ? 1 : 0;
    // Pushes the values just read into the boxes; the berm buttons are enabled only after this
    // exchange.
    UpdateData(FALSE);
    // Each berm button is usable only while its check box is ticked, and OnCaseDeblais and
    // OnCaseRemblais keep it so afterwards.
    boutonRemblais_.EnableWindow(banquettesRemblai_);
    boutonDeblais_.EnableWindow(banquettesDeblai_);
    return TRUE;
  }

  void DoDataExchange(CDataExchange* dx) override {
    CDialog::DoDataExchange(dx);
    // The buttons are attached before any value is exchanged, so the enabling calls in
    // OnInitDialog and the check handlers reach real controls.
    DDX_Control(dx, kBanqRemblais, boutonRemblais_);
    DDX_Control(dx, kBanqDeblais, boutonDeblais_);
    gauche_.echanger(dx, kGauche, "à gauche");
    droite_.echanger(dx, kDroite, "à droite");
    DDX_Text(dx, kDecapage, decapage_);
    // Stripping is checked against its fixed range instead of going through saisirLongueur, and
    // OnOK stores it without fabs.
    DDV_MinMaxDouble(dx, decapage_, kDecapageMin, kDecapageMax);
    saisirLongueur(dx, kCorpsChaussee, corpsChaussee_, "« Hauteur corps de chaussée (m) »");
    saisirLongueur(dx, kTpcLargeurGauche, tpcLargeurGauche_, "« Largeur (m) » du terre plein central à gauche");
    saisirLongueur(dx, kTpcLargeurDroite, tpcLargeurDroite_, "« Largeur (m) » du terre plein central à droite");
    saisirPente(dx, kTpcPenteGauche, tpcPenteGauche_, "« Pente (m/m) » du terre plein central à gauche");
    saisirPente(dx, kTpcPenteDroite, tpcPenteDroite_, "« Pente (m/m) » du terre plein central à droite");
    saisirLongueur(dx, kDiametreBuse, diametreBuse_, "« Diam Buse (m) »");
    DDX_Check(dx, kCaseBanqDeblais, banquettesDeblai_);
    DDX_Check(dx, kCaseBanqRemblais, banquettesRemblai_);
  }

  void OnOK() override {
    // A refused box makes UpdateData(TRUE) fail; returning without CDialog::OnOK keeps the dialog
    // open and leaves the set untouched.
    if (!UpdateData(TRUE) || !taillesPlausibles()) return;
    gauche_.ecrire(route_->voieGauche);
    droite_.ecrire(route_->voieDroite);
    route_->corpsChaussee = std::fabs(corpsChaussee_);
    route_->tpcLargeurGauche = std::fabs(tpcLargeurGauche_);
    route_->tpcLargeurDroite = std::fabs(tpcLargeurDroite_);
    route_->tpcPenteGauche = tpcPenteGauche_;
    route_->tpcPenteDroite = tpcPenteDroite_;
    route_->diametreBuse = std::fabs(diametreBuse_);
    // The berm flags go back as 0 or 1, whatever non-zero value the set held before.
    route_->type.banquettesDeblai = banquettesDeblai_;
    route_->type.banquettesRemblai = banquettesRemblai_;
    route_->decapage = decapage_;
    CDialog::OnOK();
  }

 protected:
  // Sizes the set keeps but no road has, each said naming its field and the likely unit, and kept
  // only when confirmed; the first one declined keeps the dialog open.
  bool taillesPlausibles() const {
    // What no road reaches: a lane or a central reserve over 50 m, a widening, shoulder, stripping,
    // pavement or pipe over 20 m.
    constexpr double kVoieMax = 50.0, kBordMax = 20.0;
    // Gives four warnings per side, comparing the sizes of width, origin, widening and shoulder so
    // that a negative value is judged by its size.
    const auto voie = [](const valeursVoie& v, const char* cote) {
      const auto champ = [cote](const char* libelle) { return std::string("« ") + libelle + " » " + cote; };
      return std::vector<std::string>{tailleImprobable(std::fabs(v.largeur), kVoieMax, champ("Largeur (m)")),
                                      tailleImprobable(std::fabs(v.origine), kVoieMax, champ("Origine (m)")),
                                      tailleImprobable(std::fabs(v.surlargeur), kBordMax, champ("Surlargeur (m)")),
                                      tailleImprobable(std::fabs(v.accotement), kBordMax, champ("Accotement (m)"))};
    };
    std::vector<std::string> avertissements = voie(gauche_, "à gauche");
    for (const std::string& a : voie(droite_, "à droite")) avertissements.push_back(a);
    for (const std::string& a :
         {tailleImprobable(decapage_, kBordMax, "« Décapage (m) »"),
          tailleImprobable(corpsChaussee_, kBordMax, "« Hauteur corps de chaussée (m) »"),
          tailleImprobable(tpcLargeurGauche_, kVoieMax, "« Largeur (m) » du terre plein central à gauche"),
          tailleImprobable(tpcLargeurDroite_, kVoieMax, "« Largeur (m) » du terre plein central à droite"),
          tailleImprobable(diametreBuse_, kBordMax, "« Diam Buse (m) »")})
      avertissements.push_back(a);
    // Warnings are asked in order: left side, right side, then the single fields. The first one
    // declined ends the loop, so later ones are never asked.
    for (const std::string& a : avertissements)
      if (!garderValeurImprobable(a)) return false;
    return true;
  }

  // These handlers edit the layer record of the set at once, outside DoDataExchange. A Cancel
  // still discards them because editerParamsRoute works on a copy.
  void OnFosses() { editerFosses(route_->type); }
  void OnTalus() { editerTalus(route_->type); }
  void OnBanquettesDeblais() { editerBanquettesDeblais(route_->type); }
  void OnBanquettesRemblais() { editerBanquettesRemblais(route_->type); }
  void OnCaseDeblais() {
    // Reads the boxes to learn the new tick before the button follows it.
    UpdateData(TRUE);
    boutonDeblais_.EnableWindow(banquettesDeblai_ != 0);
  }
  void OnCaseRemblais() {
    UpdateData(TRUE);
    boutonRemblais_.EnableWindow(banquettesRemblai_ != 0);
  }

 private:
  // Not owned. It points at the copy made by editerParamsRoute.
  paramsPtravRoute* route_;
  CButton boutonRemblais_;
  CButton boutonDeblais_;
  valeursVoie gauche_, droite_;
  double decapage_ = 0, corpsChaussee_ = 0, tpcLargeurGauche_ = 0, tpcLargeurDroite_ = 0, tpcPenteGauche_ = 0,
         tpcPenteDroite_ = 0, diametreBuse_ = 0;
  int banquettesDeblai_ = 0, banquettesRemblai_ = 0;
  DECLARE_MESSAGE_MAP()
};

// The check boxes only enable their buttons here; their values reach the set in OnOK.
BEGIN_MESSAGE_MAP(CDlgProfilsTraversRoute, CDialog)
  ON_BN_CLICKED(kFosses, OnFosses)
  ON_BN_CLICKED(kTalus, OnTalus)
  ON_BN_CLICKED(kBanqDeblais, OnBanquettesDeblais)
  ON_BN_CLICKED(kBanqRemblais, OnBanquettesRemblais)
  ON_BN_CLICKED(kCaseBanqDeblais, OnCaseDeblais)
  ON_BN_CLICKED(kCaseBanqRemblais, OnCaseRemblais)
END_MESSAGE_MAP()

}  // namespace

// Returns true and replaces route only when the dialog ends with OK; otherwise route is left
// exactly as it was, including the changes made through the ditch, slope and berm dialogs.
bool editerParamsRoute(paramsPtravRoute& route) {
  // Held until the function returns, so DoModal runs under it.
  const CModuleResourceGuard ressources;
  // The dialog and the ditch, slope and berm dialogs it opens work on this copy.
  paramsPtravRoute copie(route);
  CDlgProfilsTraversRoute dialogue(nullptr, &copie);
  if (dialogue.DoModal() != IDOK) return false;
  // The whole copy is assigned, so the checked boxes and the record edited by the sub-dialogs
  // arrive together.
  route = copie;
  return true;
}
