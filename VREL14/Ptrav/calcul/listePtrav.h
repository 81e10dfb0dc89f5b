// listePtrav: the cross sections of one layer along a profile, one element per station in station
// order: the sections of one terrain model ("TN"), or of one layer of the project ("Assise",
// "Projet", "Projet Fini", "Decapage" on a road profile).
#pragma once

#include "compat/afxtempl.h"
#include "compat/cstring.h"
#include "ge/gepnt2d.h"
#include "identifiant.h"

class CResbuf;
class elementPtrav;
class listeModelesTerrain;
class messagesCalcul;
class modeleTerrain;

class listePtrav {
 public:
  // No name, no parent, layer -1, no element.
  listePtrav() = default;
  listePtrav(const CString& nom, const identifiant& parent, int couche);
  // Deletes its elements.
  ~listePtrav();
  listePtrav(const listePtrav&) = delete;
  listePtrav& operator=(const listePtrav&) = delete;

  // A new element with those values, appended; its index.
  int ajouterElement(const identifiant& parent, int couche, const AcGePoint2d& position, double pk, double rotation);
  // Appends an element, which the list then owns; its index.
  int ajouter(elementPtrav* element) { return elements.Add(element); }
  int nbElements() const { return elements.GetSize(); }
  // Element i; null outside [0, nbElements()) (entries may be null too).
  elementPtrav* getElement(int i) const { return i >= 0 && i < nbElements() ? elements.GetAt(i) : nullptr; }
  void vider();
  // The smallest start offset of the elements (1e36 without element), the largest end offset
  // (-1e36), the largest altitude range of one element (-1e36).
  double xMin() const;
  double xMax() const;
  double hauteurMax() const;
  // Every element that reaches beyond [-demiLargeur, demiLargeur] trimmed to it (see
  // elementPtrav::ajuster); an element already within is left as it is, to the last bit.
  void ajuster(double demiLargeur, messagesCalcul* messages = nullptr);

  // Records: parent ('e' / 91), layer ('i' / 90), name ('c' / 300), element count ('i' / 90),
  // then each element. Reading appends to the elements already there; at the first element that
  // fails the reading stops with 0 (the elements read before stay).
  int SaveToFile(int fd) const;
  int LoadFromFile(int fd);
  int SaveToXrecord(CResbuf& rb) const;
  int LoadFromXrecord(CResbuf& rb);
  // "Liste Ptrav  {", the name, layer, parent and count, then each element's dump.
  void dump(int niveau) const;

  // The terrain model "3D_<name>" of the sections (listePtravMnt.cpp): their points placed back
  // in plan at their stations (vertical segments give none), each section joined to the next by
  // triangles (`relierSections` with `mode`, the profile's type), and with `fermer` (a closed
  // alignment, three sections or more) the last joined to the first. Null when no section gives
  // a point, or, unless `sansControle`, when a model of `modeles` has the list's parent for
  // identifier. The caller owns the model.
  modeleTerrain* creerMnt3D(int mode, bool sansControle, bool fermer, const listeModelesTerrain& modeles) const;

  CArray<elementPtrav*, elementPtrav*> elements;
  identifiant idParent{-1};
  int couche = -1;
  CString nom;

 private:
  template <class Ecrivain>
  int ecrire(Ecrivain& e) const;
  template <class Lecteur>
  int lire(Lecteur& l);
};
