// The module's stake-out settings.
#include "parametresImplantation.h"

namespace {
parametresImplantation parametres;
}  // namespace

parametresImplantation& parametresImplantationModule() { return parametres; }

// Assigns a freshly built record, so every field, prefix and station code included, returns to its
// default.
void reinitialiserParametresImplantation() { parametres = parametresImplantation(); }
