// The plug-in's identifier counter and the drawing of new identifiers.
#include "identifiant.h"

namespace {
// -1 means the counter has not been seeded. It is also the value isNull treats as null.
int32_t g_compteur = -1;
time_t (*g_horloge)(time_t*) = nullptr;

int32_t lireHorloge() {
  time_t t = g_horloge ? g_horloge(nullptr) : std::time(nullptr);
  if (t == static_cast<time_t>(-1)) return -1;
  // Only the low 32 bits of the time are kept. A clock that cannot be read gives -1, so the
  // counter stays unseeded: the first identifier is then 0 and the counter 1.
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(t)));
}

int32_t suivant(int32_t v) {
  // Wraps from 2147483647 to -2147483648 without signed overflow.
  return static_cast<int32_t>(static_cast<uint32_t>(v) + 1u);
}
}  // namespace

identifiant::identifiant() {
  if (g_compteur == -1) g_compteur = lireHorloge();
  valeur_ = g_compteur;
  g_compteur = suivant(g_compteur);
  // -1 is the null identifier, so it is skipped and the next value is drawn instead.
  if (valeur_ == -1) {
    valeur_ = g_compteur;
    g_compteur = suivant(g_compteur);
  }
}

namespace identifiants {
int32_t compteur() { return g_compteur; }
void amorcerSiNegatif() {
  if (g_compteur < 0) g_compteur = lireHorloge();
}
void setCompteur(int32_t value) { g_compteur = value; }
void setHorloge(time_t (*clock)(time_t*)) { g_horloge = clock; }
}  // namespace identifiants
