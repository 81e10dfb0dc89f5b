// PL_TRANSFERTDATA, PLplacerTnSurProfil, lspGetPlong, C:INTERSPLAXE and C:INTERSPLOBJS: the
// project line read back from a drawn profile, the ground line drawn on it, the current profile's
// ".PL" lines handed to the profile drawing module, and the crossings of the plan alignment with
// the drawing marked on every drawn profile of the current profile.
#include <cstring>
#include <string>
#include <vector>

#include "CDlgChoix.h"
#include "CUndoMark.h"
#include "Terrain/Donnees/donneesDessin.h"
#include "appelLienPlong.h"
#include "chaineResbuf.h"
#include "core/resbuf.h"
#include "db/dbcurve.h"
#include "db/dbents.h"
#include "db/dbpl.h"
#include "dessinUtil.h"
#include "dialoguePlacementPlong.h"
#include "ed/output.h"
#include "ed/selset.h"
#include "ed/userio.h"
#include "elementsStatiques.h"
#include "Commandes/fonctionsLienPlong.h"
#include "lienPlongCalcul.h"
#include "lisp/lisp.h"
#include "listeProfils.h"
#include "profilTravail.h"
#include "ui/commdlg.h"
#include "utilitairesCourbes.h"

namespace {

constexpr double kDemiPi = 1.5707963267948966;
constexpr const char* kCleStatiques = "ELEMS_STATIQUES_PLONG";
// Where a static element record that does not read whole is kept before the list is rewritten.
constexpr const char* kCleStatiquesAbimes = "ELEMS_STATIQUES_PLONG_ABIME";

// The project curves of the drawn profile: those of the first group whose project list keeps a
// curve flagged as a project element.
std::vector<courbeProjetPlong> courbesProjet(const descripteurPlong& d) {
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

// The mark of a crossing at chainage c on a drawn profile: a tick up from the ground line and the
// text beside it, upright; a static element of the ground part holding both. Nothing off the
// sheet.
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

// The current profile, silently null when there is none.
profilTravail* profilEnCours() {
  return donneesCourantes.profils != nullptr ? donneesCourantes.profils->getProfilCourant() : nullptr;
}

// The drawn profiles of the current profile that load; false (after the warning box) when the
// drawing holds none.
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

// A layer name as a label: ".", tab and "$" read as blanks.
std::string libelleCalque(const char* nom) {
  std::string s(nom != nullptr ? nom : "");
  for (char& c : s)
    if (c == '.' || c == '\t' || c == '$') c = ' ';
  return s;
}

}  // namespace

int lspTransfertData() {
  const appelLienPlong appel;
  descripteurPlong d;
  acedRetNil();
  if (!appel.chargerDescripteur(d, "\nProbleme dans les params transmis à getProjetFromPlong")) return RTNORM;
  profilTravail* profil = profilDuPlong(d);
  if (profil == nullptr) {
    appel.signaler("\nProfil introuvable!!!");
    return RTNORM;
  }
  transfererProjetDepuisPlong(d, profil->trace.longueur(), courbesProjet(d), *profil->getElevationProjet());
  acedRetVoid();
  return RTNORM;
}

int lspPlacerTnSurProfil() {
  const appelLienPlong appel;
  descripteurPlong d;
  acedRetNil();
  if (!appel.chargerDescripteur(d, "")) return RTNORM;
  const profilTravail* profil = profilDuPlong(d);
  if (profil == nullptr) return RTNORM;
  acedRetVoid();
  const axeElevation* tn = profil->getElevationTn(0);
  AcGePoint2dArray sommets;
  if (tn == nullptr || !sommetsTnSurPlong(d, *tn, profil->pointsCotes.params.origine, sommets)) return RTNORM;
  auto* polyligne = new AcDbPolyline();
  for (int i = 0; i < sommets.length(); ++i) polyligne->addVertexAt(static_cast<unsigned>(i), sommets[i]);
  entitesDessinees entites;
  if (!entites.ajouter(polyligne)) return RTNORM;
  const AcDbObjectId groupeTn = d.idsGroupes[kGroupeTn];
  if (groupeTn.isNull()) return RTNORM;
  AcDbObjectIdArray elements;
  descripteurPlong::lireElemsProjet(groupeTn, elements);
  elements.append(entites.ids[0]);
  descripteurPlong::ecrireElemsProjet(groupeTn, elements);
  return RTNORM;
}

int lspGetPlong() {
  const appelLienPlong appel;
  acedRetNil();
  profilTravail* profil = profilEnCours();
  if (profil == nullptr || profil->trace.nbElements() == 0) return RTNORM;
  CModuleResourceGuard ressources;
  // The stretch offered is the whole profile, in chainages; shown only when the caller asks.
  CParamPlacementPlong& dialogue = paramPlacementPlong();
  const double origine = profil->pointsCotes.params.origine;
  dialogue.placerDe = dialogue.limiteMin = origine;
  dialogue.placerA = dialogue.limiteMax = origine + profil->longueur();
  dialogue.intervalleVisible = appel.aDesArguments() ? 1 : 0;
  if (dialogue.DoModal() != IDOK) return RTNORM;
  CStringArray lignes;
  profil->exporterPL(lignes, dialogue.hauteurTextes, dialogue.echelleVert, dialogue.matriceTN, dialogue.matriceAEP,
                     dialogue.matriceAssainissement, dialogue.matriceVoirie, dialogue.matriceGenerique,
                     dialogue.matriceTerrassements, dialogue.matriceProjet, dialogue.placerDe, dialogue.placerA);
  resbuf* liste = nullptr;
  resbuf** fin = &liste;
  for (int i = 0; i < lignes.GetSize(); ++i) {
    *fin = acutBuildList(RTSTR, lignes[i].GetString(), 0);
    if (*fin == nullptr) {
      // Part of the lines would be a wrong profile: nothing rather.
      acutRelRb(liste);
      return RTNORM;
    }
    fin = &(*fin)->rbnext;
  }
  if (liste != nullptr) acedRetList(liste);
  acutRelRb(liste);
  return RTNORM;
}

int lspIntersPlAxe() {
  const profilTravail* profil = profilEnCours();
  if (profil == nullptr) return RTNORM;
  std::vector<descripteurPlong> plongs;
  if (!plongsDuProfil(*profil, plongs)) return RTNORM;
  CStringArray noms;
  AcDbObjectIdArray calques;
  getLayerList(noms, calques);
  CWordArray coches;
  for (int i = 0; i < noms.GetSize(); ++i) coches.Add(0);
  if (!chooseItems(&noms, &coches, "Layers pour lesquels on cherche \nles intersections avec l'axe",
                   "Intersections Layers - Axe", "Nom layer"))
    return RTNORM;
  AcDbObjectIdArray choisis;
  CStringArray nomsChoisis;
  for (int i = 0; i < coches.GetSize(); ++i) {
    if (coches[i] == 0) continue;
    choisis.append(calques[i]);
    nomsChoisis.Add(noms[i]);
  }
  if (choisis.isEmpty()) return RTNORM;
  AcGePoint2dArray points;
  AcArray<int> calquesPoints;
  if (profil->trace.intersecterCalques(choisis, points, calquesPoints) == 0) {
    MessageBox(nullptr, "Aucune intersection n'a été trouvée", "Erreur", MB_OK | MB_ICONWARNING);
    return RTNORM;
  }
  const double origine = profil->pointsCotes.params.origine;
  std::vector<AcDbObjectIdArray> marques(plongs.size());
  for (int i = 0; i < points.length(); ++i) {
    double pk = 0.0;
    if (!profil->trace.calculerPk(points[i], pk)) continue;
    const int k = i < calquesPoints.length() ? calquesPoints[i] : -1;
    const std::string texte = libelleCalque(k >= 0 && k < nomsChoisis.GetSize() ? nomsChoisis[k].GetString() : "");
    for (size_t j = 0; j < plongs.size(); ++j) marquerPointTN(plongs[j], pk + origine, texte.c_str(), &marques[j]);
  }
  for (const AcDbObjectIdArray& ids : marques) creerGroupeNomme(ids, "*");
  return RTNORM;
}

int lspIntersPlObjs() {
  const profilTravail* profil = profilEnCours();
  if (profil == nullptr) return RTNORM;
  std::vector<descripteurPlong> plongs;
  if (!plongsDuProfil(*profil, plongs)) return RTNORM;
  const double origine = profil->pointsCotes.params.origine;
  for (;;) {
    acutPrintf("\nSélectionnez les objets");
    ads_name selection;
    if (acedSSGet(nullptr, nullptr, nullptr, nullptr, selection) != RTNORM) break;
    AcGePoint2dArray points;
    const int n = profil->trace.intersecterSelection(selection, points);
    acedSSFree(selection);
    if (n == 0) {
      acutPrintf("\nPas d'intersections");
      continue;
    }
    char commentaire[512] = "";
    if (acedGetString(1, "\nCommentaire: ", commentaire, sizeof commentaire) != RTNORM) break;
    AcDbObjectIdArray marques;
    for (int i = 0; i < points.length(); ++i) {
      double pk = 0.0;
      if (!profil->trace.calculerPk(points[i], pk)) continue;
      for (const descripteurPlong& d : plongs) marquerPointTN(d, pk + origine, commentaire, &marques);
    }
    creerGroupeNomme(marques, "*");
  }
  return RTNORM;
}
