// The LISP functions of the link with the drawn profiles: their arguments read, the sheet or the
// current profile found, then the work of Profil/ run on them.
#include "fonctionsLienPlong.h"

#include <string>
#include <vector>

#include "Alignements/axeEnPlanIntersections.h"
#include "CDlgChoix.h"
#include "CUndoMark.h"
#include "Profil/appelLienPlong.h"
#include "Ptrav/axeVersPlong.h"
#include "Profil/CParamPlacementPlong.h"
#include "Profil/donneesPlongProfil.h"
#include "Profil/calcul/lienPlongCalcul.h"
#include "Profil/calcul/parametresTransfert.h"
#include "Profil/plongVersAxe.h"
#include "Donnees/donneesDessin.h"
#include "Profil/calcul/profilTravail.h"
#include "Profil/calcul/exportPL.h"
#include "fonctionsProfils.h"
#include "compat/paths.h"
#include "core/resbuf.h"
#include "db/dbpl.h"
#include "dessinUtil.h"
#include "idDessinHote.h"
#include "ed/output.h"
#include "ed/selset.h"
#include "ed/userio.h"
#include "lisp/lisp.h"
#include "texteUtil.h"
#include "ui/commdlg.h"
#include "utilitairesCourbes.h"

namespace {

// A layer name as a label: ".", tab and "$" read as blanks.
std::string libelleCalque(const char* nom) {
  // A null name gives an empty label; otherwise each '.', tab and '$' becomes a blank and the
  // length stays the same, so "VOIRIE.BORD$1" reads "VOIRIE BORD 1".
  std::string s(nom != nullptr ? nom : "");
  for (char& c : s)
    if (c == '.' || c == '\t' || c == '$') c = ' ';
  return s;
}

}  // namespace

int lspAxeVersPl() {
  const appelLienPlong appel;
  descripteurPlong d;
  // nil is set as the LISP result before any check, so each early return below hands nil back;
  // only the full path replaces it with acedRetVoid just before its RTNORM.
  acedRetNil();
  // The message is handed to the loader, which reports a bad argument list itself; the call still
  // returns RTNORM so a calling LISP program goes on.
  if (!appel.chargerDescripteur(d, "\nProbleme dans les params transmis à inclureInfosTracePlanDansPlong"))
    return RTNORM;
  // The sheet's road group is looked up among the descriptor's groups; a null id means the sheet
  // carries no road part to anchor the band on.
  const AcDbObjectId idVoirie = versObjectId(d.idsGroupes[kGroupeVoirie]);
  if (idVoirie.isNull()) {
    appel.signaler("\nPas de voirie sur ce profil");
    return RTNORM;
  }
  // Without the road part's position the band has no origin: nothing is drawn.
  AcGePoint3d origine;
  if (!positionVoirie(idVoirie, &origine)) {
    appel.signaler("\nPb sur l'id de la voirie !!!");
    return RTNORM;
  }
  // The work profile the sheet was drawn from: the band needs its alignment, so a sheet whose
  // profile cannot be found draws nothing.
  const profilTravail* profil = profilDuPlong(d);
  if (profil == nullptr) {
    appel.signaler("\nProfil originel non trouvé");
    return RTNORM;
  }
  dessinerBandeAxePlong(d, origine, *profil);
  acedRetVoid();
  return RTNORM;
}

int lspPlVersAxe() {
  const appelLienPlong appel;
  descripteurPlong d;
  acedRetNil();
  if (!appel.chargerDescripteur(d, "\nProbleme dans les params transmis à inclureInfosTracePlanDansPlong"))
    return RTNORM;
  parametresTransfert params;
  // The transfer settings come from the support file "pltotrace.i"; a failed read is printed, but
  // the transfer below still runs on whatever params then hold.
  const std::string chemin = getSupportFilePath("pltotrace.i");
  if (!params.lire(zr::hostPath(chemin).c_str())) acutPrintf("\nErreur lecture du fichier %s", chemin.c_str());
  // Runs after the read whatever its outcome, with the loaded descriptor and the settings.
  transfererElementsStatiques(d, params);
  acedRetVoid();
  return RTNORM;
}

int lspTransfertData() {
  const appelLienPlong appel;
  descripteurPlong d;
  acedRetNil();
  if (!appel.chargerDescripteur(d, "\nProbleme dans les params transmis à getProjetFromPlong")) return RTNORM;
  // Not const, unlike the other lookups: the transfer writes into this profile's project elevation
  // line.
  profilTravail* profil = profilDuPlong(d);
  if (profil == nullptr) {
    appel.signaler("\nProfil introuvable!!!");
    return RTNORM;
  }
  // The transfer is given the alignment's length, the sheet's project curves and the profile's
  // project elevation line, which receives the result.
  transfererProjetDepuisPlong(d, profil->modifierTrace().longueur(), courbesProjetDuPlong(d), *profil->modifierElevationProjet());
  acedRetVoid();
  return RTNORM;
}

int lspPlacerTnSurProfil() {
  const appelLienPlong appel;
  descripteurPlong d;
  acedRetNil();
  // An empty message, unlike the other functions: this call passes no text of its own to the
  // loader.
  if (!appel.chargerDescripteur(d, "")) return RTNORM;
  const profilTravail* profil = profilDuPlong(d);
  if (profil == nullptr) return RTNORM;
  // From here on the result is void, not nil, even when a later check stops without drawing.
  acedRetVoid();
  const axeElevation* tn = profil->getElevationTn(0);
  AcGePoint2dArray sommets;
  // The ground line's vertices are placed on the sheet with the profile's origin chainage, so they
  // land where the sheet's stations are.
  if (tn == nullptr || !sommetsTnSurPlong(d, *tn, profil->getPointsCotes().params.origine, sommets)) return RTNORM;
  // Vertices are added in the order sommetsTnSurPlong gave them, each at index i, so the polyline
  // follows the ground line from start to end.
  auto* polyligne = new AcDbPolyline();
  for (int i = 0; i < sommets.length(); ++i) polyligne->addVertexAt(static_cast<unsigned>(i), sommets[i]);
  entitesDessinees entites;
  if (!entites.ajouter(polyligne)) return RTNORM;
  // The new polyline joins the sheet's ground group: its project elements are read, the polyline's
  // id appended, then the whole list written back.
  const AcDbObjectId groupeTn = versObjectId(d.idsGroupes[kGroupeTn]);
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
  // No current profile, or one without an alignment, leaves nil as the result and shows no dialog.
  if (profil == nullptr || profil->getTrace().nbElements() == 0) return RTNORM;
  CModuleResourceGuard ressources;
  // The stretch offered is the whole profile, in chainages; shown only when the caller asks.
  CParamPlacementPlong& dialogue = paramPlacementPlong();
  // Stretch offered, worked: origin 100 and length 250 set both the start and its lower limit to
  // 100, the end and its upper limit to 350.
  const double origine = profil->getPointsCotes().params.origine;
  dialogue.placerDe = dialogue.limiteMin = origine;
  dialogue.placerA = dialogue.limiteMax = origine + profil->longueur();
  dialogue.intervalleVisible = appel.aDesArguments() ? 1 : 0;
  // Cancel leaves nil: nothing is exported.
  if (dialogue.DoModal() != IDOK) return RTNORM;
  CStringArray lignes;
  // Each matrix checkbox is turned into a flag; the chosen start and end bound the export, with
  // the drawing's model list for the ground lines.
  const parametresExportPL parametres{.tailleTextes = dialogue.hauteurTextes,
                                      .echelleVerticale = dialogue.echelleVert,
                                      .tn = dialogue.matriceTN != 0,
                                      .aep = dialogue.matriceAEP != 0,
                                      .assainissement = dialogue.matriceAssainissement != 0,
                                      .voirie = dialogue.matriceVoirie != 0,
                                      .generique = dialogue.matriceGenerique != 0,
                                      .terrassements = dialogue.matriceTerrassements != 0,
                                      .projet = dialogue.matriceProjet != 0,
                                      .debut = dialogue.placerDe,
                                      .fin = dialogue.placerA,
                                      .modeles = donneesCourantes.modeles};
  exporterPL(*profil, parametres, lignes);
  // The list is built through a tail pointer: fin always points at the slot where the next node
  // goes, so the strings keep the order of lignes.
  resbuf* liste = nullptr;
  resbuf** fin = &liste;
  for (int i = 0; i < lignes.GetSize(); ++i) {
    *fin = acutBuildList(RTSTR, lignes[i].GetString(), 0);
    // One failed node releases everything built so far and leaves nil, never a partial profile.
    if (*fin == nullptr) {
      // Part of the lines would be a wrong profile: nothing rather.
      acutRelRb(liste);
      return RTNORM;
    }
    fin = &(*fin)->rbnext;
  }
  // No lines at all leaves nil; acutRelRb then releases the list on both paths.
  if (liste != nullptr) acedRetList(liste);
  acutRelRb(liste);
  return RTNORM;
}

int lspIntersPlAxe() {
  const profilTravail* profil = profilEnCours();
  if (profil == nullptr) {
    zrGiveUp("\nPas de profil en cours : rien n'est marqué.");
    return RTNORM;
  }
  std::vector<descripteurPlong> plongs;
  // Gathers the drawn sheets of the current profile; when it reports false the command stops
  // there.
  if (!plongsDuProfil(*profil, plongs)) return RTNORM;
  CStringArray noms;
  AcDbObjectIdArray calques;
  getLayerList(noms, calques);
  CWordArray coches;
  // Every layer starts unchecked in the choice dialog; a cancelled dialog ends the command.
  for (int i = 0; i < noms.GetSize(); ++i) coches.Add(0);
  if (!chooseItems(&noms, &coches, "Layers pour lesquels on cherche \nles intersections avec l'axe",
                   "Intersections Layers - Axe", "Nom layer"))
    return RTNORM;
  AcDbObjectIdArray choisis;
  CStringArray nomsChoisis;
  // choisis and nomsChoisis stay parallel: index k in either refers to the same chosen layer,
  // which is how calquesPoints is read below.
  for (int i = 0; i < coches.GetSize(); ++i) {
    if (coches[i] == 0) continue;
    choisis.append(calques[i]);
    nomsChoisis.Add(noms[i]);
  }
  if (choisis.isEmpty()) {
    acutPrintf("\nAucun calque choisi : rien n'est marqué.");
    return RTNORM;
  }
  AcGePoint2dArray points;
  AcArray<int> calquesPoints;
  // Returns the number of intersections; each point in points has, at the same index in
  // calquesPoints, the index of its chosen layer.
  if (intersecterCalques(profil->getTrace(), choisis, points, calquesPoints) == 0) {
    MessageBox(nullptr, "Aucune intersection n'a été trouvée", "Erreur", MB_OK | MB_ICONWARNING);
    return RTNORM;
  }
  const double origine = profil->getPointsCotes().params.origine;
  std::vector<AcDbObjectIdArray> marques(plongs.size());
  for (int i = 0; i < points.length(); ++i) {
    double pk = 0.0;
    // A point whose chainage along the alignment cannot be computed is skipped on every sheet.
    if (!profil->getTrace().calculerPk(points[i], pk)) continue;
    // A missing or out-of-range layer index gives an empty label rather than a read past either
    // array.
    const int k = i < calquesPoints.length() ? calquesPoints[i] : -1;
    const std::string texte = libelleCalque(k >= 0 && k < nomsChoisis.GetSize() ? nomsChoisis[k].GetString() : "");
    // The chainage is shifted by the profile's origin to the sheet's stations, and the point is
    // marked on every sheet, each sheet collecting its own marks.
    for (size_t j = 0; j < plongs.size(); ++j) marquerPointTN(plongs[j], pk + origine, texte.c_str(), &marques[j]);
  }
  // One group per sheet, made for every sheet, under the name "*".
  for (const AcDbObjectIdArray& ids : marques) creerGroupeNomme(ids, "*");
  return RTNORM;
}

int lspIntersPlObjs() {
  const profilTravail* profil = profilEnCours();
  if (profil == nullptr) {
    zrGiveUp("\nPas de profil en cours : rien n'est marqué.");
    return RTNORM;
  }
  std::vector<descripteurPlong> plongs;
  if (!plongsDuProfil(*profil, plongs)) return RTNORM;
  const double origine = profil->getPointsCotes().params.origine;
  for (;;) {
    acutPrintf("\nSélectionnez les objets");
    ads_name selection;
    // The loop ends only when a selection is not taken (cancel or empty answer); each round
    // handles one selection.
    if (acedSSGet(nullptr, nullptr, nullptr, nullptr, selection) != RTNORM) break;
    AcGePoint2dArray points;
    const int n = intersecterSelection(profil->getTrace(), selection, points);
    // The selection set is freed as soon as its intersections are known, before any further
    // prompt.
    acedSSFree(selection);
    if (n == 0) {
      acutPrintf("\nPas d'intersections");
      // No intersections: said, and the person is asked for objects again.
      continue;
    }
    char commentaire[512] = "";
    // The first argument 1 lets the comment contain spaces; cancelling it ends the command and
    // marks nothing for this selection.
    if (acedGetString(1, "\nCommentaire: ", commentaire, sizeof commentaire) != RTNORM) break;
    AcDbObjectIdArray marques;
    for (int i = 0; i < points.length(); ++i) {
      double pk = 0.0;
      if (!profil->getTrace().calculerPk(points[i], pk)) continue;
      // Unlike C:INTERSPLAXE, the marks of all sheets go into one array, so each selection round
      // makes a single group.
      for (const descripteurPlong& d : plongs) marquerPointTN(d, pk + origine, commentaire, &marques);
    }
    creerGroupeNomme(marques, "*");
  }
  return RTNORM;
}
