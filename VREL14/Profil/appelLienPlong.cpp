// The arguments and the drawing shared by the profile link's LISP functions.
#include "appelLienPlong.h"

#include "Terrain/donneesCourantes.h"
#include "db/dbmain.h"
#include "dessinUtil.h"
#include "ed/output.h"
#include "lisp/lisp.h"
#include "Profil/calcul/listeProfils.h"

// The arguments are read once, at construction, so the object must be made during the LISP
// function's call. A second argument of any type turns on the failure messages.
appelLienPlong::appelLienPlong() : args_(acedGetArgs()) {
  bavard_ = args_ != nullptr && args_->rbnext != nullptr;
}

bool appelLienPlong::chargerDescripteur(descripteurPlong& d, const char* message) const {
  // This fails when there is no argument, when the first argument is not an entity name, or when
  // the descriptor cannot be loaded from that entity.
  if (args_ != nullptr && args_->restype == RTENAME && d.chargerDepuisEname(args_->resval.rlname)) return true;
  signaler(message);
  return false;
}

void appelLienPlong::signaler(const char* message) const {
  if (bavard_) acutPrintf("%s", message);
}

profilTravail* profilDuPlong(const descripteurPlong& d) {
  // The result is also null when the current data holds no profile list.
  return donneesCourantes.profils != nullptr ? donneesCourantes.profils->trouverParId(d.id) : nullptr;
}

bool entitesDessinees::ajouter(AcDbEntity* entite) {
  AcDbObjectId id;
  if (entite == nullptr) return false;
  // The entity is owned here once passed in. A refused entity is deleted, so the caller must not
  // touch the pointer after a false result.
  if (addToModelSpaceGetId(entite, &id) != Acad::eOk) {
    delete entite;
    return false;
  }
  ids.append(id);
  return true;
}
