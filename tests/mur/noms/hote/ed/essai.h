// A public header of the host as the names check reads it: the platform's names it declares at
// namespace scope, whatever their kind, against the table (tests/mur/noms/docs) and the names the
// host's classes stand on; members, enumerators, the host's own names and comments do not count.
#pragma once

#include <string>
#include <string_view>

// zr::ed::requestBreak(), named in a comment only
int acedEssai(int valeur);  // the host's own name
int zrAjout(int valeur);
extern "C" {
int zrExterne();
}

namespace zr {
std::string hostPath(std::string_view path);
enum class Etat { ouvert, ferme };
}  // namespace zr

namespace zr::ed {
void cancelHostCommand();
inline int somme(int a) {
  if (a > 0) {
    return [] { return 1; }();
  }
  return 0;
}
}  // namespace zr::ed

namespace zr {
namespace ui {
class Text;
struct Modele {
  void membre();
  static constexpr int kMembre = 1;
};
using Rappel = void (*)(int);
}  // namespace ui
}  // namespace zr

namespace zr::rb {
constexpr int kUn = 1, kDeux = 2;
}

namespace zr::num {
template <typename T>
inline T borne(T v) {
  return v;
}
}  // namespace zr::num

namespace zr::db {
class Cache;
const char* texte = "namespace zr::db { void cache(); }";
}  // namespace zr::db
