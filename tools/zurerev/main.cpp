// zurerev: the host program that opens drawings, loads the plug-ins and runs their commands
// from a script or the terminal.
#include <poll.h>
#include <readline/history.h>
#include <readline/readline.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "app/docman.h"
#include "app/largepages.h"
#include "app/loader.h"
#include "app/session.h"
#include "compat/filechecks.h"
#include "core/console.h"
#include "ed/edinternal.h"
#include "ed/graphics.h"
#include "ed/graphicsinternal.h"
#include "ed/output.h"
#include "ed/outputinternal.h"
#include "ui/driver.h"

namespace {

const char* const kUsage =
    "usage: zurerev [dessin.dxf ...] [--script FICHIER [--screen]] [--save-as SORTIE.dxf]\n"
    "               [--plugins DOSSIER] [--no-plugins] [--journal-invites FICHIER]\n"
    "               [--journal-temps FICHIER] [--help]\n"
    "  Ouvre les dessins (ou un nouveau), charge les applications, exécute le script ou lit le\n"
    "  terminal, puis enregistre le dessin courant sous SORTIE.dxf si demandé.\n"
    "  Un script s'exécute sans écran (rien n'est affiché) sauf avec --screen.\n"
    "  A l'invite \"Commande: \", tapez HELP pour la liste des commandes et fonctions.\n"
    "  --journal-invites ajoute à FICHIER une ligne par invite posée : la commande ou la\n"
    "  fonction qui la pose, une tabulation, l'invite telle qu'affichée ; une ligne\n"
    "  « NOM<tabulation> » à chaque lancement d'une commande ou d'une fonction ; une ligne\n"
    "  « NOM<tabulation><tabulation>titre » à chaque dialogue qu'elle ouvre ; et à sa fin\n"
    "  « NOM<tabulation><tabulation><tabulation>fin » (« interrompu » après Echap, un\n"
    "  dialogue annulé ou une réponse refusée).\n"
    "  --journal-temps ajoute à FICHIER une ligne par ligne de commande exécutée : son temps\n"
    "  processeur et son temps écoulé en secondes, le pic de mémoire du programme en Mo après\n"
    "  elle, et la ligne, séparés par des tabulations.\n"
    "  Un journal s'écrit comme tout fichier (ni fichier installé, ni lecture seule, ni nom\n"
    "  vide ; C:\\ est le dossier de l'utilisateur) ; une ligne qu'il ne peut écrire (disque\n"
    "  plein) l'arrête, ce qui est dit, et zurerev finit avec le statut 1.\n";

// Ctrl+C (SIGINT) never ends the program, whose drawings may hold unsaved work: at a prompt
// of the terminal it is Escape, and while commands work it asks them to stop (acedUsrBrk, and
// the LISP evaluator between its steps).
volatile sig_atomic_t atPrompt = 0;
volatile sig_atomic_t promptInterrupted = 0;

void onInterrupt(int) {
  if (atPrompt) promptInterrupted = 1;
  else zr::ed::requestBreak();
}

void catchInterrupt() {
  struct sigaction action {};
  action.sa_handler = onInterrupt;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;  // reads and writes under way go on
  ::sigaction(SIGINT, &action, nullptr);
}

// readline's key reader: a key, or READERR once Ctrl+C was pressed at the prompt. SIGINT stays
// blocked but while waiting (ppoll unblocks it), so no interrupt slips in between the check
// and the wait.
int readKey(FILE* in) {
  const int fd = fileno(in);
  sigset_t interrupt, waiting;
  sigemptyset(&interrupt);
  sigaddset(&interrupt, SIGINT);
  sigprocmask(SIG_BLOCK, &interrupt, &waiting);
  sigdelset(&waiting, SIGINT);
  int key = READERR;
  while (!promptInterrupted) {
    pollfd p{fd, POLLIN, 0};
    if (::ppoll(&p, 1, nullptr, &waiting) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    unsigned char c;
    const ssize_t n = ::read(fd, &c, 1);
    if (n == 1) {
      key = c;
      break;
    }
    if (n == 0) {
      key = EOF;
      break;
    }
    if (errno != EINTR && errno != EAGAIN) break;
  }
  sigprocmask(SIG_UNBLOCK, &interrupt, nullptr);
  return key;
}

// The terminal with line editing and history.
class sourceTerminal : public zr::LineSource {
 public:
  sourceTerminal() {
    rl_catch_signals = 0;  // SIGINT is ours (onInterrupt)
    rl_getc_function = readKey;
  }
  bool readLine(std::string_view prompt, std::string& line) override {
    // Output written since the last prompt ends with the prompt itself: show only what is new.
    std::string shown(prompt);
    const size_t nl = shown.find_last_of('\n');
    if (nl != std::string::npos) {
      std::fputs(shown.substr(0, nl + 1).c_str(), stdout);
      shown = shown.substr(nl + 1);
    }
    // A break nobody took was meant for work that has ended: the program waits for the person.
    zr::ed::clearBreak();
    promptInterrupted = 0;
    atPrompt = 1;
    char* text = ::readline(shown.c_str());
    atPrompt = 0;
    if (promptInterrupted) {  // Ctrl+C: Escape at any prompt, "Commande: " included
      promptInterrupted = 0;
      std::free(text);
      std::fputs("^C\n", stdout);
      line = "*cancel*";
      return true;
    }
    if (text == nullptr) {  // Ctrl+D: Escape at a prompt, leaving at "Commande: "
      std::fputs("\n", stdout);
      return false;
    }
    line = text;
    if (!line.empty()) add_history(text);
    std::free(text);
    return true;
  }
  // The terminal goes on after Ctrl+D.
  bool endIsFinal() const override { return false; }
};

// Standard input that is not a terminal (a pipe): lines as they come. A line holding a NUL byte
// or longer than a script's may be is refused, said, and the next one read instead.
class sourceFlux : public zr::LineSource {
 public:
  bool readLine(std::string_view prompt, std::string& line) override {
    std::fwrite(prompt.data(), 1, prompt.size(), stdout);
    for (;;) {
      line.clear();
      bool tooLong = false, nul = false, any = false;
      for (int c; (c = std::cin.get()) != EOF;) {
        any = true;
        if (c == '\n') break;
        if (c == '\0') nul = true;
        if (line.size() < zr::app::kMaxScriptLine) line += static_cast<char>(c);
        else tooLong = true;
      }
      if (!any) return false;
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (!tooLong && !nul) break;
      std::fputs(tooLong ? "\nLigne de plus de 4 Mio refusée.\n" : "\nLigne refusée : elle contient un caractère nul.\n",
                 stdout);
      std::fwrite(prompt.data(), 1, prompt.size(), stdout);
    }
    std::fputs((line + "\n").c_str(), stdout);
    return true;
  }
};

int fail(const std::string& message) {
  // The message starts a line of its own, after what the commands printed.
  const std::string& shown = zr::Console::instance().output();
  if (!shown.empty() && shown.back() != '\n') std::fputs("\n", stdout);
  std::fflush(stdout);
  std::fprintf(stderr, "zurerev: %s\n", message.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  zr::app::restartWithLargePages(argv);
  zr::app::keepThreadsOnTheMainHeap();
  std::vector<std::string> drawings;
  std::string script, saveAs, pluginDir, journal, timeJournal;
  bool journalGiven = false, timeJournalGiven = false;
  bool loadPlugins = true, screen = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) return false;
      out = argv[++i];
      return true;
    };
    if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    // An empty name is refused, as a journal's is: it would read the standard input, or save nothing.
    if (arg == "--script") {
      if (!value(script)) return fail("--script demande un fichier");
      if (script.empty()) return fail("impossible de lire le script  : nom de fichier vide");
    } else if (arg == "--save-as") {
      if (!value(saveAs)) return fail("--save-as demande un fichier");
      if (saveAs.empty()) return fail("impossible d'enregistrer sous  : nom de fichier vide");
    } else if (arg == "--plugins") {
      if (!value(pluginDir)) return fail("--plugins demande un dossier");
    } else if (arg == "--journal-invites") {
      if (!value(journal)) return fail("--journal-invites demande un fichier");
      journalGiven = true;
    } else if (arg == "--journal-temps") {
      if (!value(timeJournal)) return fail("--journal-temps demande un fichier");
      timeJournalGiven = true;
    } else if (arg == "--screen") {
      screen = true;
    } else if (arg == "--no-plugins") {
      loadPlugins = false;
    } else if (arg.rfind("--", 0) == 0) {
      std::fputs(kUsage, stderr);
      return fail("option inconnue " + arg);
    } else {
      drawings.push_back(arg);
    }
  }

  catchInterrupt();
  // A file size limit (ulimit -f) makes a write fail with its reason rather than end the
  // program: the save says so and its temporary file goes.
  ::signal(SIGXFSZ, SIG_IGN);
  // A script has no screen to show anything on (not even the drawings it opens): the displays
  // are not computed.
  if (!script.empty()) zr::ed::setScreen(screen);
  auto& console = zr::Console::instance();
  console.setEcho(true);
  if (journalGiven) {
    // Added to as any file is written: never an installed file, a link leading out of its
    // folder, a read-only file or a named pipe; a "C:\\" path mapped as elsewhere.
    std::string why;
    std::FILE* f = zr::openForAppend(journal, &why);
    if (f == nullptr) return fail("impossible d'ouvrir le journal des invites " + journal + " : " + why);
    console.setJournal(f, journal);
  }
  if (timeJournalGiven) {
    std::string why;
    if (!zr::app::openTimeJournal(timeJournal, &why))
      return fail("impossible d'ouvrir le journal des temps " + timeJournal + " : " + why);
  }
  if (!pluginDir.empty()) zr::app::setPluginDirectory(pluginDir);
  AcApDocManager* dm = acDocManagerPtr();
  int status = 0;
  std::string error;

  if (drawings.empty()) dm->newDocument();
  for (const auto& path : drawings) {
    if (!zr::app::openDrawing(path, error)) {
      status = fail(error);
      break;
    }
  }
  if (status == 0 && loadPlugins) {
    for (const auto& name : zr::app::defaultApplications()) {
      if (zr::app::loadApplication(name, error) == nullptr) console.write("\n" + error);
    }
  }

  if (status == 0) {
    if (!script.empty()) {
      zr::app::ScriptSource source;
      if (!source.open(script, error)) {
        status = fail(error);
      } else {
        console.setSource(&source);
        if (!zr::app::runCommandLoop(/*stopOnError=*/true, error, &source)) status = fail(error);
        console.setSource(nullptr);
      }
    } else if (isatty(STDIN_FILENO)) {
      sourceTerminal terminal;
      zr::ed::setProgressOnTerminal(true);
      zr::ui::setInteractive(true);
      console.setSource(&terminal);
      zr::app::runCommandLoop(/*stopOnError=*/false, error);
      console.setSource(nullptr);
    } else {
      sourceFlux stream;
      console.setSource(&stream);
      zr::app::runCommandLoop(/*stopOnError=*/false, error);
      console.setSource(nullptr);
    }
  }
  if (status == 0 && !saveAs.empty()) {
    if (!zr::app::saveCurrentAs(saveAs, error)) status = fail(error);
  }
  // A journal cut short (said when it stopped) fails the run: what it holds is not the run's.
  if (status == 0 && (!console.journalFailure().empty() || !zr::app::timeJournalFailure().empty())) status = 1;
  console.write("\n");
  // What the plug-ins say while the program closes is no longer for anyone to read.
  console.setEcho(false);
  dm->closeAll();
  zr::app::unloadAll();
  return status;
}
