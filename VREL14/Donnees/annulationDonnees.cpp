// The pictures of the data set's records that go back with the drawing's UNDO: known between
// calls, compared at the end of each call, the changed ones given to the undo step.
#include "Donnees/annulationDonnees.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "CResbuf.h"
#include "chaineOctets.h"
#include "photoEnregistrement.h"
#include "Profil/calcul/profilTravail.h"
#include "Ptrav/calcul/sourcesCalcul.h"
#include "Donnees/donneesDessin.h"
#include "db/dbdatabase.h"

namespace {

// ---- Pictures: a record's chain as bytes (photoEnregistrement.h) --------------------------------
// A chain node costs tens of bytes on the heap; a picture holds the values alone.

constexpr uint32_t kSansTexte = ~uint32_t(0);

void ajouter(std::string& s, const void* p, size_t n) { s.append(static_cast<const char*>(p), n); }

// Reads bytes from a picture; false past its end.
class lecteurOctets {
 public:
  lecteurOctets(const char* debut, size_t n) : p_(debut), reste_(n) {}
  bool lire(void* dest, size_t n) {
    if (n > reste_) return false;
    if (n > 0) std::memcpy(dest, p_, n);
    p_ += n;
    reste_ -= n;
    return true;
  }
  const char* position() const { return p_; }
  bool passer(size_t n) {
    if (n > reste_) return false;
    p_ += n;
    reste_ -= n;
    return true;
  }
  bool fini() const { return reste_ == 0; }

 private:
  const char* p_;
  size_t reste_;
};

// The chain of a picture (null when it cannot be read whole, or memory is short).
resbuf* decoderPhoto(const std::string& photo) {
  lecteurOctets l(photo.data(), photo.size());
  resbuf* tete = nullptr;
  resbuf** lien = &tete;
  const auto echec = [&] {
    acutRelRb(tete);
    return nullptr;
  };
  while (!l.fini()) {
    short code = 0;
    if (!l.lire(&code, sizeof code)) return echec();
    resbuf* r = acutNewRb(code);
    if (r == nullptr) return echec();
    *lien = r;
    lien = &r->rbnext;
    ads_u_val& v = r->resval;
    bool lu = true;
    switch (acutRbValueKind(code)) {
      case RbValueKind::None: break;
      case RbValueKind::Real: lu = l.lire(&v.rreal, sizeof v.rreal); break;
      case RbValueKind::Point: lu = l.lire(v.rpoint, sizeof v.rpoint); break;
      case RbValueKind::Short: lu = l.lire(&v.rint, sizeof v.rint); break;
      case RbValueKind::Long: lu = l.lire(&v.rlong, sizeof v.rlong); break;
      case RbValueKind::Int64: lu = l.lire(&v.mnInt64, sizeof v.mnInt64); break;
      case RbValueKind::Name: lu = l.lire(v.rlname, sizeof v.rlname); break;
      case RbValueKind::String: {
        uint32_t n = 0;
        v.rstring = nullptr;
        if (!l.lire(&n, sizeof n)) return echec();
        if (n == kSansTexte) break;
        const char* texte = l.position();
        if (!l.passer(n)) return echec();
        v.rstring = static_cast<char*>(std::malloc(size_t(n) + 1));
        if (v.rstring == nullptr) return echec();
        std::memcpy(v.rstring, texte, n);
        v.rstring[n] = '\0';
        break;
      }
      case RbValueKind::Binary: {
        short n = 0;
        v.rbinary.buf = nullptr;
        v.rbinary.clen = 0;
        if (!l.lire(&n, sizeof n)) return echec();
        v.rbinary.clen = n;
        if (n <= 0) break;
        const char* octets = l.position();
        if (!l.passer(static_cast<size_t>(n))) return echec();
        v.rbinary.buf = static_cast<char*>(std::malloc(static_cast<size_t>(n)));
        if (v.rbinary.buf == nullptr) return echec();
        std::memcpy(v.rbinary.buf, octets, static_cast<size_t>(n));
        break;
      }
    }
    if (!lu) return echec();
  }
  return tete;
}

compteursAnnulation compteurs;

// The record's picture; false when it cannot be written whole.
bool photographier(const ecrivainEnregistrement& ecrire, std::string& photo) {
  photo.clear();
  const bool fait = ecrireParLots(ecrire, [&](const resbuf& lot) {
    for (const resbuf* r = &lot; r != nullptr; r = r->rbnext) encoderNoeud(photo, *r);
    return true;
  });
  if (!fait) return false;
  photo.shrink_to_fit();
  ++compteurs.photos;
  compteurs.octetsPhotos += static_cast<int64_t>(photo.size());
  return true;
}

// Whether the record, written now, gives that picture; the writer stops at the first difference.
bool commePhoto(const ecrivainEnregistrement& ecrire, const std::string& photo) {
  std::string code;  // one node's picture at a time, compared where it falls
  size_t vu = 0;
  const bool pareil = ecrireParLots(ecrire, [&](const resbuf& lot) {
    for (const resbuf* r = &lot; r != nullptr; r = r->rbnext) {
      code.clear();
      encoderNoeud(code, *r);
      if (code.size() > photo.size() - vu || std::memcmp(code.data(), photo.data() + vu, code.size()) != 0)
        return false;
      vu += code.size();
    }
    return true;
  });
  return pareil && vu == photo.size();
}

ecrivainEnregistrement ecrivain(const profilTravail& p) {
  return [&p](CResbuf& rb) { return p.SaveToXrecord(rb); };
}
ecrivainEnregistrement ecrivain(const parametresNumerotation& n) {
  return [&n](CResbuf& rb) { return n.SaveToXrecord(rb); };
}
ecrivainEnregistrement ecrivain(const tableModelesPtravType& t) {
  return [&t](CResbuf& rb) { return t.SaveToXrecord(rb); };
}

// ---- Records of a data set ---------------------------------------------------------------------
// A profile is known by its identifier and its rank among the profiles of the list before it
// with the same identifier: the same profile gets the same key whenever the list is read.

using cle = int64_t;

std::vector<cle> clesDe(const listeProfils& liste) {
  std::vector<cle> cles;
  std::map<int, int32_t> vus;
  for (int i = 0; i < liste.nbProfils(); ++i) {
    const int id = liste.getProfil(i)->getId().getValue();
    const int32_t rang = vus[id]++;
    cles.push_back(static_cast<cle>((uint64_t(uint32_t(id)) << 32) | uint32_t(rang)));
  }
  return cles;
}

// The list's current index and keys, and the same read back.
std::string ecrireStructure(int indice, const std::vector<cle>& cles) {
  std::string s;
  ajouter(s, &indice, sizeof indice);
  if (!cles.empty()) ajouter(s, cles.data(), cles.size() * sizeof(cle));
  return s;
}
bool lireStructure(const std::string& s, int& indice, std::vector<cle>& cles) {
  if (s.size() < sizeof indice || (s.size() - sizeof indice) % sizeof(cle) != 0) return false;
  std::memcpy(&indice, s.data(), sizeof indice);
  cles.resize((s.size() - sizeof indice) / sizeof(cle));
  if (!cles.empty()) std::memcpy(cles.data(), s.data() + sizeof indice, cles.size() * sizeof(cle));
  return true;
}

// What a step keeps: entries of a kind, a key and a picture, one after another. Several steps
// taken back give their entries one after another, the earliest step's last.
enum genreEntree : unsigned char { kStructure = 1, kProfil = 2, kNumerotation = 3, kTypes = 4 };

int64_t entreesEcrites = 0;  // by the last call's comparison

void ajouterEntree(std::string& flux, genreEntree genre, cle k, const std::string& photo) {
  ++entreesEcrites;
  const uint64_t n = photo.size();
  ajouter(flux, &genre, sizeof genre);
  ajouter(flux, &k, sizeof k);
  ajouter(flux, &n, sizeof n);
  flux += photo;
}

// The entries of the steps taken back, each record's from the earliest step.
struct entreesAnnulees {
  std::optional<std::string> structure, numerotation, types;
  std::map<cle, std::string> profils;
};

bool lireEntrees(const resbuf* chaine, entreesAnnulees& e) {
  std::string flux;
  if (!chaineEnOctets(chaine, flux)) return false;
  lecteurOctets l(flux.data(), flux.size());
  while (!l.fini()) {
    unsigned char genre = 0;
    cle k = 0;
    uint64_t n = 0;
    if (!l.lire(&genre, sizeof genre) || !l.lire(&k, sizeof k) || !l.lire(&n, sizeof n)) return false;
    const char* debut = l.position();
    if (!l.passer(static_cast<size_t>(n))) return false;
    std::string photo(debut, static_cast<size_t>(n));
    switch (genre) {
      case kStructure: e.structure = std::move(photo); break;
      case kProfil: e.profils[k] = std::move(photo); break;
      case kNumerotation: e.numerotation = std::move(photo); break;
      case kTypes: e.types = std::move(photo); break;
      default: return false;
    }
  }
  return true;
}

// Reads a picture into an object; false (the object as it may be left) when it cannot.
template <class T>
bool lirePhoto(const std::string& photo, T& objet) {
  resbuf* chaine = decoderPhoto(photo);
  if (chaine == nullptr && !photo.empty()) return false;
  CResbuf lecture;
  lecture.attach(chaine);
  lecture.rewind();
  return objet.LoadFromXrecord(lecture) != 0;
}

// A debug build checks that a call declared to leave the records as they are does (the whole
// test suite runs it).
#ifdef NDEBUG
constexpr bool kVerifierSansChangement = false;
#else
constexpr bool kVerifierSansChangement = true;
#endif

// ---- The records known between calls -----------------------------------------------------------

// A profile's picture and the stamps the profile had then (profilTravail::modifications):
// the same stamp at the end of a call means the profile was not handed to a modifier.
struct photoProfil {
  std::string photo;
  marquesProfil marque;
};

struct etatConnu {
  bool valide = false;
  AcDbDatabase* database = nullptr;
  const listeProfils* liste = nullptr;
  int indice = -1;
  std::vector<cle> cles;
  std::map<cle, photoProfil> profils;
  std::string numerotation, types;
};
etatConnu connu;

bool complet(const donneesModule& d) {
  return d.profils != nullptr && d.numerotation != nullptr && d.typesPtrav != nullptr;
}

// Pictures every record of the data set into `e`.
bool connaitre(const donneesModule& d, etatConnu& e) {
  e = etatConnu();
  if (!complet(d)) return false;
  e.database = d.database;
  e.liste = d.profils;
  e.indice = d.profils->indiceCourant;
  e.cles = clesDe(*d.profils);
  for (int i = 0; i < d.profils->nbProfils(); ++i) {
    const profilTravail& p = *d.profils->getProfil(i);
    photoProfil& photo = e.profils[e.cles[static_cast<size_t>(i)]];
    photo.marque = p.modifications();
    if (!photographier(ecrivain(p), photo.photo)) return false;
  }
  if (!photographier(ecrivain(*d.numerotation), e.numerotation) || !photographier(ecrivain(*d.typesPtrav), e.types))
    return false;
  e.valide = true;
  return true;
}

// Whether every record of the data set still gives its picture in `e`.
bool commeConnu(const donneesModule& d, const etatConnu& e) {
  if (!complet(d) || d.profils != e.liste || d.profils->indiceCourant != e.indice) return false;
  const std::vector<cle> cles = clesDe(*d.profils);
  if (cles != e.cles) return false;
  for (size_t i = 0; i < cles.size(); ++i) {
    const auto photo = e.profils.find(cles[i]);
    if (photo == e.profils.end() || !commePhoto(ecrivain(*d.profils->getProfil(static_cast<int>(i))), photo->second.photo))
      return false;
  }
  return commePhoto(ecrivain(*d.numerotation), e.numerotation) && commePhoto(ecrivain(*d.typesPtrav), e.types);
}

// The function whose outermost call is under way, named when a debug build finds it changed a
// record that its stamp says untouched.
const char* fonctionEnCours = "";

// A debug build compares a profile whose stamp says untouched all the same, and stops the program,
// naming the function and the profile, when it changed: every modifier raises the stamp, and the
// whole test suite runs this check (a change made past the modifiers would escape UNDO).
void verifierIntact(const profilTravail& p, const photoProfil& connue) {
  if (!kVerifierSansChangement || commePhoto(ecrivain(p), connue.photo)) return;
  std::fprintf(stderr, "\nErreur interne : %s a modifié le profil \"%s\" sans passer par ses modificateurs.\n",
               fonctionEnCours, p.getNom().GetString());
  std::abort();
}

// Compares every record with its picture, a profile only when its stamp changed: the former
// pictures of those changed (or gone) go into `flux`, their new ones are kept. False when a record
// cannot be written whole (what is known is then forgotten).
bool noterChangements(const donneesModule& d, std::string& flux) {
  connu.valide = false;
  entreesEcrites = 0;
  const std::vector<cle> cles = clesDe(*d.profils);
  std::map<cle, photoProfil> profils;
  for (size_t i = 0; i < cles.size(); ++i) {
    const profilTravail& p = *d.profils->getProfil(static_cast<int>(i));
    photoProfil& photo = profils[cles[i]];
    const auto avant = connu.profils.find(cles[i]);
    const marquesProfil marque = p.modifications();
    if (avant != connu.profils.end()) {
      if (avant->second.marque == marque) {
        verifierIntact(p, avant->second);
        photo = std::move(avant->second);
        connu.profils.erase(avant);
        continue;
      }
      ++compteurs.profilsCompares;
      if (commePhoto(ecrivain(p), avant->second.photo)) {
        photo = std::move(avant->second);
        photo.marque = marque;
        connu.profils.erase(avant);
        continue;
      }
      ajouterEntree(flux, kProfil, cles[i], avant->second.photo);
      connu.profils.erase(avant);
    }
    photo.marque = marque;
    if (!photographier(ecrivain(p), photo.photo)) return false;
  }
  // The profiles gone.
  for (const auto& [k, photo] : connu.profils) ajouterEntree(flux, kProfil, k, photo.photo);
  connu.profils.swap(profils);
  if (cles != connu.cles || d.profils->indiceCourant != connu.indice) {
    ajouterEntree(flux, kStructure, 0, ecrireStructure(connu.indice, connu.cles));
    connu.cles = cles;
    connu.indice = d.profils->indiceCourant;
  }
  if (!commePhoto(ecrivain(*d.numerotation), connu.numerotation)) {
    ajouterEntree(flux, kNumerotation, 0, connu.numerotation);
    if (!photographier(ecrivain(*d.numerotation), connu.numerotation)) return false;
  }
  if (!commePhoto(ecrivain(*d.typesPtrav), connu.types)) {
    ajouterEntree(flux, kTypes, 0, connu.types);
    if (!photographier(ecrivain(*d.typesPtrav), connu.types)) return false;
  }
  connu.valide = true;
  return true;
}

// The entries of the records `e` puts back, as they are now: the structure, the profiles it
// holds and those the structure now holds beside its own, the numbering and the types. False when
// a record cannot be written whole.
bool entreesActuelles(const donneesModule& d, const entreesAnnulees& e, std::string& flux) {
  const listeProfils& liste = *d.profils;
  const std::vector<cle> cles = clesDe(liste);
  std::vector<cle> clesReprises;
  int indice = 0;
  if (e.structure) {
    if (!lireStructure(*e.structure, indice, clesReprises)) return false;
    ajouterEntree(flux, kStructure, 0, ecrireStructure(liste.indiceCourant, cles));
  }
  std::sort(clesReprises.begin(), clesReprises.end());
  for (size_t i = 0; i < cles.size(); ++i) {
    const bool reprise = e.profils.count(cles[i]) != 0;
    const bool ajoutee = e.structure && !std::binary_search(clesReprises.begin(), clesReprises.end(), cles[i]);
    if (!reprise && !ajoutee) continue;
    std::string photo;
    if (!photographier(ecrivain(*liste.getProfil(static_cast<int>(i))), photo)) return false;
    ajouterEntree(flux, kProfil, cles[i], photo);
  }
  std::string photo;
  if (e.numerotation) {
    if (!photographier(ecrivain(*d.numerotation), photo)) return false;
    ajouterEntree(flux, kNumerotation, 0, photo);
  }
  if (e.types) {
    if (!photographier(ecrivain(*d.typesPtrav), photo)) return false;
    ajouterEntree(flux, kTypes, 0, photo);
  }
  return true;
}

// Puts the entries back into the data set: read aside, put in place only when every one was.
bool restaurer(donneesModule& d, const entreesAnnulees& e) {
  listeProfils& liste = *d.profils;
  int indice = liste.indiceCourant;
  std::vector<cle> cles = clesDe(liste);
  const std::vector<cle> clesActuelles = cles;
  if (e.structure && !lireStructure(*e.structure, indice, cles)) return false;
  std::map<cle, int> actuels;
  for (size_t i = 0; i < clesActuelles.size(); ++i) actuels[clesActuelles[i]] = static_cast<int>(i);
  std::vector<std::unique_ptr<profilTravail>> lus(cles.size());
  std::vector<int> repris(cles.size(), -1);
  for (size_t i = 0; i < cles.size(); ++i) {
    const auto photo = e.profils.find(cles[i]);
    if (photo != e.profils.end()) {
      lus[i] = std::make_unique<profilTravail>();
      if (!lirePhoto(photo->second, *lus[i])) return false;
      // The fingerprint its set was taken to have when the file was read goes with it.
      const auto remplace = actuels.find(cles[i]);
      reprendreEmpreintePrise(*lus[i], remplace != actuels.end() ? liste.getProfil(remplace->second) : nullptr,
                              d.typesPtrav, d.modeles);
    } else {
      const auto a = actuels.find(cles[i]);
      if (a == actuels.end()) return false;
      repris[i] = a->second;
    }
  }
  parametresNumerotation numerotation;
  tableModelesPtravType types;
  if (e.numerotation && !lirePhoto(*e.numerotation, numerotation)) return false;
  if (e.types && !lirePhoto(*e.types, types)) return false;

  // Everything that may fail is done before the list changes.
  const std::vector<profilTravail*> anciens(liste.profils.begin(), liste.profils.end());
  std::vector<profilTravail*> nouveaux(cles.size());
  std::vector<bool> gardes(anciens.size(), false);
  for (size_t i = 0; i < cles.size(); ++i) {
    nouveaux[i] = lus[i] != nullptr ? lus[i].get() : anciens[static_cast<size_t>(repris[i])];
    if (lus[i] == nullptr) gardes[static_cast<size_t>(repris[i])] = true;
  }
  liste.profils.SetSize(static_cast<int>(cles.size()));
  for (size_t i = 0; i < cles.size(); ++i) {
    liste.profils[static_cast<int>(i)] = nouveaux[i];
    static_cast<void>(lus[i].release());
  }
  liste.indiceCourant = indice;
  for (size_t j = 0; j < anciens.size(); ++j)
    if (!gardes[j]) delete anciens[j];
  if (e.numerotation) *d.numerotation = numerotation;
  if (e.types) d.typesPtrav->echanger(types);

  // What is known of this data set follows: the records put back are pictured as they are now.
  if (connu.valide && connu.liste == d.profils && connu.database == d.database) {
    connu.valide = false;
    const std::vector<cle> nouvelles = clesDe(liste);
    std::map<cle, photoProfil> profils;
    for (size_t i = 0; i < nouvelles.size(); ++i) {
      const auto avant = connu.profils.find(nouvelles[i]);
      photoProfil& photo = profils[nouvelles[i]];
      if (avant != connu.profils.end() && e.profils.count(nouvelles[i]) == 0) {
        photo = std::move(avant->second);
        continue;
      }
      const profilTravail& p = *liste.getProfil(static_cast<int>(i));
      photo.marque = p.modifications();
      if (!photographier(ecrivain(p), photo.photo)) return true;
    }
    connu.profils.swap(profils);
    connu.cles = nouvelles;
    connu.indice = liste.indiceCourant;
    if (e.numerotation && !photographier(ecrivain(*d.numerotation), connu.numerotation)) return true;
    if (e.types && !photographier(ecrivain(*d.typesPtrav), connu.types)) return true;
    connu.valide = true;
  }
  return true;
}

// Calls of plug-in functions under way: a call made by another (through LISP) is covered by the
// pictures of the outermost one.
int appelsEnCours = 0;
// Whether a call under way may change the records (the outermost one, or one it made, is not
// declared to leave them as they are), and whether its records may be pictured (the drawing
// records its undo and the data set is whole).
bool changementPossible = false;
bool enregistrable = false;

// The records known before the call that may change them; false when they cannot be.
bool preparer() {
  AcDbDatabase* db = donneesCourantes.database;
  if (!connu.valide || connu.database != db || connu.liste != donneesCourantes.profils)
    connaitre(donneesCourantes, connu);
  return connu.valide;
}

}  // namespace

// The records as a call declared to leave them found them, and its name.
struct annulationDonnees::verification {
  etatConnu avant;
  const char* fonction = "";
};

const compteursAnnulation& compteursAnnulationDonnees() { return compteurs; }

void oublierEtatConnuDonnees() {
  if (appelsEnCours == 0) connu.valide = false;
}

void oublierDonneesLiberees(const listeProfils* profils) {
  if (connu.liste == profils) connu = etatConnu();
}

bool reprendreDonneesAnnulees(donneesModule& donnees) {
  if (donnees.database == nullptr) return false;
  bool fait = false;
  // One step crossed at a time, in the order UNDO or REDO crossed them.
  while (resbuf* chaine = donnees.database->takeUndoneData(kApplicationAnnulation)) {
    entreesAnnulees entrees;
    const bool lu = complet(donnees) && lireEntrees(chaine, entrees);
    acutRelRb(chaine);
    if (!lu) continue;
    // The records the step puts back, as they are now, go with it (for its REDO or next UNDO).
    std::string actuelles;
    if (entreesActuelles(donnees, entrees, actuelles) && !actuelles.empty())
      if (resbuf* rendue = octetsEnChaine(actuelles)) donnees.database->handBackData(kApplicationAnnulation, rendue);
    fait = restaurer(donnees, entrees) || fait;
  }
  return fait;
}

annulationDonnees::annulationDonnees(const char* fonction, bool sansChangement) {
  if (appelsEnCours++ > 0) {
    // A call that may change the records, made by one declared to leave them as they are: the
    // records are known as they are now, before it runs.
    if (!sansChangement && !changementPossible) {
      changementPossible = true;
      try {
        if (enregistrable) preparer();
      } catch (const std::bad_alloc&) {
        connu.valide = false;
      }
    }
    return;
  }
  changementPossible = !sansChangement;
  fonctionEnCours = fonction != nullptr ? fonction : "";
  enregistrable = false;
  // Short of memory, the call runs without its pictures (its step then goes without the data).
  try {
    reprendreDonneesAnnulees(donneesCourantes);
    AcDbDatabase* db = donneesCourantes.database;
    if (db == nullptr || !db->undoRecording() || !complet(donneesCourantes)) {
      // Changes made while nothing is recorded are no step's: known anew at the next call.
      connu.valide = false;
      return;
    }
    enregistrable = true;
    if (changementPossible) {
      preparer();
    } else if (kVerifierSansChangement) {
      verification_ = std::make_unique<verification>();
      verification_->fonction = fonctionEnCours;
      // The check's pictures are no cost of the call's.
      const compteursAnnulation avant = compteurs;
      if (!connaitre(donneesCourantes, verification_->avant)) verification_.reset();
      compteurs = avant;
    }
  } catch (const std::bad_alloc&) {
    connu.valide = false;
    verification_.reset();
  }
}

annulationDonnees::~annulationDonnees() {
  if (--appelsEnCours > 0) return;
  // The call may have changed drawing or data set: the pictures belong to the one they were
  // taken of. Short of memory, the step goes without the data, and the records are known anew.
  try {
    if (!changementPossible) {
      if (verification_ != nullptr && donneesCourantes.profils == verification_->avant.liste &&
          !commeConnu(donneesCourantes, verification_->avant)) {
        std::fprintf(stderr, "\nErreur interne : %s a modifié les profils sans le déclarer.\n", verification_->fonction);
        std::abort();
      }
      return;
    }
    if (!enregistrable) return;
    if (!connu.valide || donneesCourantes.database != connu.database || donneesCourantes.profils != connu.liste ||
        !complet(donneesCourantes)) {
      connu.valide = false;
      return;
    }
    ++compteurs.comparaisons;
    std::string flux;
    if (!noterChangements(donneesCourantes, flux) || flux.empty()) return;
    resbuf* chaine = octetsEnChaine(flux);
    if (chaine == nullptr) return;
    if (connu.database->addUndoData(kApplicationAnnulation, chaine) == Acad::eOk) {
      ++compteurs.etapes;
      compteurs.octetsEtapes += static_cast<int64_t>(flux.size());
      compteurs.photosEtapes += entreesEcrites;
    }
  } catch (const std::bad_alloc&) {
    connu.valide = false;
  }
}
