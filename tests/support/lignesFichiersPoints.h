// The two point-file readers side by side: the survey points' XYZ list (`listePointsXYZ::charger`)
// and the terrain model's vertex layer (`lireFichierPoints`, no column passed over)
// share what a file is (nature, line ends, decimal commas, the count) but read a line by rules of
// their own: the list wants "name X Y [Z [code [observation]]]" cut at blanks and tabs, numbers
// in the module's form (an exponent, capital E, only after decimals); the terrain wants "X Y Z"
// cut at blanks, tabs, commas, semicolons and double quotes, numbers as any plain decimal or, in
// the host, a distance in architectural units ("1'6" is 18). Each reader's tests read every line below, each line
// alone in its file, and check their own column, so a change to either rule shows here.
#pragma once

struct ligneDeuxLecteurs {
  const char* quoi;   // what the line shows
  const char* ligne;  // the whole file
  // The XYZ list: the record it reads, or none (`nom` null). Z 1e38: no altitude.
  const char* nom;
  double lx, ly, lz;
  // The terrain's vertex layer: the vertex it reads, or none.
  bool sommet;
  double tx, ty, tz;
};

inline constexpr ligneDeuxLecteurs kLignesDeuxLecteurs[] = {
    {"a named point", "P1 100.5 200.25 31\n", "P1", 100.5, 200.25, 31, false, 0, 0, 0},
    {"X Y Z without a name", "100.5 200.25 31\n", nullptr, 0, 0, 0, true, 100.5, 200.25, 31},
    // Read by both, as different points: the list's Z is optional, the terrain's first column is X.
    {"a whole number, then two coordinates", "7 100.5 200.25\n", "7", 100.5, 200.25, 1e38, true, 7, 100.5,
     200.25},
    // A point number first: the terrain refuses the file (its command for numbered lines passes
    // one column over).
    {"number X Y Z", "12 100.5 200.25 31\n", "12", 100.5, 200.25, 31, false, 0, 0, 0},
    {"commas and semicolons part the terrain's values only", "100.5,200.25;31\n", nullptr, 0, 0, 0, true,
     100.5, 200.25, 31},
    {"an observation after Z", "100.5 200.25 31 borne\n", "100.5", 200.25, 31, 1e38, true, 100.5, 200.25, 31},
    // "1e2" is no number of the list's form: a name there.
    {"an exponent without decimals", "1e2 2 3\n", "1e2", 2, 3, 1e38, true, 100, 2, 3},
    {"an exponent after decimals", "P1 1.5E2 2 3\n", "P1", 150, 2, 3, false, 0, 0, 0},
};
