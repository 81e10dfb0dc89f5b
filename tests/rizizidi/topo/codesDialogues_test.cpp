// The code dialogs: the code field of dialog 113 (free code, range, duplicates, checked again by
// OK), and dialog 115 creating, editing, sorting and deleting the records of a library.
#include <string>
#include <vector>

#include "Topo/Dialogues/CDlgCodification.h"
#include "CUndoMark.h"
#include "topo_fixture.h"
#include "ui/dialog.h"
#include "ui/dialoginternal.h"
#include "ui/window.h"
#include "ui/windowinternal.h"
#include "vue_dialogue.h"

namespace {

// Dialog 113 noting the code it accepts, or its code field as it is cancelled.
class Vue113 : public CDlgCodification {
 public:
  void OnOK() override {
    CDlgCodification::OnOK();
    vu = code;
  }
  void OnCancel() override {
    GetDlgItemText(1041, vu);
    CDlgCodification::OnCancel();
  }
  CString vu;
};

class CodesDialogues : public SessionTopo {
 protected:
  void SetUp() override {
    SessionTopo::SetUp();
    bibliothequeCodes->codes.RemoveAll();
    const struct {
      int code;
      const char* libelle;
    } codes[] = {{1, "Zone"}, {2, "Mur"}, {4, "Arbre"}};
    for (const auto& c : codes) {
      definitionCode d;
      d.code = c.code;
      d.libelle = c.libelle;
      bibliothequeCodes->codes.Add(d);
    }
  }
  std::vector<int> codes() const {
    std::vector<int> c;
    for (const definitionCode& d : bibliothequeCodes->codes) c.push_back(d.code);
    return c;
  }
  // Dialog 115 on the module's library, driven by `lignes`; its rows noted as it closes.
  std::vector<std::string> table115(std::initializer_list<std::string> lignes) {
    host.answers(lignes);
    CModuleResourceGuard guard;
    struct Vue115 : CDlgTableCodification {
      void OnOK() override {
        lignes = lignesListe(*this, 1035);
        CDlgTableCodification::OnOK();
      }
      std::vector<std::string> lignes;
    } dlg;
    dlg.codes = bibliothequeCodes;
    dlg.DoModal();
    return dlg.lignes;
  }
};

// The point module's dialogs speak French, without the English words and misspellings they once
// had ("Cancel", "Layer Block", "Raffraichir", "Libéllé"), nor a label ending in a blank.
TEST_F(CodesDialogues, ThePointDialogsSpeakFrench) {
  const auto motJuste = [](const std::string& texte) {
    for (const char* faute : {"Cancel", "Clear", "Layer", "Raffraichir", "Libéllé"})
      if (texte.find(faute) != std::string::npos) return false;
    return texte.empty() || texte.back() != ' ';
  };
  CModuleResourceGuard guard;
  for (int id : {113, 114, 115, 117, 123, 125, 126, 127, 128, 131, 137, 138, 140}) {
    const zr::ui::DialogTemplate* modele = zr::ui::findTemplate(id);
    ASSERT_NE(modele, nullptr) << id;
    for (const zr::ui::ControlTemplate& c : modele->controls)
      EXPECT_TRUE(motJuste(c.text)) << "dialog " << id << ", control " << c.id << ": « " << c.text << " »";
  }
  // Dialog 115's columns are made when it opens.
  struct Vue115 : CDlgTableCodification {
    BOOL OnInitDialog() override {
      const BOOL r = CDlgTableCodification::OnInitDialog();
      for (const ListColumn& c : zr::ui::findChild(GetSafeHwnd(), 1035)->columns) colonnes.push_back(c.title);
      return r;
    }
    std::vector<std::string> colonnes;
  } dlg;
  dlg.codes = bibliothequeCodes;
  host.answers({"ok"});
  dlg.DoModal();
  EXPECT_EQ(dlg.colonnes, (std::vector<std::string>{"Code", "Libellé", "PreciZ", "Chemin"}));
}

TEST_F(CodesDialogues, TheCodeFieldTakesAFreeCodeAndRefusesOthers) {
  const struct {
    const char* tape;
    unsigned char existant;
    bool accepte;
    const char* champ;
    const char* message;
  } cas[] = {
      {"?", 0, true, "3", nullptr},
      {"  12;", 0, true, "12", nullptr},
      {"0", 0, false, "?", "Code incorrect\nTapez un nombre compris entre 1 et 9999"},
      {"-5", 0, false, "?", "Code incorrect\nTapez un nombre compris entre 1 et 9999"},
      {"10000", 0, false, "?", "Code incorrect\nTapez un nombre compris entre 1 et 9999"},
      {"4", 0, false, "4", "Code déjà existant\nTapez un '?' pour qu'un numéro soit attribué automatiquement"},
      {nullptr, 1, true, "4", nullptr},  // an existing record: its code field cannot be typed
  };
  CModuleResourceGuard guard;
  for (const auto& c : cas) {
    SCOPED_TRACE(c.tape != nullptr ? c.tape : "existant");
    Vue113 dlg;
    dlg.codes = bibliothequeCodes;
    dlg.existant = c.existant;
    dlg.code = "4";
    if (c.tape == nullptr) host.answers({"ok"});
    else if (c.accepte) host.answers({"set 1041 " + std::string(c.tape), "ok"});
    else host.answers({"set 1041 " + std::string(c.tape), "ok", "ok", "cancel"});
    EXPECT_EQ(dlg.DoModal(), c.accepte ? IDOK : IDCANCEL);
    EXPECT_EQ(std::string(dlg.vu), c.champ);
    EXPECT_EQ(messages(), c.message != nullptr ? std::vector<std::string>{c.message} : std::vector<std::string>{});
  }
}

TEST_F(CodesDialogues, TheFreeCodeIgnoresCodesOutsideTheTable) {
  tableCodification t(nullptr);
  t.codes.RemoveAll();
  for (int code : {12000, -3, 0, 1}) {
    definitionCode d;
    d.code = code;
    t.codes.Add(d);
  }
  EXPECT_EQ(codeLibre(t), 2);
  t.codes.RemoveAll();
  for (int code = 1; code <= 9999; ++code) {
    definitionCode d;
    d.code = code;
    t.codes.Add(d);
  }
  EXPECT_EQ(codeLibre(t), 0);
}

TEST_F(CodesDialogues, NewRecordsAreCheckedByOkAndCancelLeavesTheLibrary) {
  dossier.ecrire("bloc.dwg", "");
  // OK on the proposed -1 is refused; "?" then gives code 3, with the fields typed.
  const std::vector<std::string> lignes =
      table115({"click 1037", "ok", "ok", "set 1041 ?", "set 1051 BLOCS", "set 1223 3", "ok",
                // A block file chosen, then Cancel: nothing of it reaches the library.
                "click 1037", "set 1041 2", "ok", "ok", "click 1045", "bloc.dwg", "cancel", "ok"});
  EXPECT_EQ(messages(), (std::vector<std::string>{"Code incorrect\nTapez un nombre compris entre 1 et 9999",
                                                  "Code déjà existant\nTapez un '?' pour qu'un numéro soit attribué "
                                                  "automatiquement"}));
  EXPECT_EQ(codes(), (std::vector<int>{1, 2, 4, 3}));
  const definitionCode& nouveau = bibliothequeCodes->codes[3];
  EXPECT_EQ(std::string(nouveau.libelle), " ???");
  EXPECT_EQ(std::string(nouveau.nomsCalques[kCalqueBloc]), "BLOCS");
  EXPECT_EQ(std::string(nouveau.nomsCalques[kCalqueAltitudes]), "_ Altitudes Points");
  EXPECT_EQ(nouveau.precisionAltitudes, 3);
  EXPECT_EQ(lignes.back(), "3| ???|3|");
  EXPECT_EQ(std::string(bibliothequeCodes->codes[1].cheminBloc), std::string(definitionCode().cheminBloc));
}

TEST_F(CodesDialogues, ARecordIsEditedByDoubleClickWithItsCodeKept) {
  bibliothequeCodes->codes[1].cheminBloc = "biblio\\spotblk3";
  const std::vector<std::string> lignes =
      table115({"dblclick 1035 1", "set 1043 Borne", "set 1058 ALTIS", "set 1103 2.5", "ok", "ok"});
  const definitionCode& d = bibliothequeCodes->codes[1];
  EXPECT_EQ(d.code, 2);
  EXPECT_EQ(std::string(d.libelle), "Borne");
  EXPECT_EQ(std::string(d.nomsCalques[kCalqueAltitudes]), "ALTIS");
  EXPECT_EQ(d.echelleBloc, 2.5);
  // The preview drawn on opening completed the block file's name.
  EXPECT_EQ(std::string(d.cheminBloc), "biblio\\spotblk3.dwg");
  EXPECT_EQ(lignes[1], "2|Borne|2|biblio\\spotblk3.dwg");
  EXPECT_TRUE(messages().empty());
}

TEST_F(CodesDialogues, DeletingRemovesTheSelectedRecordsWhateverTheSort) {
  definitionCode d;
  d.code = 9;
  d.libelle = "borne";
  bibliothequeCodes->codes.Add(d);
  // Sorted by label: Arbre (4), borne (9), Mur (2), Zone (1).
  table115({"column 1035 1", "select 1035 0 1 3", "click 1039", "no", "click 1039", "yes", "ok"});
  EXPECT_EQ(codes(), (std::vector<int>{2}));
  EXPECT_EQ(messages(), (std::vector<std::string>{"Confirmez la suppression\ndes éléments sélectionnés",
                                                  "Confirmez la suppression\ndes éléments sélectionnés"}));
}

}  // namespace
