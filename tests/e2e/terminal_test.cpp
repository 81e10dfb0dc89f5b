// zurerev at a terminal (a pseudo-terminal): Enter repeats the last command, Ctrl+D is Escape
// at a prompt and leaves at "Commande: ", asking first about a changed drawing; Ctrl+C is
// Escape at a prompt, stops work under way and never ends the program.
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "zurerev_run.h"

namespace {

namespace fs = std::filesystem;

class Terminal : public ZurerevRun {
 protected:
  void TearDown() override {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (fd_ >= 0) close(fd_);
  }

  // Starts zurerev in the test's folder on a new pseudo-terminal.
  void start() {
    pid_ = forkpty(&fd_, nullptr, nullptr, nullptr);
    ASSERT_GE(pid_, 0);
    if (pid_ == 0) {
      if (chdir(dir_.c_str()) != 0) _exit(127);
      setenv("TERM", "dumb", 1);
      setenv("INPUTRC", "/dev/null", 1);
      setenv("LC_ALL", "C.UTF-8", 1);
      const std::string program = std::string(ZR_BINARY_DIR) + "/bin/zurerev";
      execl(program.c_str(), program.c_str(), "--no-plugins", static_cast<char*>(nullptr));
      _exit(127);
    }
  }

  void type(const std::string& keys) { ASSERT_EQ(::write(fd_, keys.data(), keys.size()), static_cast<ssize_t>(keys.size())); }

  // Reads the terminal until `text` has appeared after what was waited for before.
  bool waitFor(const std::string& text) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (screen_.find(text, seen_) == std::string::npos) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) return false;
      pollfd p{fd_, POLLIN, 0};
      if (poll(&p, 1, static_cast<int>(left.count())) <= 0) return false;
      char buf[4096];
      const ssize_t n = read(fd_, buf, sizeof buf);
      if (n <= 0) return false;
      screen_.append(buf, static_cast<size_t>(n));
    }
    seen_ = screen_.find(text, seen_) + text.size();
    return true;
  }

  // The exit status once the program has ended (-1 if it does not within 30 s, -2 - the signal
  // when a signal ended it).
  int exitStatus() {
    for (int k = 0; k < 300; ++k) {
      int raw = 0;
      if (waitpid(pid_, &raw, WNOHANG) == pid_) {
        pid_ = -1;
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : WIFSIGNALED(raw) ? -2 - WTERMSIG(raw) : -1;
      }
      // Whatever it still writes; once it has closed the terminal, a wait between checks.
      char buf[4096];
      pollfd p{fd_, POLLIN, 0};
      const ssize_t n = poll(&p, 1, 100) > 0 ? read(fd_, buf, sizeof buf) : 0;
      if (n > 0) screen_.append(buf, static_cast<size_t>(n));
      else usleep(100'000);
    }
    return -1;
  }

  pid_t pid_ = -1;
  int fd_ = -1;
  std::string screen_;
  size_t seen_ = 0;
};

TEST_F(Terminal, EnterRepeatsAndCtrlDIsEscapeThenLeaves) {
  start();
  ASSERT_TRUE(waitFor("Commande: ")) << screen_;
  type("(defun c:compte () (setq n (1+ (if n n 0))) (princ (list 'compte n)) (princ))\r");
  ASSERT_TRUE(waitFor("Commande: ")) << screen_;
  type("COMPTE\r");
  ASSERT_TRUE(waitFor("(COMPTE 1)")) << screen_;
  ASSERT_TRUE(waitFor("Commande: ")) << screen_;
  type("\r");  // Enter repeats the command
  ASSERT_TRUE(waitFor("(COMPTE 2)")) << screen_;
  ASSERT_TRUE(waitFor("Commande: ")) << screen_;

  type("UNDO\r");
  ASSERT_TRUE(waitFor("annuler <1>: ")) << screen_;
  type("\x04");  // Ctrl+D at a prompt: Escape
  ASSERT_TRUE(waitFor("*Annuler*")) << screen_;
  ASSERT_TRUE(waitFor("Commande: ")) << screen_;
  type("(setq a (list 1\r");
  ASSERT_TRUE(waitFor("((_> ")) << screen_;
  type("\x04");  // and inside an expression on several lines
  ASSERT_TRUE(waitFor("*Annuler*")) << screen_;
  ASSERT_TRUE(waitFor("Commande: ")) << screen_;

  type("(entmake '((0 . \"LINE\") (10 0.0 0.0 0.0) (11 1.0 1.0 0.0)))\r");
  ASSERT_TRUE(waitFor("Commande: ")) << screen_;
  type("\x04");  // Ctrl+D at "Commande: " with a changed drawing: the question first
  ASSERT_TRUE(waitFor("Enregistrer les modifications de Dessin1.dxf ? [Oui/Non/Annuler] <Oui>: ")) << screen_;
  type("\x04");  // Escape: zurerev stays
  ASSERT_TRUE(waitFor("Commande: ")) << screen_;
  type("\x04");
  ASSERT_TRUE(waitFor("<Oui>: ")) << screen_;
  type("n\r");
  EXPECT_EQ(exitStatus(), 0) << screen_;
}

TEST_F(Terminal, CtrlCIsEscapeAtPromptsAndStopsWorkButNeverLosesTheDrawing) {
  start();
  ASSERT_TRUE(waitFor("Commande: ")) << screen_;
  type("(entmake '((0 . \"LINE\") (10 0.0 0.0 0.0) (11 1.0 1.0 0.0)))\r");  // work not saved yet
  ASSERT_TRUE(waitFor("Commande: ")) << screen_;
  type("(setq a 1");
  ASSERT_TRUE(waitFor("(setq a 1")) << screen_;  // the line editor has the keys
  type("\x03");  // at "Commande: ", a line half typed: Escape
  ASSERT_TRUE(waitFor("*Annuler*")) << screen_;
  ASSERT_TRUE(waitFor("Commande: ")) << screen_;
  type("UNDO\r");
  ASSERT_TRUE(waitFor("annuler <1>: ")) << screen_;
  type("\x03");  // at a command's prompt: Escape, nothing undone
  ASSERT_TRUE(waitFor("*Annuler*")) << screen_;
  ASSERT_TRUE(waitFor("Commande: ")) << screen_;
  type("(setq i 0) (while T (setq i (1+ i)))\r");  // work that would never end
  usleep(300'000);
  type("\x03");
  ASSERT_TRUE(waitFor("; erreur: fonction annulée")) << screen_;
  ASSERT_TRUE(waitFor("Commande: ")) << screen_;
  type("(princ (list 'lignes (sslength (ssget \"X\"))))\r");
  ASSERT_TRUE(waitFor("(LIGNES 1)")) << screen_;
  ASSERT_TRUE(waitFor("Commande: ")) << screen_;
  type("\x04");  // leaving: the changed drawing is offered for saving
  ASSERT_TRUE(waitFor("<Oui>: ")) << screen_;
  type("\r");
  ASSERT_TRUE(waitFor("<Dessin1.dxf>: ")) << screen_;
  type("travail\r");
  EXPECT_EQ(exitStatus(), 0) << screen_;
  EXPECT_TRUE(fs::exists(dir_ / "travail.dxf")) << screen_;
}

}  // namespace
