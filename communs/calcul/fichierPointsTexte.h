// Text files of points as their readers meet them: what a file holds before it is read (empty,
// binary, compressed, UTF-16), its lines whatever their ends, numbers written with a decimal
// comma, and the count a reader gives afterwards ("12 points lus, 3 lignes ignorées").
// The readers share this and no more: how a line parts into values, which columns it holds and
// how a number is written are each reader's own (the survey points' XYZ list and the terrain's
// vertex layer say how theirs differ).
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

// Longest line a point reader takes; a longer one is passed over (and counted as ignored).
constexpr size_t kLongueurMaxLignePoints = size_t(1) << 16;

// What the first bytes of a file say it is. Only they are looked at: a NUL byte further on is
// met by the line reader (lecteurLignesPoints::octetNul).
enum class natureTexte {
  texte,      // may be a text file of points
  vide,       // no byte at all
  binaire,    // zero bytes among the first ones (a binary DXF, a spreadsheet ...)
  compresse,  // a gzip or zip archive
  utf16,      // UTF-16 text (byte-order mark, or every other byte zero)
};

// The file opened for reading in binary mode; null when it cannot be, or is no regular file (a
// folder, a named pipe, a device: never waited on), `raison` (when given) then saying why
// ("« p » est un dossier", "« p » n'est pas un fichier ordinaire", "impossible d'ouvrir le
// fichier « p » : fichier ou dossier introuvable").
std::FILE* ouvrirFichierLecture(const char* chemin, std::string* raison = nullptr);

// Looks at the first bytes of the open file and puts its position back at the start.
natureTexte examinerTexte(std::FILE* fichier);
// Why a file of that nature holds no point ("le fichier est vide" ...); empty for texte.
const char* raisonNature(natureTexte nature);

// The lines of a text file one by one, ended by LF, CR LF or a lone CR (files of old
// programs). A UTF-8 byte-order mark at the start is dropped and remembered.
class lecteurLignesPoints {
 public:
  explicit lecteurLignesPoints(std::FILE* fichier) : fichier_(fichier) {}
  // The next line without its end; false at the end of the file. A line longer than
  // kLongueurMaxLignePoints comes back empty with `tropLongue()` true; one holding a NUL byte
  // (a file torn by a write cut short, binary data past the first bytes examined) comes back
  // empty with `octetNul()` true: no reader takes a value cut at the NUL.
  bool ligne(std::string& texte);
  bool tropLongue() const { return tropLongue_; }
  bool octetNul() const { return octetNul_; }
  // Whether the line is to be passed over and counted as ignored (too long, or holding a NUL).
  bool illisible() const { return tropLongue_ || octetNul_; }
  // The number of the line last read (1 for the first).
  int numero() const { return numero_; }
  // The file began with a UTF-8 byte-order mark (its text is UTF-8, not Windows-1252).
  bool utf8() const { return utf8_; }

 private:
  std::FILE* fichier_;
  int numero_ = 0;
  bool utf8_ = false;
  bool tropLongue_ = false;
  bool octetNul_ = false;
  bool debut_ = true;
};

// Whether a line writes its numbers with a decimal comma ("1,5 2,5 3,5", "12;1,5;2,5"): a comma
// between two digits, no full stop, and the numbers parted by blanks, tabs or semicolons. A line
// of whole numbers parted by commas alone ("100,200,10") is no such line.
bool virguleDecimale(std::string_view ligne);

// Whether a word is a whole number written without decimals or exponent ("12", "-3").
bool estEntierEcrit(std::string_view mot);

// "12 points lus, 3 lignes ignorées" (singular for 0 and 1, as French counts).
std::string bilanLecturePoints(int lus, int ignorees);
