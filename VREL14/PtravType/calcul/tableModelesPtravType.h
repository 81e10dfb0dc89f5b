// The cross-section type models of a drawing's data set. A model (`modelePtravType`) names the
// layers of its types and keeps one default layer record per layer; a type (`ptravType`) has, per
// layer, a layer record and a shape (segments drawn relative to the profile's axis point). The
// table always starts with the default model "Profils Routes" (identifier 101), whose four layers
// the road computation uses. The table owns its models, a model its types, a type its shapes.
#pragma once

#include "compat/afxtempl.h"
#include "compat/cstring.h"
#include "fichierTague.h"
#include "identifiant.h"
#include "paramsPtravType.h"
#include "segment2d.h"

class CResbuf;
class messagesCalcul;
class modelePtravType;

// Identifier of the default model "Profils Routes".
constexpr int kIdModeleRoutes = 101;
// The longest name (of a model, a layer or a type) that the stored records read back.
constexpr int kLongueurMaxNom = kLongueurMaxChaine;

// One segment of a shape: x the offset from the axis point, y the height above it.
struct segmentTypePtrav {
  segment2d segment;  // kind 2 when made
  int attribut = 0;
};

using formePtrav = CArray<segmentTypePtrav, const segmentTypePtrav&>;

class ptravType {
 public:
  // A new identifier, no name, no records, no shapes, no model.
  ptravType();
  ~ptravType();
  ptravType(const ptravType&) = delete;
  ptravType& operator=(const ptravType&) = delete;

  void supprimerFormes();

  void setIdModele(int valeur) { idModele = identifiant(valeur); }

  // Identifier, model identifier, name, the layer records (count, then 408 bytes each), the
  // shapes (count, then per shape its segment count and segments with their attribute).
  int SaveToFile(int fd) const;
  int LoadFromFile(int fd);
  int SaveToXrecord(CResbuf& rb) const;
  int LoadFromXrecord(CResbuf& rb);
  void dump(int niveau) const;

  CString nom;
  identifiant id;
  CArray<paramsPtravType, const paramsPtravType&> params;
  CArray<formePtrav*, formePtrav*> pts;
  identifiant idModele{-1};

 private:
  template <class Ecrivain>
  int ecrire(Ecrivain& e) const;
  template <class Lecteur>
  int lire(Lecteur& l);
};

class listePtravTypes {
 public:
  listePtravTypes() = default;
  ~listePtravTypes() { vider(); }
  listePtravTypes(const listePtravTypes&) = delete;
  listePtravTypes& operator=(const listePtravTypes&) = delete;

  int GetSize() const { return types.GetSize(); }
  ptravType* GetAt(int i) const { return types.GetAt(i); }
  // Appends a new empty type; its index.
  int ajouterNouveau();
  void vider();
  // The type with that identifier into *type; false (*type untouched) when none has it.
  bool chercherType(const identifiant& idType, ptravType** type) const;
  // The index of the first type with that identifier; -1 when none.
  int indexDe(const identifiant& idType) const;
  // Removes the type at that index from the list and deletes it; nothing for an index out of range.
  void supprimerA(int index);

  // Count, then each type. A type that fails to read stays in the list.
  int SaveToFile(int fd) const;
  int LoadFromFile(int fd);
  int SaveToXrecord(CResbuf& rb) const;
  int LoadFromXrecord(CResbuf& rb);
  void dump(int niveau) const;

  CArray<ptravType*, ptravType*> types;

 private:
  template <class Ecrivain>
  int ecrire(Ecrivain& e) const;
  template <class Lecteur>
  int lire(Lecteur& l);
};

class modelePtravType {
 public:
  // A new identifier, no name, n layers with empty names and default records, no types.
  explicit modelePtravType(int n);
  modelePtravType(const modelePtravType&) = delete;
  modelePtravType& operator=(const modelePtravType&) = delete;

  // Appends a layer with a copy of the record (defaults when null); the new layer count.
  int ajouterCouche(const char* nomCouche, const paramsPtravType* record);
  int getNbCouches() const { return nbCouches; }
  // " *** erreur ***" for an index outside the layers.
  const char* getNomCouche(int i) const;
  listePtravTypes* getTypes() { return &elems; }
  // A new type of this model (one default record and one empty shape per layer), not in the list.
  ptravType* nouveauType() const;
  int ajouterType(ptravType* type) { return elems.types.Add(type); }
  // Drops the default records and the layer names; no layer.
  void vider();

  // Identifier, name, layer count, the types, the default records, the layer names.
  int SaveToFile(int fd) const;
  int LoadFromFile(int fd);
  int SaveToXrecord(CResbuf& rb) const;
  int LoadFromXrecord(CResbuf& rb);
  void dump(int niveau) const;

  identifiant id;
  CString nom;
  int nbCouches = 0;
  CStringArray nomsCouches;
  listePtravTypes elems;
  CArray<paramsPtravType, const paramsPtravType&> paramsDefaut;

 private:
  template <class Ecrivain>
  int ecrire(Ecrivain& e) const;
  template <class Lecteur>
  int lire(Lecteur& l);
};

// A new default model "Profils Routes" (identifier 101, layers "Assise", "Projet", "Projet Fini",
// "Decapage" with default records, no type).
modelePtravType* nouveauModeleRoutes();

class tableModelesPtravType {
 public:
  // The default model alone; sets the module's default model identifier.
  tableModelesPtravType();
  ~tableModelesPtravType() { supprimerTout(); }
  tableModelesPtravType(const tableModelesPtravType&) = delete;
  tableModelesPtravType& operator=(const tableModelesPtravType&) = delete;

  // Deletes every model but the first (the default one); an empty table stays empty.
  void reset();
  int GetSize() const { return modeles.GetSize(); }
  // The model at i (0 <= i < GetSize()).
  modelePtravType* GetAt(int i) const { return modeles.GetAt(i); }
  // The first model with that identifier; null when none.
  modelePtravType* getModele(const identifiant& idModele) const;
  modelePtravType* trouverModele(const identifiant& idModele) const { return getModele(idModele); }
  // That model's type list; null when no model has the identifier.
  listePtravTypes* getTypesDuModele(const identifiant& idModele) const;
  // The type of that identifier in that model's list; null when either is missing.
  ptravType* getType(const identifiant& idModele, const identifiant& idType) const;
  // The first type with that identifier in any model (models in order, then types); null when none.
  ptravType* chercherTypeParId(int idType) const;
  // Appends a model, which the table then owns; its index.
  int ajouterModele(modelePtravType* modele) { return modeles.Add(modele); }
  // Removes the model at that index and deletes it (its types with it); nothing for an index
  // out of range.
  void supprimerModeleA(int index);
  // Types in use are reported here by the commands that find them in the profiles' assignments;
  // nothing is kept of it: 0.
  int signalerUtilise(identifiant* idType) const {
    (void)idType;
    return 0;
  }

  // After a table was read (verificationPtravType.cpp): the default model is put back first
  // when the table lacks it; a type with fewer records or shapes than its model's layers, or a
  // shape point that is not a finite number, is removed; every layer record's invalid values
  // are replaced by their defaults. Each repair is said through `messages`; their number.
  int verifierApresLecture(messagesCalcul& messages);
  // Exchanges the models of two tables.
  void echanger(tableModelesPtravType& autre);

  // Count, then each model. The readers first delete every model, the default one included; a
  // model that fails to read is deleted and the read fails, the models read before it staying.
  int SaveToFile(int fd) const;
  int LoadFromFile(int fd);
  int SaveToXrecord(CResbuf& rb) const;
  int LoadFromXrecord(CResbuf& rb);
  // "Table Modeles PtravType {", each model one level deeper, "}" to the debug file.
  void dump(int niveau) const;

  CArray<modelePtravType*, modelePtravType*> modeles;

 private:
  void supprimerTout();
  template <class Ecrivain>
  int ecrire(Ecrivain& e) const;
  template <class Lecteur>
  int lire(Lecteur& l);
};
