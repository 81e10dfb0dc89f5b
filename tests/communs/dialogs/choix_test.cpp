// The generic choice dialogs: one item, several ticked items, sizes at a paper scale.
#include <string>
#include <vector>

#include "CDlgChoix.h"
#include "CUndoMark.h"
#include "dialog_fixture.h"
#include "ui/windowinternal.h"

namespace {

// Builds an MFC string array from literals, in their order, so the tests can state their items
// inline.
CStringArray strings(std::initializer_list<const char*> texts) {
  CStringArray a;
  for (const char* t : texts) a.Add(CString(t));
  return a;
}

// Each value is narrowed to WORD, the element type of the tick-state array.
CWordArray states(std::initializer_list<int> values) {
  CWordArray a;
  for (int v : values) a.Add(static_cast<WORD>(v));
  return a;
}

// Copies the ticks into a std::vector so gtest can compare and print them.
std::vector<int> toVector(const CWordArray& a) {
  std::vector<int> v;
  for (int i = 0; i < a.GetSize(); ++i) v.push_back(a.GetAt(i));
  return v;
}

}  // namespace

using ChoixSimple = DialogScript;

// chooseItem returns 1 and writes the index only for OK with an item selected. OK with no
// selection, or cancel, returns 0 and leaves chosen as it was.
TEST_F(ChoixSimple, OkCountsOnlyWithOneSelectedItem) {
  CStringArray items = strings({"MNT1", "MNT2", "Projet"});
  CModuleResourceGuard guard;
  // -7 is no valid index, so any write to chosen shows up.
  int chosen = -7;

  // Each script line is queued for the dialog driver and used in order. The fixture's teardown
  // fails if a line was refused or left over.
  script({"ok"});
  EXPECT_EQ(chooseItem(&chosen, &items, "Modèle ?", "Modèles"), 0);
  EXPECT_EQ(chosen, -7);

  script({"select 1007 2", "ok"});
  EXPECT_EQ(chooseItem(&chosen, &items, "Modèle ?", "Modèles"), 1);
  EXPECT_EQ(chosen, 2);

  script({"select 1007 1", "cancel"});
  // A null caption is accepted; cancel keeps the 2 from the previous call even though another item
  // was selected.
  EXPECT_EQ(chooseItem(&chosen, &items, "Modèle ?", nullptr), 0);
  EXPECT_EQ(chosen, 2);
}

// A dialog that looks at its own controls while it runs.
class ChoixSimpleVu : public CDlgChoixSimple {
 public:
  using CDlgChoixSimple::CDlgChoixSimple;
  // The texts are read before the base OnOK ends the dialog, while the controls still exist.
  void OnOK() override {
    caption = GetWindowText();
    prompt = GetDlgItem(1153)->GetWindowText();
    clicked = GetDlgItem(1403)->GetWindowText();
    CDlgChoixSimple::OnOK();
  }
  std::string caption, prompt, clicked;
};

TEST_F(ChoixSimple, ShowsPromptTitleAndClickedItem) {
  CStringArray items = strings({"Alpha", "Bêta"});
  CModuleResourceGuard guard;
  {
    ChoixSimpleVu dlg(&items, "Choisir un modèle", "Modèles");
    script({"click 1007 1", "ok"});
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.caption, "Modèles");
    EXPECT_EQ(dlg.prompt, "Choisir un modèle");
    EXPECT_EQ(dlg.clicked, "Bêta");
    // choix() is still readable after DoModal returns and gives the clicked index.
    EXPECT_EQ(dlg.choix(), 1);
  }
  {
    ChoixSimpleVu dlg(&items, "", "");
    script({"select 1007 0", "select 1007 aucun", "ok"});
    EXPECT_EQ(dlg.DoModal(), IDOK);
    // An empty caption is replaced by "Choisissez". The second select line clears the selection,
    // so the clicked text is empty and choix() is -1.
    EXPECT_EQ(dlg.caption, "Choisissez");
    EXPECT_EQ(dlg.clicked, "");
    EXPECT_EQ(dlg.choix(), -1);
  }
}

using ChoixMultiple = DialogScript;

// Three items with two states, or no states at all, return 0 at once and leave the states
// untouched.
TEST_F(ChoixMultiple, MismatchedArraysShowNothing) {
  CStringArray items = strings({"a", "b", "c"});
  CWordArray ticks = states({0, 1});
  EXPECT_EQ(chooseItems(&items, &ticks, "?", "Titre"), 0);
  EXPECT_EQ(chooseItems(&items, nullptr, "?", "Titre"), 0);
  EXPECT_EQ(toVector(ticks), (std::vector<int>{0, 1}));
  // Nothing was queued: a dialog opened by mistake would have been cancelled as a failure.
}

// Each case gives the ticks before the run, the driver lines, the return value and the ticks
// after. The cancel case clicks a button that would change the ticks, yet gets them back
// unchanged, so states are written back only on OK.
TEST_F(ChoixMultiple, ButtonsAndTicks) {
  struct Case {
    const char* name;
    std::vector<int> before;
    std::vector<const char*> lines;
    int result;
    std::vector<int> after;
  };
  const Case cases[] = {
      {"tous", {0, 0, 0}, {"click 1387", "ok"}, 1, {1, 1, 1}},
      {"aucun", {1, 1, 0}, {"click 1388", "ok"}, 1, {0, 0, 0}},
      {"inverser", {1, 0, 1}, {"click 1389", "ok"}, 1, {0, 1, 0}},
      {"case cochée", {0, 0, 1}, {"check 1300 1 1", "check 1300 2 0", "ok"}, 1, {0, 1, 0}},
      {"annuler garde les états", {1, 0, 1}, {"click 1389", "cancel"}, 0, {1, 0, 1}},
  };
  CStringArray items = strings({"MNT1", "MNT2", "MNT3"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CWordArray ticks;
    for (int v : c.before) ticks.Add(static_cast<WORD>(v));
    // Lines are queued straight on the console, the same queue script() fills.
    for (const char* l : c.lines) zr::Console::instance().queue(l);
    EXPECT_EQ(chooseItems(&items, &ticks, "Modèles à garder", nullptr), c.result);
    EXPECT_EQ(toVector(ticks), c.after);
  }
}

// The prompt, the caption and the single column as the dialog shows them.
class ChoixMultipleVu : public CDlgChoixMultiple {
 public:
  using CDlgChoixMultiple::CDlgChoixMultiple;
  // The base OnInitDialog builds the controls first; only then are the caption, prompt and list
  // columns read.
  BOOL OnInitDialog() override {
    BOOL r = CDlgChoixMultiple::OnInitDialog();
    caption = GetWindowText();
    prompt = GetDlgItem(1302)->GetWindowText();
    HWND list = zr::ui::findChild(m_hWnd, 1300);
    columns = list->columns;
    listWidth = list->rect.Width();
    return r;
  }
  std::string caption, prompt;
  std::vector<ListColumn> columns;
  int listWidth = 0;
};

TEST_F(ChoixMultiple, PromptCaptionAndColumn) {
  CStringArray items = strings({"a"});
  CWordArray ticks = states({0});
  CModuleResourceGuard guard;
  ChoixMultipleVu dlg(&items, &ticks, "Cochez", "Modèles");
  script({"ok"});
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.caption, "Modèles");
  EXPECT_EQ(dlg.prompt, "Cochez");
  ASSERT_EQ(dlg.columns.size(), 1u);
  // With no column title given, the single column is titled "Modeles" and spans the list width
  // less 2.
  EXPECT_EQ(dlg.columns[0].title, "Modeles");
  EXPECT_EQ(dlg.columns[0].width, dlg.listWidth - 2);
  // A caller's column title.
  ChoixMultipleVu calques(&items, &ticks, "Cochez", "Calques", nullptr, "Nom layer");
  script({"ok"});
  EXPECT_EQ(calques.DoModal(), IDOK);
  ASSERT_EQ(calques.columns.size(), 1u);
  EXPECT_EQ(calques.columns[0].title, "Nom layer");
}

using ConversionEchelle = DialogScript;

// Integers print without decimals and trailing zeros are dropped. Values round to six decimals, so
// 0.1234567 gives 0.123457 and 1e-7 gives a bare "0".
TEST_F(ConversionEchelle, FormaterReel) {
  const struct {
    double value;
    const char* text;
  } cases[] = {{1000, "1000"}, {0.5, "0.5"}, {2.125, "2.125"}, {0, "0"}, {-12.5, "-12.5"},
               {1e-7, "0"}, {0.1234567, "0.123457"}};
  for (const auto& c : cases) {
    CString text;
    double v = c.value;
    CDlgConvertEchelleVersAcad::formaterReel(&v, text);
    EXPECT_STREQ(text, c.text) << c.value;
  }
}

TEST_F(ConversionEchelle, RowsAreLimitedToFour) {
  CDlgConvertEchelleVersAcad dlg;
  double v[5] = {};
  // Each of the first four rows is accepted with 1; the fifth is refused with 0, and the count
  // stays at 4. reinitialiser empties the rows.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(dlg.ajouterChamp("Nombre", &v[i]), 1);
  EXPECT_EQ(dlg.ajouterChamp("Cinquième", &v[4]), 0);
  EXPECT_EQ(dlg.nombreChamps(), 4);
  dlg.reinitialiser();
  EXPECT_EQ(dlg.nombreChamps(), 0);
}

// Paper sizes at the scale, the unit button and the scale kept for the next opening.
TEST_F(ConversionEchelle, PaperSizesAtTheScale) {
  // The scale and unit choices are static, shared by every instance, so a separate instance resets
  // them before and after the test.
  CModuleResourceGuard guard;
  CDlgConvertEchelleVersAcad reset;
  reset.reinitialiser();
  CDlgConvertEchelleVersAcad::setEchelle(1000);

  double hauteur = 2.0, ecart = 7.0;
  {
    CDlgConvertEchelleVersAcad dlg;
    dlg.ajouterChamp("Hauteur texte", &hauteur);
    dlg.ajouterChamp("Ecart", &ecart);
    script({"set 1148 500", "set 1142 2.5", "focus 1145", "ok"});
    EXPECT_EQ(dlg.DoModal(), IDOK);
  }
  EXPECT_DOUBLE_EQ(CDlgConvertEchelleVersAcad::echelle(), 500);
  // Row 0 gets 2.5 mm of paper at 1/500: 2.5 × 500 / 1000 = 1.25 units.
  EXPECT_DOUBLE_EQ(hauteur, 1.25);
  // Row 1 keeps its paper size (7 mm at 1/1000) when the scale changes: 3.5 units at 1/500.
  EXPECT_DOUBLE_EQ(ecart, 3.5);
  {
    CDlgConvertEchelleVersAcad dlg;
    dlg.ajouterChamp("Hauteur texte", &hauteur);
    script({"click 1352", "ok"});  // 2.5 mm at 1/500 (read back from 1.25) now taken as 2.5 cm
    EXPECT_EQ(dlg.DoModal(), IDOK);
  }
  // 2.5 cm is 25 mm, so at 1/500 it gives 25 × 500 / 1000 = 12.5 units. The unit chosen for row 0
  // stays after the dialog closes, until reinitialiser sets it back.
  EXPECT_DOUBLE_EQ(hauteur, 12.5);
  EXPECT_EQ(CDlgConvertEchelleVersAcad::unite(0), 2);
  reset.reinitialiser();
  EXPECT_EQ(CDlgConvertEchelleVersAcad::unite(0), 1);
}

TEST_F(ConversionEchelle, CancelWritesNothingBack) {
  CModuleResourceGuard guard;
  CDlgConvertEchelleVersAcad::setEchelle(1000);
  double hauteur = 2.0;
  CDlgConvertEchelleVersAcad dlg;
  dlg.reinitialiser();
  dlg.ajouterChamp("Hauteur", &hauteur);
  script({"set 1145 9", "focus 1142", "cancel"});
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  // After cancel, the typed 9 is not converted into the bound value.
  EXPECT_DOUBLE_EQ(hauteur, 2.0);
}

// A scale that is not a positive number of sensible size falls back to 1/1000.
class ConversionVue : public CDlgConvertEchelleVersAcad {
 public:
  // The controls are read before the base OnOK closes the dialog.
  void OnOK() override {
    shownScale = GetDlgItem(1148)->GetWindowText();
    paper = GetDlgItem(1142)->GetWindowText();
    unitText = GetDlgItem(1352)->GetWindowText();
    secondRowVisible = GetDlgItem(1152)->IsWindowVisible();
    CDlgConvertEchelleVersAcad::OnOK();
  }
  std::string shownScale, paper, unitText;
  BOOL secondRowVisible = TRUE;
};

TEST_F(ConversionEchelle, BadScalesBecomeThousand) {
  CModuleResourceGuard guard;
  // The typed values cover zero, text that is not a number, a negative number and one too large.
  for (const char* typed : {"0", "abc", "-5", "1e12"}) {
    SCOPED_TRACE(typed);
    CDlgConvertEchelleVersAcad::setEchelle(250);
    double v = 3.0;
    ConversionVue dlg;
    dlg.reinitialiser();
    dlg.ajouterChamp("Hauteur", &v);
    std::string line = std::string("set 1148 ") + typed;
    script({line.c_str(), "focus 1142", "ok"});
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_DOUBLE_EQ(CDlgConvertEchelleVersAcad::echelle(), 1000);
    EXPECT_EQ(dlg.shownScale, "1000");
    // 3 units at 1/250 were 12 mm of paper; at 1/1000 those 12 mm are 12 units.
    EXPECT_EQ(dlg.paper, "12");
    EXPECT_EQ(dlg.unitText, "mm");
    // Only one row is added, so the second row is hidden. After reinitialiser, the unit shows
    // "mm".
    EXPECT_FALSE(dlg.secondRowVisible);
    EXPECT_DOUBLE_EQ(v, 12.0);
  }
}
