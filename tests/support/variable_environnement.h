// An environment variable set (or removed) for the life of the object, then put back as it was.
#pragma once

#include <stdlib.h>

#include <optional>
#include <string>

namespace zr::test {

class VariableEnvironnement {
 public:
  // `valeur` absent: the variable is removed.
  VariableEnvironnement(std::string nom, const std::optional<std::string>& valeur) : nom_(std::move(nom)) {
    if (const char* avant = getenv(nom_.c_str())) avant_ = avant;
    if (valeur) setenv(nom_.c_str(), valeur->c_str(), 1);
    else unsetenv(nom_.c_str());
  }
  ~VariableEnvironnement() {
    if (avant_) setenv(nom_.c_str(), avant_->c_str(), 1);
    else unsetenv(nom_.c_str());
  }
  VariableEnvironnement(const VariableEnvironnement&) = delete;
  VariableEnvironnement& operator=(const VariableEnvironnement&) = delete;

 private:
  std::string nom_;
  std::optional<std::string> avant_;
};

}  // namespace zr::test
