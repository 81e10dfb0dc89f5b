// The LISP function superpos: the labels gathered from the drawing, moved apart, written back.
#include "superpositionEtiquettesDessin.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <new>
#include <span>

#include "Topo/Commandes/argumentsLisp.h"
#include "compat/filechecks.h"
#include "compat/paths.h"
#include "db/dbents.h"
#include "db/entlist.h"
#include "ed/hostcommands.h"
#include "ed/output.h"
#include "ed/selset.h"
#include "ed/textbox.h"
#include "Topo/Commandes/lispTopo.h"
#include "memoire.h"
#include "suiviCalculHote.h"

namespace {

// A box thinner than this in either direction is no label.
constexpr double kTailleMinimum = 1e-8;

// Entity names are kept as two 32-bit values in the records (copied byte-wise: the records are
// packed); a name that does not fit is not kept.
bool versEnregistrement(const ads_name nom, void* champ) {
  // Both halves are checked before anything is copied, so a refused name leaves the field exactly
  // as it was.
  int32_t valeurs[2];
  for (int k = 0; k < 2; ++k) {
    if (nom[k] < std::numeric_limits<int32_t>::min() || nom[k] > std::numeric_limits<int32_t>::max()) return false;
    valeurs[k] = static_cast<int32_t>(nom[k]);
  }
  std::memcpy(champ, valeurs, sizeof valeurs);
  return true;
}

// This is the reverse of versEnregistrement: the two stored 32-bit halves are widened back into an
// entity name.
void depuisEnregistrement(const void* champ, ads_name nom) {
  int32_t valeurs[2];
  std::memcpy(valeurs, champ, sizeof valeurs);
  nom[0] = valeurs[0];
  nom[1] = valeurs[1];
}

// Returns the real of group `code`, or the default when the entity's list lacks it; for example, a
// text without group 41 gets the X scale 1.0.
double reelOuDefaut(const resbuf* definition, int code, double defaut) {
  const resbuf* rb = findRbCode(definition, code);
  return rb != nullptr ? rb->resval.rreal : defaut;
}

// fwrite with a count of 1 returns 1 only when all `taille` bytes were written, so a partial
// record counts as a failure.
bool ecrire(FILE* fichier, const void* enregistrement, size_t taille) {
  return fichier != nullptr && std::fwrite(enregistrement, taille, 1, fichier) == 1;
}

// The whole records of a file, read from its start into `enregistrements` (allocated here).
template <class T>
bool lireEnregistrements(FILE* fichier, std::unique_ptr<T[]>& enregistrements, int& nombre, bool& memoire) {
  nombre = 0;
  // The file has just been written through this same update stream, so it is flushed before being
  // repositioned and read; seeking to the end gives its size.
  if (fichier == nullptr || std::fflush(fichier) != 0 || std::fseek(fichier, 0, SEEK_END) != 0) return false;
  const long taille = std::ftell(fichier);
  // The integer division drops a trailing partial record; for example, 250 bytes of 48-byte
  // records gives 5 records, and the last 10 bytes are ignored. The count must fit an int.
  if (taille < 0 || static_cast<unsigned long>(taille) / sizeof(T) > static_cast<unsigned long>(std::numeric_limits<int>::max())) {
    return false;
  }
  const int n = static_cast<int>(static_cast<unsigned long>(taille) / sizeof(T));
  // An empty file is a success with zero records, and the array is not touched.
  if (n == 0) return true;
  enregistrements.reset(new (std::nothrow) T[n]);
  if (!enregistrements) {
    // Only a failed allocation clears `memoire`, so the caller can tell a memory shortage apart
    // from a read failure.
    memoire = false;
    return false;
  }
  // The records are read back from the start, after the seek to the end.
  std::rewind(fichier);
  if (std::fread(enregistrements.get(), sizeof(T), static_cast<size_t>(n), fichier) != static_cast<size_t>(n)) return false;
  nombre = n;
  return true;
}

bool creerFichier(const char* dossier, std::string& nom, FILE*& fichier) {
  char chemin[MAX_PATH] = "";
  // With 0 as the unique number, GetTempFileNameA creates an empty file with a new name in
  // `dossier`.
  if (GetTempFileNameA(dossier, "zrs", 0, chemin) == 0) return false;
  // The name is kept even if fopen then fails, so the destructor still removes the file.
  nom = chemin;
  // "w+b" truncates the file and opens it for binary writing and later reading through one stream.
  fichier = std::fopen(chemin, "w+b");
  return fichier != nullptr;
}

}  // namespace

// Each scratch file is closed if it is open and removed if it was named, whatever point
// ouvrirFichiers or the work reached.
superpositionEtiquettes::~superpositionEtiquettes() {
  for (auto [fichier, nom] : {std::pair{fichierSupports_, &nomSupports_}, std::pair{fichierEtiquettes_, &nomEtiquettes_}}) {
    if (fichier != nullptr) std::fclose(fichier);
    if (!nom->empty()) zr::removeFile(*nom);
  }
}

bool superpositionEtiquettes::ouvrirFichiers() {
  char dossier[MAX_PATH] = "";
  const bool dossierTrouve = GetTempPathA(sizeof dossier, dossier) != 0;
  // The owner file is made first; if the label file then fails, the open owner file is left for
  // the destructor.
  if (dossierTrouve && creerFichier(dossier, nomSupports_, fichierSupports_)) {
    acutPrintf("\nNom du fichier blocks=%s", nomSupports_.c_str());
    if (creerFichier(dossier, nomEtiquettes_, fichierEtiquettes_)) {
      acutPrintf("\nNom du fichier attribs=%s", nomEtiquettes_.c_str());
      return true;
    }
  }
  acutPrintf("\nEchec ouverture de fichier temporaire");
  return false;
}

void superpositionEtiquettes::ecrireTexte(const resbuf* definition, const ads_name nom, int32_t& index) {
  enregSupport support{};
  enregEtiquette etiquette{};
  const resbuf* position = findRbCode(definition, 10);
  // Without an insertion point, or with a name that does not fit the record, the text gets no
  // record.
  if (position == nullptr || !versEnregistrement(nom, support.nom)) return;
  // The box of the text as if it were not turned.
  resbuf* copie = acutCopyChain(definition);
  if (resbuf* rotation = findRbCode(copie, 50)) rotation->resval.rreal = 0.0;
  ads_point bas, haut;
  const int mesure = acedTextBox(copie, bas, haut);
  // The copy is released before the result is checked, so it is freed on every path.
  acutRelRb(copie);
  if (mesure != RTNORM) return;
  etiquette.largeur = haut[0] - bas[0];
  etiquette.hauteur = haut[1] - bas[1];
  // A text with zero width or height gets no record.
  if (etiquette.largeur == 0.0 || etiquette.hauteur == 0.0) return;
  // The label points to the owner record written next, whose place in the owner file is `index`.
  etiquette.support = index;
  std::memcpy(etiquette.nom, support.nom, sizeof etiquette.nom);
  // The label's corner starts as the text's insertion point.
  std::memcpy(etiquette.coin, position->resval.rpoint, sizeof etiquette.coin);
  std::memcpy(support.position, position->resval.rpoint, sizeof support.position);
  support.echelleX = reelOuDefaut(definition, 41, 1.0);
  support.echelleY = reelOuDefaut(definition, 42, 0.0);
  support.rotation = reelOuDefaut(definition, 50, 0.0);
  support.index = index;
  support.genre = kSupportTexte;
  if (!ecrire(fichierEtiquettes_, &etiquette, sizeof etiquette) || !ecrire(fichierSupports_, &support, sizeof support)) {
    return;
  }
  // `index` counts the owner records written, so each label's `support` indexes the owner array
  // loaded later.
  ++index;
}

// Writes one label record per usable attribute, then the block's owner record only if at least one
// label was written.
void superpositionEtiquettes::ecrireBloc(const resbuf* definition, const ads_name nom, int32_t& index) {
  enregSupport support{};
  const resbuf* position = findRbCode(definition, 10);
  AcDbObjectId id;
  if (position == nullptr || !versEnregistrement(nom, support.nom) || acdbGetObjectId(id, nom) != Acad::eOk) return;
  AcDbObjectPointer<AcDbBlockReference> reference(id, AcDb::kForRead);
  if (reference.openStatus() != Acad::eOk) return;
  int etiquettes = 0;
  for (AcDbObjectId attributId : reference->attributeIds()) {
    AcDbObjectPointer<AcDbAttribute> attribut(attributId, AcDb::kForRead);
    AcDbExtents boite;
    // Invisible attributes, and those whose extents cannot be had, are skipped.
    if (attribut.openStatus() != Acad::eOk || attribut->isInvisible() || attribut->getGeomExtents(boite) != Acad::eOk) {
      continue;
    }
    enregEtiquette etiquette{};
    ads_name nomAttribut;
    etiquette.largeur = boite.maxPoint().x - boite.minPoint().x;
    etiquette.hauteur = boite.maxPoint().y - boite.minPoint().y;
    if (etiquette.largeur <= kTailleMinimum || etiquette.hauteur <= kTailleMinimum ||
        acdbGetAdsName(nomAttribut, attributId) != Acad::eOk || !versEnregistrement(nomAttribut, etiquette.nom)) {
      continue;
    }
    etiquette.support = index;
    // The corner of an attribute label is the lower-left point of its extents.
    etiquette.coin[0] = boite.minPoint().x;
    etiquette.coin[1] = boite.minPoint().y;
    if (!ecrire(fichierEtiquettes_, &etiquette, sizeof etiquette)) return;
    ++etiquettes;
  }
  // A block with no usable attribute gets no owner record and leaves `index` unchanged.
  if (etiquettes == 0) return;
  std::memcpy(support.position, position->resval.rpoint, sizeof support.position);
  support.echelleX = reelOuDefaut(definition, 41, 1.0);
  support.echelleY = reelOuDefaut(definition, 42, 1.0);
  support.rotation = reelOuDefaut(definition, 50, 0.0);
  support.index = index;
  support.genre = kSupportBloc;
  if (ecrire(fichierSupports_, &support, sizeof support)) ++index;
}

// Owners are numbered from 0 in selection-set order. Entities other than INSERT and TEXT are
// skipped, and each entity's list is released.
void superpositionEtiquettes::collecter(const ads_name selection) {
  long n = 0;
  // If the length of the set cannot be had, nothing is written.
  if (acedSSLength(selection, &n) != RTNORM) return;
  int32_t index = 0;
  for (long j = 0; j < n; ++j) {
    ads_name nom;
    if (acedSSName(selection, j, nom) != RTNORM) continue;
    resbuf* definition = acdbEntGet(nom);
    const resbuf* type = findRbCode(definition, 0);
    if (type != nullptr && type->resval.rstring != nullptr) {
      if (std::strcmp(type->resval.rstring, "INSERT") == 0) ecrireBloc(definition, nom, index);
      if (std::strcmp(type->resval.rstring, "TEXT") == 0) ecrireTexte(definition, nom, index);
    }
    acutRelRb(definition);
  }
}

bool superpositionEtiquettes::chargerFichiers() {
  bool memoire = true;
  // The owner file is read before the label file; if the first read fails, the second is not
  // attempted.
  const bool lus = lireEnregistrements(fichierSupports_, supports_, nombreSupports_, memoire) &&
                   lireEnregistrements(fichierEtiquettes_, etiquettes_, nombreEtiquettes_, memoire);
  // Both files must hold records; otherwise there is nothing to place.
  if (lus && nombreSupports_ > 0 && nombreEtiquettes_ > 0) {
    coinsInitiaux_.reset(new (std::nothrow) double[2 * static_cast<size_t>(nombreEtiquettes_)]);
    if (coinsInitiaux_) {
      for (int k = 0; k < nombreEtiquettes_; ++k) {
        // The placement flags are cleared and every starting corner is saved, so that appliquer
        // can compute each label's move.
        etiquettes_[k].reserve = 0;
        etiquettes_[k].deplace = 0;
        coinsInitiaux_[2 * k] = etiquettes_[k].coin[0];
        coinsInitiaux_[2 * k + 1] = etiquettes_[k].coin[1];
      }
      return true;
    }
    memoire = false;
  }
  // Only a memory shortage is reported; other read failures end silently.
  if (!memoire) acutPrintf("\nMemoire insuffisante");
  // The counts are zeroed so that appliquer finds nothing to do.
  nombreSupports_ = nombreEtiquettes_ = 0;
  return false;
}

void superpositionEtiquettes::verifierSuperpositions() {
  // If loading failed, no placement runs and the counts are zero.
  if (!chargerFichiers()) return;
  suiviCalculHote suivi;
  messagesCalculHote messages;
  // The labels are moved in place in `etiquettes_`, and appliquer then reads their corners and
  // flags from there.
  placerEtiquettes(std::span<const enregSupport>(supports_.get(), static_cast<size_t>(nombreSupports_)),
                   std::span<enregEtiquette>(etiquettes_.get(), static_cast<size_t>(nombreEtiquettes_)), suivi,
                   messages);
}

void superpositionEtiquettes::appliquer() {
  bool regenerer = false;
  for (int k = 0; k < nombreEtiquettes_; ++k) {
    const enregEtiquette& e = etiquettes_[k];
    // A label whose owner index is outside the loaded owners is skipped.
    if (e.support < 0 || e.support >= nombreSupports_) continue;
    // The labels of an owner follow one another; from the first moved one on, the owner is
    // regenerated after each of its labels.
    if (k == 0 || etiquettes_[k - 1].support != e.support) regenerer = false;
    if (e.deplace) {
      deplacer(k);
      regenerer = true;
    }
    if (regenerer) {
      ads_name support;
      depuisEnregistrement(supports_[e.support].nom, support);
      acdbEntUpd(support);
    }
  }
}

// Moves label k by the difference between its placed corner and its starting corner, then
// regenerates it.
void superpositionEtiquettes::deplacer(int k) {
  const enregEtiquette& e = etiquettes_[k];
  ads_name nom;
  depuisEnregistrement(e.nom, nom);
  resbuf* definition = acdbEntGet(nom);
  const double dx = e.coin[0] - coinsInitiaux_[2 * k];
  // For example, a corner that goes from (10,5) to (12,4.5) gives dx = 2 and dy = -0.5.
  const double dy = e.coin[1] - coinsInitiaux_[2 * k + 1];
  // A text not aligned on its start is placed by its alignment point, which moves as well.
  const resbuf* horizontal = findRbCode(definition, 72);
  const resbuf* vertical = findRbCode(definition, 74);
  // Non-zero values in groups 72 or 74 mean the text is justified, so group 11 is shifted by the
  // same amount.
  const bool alignement = (horizontal != nullptr && horizontal->resval.rint != 0) ||
                          (vertical != nullptr && vertical->resval.rint != 0);
  for (int code : {10, 11}) {
    resbuf* point = findRbCode(definition, code);
    if (point == nullptr || (code == 11 && !alignement)) continue;
    point->resval.rpoint[0] += dx;
    point->resval.rpoint[1] += dy;
  }
  // A name with no list left, or a refused entmod, is reported; the label is regenerated either
  // way.
  if (definition == nullptr || acdbEntMod(definition) != RTNORM) {
    acutPrintf("\nEchec du déplacement d'une étiquette (entmod).");
  }
  acutRelRb(definition);
  acdbEntUpd(nom);
}

// Always returns RTNORM. If the first argument is not a selection set, an empty undo group is
// still opened and closed.
int lispSuperpos() {
  const argumentsLisp args;
  superpositionEtiquettes travail;
  // When the scratch files cannot be made, no undo group is started.
  if (!travail.ouvrirFichiers()) return RTNORM;
  // All the moves are made inside one undo group, so a single UNDO takes them all back.
  acedCommand(RTSTR, "_UNDO", RTSTR, "_GROUP", RTNONE);
  if (argumentsLisp::estType(args[0], RTPICKS)) {
    travail.collecter(args[0]->resval.rlname);
    travail.verifierSuperpositions();
    travail.appliquer();
  }
  acedCommand(RTSTR, "_UNDO", RTSTR, "_END", RTNONE);
  return RTNORM;
}
