// What the profile link's LISP functions read from and mark on the drawn profiles: the project
// curves of a sheet, the sheets of a work profile, the crossings of the plan alignment marked on
// a sheet with a static element each.
#include "donneesPlongProfil.h"

#include <cstring>

#include "chaineResbuf.h"
#include "core/resbuf.h"
#include "db/dbcurve.h"
#include "dessinUtil.h"
#include "ed/output.h"
#include "elementsStatiques.h"
#include "Profil/calcul/profilTravail.h"
#include "ui/commdlg.h"
#include "utilitairesCourbes.h"

namespace {

constexpr double kDemiPi = 1.5707963267948966;
constexpr const char* kCleStatiques = "ELEMS_STATIQUES_PLONG";
// Where a static element record that does not read whole is kept before the list is rewritten.
constexpr const char* kCleStatiquesAbimes = "ELEMS_STATIQUES_PLONG_ABIME";

}  // namespace

std::vector<courbeProjetPlong> courbesProjetDuPlong(const descripteurPlong& d) {
  std::vector<courbeProjetPlong> courbes;
  AcDbObjectIdArray groupes;
  d.getIdsGroupes(groupes, /*avecTn=*/false, /*avecBloc=*/false);
  for (const AcDbObjectId& groupe : groupes) {
    if (groupe.isNull()) continue;
    AcDbObjectIdArray elements;
    descripteurPlong::lireElemsProjet(groupe, elements);
    for (const AcDbObjectId& id : elements) {
      if (!estElementDuProjet(id)) continue;
      AcDbCurve* courbe = ouvrirCourbe(id, AcDb::kForRead);
      if (courbe == nullptr) continue;
      courbeProjetPlong c;
      getExtremitesCourbe(courbe, &c.extremiteA, &c.extremiteB);
      segmentsDeCourbe(courbe, c.debuts, c.fins);
      courbe->close();
      courbes.push_back(c);
    }
    if (!courbes.empty()) break;
  }
  return courbes;
}

namespace {

// The number of element starts ("{" then a point) in a static element record.
int debutsElements(const resbuf* chaine) {
  int n = 0;
  for (const resbuf* rb = chaine; rb != nullptr; rb = rb->rbnext)
    if (rb->restype == 102 && rb->resval.rstring != nullptr && std::strcmp(rb->resval.rstring, "{") == 0 &&
        rb->rbnext != nullptr && rb->rbnext->restype == 10)
      ++n;
  return n;
}

// Appends the element to the group's static elements. A record that does not read whole is kept
// under its own key first, and the person told, so that rewriting the list loses nothing.
void ajouterElementStatique(AcDbObjectId groupe, const elementStatique& element) {
  listeElementsStatiques liste;
  const int lus = liste.chargerDepuisObjet(groupe);
  resbuf* brut = getXrecordChainFromExtDict(groupe, kCleStatiques);
  if (brut != nullptr && lus < debutsElements(brut)) {
    saveXrecordInExtDict(groupe, kCleStatiquesAbimes, brut);
    acutPrintf("\nElements statiques du profil illisibles : gardés à part sous %s.", kCleStatiquesAbimes);
  }
  acutRelRb(brut);
  liste.ajouterCopie(element);
  liste.sauverDansObjet(groupe);
}

}  // namespace

void marquerPointTN(const descripteurPlong& d, double c, const char* texte, AcDbObjectIdArray* ids) {
  AcGePoint2d p;
  if (!pointMarqueTn(d, c, &p)) return;
  const double T = d.hauteurTexte;
  AcDbObjectId ligne, etiquette;
  if (addLine2d(p.x, p.y, p.x, p.y + 2.0 * T, &ligne, 256) != Acad::eOk) ligne.setNull();
  if (addText(texte, AcGePoint3d(p.x + T / 2.0, p.y + 2.5 * T, 0.0), T, kDemiPi, &etiquette) != Acad::eOk)
    etiquette.setNull();
  elementStatique element;
  element.x = c - d.distanceDebut;
  element.y = d.interpolerValeur(element.x + d.pointInsertion.x);
  for (const AcDbObjectId& id : {ligne, etiquette}) {
    if (id.isNull()) continue;
    element.doublons.append(id);
    if (ids != nullptr) ids->append(id);
  }
  AcDbObjectId tn;
  if (d.getIdGroupe("TN", &tn) && !tn.isNull()) ajouterElementStatique(tn, element);
}

bool plongsDuProfil(const profilTravail& profil, std::vector<descripteurPlong>& plongs) {
  AcDbObjectIdArray blocs;
  descripteurPlong::trouverBlocsProfil(profil.getId(), blocs);
  if (blocs.isEmpty()) {
    MessageBox(nullptr, "Aucun profil en long n'a été trouvé\npour l'axe en plan en cours", "Erreur",
               MB_OK | MB_ICONWARNING);
    return false;
  }
  for (const AcDbObjectId& id : blocs) {
    descripteurPlong d;
    if (d.chargerDepuisId(id)) plongs.push_back(d);
  }
  return true;
}
