// Static elements of a drawn profile: points of the profile (relative distance, altitude) with
// the entities attached to them, the duplicates and the base entities, kept as the record
// "ELEMS_STATIQUES_PLONG" in the extension dictionary of a profile group.
//
// Record of one element (102 is the control-string group, braces compared without case):
//   (102 "{") (10 x y z) (102 "{") (330 duplicate)... (102 "}") [(102 "{") (330 base)... (102 "}")] (102 "}")
#pragma once

#include <memory>
#include <vector>

#include "core/resbuf.h"
#include "db/dbid.h"
#include "ge/gepnt3d.h"

class elementStatique {
 public:
  double x = 0.0;  // relative distance from the profile's left end
  double y = 0.0;  // altitude
  AcDbObjectIdArray doublons;
  AcDbObjectIdArray base;

  // Parses the element at *curseur; with `avancer` the cursor moves past it. False, the cursor
  // unmoved, when the items deviate from the record's layout.
  bool lireDepuisResbuf(const resbuf** curseur, bool avancer);
  // The element's record, ids that no longer open left out (a base without duplicates becomes
  // the duplicates); null when no entity is left.
  resbuf* versResbuf();
  void copier(const elementStatique& autre);
  // A red tick at the element and cyan (duplicates) and yellow (base) frames around its entities,
  // as temporary graphics; ids that no longer open are dropped.
  void afficher(double decalageX, double decalageY);
};

class listeElementsStatiques {
 public:
  listeElementsStatiques() = default;
  listeElementsStatiques(const listeElementsStatiques&) = delete;
  listeElementsStatiques& operator=(const listeElementsStatiques&) = delete;

  int nombre() const { return static_cast<int>(elements_.size()); }
  elementStatique* element(int i) { return elements_[static_cast<size_t>(i)].get(); }

  // Appends one element per group of the object's record that parses (after a group that does
  // not, reading goes on at the next element's start); the number of elements.
  int chargerDepuisObjet(AcDbObjectId objet);
  // Writes every element that still has entities as the object's record (an empty record for
  // none), replacing the former one.
  void sauverDansObjet(AcDbObjectId objet);
  // The first element within `tolerance` of x, else a new one at x appended.
  elementStatique* trouverOuCreer(double x, double tolerance);
  int ajouterCopie(const elementStatique& element);
  // Clears the temporary graphics and shows every element; the number of elements.
  int afficherTous(const AcGePoint3d& decalage);
  void supprimerTout() { elements_.clear(); }
  // The interactive editing of duplicates and base entities (modes and keywords "E D R F V",
  // "A D R F V", "E B R F V", "A B R F V") until "F" or a cancel. Does not save.
  void editer(const AcGePoint3d& decalage);

 private:
  std::vector<std::unique_ptr<elementStatique>> elements_;
};
