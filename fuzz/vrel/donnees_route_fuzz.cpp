// Feeds the readers of the road half of a data set (work profiles with their alignments, stations,
// road sets and computed cross sections; the cross-section type table; the numbering settings),
// in the order a project file or a drawing record holds them. The first byte picks the store: a
// project file (the rest edits the bytes of a valid file: bytes, integers and reals overwritten,
// the file cut) or a drawing record (the rest edits the nodes of a valid chain: values
// overwritten, kinds changed, nodes removed, the chain cut). What is accepted is checked as the
// data set's loading checks it, then its values are finite, and it is saved and read back to the
// same record.
#include <sys/mman.h>
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "CResbuf.h"
#include "Profil/calcul/listeProfils.h"
#include "Profil/calcul/parametresNumerotation.h"
#include "Ptrav/calcul/etudePtrav.h"
#include "Ptrav/calcul/elementPtrav.h"
#include "Ptrav/calcul/listePtrav.h"
#include "PtravType/calcul/tableModelesPtravType.h"
#include "Ptrav/calcul/verificationJeuxRoute.h"
#include "core/console.h"
#include "profilRempli.h"
#include "suiviCalcul.h"

namespace {

// The road half of a data set.
struct route {
  listeProfils profils;
  tableModelesPtravType types;
  parametresNumerotation numerotation;
};

// A road profile with every stored part filled, a standard one, and a type model of two layers.
void remplir(route& r) {
  r.profils.ajouterProfil("Route de l'Étang", PROFIL_ROUTES);
  remplirProfilRoute(*r.profils.getProfil(0));
  r.profils.ajouterProfil("Standard", PROFIL_STANDARD);
  r.profils.indiceCourant = 0;

  auto* talus = new modelePtravType(0);
  talus->nom = "Talus";
  talus->ajouterCouche("A", nullptr);
  talus->ajouterCouche("B", nullptr);
  ptravType* t1 = talus->nouveauType();
  t1->nom = "T1";
  talus->ajouterType(t1);
  r.types.ajouterModele(talus);
}

int sauverChaine(const route& r, CResbuf& c) {
  return r.profils.SaveToXrecord(c) && r.types.SaveToXrecord(c) && r.numerotation.SaveToXrecord(c);
}

int lireChaine(route& r, CResbuf& c) {
  return r.profils.LoadFromXrecord(c) && r.types.LoadFromXrecord(c) && r.numerotation.LoadFromXrecord(c);
}

int sauverFichier(const route& r, int fd) {
  return r.profils.SaveToFile(fd) && r.types.SaveToFile(fd) && r.numerotation.SaveToFile(fd);
}

int lireFichier(route& r, int fd) {
  return r.profils.LoadFromFile(fd) && r.types.LoadFromFile(fd) && r.numerotation.LoadFromFile(fd);
}

std::string texteChaine(const CResbuf& c) {
  std::string s;
  for (const resbuf* n = c.getHead(); n != nullptr; n = n->rbnext) {
    s += std::to_string(n->restype) + ":";
    char v[80];
    switch (n->restype) {
      case 40: std::snprintf(v, sizeof v, "%a", n->resval.rreal); s += v; break;
      case 10: std::snprintf(v, sizeof v, "%a,%a,%a", n->resval.rpoint[0], n->resval.rpoint[1], n->resval.rpoint[2]); s += v; break;
      case 300: s += n->resval.rstring != nullptr ? n->resval.rstring : "(null)"; break;
      case 310: s.append(reinterpret_cast<const char*>(n->resval.rbinary.buf), n->resval.rbinary.clen); break;
      case 70: s += std::to_string(n->resval.rint); break;
      default: s += std::to_string(n->resval.rlong); break;
    }
    s += ' ';
  }
  return s;
}

std::string octetsFichier(int fd) {
  std::string s;
  lseek(fd, 0, SEEK_SET);
  char tampon[4096];
  for (ssize_t n; (n = read(fd, tampon, sizeof tampon)) > 0;) s.append(tampon, static_cast<size_t>(n));
  return s;
}

double reelRemarquable(int32_t v) {
  switch (static_cast<uint32_t>(v) % 8) {
    case 0: return std::numeric_limits<double>::quiet_NaN();
    case 1: return std::numeric_limits<double>::infinity();
    case 2: return -std::numeric_limits<double>::infinity();
    case 3: return 1e308;
    case 4: return -1e300;
    case 5: return 0.0;
    default: return static_cast<double>(v >> 3) / 16.0;
  }
}

// The values a person would see: finite.
bool finie(const route& r) {
  for (int i = 0; i < r.profils.nbProfils(); ++i) {
    const profilTravail& p = *r.profils.getProfil(i);
    if (!std::isfinite(p.longueur())) return false;
    for (int k = 0; k < p.getPointsCotes().nombre(); ++k) {
      double d = 0.0;
      if (p.getPointsCotes().getDistance(k, &d) && !std::isfinite(d)) return false;
    }
    std::vector<const axeElevation*> lignes{p.getElevationProjet()};
    for (int k = 0; k < p.nbElevationsTn(); ++k) lignes.push_back(p.getElevationTn(k));
    for (const axeElevation* l : lignes)
      for (double x : {0.0, 10.0, 55.5, 1000.0}) {
        double z = 0.0;
        if (l->calculerZ(x, &z, true) && !std::isfinite(z)) return false;
      }
    for (int k = 0; k < etude(p).getParamsVoirie().GetSize(); ++k)
      if (!etude(p).getParamsVoirie()[k].type.valeursFinies()) return false;
    for (int k = 0; k < etude(p).getPtravCalcules().surfaces.GetSize(); ++k)
      for (int j = 0; j < etude(p).getPtravCalcules().surfaces[k].GetSize(); ++j)
        if (!std::isfinite(etude(p).getPtravCalcules().surfaces[k][j].surface)) return false;
  }
  return true;
}

// What the data set's loading does once every section was read.
void verifier(route& r) {
  messagesCalculMuets messages;
  r.types.verifierApresLecture(messages);
  verifierJeuxRouteProfils(r.profils, messages);
}

void modeFichier(const uint8_t* data, size_t size) {
  route graine;
  remplir(graine);
  const int fd = memfd_create("route", 0);
  if (fd < 0) return;
  if (!sauverFichier(graine, fd)) std::abort();
  std::string octets = octetsFichier(fd);
  // Each edit: a kind, 2 bytes of position, 4 bytes of value.
  for (size_t i = 0; i + 7 <= size && !octets.empty(); i += 7) {
    uint16_t pos;
    int32_t v;
    std::memcpy(&pos, data + i + 1, 2);
    std::memcpy(&v, data + i + 3, 4);
    const size_t p = pos % octets.size();
    switch (data[i] % 4) {
      case 0: octets[p] = static_cast<char>(v); break;
      case 1: std::memcpy(octets.data() + p, &v, std::min<size_t>(4, octets.size() - p)); break;
      case 2: {
        const double d = reelRemarquable(v);
        std::memcpy(octets.data() + p, &d, std::min<size_t>(8, octets.size() - p));
        break;
      }
      default: octets.resize(p); break;
    }
  }
  if (ftruncate(fd, 0) != 0 || lseek(fd, 0, SEEK_SET) != 0 ||
      write(fd, octets.data(), octets.size()) != static_cast<ssize_t>(octets.size())) {
    close(fd);
    return;
  }
  lseek(fd, 0, SEEK_SET);
  route lue;
  const int ok = lireFichier(lue, fd);
  close(fd);
  if (!ok) return;
  verifier(lue);
  if (!finie(lue)) std::abort();
  // Saved and read back: the same file.
  const int premier = memfd_create("premier", 0), second = memfd_create("second", 0);
  if (!sauverFichier(lue, premier)) std::abort();
  lseek(premier, 0, SEEK_SET);
  route relue;
  if (!lireFichier(relue, premier) || !sauverFichier(relue, second)) std::abort();
  if (octetsFichier(premier) != octetsFichier(second)) std::abort();
  close(premier);
  close(second);
}

void modeChaine(const uint8_t* data, size_t size) {
  route graine;
  remplir(graine);
  CResbuf rb;
  if (!sauverChaine(graine, rb)) std::abort();
  static const int kCodes[] = {300, 90, 91, 70, 280, 40, 10, 92, 310};
  for (size_t i = 0; i + 7 <= size; i += 7) {
    uint16_t k;
    int32_t v;
    std::memcpy(&k, data + i + 1, 2);
    std::memcpy(&v, data + i + 3, 4);
    const int noeuds = rb.count();
    if (noeuds == 0) break;
    resbuf* r = rb.getAt(k % noeuds);
    if (r == nullptr) continue;
    switch (data[i] % 6) {
      case 0:  // an integer value
        if (r->restype == 70 || r->restype == 280) r->resval.rint = static_cast<short>(v);
        else if (r->restype == 90 || r->restype == 91 || r->restype == 92) r->resval.rlong = v;
        break;
      case 1:  // a real value
        if (r->restype == 40) r->resval.rreal = reelRemarquable(v);
        if (r->restype == 10) r->resval.rpoint[static_cast<uint32_t>(v) % 3] = reelRemarquable(v >> 2);
        break;
      case 2:  // a byte of a blob chunk
        if (r->restype == 310 && r->resval.rbinary.clen > 0)
          r->resval.rbinary.buf[static_cast<uint32_t>(v) % r->resval.rbinary.clen] = static_cast<char>(v >> 8);
        break;
      case 3:  // the chain cut after this node
        acutRelRb(r->rbnext);
        r->rbnext = nullptr;
        break;
      case 4: {  // the next node removed
        resbuf* suivant = r->rbnext;
        if (suivant != nullptr) {
          r->rbnext = suivant->rbnext;
          suivant->rbnext = nullptr;
          acutRelRb(suivant);
        }
        break;
      }
      default: {  // the node of another kind, with a value of that kind
        const int code = kCodes[static_cast<uint32_t>(v) % std::size(kCodes)];
        resbuf* nouveau = nullptr;
        switch (code) {
          case 300: nouveau = acutBuildList(300, std::string(static_cast<size_t>(v >> 4) % 300, 'x').c_str(), 0); break;
          case 40: nouveau = acutBuildList(40, reelRemarquable(v >> 4), 0); break;
          case 10: {
            const double p[3] = {reelRemarquable(v >> 4), 0.0, 0.0};
            nouveau = acutBuildList(10, p, 0);
            break;
          }
          case 70:
          case 280: nouveau = acutBuildList(code, static_cast<int>(static_cast<short>(v >> 4)), 0); break;
          case 310: {
            const char octets[4] = {static_cast<char>(v), static_cast<char>(v >> 8), 0, 0};
            resbuf* b = acutNewRb(310);
            b->resval.rbinary.clen = static_cast<short>(static_cast<uint32_t>(v >> 16) % 5);
            b->resval.rbinary.buf = static_cast<char*>(std::malloc(4));
            std::memcpy(b->resval.rbinary.buf, octets, 4);
            nouveau = b;
            break;
          }
          default: nouveau = acutBuildList(code, static_cast<long>(v >> 4), 0); break;
        }
        if (nouveau == nullptr) break;
        nouveau->rbnext = r->rbnext;
        r->rbnext = nouveau;
        break;
      }
    }
  }
  rb.rewind();
  route lue;
  if (!lireChaine(lue, rb)) return;
  verifier(lue);
  if (!finie(lue)) std::abort();
  CResbuf premiere, seconde;
  if (!sauverChaine(lue, premiere)) std::abort();
  premiere.rewind();
  route relue;
  if (!lireChaine(relue, premiere) || !sauverChaine(relue, seconde)) std::abort();
  if (texteChaine(premiere) != texteChaine(seconde)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Every profile read holds its cross-section study, as in the plug-in.
  installerEtudesPtrav();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  if (data[0] & 1)
    modeChaine(data + 1, size - 1);
  else
    modeFichier(data + 1, size - 1);
  zr::Console::instance().takeOutput();
  return 0;
}
