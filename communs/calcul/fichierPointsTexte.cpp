// Point text files: their nature, their lines and the count of a reading.
#include "fichierPointsTexte.h"

#include <cstring>

#include "compat/filechecks.h"

namespace {

// Only the first 4096 bytes are sampled; a NUL byte further on is left to lecteurLignesPoints,
// which reports it per line.
constexpr size_t kOctetsExamines = 4096;

bool chiffre(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::FILE* ouvrirFichierLecture(const char* chemin, std::string* raison) {
  // A null path gives null at once, and `raison` is left untouched.
  if (chemin == nullptr) return nullptr;
  // Never waiting on a named pipe: what is no regular file is refused before it is opened.
  return zr::openStreamForReading(chemin, raison);
}

natureTexte examinerTexte(std::FILE* fichier) {
  unsigned char octets[kOctetsExamines];
  // The sample is taken from the start whatever the caller's position. The second rewind hands the
  // file back at its start, so the line reader begins on the first line.
  std::rewind(fichier);
  const size_t n = std::fread(octets, 1, sizeof octets, fichier);
  std::rewind(fichier);
  if (n == 0) return natureTexte::vide;
  if (n >= 2 && ((octets[0] == 0xFF && octets[1] == 0xFE) || (octets[0] == 0xFE && octets[1] == 0xFF)))
    return natureTexte::utf16;
  // gzip streams start with 1F 8B, and zip archives with the local header "PK\x03\x04".
  if (n >= 2 && octets[0] == 0x1F && octets[1] == 0x8B) return natureTexte::compresse;
  if (n >= 4 && std::memcmp(octets, "PK\x03\x04", 4) == 0) return natureTexte::compresse;
  // Zero bytes: UTF-16 text without its mark has them at every other place; anything else with
  // them is no text.
  size_t zeros = 0, zerosPairs = 0, zerosImpairs = 0;
  for (size_t i = 0; i < n; ++i) {
    if (octets[i] != 0) continue;
    ++zeros;
    (i % 2 == 0 ? zerosPairs : zerosImpairs) += 1;
  }
  if (zeros == 0) return natureTexte::texte;
  const size_t moitie = n / 2;
  // Example with n = 100, so moitie = 50: text in UTF-16 without a mark has about 50 zeros, all at
  // odd places (or all at even places). 500 ≥ 450 and 500 ≤ 600 give utf16. A block of 100 zero
  // bytes fails the second test (1000 > 600) and is binaire.
  if (moitie > 0 && (zerosImpairs * 10 >= moitie * 9 || zerosPairs * 10 >= moitie * 9) && zeros * 10 <= n * 6)
    return natureTexte::utf16;
  return natureTexte::binaire;
}

const char* raisonNature(natureTexte nature) {
  switch (nature) {
    case natureTexte::vide: return "le fichier est vide";
    case natureTexte::binaire: return "le fichier est binaire, ce n'est pas un fichier texte";
    case natureTexte::compresse: return "le fichier est compressé (gzip ou zip) : décompressez-le d'abord";
    case natureTexte::utf16: return "le fichier est en UTF-16 : enregistrez-le en texte ANSI ou UTF-8";
    case natureTexte::texte: break;
  }
  return "";
}

bool lecteurLignesPoints::ligne(std::string& texte) {
  texte.clear();
  tropLongue_ = false;
  octetNul_ = false;
  bool lu = false;
  for (int c; (c = getc_unlocked(fichier_)) != EOF;) {
    lu = true;
    if (c == '\n') break;
    if (c == '\0') octetNul_ = true;
    if (c == '\r') {
      // CR LF, or a lone CR ending the line by itself.
      const int suivant = getc_unlocked(fichier_);
      // The byte after a lone CR is put back, so it starts the next line. A CR LF pair is consumed
      // whole.
      if (suivant != '\n' && suivant != EOF) std::ungetc(suivant, fichier_);
      break;
    }
    // Bytes past the limit are still read, up to the line's end, so the next call starts on the
    // following line.
    if (texte.size() < kLongueurMaxLignePoints)
      texte.push_back(static_cast<char>(c));
    else
      tropLongue_ = true;
  }
  // This is false only when the end of the file comes before any byte. A last line without an end
  // still comes back with true.
  if (!lu) return false;
  ++numero_;
  // The line is emptied so that no value cut short reaches a reader. The flags stay set until the
  // next call.
  if (tropLongue_ || octetNul_) texte.clear();
  if (debut_) {
    debut_ = false;
    // The mark is looked for on the first line only. A first line emptied for length or for a NUL
    // byte loses it, and utf8_ stays false.
    if (texte.compare(0, 3, "\xEF\xBB\xBF") == 0) {
      texte.erase(0, 3);
      utf8_ = true;
    }
  }
  return true;
}

bool virguleDecimale(std::string_view ligne) {
  bool virguleEntreChiffres = false, separateur = false;
  for (size_t i = 0; i < ligne.size(); ++i) {
    const char c = ligne[i];
    if (c == '.') return false;
    // "1,5 2,5": the comma at 1 lies between 1 and 5, and the blank at 3 follows 5, so the result
    // is true. "100,200,10" has commas between digits but no separator, so it is false. Any full
    // stop gives false at once.
    if (c == ',' && i > 0 && i + 1 < ligne.size() && chiffre(ligne[i - 1]) && chiffre(ligne[i + 1]))
      virguleEntreChiffres = true;
    // A separator counts only after a digit, so leading blanks or semicolons do not make one.
    if ((c == ' ' || c == '\t' || c == ';') && i > 0 && chiffre(ligne[i - 1])) separateur = true;
  }
  return virguleEntreChiffres && separateur;
}

bool estEntierEcrit(std::string_view mot) {
  // A sign alone ("+", "-") leaves an empty word and gives false.
  if (!mot.empty() && (mot.front() == '+' || mot.front() == '-')) mot.remove_prefix(1);
  if (mot.empty()) return false;
  for (char c : mot)
    if (!chiffre(c)) return false;
  return true;
}

std::string bilanLecturePoints(int lus, int ignorees) {
  // 0 and 1 take the singular, and 2 or more the plural: (1, 0) gives "1 point lu, 0 ligne
  // ignorée".
  std::string texte = std::to_string(lus) + (lus > 1 ? " points lus, " : " point lu, ");
  texte += std::to_string(ignorees) + (ignorees > 1 ? " lignes ignorées" : " ligne ignorée");
  return texte;
}
