// The project and static element lists of a drawn profile's disciplines: pl_assoc_prj,
// pl_elem_prj, pl_elem_ponct, pl_efix and pl_dumpdata.
#include <cctype>
#include <cstring>
#include <memory>

#include "argumentsPlong.h"
#include "db/acdb.h"
#include "descripteurPlong.h"
#include "dessinUtil.h"
#include "idDessinHote.h"
#include "ed/graphics.h"
#include "ed/output.h"
#include "ed/userio.h"
#include "elementsStatiques.h"
#include "fonctionsPlong.h"
#include "lisp/lisp.h"
#include "selectionUtil.h"
#include "utilitairesCourbes.h"

namespace {

using chaineRb = std::unique_ptr<resbuf, int (*)(resbuf*)>;

// The profile of the first argument and the object of the discipline named by the second; false
// when either fails or the profile has no object for that discipline.
bool profilEtDiscipline(descripteurPlong& profil, AcDbObjectId* discipline) {
  const resbuf* ename = argumentPlong(0);
  const resbuf* nom = argumentPlong(1);
  if (!estType(ename, RTENAME) || !estType(nom, RTSTR)) return false;
  if (!profil.chargerDepuisEname(ename->resval.rlname)) return false;
  // The name must give a group and its object id must not be null.
  return profil.getIdGroupe(nom->resval.rstring, discipline) && !discipline->isNull();
}

// A single 330 item carrying the entity name; null when allocation fails.
resbuf* item330(const ads_name e) {
  resbuf* rb = acutNewRb(330);
  if (rb != nullptr) {
    rb->resval.rlname[0] = e[0];
    rb->resval.rlname[1] = e[1];
  }
  return rb;
}

// The chain takes ownership of suite, which is ignored when null. An empty chain becomes suite;
// otherwise it is walked to its end each time.
void ajouterEnQueue(chaineRb& chaine, resbuf* suite) {
  if (suite == nullptr) return;
  if (!chaine) chaine.reset(suite);
  else dernierResbuf(chaine.get())->rbnext = suite;
}

// Boxes the elements of the list that belong to the project; drops those that cannot be boxed.
void encadrerProjet(AcDbObjectIdArray& liste) {
  // Walks backward so that removeAt does not skip the element after the one removed.
  for (int i = liste.length() - 1; i >= 0; --i) {
    if (estElementDuProjet(liste[i]) && !encadrerEntite(liste[i], 3, 1.0, 1.2)) liste.removeAt(i);
  }
}

// Picks curves one after the other until anything but a pick; `action` for each.
template <class Action>
void choisirCourbes(const char* invite, Action action) {
  ads_name e;
  ads_point p;
  while (acedEntSel(invite, e, p) == RTNORM) {
    AcDbObjectId id;
    if (acdbGetObjectId(id, e) == Acad::eOk && estCourbe(id)) action(id);
  }
}

}  // namespace

// Edits interactively the "ELEMS_PROJET_PLONG" list of the entity, starting in add mode. Picks add
// or remove curves and keywords change mode or act on the whole list. The end of the loop writes
// the list back, except on a cancel. Highlights are removed in both cases.
int pl_assoc_prj() {
  const resbuf* ename = argumentPlong(0);
  AcDbObjectId objet;
  if (!estType(ename, RTENAME) || acdbGetObjectId(objet, ename->resval.rlname) != Acad::eOk) return RTNORM;
  AcDbObjectIdArray liste;
  {
    chaineRb record(getXrecordChainFromExtDict(objet, "ELEMS_PROJET_PLONG"), acutRelRb);
    resbufVersIdsUniques(record.get(), liste);
  }
  for (const AcDbObjectId& id : liste) surlignerEntite(id, true);
  bool ajouter = true, annule = false;
  for (bool fini = false; !fini;) {
    // Each pass boxes the project elements again and drops those that cannot be boxed.
    encadrerProjet(liste);
    // The words the prompts show: "Non_projet" is taken whole, as "Non" or as "N".
    if (ajouter) acedInitGet(0, "Enlever Voir Redessiner Projet Non_projet");
    else acedInitGet(0, "Tout Ajouter Redessiner Projet Non_projet");
    ads_name e;
    ads_point p;
    const int rc = acedEntSel(ajouter ? "\nEnlever  Redessiner Projet Non_projet <element à ajouter>"
                                      : "\nAjouter / enlever Tout  / Redessiner / Projet / Non_projet <element a enlever>",
                              e, p);
    if (rc == RTNORM) {
      AcDbObjectId id;
      if (acdbGetObjectId(id, e) != Acad::eOk || !estCourbe(id)) continue;
      // In add mode an id is appended only once. In remove mode it is also unmarked as a project
      // element.
      if (ajouter && !liste.contains(id)) {
        surlignerEntite(id, true);
        liste.append(id);
      } else if (!ajouter && liste.contains(id)) {
        demarquerElementDuProjet(id);
        surlignerEntite(id, false);
        liste.removeAt(liste.find(id));
      }
    } else if (rc == RTKWORD) {
      char mot[512] = {0};
      acedGetInput(mot);
      // The first letter chooses. "Voir" has no case and falls to default, doing nothing.
      switch (std::toupper(static_cast<unsigned char>(mot[0]))) {
        case 'A': ajouter = true; break;
        case 'E': ajouter = false; break;
        case 'P':
          // Picked curves are appended when absent, marked and boxed with 3.
          choisirCourbes("\nElement du projet", [&](AcDbObjectId id) {
            if (!liste.contains(id)) liste.append(id);
            marquerElementDuProjet(id);
            encadrerEntite(id, 3, 1.0, 1.2);
            surlignerEntite(id, true);
          });
          break;
        case 'N':
          // Only listed curves count: they are unmarked and boxed with 0, but stay in the list.
          choisirCourbes("\nElement ne faisant pas partie du projet", [&](AcDbObjectId id) {
            if (!liste.contains(id)) return;
            demarquerElementDuProjet(id);
            encadrerEntite(id, 0, 1.0, 1.2);
            surlignerEntite(id, true);
          });
          break;
        case 'R': acgsRemoveAnonymousGraphics(0); break;
        case 'T':
          for (const AcDbObjectId& id : liste) {
            surlignerEntite(id, false);
            demarquerElementDuProjet(id);
            encadrerEntite(id, 0, 1.0, 1.2);
          }
          // Empties the list after unmarking and unhighlighting each element.
          liste.setLogicalLength(0);
          break;
        default: break;
      }
    } else {
      fini = true;
      // Any other return ends the loop; only RTCAN keeps the stored list as it was.
      annule = rc == RTCAN;
    }
  }
  for (const AcDbObjectId& id : liste) surlignerEntite(id, false);
  if (!annule) descripteurPlong::ecrireElemsProjet(objet, liste);
  return RTNORM;
}

// Expects the profile, the discipline name, then a selection set or entity names. Selected
// entities are marked as project elements; names given one by one are not. Each new id is appended
// as a 330 item to the discipline's record, which is saved even when nothing was added.
int pl_elem_prj() {
  descripteurPlong profil;
  AcDbObjectId discipline;
  const resbuf* troisieme = argumentPlong(2);
  if (!estType(troisieme, RTENAME) && !estType(troisieme, RTPICKS)) return RTNORM;
  if (!profilEtDiscipline(profil, &discipline)) return RTNORM;
  chaineRb record(getXrecordChainFromExtDict(discipline, "ELEMS_PROJET_PLONG"), acutRelRb);
  AcDbObjectIdArray liste;
  resbufVersIdsUniques(record.get(), liste);
  AcDbObjectIdArray nouveaux;
  if (troisieme->restype == RTPICKS) {
    selSetToIds(troisieme->resval.rlname, nouveaux);
    for (const AcDbObjectId& id : nouveaux) marquerElementDuProjet(id);
  } else {
    // Walks from the third argument to the end, so every later entity name counts.
    for (const resbuf* rb = troisieme; rb != nullptr; rb = rb->rbnext) {
      AcDbObjectId id;
      if (rb->restype == RTENAME && acdbGetObjectId(id, rb->resval.rlname) == Acad::eOk) nouveaux.append(id);
    }
  }
  for (const AcDbObjectId& id : nouveaux) {
    ads_name e;
    // Ids already in the record are skipped.
    if (liste.contains(id) || acdbGetAdsName(e, id) != Acad::eOk) continue;
    liste.append(id);
    ajouterEnQueue(record, item330(e));
  }
  saveXrecordInExtDict(discipline, "ELEMS_PROJET_PLONG", record.get());
  return RTNORM;
}

// Stores a point element: the point's x made relative to the profile's insertion x (1250 with an
// insertion at 1000 gives 250), then the given entities. It is built as 102 "{", 10 position, 102
// "{", the 330 items, 102 "}", 102 "}". This is appended to the discipline's
// "ELEMS_STATIQUES_PLONG" record.
int pl_elem_ponct() {
  descripteurPlong profil;
  AcDbObjectId discipline;
  const resbuf* point = argumentPlong(2);
  if (!estPointLisp(point) || !estType(argumentPlong(3), RTENAME)) return RTNORM;
  if (!profilEtDiscipline(profil, &discipline)) return RTNORM;
  const AcGePoint3d p = pointLisp(point);
  const ads_point position = {p.x - profil.pointInsertion.x, p.y, p.z};
  resbuf* element = acutBuildList(102, "{", 10, position, 102, "{", 0);
  if (element == nullptr) return RTNORM;
  for (const resbuf* rb = argumentPlong(3); rb != nullptr; rb = rb->rbnext) {
    if (rb->restype == RTENAME) dernierResbuf(element)->rbnext = item330(rb->resval.rlname);
  }
  dernierResbuf(element)->rbnext = acutBuildList(102, "}", 102, "}", 0);
  chaineRb record(getXrecordChainFromExtDict(discipline, "ELEMS_STATIQUES_PLONG"), acutRelRb);
  ajouterEnQueue(record, element);
  saveXrecordInExtDict(discipline, "ELEMS_STATIQUES_PLONG", record.get());
  return RTNORM;
}

// Loads the discipline's static elements, edits them against the profile's insertion point and
// saves them back.
int pl_efix() {
  descripteurPlong profil;
  AcDbObjectId discipline;
  if (!profilEtDiscipline(profil, &discipline)) return RTNORM;
  listeElementsStatiques liste;
  liste.chargerDepuisObjet(discipline);
  liste.editer(profil.pointInsertion);
  liste.sauverDansObjet(discipline);
  return RTNORM;
}

// For each of the seven disciplines it prints the title, then the static elements as read, then
// their raw items, then the project element ids. A discipline without an object prints only its
// title.
int pl_dumpdata() {
  const resbuf* ename = argumentPlong(0);
  descripteurPlong profil;
  if (!estType(ename, RTENAME) || !profil.chargerDepuisEname(ename->resval.rlname)) return RTNORM;
  static const struct {
    const char* titre;
    groupePlong groupe;
  } kDisciplines[] = {{"\nVoirie", kGroupeVoirie}, {"\nAssainissement", kGroupeAss}, {"\nAEP", kGroupeAep},
                      {"\nTerrassements", kGroupeTerra}, {"\nProjet", kGroupeProj}, {"\nGénérique", kGroupeGen},
                      {"\nTN", kGroupeTn}};
  for (int k = 0; k < 7; ++k) {
    acutPrintf("%s", kDisciplines[k].titre);
    const AcDbObjectId objet = versObjectId(profil.idsGroupes[kDisciplines[k].groupe]);
    if (objet.isNull()) continue;
    chaineRb statiques(getXrecordChainFromExtDict(objet, "ELEMS_STATIQUES_PLONG"), acutRelRb);
    const resbuf* curseur = statiques.get();
    elementStatique element;
    // lireDepuisResbuf moves curseur on; reading stops at the first element it cannot read.
    while (curseur != nullptr && element.lireDepuisResbuf(&curseur, /*avancer=*/true)) {
      element.afficher(profil.pointInsertion.x, profil.pointInsertion.y);
    }
    acutPrintf("\nElements statiques %d \n", k);
    for (const resbuf* rb = statiques.get(); rb != nullptr; rb = rb->rbnext) {
      if (rb->restype == 10) acutPrintf("\t X=%.4f Y=%.4f", rb->resval.rpoint[0], rb->resval.rpoint[1]);
      else if (rb->restype == 102) acutPrintf("%s", rb->resval.rstring != nullptr ? rb->resval.rstring : "");
      else if (rb->restype == 330)
        acutPrintf("\t [%d,%d]", static_cast<int>(rb->resval.rlname[0]), static_cast<int>(rb->resval.rlname[1]));
      else acutPrintf("\t * Code inconnu:%d *", rb->restype);
    }
    acutPrintf("\nElements projet:");
    chaineRb projet(getXrecordChainFromExtDict(objet, "ELEMS_PROJET_PLONG"), acutRelRb);
    for (const resbuf* rb = projet.get(); rb != nullptr; rb = rb->rbnext) {
      // Only the first part of each entity name with a code from 330 to 369 is printed.
      if (rb->restype >= 330 && rb->restype <= 369) acutPrintf("\t%d", static_cast<int>(rb->resval.rlname[0]));
    }
  }
  return RTNORM;
}
