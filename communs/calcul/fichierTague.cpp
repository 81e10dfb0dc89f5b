// Tagged binary values on a run-time file descriptor: one write per tag and one per value.
#include "fichierTague.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "compat/codepage.h"
#include "compat/io.h"

static_assert(std::endian::native == std::endian::little, "the file layout is little-endian");
static_assert(sizeof(int32_t) == 4 && sizeof(double) == 8 && sizeof(int16_t) == 2);

namespace {

// A short write is followed by another for the rest, so that a failure ends on the write that
// failed and errno tells why (a full disk, a quota).
int ecrireTout(int fd, const void* data, unsigned n) {
  const auto* octets = static_cast<const char*>(data);
  while (n > 0) {
    const int ecrits = _write(fd, octets, n);
    if (ecrits <= 0) return 0;
    octets += ecrits;
    n -= static_cast<unsigned>(ecrits);
  }
  return 1;
}

int lireTout(int fd, void* data, unsigned n) {
  return _read(fd, data, n) == static_cast<int>(n) ? 1 : 0;
}

// The tag, then the value in one write. A tag that cannot be written fails the whole value:
// the file would otherwise hold a value its reader cannot recognise.
int ecrireTague(int fd, char tag, const void* data, unsigned n) {
  if (!ecrireTout(fd, &tag, 1)) return 0;
  return ecrireTout(fd, data, n);
}

template <typename T>
int lireTague(int fd, char tag, T* value) {
  if (!verifierTag(fd, tag)) return 0;
  T v;
  if (!lireTout(fd, &v, sizeof v)) return 0;
  *value = v;
  return 1;
}

}  // namespace

int verifierTag(int fd, char tag) {
  char c;
  if (_read(fd, &c, 1) != 1) return 0;
  return c == tag ? 1 : 0;
}

int ecrireMarqueur(int fd, int value) {
  int32_t v = value;
  return ecrireTout(fd, &v, 4);
}

int lireMarqueur(int fd, int expected) {
  long pos = _tell(fd);
  int32_t v = 0;
  if (_read(fd, &v, 4) == 4 && v == expected) return 1;
  if (pos >= 0) _lseek(fd, pos, SEEK_SET);
  return 0;
}

int ecrireEntier(int fd, const int* value) {
  int32_t v = *value;
  return ecrireTague(fd, 'i', &v, 4);
}

int lireEntier(int fd, int* value) {
  int32_t v;
  if (!lireTague(fd, 'i', &v)) return 0;
  *value = v;
  return 1;
}

int ecrireReel(int fd, const double* value) {
  // lireReel refuses such a value: it is not written either.
  if (!std::isfinite(*value)) return 0;
  return ecrireTague(fd, 'd', value, 8);
}
int lireReel(int fd, double* value) {
  // An infinite or not-a-number value comes from no writer of the system: damaged data.
  double v = 0.0;
  if (!lireTague(fd, 'd', &v) || !std::isfinite(v)) return 0;
  *value = v;
  return 1;
}

int ecrireCourt(int fd, const short* value) {
  int16_t v = *value;
  return ecrireTague(fd, 's', &v, 2);
}

int lireCourt(int fd, short* value) {
  int16_t v;
  if (!lireTague(fd, 's', &v)) return 0;
  *value = v;
  return 1;
}

int ecrireBloc(int fd, const void* data, unsigned n) { return ecrireTague(fd, 'b', data, n); }

int lireBloc(int fd, void* data, int n) {
  if (!verifierTag(fd, 'b')) return 0;
  if (n < 0) return 0;
  if (n == 0) return 1;
  return lireTout(fd, data, static_cast<unsigned>(n));
}

int ecrireChaine(int fd, const CString& text) {
  std::string bytes = zr::utf8ToCp1252(text.str());
  // lireChaine refuses a longer text: its first kLongueurMaxChaine characters are written.
  if (bytes.size() > static_cast<size_t>(kLongueurMaxChaine)) bytes.resize(kLongueurMaxChaine);
  char tag = 'c';
  if (!ecrireTout(fd, &tag, 1)) return 0;
  int n = static_cast<int>(bytes.size());
  if (!ecrireEntier(fd, &n)) return 0;
  return ecrireBloc(fd, bytes.c_str(), static_cast<unsigned>(n) + 1);
}

int lireChaine(int fd, CString& text) {
  if (!verifierTag(fd, 'c')) return 0;
  text.Empty();
  int n = 0;
  if (!lireEntier(fd, &n)) return 0;
  // Only damaged files or over-long strings written earlier hold such lengths: refuse them
  // rather than read past the 260-byte buffer.
  if (n < 0 || n > kLongueurMaxChaine) return 0;
  char buffer[kLongueurMaxChaine + 1];
  if (!lireBloc(fd, buffer, n + 1)) return 0;
  buffer[n] = '\0';
  size_t len = std::strlen(buffer);
  text = CString(zr::cp1252ToUtf8(std::string_view(buffer, len)));
  return len == static_cast<size_t>(n) ? 1 : 0;
}

int ecrireIdent(int fd, const identifiant& id) {
  char tag = 'e';
  if (!ecrireTout(fd, &tag, 1)) return 0;
  int v = id.getValue();
  return ecrireEntier(fd, &v);
}

int lireIdent(int fd, identifiant& id) {
  if (!verifierTag(fd, 'e')) return 0;
  int v;
  if (!lireEntier(fd, &v)) return 0;
  id = identifiant(v);
  return 1;
}

int ecrireCar(int fd, const char* c) { return ecrireTout(fd, c, 1); }
int lireCar(int fd, char* c) { return lireTout(fd, c, 1); }
int ecrireOctet(int fd, const unsigned char* b) { return ecrireTout(fd, b, 1); }
int lireOctet(int fd, unsigned char* b) { return lireTout(fd, b, 1); }
