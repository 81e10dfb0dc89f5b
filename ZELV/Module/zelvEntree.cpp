// Zideze2000W: its entry point and its table of 47 LISP functions, with their help, for the
// programs that draw and edit longitudinal profile sheets. The function code of a row is its index
// in the table.
#include "app/rxapp.h"
#include "db/acdb.h"
#include "ed/output.h"
#include "fonctionsPlong.h"
#include "lisp/lisp.h"
#include "matricesDessin.h"
#include "tableFonctionsLisp.h"

ZR_PLUGIN_VERSION()

namespace {

// None of them changes records the plug-in takes back on UNDO: it keeps none. Help prompts: ""
// for none at the command line.
constexpr fonctionLisp kTablePlongLisp[] = {
    {"pl_text", pl_text, kLaisseDonnees, kDessinProfils, "écrit un texte (justification, position, hauteur, rotation, texte)", ""},
    {"pl_li", pl_li, kLaisseDonnees, kDessinProfils, "dessine des lignes entre points successifs", ""},
    {"pl_add_xdata", pl_add_xdata, kLaisseDonnees, kDessinProfils, "ajoute un couple (distance valeur) aux données d'un objet", ""},
    {"pl_curvelength", pl_curvelength, kLaisseDonnees, kDessinProfils, "(pl_curvelength SPLINE ÉCHELLE) : longueur vraie d'une spline, l'échelle verticale ÉCHELLE ôtée", ""},
    {"pl_areacalc", pl_areacalc, kLaisseDonnees, kDessinProfils, "(pl_areacalc ENTITÉ ÉCHELLE) : aire d'une courbe fermée ou d'une région, divisée par l'échelle verticale ÉCHELLE", ""},
    {"pl_fleche", pl_fleche, kLaisseDonnees, kDessinProfils, "dessine une flèche avec son texte", ""},
    {"pl_analyse", pl_analyse, kLaisseDonnees, kDessinProfils, "découpe une chaîne en liste de mots", ""},
    {"pl_cotauto", pl_cotauto, kLaisseDonnees, kDessinProfils, "(pl_cotauto PROFIL DISCIPLINE DÉCALAGE ROTATION [ALTITUDES DIFFÉRENCES]) : cote les éléments projet choisis d'un profil", "Selectionnez les éléments que vous voulez coter — Element : (jusqu'à Enter)"},
    {"pl_repspc", pl_repspc, kLaisseDonnees, kDessinProfils, "(pl_repspc PROFIL) : coupe et décale les courbes choisies selon les tronçons de plan de comparaison", "Element a reporter:"},
    {"pl_assoc_prj", pl_assoc_prj, kLaisseDonnees, kDessinProfils, "(pl_assoc_prj ENTITÉ) : édite la liste des éléments projet d'un objet", "Enlever  Redessiner Projet Non_projet <element à ajouter>|Ajouter / enlever Tout  / Redessiner / Projet / Non_projet <element a enlever> (après Enlever)|Element du projet (après Projet, jusqu'à Enter)|Element ne faisant pas partie du projet (après Non_projet, jusqu'à Enter)"},
    {"pl_elem_ponct", pl_elem_ponct, kLaisseDonnees, kDessinProfils, "ajoute un élément statique", ""},
    {"pl_chg_pc", pl_chg_pc, kLaisseDonnees, kDessinProfils, "déplace les éléments après un changement de plan de comparaison", ""},
    {"pl_elem_prj", pl_elem_prj, kLaisseDonnees, kDessinProfils, "ajoute des éléments projet", ""},
    {"pl_fprmprb", pl_fprmprb, kLaisseDonnees, kDessinProfils, "parabole passant par trois points : (a b c)", ""},
    {"pl_dumpdata", pl_dumpdata, kLaisseDonnees, kDessinProfils, "imprime les listes d'éléments de chaque discipline", ""},
    {"plsxd", plsxd, kLaisseDonnees, kDessinProfils, "écrit une clé des données « ZELV_DATA » d'une entité", ""},
    {"plgxd", plgxd, kLaisseDonnees, kDessinProfils, "lit une clé des données « ZELV_DATA » d'une entité", ""},
    {"pl_efix", pl_efix, kLaisseDonnees, kDessinProfils, "(pl_efix PROFIL DISCIPLINE) : édition interactive des éléments statiques d'une discipline", "Enlever Doublons Reset Fin Voir <position des éléments>:|Element à ajouter (après une position, jusqu'à Enter)|Ajouter Doublons Reset Fin Voir <element à enlever>: (après Enlever)|Enlever Base Reset Fin Voir <position des éléments>: (après Doublons)|Ajouter Base Reset Fin Voir <element à enlever>: (après Doublons puis Enlever)"},
    {"pl_strequal", pl_strequal, kLaisseDonnees, kDessinProfils, "égalité de deux chaînes sans tenir compte de la casse", ""},
    {"pl_strdiff", pl_strdiff, kLaisseDonnees, kDessinProfils, "différence de deux chaînes sans tenir compte de la casse", ""},
    {"pl_TracerLignes", pl_TracerLignes, kLaisseDonnees, kDessinProfils, "(pl_TracerLignes PROFIL) : trace des lignes par valeurs « distance,altitude » du profil ou points montrés (Graphique)", "Position sur profil [Graphique]|Position [Profil]: (après Graphique)"},
    {"pl_habSelPlan", pl_habSelPlan, kLaisseDonnees, kDessinProfils, "ne fait rien (gardée pour les programmes LISP)", ""},
    {"pl_CreeMatrice", pl_CreeMatrice, kLaisseDonnees, kDessinProfils, "choisit ou crée un cartouche", ""},
    {"pl_DefinirLigneMatrice", pl_DefinirLigneMatrice, kLaisseDonnees, kDessinProfils, "ajoute une ligne à un cartouche", ""},
    {"pl_ResetMatrices", pl_ResetMatrices, kLaisseDonnees, kDessinProfils, "vide la liste des cartouches", ""},
    {"pl_LargeurMatrices", pl_LargeurMatrices, kLaisseDonnees, kDessinProfils, "largeur de la colonne des libellés", ""},
    {"pl_ParamLigneProfil", pl_ParamLigneProfil, kLaisseDonnees, kDessinProfils, "fixe un nombre de décimales d'une ligne", ""},
    {"pl_DessinerMatrices", pl_DessinerMatrices, kLaisseDonnees, kDessinProfils, "dessine les cartouches sous un profil", ""},
    {"pl_updLargeurLignes", pl_updLargeurLignes, kLaisseDonnees, kDessinProfils, "fixe la longueur des lignes dessinées", ""},
    {"pl_distToPk", pl_distToPk, kLaisseDonnees, kDessinProfils, "texte du point kilométrique d'une distance", ""},
    {"pl_ChoixProfil", pl_ChoixProfil, kLaisseDonnees, kDessinProfils, "recharge les cartouches dessinés sous un profil", ""},
    {"pl_SelectLigne", pl_SelectLigne, kLaisseDonnees, kDessinProfils, "choisit une ligne de cartouche", ""},
    {"pl_SelectMatrice", pl_SelectMatrice, kLaisseDonnees, kDessinProfils, "choisit un cartouche existant", ""},
    {"pl_CotDcumH", pl_CotDcumH, kLaisseDonnees, kDessinProfils, "distances cumulées dans la ligne courante", ""},
    {"pl_CotDParH", pl_CotDParH, kLaisseDonnees, kDessinProfils, "distances partielles dans la ligne courante", ""},
    {"pl_TexteMultipleCentre", pl_TexteMultipleCentre, kLaisseDonnees, kDessinProfils, "texte centré en plusieurs parties", ""},
    {"pl_ptPkEtObs", pl_ptPkEtObs, kLaisseDonnees, kDessinProfils, "point kilométrique et observation", ""},
    {"pl_BlockVertical", pl_BlockVertical, kLaisseDonnees, kDessinProfils, "bloc vertical avec ses textes", ""},
    {"pl_InfosTn", pl_InfosTn, kLaisseDonnees, kDessinProfils, "nombre et étendue des points du terrain d'un profil", ""},
    {"pl_PointTn", pl_PointTn, kLaisseDonnees, kDessinProfils, "un point du terrain d'un profil", ""},
    {"pl_NbreVertical", pl_NbreVertical, kLaisseDonnees, kDessinProfils, "un nombre écrit verticalement", ""},
    {"pl_SaveMat", pl_SaveMat, kLaisseDonnees, kDessinProfils, "écrit le fichier des cartouches", ""},
    {"pl_LoadMat", pl_LoadMat, kLaisseDonnees, kDessinProfils, "lit le fichier des cartouches", ""},
    {"pl_yat", pl_yat, kLaisseDonnees, kDessinProfils, "plus petit Y d'une entité à une abscisse", ""},
    {"pl_modifpente", pl_modifpente, kLaisseDonnees, kDessinProfils, "(pl_modifpente ÉCHELLE) : change la pente des lignes et côtés de polyligne montrés, l'échelle verticale ÉCHELLE ôtée ; un segment vertical, sans pente, est refusé", "Selectionnez element|Pente  [… %]"},
    {"pl_PointsPrjRef", pl_PointsPrjRef, kLaisseDonnees, kDessinProfils, "points 3D du projet par rapport à la référence", ""},
    {"pl_glp", pl_glp, kLaisseDonnees, kDessinProfils, "segments d'un profil en valeurs de profil", ""},
};
// The rows are counted at compile time, so adding or removing one fails the build until 47 is
// changed. Because a row's function code is its index, a row inserted before the end shifts the
// code of each row after it, while an appended row leaves the other codes as they were.
static_assert(sizeof kTablePlongLisp / sizeof kTablePlongLisp[0] == 47, "the table has 47 rows");
// nomsDistincts is evaluated at compile time, so two rows that share a LISP name stop the build.
static_assert(nomsDistincts(kTablePlongLisp));
// The one table object that every message of the entry point goes through: help at load,
// definitions for each drawing, withdrawal, and dispatch of calls.
const tableFonctionsLisp kTable(kTablePlongLisp);

}  // namespace

// The host calls this with one message at a time, and extern "C" keeps the name unmangled so the
// host can find it. Every path, whether the message is known or not, returns kRetOK, so no message
// is refused here.
extern "C" ZR_EXPORT AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* appId) {
  switch (msg) {
    // Sent once as the plug-in loads.
    case AcRx::kInitAppMsg:
      // An unlocked application may later be unloaded by the host; a locked one stays loaded until
      // the session ends.
      acrxUnlockApplication(appId);
      // Declares the plug-in able to work with several open drawings; the test skips the call when
      // the host gives no dynamic linker.
      if (AcRxDynamicLinker* linker = acrxDynamicLinker) linker->registerAppMDIAware(appId);
      // Only the help is set up here; the LISP functions themselves are defined drawing by
      // drawing, under kLoadDwgMsg.
      kTable.decrire();  // for HELP
      break;
    // Sent as the plug-in leaves. retirerPartout withdraws the functions from every open drawing,
    // whereas kUnloadDwgMsg handles only the drawing that closes.
    case AcRx::kUnloadAppMsg:
      // No drawing may keep a function whose code leaves with the plug-in; the matrices go too.
      kTable.retirerPartout();
      // The entry point clears the module's matrices only on this message, not when a drawing
      // closes.
      matricesDuModule().reinitialiser();
      break;
    // Sent for each drawing opened while the plug-in is loaded, so each drawing gets its own
    // definitions of the table's functions.
    case AcRx::kLoadDwgMsg:
      kTable.definir();
      // Registers the application name in the drawing so that extended data can be attached under
      // it.
      acdbRegApp("REZODIR_ZELV");
      break;
    // Sent when a drawing closes: the definitions are withdrawn from that drawing alone, and the
    // message is printed once for each drawing.
    case AcRx::kUnloadDwgMsg:
      kTable.retirer();
      acutPrintf("Unloading.\n");
      break;
    // Sent when LISP calls one of the functions defined under kLoadDwgMsg; executer runs the row
    // that the call names.
    case AcRx::kInvkSubrMsg:
      // Each function sets its own result; one that sets none returns nil.
      kTable.executer(/*resultatVide=*/false);
      break;
    // Every other message is ignored.
    default:
      break;
  }
  return AcRx::kRetOK;
}
