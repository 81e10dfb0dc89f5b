// The host's clipboard handed on to the desktop's or the terminal's.
#include "compat/pathsinternal.h"
#include "ui/userclipboard.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <thread>
#include <vector>

#include "compat/paths.h"
#include "compat/replacefile.h"
#include "core/console.h"

// The host's environment, handed whole to each clipboard program so that it sees the same
// WAYLAND_DISPLAY, DISPLAY and PATH as the host.
extern char** environ;

namespace zr::ui {
namespace {

using Clock = std::chrono::steady_clock;
// A clipboard program takes its text and leaves a process of its own to serve it: this is long.
std::chrono::milliseconds programTime{5000};

// The descriptor that handClipboardToUser passes to publishToUserClipboard. setClipboardTerminal
// changes it, and -1 turns the terminal route off.
int clipboardTerminal = STDOUT_FILENO;

// Treats a variable set to the empty string the same as an unset one.
bool variableSet(const char* name) {
  const char* v = std::getenv(name);
  return v != nullptr && *v != '\0';
}

// The program `name` in a folder of the PATH; empty when none is there.
std::string onPath(const std::string& name) {
  // An empty or missing PATH finds nothing. An empty folder between colons stands for the current
  // folder, so "/usr/bin::/bin" tries /usr/bin/name, then ./name, then /bin/name.
  const char* path = std::getenv("PATH");
  if (path == nullptr || *path == '\0') return {};
  std::string_view folders(path);
  while (true) {
    const size_t colon = folders.find(':');
    const std::string_view folder = folders.substr(0, colon);
    std::string candidate(folder.empty() ? std::string_view(".") : folder);
    candidate += '/';
    candidate += name;
    struct stat st {};
    // Only a regular file that this process may execute is taken. A folder or an unreadable file
    // with the same name is skipped.
    if (::stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(candidate.c_str(), X_OK) == 0) {
      return candidate;
    }
    if (colon == std::string_view::npos) return {};
    folders.remove_prefix(colon + 1);
  }
}

// Clamped at 0 because a negative timeout given to poll would make it wait without end.
int millisecondsLeft(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left > 0 ? static_cast<int>(left) : 0;
}

// Writes `text` to the descriptor `fd` (non-blocking) before `deadline`, SIGPIPE held back.
bool writeBefore(int fd, std::string_view text, Clock::time_point deadline) {
  sigset_t pipeSignal, previous;
  sigemptyset(&pipeSignal);
  sigaddset(&pipeSignal, SIGPIPE);
  // Only this thread's mask changes, so a write to a closed pipe sets SIGPIPE pending here instead
  // of delivering it. The old mask is put back before returning.
  pthread_sigmask(SIG_BLOCK, &pipeSignal, &previous);
  bool ok = true;
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n > 0) {
      done += static_cast<size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      // A full pipe means the program is still reading. The loop waits for room until the
      // deadline, and a poll timeout or error gives up.
      pollfd p{fd, POLLOUT, 0};
      if (::poll(&p, 1, millisecondsLeft(deadline)) <= 0) {
        ok = false;
        break;
      }
    } else {
      ok = false;  // the program is gone (EPIPE) or the pipe failed
      break;
    }
  }
  // A SIGPIPE raised by these writes is taken here, not left to end the program.
  const timespec none{0, 0};
  // Drains each pending SIGPIPE without waiting, so that unblocking does not deliver it.
  while (sigtimedwait(&pipeSignal, nullptr, &none) > 0) {
  }
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  return ok;
}

// Runs `program` with `args` (no shell), `text` on its standard input and its output thrown
// away; true when it ends well within the time allowed.
bool runWithInput(const std::string& program, const std::vector<std::string>& args, std::string_view text) {
  int fds[2];
  // Both ends are close-on-exec, so the child keeps only its dup2'ed standard input. Without this,
  // the child would hold the write end and never see end of file.
  if (::pipe2(fds, O_CLOEXEC) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[0], STDIN_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  // Standard error is made a copy of the /dev/null standard output, so nothing the program prints
  // reaches the host's terminal.
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = -1;
  const int started = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(fds[0]);
  if (started != 0) {
    ::close(fds[1]);
    return false;
  }
  // One deadline covers both writing the text and waiting for the exit, so the whole run lasts at
  // most programTime.
  const Clock::time_point deadline = Clock::now() + programTime;
  ::fcntl(fds[1], F_SETFL, O_NONBLOCK);
  bool ok = writeBefore(fds[1], text, deadline);
  ::close(fds[1]);
  int status = 0;
  while (true) {
    // Polls every 5 ms instead of blocking, so the deadline can be checked between tries.
    const pid_t r = ::waitpid(pid, &status, WNOHANG);
    if (r == pid) break;
    if (r < 0 && errno != EINTR) return false;
    if (Clock::now() >= deadline) {
      ::kill(pid, SIGKILL);
      // The killed child is reaped so that it does not stay behind as a zombie.
      while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // Success needs every byte written and a normal exit with status 0. A signal or a non-zero
  // status counts as failure.
  return ok && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Wayland is tried first. When wl-copy is missing or fails, xclip is still tried if DISPLAY is set
// too.
bool toDesktop(std::string_view text) {
  if (variableSet("WAYLAND_DISPLAY")) {
    const std::string program = onPath("wl-copy");
    if (!program.empty() && runWithInput(program, {}, text)) return true;
  }
  if (variableSet("DISPLAY")) {
    const std::string program = onPath("xclip");
    if (!program.empty() && runWithInput(program, {"-selection", "clipboard"}, text)) return true;
  }
  return false;
}

bool toTerminal(std::string_view text, int terminal) {
  const char* term = std::getenv("TERM");
  // The escape is sent only to a real terminal with a TERM other than "dumb", because anything
  // else would receive it as stray bytes.
  if (terminal < 0 || !::isatty(terminal) || term == nullptr || *term == '\0' || std::string_view(term) == "dumb") {
    return false;
  }
  // OSC 52: ESC ] 52 ; c ; base64 text BEL, where "c" selects the clipboard.
  const std::string escape = "\033]52;c;" + base64(text) + "\a";
  // Flushes stdio's buffer first, so the escape is written after the text already printed and not
  // in its middle.
  if (terminal == STDOUT_FILENO) std::fflush(stdout);  // after what is already printed
  size_t done = 0;
  while (done < escape.size()) {
    const ssize_t n = ::write(terminal, escape.data() + done, escape.size() - done);
    if (n < 0 && errno == EINTR) continue;
    // This write blocks. A return of 0 or any error other than EINTR abandons the escape partway
    // through.
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

std::string base64(std::string_view bytes) {
  static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  // Four digits for each started group of three bytes. For example, 5 bytes give (5 + 2) / 3 * 4 =
  // 8 characters.
  out.reserve((bytes.size() + 2) / 3 * 4);
  size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    const unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) | (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                       static_cast<unsigned char>(bytes[i + 2]);
    out += kDigits[(v >> 18) & 63];
    out += kDigits[(v >> 12) & 63];
    out += kDigits[(v >> 6) & 63];
    out += kDigits[v & 63];
  }
  // One or two leftover bytes are zero-padded into a group. Two bytes give three digits and "=",
  // one byte gives two digits and "==". For example, "M" gives "TQ==".
  const size_t left = bytes.size() - i;
  if (left > 0) {
    unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
    if (left == 2) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    out += kDigits[(v >> 18) & 63];
    out += kDigits[(v >> 12) & 63];
    out += left == 2 ? kDigits[(v >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

ClipboardReach publishToUserClipboard(std::string_view text, int terminal) {
  if (toDesktop(text)) return ClipboardReach::Desktop;
  if (toTerminal(text, terminal)) return ClipboardReach::Terminal;
  return ClipboardReach::Nowhere;
}

void setClipboardTerminal(int fd) { clipboardTerminal = fd; }
// Read when each run starts, so a change applies to the next clipboard program and not to one
// already running.
void setClipboardProgramTime(int milliseconds) { programTime = std::chrono::milliseconds(milliseconds); }

void handClipboardToUser(std::string_view text) {
  if (publishToUserClipboard(text, clipboardTerminal) != ClipboardReach::Nowhere) return;
  const std::string head = "\nAucun presse-papiers n'est joignable (ni wl-copy, ni xclip, ni terminal)";
  // With no user folder, the text is only reported and not saved anywhere.
  const std::string folder = zr::userFolder();
  if (folder.empty()) {
    Console::instance().write(head + ", et aucun dossier de l'utilisateur pour y écrire le texte copié\n");
    return;
  }
  // Each fallback overwrites the same file, so only the last text copied is kept.
  const std::string file = folder + "/presse-papiers.txt";
  std::error_code made;
  std::filesystem::create_directories(folder, made);  // a failure is said by the write
  std::string why;
  if (zr::replaceFileContent(file, text, &why)) {
    Console::instance().write(head + " : le texte copié est dans " + file + "\n");
  } else {
    Console::instance().write(head + ", et le texte copié n'a pas pu être écrit : " + why + "\n");
  }
}

}  // namespace zr::ui
