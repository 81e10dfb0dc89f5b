// What the targets that read and write real files share: a folder of their own (in memory when
// the system offers it) and the bytes of a file.
#pragma once

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace fuzz {

// A new folder named after `prefixe`, under /dev/shm when it can be made there, else /tmp.
inline std::string dossierTemporaire(const std::string& prefixe) {
  for (const char* racine : {"/dev/shm/", "/tmp/"}) {
    std::string modele = racine + prefixe + "XXXXXX";
    if (mkdtemp(modele.data()) != nullptr) return modele;
  }
  return "/tmp";
}

inline std::string contenu(const std::string& chemin) {
  std::ifstream f(chemin, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

inline void ecrire(const std::string& chemin, const void* donnees, size_t taille) {
  std::ofstream(chemin, std::ios::binary).write(static_cast<const char*>(donnees), static_cast<std::streamsize>(taille));
}

}  // namespace fuzz
