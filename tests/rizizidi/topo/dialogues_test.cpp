// The small point dialogs run by the scripted dialog driver: the import choices (126), the
// coordinate table's settings (127) and the renumbering (131).
#include <array>
#include <string>
#include <vector>

#include "../../communs/dialogs/dialog_fixture.h"
#include "CUndoMark.h"
#include "Topo/Dialogues/dialoguesPoints.h"
#include "ui/commdlginternal.h"

namespace {

class DialoguesPoints : public DialogScript {
 protected:
  void SetUp() override {
    DialogScript::SetUp();
    enregistrerModelesTopo();
  }
  void TearDown() override {
    oublierModelesTopo();
    DialogScript::TearDown();
  }
};

// The nine outputs of dialog 126 in the order of its function.
using Choix = std::array<bool, 9>;

bool importation(Choix& c) { return dialogueImportation(c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], c[8]); }

TEST_F(DialoguesPoints, ImportChoices) {
  Choix c{};
  script({"ok"});
  ASSERT_TRUE(importation(c));
  EXPECT_EQ(c, Choix({true, true, true, true, true, true, true, true, true}));

  script({"click 1125", "ok"});
  ASSERT_TRUE(importation(c));
  EXPECT_EQ(c, Choix{});
  script({"click 1125", "click 1124", "ok"});
  ASSERT_TRUE(importation(c));
  EXPECT_EQ(c, Choix({true, true, true, true, true, true, true, true, true}));

  // Each box gives its own output: 3D polylines, 2D polylines, points, meshes, polyface
  // meshes, faces, lines, lightweight polylines, blocks.
  const int boites[9] = {1115, 1116, 1117, 1118, 1119, 1120, 1121, 1122, 1123};
  for (int k = 0; k < 9; ++k) {
    const std::string coche = "check " + std::to_string(boites[k]) + " 1";
    script({"click 1125", coche.c_str(), "ok"});
    ASSERT_TRUE(importation(c));
    Choix attendu{};
    attendu[k] = true;
    EXPECT_EQ(c, attendu) << boites[k];
  }

  // Cancel leaves the outputs as they were.
  Choix avant{true, false, true, false, true, false, true, false, true};
  c = avant;
  script({"click 1124", "cancel"});
  EXPECT_FALSE(importation(c));
  EXPECT_EQ(c, avant);
}

struct Parametres {
  double taille = 0;
  int cadre = -1;
  bool numero = false, x = false, y = false, z = false, code = false, libelle = false;
  int decimalesXY = -1, decimalesZ = -1;
  bool lire() {
    return dialogueParamsTableXYZ(taille, cadre, numero, x, y, z, code, libelle, decimalesXY, decimalesZ);
  }
  std::array<bool, 6> colonnes() const { return {numero, x, y, z, code, libelle}; }
};

TEST_F(DialoguesPoints, CoordinateTableSettings) {
  Parametres p;
  script({"ok"});
  ASSERT_TRUE(p.lire());
  EXPECT_EQ(p.taille, 2.5);
  EXPECT_EQ(p.cadre, 1 | 2 | 8);
  EXPECT_EQ(p.colonnes(), (std::array<bool, 6>{true, true, true, true, false, false}));
  EXPECT_EQ(p.decimalesXY, 4);
  EXPECT_EQ(p.decimalesZ, 2);

  // "Tout" of both groups, then the decimals chosen by their entries.
  script({"click 1133", "click 1139", "select 1254 0.0", "select 1255 5", "ok"});
  ASSERT_TRUE(p.lire());
  EXPECT_EQ(p.colonnes(), (std::array<bool, 6>{true, true, true, true, true, true}));
  EXPECT_EQ(p.cadre, 15);
  EXPECT_EQ(p.decimalesXY, 1);
  EXPECT_EQ(p.decimalesZ, 5);

  // "Std" sets the columns Num, X, Y, Z and the frame back, and keeps the size typed before.
  script({"check 1130 1", "check 1131 1", "check 1127 0", "set 1132 4", "click 1134", "check 1138 1", "check 1135 0",
          "click 1141", "ok"});
  ASSERT_TRUE(p.lire());
  EXPECT_EQ(p.colonnes(), (std::array<bool, 6>{true, true, true, true, false, false}));
  EXPECT_EQ(p.cadre, 1 | 2 | 8);
  EXPECT_EQ(p.taille, 4);

  // A size out of range is refused and the dialog stays open.
  script({"set 1132 0", "ok", "ok", "set 1132 1000000", "ok"});
  ASSERT_TRUE(p.lire());
  EXPECT_EQ(p.taille, 1000000);
  ASSERT_EQ(zr::ui::messageBoxes().size(), 1u);
}

// Dialog 131 showing what its example reads when OK is pressed.
class NumerotationVue : public CDlgNumerotation {
 public:
  void OnOK() override {
    vu = GetDlgItem(1178)->GetWindowText();
    CDlgNumerotation::OnOK();
  }
  std::string vu;
};

TEST_F(DialoguesPoints, RenumberingShowsItsExampleAndRefusesABadStartNumber) {
  CModuleResourceGuard guard;
  {
    NumerotationVue dlg;
    script({"set 1176 10", "ok"});
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.vu, "");  // empty until the prefix or the suffix changes; the number alone does not
  }
  {
    NumerotationVue dlg;
    script({"set 1175 P", "set 1176 10", "set 1177 A", "ok"});
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.vu, "P10A");
  }

  CString prefixe = "Q";
  CString suffixe = "z";
  int depart = 3;
  // The typed prefix is no reason to complain about a start number being typed.
  script({"set 1176 1x", "set 1175 R", "ok", "ok", "cancel"});
  EXPECT_EQ(editerNumerotation(prefixe, depart, suffixe), 0);
  EXPECT_EQ(std::string(prefixe), "Q");
  EXPECT_EQ(depart, 3);
  EXPECT_EQ(std::string(suffixe), "z");
  ASSERT_EQ(zr::ui::messageBoxes().size(), 1u);  // only OK's
  zr::ui::clearMessageBoxes();

  // OK with the bad number says so and keeps the dialog; the number put right is taken.
  script({"set 1176 1x", "ok", "ok", "set 1176 12", "ok"});
  EXPECT_EQ(editerNumerotation(prefixe, depart, suffixe), 1);
  EXPECT_EQ(depart, 12);
  EXPECT_EQ(std::string(prefixe), "Q");
  EXPECT_EQ(zr::ui::messageBoxes().size(), 1u);
}

}  // namespace
