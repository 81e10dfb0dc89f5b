// Unreadable records of a drawing moved aside under a name that says so.
#include "recordsMisDeCote.h"

#include "db/dbdict.h"
#include "db/dbxrecord.h"

namespace {

// Upper bound on the suffixes nomLibre tries: past "<key>_ILLISIBLE_1000" no name is offered.
constexpr int kMaxMisDeCote = 1000;

// The owner's extension dictionary opened as asked; null when there is none.
AcDbDictionary* ouvrirDictionnaire(AcDbObjectId owner, AcDb::OpenMode mode) {
  // The owner is opened for read only and closed before the dictionary is opened in `mode`, so the
  // caller holds just the dictionary and must close it; a null dictionary id or a failed open
  // gives null.
  AcDbObject* objet = nullptr;
  if (acdbOpenAcDbObject(objet, owner, AcDb::kForRead) != Acad::eOk) return nullptr;
  const AcDbObjectId id = objet->extensionDictionary();
  objet->close();
  AcDbDictionary* dictionnaire = nullptr;
  if (id.isNull() || acdbOpenObject(dictionnaire, id, mode) != Acad::eOk) return nullptr;
  return dictionnaire;
}

// Tries "<key>_ILLISIBLE", then "<key>_ILLISIBLE_2" and on up to _1000. With ABC_ILLISIBLE and
// ABC_ILLISIBLE_2 taken, it returns ABC_ILLISIBLE_3. When every candidate is taken it returns an
// empty string.
CString nomLibre(const AcDbDictionary& dictionnaire, const char* key) {
  CString nom;
  for (int k = 1; k <= kMaxMisDeCote; ++k) {
    if (k == 1)
      nom.Format("%s_ILLISIBLE", key);
    else
      nom.Format("%s_ILLISIBLE_%d", key, k);
    if (!dictionnaire.has(nom)) return nom;
  }
  return CString();
}

}  // namespace

etatRecord etatRecordExtDict(AcDbObjectId owner, const char* key) {
  if (key == nullptr) return etatRecord::absent;
  AcDbDictionary* dictionnaire = ouvrirDictionnaire(owner, AcDb::kForRead);
  if (dictionnaire == nullptr) return etatRecord::absent;
  AcDbObjectId id;
  const Acad::ErrorStatus es = dictionnaire->getAt(key, id);
  dictionnaire->close();
  // An erased entry counts as absent; one that exists but cannot be opened counts as autre.
  if (es != Acad::eOk || id.isNull() || id.isErased()) return etatRecord::absent;
  AcDbObject* objet = nullptr;
  if (acdbOpenAcDbObject(objet, id, AcDb::kForRead) != Acad::eOk) return etatRecord::autre;
  const bool xrecord = AcDbXrecord::cast(objet) != nullptr;
  objet->close();
  return xrecord ? etatRecord::xrecord : etatRecord::autre;
}

CString nomMisDeCote(AcDbObjectId owner, const char* key) {
  CString nom;
  if (key == nullptr) return nom;
  nom.Format("%s_ILLISIBLE", key);
  AcDbDictionary* dictionnaire = ouvrirDictionnaire(owner, AcDb::kForRead);
  // Without a dictionary no name can clash, so the first form is returned.
  if (dictionnaire == nullptr) return nom;
  nom = nomLibre(*dictionnaire, key);
  dictionnaire->close();
  return nom;
}

Acad::ErrorStatus mettreDeCoteRecord(AcDbObjectId owner, const char* key, CString& nom) {
  if (key == nullptr) return Acad::eInvalidInput;
  AcDbDictionary* dictionnaire = ouvrirDictionnaire(owner, AcDb::kForWrite);
  if (dictionnaire == nullptr) return Acad::eKeyNotFound;
  if (!dictionnaire->has(key)) {
    dictionnaire->close();
    return Acad::eKeyNotFound;
  }
  nom = nomLibre(*dictionnaire, key);
  // An empty name means every candidate is taken, which is reported as eDuplicateKey. setName only
  // renames the entry: the object keeps its id and data.
  const Acad::ErrorStatus es = nom.IsEmpty() ? Acad::eDuplicateKey : dictionnaire->setName(key, nom);
  dictionnaire->close();
  return es;
}
