// The date of the reports.
#include "dateRapport.h"

#include <ctime>

std::string dateRapport() {
  const std::time_t maintenant = std::time(nullptr);
  std::tm local{};
  char date[32] = {};
  // Either step failing (no local time, or text too long for 32 bytes) gives an empty string.
  if (localtime_r(&maintenant, &local) == nullptr || std::strftime(date, sizeof date, "%d/%m/%Y à %H:%M", &local) == 0)
    return "";
  return date;
}
