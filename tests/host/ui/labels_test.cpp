// Labels with a mnemonic: the text form shows them without their "&" as the dialog shows them,
// while the controls keep the text as written.
#include <string>

#include "fixture.h"
#include "ui/dialog.h"
#include "ui/internal.h"

using namespace zr::ui;

namespace {

// Each "&" is dropped and the character after it is kept. "&&" keeps one "&", so "&&&Fichier"
// gives "&" and then a marked "F". A trailing "&" marks nothing and goes. Before "é" only the "&"
// is removed, and both bytes of the letter stay.
TEST(ShownLabel, DropsTheMnemonicMarks) {
  // Windows' rule: "&" marks the next character and is not drawn, "&&" draws one "&".
  struct Case {
    const char* stored;
    const char* shown;
  };
  const Case cases[] = {
      {"&Placer résultats sur le dessin", "Placer résultats sur le dessin"},
      {"Hauteur corps de chauss&ée", "Hauteur corps de chaussée"},  // before a two-byte letter
      {"Profils && cubatures", "Profils & cubatures"},
      {"&&&Fichier", "&Fichier"},
      {"Fin&", "Fin"},
      {"Sans marque", "Sans marque"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(detail::shownLabel(c.stored), c.shown) << c.stored;
}

// Each id gets its own control so that each form line can be found by its "[id]" prefix.
enum : int { kHauteur = 2101, kPlacer = 2102, kExporter = 2103, kOption = 2104, kBrut = 2105, kChamp = 2106 };

// The mark is dropped for the static, check box, button, radio and group box. It is kept for the
// SS_NOPREFIX static, the edit field's text and the caption.
DialogTemplate etiquettes() {
  DialogTemplate t;
  t.id = 911;
  t.caption = "Ré&glages";  // a title bar shows its text as written
  t.controls = {
      {kHauteur, WndKind::Static, "Hauteur corps de chauss&ée", 0, {}, false},
      {kPlacer, WndKind::CheckBox, "&Placer résultats sur le dessin", BS_AUTOCHECKBOX, {}, false},
      {kExporter, WndKind::Button, "E&xporter", 0, {}, false},
      {kOption, WndKind::RadioButton, "Déblais && remblais", BS_AUTORADIOBUTTON, {}, false},
      {-1, WndKind::GroupBox, "&Dessin", 0, {}, false},
      {kBrut, WndKind::Static, "R&D", SS_NOPREFIX, {}, false},
      {kChamp, WndKind::Edit, "a&b", 0, {}, false},
      {IDOK, WndKind::Button, "OK", BS_DEFPUSHBUTTON, {}, false},
  };
  return t;
}

class CEtiquettesDlg : public CDialog {
 public:
  CEtiquettesDlg() : CDialog(etiquettes()) {}
  void OnOK() override {
    // The form is rendered before CDialog::OnOK, while m_hWnd still holds the controls.
    form = detail::renderWindow(m_hWnd);
    // This reads back the control's own text, to show that only the drawing drops the "&".
    GetDlgItemText(kPlacer, stored);
    CDialog::OnOK();
  }
  std::string form;
  CString stored;
};

using LabelsTest = UiTest;

TEST_F(LabelsTest, TextFormShowsLabelsAsDrawnAndKeepsTheStoredText) {
  script({"dlg ok"});
  CEtiquettesDlg dlg;
  ASSERT_EQ(dlg.DoModal(), IDOK);
  for (const char* line : {"=== Ré&glages ===", "[2101] texte \"Hauteur corps de chaussée\"",
                           "[2102] case [ ] \"Placer résultats sur le dessin\"", "[2103] bouton \"Exporter\"",
                           "[2104] option ( ) \"Déblais & remblais\"", "--- Dessin ---", "[2105] texte \"R&D\"",
                           "[2106] champ \"a&b\""}) {
    // "R&D" and "a&b" appear unchanged, and "Déblais && remblais" appears with one "&".
    EXPECT_NE(dlg.form.find(line), std::string::npos) << line << "\n" << dlg.form;
  }
  // No "&P" anywhere means the check box label was not drawn with its mark.
  EXPECT_EQ(dlg.form.find("&P"), std::string::npos) << dlg.form;
  EXPECT_EQ(dlg.stored, "&Placer résultats sur le dessin");
}

}  // namespace
