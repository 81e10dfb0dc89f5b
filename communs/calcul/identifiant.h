// identifiant: the 32-bit identity by which stored objects refer to each other, drawn from a
// counter of the plug-in seeded from the clock.
#pragma once

#include <cstdint>
#include <ctime>

class identifiant {
 public:
  // A new identity from the plug-in's counter: on the first draw (or after the counter wrapped
  // round to -1) the counter is seeded from the clock; never -1.
  identifiant();
  identifiant(int value) : valeur_(value) {}
  identifiant(const identifiant&) = default;
  // Copies the other identifier's value and returns it.
  int operator=(const identifiant& other) { valeur_ = other.valeur_; return valeur_; }

  void setNull() { valeur_ = -1; }
  bool isNull() const { return valeur_ == -1; }
  int getValue() const { return valeur_; }
  bool estEgal(const identifiant& other) const { return valeur_ == other.valeur_; }
  bool operator==(const identifiant& other) const { return estEgal(other); }
  bool operator!=(const identifiant& other) const { return !estEgal(other); }

 private:
  int32_t valeur_;
};

// The plug-in's identifier counter (one per plug-in: hidden visibility). Tests and the terrain
// plug-in's initialisation use these.
namespace identifiants {
// The counter's current value (-1 when not yet seeded).
int32_t compteur();
// Seeds the counter from the clock when it is still negative.
void amorcerSiNegatif();
// Sets the counter (tests), and the clock the seed is read from (null: time()); a clock
// returning (time_t)-1 stands for one that cannot be read.
void setCompteur(int32_t value);
void setHorloge(time_t (*clock)(time_t*));
}  // namespace identifiants
