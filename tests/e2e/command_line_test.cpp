// The command line as CAD users expect it, run as a person runs zurerev: a table of scripts
// with what the output must show (and must not), the exit status and the files left behind,
// run under C.UTF-8 and again under a French locale.
#include <cstdlib>
#include <string>
#include <vector>

#include "zurerev_run.h"

namespace {

namespace fs = std::filesystem;

// One row of the table: the script is written as essai.scr and run with the arguments, then the
// exit status is compared, the shown texts are looked for in order, the notShown texts must appear
// nowhere, and files are checked on both sides of the run.
struct Case {
  const char* what;
  std::string script;
  std::vector<std::string> shown;     // in the output, in this order
  std::vector<std::string> notShown;  // nowhere in the output
  // The exit status expected from zurerev: 0 when the script runs to its end, 1 where a command
  // gives up or a refused answer stops the script.
  int status;
  // Files the row must leave behind. They are removed before the run and again after it, so a file
  // left by an earlier row, or by the other locale's run, cannot make the check pass.
  std::vector<std::string> filesMade;
  std::vector<std::string> filesNotMade;
  // Placed before " --script essai.scr". The default keeps the plug-ins out. Rows giving "" load
  // them, for the HELP texts and DRWCLOTH. Rows giving "--script ''" or "--save-as ''" put that
  // empty name ahead of the real script, and the message must come before anything of essai.scr
  // runs.
  const char* arguments = "--no-plugins";
};

// One LINE made by entmake, so the drawing counts as changed. The QUIT and CLOSE rows put it first
// to get the save question; the rows without it leave at once.
const char* const kLine = "(entmake '((0 . \"LINE\") (10 0.0 0.0 0.0) (11 1.0 1.0 0.0)))\n";

// The table is built afresh on each call, one call per locale. A local std::string copy of kLine
// lets rows join it to their script with +.
std::vector<Case> cases() {
  const std::string line = kLine;
  // Rows holding a zero byte are built with an explicit length, 13 for "SAVEAS\npl\0an\n":
  // building from the char pointer alone stops at the first zero and would lose "an\n". The
  // megabyte row uses the count-and-char constructor.
  return {
      {"*cancel* at Commande: is Escape", "*cancel*\n(princ \"suite\")\n", {"*Annuler*", "suite"}, {}, 0, {}, {}},
      // A refusal whose message leaves its line open: "*Annuler*" comes on a line of its own.
      {"a refused LAYER option", "LAYER\nZut\n", {"Option de mot-clé incorrecte.\n*Annuler*"},
       {"incorrecte.*Annuler*"}, 1, {}, {}},
      {"*cancel* at SAVEAS writes no file", "SAVEAS\n*cancel*\n", {"<Dessin1.dxf>: *cancel*", "*Annuler*"}, {}, 0, {},
       {"*cancel*", "*cancel*.dxf", "Dessin1.dxf"}},
      {"*cancel* at UNDO", "UNDO\n*CANCEL*\n", {"*Annuler*"}, {"annulation impossible"}, 0, {}, {}},
      {"*cancel* after the command name", "SAVEAS *cancel*\n", {"*Annuler*"}, {}, 0, {}, {"*cancel*.dxf"}},
      {"*cancel* in a dialog cancels it", "(princ (acad_colordlg 3))\n*cancel*\n", {"*annulé*", "nil"}, {}, 0, {}, {}},
      {"*cancel* inside an expression on several lines",
       "(setq a (list 1\n*cancel*\n(princ (list 'a a))\n",
       {"((_> *cancel*", "*Annuler*", "(A nil)"}, {}, 0, {}, {}},
      {"an expression on several lines shows what is left open",
       "(setq t2 (strcat \"a\n(b\" (itoa\n2)))\n",
       {"\n\"_> (b\" (itoa", "\n(((_> 2)))", "\"a\\n(b2\""}, {}, 0, {}, {}},
      {"a script ending inside an expression fails", "(setq a (list 1\n", {"essai.scr:1: parenthèse fermante manquante"}, {},
       1, {}, {}},
      {"Enter at Commande: repeats the last command",
       "(defun c:compte () (setq n (1+ (if n n 0))) (princ n) (princ))\nCOMPTE\n\n\n",
       {"1", "2", "3"}, {"4"}, 0, {}, {}},
      {"Enter repeats commands, not expressions", "(princ \"une fois\")\n\n", {"une fois"}, {"une foisune fois"}, 0, {}, {}},
      {"SAVE of a new drawing proposes its name", "SAVE\n\n", {"Enregistrer le dessin sous <Dessin1.dxf>: "}, {}, 0,
       {"Dessin1.dxf"}, {}},
      {"a name without extension gets .dxf", "SAVEAS\nplan\nSAVEAS\nrelevé.dwg\n", {"plan.dxf", "relevé.dxf"}, {}, 0,
       {"plan.dxf", "relevé.dxf"}, {"plan", "relevé.dwg"}},
      {"opening a drawing already open says so",
       "SAVEAS\nplan\nOPEN\n./plan.dxf\nDESSINS\n",
       {"est déjà ouvert : il est le dessin courant.", "1 * "}, {"\n2 "}, 0, {}, {}},
      {"a file that is no drawing says what it is", "OPEN\nimage.png\n",
       {"image.png n'est pas un dessin DXF : c'est une image PNG"}, {"PNG »", "image.png : image.png"}, 1, {}, {}},
      {"a DXF saved as UTF-16 by a text editor says so", "OPEN\ntexte16.dxf\n",
       {"texte16.dxf n'est pas un dessin DXF : c'est un texte UTF-16"}, {"fichier binaire"}, 1, {}, {}},
      {"a missing file is named once, in French", "OPEN\nabsent.dxf\n",
       {"impossible d'ouvrir le fichier « absent.dxf » : fichier ou dossier introuvable"},
       {"No such file", "absent.dxf : "}, 1, {}, {}},
      {"QUIT without changes leaves at once", "QUIT\n(princ \"jamais\")\n", {}, {"Enregistrer les", "jamais"}, 0, {}, {}},
      {"QUIT with changes asks, Non leaves", line + "QUIT\nNon\n(princ \"jamais\")\n",
       {"Enregistrer les modifications de Dessin1.dxf ? [Oui/Non/Annuler] <Oui>: Non"}, {"jamais"}, 0, {},
       {"Dessin1.dxf"}},
      {"QUIT with changes, Oui saves under the name asked", line + "QUIT\noui\nquitte\n",
       {"<Oui>: oui", "<Dessin1.dxf>: quitte", "quitte.dxf"}, {}, 0, {"quitte.dxf"}, {}},
      {"QUIT with changes, Annuler stays", line + "QUIT\nAnnuler\n(princ \"encore\")\n", {"encore"}, {}, 0, {}, {}},
      {"QUIT after a save leaves at once", line + "SAVEAS\nplan\nQUIT\n", {"plan.dxf"}, {"Enregistrer les"}, 0,
       {"plan.dxf"}, {}},
      // The plug-ins write their data while a drawing is saved: no change of the person's.
      {"QUIT after a save leaves at once, plug-ins loaded",
       line + "SAVEAS\nplan\nCLOSE\nOPEN\nplan.dxf\nSAVE\nQUIT\n(princ \"jamais\")\n",
       {"Nom du dessin à ouvrir: plan.dxf", "Dessin enregistré: "},
       {"Enregistrer les", "jamais"}, 0, {"plan.dxf"}, {}, ""},
      {"QUIT after a save and a change asks, plug-ins loaded", line + "SAVEAS\nplan\n" + line + "QUIT\nNon\n",
       {"Enregistrer les modifications de plan.dxf ? [Oui/Non/Annuler] <Oui>: Non"}, {}, 0, {"plan.dxf"}, {}, ""},
      // A change later on the line of a save is a change; one before it is saved.
      {"QUIT after a change on the line of a save asks, plug-ins loaded",
       line + "SAVEAS\nplan\n(progn (command \"SAVE\") (entdel (entlast)))\nQUIT\nNon\n",
       {"Enregistrer les modifications de plan.dxf ? [Oui/Non/Annuler] <Oui>: Non"}, {}, 0, {"plan.dxf"}, {}, ""},
      {"QUIT after changes on both sides of a save asks",
       line + line + "SAVEAS\nplan\n(progn (entdel (entlast)) (command \"SAVE\") (entdel (entlast)))\nQUIT\nNon\n",
       {"Enregistrer les modifications de plan.dxf ? [Oui/Non/Annuler] <Oui>: Non"}, {}, 0, {"plan.dxf"}, {}},
      {"QUIT after a change then a save on one line leaves at once",
       line + "SAVEAS\nplan\n(progn (entdel (entlast)) (command \"SAVE\"))\nQUIT\n(princ \"jamais\")\n", {"plan.dxf"},
       {"Enregistrer les", "jamais"}, 0, {"plan.dxf"}, {}, ""},
      // CLOSE asks as QUIT does, for the drawing it closes.
      {"CLOSE of a changed drawing asks, Non closes it unsaved", line + "CLOSE\nNon\nDESSINS\n",
       {"Enregistrer les modifications de Dessin1.dxf ? [Oui/Non/Annuler] <Oui>: Non", "Aucun dessin ouvert."}, {}, 0,
       {}, {"Dessin1.dxf"}},
      {"CLOSE of a changed drawing, Oui saves it under the name asked, then closes it",
       line + "CLOSE\nOui\nferme\nDESSINS\n",
       {"<Oui>: Oui", "<Dessin1.dxf>: ferme", "ferme.dxf", "Aucun dessin ouvert."}, {}, 0, {"ferme.dxf"}, {}},
      {"CLOSE of a changed drawing, Annuler keeps it open", line + "CLOSE\nAnnuler\nDESSINS\n",
       {"<Oui>: Annuler", "\n1 * "}, {"Aucun dessin ouvert."}, 0, {}, {"Dessin1.dxf"}},
      {"CLOSE after a change on the line of a save asks",
       line + "SAVEAS\nplan\n(progn (command \"SAVE\") (entdel (entlast)))\nCLOSE\nNon\n",
       {"Enregistrer les modifications de plan.dxf ? [Oui/Non/Annuler] <Oui>: Non"}, {}, 0, {"plan.dxf"}, {}, ""},
      {"a refused answer to the question fails the script", line + "QUIT\npeut-être\n",
       {"réponse refusée: Option de mot-clé incorrecte."}, {}, 1, {}, {}},
      {"the end of a script leaves without asking", line, {}, {"Enregistrer les"}, 0, {}, {}},
      {"an unknown word of a megabyte is cut in messages", std::string(1'000'000, 'x') + "\n",
       {"commande inconnue \"XXXX", "…\""}, {std::string(200, 'X')}, 1, {}, {}},
      {"integer arithmetic without traps", "(princ (list (rem -2147483648 -1) (abs -2147483648)))\n",
       {"(0 2.14748e+09)"}, {}, 0, {}, {}},
      {"HELP lists each plug-in's commands and the host's LISP functions", "ARXLOAD zrtest_plugin\nHELP\n",
       {"Application zrtest_plugin, sans description :", "ZRTLIGNE", "ZRT_RET", "Fonctions LISP de l'hôte:", "ENTMAKE",
        "TBLSEARCH"}, {}, 0,
       {}, {}},
      {"HELP NAME says what the name is, what it does and what it asks",
       "HELP SAVE TRIANGUL CORRMCARRES PTRAVTOMNT ssget wcmatch ZZZ DRWCLOTH LINE\n",
       {"SAVE : commande de l'hôte zurerev : enregistre le dessin courant",
        "TRIANGUL : fonction LISP C:TRIANGUL de l'application vrel2000, qui se tape TRIANGUL comme une commande ; "
        "disponible.",
        "CORRMCARRES : commande de l'application Rizizidi2000 ; disponible.",
        "PTRAVTOMNT : fonction LISP C:PTRAVTOMNT de l'application vrel2000, qui se tape PTRAVTOMNT comme une "
        "commande ; disponible.",
        "ssget : fonction LISP de l'hôte : (ssget ...).",
        "wcmatch : fonction LISP de l'hôte : (wcmatch ...). Son temps va jusqu'au produit des longueurs du texte et du "
        "motif",
        "ZZZ : nom inconnu (ni commande ni fonction LISP).",
        "DRWCLOTH : fonction LISP C:DRWCLOTH de l'application vrel2000",
        "Axes en plan et clothoïdes : dessine une clothoïde par son origine",
        "Invites, dans l'ordre : « Origine de la clothoïde : » ; « Paramètre de la clothoïde : » ; « Rayon de départ : » ; "
        "« Rayon final : » ; « Rotation : ».",
        "LINE : commande de l'hôte zurerev, aussi pour (command ...) : dessine des lignes",
        "« Spécifiez le premier point : » ; « Spécifiez le point suivant ou [Annuler] : »"},
       {}, 0, {}, {}, ""},
      {"HELP lists the plug-ins' commands by subsystem, each with what it does", "HELP\n",
       {"Commandes de dessin et d'édition de l'hôte", "  LINE - dessine des lignes", "\nPoints topographiques :",
        "\n  TOPJNDRE - joint par une polyligne des points numérotés", "\nAxes en plan et clothoïdes :",
        "\n  DRWCLOTH - dessine une clothoïde", "Fonctions LISP de l'hôte:"},
       {"sans description"}, 0, {}, {}, ""},
      {"an entity prompt takes an expression giving an entity name",
       "DRWCLOTH\n0,0\n100\n0\n100\n0\nREDRAWCLOTH\n(ssname (ssget \"X\" '((0 . \"LWPOLYLINE\"))) 0)\n"
       "REDRAWCLOTH\n(+ 1 2)\n",
       {"l'expression donne 3, ni un nom d'entité ni un jeu de sélection",
        "une poignée (#2F) ou une expression LISP donnant une entité ((entlast))", "essai.scr:10: "},
       {"essai.scr:8"}, 1, {}, {}, ""},
      {"a drawing command refuses a wrong answer and the script stops there",
       "LINE\n0,0\nabc\n(princ \"jamais\")\n",
       {"Spécifiez le point suivant ou [Annuler] : abc", "Point attendu",
        "essai.scr:3: réponse refusée: Point attendu (x,y, @dx,dy ou distance<angle)."},
       {"jamais"}, 1, {}, {}},
      {"three aligned points make no arc", "ARC\n0,0\n1,1\n2,2\n", {"Les trois points sont alignés"}, {}, 1, {}, {}},
      {"(command ...) with a refused answer fails the expression", "(command \"CIRCLE\" '(0 0) \"abc\")\n",
       {"Rayon attendu", "la commande a échoué"}, {}, 1, {}, {}},
      {"UNDO says what it takes back, typed or through (command ...)",
       // The step taken back by _UNDO is replaced by the ERASE's, which UNDO then names. The last
       // UNDO has nothing left to take back: it gives up, which stops the script.
       "LINE\n0,0\n1,1\n\n(command \"CIRCLE\" '(0 0) 1)\nPOINT\n2,2\n(command \"_UNDO\" 1)\n"
       "(command \"ERASE\" (entlast) \"\")\nUNDO\n3\nUNDO\n\n",
       {"Annulé : POINT", "Annulé : (command \"ERASE\" (entlast) \"\")", "Annulé : (command \"CIRCLE\" '(0 0) 1)",
        "Annulé : LINE", "Rien à annuler."},
       {}, 1, {}, {}},
      {"a dialog line at a file name prompt is refused, never a file", "SAVEAS\ndlg show\n",
       {"Ligne de dialogue (« dlg ... ») refusée comme nom de fichier"}, {}, 1, {}, {"dlg show.dxf", "dlg show"}},
      {"a byte order mark before the first line is no part of it", "\xEF\xBB\xBF(princ \"marque\")\n", {"marque"},
       {}, 0, {}, {}},
      {"lines ended by a lone CR are lines", "(princ \"un\")\r(princ \"deux\")\rSAVEAS\rcr\r", {"un", "deux"}, {}, 0,
       {"cr.dxf"}, {}},
      {"a NUL byte refuses the script before anything runs", std::string("SAVEAS\npl\0an\n", 13),
       {"essai.scr:2: caractère nul dans la ligne (ce n'est pas un texte) : rien n'est exécuté"}, {}, 1, {},
       {"pl.dxf", "pl"}},
      // An empty name is refused before anything runs, as a journal's is: before, --script ''
      // read the standard input and --save-as '' saved nothing, without a word.
      {"an empty script name is refused", "(princ \"jamais-lu\")\n",
       {"zurerev: impossible de lire le script  : nom de fichier vide"}, {"jamais-lu"}, 1, {}, {}, "--no-plugins --script ''"},
      {"an empty name to save under is refused", "(princ \"jamais-lu\")\n",
       {"zurerev: impossible d'enregistrer sous  : nom de fichier vide"}, {"jamais-lu"}, 1, {}, {},
       "--no-plugins --save-as ''"},
      {"no English at the prompt, closing included", "(princ \"fin\")\n", {"fin"}, {"Unloading"}, 0, {}, {}, ""},
  };
}

// A French locale made for the tests (LOCPATH), when the machine has the locale sources.
std::string frenchLocale() {
  // The static is set once per process, on the first call, so both runs that ask for it share one
  // localedef. The locale is compiled under the build directory only when its folder is missing.
  static const std::string environment = [] {
    const fs::path dir = fs::path(ZR_BINARY_DIR) / "e2e" / "locale";
    if (!fs::exists(dir / "fr_FR.UTF-8")) {
      fs::create_directories(dir);
      // The exit status of run is not looked at. Whether localedef worked is judged by the file
      // checked below, so a machine without the fr_FR sources just gets an empty result.
      run("localedef -i fr_FR -f UTF-8 " + (dir / "fr_FR.UTF-8").string());
    }
    // LC_NUMERIC is taken as the sign that the compiled locale is usable. Without it the empty
    // string tells the caller to skip.
    if (!fs::exists(dir / "fr_FR.UTF-8" / "LC_NUMERIC")) return std::string();
    // A prefix of environment assignments for the zurerev command. LOCPATH makes the C library
    // look for locales in this folder first, and LC_ALL sets every category, numbers included.
    return "LOCPATH=" + dir.string() + " LC_ALL=fr_FR.UTF-8";
  }();
  return environment;
}

// The parameter chooses the locale: false runs under C.UTF-8, true under the French locale made
// above.
class CommandLine : public ZurerevRun, public ::testing::WithParamInterface<bool> {};

TEST_P(CommandLine, BehavesAsCadUsersExpect) {
  std::string environment = "LC_ALL=C.UTF-8";
  // The French run is skipped rather than failed when no locale could be made. The C.UTF-8 run
  // still covers every row.
  if (GetParam()) {
    environment = frenchLocale();
    if (environment.empty()) GTEST_SKIP() << "no French locale: localedef or the fr_FR sources are missing";
  }
  // A drawing-like file that is an image.
  write("image.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
  // A DXF saved as UTF-16 (little-endian, with its byte order mark).
  std::string utf16 = "\xFF\xFE";
  // UTF-16 little-endian by hand: each ASCII byte is followed by a zero byte, so ' ' becomes 0x20
  // 0x00. The braces build a two-char string, not a string from a count. The CR LF endings are
  // those of a text editor.
  for (char c : std::string("  0\r\nSECTION\r\n  2\r\nENTITIES\r\n  0\r\nENDSEC\r\n  0\r\nEOF\r\n")) utf16 += std::string{c, '\0'};
  write("texte16.dxf", utf16);
  // All rows run in one test and share the working directory. SCOPED_TRACE adds the row's
  // description to any failure reported inside the loop.
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.what);
    for (const auto& f : c.filesMade) fs::remove(dir_ / f);
    write("essai.scr", c.script);
    // The locale is passed as the environment of this one run, not set in the test process.
    const Outcome r = zurerev(std::string(c.arguments) + " --script essai.scr", environment);
    // Output in messages is cut to its first 2000 characters: some rows print a megabyte line.
    EXPECT_EQ(r.status, c.status) << r.out.substr(0, 2000);
    // The search cursor: each shown text is looked for past the end of the one found before, which
    // is how the order is checked.
    size_t at = 0;
    for (const auto& text : c.shown) {
      const size_t found = r.out.find(text, at);
      EXPECT_NE(found, std::string::npos) << "« " << text << " » in\n" << r.out.substr(0, 2000);
      // On a miss the cursor stays where it was, so the texts after it are still looked for and
      // each missing one is reported.
      if (found != std::string::npos) at = found + text.size();
    }
    for (const auto& text : c.notShown) {
      // The text named in a failure is cut to 40 characters, since one notShown entry is 200 X's.
      EXPECT_EQ(r.out.find(text), std::string::npos) << "« " << text.substr(0, 40) << " » in\n" << r.out.substr(0, 2000);
    }
    for (const auto& f : c.filesMade) EXPECT_TRUE(fs::exists(dir_ / f)) << f;
    for (const auto& f : c.filesNotMade) EXPECT_FALSE(fs::exists(dir_ / f)) << f;
    // Removed again so the next row, and the other locale's run of the same row, start without
    // them.
    for (const auto& f : c.filesMade) fs::remove(dir_ / f);
  }
}

// Two instances of the suite. The name generator gives them readable suffixes, CUtf8 for false and
// Francais for true, in place of the indexes 0 and 1.
INSTANTIATE_TEST_SUITE_P(Locales, CommandLine, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Francais" : "CUtf8"; });

}  // namespace
