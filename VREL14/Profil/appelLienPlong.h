// What the profile link's LISP functions share: their arguments (the drawn profile's block, the
// wish to hear failures), the work profile a drawn profile was made from, and the collection of
// the entities they draw.
#pragma once

#include "core/resbuf.h"
#include "db/dbid.h"
#include "descripteurPlong.h"

class AcDbEntity;
class profilTravail;

class appelLienPlong {
 public:
  // Reads the current call's arguments.
  appelLienPlong();
  // The descriptor of the block named by the first argument; false, the message told when a
  // second argument was given, when the argument is no entity name or the block is no profile.
  bool chargerDescripteur(descripteurPlong& d, const char* message) const;
  // The message on the command line when a second argument was given.
  void signaler(const char* message) const;
  bool aDesArguments() const { return args_ != nullptr; }

 private:
  const resbuf* args_ = nullptr;
  bool bavard_ = false;
};

// The work profile of the current drawing's data whose identifier the drawn profile carries; null
// when none.
profilTravail* profilDuPlong(const descripteurPlong& d);

// The entities a function draws: each added to model space, its id kept.
class entitesDessinees {
 public:
  // Adds the entity (given away: deleted when refused); false when refused.
  bool ajouter(AcDbEntity* entite);
  void ajouterId(AcDbObjectId id) { ids.append(id); }
  AcDbObjectIdArray ids;
};
