// The terrain cross sections of a work profile as text for programs outside the system: at every
// station the terrain model is cut along the section line (the normal to the alignment, a given
// half-width on each side) and the cut points are written
//   "Travers" (.PRV): one line per station: element code ("AD" straight, "DG"/"DD" arc turning
//                     left/right, "AC" clothoid), label, distance from the previous station,
//                     project altitude ("____.__" without), then tab-separated offset and
//                     altitude pairs;
//   "Long" (.PL):     one small profile per station: "DISTANCES CUMULEES", "PROFIL "label" TN",
//                     "PC" and the level, an "AXE" line where the section crosses the axis, then
//                     numbered offset and altitude lines.
// Offsets are negative on the left of the axis. Each station's block starts with a line break.
#pragma once

#include <string>

class messagesCalcul;
class modeleTerrain;
class profilTravail;
class suiviCalcul;

constexpr int kExportPtravLong = 1;
constexpr int kExportPtravTravers = 2;

// The text of the export (UTF-8, "\n" line ends) of every station of the profile cut on the
// model over `demiLargeur` each side (raised to 1.0 when not above it). Stations are cut one at
// a time and each section is written under its own station: a station the alignment does not
// reach, or whose section line gives no point on the model, is left out with the message
// "\nPas de coupe au point coté <label> : il est ignoré." A stop asked through `suivi` ends the
// export; the text then holds the stations done. The number of stations written goes to
// `nbEcrites` when given.
std::string exporterCoupesTn(profilTravail& profil, const modeleTerrain& mnt, int mode, double demiLargeur,
                             messagesCalcul& messages, suiviCalcul* suivi = nullptr, int* nbEcrites = nullptr);
// Whether `contenu` (a file's bytes, CR LF or LF line ends) holds only lines this export writes
// in either layout (kExportPtravTravers: station lines "AD", "DG", "DD" or "AC", label, distance,
// altitude, then offsets and altitudes; kExportPtravLong: "DISTANCES CUMULEES", "PROFIL ...",
// "PC", "AXE" and numbered offset lines), and empty lines: a file the export may add to, in
// either layout. An empty content is one.
bool estExportCoupesTn(const std::string& contenu);
