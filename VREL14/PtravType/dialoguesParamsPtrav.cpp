// The dialogs over a layer record's ditches (140), side slopes (138) and berms (141, 149), the
// pictures that explain the berm values (144, 145, 148, 163), and the record's four editing
// operations. Each dialog works on members copied from the record; only OK writes them back.
#include <cstddef>
#include <cstring>
#include <string>
#include <utility>

#include "CUndoMark.h"
#include "bornesStockage.h"
#include "champsPtravDialogue.h"
#include "dialogueUtil.h"
#include "uniteProbable.h"
#include "dialoguesPtravType.h"
#include "paramsPtravDialogue.h"
#include "PtravType/calcul/paramsPtravType.h"
#include "ui/dc.h"
#include "ui/dialog.h"

using namespace idPtrav;

namespace {

// The bound of every size and slope of these dialogs: the one the record's reader checks
// (verificationPtravType.h).
constexpr double kInfini = kValeurMaxSaisie;

// One ditch column of dialog 140. The boxes a column lacks (0) are neither shown nor read, so
// their fields keep their values.
struct colonneFosse {
  int liste;
  int h1, a, largeur, b, h2, largeurMax, largeurBerme, penteBerme, decalage;
};
constexpr colonneFosse kColonnes[3] = {
    {1298, 1257, 1258, 1158, 1174, 1181, 1188, 1196, 1203, 0},  // at the ends of the section
    {1296, 1259, 1261, 1172, 1208, 1211, 1214, 0, 0, 1216},     // at the foot of fill slopes
    {1297, 1264, 1266, 1218, 1220, 1222, 1225, 0, 0, 1228},     // at the crest of cut slopes
};

// The values of one ditch while the dialog runs.
struct valeursFosse {
  int cotes = -1;
  double h1 = 0, a = 0, largeur = 0, b = 0, h2 = 0, largeurMax = 0, largeurBerme = 0, penteBerme = 0, decalage = 0;

  void lire(const paramsFosse& f) {
    cotes = f.getCotes();
    h1 = f.h1;
    a = f.a;
    largeur = f.largeur;
    b = f.b;
    h2 = f.h2;
    largeurMax = f.largeurMax;
    largeurBerme = f.largeurBerme;
    penteBerme = f.penteBerme;
    decalage = f.decalage;
  }
  void ecrire(paramsFosse& f, const colonneFosse& c) const {
    // No side chosen (a mask the list does not hold) keeps the record's.
    if (cotes >= 0) f.setCotes(cotes);
    f.h1 = h1;
    f.a = a;
    f.largeur = largeur;
    f.b = b;
    f.h2 = h2;
    f.largeurMax = largeurMax;
    if (c.largeurBerme != 0) f.largeurBerme = largeurBerme;
    if (c.penteBerme != 0) f.penteBerme = penteBerme;
    if (c.decalage != 0) f.decalage = decalage;
  }
};

// The ditches' names after a field's label in the refusals, column by column.
constexpr const char* kNomsFosses[3] = {"des fossés aux extrémités", "des fossés en pieds de talus",
                                        "des fossés de crête"};

// A size of a ditch (depth, run, width, offset): metres, 0 or more, refused otherwise naming the
// field; a negative size would turn the ditch inside out and change the volumes without a word.
// The berm's gradient is signed, within the typed values' bound.
void tailleFosse(CDataExchange* dx, int id, double& valeur, const char* libelle, int colonne) {
  if (id == 0) return;
  saisirLongueur(dx, id, valeur, std::string("« ") + libelle + " » " + kNomsFosses[colonne]);
}
void penteFosse(CDataExchange* dx, int id, double& valeur) {
  if (id == 0) return;
  DDX_Text(dx, id, valeur);
  DDV_MinMaxDouble(dx, valeur, -kInfini, kInfini);
}

// Dialog 140 "Paramètres des fossés".
class CDlgFossesPtrav : public CDialog {
 public:
  explicit CDlgFossesPtrav(const paramsPtravType& p) : CDialog(kIddFosses, nullptr) {
    enregistrerModelesDialoguesPtrav();
    fosses_[0].lire(p.fosseExtremites);
    fosses_[1].lire(p.fossePiedTalus);
    fosses_[2].lire(p.fosseCrete);
  }
  void ecrire(paramsPtravType& p) const {
    fosses_[0].ecrire(p.fosseExtremites, kColonnes[0]);
    fosses_[1].ecrire(p.fossePiedTalus, kColonnes[1]);
    fosses_[2].ecrire(p.fosseCrete, kColonnes[2]);
  }

  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    for (const colonneFosse& c : kColonnes) {
      auto* liste = static_cast<CComboBox*>(GetDlgItem(c.liste));
      if (liste == nullptr) continue;
      // The item's index is the side mask.
      for (const char* cotes : {"Jamais", "Gauche Seulement", "Droite Seulement", "Toujours"}) liste->AddString(cotes);
    }
    UpdateData(FALSE);
    return TRUE;
  }

  // Sizes of a ditch over 20 m: no road has one, a unit mistake does; each said and kept only when
  // confirmed, the first one declined keeping the dialog open.
  void OnOK() override {
    if (!UpdateData(TRUE)) return;
    constexpr double kFosseMax = 20.0;
    for (int i = 0; i < 3; ++i) {
      const colonneFosse& c = kColonnes[i];
      const valeursFosse& v = fosses_[i];
      const std::pair<int, std::pair<double, const char*>> tailles[] = {
          {c.h1, {v.h1, "Hauteur H1 (m)"}},         {c.a, {v.a, "A (m)"}},
          {c.largeur, {v.largeur, "Largeur (m)"}},  {c.b, {v.b, "B (m)"}},
          {c.h2, {v.h2, "Hauteur H2 (m)"}},         {c.largeurMax, {v.largeurMax, "Largeur Maximale (m)"}},
          {c.largeurBerme, {v.largeurBerme, "Largeur Berme (m)"}}, {c.decalage, {v.decalage, "Décalage (m)"}}};
      for (const auto& [id, taille] : tailles) {
        if (id == 0) continue;
        const std::string champ = std::string("« ") + taille.second + " » " + kNomsFosses[i];
        if (!garderValeurImprobable(tailleImprobable(taille.first, kFosseMax, champ))) return;
      }
    }
    EndDialog(IDOK);
  }

  void DoDataExchange(CDataExchange* dx) override {
    CDialog::DoDataExchange(dx);
    for (int i = 0; i < 3; ++i) {
      const colonneFosse& c = kColonnes[i];
      valeursFosse& v = fosses_[i];
      DDX_CBIndex(dx, c.liste, v.cotes);
      // The labels as the dialog shows them (modelesDialoguesPtrav.cpp).
      tailleFosse(dx, c.h1, v.h1, "Hauteur H1 (m)", i);
      tailleFosse(dx, c.a, v.a, "A (m)", i);
      tailleFosse(dx, c.largeur, v.largeur, "Largeur (m)", i);
      tailleFosse(dx, c.b, v.b, "B (m)", i);
      tailleFosse(dx, c.h2, v.h2, "Hauteur H2 (m)", i);
      tailleFosse(dx, c.largeurMax, v.largeurMax, "Largeur Maximale (m)", i);
      tailleFosse(dx, c.largeurBerme, v.largeurBerme, "Largeur Berme (m)", i);
      penteFosse(dx, c.penteBerme, v.penteBerme);
      tailleFosse(dx, c.decalage, v.decalage, "Décalage (m)", i);
    }
  }

 private:
  valeursFosse fosses_[3];
};

// Dialog 138 "Pentes des talus": each dx and dy from 1e-6 on.
class CDlgTalusPtrav : public CDialog {
 public:
  explicit CDlgTalusPtrav(const paramsPtravType& p) : CDialog(kIddTalus, nullptr) {
    enregistrerModelesDialoguesPtrav();
    const penteTalus pentes[4] = {p.talusDeblaiGauche, p.talusDeblaiDroite, p.talusRemblaiGauche,
                                  p.talusRemblaiDroite};
    for (int i = 0; i < 4; ++i) {
      valeurs_[2 * i] = pentes[i].dx;
      valeurs_[2 * i + 1] = pentes[i].dy;
    }
  }
  void ecrire(paramsPtravType& p) const {
    p.talusDeblaiGauche = penteTalus{valeurs_[0], valeurs_[1]};
    p.talusDeblaiDroite = penteTalus{valeurs_[2], valeurs_[3]};
    p.talusRemblaiGauche = penteTalus{valeurs_[4], valeurs_[5]};
    p.talusRemblaiDroite = penteTalus{valeurs_[6], valeurs_[7]};
  }

  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    UpdateData(FALSE);
    return TRUE;
  }
  void DoDataExchange(CDataExchange* dx) override {
    CDialog::DoDataExchange(dx);
    // Cut left, cut right, fill left, fill right; dx then dy. Each refusal names its field as the
    // dialog shows it (its own label is "/").
    static constexpr int kIds[8] = {1255, 1256, 1173, 1179, 1155, 1167, 1191, 1199};
    static constexpr const char* kNoms[8] = {"« dx (m) » des déblais à gauche", "« dy (m) » des déblais à gauche",
                                             "« dx (m) » des déblais à droite", "« dy (m) » des déblais à droite",
                                             "« dx (m) » des remblais à gauche", "« dy (m) » des remblais à gauche",
                                             "« dx (m) » des remblais à droite", "« dy (m) » des remblais à droite"};
    for (int i = 0; i < 8; ++i) saisirBornee(dx, kIds[i], valeurs_[i], 1e-6, kInfini, kNoms[i]);
  }

 private:
  double valeurs_[8] = {};
};

// The pictures of the berm values, painted on the dialog itself.
class CDlgImageBanquette : public CDialog {
 public:
  CDlgImageBanquette(int idModele, bool remblai, bool detail)
      : CDialog(static_cast<UINT>(idModele), nullptr), remblai_(remblai), detail_(detail) {
    enregistrerModelesDialoguesPtrav();
  }

  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    Invalidate();  // painted once before it waits
    return TRUE;
  }

 protected:
  void OnPaint() override {
    CPaintDC dc(this);
    CPen trait(PS_SOLID, 1, RGB(0, 0, 0));
    CPen cote(PS_DOT, 1, RGB(255, 0, 0));
    CPen* ancien = dc.SelectObject(&trait);
    // Drawn for a cut slope rising to the right; a fill slope is the same picture upside down.
    const auto y = [this](int v) { return remblai_ ? 200 - v : v; };
    const auto ligne = [&](int x1, int y1, int x2, int y2) {
      dc.MoveTo(x1, y(y1));
      dc.LineTo(x2, y(y2));
    };
    const auto texte = [&](int x, int v, const char* t) { dc.TextOut(x, y(v), t); };
    if (detail_) {
      ligne(40, 160, 100, 100);   // slope below the berm
      ligne(100, 100, 200, 108);  // the berm
      ligne(200, 108, 260, 48);   // slope above it
      dc.SelectObject(&cote);
      ligne(40, 160, 100, 160);
      ligne(100, 160, 100, 100);
      ligne(25, 160, 25, 100);
      dc.SelectObject(&trait);
      texte(60, 165, "dx");
      texte(105, 130, "dy");
      texte(5, 130, "Hauteur");
      texte(135, 90, "Largeur");
      texte(135, 115, "Pente");
    } else {
      ligne(10, 170, 80, 170);    // the platform
      ligne(80, 170, 120, 130);   // slope stretches and berms
      ligne(120, 130, 160, 133);
      ligne(160, 133, 200, 93);
      ligne(200, 93, 240, 96);
      ligne(240, 96, 270, 66);
      ligne(270, 66, 295, 60);    // the ground
      dc.SelectObject(&cote);
      ligne(80, 170, 190, 60);    // the slope without berms
      ligne(285, 170, 285, 66);
      dc.SelectObject(&trait);
      texte(200, 40, "Hauteur minimale");
      texte(200, 180, "banquettes au-delà");
    }
    dc.SelectObject(ancien);
  }

 private:
  bool remblai_;
  bool detail_;
};

// Dialogs 141 "Banquettes en déblais" and 149 "Banquettes en remblais".
class CDlgBanquettesPtrav : public CDialog {
 public:
  // Ids: minimum height, height, width, base slope, dx, dy, the two "?" buttons; then the
  // pictures of the minimum height and of the berm values.
  struct identifiants {
    int modele;
    int champs[6];
    int aideHauteurMin;
    int aideBanquette;
    int imageHauteurMin;
    int imageBanquette;
  };
  CDlgBanquettesPtrav(const identifiants& ids, bool remblai, const double (&valeurs)[6])
      : CDialog(static_cast<UINT>(ids.modele), nullptr), ids_(ids), remblai_(remblai) {
    enregistrerModelesDialoguesPtrav();
    for (int i = 0; i < 6; ++i) valeurs_[i] = valeurs[i];
  }
  const double* valeurs() const { return valeurs_; }

  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    UpdateData(FALSE);
    return TRUE;
  }
  void DoDataExchange(CDataExchange* dx) override {
    CDialog::DoDataExchange(dx);
    // The berms of a slope are bounded in number whatever their height.
    static constexpr double kMin[6] = {0.0, 1e-6, 0.0, -kInfini, 0.001, 0.001};
    for (int i = 0; i < 6; ++i) {
      DDX_Text(dx, ids_.champs[i], valeurs_[i]);
      DDV_MinMaxDouble(dx, valeurs_[i], kMin[i], kInfini);
    }
  }
  BOOL OnCommand(WPARAM wp, LPARAM lp) override {
    const int id = LOWORD(wp);
    if (HIWORD(wp) == BN_CLICKED && (id == ids_.aideHauteurMin || id == ids_.aideBanquette)) {
      const bool detail = id == ids_.aideBanquette;
      CDlgImageBanquette image(detail ? ids_.imageBanquette : ids_.imageHauteurMin, remblai_, detail);
      image.DoModal();
      return TRUE;
    }
    return CDialog::OnCommand(wp, lp);
  }

 private:
  identifiants ids_;
  bool remblai_;
  double valeurs_[6] = {};
};

const CDlgBanquettesPtrav::identifiants kIdsDeblais = {
    kIddBanqDeblais, {1260, 1262, 1161, 1169, 1175, 1197}, 1182, 1189, kIddInfoMinDeblais, kIddDetailDeblais};
const CDlgBanquettesPtrav::identifiants kIdsRemblais = {
    kIddBanqRemblais, {1265, 1267, 1268, 1269, 1270, 1271}, 1272, 1273, kIddInfoMinRemblais, kIddDetailRemblais};

}  // namespace

void editerFosses(paramsPtravType& record) {
  const CModuleResourceGuard ressources;
  CDlgFossesPtrav dialogue(record);
  if (dialogue.DoModal() == IDOK) dialogue.ecrire(record);
}

void editerTalus(paramsPtravType& record) {
  const CModuleResourceGuard ressources;
  CDlgTalusPtrav dialogue(record);
  if (dialogue.DoModal() == IDOK) dialogue.ecrire(record);
}

namespace {

// The berm dialog on six fields of the record (minimum height, height, width, base slope, dx, dy),
// given by their positions in its bytes (the record is packed); written back only on OK.
void editerBanquettes(paramsPtravType& record, const CDlgBanquettesPtrav::identifiants& ids, bool remblai,
                      const size_t (&positions)[6]) {
  const CModuleResourceGuard ressources;
  auto* octets = reinterpret_cast<unsigned char*>(&record);
  double valeurs[6];
  for (int i = 0; i < 6; ++i) std::memcpy(&valeurs[i], octets + positions[i], sizeof(double));
  CDlgBanquettesPtrav dialogue(ids, remblai, valeurs);
  if (dialogue.DoModal() != IDOK) return;
  for (int i = 0; i < 6; ++i) std::memcpy(octets + positions[i], &dialogue.valeurs()[i], sizeof(double));
}

}  // namespace

void editerBanquettesDeblais(paramsPtravType& record) {
  editerBanquettes(record, kIdsDeblais, /*remblai=*/false,
                   {offsetof(paramsPtravType, banqDeblaiHauteurMin), offsetof(paramsPtravType, banqDeblaiHauteur),
                    offsetof(paramsPtravType, banqDeblaiLargeur), offsetof(paramsPtravType, banqDeblaiPenteBase),
                    offsetof(paramsPtravType, banqDeblaiDx), offsetof(paramsPtravType, banqDeblaiDy)});
}

void editerBanquettesRemblais(paramsPtravType& record) {
  editerBanquettes(record, kIdsRemblais, /*remblai=*/true,
                   {offsetof(paramsPtravType, banqRemblaiHauteurMin), offsetof(paramsPtravType, banqRemblaiHauteur),
                    offsetof(paramsPtravType, banqRemblaiLargeur), offsetof(paramsPtravType, banqRemblaiPenteBase),
                    offsetof(paramsPtravType, banqRemblaiDx), offsetof(paramsPtravType, banqRemblaiDy)});
}
