// A set of point tables as bytes, compared and put back.
#include "Topo/Points/imageTables.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "listePointsDuDessin.h"
#include "projetsTopo.h"

namespace {

// A point is pictured as its packed record, its block's id as the bytes it holds.
constexpr size_t kOctetsPoint = sizeof(pointDuDessin);
static_assert(std::is_trivially_copyable_v<idObjetCompact>, "a block id is copied as bytes");

void ajouter(std::string& s, const void* p, size_t n) { s.append(static_cast<const char*>(p), n); }

template <class T>
void ajouterValeur(std::string& s, T valeur) {
  ajouter(s, &valeur, sizeof valeur);
}

// Reads the bytes of a picture in order; false past its end.
class lecteurImage {
 public:
  lecteurImage(const std::string& image, size_t debut, size_t longueur)
      : p_(image.data() + debut), reste_(longueur) {}
  template <class T>
  bool lire(T& valeur) {
    // The size is checked before copying, so a short tail is never read past; on failure nothing
    // moves.
    if (sizeof valeur > reste_) return false;
    std::memcpy(&valeur, p_, sizeof valeur);
    avancer(sizeof valeur);
    return true;
  }
  // The next `n` bytes, passed; null when fewer remain.
  const char* prendre(size_t n) {
    if (n > reste_) return nullptr;
    const char* debut = p_;
    avancer(n);
    return debut;
  }
  size_t reste() const { return reste_; }

 private:
  void avancer(size_t n) {
    p_ += n;
    reste_ -= n;
  }
  const char* p_;
  size_t reste_;
};

// Each field is copied from its offset in the packed record, because the bytes may not be aligned
// for a `pointDuDessin`.
void lirePoint(const char* octets, pointDuDessin& p) {
  double x = 0, y = 0, z = 0;
  int32_t code = 0;
  idObjetCompact bloc;
  std::memcpy(&x, octets + offsetof(pointDuDessin, X), sizeof x);
  std::memcpy(&y, octets + offsetof(pointDuDessin, Y), sizeof y);
  std::memcpy(&z, octets + offsetof(pointDuDessin, Z), sizeof z);
  std::memcpy(&code, octets + offsetof(pointDuDessin, code), sizeof code);
  std::memcpy(&bloc, octets + offsetof(pointDuDessin, block), sizeof bloc);
  p.X = x;
  p.Y = y;
  p.Z = z;
  p.code = code;
  std::memcpy(p.name, octets + offsetof(pointDuDessin, name), sizeof p.name);
  // The last byte of the name is forced to a terminator, so a record whose name fills the array
  // still reads as a bounded string.
  p.name[sizeof p.name - 1] = '\0';
  p.block = bloc;
}

// A table of the picture, read: its name and where its points' records lie.
struct tableLue {
  const char* nom = nullptr;
  uint32_t longueurNom = 0;
  const char* points = nullptr;
  uint32_t nombre = 0;
};

bool lireTable(lecteurImage& l, tableLue& t) {
  if (!l.lire(t.longueurNom) || (t.nom = l.prendre(t.longueurNom)) == nullptr || !l.lire(t.nombre)) return false;
  // The count is checked against the bytes left before it is multiplied.
  if (t.nombre > l.reste() / kOctetsPoint) return false;
  // This cannot overflow, since `nombre` is at most the bytes left divided by the record size:
  // with 100 bytes left and 40-byte records, at most 2.
  t.points = l.prendre(size_t(t.nombre) * kOctetsPoint);
  return t.points != nullptr;
}

// Reads the head of one picture and its tables, in order, into `tables`; false when it cannot be
// read whole.
template <class Recevoir>
bool lireImage(lecteurImage& l, int32_t& courant, Recevoir&& recevoir) {
  uint32_t nombre = 0;
  if (!l.lire(courant) || !l.lire(nombre)) return false;
  for (uint32_t k = 0; k < nombre; ++k) {
    tableLue t;
    if (!lireTable(l, t)) return false;
    // Each table goes to `recevoir` as soon as it is read whole, so tables before one that fails
    // have already been received.
    recevoir(t);
  }
  return true;
}

}  // namespace

std::string imageTables(projetsTopo& ensemble) {
  // The head is two 32-bit values; each table adds two 32-bit counts, its name bytes and its
  // records: a table named "A" with 2 points adds 8 + 1 + 2 records.
  size_t octets = 2 * sizeof(int32_t);
  for (listePointsDuDessin* table : ensemble.tables) {
    octets += 2 * sizeof(uint32_t) + static_cast<size_t>(table->nomTable.GetLength()) +
              static_cast<size_t>(table->points.GetSize()) * kOctetsPoint;
  }
  std::string image;
  // The size is reserved first, so the appends below do not reallocate.
  image.reserve(octets);
  ajouterValeur<int32_t>(image, ensemble.current);
  ajouterValeur<uint32_t>(image, static_cast<uint32_t>(ensemble.tables.GetSize()));
  for (listePointsDuDessin* table : ensemble.tables) {
    ajouterValeur<uint32_t>(image, static_cast<uint32_t>(table->nomTable.GetLength()));
    ajouter(image, table->nomTable.GetString(), static_cast<size_t>(table->nomTable.GetLength()));
    ajouterValeur<uint32_t>(image, static_cast<uint32_t>(table->points.GetSize()));
    // Each point is written as its whole record, padding included, and `commeImage` compares bytes
    // the same way.
    for (const pointDuDessin& p : table->points) ajouter(image, &p, kOctetsPoint);
  }
  return image;
}

bool commeImage(projetsTopo& ensemble, const std::string& image) {
  lecteurImage l(image, 0, image.size());
  int32_t courant = 0;
  uint32_t nombre = 0;
  // The head is compared first, so a different current position or table count stops before any
  // table is read.
  if (!l.lire(courant) || !l.lire(nombre) || courant != ensemble.current ||
      nombre != static_cast<uint32_t>(ensemble.tables.GetSize())) {
    return false;
  }
  for (listePointsDuDessin* table : ensemble.tables) {
    tableLue t;
    if (!lireTable(l, t) || t.longueurNom != static_cast<uint32_t>(table->nomTable.GetLength()) ||
        t.nombre != static_cast<uint32_t>(table->points.GetSize()) ||
        std::memcmp(t.nom, table->nomTable.GetString(), t.longueurNom) != 0) {
      return false;
    }
    const char* octets = t.points;
    for (const pointDuDessin& p : table->points) {
      if (std::memcmp(octets, &p, kOctetsPoint) != 0) return false;
      octets += kOctetsPoint;
    }
  }
  // Bytes left after the last table mean the set does not give exactly this picture.
  return l.reste() == 0;
}

bool derniereImage(const std::string& flux, size_t& debut, size_t& longueur) {
  bool trouvee = false;
  // Pictures are read one after another from the stream's start; each one read whole moves `debut`
  // and `longueur` to it. An empty stream never enters the loop and gives false.
  for (size_t position = 0; position < flux.size();) {
    lecteurImage l(flux, position, flux.size() - position);
    int32_t courant = 0;
    if (!lireImage(l, courant, [](const tableLue&) {})) return false;
    // The reader ran to the stream's end, so the bytes it left give this picture's end as an
    // offset in the whole stream.
    const size_t fin = flux.size() - l.reste();
    debut = position;
    longueur = fin - position;
    trouvee = true;
    position = fin;
  }
  return trouvee;
}

void restaurerImage(projetsTopo& ensemble, const std::string& image, size_t debut, size_t longueur) {
  // The reader starts `debut` bytes into `image` and may read `longueur` bytes, so the caller
  // keeps that span inside the string.
  lecteurImage l(image, debut, longueur);
  int32_t courant = 0;
  int rang = 0;
  lireImage(l, courant, [&](const tableLue& t) {
    // When the picture holds more tables than the set, a table is created and then taken at
    // `rang`.
    if (rang == ensemble.tables.GetSize()) ensemble.creerTablePoints("");
    listePointsDuDessin& table = *ensemble.tables[rang++];
    table.nomTable = CString(t.nom, static_cast<int>(t.longueurNom));
    // The points and the name index are both emptied, so `Ajouter` refills them in the picture's
    // order.
    table.points.RemoveAll();
    table.indexNoms.RemoveAll();
    pointDuDessin p;
    for (uint32_t i = 0; i < t.nombre; ++i) {
      lirePoint(t.points + size_t(i) * kOctetsPoint, p);
      table.Ajouter(p);
    }
  });
  // Tables beyond the last pictured one are deleted and taken out of the set.
  while (ensemble.tables.GetSize() > rang) {
    delete ensemble.tables[rang];
    ensemble.tables.RemoveAt(rang);
  }
  // The current position is set last, after the set holds the pictured tables.
  ensemble.current = courant;
}
