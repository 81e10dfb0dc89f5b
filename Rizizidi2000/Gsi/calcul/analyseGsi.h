// The readable analysis of instrument files in the GSI format: each line of fixed-width words
// turned into a line of text naming every word, measured values converted to metres and grades.
//
// A line whose first character is "*" holds GSI-16 words (16 data characters), any other line
// GSI-8 words (8). A word is: 2 digits of word index, 4 information characters (the fourth is the
// units digit), a sign ("+" or "-"), the data, and one separator:
//
//   GSI-8:  11 0001 + 0000A012 _      (16 characters)
//           WI info s data     sep
#pragma once

#include <string>
#include <vector>

#include "compat/cstring.h"
#include "suiviCalcul.h"

// Lines of the raw text longer than this stop the analysis (what one line of the view gives at a
// time, line end included).
constexpr int kTailleLigneGsi = 1024;

// A parsed word.
struct motGSI {
  signed char indice = 0;  // the word index
  unsigned char type = 0;  // 2 measurement, 3 text
  char info[5] = {};
  double valeur = 0.0;     // measurement words only
  char donnees[17] = {};
};

// x degrees in grades.
double gradesDepuisDegres(double x);
// v written D.MMSSs (degrees, minutes, tenths of seconds) in grades; the split is made on the
// decimal digits, so 45.30000 gives 30 minutes exactly.
double gradesDepuisSexagesimal(double v);
// x feet in metres.
double metresDepuisPieds(double x);

// Words 21, 22, 31, 32, 33 and 81 to 88 are measurement words: their value is the data scaled
// by the units digit and converted to metres or grades (mils stay mils, and their texts say
// " mil" after the value); data that is no finite
// number ("nan12345", "inf00000") reads 0. Every other word is a text word.
void convertirMotGSI(motGSI& mot, char signe);
// convertirMotGSI, then the leading "0" and "." of a text word's data become blanks.
void preparerMotGSI(motGSI& mot, char signe);
// The readable texts of a word of a measurement line and of a code line. Word 87 is the
// reflector's height ("hmire="), 88 the instrument's ("happ=").
CString texteMotMesure(const motGSI& mot);
CString texteMotCode(const motGSI& mot);

// Parses one line (ending with a line feed) and appends its readable text to `sortie`: the
// texts of all words of a measurement line (first word 11, the point number), or of the words
// after the first of any other line. Words are parted by blanks: a malformed word (not two
// digits first, or not of the line's length in characters: a digit missing, a GSI-16 word one
// character short) is set aside up to the next blank, into `illisibles` when given, and the words
// after it are read; `lus` (when given) receives the number of words read. False when a word was set aside.
bool analyserLigneGSI(const CString& ligne, CString& sortie, std::vector<std::string>* illisibles = nullptr,
                      size_t* lus = nullptr);

// What the analysis of a text could not read: each line (numbered from 1) that gave no word, and
// each word set aside in a line that gave others.
struct illisibleGsi {
  int ligne = 0;
  std::string texte;  // the line, or the word
  bool ligneEntiere = false;
};

// Analyses a whole raw text, one output line per input line that gives a text; empty lines are
// passed over. Lines are separated by CR LF, CR or LF. Progress goes by lines. What could not be
// read goes into `illisibles` when given. False, with nothing in `analyse`, when a line holds
// kTailleLigneGsi characters or more (with its line end).
bool analyserTexteGsi(const std::string& texte, CString& analyse, suiviCalcul& suivi,
                      std::vector<illisibleGsi>* illisibles = nullptr);
// The message of what the analysis could not read, empty when it read everything: a text that
// gave no word is no GSI file (its first line named); otherwise the count and the first one.
std::string messageIllisiblesGsi(const std::vector<illisibleGsi>& illisibles, bool rienLu);
