// The process-wide default tolerance.
#include "ge/getol.h"

AcGeTol AcGeContext::gTol;
