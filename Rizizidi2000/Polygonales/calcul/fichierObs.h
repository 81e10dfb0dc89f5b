// The ".obs" observation file of the traverse dialogs: its text, written whole, and its lines read
// one by one into what the dialog shows.
//
// A text file of comment lines ("*"), keyword lines ("Angles: grades", "Nivellement: simple",
// "ToleranceAngulaire: 0.005", "Fermeture: 12.5000"), station lines ("Nom=\"ST1\" X= ... Y= ... Z= ... Gis= ..." for a closed
// traverse, "Depart=..." and "Arrivee=..." for an open one) and rows ("\"ST2\"\t\t\t100.00000\t..."
// : name, angle, distance, height difference). Lines are cut into tokens at blanks, tabs, ":" and
// "="; a double-quoted run is one token. A row's text that is empty or holds a separator is written
// between double quotes, so that its row keeps its four tokens.
#pragma once

#include <vector>

#include "compat/cstring.h"
#include "Polygonales/calcul/controlePolygonale.h"
#include "Polygonales/calcul/observationPolygonale.h"

enum class sortePolygonale { fermee, ouverte };

// One row of a traverse dialog's list, as its texts show it.
struct ligneObs {
  CString nom, angle, distance, denivelee;
};

// What a traverse dialog saves and loads.
struct donneesObs {
  int unite = 0;  // 0 grades, 1 degrees, 2 radians
  int mode = 0;   // levelling mode
  // The angular tolerance per angle, in `unite`: a file that does not give it (one written before
  // it was saved) keeps the dialog's.
  double toleranceAngulaire = toleranceAngulaireParDefaut(kUniteGrades);
  std::vector<ligneObs> lignes;
  // closed traverse: the start station
  CString numero;
  double x = 0.0, y = 0.0, z = 0.0, gisement = 0.0;
  // open traverse
  stationConnue depart, arrivee;
  double fermeture = 0.0;
  // The station lines met while reading ("Nom=", "Depart=" or "Arrivee=", whichever dialog wrote
  // them; the open dialog takes no station from a closed traverse's "Nom=" line): a file without
  // one is no observation file.
  int stationsLues = 0;
};

// The whole file, lines separated by "\n" (a text file writes them as CR LF), ending after the
// last row.
CString texteObs(sortePolygonale sorte, const donneesObs& donnees);

// What reading a file starts from: no row, stations at 0 without name; the angle unit, the
// levelling mode, the angular tolerance and the closing angle kept until a line sets them (a unit
// set converts the tolerance into it, the tolerance's line giving it in the unit set before).
void preparerLectureObs(sortePolygonale sorte, donneesObs& donnees);
// Takes one line of the file into `donnees`. Lines of another count of tokens than the forms
// above, and keywords that are none of them, are passed over. A name written as "" stays an
// empty token, so that its line keeps its shape.
void lireLigneObs(sortePolygonale sorte, const char* ligne, donneesObs& donnees);

// The 1-based number of the first line holding a byte no text holds (NUL or another control
// character but tab, form feed and the end-of-file mark): a binary or UTF-16 file; 0 for none.
int ligneBinaireObs(const std::vector<CString>& lignes);

// The name a file is saved under, completed by the filter chosen in the save dialog (1
// "Observations": ".obs"; 2 and 3: "."; 4 "Text": ".txt") unless it ends with that already
// (case aside), then ".obs" when the file name still has no ".". The name keeps its own case.
CString completerNomObs(const char* nom, int filtre);

// The number a text starts with (blanks, sign, digits, decimals, exponent), whatever the
// locale; 0 when it starts with none or with one that is not finite ("inf", "nan", 1e999).
double nombreEnTete(const char* texte);
