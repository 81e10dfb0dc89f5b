// The module's current objects: the members of the current drawing's data set that every LISP
// function and command works on. The data sets themselves, their manager and records are in
// `Donnees/` (`Donnees/donneesDessin.h`), which publishes them here; the objects are only named
// here, so that a command on any of them reads the current one without depending on the data set.
#pragma once

#include "compat/afxtempl.h"

class AcDbDatabase;
class listeModelesTerrain;
class listeProfils;
class tableModelesPtravType;
struct parametresNumerotation;
struct paramsPtravRoute;

using tableauParamsRoute = CArray<paramsPtravRoute, const paramsPtravRoute&>;

// The current drawing's data set, null until a drawing is made current and after its data set is
// freed.
struct donneesModule {
  AcDbDatabase* database = nullptr;
  listeProfils* profils = nullptr;
  parametresNumerotation* numerotation = nullptr;
  tableModelesPtravType* typesPtrav = nullptr;
  tableauParamsRoute* paramsRoute = nullptr;
  listeModelesTerrain* modeles = nullptr;
  int sauvegardeMnt = 0;
  bool definies() const {
    return profils != nullptr && numerotation != nullptr && typesPtrav != nullptr && paramsRoute != nullptr &&
           modeles != nullptr;
  }
};
extern donneesModule donneesCourantes;
