// Dialog 117 "Point en XYZ" run by the scripted dialog driver: its code combo offers the labels of
// its library, sorted by the control, and its fields come back on OK only.
#include <string>
#include <vector>

#include "CUndoMark.h"
#include "Topo/Dialogues/CDlgPointXYZ.h"
#include "topo_fixture.h"
#include "vue_dialogue.h"

namespace {

// Dialog 117 noting its combo's entries when it opens.
class Vue117 : public CDlgPointXYZ {
 public:
  BOOL OnInitDialog() override {
    const BOOL r = CDlgPointXYZ::OnInitDialog();
    entrees = entreesCombo(*this, 1023);
    return r;
  }
  std::vector<std::string> entrees;
};

class PointXYZDialogue : public SessionTopo {
 protected:
  // Runs dialog 117 on the module's library, driven by `lignes`.
  int ouvrir(Vue117& dlg, std::initializer_list<std::string> lignes) {
    CModuleResourceGuard guard;
    dlg.codes = bibliothequeCodes;
    host.answers(lignes);
    return static_cast<int>(dlg.DoModal());
  }
};

TEST_F(PointXYZDialogue, OffersTheLibraryLabelsSortedAndGivesItsFieldsBackOnOk) {
  bibliothequeCodes->codes.RemoveAll();
  // Library order, code order and label order all differ: only the labels' order is the control's.
  const struct {
    int code;
    const char* libelle;
  } codes[] = {{4, "Mur"}, {1, "Regard"}, {100, "Arbre"}};
  for (const auto& c : codes) {
    definitionCode d;
    d.code = c.code;
    d.libelle = c.libelle;
    bibliothequeCodes->codes.Add(d);
  }
  Vue117 dlg;
  // "..." does nothing: the dialog stays open for the next lines.
  ASSERT_EQ(ouvrir(dlg, {"set 1028 P7", "set 1014 1010.5", "set 1011 2000.25", "set 1021 50", "set 1025 angle mur",
                         "click 1033", "ok"}),
            IDOK);
  EXPECT_EQ(dlg.entrees, (std::vector<std::string>{"Arbre", "Mur", "Regard"}));
  EXPECT_EQ(std::string(dlg.numero), "P7");
  EXPECT_EQ(std::string(dlg.x), "1010.5");
  EXPECT_EQ(std::string(dlg.y), "2000.25");
  EXPECT_EQ(std::string(dlg.z), "50");
  EXPECT_EQ(std::string(dlg.observations), "angle mur");
  EXPECT_TRUE(messages().empty());

  Vue117 annule;
  annule.numero = "P1";
  ASSERT_EQ(ouvrir(annule, {"set 1028 P9", "cancel"}), IDCANCEL);
  EXPECT_EQ(std::string(annule.numero), "P1");
}

TEST_F(PointXYZDialogue, WithoutALibraryTheComboIsEmpty) {
  Vue117 dlg;
  CModuleResourceGuard guard;
  host.answers({"ok"});
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_TRUE(dlg.entrees.empty());
}

}  // namespace
