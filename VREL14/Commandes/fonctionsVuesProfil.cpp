// The profile LISP bodies of the drawn views, the editing loops, the exports and the alignment
// commands: thin glue over the current profile and the engines.
#include <cctype>
#include <cstdlib>
#include <string>

#include "Alignements/calcul/tolerancesAlignements.h"
#include "Profil/axeDeporteCommande.h"
#include "Profil/coupesTnDessin.h"
#include "Donnees/donneesDessin.h"
#include "core/ads.h"
#include "debugUtil.h"
#include "dialogueUtil.h"
#include "compat/paths.h"
#include "ui/commdlg.h"
#include "Profil/CDlgExportPL.h"
#include "Profil/CDlgListingAxes.h"
#include "ed/output.h"
#include "ed/userio.h"
#include "Ptrav/calcul/etatProjet.h"
#include "Ptrav/calcul/exportCoupesTn.h"
#include "Profil/calcul/fichierTexteProfil.h"
#include "Profil/calcul/echantillonnageTn.h"
#include "fonctionsProfils.h"
#include "Terrain/listeModelesTerrainDessin.h"
#include "Terrain/calcul/modeleTerrain.h"
#include "Ptrav/calcul/etudePtrav.h"
#include "Ptrav/calcul/inversionProfil.h"
#include "Ptrav/planchesPtravDessin.h"
#include "Profil/profilTravailDessin.h"
#include "suiviCalculHote.h"

namespace {

// C:EXPORTTOPTRAV's two questions: the half-width (default the markers' half-length) and the
// layout; false when the person did not answer.
bool demanderOptionsExport(const profilTravail& profil, int* mode, double* demiLargeur) {
  // The prompt shows the default half-width to two decimals: a marker half-length of 12.5 shows as
  // "<12.50>".
  CString invite;
  invite.Format("\nLargeur à prélever <%.2f>", profil.getPointsCotes().params.largeurReperes);
  double valeur = 0.0;
  // An empty answer (RTNONE) takes the default and RTNORM takes the typed or picked distance. Any
  // other result, such as a cancel, returns false, and the caller then exports nothing.
  int r = acedGetDist(nullptr, invite, &valeur);
  if (r == RTNONE)
    *demiLargeur = profil.getPointsCotes().params.largeurReperes;
  else if (r == RTNORM)
    *demiLargeur = valeur;
  else
    return false;
  // Only the keywords Long and Travers are accepted. The first letter decides: an 'L' in either
  // case gives the long layout, and anything else gives the cross-section layout.
  acedInitGet(0, "Long Travers");
  char mot[133] = "";
  r = acedGetKword("\nExport pour profils en Long ou en Travers <Travers> :", mot);
  if (r == RTNONE) {
    *mode = kExportPtravTravers;
  } else if (r == RTNORM) {
    *mode = std::toupper(static_cast<unsigned char>(mot[0])) == 'L' ? kExportPtravLong : kExportPtravTravers;
  } else {
    return false;
  }
  // The half-width is clamped after both questions, so a default or typed value at or below 1.0 is
  // raised: 0.4, 0 or -3 becomes 1.0, while 2.5 stays 2.5.
  if (*demiLargeur <= 1.0) *demiLargeur = 1.0;
  return true;
}

// Each ground line no longer the trace of its terrain model (the model triangulated again, edited
// or gone since the line was sampled) said after the view that shows it, with the command that
// samples it again.
void direLignesTnPerimees(const profilTravail& profil) {
  // Without a model list no line can be checked, so nothing is said.
  if (donneesCourantes.modeles == nullptr) return;
  for (int j = 0; j < profil.nbElevationsTn(); ++j) {
    // Every state other than aJour is reported. mntAbsent gets the "no longer exists" wording, and
    // any other stale state gets the "has changed" wording.
    const etatLigneTn etat = etatLigneTerrain(profil, j, *donneesCourantes.modeles);
    if (etat == etatLigneTn::aJour) continue;
    const CString& nom = profil.getElevationTn(j)->getNom();
    const char* pourquoi = etat == etatLigneTn::mntAbsent ? "n'existe plus" : "a changé depuis qu'elle a été prélevée";
    if (j == 0)
      acutPrintf(
          "\nAttention : ligne de terrain périmée, le MNT « %s » %s : ce profil en long montre l'ancien "
          "terrain ; relancez PrelevAltis, puis VoirPlong.",
          nom.GetString(), pourquoi);
    else
      acutPrintf(
          "\nAttention : ligne de terrain supplémentaire %d périmée, le MNT « %s » %s : ce profil en long en "
          "montre l'ancien terrain ; AXEMNTSUPP la prélève à nouveau (ce MNT décoché puis recoché), puis "
          "VoirPlong.",
          j + 1, nom.GetString(), pourquoi);
  }
}

// The sections are added at the end of a file already there only when it holds such sections
// (this export's, in either layout) and the person answers "Oui"; a file of anything else is
// refused. "Non" and a refusal write nothing and give up.
bool ajoutAccepte(const std::string& fichier, int coupes) {
  // A file not yet there takes the sections without any question.
  if (!fichierExiste(fichier)) return true;
  std::string contenu;
  // A file that cannot be read, or whose text is not a section export, is refused outright; the
  // person is not asked.
  if (!lireFichierTexte(zr::hostWritePath(fichier).c_str(), contenu) || !estExportCoupesTn(contenu)) {
    zrGiveUp("\n%s n'est pas un fichier de coupes de profils en travers (.PRV) écrit par EXPORTTOPTRAV : rien n'y est "
             "ajouté.",
             fichier.c_str());
    return false;
  }
  CString question;
  question.Format("%s existe déjà.\nY ajouter ces %d coupe(s) à la suite ?", fichier.c_str(), coupes);
  // Only a Yes appends. No leaves the file untouched and gives up with a message.
  if (MessageBox(nullptr, question, "Nom du fichier des coupes", MB_YESNO | MB_ICONEXCLAMATION) == IDYES) return true;
  zrGiveUp("\n%s n'est pas modifié : rien n'y est ajouté.", fichier.c_str());
  return false;
}

}  // namespace

int lspVoirPlong() {
  profilTravail* profil = profilCourantOuAlerte();
  // The profile is looked up first, and only then is the project checked to have reached the
  // ground-altitudes step.
  if (profil == nullptr || !verifierEtatProjet(kEtapeAltitudesTn)) return RTERROR;
  // Stale-line warnings come only after a successful drawing, so they follow the view they
  // concern.
  if (!dessinerPlong(*profil)) return RTERROR;
  direLignesTnPerimees(*profil);
  return RTNORM;
}

int lspRepOnPlong() {
  profilTravail* profil = profilCourantOuAlerte();
  if (profil == nullptr) return RTERROR;
  dessinerLignesRappel(*profil);
  return RTNORM;
}

int lspGPrvPlong() {
  profilTravail* profil = profilCourantOuAlerte();
  if (profil == nullptr) return RTERROR;
  // A copy of the stations before editing, which direPlanchesAnterieures compares with the edited
  // list.
  const listePointsCotes avant = profil->getPointsCotes();
  editerLignesRappel(*profil);
  // Stations added or removed: the sheets drawn before show the former ones.
  direPlanchesAnterieures(*profil, avant);
  return RTNORM;
}

int lspPlanGrep() {
  profilTravail* profil = profilCourantOuAlerte();
  if (profil == nullptr) return RTERROR;
  const listePointsCotes avant = profil->getPointsCotes();
  editerReperesPlan(*profil);
  // Stations added, removed or relabelled: the sheets drawn before show the former ones.
  direPlanchesAnterieures(*profil, avant);
  return RTNORM;
}

int lspGetProjet() {
  profilTravail* profil = profilCourantOuAlerte();
  if (profil == nullptr) return RTERROR;
  // Read aside: a refused or empty reading leaves the profile's project line as it was.
  axeElevation lue = *profil->getElevationProjet();
  // A refused or empty reading returns RTNORM without touching the profile.
  if (!lireProjetDessine(*profil, lue)) return RTNORM;
  *profil->modifierElevationProjet() = lue;
  double debut = 0.0, fin = 0.0;
  lue.etendue(&debut, &fin);
  const double L = profil->getTrace().longueur();
  // Whole coverage allows the tolerance at both ends. With L = 500, a line running from 10 to 500
  // gets the partial-extent message naming the stations left without altitude.
  if (debut <= tolEtendueElevation() && fin >= L - tolEtendueElevation())
    acutPrintf("\nLigne projet lue : %d élément(s), de %.3f à %.3f (tout le tracé).", lue.nbElements(), debut, fin);
  else
    acutPrintf("\nLigne projet lue : %d élément(s), de %.3f à %.3f sur un tracé de 0 à %.3f : les points cotés hors "
               "de cette étendue n'ont ni altitude ni profil projet.",
               lue.nbElements(), debut, fin, L);
  return RTNORM;
}

int lspRepPtravType() {
  profilTravail* profil = profilCourantOuAlerte();
  // Assignment markers need the project to have reached the types-assigned step.
  if (profil == nullptr || !verifierEtatProjet(kEtapeTypesAffectes)) return RTERROR;
  const affectationsPtrav& affectations = etude(*profil).getAffectations();
  const int n = affectations.nbAffect();
  int dessines = 0;
  for (int i = 0; i < n; ++i) {
    AcGePoint3d point;
    double direction = 0.0;
    // An assignment whose chainage gives no point on the trace is skipped and not counted, so the
    // message may say 3 drawn out of 4.
    if (!profil->getTrace().pointEtAngleAPk(affectations.getAt(i)->getPk(), point, direction)) continue;
    dessinerRepereType(*profil, point, direction);
    ++dessines;
  }
  acutPrintf("\n%d repère(s) d'affectation dessiné(s) sur %d affectation(s) du profil %s.", dessines, n,
             profil->getNom().GetString());
  return RTNORM;
}

int lspExportToPl() {
  // Only a current profile is checked; the dialog then works on the whole profile list.
  if (profilCourantOuAlerte() == nullptr) return RTERROR;
  dialogueExportPL(*donneesCourantes.profils);
  return RTNORM;
}

int lspExportToPtrav() {
  profilTravail* profil = profilCourantOuAlerte();
  // With no profile the command fails with RTERROR. Every later refusal or cancel returns RTNORM
  // after its own message.
  if (profil == nullptr) {
    // Nothing exported: a script stops there rather than go on without the file it asked for.
    zrGiveUp("\nEXPORTTOPTRAV abandonnée : pas de profil en cours (DLGPROFILS en crée un ou le rend courant).");
    return RTERROR;
  }
  int mode = kExportPtravTravers;
  double demiLargeur = 0.0;
  if (!demanderOptionsExport(*profil, &mode, &demiLargeur)) return RTNORM;
  // The extension follows the layout, PL for long and PRV for cross-section, and the default name
  // is the drawing's path without its extension plus that one, e.g. route.PRV.
  const char* extension = mode == kExportPtravLong ? "PL" : "PRV";
  char* chemin = getDwgPathNoExt();
  const std::string defaut = std::string(chemin != nullptr ? chemin : "") + "." + extension;
  std::free(chemin);
  // Zero-initialized, so a failed prompt leaves no type or string to misread. A result other than
  // RTNORM, a non-string result or a null string all count as no file chosen.
  resbuf choisi{};
  if (acedGetFileD("Nom du fichier des coupes", defaut.c_str(), extension, 7, &choisi) != RTNORM ||
      choisi.restype != RTSTR || choisi.resval.rstring == nullptr) {
    acutPrintf("\nAucun fichier choisi : rien n'est exporté.");
    return RTNORM;
  }
  // The name is copied into fichier before the returned string is freed.
  const std::string fichier = choisi.resval.rstring;
  std::free(choisi.resval.rstring);

  messagesCalculHote messages;
  suiviCalculHote suivi;
  modeleTerrain* mnt = getModeleTerrainCourant();
  // The terrain is checked only after a file is chosen, so a model without triangles is reported
  // at that point.
  if (mnt == nullptr || mnt->tin().nbTriangles() == 0) {
    zrGiveUp("\nRien n'est exporté : le modèle de terrain courant n'a pas de triangles.");
    return RTNORM;
  }
  int ecrites = 0;
  // ecrites receives the number of sections written, which both the append question and the final
  // message quote.
  const std::string texte = exporterCoupesTn(*profil, *mnt, mode, demiLargeur, messages, &suivi, &ecrites);
  // Empty text means no station gave a section, and the file is never opened.
  if (texte.empty()) {
    zrGiveUp("\nRien n'est exporté : aucun point coté n'a de coupe sur le terrain.");
    return RTNORM;
  }
  // A foreign file or a No has already been reported by ajoutAccepte, so this just stops.
  if (!ajoutAccepte(fichier, ecrites)) return RTNORM;
  if (!ajouterAuFichierTexte(fichier.c_str(), texte)) {
    // A failure of the command: a script stops there, as at a failed SAVE.
    zrGiveUp("\nEchec lors de l'écriture du fichier %s : il est laissé tel qu'il était.", fichier.c_str());
    return RTERROR;
  }
  acutPrintf("\n%d coupe(s) de terrain ajoutée(s) à la fin de %s.", ecrites, fichier.c_str());
  return RTNORM;
}

int lspVoirCoupesTn() {
  profilTravail* profil = profilCourantOuAlerte();
  if (profil == nullptr) return RTERROR;
  modeleTerrain* mnt = getModeleTerrainCourant();
  // Drawing sections needs a triangulated current model and at least one station, checked in that
  // order.
  if (mnt == nullptr || mnt->tin().nbTriangles() == 0) {
    zrGiveUp("\nAucune coupe dessinée : le modèle de terrain courant n'a pas de triangles.");
    return RTNORM;
  }
  if (profil->getPointsCotes().nombre() == 0) {
    zrGiveUp("\nAucune coupe dessinée : le profil n'a pas de points cotés (FindPtrav les place).");
    return RTNORM;
  }
  dessinerCoupesTnStations(*profil, *mnt);
  return RTNORM;
}

int lspOutAxePlan() {
  if (profilCourantOuAlerte() == nullptr) return RTERROR;
  dialogueListingAxes(*donneesCourantes.profils);
  return RTNORM;
}

int lspInverserAxe() {
  profilTravail* profil = profilCourantOuAlerte();
  if (profil == nullptr) return RTERROR;
  // An empty trace is reported and left alone before anything is prepared for change.
  if (profil->getTrace().nbElements() == 0) {
    acutPrintf("\nRien n'est inversé : le tracé en plan du profil n'a aucun élément.");
    return RTNORM;
  }
  messagesCalculHote messages;
  // With no modifiable study the command fails before any forecast or question.
  if (etudeModifiable(*profil, &messages) == nullptr) return RTERROR;
  // What cannot follow the alignment is named, and kept unless the person says otherwise.
  const bilanInversion prevu = evaluerInversion(*profil);
  if (prevu.perteAffectation()) {
    // For road profiles the message also counts the road parameter sets and gives the chainage
    // where the loss arises.
    if (profil->getTypeProfil() == PROFIL_ROUTES)
      acutPrintf(
          "\nL'inversion supprimerait l'affectation (%d) et les %d jeu(x) de paramètres route du profil %s : %s "
          "(à %.3f).",
          prevu.affectations, prevu.jeuxRoute, profil->getNom().GetString(), prevu.raisonPerte, prevu.pkPerte);
    else
      acutPrintf("\nL'inversion supprimerait l'affectation des types de profils en travers (%d) du profil %s : %s.",
                 prevu.affectations, profil->getNom().GetString(), prevu.raisonPerte);
    acedInitGet(0, "Oui Non");
    char reponse[133] = "";
    const int r = acedGetKword("\nInverser l'axe quand même ? [Oui/Non] <Non> ", reponse);
    // Anything but a keyword starting with O leaves the profile as it was: Non, Enter (the
    // default) or a cancel.
    if (r != RTNORM || std::toupper(static_cast<unsigned char>(reponse[0])) != 'O') {
      acutPrintf("\nAxe non inversé : le profil %s reste tel qu'il était.", profil->getNom().GetString());
      return RTNORM;
    }
  }
  // The steps after the inversion run in order: each ground line is sampled again along the
  // reversed trace, the stations are renumbered against that trace, and then the markers are
  // redrawn.
  const bilanInversion fait = inverserProfil(*profil);
  suiviCalculHote suivi;
  for (int i = 0; i < profil->nbElevationsTn(); ++i)
    reechantillonnerTn(*profil, i, *donneesCourantes.modeles, messages, &suivi);
  profil->modifierPointsCotes().renumeroter(profil->getTrace());
  // The markers stand where the stations are: drawn again at their new chainages.
  accorderReperesPlan(*profil, true);
  // Each station keeps its place while its distance is mirrored: on a 500 m trace a station at d =
  // 120 becomes 380.
  acutPrintf(
      "\nAxe du profil %s inversé : longueur %.3f ; %d point(s) coté(s) gardé(s) à leur place (la distance d "
      "devient %.3f - d) et renuméroté(s)%s.",
      profil->getNom().GetString(), fait.longueur, fait.pointsCotes, fait.longueur,
      fait.projet ? ", ligne projet inversée" : "");
  // Road profiles that keep their assignments report the parameter sets flipped left for right.
  // Any loss instead points to AffPtravType.
  if (fait.affectations > 0 && !fait.perteAffectation() && profil->getTypeProfil() == PROFIL_ROUTES)
    acutPrintf(
        "\nJeux de paramètres route gardés : %d affectation(s) à leur place, %d jeu(x) retourné(s) (gauche et "
        "droite échangées).",
        fait.affectations, fait.jeuxRoute);
  else if (fait.perteAffectation())
    acutPrintf("\nAffectation supprimée (%d)%s : AffPtravType la refait.", fait.affectations,
               profil->getTypeProfil() == PROFIL_ROUTES ? " avec les jeux de paramètres route" : "");
  // Computed cross sections are dropped by the inversion and must be computed again.
  if (fait.sectionsCalculees > 0)
    acutPrintf("\n%d profil(s) en travers calculé(s) supprimé(s) : relancez Calculer.", fait.sectionsCalculees);
  // Any sheet drawn before shows the former direction.
  direPlanchesAnterieures(*profil);
  return RTNORM;
}

int lspAxeDeporte() {
  profilTravail* profil = profilCourantOuAlerte();
  if (profil == nullptr) return RTERROR;
  dessinerAxesDeportes(*profil);
  return RTNORM;
}
