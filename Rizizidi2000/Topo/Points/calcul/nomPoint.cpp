// Point names: the nine-character rule, index keys and the stored form.
#include "nomPoint.h"

#include <cstring>
#include <map>
#include <string>

#include "compat/codepage.h"

namespace {

// A UTF-8 continuation byte has 10 as its top two bits, so it belongs to the character before it.
bool suiteUtf8(unsigned char c) { return (c & 0xC0) == 0x80; }

}  // namespace

// The field is zeroed first, so the copy is always zero-terminated. It keeps characters until
// either kCaracteresNomPoint characters or sizeof champ - 1 bytes would be passed, whichever comes
// first. A null source leaves the field empty.
void copierNomPoint(char (&champ)[kOctetsNomPoint], const char* source) {
  std::memset(champ, 0, sizeof champ);
  if (source == nullptr) return;
  // A character is a lead byte and the continuation bytes after it; the cut falls between two
  // characters so that no name holds half of one.
  size_t longueur = 0;
  int caracteres = 0;
  for (size_t i = 0; source[i] != '\0';) {
    size_t fin = i + 1;
    while (source[fin] != '\0' && suiteUtf8(static_cast<unsigned char>(source[fin]))) ++fin;
    // The check comes before counting, so a multi-byte character that does not fit whole is
    // dropped rather than split.
    if (caracteres == kCaracteresNomPoint || fin > sizeof champ - 1) break;
    ++caracteres;
    longueur = fin;
    i = fin;
  }
  std::memcpy(champ, source, longueur);
}

// The name is checked against the conversion's completeness flag: it is false when some character
// has no CP1252 form. A null name is checked as empty.
bool nomPointStockable(const char* name) {
  bool complet = true;
  zr::utf8ToCp1252(name != nullptr ? name : "", &complet);
  return complet;
}

// Keys ignore case and surrounding blanks, and tabs when asked, so "  P1 " and "p1" give the same
// key.
CString cleNomPoint(const char* name, bool tabulations) {
  CString cle(name);
  cle.Trim(tabulations ? " \t" : " ");
  cle.MakeLower();
  return cle;
}

// The name is stored as CP1252, cut to one byte short of the array so a terminating zero always
// remains. This cut counts bytes, not characters.
void nomPointVersOctets(const char* name, unsigned char (&octets)[kOctetsNomStocke]) {
  std::memset(octets, 0, sizeof octets);
  const std::string ansi = zr::utf8ToCp1252(name != nullptr ? name : "");
  std::memcpy(octets, ansi.data(), std::min(ansi.size(), sizeof octets - 1));
}

// Reads up to the first zero or the array's last byte, converts back to UTF-8, then applies the
// field's character cut.
void nomPointDepuisOctets(const unsigned char (&octets)[kOctetsNomStocke], char (&champ)[kOctetsNomPoint]) {
  size_t longueur = 0;
  while (longueur < sizeof octets - 1 && octets[longueur] != 0) ++longueur;
  const std::string texte = zr::cp1252ToUtf8(std::string_view(reinterpret_cast<const char*>(octets), longueur));
  copierNomPoint(champ, texte.c_str());
}

// Positions are grouped by the key of their cut name. Only groups in which some whole-name key
// differs from the first one's are returned. Names differing only after the cut point are
// reported. Repeats of one name, or case variants of it, are not.
std::vector<std::vector<int>> nomsConfondusUneFoisCoupes(const std::vector<CString>& noms) {
  struct groupe {
    std::vector<int> positions;
    CString premiereCle;  // the whole name's key of its first position
    bool confondu = false;
  };
  std::vector<groupe> groupes;
  std::map<std::string, size_t> parCle;  // key of the cut name -> its group
  for (size_t i = 0; i < noms.size(); ++i) {
    char coupe[kOctetsNomPoint];
    copierNomPoint(coupe, noms[i]);
    const CString cleEntiere = cleNomPoint(noms[i], /*tabulations=*/false);
    // try_emplace keeps a known key's group. A new key takes groups.size(), the index of the group
    // pushed just after.
    const auto [it, nouveau] = parCle.try_emplace(cleNomPoint(coupe, /*tabulations=*/false).GetString(), groupes.size());
    if (nouveau) groupes.push_back({{}, cleEntiere, false});
    groupe& g = groupes[it->second];
    g.positions.push_back(static_cast<int>(i));
    if (cleEntiere != g.premiereCle) g.confondu = true;
  }
  std::vector<std::vector<int>> confondus;
  for (groupe& g : groupes)
    if (g.confondu) confondus.push_back(std::move(g.positions));
  return confondus;
}

// Each group's names are followed by their shared cut name, and groups are parted by " ; ". nombre
// counts every name listed. Each group must be non-empty, since front() is read.
std::string texteNomsConfondus(const std::vector<CString>& noms, const std::vector<std::vector<int>>& groupes,
                               int& nombre) {
  std::string texte;
  nombre = 0;
  for (const std::vector<int>& groupe : groupes) {
    if (!texte.empty()) texte += " ; ";
    for (size_t k = 0; k < groupe.size(); ++k) texte += (k > 0 ? ", " : "") + std::string(noms[groupe[k]].GetString());
    char coupe[kOctetsNomPoint];
    copierNomPoint(coupe, noms[groupe.front()]);
    texte += " (tous « " + std::string(coupe) + " »)";
    nombre += static_cast<int>(groupe.size());
  }
  return texte;
}

// Collects positions whose key changes when the name is cut and whose cut key the caller's `tenu`
// accepts.
std::vector<int> nomsCoupesSurLaTable(const std::vector<CString>& noms, const std::function<bool(const CString&)>& tenu) {
  std::vector<int> positions;
  for (size_t i = 0; i < noms.size(); ++i) {
    char coupe[kOctetsNomPoint];
    copierNomPoint(coupe, noms[i]);
    const CString cleCoupee = cleNomPoint(coupe, /*tabulations=*/false);
    if (cleCoupee != cleNomPoint(noms[i], /*tabulations=*/false) && tenu(cleCoupee))
      positions.push_back(static_cast<int>(i));
  }
  return positions;
}

// At most the first 20 names are written, then the rest are counted: 25 names give 20 names and "
// et 5 autre(s)".
std::string listeNommee(const std::vector<std::string>& noms) {
  constexpr size_t kNommes = 20;
  std::string texte;
  for (size_t k = 0; k < noms.size() && k < kNommes; ++k) texte += (k > 0 ? ", " : "") + noms[k];
  if (noms.size() > kNommes) texte += " et " + std::to_string(noms.size() - kNommes) + " autre(s)";
  return texte;
}
