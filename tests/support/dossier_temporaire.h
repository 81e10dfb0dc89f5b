// A folder of a test's own: created empty under the system's temporary folder, removed with all
// it holds when the owner goes out of scope.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace zr::test {

class DossierTemporaire {
 public:
  // `prefixe` starts the folder's name (a unique suffix follows), to tell whose it is when one is
  // left behind by a crash.
  explicit DossierTemporaire(const std::string& prefixe = "zrtest") {
    std::string modele = (std::filesystem::temp_directory_path() / (prefixe + "XXXXXX")).string();
    if (mkdtemp(modele.data()) != nullptr) chemin_ = modele;
  }
  ~DossierTemporaire() {
    std::error_code ignore;
    if (!chemin_.empty()) std::filesystem::remove_all(chemin_, ignore);
  }
  DossierTemporaire(const DossierTemporaire&) = delete;
  DossierTemporaire& operator=(const DossierTemporaire&) = delete;

  // Empty when the folder could not be created.
  const std::string& chemin() const { return chemin_; }
  std::filesystem::path operator/(const std::string& nom) const { return std::filesystem::path(chemin_) / nom; }

 private:
  std::string chemin_;
};

}  // namespace zr::test
