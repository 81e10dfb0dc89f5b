// Checks of the layer records and road parameter sets read from drawings and project files. The
// dialogs never let these values through, but a damaged or foreign record can hold them, and the
// cross-section computation divides by slope steps and loops over berm heights: a value that is
// not a finite number or lies outside what its dialog accepts is replaced by its default, and
// the repair is said. No host call.
#pragma once

#include <string>

class CString;
struct paramsPtravType;
struct paramsPtravRoute;
class messagesCalcul;

// A record's name between double quotes, as the messages name it.
std::string entreGuillemets(const CString& texte);

// Replaces each invalid value of the record by the default record's, with one message naming
// `ou` (which record), the field, the value read and its replacement. The number replaced.
// Invalid: an end mode outside 0..3; a ditch's side mask outside 0..3, a negative size (depths,
// runs, widths, berm width, offset); a side slope's dx or dy below 1e-6; a berm height below 0.01,
// a berm slope step below 0.001, a negative berm width or minimum height; any value beyond
// kValeurMaxSaisie in magnitude (bornesStockage.h), the bound the dialogs check; and any value
// that is not a finite number.
int verifierParamsPtravType(paramsPtravType& record, const std::string& ou, messagesCalcul& messages);
// The same for a road set: its `type` record, then a stripping depth outside 0..1000000, a
// negative width, origin, widening, shoulder, pavement thickness, central-reserve width or pipe
// diameter, and any value that is not a finite number (falls keep their sign).
int verifierParamsPtravRoute(paramsPtravRoute& route, const std::string& ou, messagesCalcul& messages);
