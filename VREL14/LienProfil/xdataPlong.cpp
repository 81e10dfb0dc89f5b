// The profile key/value extended data ("ZELV_DATA" pairs) and the conversions between object-id
// arrays and resbuf chains of the profile records.
#include <cstdlib>
#include <cstring>
#include <memory>

#include "chaineResbuf.h"
#include "compat/cstring.h"
#include "db/acdb.h"
#include "dessinUtil.h"
#include "utilitairesCourbes.h"

namespace {
// Stored under code 1071 for a null or nil LISP value.
constexpr int kValeurNil = -99999999;
// Stored under code 1071 for a value of a type with no mapping here, or an entity whose handle
// could not be read.
constexpr int kValeurAutre = -9999999;

// Code 1070 (a 16-bit integer item) takes the value narrowed to short; any other code stores it in
// the long field. Returns null when no buffer could be made.
resbuf* itemEntier(int code, int valeur) {
  resbuf* rb = acutNewRb(code);
  if (rb == nullptr) return nullptr;
  if (code == 1070) rb->resval.rint = static_cast<short>(valeur);
  else rb->resval.rlong = valeur;
  return rb;
}

// A null text is stored as an empty string; when the string cannot be set, the new buffer is
// released and null returned.
resbuf* itemTexte(int code, const char* texte) {
  resbuf* rb = acutNewRb(code);
  if (rb != nullptr && !acutSetRbString(rb, texte != nullptr ? texte : "")) {
    acutRelRb(rb);
    return nullptr;
  }
  return rb;
}

// The stored item of one LISP value.
resbuf* itemDepuisValeur(const resbuf* v) {
  // Maps reals to 1040, shorts to 1070, strings to 1000 and longs to 1071. An entity name becomes
  // its handle text under 1005.
  if (v == nullptr || v->restype == RTNIL) return itemEntier(1071, kValeurNil);
  switch (v->restype) {
    case RTREAL: {
      resbuf* rb = acutNewRb(1040);
      if (rb != nullptr) rb->resval.rreal = v->resval.rreal;
      return rb;
    }
    case RTSHORT: return itemEntier(1070, v->resval.rint);
    case RTSTR: return itemTexte(1000, v->resval.rstring);
    case RTLONG: return itemEntier(1071, v->resval.rlong);
    case RTENAME: {
      // The handle text is malloc'd by handleDEntite and freed here once the item has been made
      // from it.
      char* h = handleDEntite(v->resval.rlname);
      if (h == nullptr) return itemEntier(1071, kValeurAutre);
      resbuf* rb = itemTexte(1005, h);
      std::free(h);
      return rb;
    }
    default: return itemEntier(1071, kValeurAutre);
  }
}

bool cleEgale(const resbuf* rb, const char* cle) {
  // Only string items (code 1000) can match, and the comparison ignores case.
  return rb->restype == 1000 && rb->resval.rstring != nullptr && _stricmp(rb->resval.rstring, cle) == 0;
}

}  // namespace

// Returns the first matching item in the chain, or null for a null key or no match.
resbuf* trouverCleXdata(resbuf* chaine, const char* cle) {
  if (cle == nullptr) return nullptr;
  for (resbuf* rb = chaine; rb != nullptr; rb = rb->rbnext) {
    if (cleEgale(rb, cle)) return rb;
  }
  return nullptr;
}

const resbuf* trouverCleXdata(const resbuf* chaine, const char* cle) {
  // The search only reads the chain, so the const_cast never leads to a write.
  return trouverCleXdata(const_cast<resbuf*>(chaine), cle);
}

char* handleDEntite(const ads_name ename) {
  AcDbObjectId id;
  // Null for a null name, a name with no object id, or an object that cannot be opened for read.
  if (ename == nullptr || acdbGetObjectId(id, ename) != Acad::eOk) return nullptr;
  AcDbObject* objet = nullptr;
  if (acdbOpenAcDbObject(objet, id, AcDb::kForRead) != Acad::eOk) return nullptr;
  char texte[20] = {0};
  objet->handle().getIntoAsciiBuffer(texte, sizeof texte);
  objet->close();
  // The caller frees the returned text with free.
  char* copie = static_cast<char*>(std::malloc(std::strlen(texte) + 1));
  if (copie != nullptr) std::strcpy(copie, texte);
  return copie;
}

// The result is either the whole two-item chain (key, then value) or null: the key is released
// when the value fails.
resbuf* paireXdataDepuisValeur(const char* cle, const resbuf* valeur) {
  resbuf* paire = itemTexte(1000, cle);
  if (paire == nullptr) return nullptr;
  paire->rbnext = itemDepuisValeur(valeur);
  if (paire->rbnext == nullptr) {
    acutRelRb(paire);
    return nullptr;
  }
  return paire;
}

// The key is the string at position indice of liste, and its value is the item after it. For ("A"
// 1 "B" 2.5) and indice 2, the loop steps twice to "B", and 2.5 becomes a 1040 item.
void setCleXdataPlong(AcDbObjectId id, const resbuf* liste, int indice) {
  const resbuf* cle = liste;
  for (int i = 0; i < indice && cle != nullptr; ++i) cle = cle->rbnext;
  if (cle == nullptr || cle->restype != RTSTR || cle->resval.rstring == nullptr) return;
  // On every return, the unique_ptr frees whatever part of the pair was not moved into the
  // object's chain.
  std::unique_ptr<resbuf, int (*)(resbuf*)> paire(paireXdataDepuisValeur(cle->resval.rstring, cle->rbnext),
                                                   acutRelRb);
  if (!paire) return;
  AcDbObject* objet = nullptr;
  if (acdbOpenAcDbObject(objet, id, AcDb::kForWrite) != Acad::eOk) return;
  // The returned chain starts with the 1001 application item. It is owned here and released after
  // being written back.
  resbuf* donnees = objet->xData("ZELV_DATA");
  if (donnees == nullptr) {
    // The application is registered where the key is first written, so that the data is kept.
    acdbRegApp("ZELV_DATA");
    donnees = itemTexte(1001, "ZELV_DATA");
    if (donnees != nullptr) donnees->rbnext = paire.release();
  } else {
    // The search starts after the 1001 item.
    resbuf* trouvee = trouverCleXdata(donnees->rbnext, cle->resval.rstring);
    if (trouvee != nullptr && trouvee->rbnext != nullptr) {
      // Only the value item after the key changes.
      resbuf* ancienne = trouvee->rbnext;
      // The new value item takes the old one's place and its successors. Only the old value is
      // released, and the key left in paire is freed by the unique_ptr.
      resbuf* nouvelle = paire->rbnext;
      paire->rbnext = nullptr;
      nouvelle->rbnext = ancienne->rbnext;
      ancienne->rbnext = nullptr;
      acutRelRb(ancienne);
      trouvee->rbnext = nouvelle;
    } else if (trouvee != nullptr) {
      // A key that ends the chain with no value gets the new value appended after it.
      trouvee->rbnext = paire->rbnext;
      paire->rbnext = nullptr;
    } else {
      // A new key: the whole pair goes at the end of the chain.
      resbuf* dernier = donnees;
      while (dernier->rbnext != nullptr) dernier = dernier->rbnext;
      dernier->rbnext = paire.release();
    }
  }
  // setXData writes the whole chain, so the other keys are kept.
  if (donnees != nullptr) objet->setXData(donnees);
  acutRelRb(donnees);
  objet->close();
}

resbuf* getXrecordChainFromExtDict(AcDbObjectId id, const char* cle) { return loadXrecordFromExtDict(id, cle); }

// Only codes 330 to 369, the object-reference group codes, are read. Names with no object id are
// skipped, and repeats are kept.
void resbufVersIds(const resbuf* chaine, AcDbObjectIdArray& ids) {
  ids.setLogicalLength(0);
  for (const resbuf* rb = chaine; rb != nullptr; rb = rb->rbnext) {
    if (rb->restype < 330 || rb->restype > 369) continue;
    AcDbObjectId id;
    if (acdbGetObjectId(id, rb->resval.rlname) == Acad::eOk) ids.append(id);
  }
}

// Only code 330 items are read, and each id is kept once in order of first appearance.
void resbufVersIdsUniques(const resbuf* chaine, AcDbObjectIdArray& ids) {
  ids.setLogicalLength(0);
  for (const resbuf* rb = chaine; rb != nullptr; rb = rb->rbnext) {
    if (rb->restype != 330) continue;
    AcDbObjectId id;
    if (acdbGetObjectId(id, rb->resval.rlname) == Acad::eOk && !ids.contains(id)) ids.append(id);
  }
}

// The chain holds one item per id left in ids after nettoyerIds, in array order.
resbuf* idsVersResbuf(AcDbObjectIdArray& ids) {
  nettoyerIds(ids);
  chaineResbuf chaine;
  for (const AcDbObjectId& id : ids) chaine.objet(id);
  return chaine.prendre();
}
