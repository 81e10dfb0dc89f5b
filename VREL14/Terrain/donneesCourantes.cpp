// The module's current objects.
#include "Terrain/donneesCourantes.h"

donneesModule donneesCourantes;
