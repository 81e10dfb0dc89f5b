// descripteurPlong: a longitudinal profile drawn by the profile drawing module, read from its
// block reference (extended data "ZELV_DATA" and "REZODIR_ZELV", the chain of comparison planes);
// the record and its conversions between profile values and drawing coordinates are profilPlong's
// (LienProfil/calcul/profilPlong.h, with the figure of its frames).
#pragma once

#include "LienProfil/calcul/profilPlong.h"
#include "core/ads.h"
#include "db/dbid.h"

class AcDbBlockReference;

class descripteurPlong : public profilPlong {
 public:
  // Reads the block reference (open for read) into this descriptor, which is reset first. False
  // when the reference carries no "ZELV_DATA" (the descriptor then keeps its defaults). Unknown or
  // wrongly typed keys only set donneesInconnues; the comparison-plane chain stops at an entity
  // that cannot be opened and at a handle met twice.
  bool lireDepuisBloc(const AcDbBlockReference* bloc);
  // lireDepuisBloc of the entity of that id / entity name; false when it cannot be opened or is
  // not a block reference.
  bool chargerDepuisId(AcDbObjectId idObjet);
  bool chargerDepuisEname(const ads_name ename);
  // Appends the id of every block reference of the drawing whose profile has that identifier.
  static void trouverBlocsProfil(const identifiant& idProfil, AcDbObjectIdArray& ids);

  // The group id by name: "VOIRIE", "ASSAINISSEMENT", "AEP", "TERRASSEMENTS", "PROJET",
  // "GENERIQUE", "TN" compared without case over the shorter length, first match wins (the id
  // may be null). False, with a null id, when no name matches.
  bool getIdGroupe(const char* nom, AcDbObjectId* idGroupe) const;
  // The array emptied, then the TN group when asked, then HASS, HVOIRIE, HAEP, HGEN, HTERRA,
  // HPROJ, then the block when asked.
  void getIdsGroupes(AcDbObjectIdArray& ids, bool avecTn, bool avecBloc) const;

  // "ELEMS_PROJET_PLONG" of an object: its 330 references without repeats (empty when there is
  // no record) / written from the ids that still open (the others are removed from the array).
  static void lireElemsProjet(AcDbObjectId objet, AcDbObjectIdArray& ids);
  static void ecrireElemsProjet(AcDbObjectId objet, AcDbObjectIdArray& ids);

 private:
  void lireChainePC(const char* handleDepart);
};

// The project-element flag of curves: "ELEMDUPROJET" in their "ZELV_DATA".
bool estElementDuProjet(AcDbObjectId idCourbe);
void marquerElementDuProjet(AcDbObjectId idCourbe);
void demarquerElementDuProjet(AcDbObjectId idCourbe);
