// Restarting the program with its heap in huge pages.
#include "app/largepages.h"

#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace zr::app {

namespace {
constexpr const char* kTunables = "GLIBC_TUNABLES";
// The heap asks the kernel for transparent huge pages (madvise) for what it takes from the system.
constexpr const char* kLargePages = "glibc.malloc.hugetlb=1";
}  // namespace

std::optional<std::string> largePageTunables(const char* current) {
  if (current != nullptr) return std::nullopt;
  return std::string(kLargePages);
}

bool largePagesNeedAsking(std::string_view kernelSetting) {
  return kernelSetting.find("[madvise]") != std::string_view::npos;
}

void restartWithLargePages(char** argv) {
  const std::optional<std::string> tunables = largePageTunables(std::getenv(kTunables));
  if (!tunables || argv == nullptr || argv[0] == nullptr) return;
  char setting[128] = "";
  if (std::FILE* f = std::fopen("/sys/kernel/mm/transparent_hugepage/enabled", "r")) {
    if (std::fgets(setting, sizeof setting, f) == nullptr) setting[0] = '\0';
    std::fclose(f);
  }
  if (!largePagesNeedAsking(setting)) return;
  // Set before the restart, it also keeps the restarted program from starting again.
  if (setenv(kTunables, tunables->c_str(), 1) != 0) return;
  execv("/proc/self/exe", argv);
  // Not restarted: the program runs as it is, with the variable it set taken back.
  unsetenv(kTunables);
}

void keepThreadsOnTheMainHeap() { mallopt(M_ARENA_MAX, 1); }

}  // namespace zr::app
