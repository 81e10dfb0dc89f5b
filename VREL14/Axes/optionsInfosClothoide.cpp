// The plug-in's clothoid settings: one instance per plug-in (hidden visibility).
#include "optionsInfosClothoide.h"

optionsInfosClothoide& reglagesClothoide() {
  static optionsInfosClothoide reglages;
  return reglages;
}
