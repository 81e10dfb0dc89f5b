// A text put on the host's clipboard reaches the user's: the desktop's clipboard program found
// on the PATH (fake ones here, which record what they are given), else the terminal's escape,
// else a file of the user's folder named on the command line. The host's own copy stays.
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "dossier_temporaire.h"
#include "fixture.h"
#include "ui/commdlginternal.h"
#include "ui/userclipboard.h"
#include "variable_environnement.h"

namespace {

namespace fs = std::filesystem;
using zr::test::VariableEnvironnement;

std::string lire(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// What a program copies, through the clipboard calls.
void copier(const std::string& texte) {
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  HGLOBAL bloc = GlobalAlloc(GMEM_MOVEABLE, texte.size() + 1);
  std::memcpy(GlobalLock(bloc), texte.c_str(), texte.size() + 1);
  GlobalUnlock(bloc);
  ASSERT_NE(SetClipboardData(CF_TEXT, bloc), nullptr);
  CloseClipboard();
}

TEST(Base64, EncodesByThreeBytes) {
  // RFC 4648's vectors, and a text beyond ASCII (Python's base64.b64encode).
  const std::pair<std::string, std::string> cas[] = {
      {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="},
      {"Num\tAbscisse\n1\t0.000000 é", "TnVtCUFic2Npc3NlCjEJMC4wMDAwMDAgw6k="},
  };
  for (const auto& [texte, attendu] : cas) EXPECT_EQ(zr::ui::base64(texte), attendu) << texte;
}

class PressePapiers : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    fs::create_directories(bin_);
    zr::ui::setClipboardTerminal(-1);
  }
  void TearDown() override {
    zr::ui::setClipboardTerminal(STDOUT_FILENO);
    UiTest::TearDown();
  }
  // A clipboard program that records its arguments and its input, and ends with `sortie`.
  void programme(const std::string& nom, int sortie = 0) const {
    const fs::path p = bin_ / nom;
    std::ofstream(p) << "#!/bin/sh\nprintf '%s ' \"$@\" > \"$0.args\"\n/bin/cat > \"$0.recu\"\nexit " << sortie << "\n";
    fs::permissions(p, fs::perms::owner_all);
  }
  std::string recu(const std::string& nom) const { return lire(bin_ / (nom + ".recu")); }

  zr::test::DossierTemporaire dossier_{"zrclip"};
  const fs::path bin_ = dossier_ / "bin";
  VariableEnvironnement path_{"PATH", bin_.string()};
  VariableEnvironnement racine_{"ZUREREV_ROOT", std::nullopt};
  VariableEnvironnement config_{"XDG_CONFIG_HOME", dossier_.chemin()};
};

TEST_F(PressePapiers, TheDesktopProgramIsChosenByTheSession) {
  struct Cas {
    const char* quoi;
    std::optional<std::string> wayland, x;
    bool wlCopy, wlCopyEchoue, xclip;
    std::string attendu;  // the program that got the text; "" for none
  };
  const Cas cas[] = {
      {"Wayland", "wayland-0", ":0", true, false, true, "wl-copy"},
      {"Wayland failing, X through xclip", "wayland-0", ":0", true, true, true, "xclip"},
      {"X alone", std::nullopt, ":0", true, false, true, "xclip"},
      {"Wayland without wl-copy", "wayland-0", std::nullopt, false, false, true, ""},
      {"no graphical session", std::nullopt, std::nullopt, true, false, true, ""},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.quoi);
    fs::remove_all(bin_);
    fs::create_directories(bin_);
    if (c.wlCopy) programme("wl-copy", c.wlCopyEchoue ? 1 : 0);
    if (c.xclip) programme("xclip");
    VariableEnvironnement wayland("WAYLAND_DISPLAY", c.wayland), x("DISPLAY", c.x);
    EXPECT_EQ(zr::ui::publishToUserClipboard("Table\nA\tB", -1),
              c.attendu.empty() ? zr::ui::ClipboardReach::Nowhere : zr::ui::ClipboardReach::Desktop);
    if (c.attendu == "wl-copy") {
      EXPECT_EQ(recu("wl-copy"), "Table\nA\tB");
    }
    if (c.attendu == "xclip") {
      EXPECT_EQ(recu("xclip"), "Table\nA\tB");
      EXPECT_EQ(lire(bin_ / "xclip.args"), "-selection clipboard ");
    }
    if (c.attendu != "xclip") {
      EXPECT_FALSE(fs::exists(bin_ / "xclip.recu"));
    }
  }
}

TEST_F(PressePapiers, ClosingTheClipboardHandsTheTextOn) {
  programme("xclip");
  VariableEnvironnement wayland("WAYLAND_DISPLAY", std::nullopt), x("DISPLAY", ":0");
  copier("Num\tAbscisse\n1\t10.000000");
  EXPECT_EQ(recu("xclip"), "Num\tAbscisse\n1\t10.000000");
  EXPECT_EQ(zr::ui::clipboardText(), "Num\tAbscisse\n1\t10.000000");
  EXPECT_EQ(zr::Console::instance().takeOutput(), "");
  // Opening and closing without a new text hands nothing on again.
  fs::remove(bin_ / "xclip.recu");
  ASSERT_TRUE(OpenClipboard(nullptr));
  CloseClipboard();
  EXPECT_FALSE(fs::exists(bin_ / "xclip.recu"));
}

TEST_F(PressePapiers, AProgramThatNeverReadsIsStoppedAndCountsAsFailed) {
  const fs::path p = bin_ / "wl-copy";
  std::ofstream(p) << "#!/bin/sh\nexec /bin/sleep 60\n";
  fs::permissions(p, fs::perms::owner_all);
  VariableEnvironnement wayland("WAYLAND_DISPLAY", "wayland-0"), x("DISPLAY", std::nullopt);
  zr::ui::setClipboardProgramTime(200);
  // More than a pipe holds, so that the writer waits on the program.
  EXPECT_EQ(zr::ui::publishToUserClipboard(std::string(1 << 20, 'x'), -1), zr::ui::ClipboardReach::Nowhere);
  zr::ui::setClipboardProgramTime(5000);
}

TEST_F(PressePapiers, ATerminalGetsTheEscape) {
  const int maitre = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(maitre, 0);
  ASSERT_EQ(grantpt(maitre), 0);
  ASSERT_EQ(unlockpt(maitre), 0);
  const int esclave = open(ptsname(maitre), O_RDWR | O_NOCTTY);
  ASSERT_GE(esclave, 0);
  VariableEnvironnement wayland("WAYLAND_DISPLAY", std::nullopt), x("DISPLAY", std::nullopt), term("TERM", "xterm");
  EXPECT_EQ(zr::ui::publishToUserClipboard("foob", esclave), zr::ui::ClipboardReach::Terminal);
  char lu[64] = {};
  const ssize_t n = read(maitre, lu, sizeof lu);
  EXPECT_EQ(std::string(lu, n > 0 ? static_cast<size_t>(n) : 0), "\033]52;c;Zm9vYg==\a");
  {
    VariableEnvironnement muet("TERM", "dumb");
    EXPECT_EQ(zr::ui::publishToUserClipboard("foob", esclave), zr::ui::ClipboardReach::Nowhere);
  }
  close(esclave);
  close(maitre);
  // A descriptor that is no terminal.
  const int rien = open("/dev/null", O_WRONLY);
  EXPECT_EQ(zr::ui::publishToUserClipboard("foob", rien), zr::ui::ClipboardReach::Nowhere);
  close(rien);
}

TEST_F(PressePapiers, WithoutAnyClipboardTheTextGoesToAFileAndOneLineSaysWhere) {
  VariableEnvironnement wayland("WAYLAND_DISPLAY", std::nullopt), x("DISPLAY", std::nullopt);
  copier("Table\nA\tB\n1\t2");
  const fs::path fichier = dossier_ / "zurerev" / "presse-papiers.txt";
  EXPECT_EQ(zr::Console::instance().takeOutput(),
            "\nAucun presse-papiers n'est joignable (ni wl-copy, ni xclip, ni terminal) : le texte copié est dans " +
                fichier.string() + "\n");
  EXPECT_EQ(lire(fichier), "Table\nA\tB\n1\t2");
  EXPECT_EQ(zr::ui::clipboardText(), "Table\nA\tB\n1\t2");  // still there for pasting here
}

}  // namespace
