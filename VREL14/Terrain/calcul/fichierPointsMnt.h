// Point text files read into a TIN's vertices ("x y z" per line after the columns passed
// over), with the report of what was read. The survey points' XYZ list reads its files by
// another rule (`listePointsXYZ::charger`).
#pragma once

#include <functional>

#include "fichierPointsTexte.h"
#include "mntTriangles.h"

// What the reading of a point text file found.
struct bilanFichierPoints {
  bool ouvert = false;                     // the file could be opened
  natureTexte nature = natureTexte::texte; // empty, binary ... files are not read
  int points = 0;                          // lines that gave a point
  int ignorees = 0;                        // lines with something that gave none
  int premiereIgnoree = 0;                 // the number of the first of them
  int nonFinies = 0;                       // ignored lines with an infinite or not-a-number value
  int lignesNul = 0;                       // ignored lines holding a NUL byte (a torn file)
  int premiereNul = 0;                     // the number of the first of them
  int ligneVirgule = 0;                    // the first line written with decimal commas; 0 none
  bool numerotees = false;                 // X Y Z expected, and every line begins with a point number
  bool memoire = false;                    // the vertex array could not grow
  int ligneMemoire = 0;                    // the line at which it could not
  // The points were added: the file was read and is of the expected layout.
  bool accepte() const;
};

// Reads a distance that is no plain decimal number ("3'2-1/2\"" in architectural units); false
// when the text is none. The plug-in gives the host's parser (lireDistanceHote).
using lecteurDistance = std::function<bool(const char* texte, double* valeur)>;

// Appends the points of a text file ("x y z" per line, after `colonnesIgnorees` tokens
// separated by blanks, tabs, commas, semicolons or double quotes; lines ended by LF, CR LF or
// CR; a UTF-8 byte-order mark passed over). A line with too few tokens, a token that is not a
// number, an infinite or not-a-number value, more than kLongueurMaxLignePoints characters or a
// NUL byte is counted as ignored. An empty, binary, compressed or UTF-16 file is not read; a file whose
// numbers have decimal commas, or (with no column to pass over) whose every line begins with
// a point number, adds nothing: its values would land in the wrong coordinates. Numbers other
// than plain decimals are read by `lireDistance` (none: such a token is no number). Messages go to
// the TIN's environment.
bilanFichierPoints lireFichierPoints(mntTriangles& tin, const char* chemin, int colonnesIgnorees,
                                     const lecteurDistance& lireDistance = {});
// How the file is read: in blocks of whole lines, each cut into pieces parsed on up to `fils`
// threads and taken in the file's order (the points, messages and counts are the same whatever
// the threads and the block). The distance reader is called on the calling thread only.
struct optionsLecturePoints {
  unsigned fils = 0;                  // 0: one per processor (filsCalculDisponibles)
  size_t octetsBloc = size_t(4) << 20;  // raised to hold the longest line taken
  size_t octetsMorceau = size_t(256) << 10;  // a piece: its lines from this many bytes on
};
bilanFichierPoints lireFichierPoints(mntTriangles& tin, const char* chemin, int colonnesIgnorees,
                                     const lecteurDistance& lireDistance, const optionsLecturePoints& options);
// Says what a reading found: "N points lus, M lignes ignorées" and, for a refused file, why
// and which layout was expected.
void direBilan(environnementMnt& environnement, const bilanFichierPoints& bilan, int colonnesIgnorees);
// "\nChargement du fichier :", lireFichierPoints, its report to the TIN's environment, and
// the box brought up to date. Returns the vertex count afterwards; what the reading found in
// `bilan` when given.
int chargerFichierPoints(mntTriangles& tin, const char* chemin, int colonnesIgnorees,
                         bilanFichierPoints* bilan = nullptr, const lecteurDistance& lireDistance = {});
