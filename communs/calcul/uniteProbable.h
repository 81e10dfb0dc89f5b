// Sizes that the records keep but that no road or alignment has: a lane width typed in
// millimetres, a bend radius in kilometres. The warning names the field, the value and the unit
// the value was likely typed in; an empty text for a plausible value.
#pragma once

#include <string>

// `v` metres for the field `champ` ("« Largeur (m) » à gauche"), more than `plafond`: the warning;
// otherwise "".
std::string tailleImprobable(double v, double plafond, const std::string& champ);
// `v` metres, positive and less than `plancher`: the warning; otherwise "".
std::string rayonImprobable(double v, double plancher, const std::string& champ);
