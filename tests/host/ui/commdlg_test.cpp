// Message boxes, file dialogs, the colour dialog, pop-up menus and the clipboard.
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "dossier_temporaire.h"
#include "fixture.h"
#include "ui/commdlginternal.h"
#include "ui/controls.h"
#include "ui/userclipboard.h"
#include "variable_environnement.h"

using namespace zr::ui;

namespace {

using CommonDialogTest = UiTest;

// Each case starts from a fresh fixture, scripts at most one driver line and calls MessageBox. It
// then checks the answer and whether exactly one driver failure was reported. It also checks that
// the box was recorded once with its type and answer, and that the main window is enabled again
// once the box is gone.
TEST_F(CommonDialogTest, MessageBoxAnswersComeFromTheDriver) {
  struct Case {
    UINT type;
    const char* line;  // null: the script has ended
    int answer;
    bool reported;
  };
  // Answers may be French or English words ("non", "oui", "reessayer"), and "retry" without the
  // "dlg" prefix still answers. A word the box has no button for, or an ended script, gives IDNO
  // for yes/no, IDCANCEL for OK/cancel and IDOK for a lone OK, with one failure reported.
  const Case cases[] = {
      {MB_OK, "dlg ok", IDOK, false},
      {MB_OKCANCEL | MB_ICONQUESTION, "dlg cancel", IDCANCEL, false},
      {MB_YESNO, "dlg yes", IDYES, false},
      {MB_YESNO, "dlg non", IDNO, false},
      {MB_YESNO, "dlg oui", IDYES, false},
      {MB_ABORTRETRYIGNORE, "dlg reessayer", IDRETRY, false},
      {MB_YESNOCANCEL, "dlg answer cancel", IDCANCEL, false},
      {MB_RETRYCANCEL, "retry", IDRETRY, false},
      {MB_OK, "dlg yes", IDOK, true},   // not an answer of this box
      {MB_YESNO, nullptr, IDNO, true},  // no answer: what Escape gives
      {MB_OKCANCEL, nullptr, IDCANCEL, true},
      {MB_OK, nullptr, IDOK, true},
  };
  for (const Case& c : cases) {
    reset();
    // With a null line nothing is scripted, so the box finds the script already ended.
    if (c.line != nullptr) script({c.line});
    EXPECT_EQ(::MessageBox(nullptr, "Confirmez la suppression", "Suppression", c.type), c.answer)
        << (c.line ? c.line : "fin") << " type " << c.type;
    EXPECT_EQ(driverFailures().size(), c.reported ? 1u : 0u) << (c.line ? c.line : "fin");
    ASSERT_EQ(messageBoxes().size(), 1u);
    EXPECT_EQ(messageBoxes()[0].answer, c.answer);
    EXPECT_EQ(messageBoxes()[0].type, c.type);
    EXPECT_TRUE(AfxGetMainWnd()->IsWindowEnabled());
  }
  // A wrong answer is told with the box's French words, which the box shows.
  reset();
  // "peut-être" is no answer of a yes/no box: it falls back to IDNO as an ended script does, and
  // one failure is reported.
  script({"dlg peut-être"});
  EXPECT_EQ(::MessageBox(nullptr, "fermee.html existe déjà.\nVoulez-vous le remplacer ?", "Enregistrer", MB_YESNO), IDNO);
  ASSERT_EQ(driverFailures().size(), 1u);
  // The failure message quotes the box text, the closing French quote, then the box's own allowed
  // words "oui non".
  EXPECT_NE(driverFailures()[0].find("fermee.html existe déjà.\nVoulez-vous le remplacer ? » : oui non"),
            std::string::npos)
      << driverFailures()[0];
  reset();
  script({"dlg ok"});
  // No caption is passed here, yet the box is recorded with the caption "zurerev".
  AfxMessageBox("Fichier [x] crée", MB_ICONEXCLAMATION);
  EXPECT_EQ(messageBoxes()[0].caption, "zurerev");
  EXPECT_EQ(messageBoxes()[0].text, "Fichier [x] crée");
}

// Gives each test a directory under the test temporary directory holding two one-byte files.
// exists.txt is there to trigger the overwrite prompt and raw.gsi is there to be opened.
class FileDialogTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    dir = ::testing::TempDir() + "/ui_filedlg";
    std::filesystem::create_directories(dir);
    std::ofstream(dir + "/exists.txt") << "x";
    std::ofstream(dir + "/raw.gsi") << "x";
  }
  std::string dir;
};

TEST_F(FileDialogTest, SaveAddsTheDefaultExtensionAndAsksBeforeOverwriting) {
  // The scripted path has no extension, so the default extension "XYZ" is appended in the case it
  // was given, giving pts.XYZ.
  std::string line = "dlg file " + dir + "/pts";
  script({line.c_str()});
  CFileDialog save(FALSE, "XYZ", nullptr, OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST,
                   "Fichier N° X Y Z (.xyz)|*.xyz|Tous (*.*)|*.*||");
  ASSERT_EQ(save.DoModal(), IDOK);
  EXPECT_EQ(save.GetPathName(), dir + "/pts.XYZ");
  EXPECT_EQ(save.GetFileExt(), "XYZ");
  EXPECT_EQ(save.GetFileTitle(), "pts");

  std::string existing = "dlg file " + dir + "/exists.txt";
  std::string fresh = "dlg file " + dir + "/new.htm";
  // The first line picks an existing file, so OFN_OVERWRITEPROMPT asks in a message box. "dlg no"
  // refuses, and the dialog reads the next line, which names a fresh file; that gives one box and
  // no failure.
  script({existing.c_str(), "dlg no", fresh.c_str()});
  CFileDialog again(FALSE, "XYZ", nullptr, OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST, nullptr);
  ASSERT_EQ(again.DoModal(), IDOK);
  EXPECT_EQ(again.GetFileName(), "new.htm");
  ASSERT_EQ(messageBoxes().size(), 1u);
  EXPECT_EQ(messageBoxes()[0].text, "exists.txt existe déjà.\nVoulez-vous le remplacer ?");
  EXPECT_TRUE(driverFailures().empty());
}

TEST_F(FileDialogTest, RefusedPathsAndCancelGiveNoFile) {
  struct Case {
    DWORD flags;
    std::string line;
  };
  // Each case must end in IDCANCEL with an empty path name. Every refusal except an explicit "dlg
  // cancel" is reported as one driver failure.
  const Case cases[] = {
      {OFN_PATHMUSTEXIST, "dlg file /nowhere/at/all/x.txt"},
      {OFN_FILEMUSTEXIST, "dlg file " + dir + "/absent.gsi"},
      // A line meant for a dialog with controls is no file named "1122 -1".
      {0, "dlg set 1122 -1"},
      // Neither a folder nor a named pipe is a file to open.
      {0, "dlg file " + dir},
      {0, "dlg file " + dir + "/tube.gsi"},
      {0, "dlg cancel"},
  };
  ::mkfifo((dir + "/tube.gsi").c_str(), 0644);
  for (const Case& c : cases) {
    reset();
    script({c.line.c_str()});
    CFileDialog open(TRUE, nullptr, nullptr, c.flags, nullptr);
    EXPECT_EQ(open.DoModal(), IDCANCEL) << c.line;
    EXPECT_TRUE(open.GetPathName().empty());
    EXPECT_EQ(driverFailures().size(), c.line == "dlg cancel" ? 0u : 1u) << c.line;
  }
}

// GetOpenFileName copies the chosen path into the caller's buffer. nFileOffset is the index of the
// file name in it, and nFileExtension is the index just past the dot.
TEST_F(FileDialogTest, OpenFileNameFillsTheCallersBufferOrFails) {
  std::string line = "dlg file " + dir + "/raw.gsi";
  script({line.c_str()});
  char file[260] = "";
  OPENFILENAME ofn;
  // Description and pattern pairs separated by zeros; the literal's own terminator supplies the
  // second zero that ends the list.
  ofn.lpstrFilter = "Leica GSI\0*.gsi\0Sans extension\0*.\0Tous\0*.*\0Text\0*.TXT\0";
  ofn.nFilterIndex = 1;
  ofn.lpstrFile = file;
  ofn.nMaxFile = sizeof file;
  ofn.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST;
  ASSERT_TRUE(GetOpenFileName(&ofn));
  EXPECT_EQ(std::string(file), dir + "/raw.gsi");
  EXPECT_STREQ(file + ofn.nFileOffset, "raw.gsi");
  EXPECT_STREQ(file + ofn.nFileExtension, "gsi");

  // A path longer than the buffer is refused, not cut.
  script({line.c_str()});
  // The scripted line is queued again because the first call consumed it; eight bytes cannot hold
  // the path, so the call fails and the buffer stays empty.
  char small[8] = "";
  ofn.lpstrFile = small;
  ofn.nMaxFile = sizeof small;
  EXPECT_FALSE(GetOpenFileName(&ofn));
  EXPECT_STREQ(small, "");
}

// colorDialog returns 1 on OK and writes the chosen index, or returns 0 and leaves chosen as
// passed. "ducalque" picks 256 and 0 is accepted only where byLayer is true. An initial 0
// confirmed with OK, a refused index or an empty script is reported as a failure.
TEST_F(CommonDialogTest, ColorDialogChoosesWithinTheAllowedRange) {
  struct Case {
    int initial;
    bool byLayer;
    std::vector<const char*> lines;
    int result;
    int chosen;  // -1: unchanged
    bool reported;
  };
  const Case cases[] = {
      {1, false, {"dlg color 5", "dlg ok"}, 1, 5, false},
      {3, false, {"dlg ok"}, 1, 3, false},
      {3, false, {"dlg color 5", "dlg cancel"}, 0, -1, false},
      {7, true, {"dlg color ducalque", "dlg ok"}, 1, 256, false},
      {7, true, {"dlg color 0", "dlg ok"}, 1, 0, false},
      {7, false, {"dlg color 256"}, 0, -1, true},  // BYLAYER not offered
      {0, false, {"dlg ok"}, 0, -1, true},         // nothing valid chosen yet
      {2, false, {}, 0, -1, true},
  };
  for (const Case& c : cases) {
    reset();
    // The lines are queued straight on the console in order, one per dialog step.
    for (const char* l : c.lines) zr::Console::instance().queue(l);
    // Starting at -1 makes an untouched value show as the "unchanged" expectation.
    int chosen = -1;
    EXPECT_EQ(colorDialog(c.initial, c.byLayer, chosen), c.result) << c.initial << " " << c.lines.size();
    EXPECT_EQ(chosen, c.chosen);
    EXPECT_EQ(driverFailures().size(), c.reported ? 1u : 0u);
  }
}

// Item 11 is grayed, so choosing it returns 0 and is reported as one failure. Once enabled it
// returns 11, and with TPM_RETURNCMD a cancel also returns 0.
TEST_F(CommonDialogTest, PopupMenuReturnsTheChosenEnabledCommand) {
  CMenu menu;
  menu.CreatePopupMenu();
  menu.AppendMenu(MF_STRING, 10, "Copier");
  menu.AppendMenu(MF_SEPARATOR);
  menu.AppendMenu(MF_STRING | MF_GRAYED, 11, "Supprimer");
  script({"dlg menu 10"});
  EXPECT_EQ(menu.TrackPopupMenu(TPM_RETURNCMD, 0, 0, nullptr), 10);
  script({"dlg menu 11"});
  EXPECT_EQ(menu.TrackPopupMenu(TPM_RETURNCMD, 0, 0, nullptr), 0);
  EXPECT_EQ(driverFailures().size(), 1u);
  menu.EnableMenuItem(11, MF_ENABLED);
  script({"dlg menu 11"});
  EXPECT_EQ(menu.TrackPopupMenu(TPM_RETURNCMD, 0, 0, nullptr), 11);
  script({"dlg cancel"});
  EXPECT_EQ(menu.TrackPopupMenu(TPM_RETURNCMD, 0, 0, nullptr), 0);
}

// The clipboard as the plug-ins fill it: a moveable global block placed as CF_TEXT.
bool copyText(const std::string& text) {
  // Fails at once if the clipboard cannot be opened, for instance while it is locked, as the end
  // of the test shows.
  if (!OpenClipboard(nullptr)) return false;
  EmptyClipboard();
  // One byte more than the text so the block holds its terminating zero; the test below shows a
  // block without one is refused.
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, text.size() + 1);
  std::memcpy(GlobalLock(block), text.c_str(), text.size() + 1);
  GlobalUnlock(block);
  bool placed = SetClipboardData(CF_TEXT, block) != nullptr;
  // The block is freed here only when the clipboard did not take it.
  if (!placed) GlobalFree(block);
  CloseClipboard();
  return placed;
}

TEST_F(CommonDialogTest, ClipboardKeepsTheTextTheHostWasGiven) {
  // No clipboard outside: the handed-on text goes to a user's folder of the test's own.
  zr::test::DossierTemporaire dossier("zrclip");
  zr::test::VariableEnvironnement config("XDG_CONFIG_HOME", dossier.chemin()), racine("ZUREREV_ROOT", std::nullopt),
      x("DISPLAY", std::nullopt), wayland("WAYLAND_DISPLAY", std::nullopt);
  // The clipboard terminal is set to -1 for the test and set back to standard output at its end.
  setClipboardTerminal(-1);
  ASSERT_TRUE(copyText("PK\tDéblai\n0+000.00\t12.5"));
  EXPECT_EQ(clipboardText(), "PK\tDéblai\n0+000.00\t12.5");
  ASSERT_TRUE(OpenClipboard(nullptr));
  // A second open while the clipboard is already held by this caller fails.
  EXPECT_FALSE(OpenClipboard(nullptr));  // already open
  auto* block = static_cast<HGLOBAL>(GetClipboardData(CF_TEXT));
  ASSERT_NE(block, nullptr);
  EXPECT_STREQ(static_cast<const char*>(GlobalLock(block)), "PK\tDéblai\n0+000.00\t12.5");
  GlobalUnlock(block);
  // A block without its terminating zero is refused.
  HGLOBAL bad = GlobalAlloc(GMEM_MOVEABLE, 3);
  std::memcpy(GlobalLock(bad), "abc", 3);
  GlobalUnlock(bad);
  // Three bytes with no zero are refused, so the block stays the caller's and is freed just after.
  EXPECT_EQ(SetClipboardData(CF_TEXT, bad), nullptr);
  GlobalFree(bad);
  CloseClipboard();
  EXPECT_EQ(clipboardText(), "PK\tDéblai\n0+000.00\t12.5");

  // While the clipboard is locked, copyText fails at OpenClipboard and the earlier text stays.
  setClipboardLocked(true);
  EXPECT_FALSE(copyText("autre"));
  setClipboardLocked(false);
  EXPECT_EQ(clipboardText(), "PK\tDéblai\n0+000.00\t12.5");
  setClipboardTerminal(STDOUT_FILENO);
}

}  // namespace
