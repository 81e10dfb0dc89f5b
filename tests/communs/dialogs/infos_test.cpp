// The "Infos !" window: cells by column type, layout, the saved file and the clipboard copy.
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "CDlgInfos.h"
#include "CHtmlDocumentFichier.h"
#include "CUndoMark.h"
#include "dialog_fixture.h"
#include "remplacement_table.h"
#include "ui/commdlginternal.h"
#include "ui/windowinternal.h"

namespace {

// Each row record is read by the dialog through the columns' offsetof values and the stride
// sizeof(Ligne).
struct Ligne {
  double reel;
  int entier;
  CString nom;
};

// The decimal count is narrowed to signed char, the type of the decimales field.
colonneInfos colonne(int largeur, const char* titre, int type, int decimales, int offset) {
  colonneInfos c;
  c.largeur = largeur;
  c.titre = titre;
  c.type = type;
  c.decimales = static_cast<signed char>(decimales);
  c.offset = offset;
  return c;
}

// Reading in binary keeps CR LF as written, so line ends can be compared exactly.
std::string lireFichier(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The process id keeps paths apart between parallel runs. Any leftover file is removed so checks
// on content or absence start clean.
std::string fichierTemporaire(const char* nom) {
  std::string path = ::testing::TempDir() + "infos_" + std::to_string(getpid()) + "_" + nom;
  std::remove(path.c_str());
  return path;
}

// Notes the layout and the list as the dialog shows them.
class InfosVu : public CDlgInfos {
 public:
  using CDlgInfos::CDlgInfos;
  // Rects, visibility, the edit text and the list items and columns are copied after the base init
  // has laid out both controls.
  BOOL OnInitDialog() override {
    BOOL r = CDlgInfos::OnInitDialog();
    HWND edit = zr::ui::findChild(m_hWnd, IDC_TEXTE), list = zr::ui::findChild(m_hWnd, IDC_TABLE);
    editRect = edit->rect;
    listRect = list->rect;
    editVisible = edit->visible;
    listVisible = list->visible;
    editText = edit->text;
    items = list->items;
    columns = list->columns;
    return r;
  }
  CRect editRect, listRect;
  bool editVisible = false, listVisible = false;
  std::string editText;
  std::vector<ListItem> items;
  std::vector<ListColumn> columns;
};

class Infos : public DialogScript {
 protected:
  // The rows cover a plain real, one too large to show (1e35 gives an empty cell), and a 0.125
  // that rounds to 0.13 at two decimals. The columns have weights 2, 1 and 1; type 0 is shown as
  // text.
  void SetUp() override {
    DialogScript::SetUp();
    lignes[0] = {1.5, -3, "P1"};
    lignes[1] = {1e35, 7, "P2"};
    lignes[2] = {0.125, 0, ""};
    colonnes[0] = colonne(2, "Z", kColonneReel, 2, offsetof(Ligne, reel));
    colonnes[1] = colonne(1, "N", kColonneEntier, 0, offsetof(Ligne, entier));
    colonnes[2] = colonne(1, "Nom", 0, 0, offsetof(Ligne, nom));
  }
  Ligne lignes[3];
  colonneInfos colonnes[3];
  // As a member, the guard keeps the module's resources current for the whole test.
  CModuleResourceGuard guard;
};

}  // namespace

TEST_F(Infos, CellsByColumnType) {
  InfosVu dlg(nullptr, nullptr, 3, 3, colonnes, lignes, sizeof(Ligne));
  script({"cancel"});
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  ASSERT_EQ(dlg.items.size(), 3u);
  const std::vector<std::string> expected[] = {{"1.50", "-3", "P1"}, {"", "7", "P2"}, {"0.13", "0", ""}};
  for (int r = 0; r < 3; ++r) EXPECT_EQ(dlg.items[r].texts.all(), expected[r]) << r;
  ASSERT_EQ(dlg.columns.size(), 3u);
  EXPECT_EQ(dlg.columns[0].fmt, LVCFMT_RIGHT);
  EXPECT_EQ(dlg.columns[1].fmt, LVCFMT_RIGHT);
  EXPECT_EQ(dlg.columns[2].fmt, LVCFMT_LEFT);
  // Widths share the client width less 2 by weight (2:1:1), truncated.
  int w = dlg.listRect.Width() - 2;
  EXPECT_EQ(dlg.columns[0].width, w * 2 / 4);
  EXPECT_EQ(dlg.columns[1].width, w / 4);
  // Table alone: the list takes the whole area of both controls.
  EXPECT_FALSE(dlg.editVisible);
  EXPECT_TRUE(dlg.listVisible);
  EXPECT_EQ(dlg.listRect, CRect(7, 28, 413, 323));
}

TEST_F(Infos, TextAboveTable) {
  CString texte("Résultat du calcul");
  InfosVu dlg(nullptr, &texte, 3, 1, colonnes, lignes, sizeof(Ligne));
  script({"cancel"});
  dlg.DoModal();
  EXPECT_EQ(dlg.editText, "Résultat du calcul");
  EXPECT_TRUE(dlg.editVisible);
  EXPECT_TRUE(dlg.listVisible);
  // Area 7,28 - 413,323 (height 295): the edit to 28 + 291 / 3 = 125, the list 4 pixels lower.
  EXPECT_EQ(dlg.editRect, CRect(7, 28, 413, 125));
  EXPECT_EQ(dlg.listRect, CRect(7, 129, 413, 323));
}

// flags() is 1 for text alone, 2 for a complete table alone (as tested further on), and 0 when
// there is neither.
TEST_F(Infos, TextOnlyIsSavedAlone) {
  // Line ends LF, or CR LF already (the terrain statistics' text): CR LF once in the file.
  for (const char* lignes : {"Ligne 1\nLigne 2\n", "Ligne 1\r\nLigne 2\r\n"}) {
    SCOPED_TRACE(lignes);
    CString texte(lignes);
    std::string path = fichierTemporaire("texte.txt");
    InfosVu dlg(nullptr, &texte, 0, 0, nullptr, nullptr, 0);
    EXPECT_EQ(dlg.flags(), 1);
    std::string file = "file " + path;
    // The driver clicks the save button, answers the file dialog with the path, and then closes
    // the window.
    script({"click 1241", file.c_str(), "cancel"});
    dlg.DoModal();
    EXPECT_TRUE(dlg.editVisible);
    EXPECT_FALSE(dlg.listVisible);
    EXPECT_EQ(dlg.editRect, CRect(7, 28, 413, 323));
    EXPECT_EQ(lireFichier(path), "Ligne 1\r\nLigne 2\r\n");
    std::remove(path.c_str());
  }
}

// The file gets the text, a tab-separated header and the rows, with CR LF between lines. The
// clipboard gets the same with LF. Neither ends with a line end. A real at 0 decimals prints as
// "1".
TEST_F(Infos, SavedFileAndClipboard) {
  struct Paire {
    double a;
    int b;
  } paire{1, 2};
  colonneInfos ab[2] = {colonne(1, "A", kColonneReel, 0, offsetof(Paire, a)),
                        colonne(1, "B", kColonneEntier, 0, offsetof(Paire, b))};
  CString texte("Table");
  std::string path = fichierTemporaire("table.txt");
  CDlgInfos dlg(nullptr, &texte, 2, 1, ab, &paire, sizeof(Paire));
  std::string file = "file " + path;
  script({"click 1241", file.c_str(), "click 1304", "cancel"});
  dlg.DoModal();
  EXPECT_EQ(lireFichier(path), "Table\r\nA\tB\r\n1\t2");
  EXPECT_EQ(zr::ui::clipboardText(), "Table\nA\tB\n1\t2");

  // Cancel in the file dialog writes nothing.
  std::remove(path.c_str());
  CDlgInfos again(nullptr, &texte, 2, 1, ab, &paire, sizeof(Paire));
  // The first cancel answers the file dialog and the second closes the window.
  script({"click 1241", "cancel", "cancel"});
  again.DoModal();
  EXPECT_FALSE(std::ifstream(path).good());
}

// Any missing part of the table (no rows, no columns, no row data) gives 0 when there is no text
// either.
TEST_F(Infos, NothingToShowWithoutTextOrCompleteTable) {
  EXPECT_EQ(CDlgInfos(nullptr, nullptr, 3, 0, colonnes, lignes, sizeof(Ligne)).flags(), 0);
  EXPECT_EQ(CDlgInfos(nullptr, nullptr, 3, 3, nullptr, lignes, sizeof(Ligne)).flags(), 0);
  EXPECT_EQ(CDlgInfos(nullptr, nullptr, 3, 3, colonnes, nullptr, sizeof(Ligne)).flags(), 0);
  EXPECT_EQ(CDlgInfos(nullptr, nullptr, 3, 3, colonnes, lignes, sizeof(Ligne)).flags(), 2);
}

// A file that cannot be created is reported in a message box, with the host's reason, and
// nothing else happens.
TEST_F(Infos, UncreatableFileIsReported) {
  CString texte("Table");
  // Trailing slashes are stripped so the path in the message matches the one typed.
  std::string folder = ::testing::TempDir();
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  CDlgInfos dlg(nullptr, &texte, 0, 0, nullptr, nullptr, 0);
  std::string file = "file " + folder;
  script({"click 1241", file.c_str(), "yes", "ok", "cancel"});  // a folder: replace it? then the error
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  ASSERT_FALSE(zr::ui::messageBoxes().empty());
  EXPECT_EQ(zr::ui::messageBoxes().back().text,
            "Impossible de créer le fichier\n" + folder + "\n« " + folder + " » n'est pas un fichier : enregistrement impossible");
}

// A write that fails half way (the file size limit stands for a full disk) leaves the file as
// it was, and no partial or temporary file beside it.
TEST_F(Infos, FailedWriteLeavesTheFileAsItWas) {
  const std::string path = fichierTemporaire("plein.txt");
  // The old content is 6 bytes, written before the limit drops to 16 bytes, so only the new write
  // exceeds it.
  std::ofstream(path) << "ancien";
  CString texte("Un texte bien plus long que la limite de taille des fichiers");
  CDlgInfos dlg(nullptr, &texte, 0, 0, nullptr, nullptr, 0);
  const std::string file = "file " + path;
  script({"click 1241", file.c_str(), "yes", "ok", "cancel"});  // replace it? then the error
  rlimit previous{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
  rlimit small = previous;
  small.rlim_cur = 16;
  // Going past RLIMIT_FSIZE raises SIGXFSZ, which kills the process by default. Ignoring it turns
  // the overflow into a write error the dialog can report.
  const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  dlg.DoModal();
  // The limit and handler are restored right after the dialog, before any ASSERT can return early
  // with them still in force.
  setrlimit(RLIMIT_FSIZE, &previous);
  std::signal(SIGXFSZ, previousHandler);
  ASSERT_FALSE(zr::ui::messageBoxes().empty());
  EXPECT_EQ(zr::ui::messageBoxes().back().text,
            "Erreur d'écriture du fichier\n" + path + "\nerreur d'écriture du fichier « " + path + " » : fichier trop gros");
  EXPECT_EQ(lireFichier(path), "ancien");
  const std::string name = std::filesystem::path(path).filename().string();
  // No entry in the folder may contain "." followed by the file's name, so nothing is left beside
  // the file.
  for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(path).parent_path()))
    EXPECT_EQ(e.path().filename().string().find("." + name), std::string::npos) << e.path();
  std::remove(path.c_str());
}

namespace {

// A file that exists and is read-only: the writer's message box needs its answer.
void repondreSiRefuse(const std::string& chemin) {
  if (zr::test::seraRefuse(chemin)) zr::Console::instance().queue("ok");
}

// Collects the message boxes from index vus onward and moves vus past them, so each call returns
// only new messages, followed by the console output taken since the last call.
std::string messagesDepuis(size_t& vus) {
  std::string texte;
  const auto& boites = zr::ui::messageBoxes();
  for (; vus < boites.size(); ++vus) texte += boites[vus].text + "\n";
  return texte + zr::Console::instance().takeOutput();
}

// The saved table and an HTML page go through the host's safe replacement.
TEST_F(Infos, TheTableAndPagesAreWrittenThroughTheSafeReplacement) {
  const std::filesystem::path dossier = std::filesystem::path(::testing::TempDir()) / ("remplace_" + std::to_string(getpid()));
  // A per-process folder is emptied and recreated so each run starts without files from an earlier
  // one.
  std::filesystem::remove_all(dossier);
  std::filesystem::create_directories(dossier);
  CString texte("Table");
  CDlgInfos dlg(nullptr, &texte, 0, 0, nullptr, nullptr, 0);
  size_t vus = zr::ui::messageBoxes().size();
  zr::test::verifierRemplacement(dossier, {"table", "table.txt",
                                           [&](const std::string& chemin) {
                                             // When the target will be refused, "ok" is queued
                                             // first so the message box about it does not block
                                             // the save.
                                             repondreSiRefuse(chemin);
                                             return dlg.enregistrerSous(chemin);
                                           },
                                           [&] { return messagesDepuis(vus); }});
  zr::test::verifierRemplacement(dossier, {"page", "page.html",
                                           [&](const std::string& chemin) {
                                             repondreSiRefuse(chemin);
                                             CHtmlDocument page;
                                             // With the temporary file turned off and the name
                                             // set, ecrirePageHtml writes the page at the given
                                             // path; its nonzero result is reported as success.
                                             page.setUseTempFile(0);
                                             page.fileName = chemin.c_str();
                                             return ecrirePageHtml(page) != 0;
                                           },
                                           [&] { return messagesDepuis(vus); }});
  std::filesystem::remove_all(dossier);
}

}  // namespace
