// Interactive editing of the static elements of a profile group: duplicates and base entities
// added at a picked position or removed by picking them.
#include <cctype>

#include "db/acdb.h"
#include "ed/userio.h"
#include "elementsStatiques.h"

namespace {

enum modeEdition { kAjoutDoublons = 1, kRetraitDoublons, kAjoutBase, kRetraitBase };

struct invite {
  const char* texte;
  const char* motsCles;
};
// The keywords are the words the prompts show, taken whole, by their capital or cut short.
const invite kInvites[] = {
    {"\nEnlever Doublons Reset Fin Voir <position des éléments>:", "Enlever Doublons Reset Fin Voir"},
    {"\nAjouter Doublons Reset Fin Voir <element à enlever>:", "Ajouter Doublons Reset Fin Voir"},
    {"\nEnlever Base Reset Fin Voir <position des éléments>:", "Enlever Base Reset Fin Voir"},
    {"\nAjouter Base Reset Fin Voir <element à enlever>:", "Ajouter Base Reset Fin Voir"},
};

// The mode a keyword leads to from `mode` (0: none).
int modeSuivant(int mode, char lettre) {
  switch (mode) {
    case kAjoutDoublons: return lettre == 'D' ? kAjoutBase : lettre == 'E' ? kRetraitDoublons : 0;
    case kRetraitDoublons: return lettre == 'A' ? kAjoutDoublons : lettre == 'D' ? kAjoutBase : 0;
    case kAjoutBase: return lettre == 'B' ? kAjoutDoublons : lettre == 'E' ? kRetraitBase : 0;
    case kRetraitBase: return lettre == 'A' ? kAjoutBase : lettre == 'B' ? kAjoutDoublons : 0;
    default: return 0;
  }
}

AcDbObjectIdArray& liste(elementStatique* e, int mode) {
  return mode == kAjoutDoublons || mode == kRetraitDoublons ? e->doublons : e->base;
}

}  // namespace

void listeElementsStatiques::editer(const AcGePoint3d& decalage) {
  afficherTous(decalage);
  int mode = kAjoutDoublons;
  for (;;) {
    const invite& q = kInvites[mode - 1];
    acedInitGet(0, q.motsCles);
    ads_point point = {0, 0, 0};
    ads_name ename = {0, 0};
    const bool ajout = mode == kAjoutDoublons || mode == kAjoutBase;
    const int rc = ajout ? acedGetPoint(nullptr, q.texte, point) : acedEntSel(q.texte, ename, point);
    if (rc == RTCAN) return;
    if (rc == RTKWORD) {
      char mot[512] = {0};
      acedGetInput(mot);
      const char lettre = static_cast<char>(std::toupper(static_cast<unsigned char>(mot[0])));
      if (lettre == 'F') return;
      if (lettre == 'R') {
        supprimerTout();
        afficherTous(decalage);
      } else if (lettre == 'V') {
        afficherTous(decalage);
      } else if (const int suivant = modeSuivant(mode, lettre); suivant != 0) {
        mode = suivant;
      }
      continue;
    }
    if (rc != RTNORM) continue;
    if (ajout) {
      elementStatique* e = trouverOuCreer(point[0] - decalage.x, 0.001);
      // Entities picked one after the other join the element until something else is answered.
      for (;;) {
        ads_name pris;
        ads_point ou;
        if (acedEntSel("\nElement à ajouter", pris, ou) != RTNORM) break;
        AcDbObjectId id;
        if (acdbGetObjectId(id, pris) != Acad::eOk) continue;
        if (!liste(e, mode).contains(id)) liste(e, mode).append(id);
        afficherTous(decalage);
      }
      continue;
    }
    AcDbObjectId id;
    if (acdbGetObjectId(id, ename) != Acad::eOk) continue;
    for (int i = 0; i < nombre(); ++i) {
      AcDbObjectIdArray& ids = liste(element(i), mode);
      const int k = ids.find(id);
      if (k >= 0) ids.removeAt(k);
    }
    afficherTous(decalage);
  }
}
