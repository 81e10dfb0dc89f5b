// Glue that reads a header the host keeps for itself by a relative path, past the include root:
// it compiles (the header needs only public ones), and the dependency check must name it.
#include "../../../host/ed/edinternal.h"

void essaiColle() { zr::ed::requestBreak(); }
