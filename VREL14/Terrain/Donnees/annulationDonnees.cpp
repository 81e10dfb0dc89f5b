// The data set's profile list, numbering settings and cross-section types pictured around each
// call and put back when the drawing's UNDO takes the call's step back.
#include "Terrain/Donnees/annulationDonnees.h"

#include <cstring>
#include <new>

#include "CResbuf.h"
#include "Terrain/Donnees/donneesDessin.h"
#include "db/dbdatabase.h"

resbuf* photographierDonnees(const donneesModule& donnees) {
  if (donnees.profils == nullptr || donnees.numerotation == nullptr || donnees.typesPtrav == nullptr) return nullptr;
  CResbuf chaine;
  if (!donnees.profils->SaveToXrecord(chaine) || !donnees.numerotation->SaveToXrecord(chaine) ||
      !donnees.typesPtrav->SaveToXrecord(chaine))
    return nullptr;
  resbuf* tete = chaine.rewind();
  chaine.detach();
  return tete;
}

bool restaurerDonnees(donneesModule& donnees, resbuf* chaine) {
  if (chaine == nullptr || donnees.profils == nullptr || donnees.numerotation == nullptr ||
      donnees.typesPtrav == nullptr)
    return false;
  CResbuf lecture;
  lecture.attach(chaine);
  lecture.rewind();
  // Read aside, put in place only when every part was read.
  listeProfils profils;
  parametresNumerotation numerotation;
  tableModelesPtravType types;
  const bool lu = profils.LoadFromXrecord(lecture) && numerotation.LoadFromXrecord(lecture) &&
                  types.LoadFromXrecord(lecture);
  lecture.detach();
  if (!lu) return false;
  donnees.profils->echanger(profils);
  *donnees.numerotation = numerotation;
  donnees.typesPtrav->echanger(types);
  return true;
}

bool memesChaines(const resbuf* a, const resbuf* b) {
  for (; a != nullptr && b != nullptr; a = a->rbnext, b = b->rbnext) {
    if (a->restype != b->restype) return false;
    const ads_u_val &u = a->resval, &v = b->resval;
    switch (acutRbValueKind(a->restype)) {
      case RbValueKind::None: break;
      case RbValueKind::Real:
        if (std::memcmp(&u.rreal, &v.rreal, sizeof u.rreal) != 0) return false;
        break;
      case RbValueKind::Point:
        if (std::memcmp(u.rpoint, v.rpoint, sizeof u.rpoint) != 0) return false;
        break;
      case RbValueKind::Short:
        if (u.rint != v.rint) return false;
        break;
      case RbValueKind::Long:
        if (u.rlong != v.rlong) return false;
        break;
      case RbValueKind::Int64:
        if (u.mnInt64 != v.mnInt64) return false;
        break;
      case RbValueKind::String:
        if ((u.rstring == nullptr) != (v.rstring == nullptr) ||
            (u.rstring != nullptr && std::strcmp(u.rstring, v.rstring) != 0))
          return false;
        break;
      case RbValueKind::Name:
        if (u.rlname[0] != v.rlname[0] || u.rlname[1] != v.rlname[1]) return false;
        break;
      case RbValueKind::Binary:
        if (u.rbinary.clen != v.rbinary.clen ||
            (u.rbinary.clen > 0 && std::memcmp(u.rbinary.buf, v.rbinary.buf, u.rbinary.clen) != 0))
          return false;
        break;
    }
  }
  return a == nullptr && b == nullptr;
}

bool reprendreDonneesAnnulees(donneesModule& donnees) {
  if (donnees.database == nullptr) return false;
  resbuf* chaine = donnees.database->takeUndoneData(kApplicationAnnulation);
  if (chaine == nullptr) return false;
  const bool fait = restaurerDonnees(donnees, chaine);
  acutRelRb(chaine);
  return fait;
}

namespace {
// Calls of plug-in functions under way: a call made by another (through LISP) is covered by the
// picture of the outermost one.
int appelsEnCours = 0;
}  // namespace

annulationDonnees::annulationDonnees() {
  if (appelsEnCours++ > 0) return;
  // Short of memory, the call runs without its picture (its step then goes without the data).
  try {
    reprendreDonneesAnnulees(donneesCourantes);
    database_ = donneesCourantes.database;
    profils_ = donneesCourantes.profils;
    if (database_ != nullptr && database_->undoRecording()) avant_ = photographierDonnees(donneesCourantes);
  } catch (const std::bad_alloc&) {
    avant_ = nullptr;
  }
}

annulationDonnees::~annulationDonnees() {
  --appelsEnCours;
  if (avant_ == nullptr) return;
  // The call may have changed drawing: the picture belongs to the data set it was taken of.
  // Short of memory for the second picture, the step goes without the data.
  bool change = false;
  try {
    if (donneesCourantes.database == database_ && donneesCourantes.profils == profils_) {
      resbuf* apres = photographierDonnees(donneesCourantes);
      change = apres != nullptr && !memesChaines(avant_, apres);
      acutRelRb(apres);
    }
  } catch (const std::bad_alloc&) {
    change = false;
  }
  if (change) {
    database_->addUndoData(kApplicationAnnulation, avant_);  // takes it over
  } else {
    acutRelRb(avant_);
  }
}
