// The DCL runtime: parsing, tiles, actions, lists, images, status, and the support files.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "fixture.h"
#include "ui/dcl.h"
#include "ui/dclinternal.h"

using namespace zr::ui;

namespace {

const char* const kEssai = R"dcl(// A dialog with every tile kind the support files use.
base_edit : edit_box { edit_width = 8; }
essai : dialog {
  label = "Essai DCL";
  : text { key = "txt"; label = "Bonjour"; }
  : boxed_column {
    label = "Réglages";
    : base_edit { key = "pas"; label = "Pas"; value = "1.00"; }
    : toggle { key = "grp"; label = "Grouper"; value = "1"; }
  }
  : radio_column {
    key = "mode";
    : radio_button { key = "m0"; label = "Aucun"; }
    : radio_button { key = "m1"; label = "Tout"; value = "1"; }
  }
  /* lists */
  : list_box { key = "liste"; label = "Liste"; list = "a\nb"; }
  : popup_list { key = "choix"; list = "x\ny\nz"; }
  : image_button { key = "coul"; width = 4; height = 1.5; }
  : button { key = "calc"; label = "Calculer"; action = "(calculer $value)"; }
  spacer;
  ok_cancel;
}
)dcl";

// Writes the text under the test framework's temporary folder and returns its path. Binary mode
// keeps the bytes exactly as given, with no newline translation. The unnamed stream is flushed and
// closed at the end of the statement, so the file is complete before the caller loads it.
std::string writeTemp(const std::string& name, const std::string& text) {
  std::string path = ::testing::TempDir() + "/" + name;
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

// Callbacks are plain function pointers with no user data, so they record what they see through
// this global. A test that reads it clears it first.
std::vector<std::string> g_log;

// Reads the tile's "key" attribute into a 20-byte buffer. Returns "?" when the lookup does not
// give RTNORM, so callers never compare against an unset buffer.
std::string keyOf(ads_callback_packet* p) {
  char key[20];
  if (ads_get_attr_string(p->tile, "key", key, sizeof key) != RTNORM) return "?";
  return key;
}

// Records each event as key=value/reason; a click arrives with reason 1 and a double-click with
// reason 4, as the expected log shows. Only "accept" ends the dialog (with DLGOK); every other
// tile leaves it running.
void logAll(ads_callback_packet* p) {
  std::string key = keyOf(p);
  g_log.push_back(key + "=" + p->value + "/" + std::to_string(p->reason));
  if (key == "accept") ads_done_dialog(p->dialog, DLGOK);
}

// Action attached to "pas": it parses the typed value and writes it back with two decimals, so
// "2.5" becomes "2.50". Because this action takes the tile over from the dialog's default
// callback, the log holds "pas action" rather than a "pas=..." entry.
void reformatStep(ads_callback_packet* p) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", std::atof(p->value));
  ads_set_tile(p->dialog, "pas", text);
  g_log.push_back("pas action");
}

using DclTest = UiTest;

TEST_F(DclTest, DialogRunsWithValuesActionsListsImagesAndStatus) {
  g_log.clear();
  std::vector<std::string> lisp;
  // Expressions of tiles that carry an "action" attribute go to this hook. Only "calc" has one,
  // and its value is empty, which leaves a trailing space in the logged string.
  setDclLispAction([&](ads_hdlg, const std::string& expr, const std::string& key, const std::string& value, int) {
    lisp.push_back(expr + " " + key + " " + value);
  });
  int id = 0;
  ASSERT_EQ(ads_load_dialog(writeTemp("essai.dcl", kEssai).c_str(), &id), RTNORM);
  ads_hdlg dlg = nullptr;
  ASSERT_EQ(ads_new_dialog("essai", id, logAll, &dlg), RTNORM);
  ASSERT_NE(dlg, nullptr);

  char value[64];
  ASSERT_EQ(ads_get_tile(dlg, "pas", value, sizeof value), RTNORM);
  EXPECT_STREQ(value, "1.00");
  // "m1" is chosen because it is the radio button declared with value = "1".
  ads_get_tile(dlg, "mode", value, sizeof value);
  EXPECT_STREQ(value, "m1");  // a cluster's value is its chosen button's key
  ads_get_attr(dlg, "pas", "edit_width", value, sizeof value);
  EXPECT_STREQ(value, "8");   // inherited from the prototype
  // A 3-byte buffer holds two characters plus the terminator, so "1.00" comes back as "1.".
  ads_get_tile(dlg, "pas", value, 3);
  EXPECT_STREQ(value, "1.");  // cut to the buffer

  // The action must be attached before ads_start_dialog, because the script's "dlg set pas" is
  // what triggers it.
  EXPECT_EQ(ads_action_tile(dlg, "pas", reformatStep), RTNORM);
  // LIST_NEW replaces the file's "a\nb" with three items. LIST_APPEND then adds a fourth, and
  // LIST_CHANGE at index 1 replaces "deux", giving the list checked below.
  EXPECT_EQ(ads_start_list(dlg, "liste", LIST_NEW, 0), RTNORM);
  for (const char* s : {"un", "deux", "trois"}) ads_add_list(s);
  EXPECT_EQ(ads_end_list(), RTNORM);
  ads_start_list(dlg, "liste", LIST_APPEND, 0);
  ads_add_list("quatre");
  ads_end_list();
  ads_start_list(dlg, "liste", LIST_CHANGE, 1);
  ads_add_list("DEUX");
  ads_end_list();
  // Index 9 is past the four items, so the change is refused before any item is added.
  EXPECT_EQ(ads_start_list(dlg, "liste", LIST_CHANGE, 9), RTERROR);
  short w = 0, h = 0;
  // Width 4 and height 1.5 come out as 32 and 24 pixels; the fill below covers exactly that area.
  ASSERT_EQ(ads_dimensions_tile(dlg, "coul", &w, &h), RTNORM);
  EXPECT_EQ(w, 32);
  EXPECT_EQ(h, 24);
  ASSERT_EQ(ads_start_image(dlg, "coul"), RTNORM);
  ads_fill_image(0, 0, w, h, 5);
  ads_end_image();
  // Image calls are accepted only on image tiles, and "pas" is an edit box.
  EXPECT_EQ(ads_start_image(dlg, "pas"), RTERROR);  // not an image tile

  // Each line drives one event, in order. "dlg click calc" goes to the expression hook rather than
  // the log, and "dlg ok" presses "accept", whose callback ends the dialog.
  script({"dlg set pas 2.5", "dlg check grp 0", "dlg click m0", "dlg select liste 3",
          "dlg dblclick liste 0", "dlg select choix 2", "dlg click coul", "dlg click calc", "dlg ok"});
  // Preset to a value no status uses, so the checks prove ads_start_dialog wrote it.
  int status = -7;
  ASSERT_EQ(ads_start_dialog(dlg, &status), RTNORM);
  EXPECT_EQ(status, DLGOK);
  EXPECT_TRUE(driverFailures().empty());
  EXPECT_EQ(g_log, (std::vector<std::string>{"pas action", "grp=0/1", "m0=1/1", "liste=3/1", "liste=0/4",
                                             "choix=2/1", "coul=/1", "accept=/1"}));
  EXPECT_EQ(lisp, (std::vector<std::string>{"(calculer $value) calc "}));

  // The snapshot keeps the last dialog's values after its handle is gone. "liste" is "0" because
  // the double-click on row 0 came after the selection of row 3.
  const DclSnapshot& s = lastDclDialog();
  EXPECT_EQ(s.status, DLGOK);
  EXPECT_EQ(s.values.at("pas"), "2.50");
  EXPECT_EQ(s.values.at("grp"), "0");
  EXPECT_EQ(s.values.at("mode"), "m0");
  EXPECT_EQ(s.values.at("liste"), "0");
  EXPECT_EQ(s.values.at("choix"), "2");
  EXPECT_EQ(s.lists.at("liste"), (std::vector<std::string>{"un", "DEUX", "trois", "quatre"}));
  ASSERT_EQ(s.images.at("coul").size(), 1u);
  const DclImageOp& fill = s.images.at("coul")[0];
  EXPECT_TRUE(fill.fill);
  EXPECT_EQ(fill.c, 32);
  EXPECT_EQ(fill.d, 24);
  EXPECT_EQ(fill.color, 5);

  // The handle is gone once the dialog has run.
  EXPECT_EQ(ads_set_tile(dlg, "pas", "3"), RTERROR);
  // The first unload frees the id; the second finds nothing loaded under it.
  EXPECT_EQ(ads_unload_dialog(id), RTNORM);
  EXPECT_EQ(ads_unload_dialog(id), RTERROR);
  // Clears the hook so later tests do not call into this test's captured vector.
  setDclLispAction(nullptr);
}

// A script line that targets a disabled tile is refused. The refusal is counted as one driver
// failure, and the dialog ends as cancelled.
TEST_F(DclTest, DisabledTileRefusesTheScriptAndTheDialogEndsCancelled) {
  int id = 0;
  ASSERT_EQ(ads_load_dialog(writeTemp("essai.dcl", kEssai).c_str(), &id), RTNORM);
  ads_hdlg dlg = nullptr;
  ASSERT_EQ(ads_new_dialog("essai", id, NULLCB, &dlg), RTNORM);
  ads_mode_tile(dlg, "pas", MODE_DISABLE);
  script({"dlg set pas 3"});
  int status = -7;
  ads_start_dialog(dlg, &status);
  EXPECT_EQ(status, DLGCANCEL);
  EXPECT_EQ(driverFailures().size(), 1u);
  ads_unload_dialog(id);
}

// Sizes and limits read from a file are outside numbers: "nan", "inf" and values past any
// screen come out within the dialog's bounds (no undefined conversion to an integer).
TEST_F(DclTest, SizesAndLimitsPastTheirRangeStayWithinBounds) {
  struct Case {
    std::string width, height, limit;
    short w, h;
  };
  // A '1' followed by 300 zeros, about 1e300; this is far past any short, and past what a float
  // can hold.
  const std::string huge = "1" + std::string(300, '0');  // 1e300, written as DCL writes numbers
  // Each row gives width, height, limit, then the expected pixel size. With 8 pixels per width
  // unit and 16 per height unit, 4 and 1.5 give 32 and 24. NaN and infinity fall back to 80 by 16,
  // large values stop at 4000, a negative width falls back to 80, and 0.01 high still gives 1. The
  // limit 2147483648 is one past the largest 32-bit int.
  const Case cases[] = {
      {"4", "1.5", "12", 32, 24},         {"nan", "nan", "nan", 80, 16},   {"inf", "inf", "inf", 80, 16},
      {huge, huge, huge, 4000, 4000},     {"-" + huge, "0.01", "-" + huge, 80, 1},
      {"4000", "250", "2147483648", 4000, 4000},
  };
  // A 200-character answer is typed into the edit whatever its limit. A refused line would end the
  // dialog as cancelled, so DLGOK shows that every limit let it through.
  const std::string answer = "dlg set txt " + std::string(200, 'x');
  for (const Case& c : cases) {
    // Only the first 8 characters go into the trace, since the huge values are over 300 characters
    // long.
    SCOPED_TRACE(c.width.substr(0, 8));
    const std::string text = "taille : dialog { : image { key = \"img\"; width = " + c.width + "; height = " + c.height +
                             "; } : edit_box { key = \"txt\"; edit_limit = " + c.limit + "; } ok_only; }";
    int id = 0;
    ASSERT_EQ(ads_load_dialog(writeTemp("taille.dcl", text).c_str(), &id), RTNORM);
    ads_hdlg dlg = nullptr;
    ASSERT_EQ(ads_new_dialog("taille", id, NULLCB, &dlg), RTNORM);
    short w = 0, h = 0;
    ASSERT_EQ(ads_dimensions_tile(dlg, "img", &w, &h), RTNORM);
    EXPECT_EQ(w, c.w);
    EXPECT_EQ(h, c.h);
    script({answer.c_str(), "dlg ok"});
    int status = -7;
    ads_start_dialog(dlg, &status);
    EXPECT_EQ(status, DLGOK);
    ads_unload_dialog(id);
  }
}

TEST_F(DclTest, ParseErrorsSayWhereAndWhat) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"a : dialog { label = \"x; }", "ligne 1 : chaîne non terminée"},
      {"a : dialgo { }", "ligne 1 : type de tuile inconnu « dialgo »"},
      {"a : dialog {\n : button { key = \"k\"; }\n", "ligne 3 : « } » attendu (fin du fichier)"},
      {"a : dialog { key \"k\"; }", "ligne 1 : « = » attendu, trouvé « k »"},
      {"\n\nb : dialog { width = ; }", "ligne 3 : valeur de l'attribut « width » attendue, trouvé « ; »"},
      {"b : dialog { unknown_proto; }", "ligne 1 : type de tuile inconnu « unknown_proto »"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> dialogs;
    std::string error;
    // parseDcl returns false and fills the error text. The dialog names it would collect are not
    // checked here.
    EXPECT_FALSE(parseDcl(c.text, dialogs, error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
  int id = 0;
  // A source that fails to parse and a path that does not exist both make ads_load_dialog fail.
  EXPECT_EQ(ads_load_dialog(writeTemp("faux.dcl", cases[0].text).c_str(), &id), RTERROR);
  EXPECT_EQ(ads_load_dialog("/nowhere/absent.dcl", &id), RTERROR);
}

// The confirmation dialog as the common library drives it: a default action on the keys.
void ouiNon(ads_callback_packet* p) {
  // Ends the dialog with 1 on "oui" and 0 on "non"; any other key leaves it running.
  std::string key = keyOf(p);
  if (key == "oui") ads_done_dialog(p->dialog, 1);
  if (key == "non") ads_done_dialog(p->dialog, 0);
}

// The files are named without a folder, so each load proves the lookup in the support folder.
TEST_F(DclTest, SupportFilesDefineTheDialogsAndTilesTheCommandsOpen) {
  struct Case {
    const char* file;
    const char* dialog;
    std::vector<const char*> keys;
  };
  const Case cases[] = {
      {"ouinon.dcl", "confirmation", {"txt", "oui", "non"}},
      {"vrelprm.dcl", "paramvrel", {"PasSecond", "PasMaitr", "CoulSecond", "Coulmaitr", "accept", "cancel"}},
      {"chklist.dcl", "chklist", {"action", "accept"}},
  };
  for (const Case& c : cases) {
    int id = 0;
    ASSERT_EQ(ads_load_dialog(c.file, &id), RTNORM) << c.file;  // found in the support folder
    ads_hdlg dlg = nullptr;
    ASSERT_EQ(ads_new_dialog(c.dialog, id, NULLCB, &dlg), RTNORM) << c.file;
    for (const char* key : c.keys) {
      // "PasSecond" does not fit in 8 bytes; the check expects RTNORM all the same, so a short
      // buffer cuts the text without failing the call.
      char value[8];
      EXPECT_EQ(ads_get_attr(dlg, key, "key", value, sizeof value), RTNORM) << c.file << " " << key;
    }
    // Seeded with the live handle, so the check below proves a failed ads_new_dialog writes
    // nullptr.
    ads_hdlg missing = dlg;
    EXPECT_EQ(ads_new_dialog("absent", id, NULLCB, &missing), RTERROR);
    EXPECT_EQ(missing, nullptr);
    EXPECT_EQ(ads_unload_dialog(id), RTNORM);
    // Unloading the file also discarded the dialog created from it, so its handle is refused.
    EXPECT_EQ(ads_set_tile(dlg, c.keys[0], "x"), RTERROR);  // unloading discarded the dialog
  }
  // The plug-ins name the support folder the Windows way.
  if (std::getenv("ZUREREV_ROOT") == nullptr) {
    int id = 0;
    // Backslashes, a drive letter and an upper-case name must still resolve to the support file.
    EXPECT_EQ(ads_load_dialog("C:\\ZUREREV4.5\\VREL\\OUINON.DCL", &id), RTNORM);
    ads_unload_dialog(id);
  }
}

TEST_F(DclTest, ConfirmationAnswersFromTheDriver) {
  struct Case {
    const char* line;  // null: the script ends while the dialog waits
    int status;
  };
  // "dlg ok" gives 1 and "dlg cancel" gives 0, the same statuses as the "oui" and "non" keys. An
  // empty script ends the wait as 0 and is counted as a driver failure.
  const Case cases[] = {{"dlg click oui", 1}, {"dlg click non", 0}, {"dlg ok", 1}, {"dlg cancel", 0}, {nullptr, 0}};
  for (const Case& c : cases) {
    // Clears the script, the failures and the console between cases, so the counts below are per
    // case.
    reset();
    int id = 0;
    ASSERT_EQ(ads_load_dialog("ouinon", &id), RTNORM);  // ".dcl" is added
    ads_hdlg dlg = nullptr;
    ASSERT_EQ(ads_new_dialog("confirmation", id, ouiNon, &dlg), RTNORM);
    ads_set_tile(dlg, "txt", "Effacer le calque ?");
    if (c.line != nullptr) script({c.line});
    int status = -7;
    ads_start_dialog(dlg, &status);
    ads_unload_dialog(id);
    EXPECT_EQ(status, c.status) << (c.line ? c.line : "fin");
    EXPECT_EQ(driverFailures().size(), c.line ? 0u : 1u);
    // The text set before the dialog started is still in the snapshot, whichever way the dialog
    // ended.
    EXPECT_EQ(lastDclDialog().values.at("txt"), "Effacer le calque ?");
  }
}

// With NULLCB nothing handles the keys, so the dialog's own OK and Cancel buttons end it.
TEST_F(DclTest, DialogWithoutActionsClosesThroughItsOwnButtons) {
  for (const char* line : {"dlg ok", "dlg cancel"}) {
    int id = 0;
    ASSERT_EQ(ads_load_dialog("chklist.dcl", &id), RTNORM);
    ads_hdlg dlg = nullptr;
    ASSERT_EQ(ads_new_dialog("chklist", id, NULLCB, &dlg), RTNORM);
    ads_start_list(dlg, "action", LIST_NEW, 0);
    // Items with a tab are kept as single entries, so the list still counts two.
    ads_add_list("\tTerrains naturels");
    ads_add_list("Oui\tTerrain connu");
    ads_end_list();
    script({line});
    int status = -7;
    ads_start_dialog(dlg, &status);
    ads_unload_dialog(id);
    EXPECT_EQ(status, std::string(line) == "dlg ok" ? DLGOK : DLGCANCEL);
    EXPECT_EQ(lastDclDialog().lists.at("action").size(), 2u);
  }
}

TEST_F(DclTest, TerminalDrawsTheTilesByKey) {
  // In interactive mode the driver draws the dialog on the console before reading an answer. At
  // the terminal an answer is a bare tile key, here "cancel".
  setInteractive(true);
  int id = 0;
  ASSERT_EQ(ads_load_dialog("vrelprm.dcl", &id), RTNORM);
  ads_hdlg dlg = nullptr;
  ASSERT_EQ(ads_new_dialog("paramvrel", id, logAll, &dlg), RTNORM);
  ads_set_tile(dlg, "PasSecond", "1.00");
  ads_set_tile(dlg, "PasMaitr", "5.00");
  ads_start_image(dlg, "CoulSecond");
  ads_fill_image(0, 0, 32, 24, 3);
  ads_end_image();
  script({"cancel"});
  int status = -7;
  ads_start_dialog(dlg, &status);
  ads_unload_dialog(id);
  EXPECT_EQ(status, DLGCANCEL);
  const std::string expected =
      "\n=== Paramètres des courbes de niveau ===\n"
      "--- Courbes secondaires ---\n"
      "[PasSecond] champ \"Equidistance :\" = \"1.00\"\n"
      "[CoulSecond] bouton image couleur 3\n"
      "--- Courbes maîtresses ---\n"
      "[PasMaitr] champ \"Equidistance :\" = \"5.00\"\n"
      "[Coulmaitr] bouton image\n"
      "[accept] bouton \"OK\"\n"
      "[cancel] bouton \"Annuler\"\n";
  // rfind(expected, 0) == 0 checks that the output starts with the drawing. Tiles appear under
  // their key, the filled image shows its colour, and the image left unfilled shows none.
  EXPECT_EQ(zr::Console::instance().output().rfind(expected, 0), 0u) << zr::Console::instance().output();
}

}  // namespace

namespace {

// Global because the action receives only the callback packet and has no other way to reach the
// loaded id.
int g_loadedId = 0;
void unloadFromAction(ads_callback_packet*) { ads_unload_dialog(g_loadedId); }

// The action unloads the file while its dialog runs. The dialog then ends as cancelled, and
// "reste" stays queued, showing that no further answer was read.
TEST_F(DclTest, UnloadingFromAnActionEndsTheDialogSafely) {
  ASSERT_EQ(ads_load_dialog("ouinon.dcl", &g_loadedId), RTNORM);
  ads_hdlg dlg = nullptr;
  ASSERT_EQ(ads_new_dialog("confirmation", g_loadedId, unloadFromAction, &dlg), RTNORM);
  script({"dlg click oui", "reste"});
  int status = -7;
  EXPECT_EQ(ads_start_dialog(dlg, &status), RTNORM);
  EXPECT_EQ(status, DLGCANCEL);
  EXPECT_EQ(zr::Console::instance().queued(), 1u);
  EXPECT_EQ(ads_unload_dialog(g_loadedId), RTERROR);  // already unloaded
}

}  // namespace

namespace {

TEST_F(DclTest, FilesInTheAnsiCodePageAreRead) {
  int id = 0;
  // The label bytes are written as single bytes rather than UTF-8. The expected "Déblai" shows
  // that the loader converts them when the file is read.
  ASSERT_EQ(ads_load_dialog(writeTemp("ansi.dcl", "ansi : dialog { label = \"Param\xE8tres\"; "
                                                  ": text { key = \"t\"; label = \"D\xE9" "blai\"; } ok_only; }")
                                .c_str(),
                            &id),
            RTNORM);
  ads_hdlg dlg = nullptr;
  ASSERT_EQ(ads_new_dialog("ansi", id, NULLCB, &dlg), RTNORM);
  char label[32];
  ASSERT_EQ(ads_get_attr(dlg, "t", "label", label, sizeof label), RTNORM);
  EXPECT_STREQ(label, "Déblai");
  ads_unload_dialog(id);
}

}  // namespace
