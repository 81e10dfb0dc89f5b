// zurerev run as a process of its own, in a folder, for the benchmarks of whole jobs: its elapsed
// and processor time, its peak memory and its read and write system calls.
#pragma once

#include <fcntl.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

struct Execution {
  double secondes = 0;  // elapsed
  double cpu = 0;       // user and system time of the process
  double picMo = 0;
  long appelsLecture = -1, appelsEcriture = -1;  // read and write system calls (-1: unknown)
  bool reussie = false;
};

// The read and write system calls of a process that ended and is not yet reaped.
inline void lireAppels(pid_t pid, Execution& e) {
  std::ifstream io("/proc/" + std::to_string(pid) + "/io");
  std::string nom;
  long n = 0;
  while (io >> nom >> n) {
    if (nom == "syscr:") e.appelsLecture = n;
    if (nom == "syscw:") e.appelsEcriture = n;
  }
}

// A program with those arguments, run in the folder, its output into `journal`; with
// `installation` the folder is its installation too (ZUREREV_ROOT); `variables` ("NOM=valeur")
// are set in its environment; with `processeur` >= 0 it runs on that processor alone (its
// threads too), as on a machine of one processor.
inline Execution lancerProgramme(const std::string& programme, const std::string& dossier,
                                 const std::vector<std::string>& arguments, const std::string& journal,
                                 bool installation = false, const std::vector<std::string>& variables = {},
                                 int processeur = -1) {
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(programme.c_str()));
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const auto debut = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    if (chdir(dossier.c_str()) != 0) _exit(127);
    if (processeur >= 0) {
      cpu_set_t un;
      CPU_ZERO(&un);
      CPU_SET(static_cast<unsigned>(processeur), &un);
      if (sched_setaffinity(0, sizeof un, &un) != 0) _exit(126);
    }
    if (installation) setenv("ZUREREV_ROOT", dossier.c_str(), 1);
    for (const std::string& v : variables) {
      const size_t egal = v.find('=');
      if (egal != std::string::npos) setenv(v.substr(0, egal).c_str(), v.substr(egal + 1).c_str(), 1);
    }
    const int fd = open(journal.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) {
      dup2(fd, 1);
      dup2(fd, 2);
      close(fd);
    }
    execv(programme.c_str(), argv.data());
    _exit(127);
  }
  Execution e;
  if (pid < 0) return e;
  int statut = 0;
  rusage r{};
  // Its counts are read while it is a zombie, before it is reaped.
  siginfo_t fin{};
  if (waitid(P_PID, static_cast<id_t>(pid), &fin, WEXITED | WNOWAIT) == 0) lireAppels(pid, e);
  if (wait4(pid, &statut, 0, &r) != pid) return e;
  e.secondes = std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
  e.picMo = static_cast<double>(r.ru_maxrss) / 1024.0;
  e.cpu = static_cast<double>(r.ru_utime.tv_sec + r.ru_stime.tv_sec) +
          static_cast<double>(r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e6;
  e.reussie = WIFEXITED(statut) && WEXITSTATUS(statut) == 0;
  return e;
}

// zurerev run so.
inline Execution lancer(const std::string& dossier, const std::vector<std::string>& arguments,
                        const std::string& journal, bool installation = false,
                        const std::vector<std::string>& variables = {}, int processeur = -1) {
  return lancerProgramme(std::string(ZR_BINARY_DIR) + "/bin/zurerev", dossier, arguments, journal, installation,
                         variables, processeur);
}

// A processor this process may run on, for a run pinned to one: the one it is on now (it only
// waits while the run lasts), or the first of its set; 0 when neither is known.
inline int processeurPourUnFil() {
  const int courant = sched_getcpu();
  if (courant >= 0) return courant;
  cpu_set_t ensemble;
  CPU_ZERO(&ensemble);
  if (sched_getaffinity(0, sizeof ensemble, &ensemble) == 0)
    for (int c = 0; c < CPU_SETSIZE; ++c)
      if (CPU_ISSET(c, &ensemble)) return c;
  return 0;
}

// What zurerev's time journal (--journal-temps FICHIER) says of the command lines after a line
// that marks where the part measured starts: times measured inside the program, so that nothing
// is subtracted from another run (two runs on a loaded machine differ by more than short work
// takes). `lignes` is 0 when the journal or the mark was not found.
struct Mesure {
  double secondes = 0;   // elapsed, summed over the lines after the mark
  double cpu = 0;        // processor time, the same
  double picAvantMo = 0;  // the program's peak memory once the mark's line ran
  double picMo = 0;       // after the last line
  int lignes = 0;         // lines after the mark
  std::vector<double> picsMo;  // the peak after each of them
};

inline Mesure mesureApres(const std::string& journal, const std::string& repere) {
  std::ifstream in(journal);
  Mesure m;
  bool apres = false;
  for (std::string ligne; std::getline(in, ligne);) {
    std::istringstream champs(ligne);
    double cpu = 0, secondes = 0, pic = 0;
    std::string texte;
    if (!(champs >> cpu >> secondes >> pic)) continue;
    std::getline(champs >> std::ws, texte);
    if (!apres) {
      apres = texte == repere;
      m.picAvantMo = pic;
      continue;
    }
    m.cpu += cpu;
    m.secondes += secondes;
    m.picMo = pic;
    m.picsMo.push_back(pic);
    ++m.lignes;
  }
  return m;
}

// The time journal's lines in order (processor, elapsed and peak of each).
inline std::vector<Mesure> lignesDuJournal(const std::string& journal) {
  std::vector<Mesure> lignes;
  std::ifstream in(journal);
  for (std::string ligne; std::getline(in, ligne);) {
    Mesure m;
    std::istringstream champs(ligne);
    if (champs >> m.cpu >> m.secondes >> m.picMo) lignes.push_back(m);
  }
  return lignes;
}

// The load average over the last minute (the first figure of /proc/loadavg); 0 when unknown.
inline double chargeMachine() {
  std::ifstream in("/proc/loadavg");
  double charge = 0;
  in >> charge;
  return charge;
}

inline double mediane(std::vector<double> v) {
  if (v.empty()) return 0.0;
  std::sort(v.begin(), v.end());
  const size_t m = v.size() / 2;
  return v.size() % 2 == 1 ? v[m] : (v[m - 1] + v[m]) / 2;
}
