// Writing and appending the profiles' text files through a replacement file.
#include "fichierTexteProfil.h"

#include <cerrno>
#include <vector>

#include "compat/codepage.h"
#include "compat/file.h"
#include "compat/io.h"

namespace {

// The text as it goes on disk: Windows-1252, each "\n" a CR LF.
std::string octetsWindows(const std::string& texte) {
  std::string crlf;
  crlf.reserve(texte.size() + texte.size() / 16);
  for (char c : texte) {
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  return zr::utf8ToCp1252(crlf);
}

// The whole content of the file; true with an empty content when there is no such file, false
// when it exists and cannot be read.
bool lireOctets(const char* chemin, std::string& octets) {
  octets.clear();
  const int fd = _open(chemin, _O_RDONLY | _O_BINARY);
  if (fd < 0) return errno == ENOENT;
  char tampon[65536];
  bool ok = true;
  for (;;) {
    const int n = _read(fd, tampon, sizeof tampon);
    if (n < 0) ok = false;
    if (n <= 0) break;
    octets.append(tampon, static_cast<size_t>(n));
  }
  _close(fd);
  return ok;
}

bool ecrireOctets(const char* chemin, const std::string& octets, std::string* raison) {
  CFile fichier;
  CFileException erreur;
  bool ok = fichier.Open(chemin, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary, &erreur) != FALSE;
  // A failed write makes Close() fail with its reason, leaving the former file.
  if (ok && !octets.empty()) fichier.Write(octets.data(), static_cast<UINT>(octets.size()));
  ok = ok && fichier.Close(&erreur) != FALSE;
  if (!ok && raison != nullptr) *raison = erreur.m_strMessage.GetString();
  return ok;
}

}  // namespace

bool ecrireFichierTexte(const char* chemin, const CStringArray& lignes, std::string* raison) {
  std::string texte;
  for (int i = 0; i < lignes.GetSize(); ++i) {
    texte += lignes[i].GetString();
    texte += '\n';
  }
  return ecrireOctets(chemin, octetsWindows(texte), raison);
}

bool lireFichierTexte(const char* chemin, std::string& octets) { return lireOctets(chemin, octets); }

bool ajouterAuFichierTexte(const char* chemin, const std::string& texte) {
  std::string octets;
  if (!lireOctets(chemin, octets)) return false;
  // The text starts on a line of its own, also after a file whose last line has no line end.
  if (!octets.empty() && octets.back() != '\n' && (texte.empty() || texte.front() != '\n')) octets += "\r\n";
  return ecrireOctets(chemin, octets + octetsWindows(texte), nullptr);
}
