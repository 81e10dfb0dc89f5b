// The checks of the sizes and falls typed in the road set dialog (156) and in the ditch dialog
// (140) it opens: each refusal names its field and says what the field takes, on the command line
// (a script stops at that line) and in a message box; the dialog stays open.
#pragma once

#include <string>

class CDataExchange;

// A width, height, run, offset, thickness or diameter: metres, from 0 to kValeurMaxSaisie (a
// negative size has no meaning: refused rather than taken as its absolute value). `champ` names
// the field as the person finds it ("« Largeur (m) » à gauche").
void saisirLongueur(CDataExchange* dx, int id, double& v, const std::string& champ);
// A fall: metres per metre, signed, from -1 to 1 (a crossfall typed as a percentage, 2.5 for
// 2.5 %, would be 250 %: refused, saying so).
void saisirPente(CDataExchange* dx, int id, double& v, const std::string& champ);
// A value from `min` to `max`, refused otherwise in the same way, naming the field.
void saisirBornee(CDataExchange* dx, int id, double& v, double min, double max, const std::string& champ);
