// Reading a drawn profile from its block reference: the "ZELV_DATA" keys, the "REZODIR_ZELV"
// value pairs, the chain of comparison planes, the group ids; finding the blocks of a profile;
// the project-element flag of curves.
#include "descripteurPlong.h"

#include <cctype>
#include <cmath>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "db/acdb.h"
#include "db/dbents.h"
#include "dessinUtil.h"
#include "idDessinHote.h"
#include "ed/selset.h"
#include "utilitairesCourbes.h"

namespace {

// Longest handle text followed along the chain (longer ones are cut).
constexpr size_t kLongueurMaxHandle = 127;

using chaineRb = std::unique_ptr<resbuf, int (*)(resbuf*)>;

// The chain is copied into a vector so that an item and the one after it can be read by index.
std::vector<const resbuf*> elements(const resbuf* chaine) {
  std::vector<const resbuf*> v;
  for (const resbuf* rb = chaine; rb != nullptr; rb = rb->rbnext) v.push_back(rb);
  return v;
}

// A number is a 1040 real, a 1070 short or a 1071 long; nombre reads each of these through its own
// union member.
bool estNombre(const resbuf* rb) {
  return rb->restype == 1040 || rb->restype == 1070 || rb->restype == 1071;
}
bool estEntier(const resbuf* rb) { return rb->restype == 1070 || rb->restype == 1071; }
bool estHandle(const resbuf* rb) { return rb->restype == 1005 && rb->resval.rstring != nullptr; }
double nombre(const resbuf* rb) {
  if (rb->restype == 1040) return rb->resval.rreal;
  if (rb->restype == 1070) return rb->resval.rint;
  return rb->resval.rlong;
}
// A number fit for a coordinate (a non-finite value is no value).
bool estNombreFini(const resbuf* rb) { return estNombre(rb) && std::isfinite(nombre(rb)); }

char majuscule(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

// The whole strings are compared, unlike egalSurLePlusCourt, which compares only the shorter
// length.
bool egalSansCase(const char* a, const char* b) { return _stricmp(a, b) == 0; }

// Null gives an empty text, and a text longer than 127 characters is cut to 127.
std::string handleBorne(const char* texte) {
  std::string h(texte != nullptr ? texte : "");
  if (h.size() > kLongueurMaxHandle) h.resize(kLongueurMaxHandle);
  return h;
}

}  // namespace

// Equal without case over the length of the shorter of the two ("HT" is "HTN", "" is anything).
bool egalSurLePlusCourt(const char* a, const char* b) {
  // Null never matches. Examples: "ht" matches "HTN", "HASS" does not match "HAEP", and an empty
  // text matches anything.
  if (a == nullptr || b == nullptr) return false;
  for (; *a != '\0' && *b != '\0'; ++a, ++b) {
    if (majuscule(*a) != majuscule(*b)) return false;
  }
  return true;
}

void descripteurPlong::lireChainePC(const char* handleDepart) {
  // b[0] = 0 is added first, and each DISTANCE extends the last boundary. Plane A {DISTANCE 10, PC
  // 100, NEXT-PC B} followed by plane B {DISTANCE 15, PC 95} gives b {0, 10, 25} and PC {100, 95}.
  distancesPC.append(0.0);
  std::string courant = handleBorne(handleDepart);
  std::set<std::string> vus;
  while (!courant.empty()) {
    std::string cle;
    for (char c : courant) cle += majuscule(c);
    // A chain looping back on itself ends where it comes round again.
    if (!vus.insert(cle).second) break;
    AcDbObjectId idPlan;
    // courant is cleared before the plane is read, so the loop ends unless this plane names a next
    // one. Visited handles are kept in upper case, so handles that differ only in case count as
    // the same.
    const bool trouve = getIdFromHandleString(courant.c_str(), &idPlan);
    courant.clear();
    AcDbEntity* plan = nullptr;
    // A handle that is unknown or cannot be opened ends the chain; the boundaries and levels
    // already read stay.
    if (!trouve || acdbOpenAcDbEntity(plan, idPlan, AcDb::kForRead) != Acad::eOk) break;
    chaineRb donnees(plan->xData("ZELV_DATA"), acutRelRb);
    plan->close();
    const std::vector<const resbuf*> items = elements(donnees.get());
    // Item 0 is the 1001 application name. An item that does not start a recognised pair is
    // skipped alone, so a stray item does not shift the pairs after it.
    size_t i = 1;
    while (i < items.size()) {
      const resbuf* k = items[i];
      const resbuf* v = i + 1 < items.size() ? items[i + 1] : nullptr;
      const bool cle1000 = k->restype == 1000 && k->resval.rstring != nullptr && v != nullptr;
      if (cle1000 && egalSansCase(k->resval.rstring, "DISTANCE") && estNombreFini(v)) {
        distancesPC.append(distancesPC.last() + nombre(v));
        i += 2;
      } else if (cle1000 && egalSansCase(k->resval.rstring, "PC") && estNombreFini(v)) {
        niveauxPC.append(nombre(v));
        i += 2;
      } else if (cle1000 && egalSansCase(k->resval.rstring, "NEXT-PC") && estHandle(v)) {
        courant = handleBorne(v->resval.rstring);
        i += 2;
      } else {
        ++i;
      }
    }
  }
}

bool descripteurPlong::lireDepuisBloc(const AcDbBlockReference* bloc) {
  // The record is reset first. If the block has no "ZELV_DATA", the result is false but
  // pointInsertion and idBloc are already set.
  reinitialiser();
  if (bloc == nullptr) return false;
  pointInsertion = bloc->position();
  idBloc = versIdDessin(bloc->objectId());
  chaineRb donnees(bloc->xData("ZELV_DATA"), acutRelRb);
  if (!donnees) return false;

  const std::vector<const resbuf*> items = elements(donnees.get());
  size_t i = 1;
  while (i < items.size()) {
    const resbuf* k = items[i];
    // An item that is not a 1000 key, or a key with no value after it, sets donneesInconnues and
    // is skipped alone.
    if (k->restype != 1000 || k->resval.rstring == nullptr || i + 1 >= items.size()) {
      donneesInconnues = 1;
      ++i;
      continue;
    }
    const char* cle = k->resval.rstring;
    const resbuf* v = items[i + 1];
    i += 2;
    if (egalSansCase(cle, "ECHV") && estNombreFini(v) && nombre(v) != 0.0) {
      // A vertical scale of 0 would divide every altitude read back: it is no scale.
      echelleVerticale = nombre(v);
    } else if (egalSansCase(cle, "TTXT") && estNombreFini(v)) {
      hauteurTexte = nombre(v);
    } else if (egalSansCase(cle, "DCUMDEB") && estNombreFini(v)) {
      distanceDebut = nombre(v);
    } else if (egalSansCase(cle, "ID") && estEntier(v)) {
      // The identifier is read only from an integer item; a real value is ignored.
      id = identifiant(static_cast<int>(nombre(v)));
    } else if (egalSansCase(cle, "PRPC") && estHandle(v)) {
      lireChainePC(v->resval.rstring);
    } else {
      int g = 0;
      while (g < kNbGroupesPlong && !(egalSurLePlusCourt(cle, kClesGroupesPlong[g]) && estHandle(v))) ++g;
      if (g == kNbGroupesPlong) {
        donneesInconnues = 1;
        continue;
      }
      const std::string texte = handleBorne(v->resval.rstring);
      // The handle value is kept even when no object is found for it; the group id is then null.
      handlesGroupes[g] = AcDbHandle(texte.c_str()).value();
      AcDbObjectId idGroupe;
      if (!getIdFromHandleString(texte.c_str(), &idGroupe)) idGroupe.setNull();
      idsGroupes[g] = versIdDessin(idGroupe);
    }
  }

  // "REZODIR_ZELV" holds pairs of (distance increment, value) whose distances are cumulated. The
  // items 1001, 5, 2.0, 3, 2.5 give distances {5, 8} and values {2.0, 2.5}. A non-number item is
  // skipped alone.
  chaineRb paires(bloc->xData("REZODIR_ZELV"), acutRelRb);
  if (paires) {
    distancesValeurs.setLogicalLength(0);
    valeurs.setLogicalLength(0);
    const std::vector<const resbuf*> p = elements(paires.get());
    size_t j = 1;
    while (j < p.size()) {
      if (j + 1 < p.size() && estNombreFini(p[j]) && estNombreFini(p[j + 1])) {
        const double avant = distancesValeurs.isEmpty() ? 0.0 : distancesValeurs.last();
        distancesValeurs.append(avant + nombre(p[j]));
        valeurs.append(nombre(p[j + 1]));
        j += 2;
      } else {
        ++j;
      }
    }
  }
  return true;
}

bool descripteurPlong::chargerDepuisId(AcDbObjectId idObjet) {
  AcDbBlockReference* bloc = nullptr;
  // The object must open as a block reference, and it is closed again once it has been read.
  if (acdbOpenObject(bloc, idObjet, AcDb::kForRead) != Acad::eOk) return false;
  const bool lu = lireDepuisBloc(bloc);
  bloc->close();
  return lu;
}

bool descripteurPlong::chargerDepuisEname(const ads_name ename) {
  AcDbObjectId idObjet;
  // A null name, or a name with no object id, gives false.
  if (ename == nullptr || acdbGetObjectId(idObjet, ename) != Acad::eOk) return false;
  return chargerDepuisId(idObjet);
}

// Every block reference in the drawing is selected with "X" and read in full, and those whose ID
// equals idProfil are appended to ids. ids is not cleared first.
void descripteurPlong::trouverBlocsProfil(const identifiant& idProfil, AcDbObjectIdArray& ids) {
  resbuf* filtre = acutBuildList(100, "AcDbBlockReference", 0);
  ads_name selection;
  const int rc = acedSSGet("X", nullptr, nullptr, filtre, selection);
  acutRelRb(filtre);
  if (rc != RTNORM) return;
  int32_t n = 0;
  acedSSLength(selection, &n);
  for (int32_t i = 0; i < n; ++i) {
    ads_name e;
    AcDbObjectId idObjet;
    if (acedSSName(selection, i, e) != RTNORM || acdbGetObjectId(idObjet, e) != Acad::eOk) continue;
    descripteurPlong d;
    if (d.chargerDepuisId(idObjet) && d.id == idProfil) ids.append(idObjet);
  }
  acedSSFree(selection);
}

bool descripteurPlong::getIdGroupe(const char* nom, AcDbObjectId* idGroupe) const {
  static const struct {
    const char* nom;
    groupePlong groupe;
  } kNoms[] = {{"VOIRIE", kGroupeVoirie}, {"ASSAINISSEMENT", kGroupeAss}, {"AEP", kGroupeAep},
               {"TERRASSEMENTS", kGroupeTerra}, {"PROJET", kGroupeProj}, {"GENERIQUE", kGroupeGen},
               {"TN", kGroupeTn}};
  // Names are matched in the table's order by the shorter-length comparison, and the first match
  // wins. "T" finds TERRASSEMENTS before TN, and an empty name finds VOIRIE. The result is true
  // even when the group's id is null.
  idGroupe->setNull();
  for (const auto& n : kNoms) {
    if (egalSurLePlusCourt(nom, n.nom)) {
      *idGroupe = versObjectId(idsGroupes[n.groupe]);
      return true;
    }
  }
  return false;
}

void descripteurPlong::getIdsGroupes(AcDbObjectIdArray& ids, bool avecTn, bool avecBloc) const {
  ids.setLogicalLength(0);
  // The order is TN (when asked), ASS, VOIRIE, AEP, GEN, TERRA, PROJ, then the block (when asked).
  // Null ids are appended as they are.
  if (avecTn) ids.append(versObjectId(idsGroupes[kGroupeTn]));
  for (groupePlong g : {kGroupeAss, kGroupeVoirie, kGroupeAep, kGroupeGen, kGroupeTerra, kGroupeProj}) {
    ids.append(versObjectId(idsGroupes[g]));
  }
  if (avecBloc) ids.append(versObjectId(idBloc));
}

bool estElementDuProjet(AcDbObjectId idCourbe) {
  AcDbEntity* e = nullptr;
  if (acdbOpenAcDbEntity(e, idCourbe, AcDb::kForRead) != Acad::eOk) return false;
  chaineRb donnees(AcDbCurve::cast(e) != nullptr ? e->xData("ZELV_DATA") : nullptr, acutRelRb);
  e->close();
  const resbuf* cle = trouverCleXdata(donnees.get(), "ELEMDUPROJET");
  // Only a curve is read. The flag is set only when "ELEMDUPROJET" is followed by a 1070 item
  // equal to 1; any other case gives false.
  return cle != nullptr && cle->rbnext != nullptr && cle->rbnext->restype == 1070 && cle->rbnext->resval.rint == 1;
}

namespace {
void fixerDrapeauProjet(AcDbObjectId idCourbe, short valeur) {
  // The key and value are written into the curve's "ZELV_DATA" by setCleXdataPlong. The list is
  // released here after the call.
  resbuf* liste = acutBuildList(RTSTR, "ELEMDUPROJET", RTSHORT, valeur, 0);
  setCleXdataPlong(idCourbe, liste, 0);
  acutRelRb(liste);
}
}  // namespace

// Marking writes 1 and unmarking writes 0; estElementDuProjet treats only 1 as marked.
void marquerElementDuProjet(AcDbObjectId idCourbe) { fixerDrapeauProjet(idCourbe, 1); }
void demarquerElementDuProjet(AcDbObjectId idCourbe) { fixerDrapeauProjet(idCourbe, 0); }

void descripteurPlong::lireElemsProjet(AcDbObjectId objet, AcDbObjectIdArray& ids) {
  ids.setLogicalLength(0);
  // ids is emptied, then filled from the "ELEMS_PROJET_PLONG" xrecord of the object's extension
  // dictionary; without that xrecord it stays empty.
  chaineRb chaine(getXrecordChainFromExtDict(objet, "ELEMS_PROJET_PLONG"), acutRelRb);
  resbufVersIdsUniques(chaine.get(), ids);
}

void descripteurPlong::ecrireElemsProjet(AcDbObjectId objet, AcDbObjectIdArray& ids) {
  // The ids are written under the same key that lireElemsProjet reads, and the temporary chain is
  // released once it has been saved.
  chaineRb chaine(idsVersResbuf(ids), acutRelRb);
  saveXrecordInExtDict(objet, "ELEMS_PROJET_PLONG", chaine.get());
}
