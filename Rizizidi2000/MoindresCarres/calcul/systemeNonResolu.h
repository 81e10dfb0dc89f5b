// The dump of normal equations that cannot be solved, for the person to find which observations
// leave an unknown free: the matrices A, L, P, A'P, A'PA and A'PL written into the report, bounded
// in size.
#pragma once

#include <string>
#include <vector>

#include "ligneCompensation.h"

// Writes the system of `lignes` into the report: its unknowns (the parameters: `colonnes` per
// point of `points`, by `parametre`), its rows by observation number, then the six matrices.
// The whole system when its matrices hold at most kNombresDumpMax numbers; otherwise only the
// rows that involve the point of the unknown `colonneDependante` (all rows when it is -1) and the
// unknowns of those rows, the rows cut so that the bound holds (said with how many are left
// out); a system too large even so is said, not written.
void afficherSystemeNonResolu(const reseauMoindresCarres& reseau, const std::vector<ligneCompensation>& lignes,
                              const std::vector<int>& parametre, const std::vector<int>& points, int colonnes,
                              int colonneDependante, std::string& rapport);
