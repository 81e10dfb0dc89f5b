// The LISP function table of the survey points, each row with its help.
#include "fonctionsLispTopo.h"

#include "core/ads.h"
#include "Implantation/lispImplantation.h"
#include "Topo/Commandes/lispTopo.h"
#include "tableFonctionsLisp.h"

namespace {

// Every call runs inside the point tables' guard, which also puts back what an UNDO took from
// them before the function reads them: every row is kChangeDonnees. Help prompts: "" when it asks
// nothing at the command line (a dialog, or arguments only).
constexpr fonctionLisp kFonctions[] = {
    {"add_pt", lispAddPt, kChangeDonnees, kPointsTopo, "crée le bloc d'un point et l'ajoute à la table courante", ""},
    {"analyse", lispAnalyse, kChangeDonnees, kPointsTopo, "découpe une chaîne en liste de mots", ""},
    {"attrvisibility", lispAttrVisibility, kChangeDonnees, kPointsTopo, "rend visibles, cache ou bascule des attributs par étiquette", ""},
    {"implantauto", lispImplantAuto, kChangeDonnees, kCalculsTopo,
     "(implantauto JEU-DE-SÉLECTION) : implante les points, blocs, lignes, arcs et polylignes choisis depuis les "
     "stations de la table courante ; dialogue « Paramètres d'implantation » (Continuer), puis dialogue « Implantation "
     "automatique » : Choisir (références), Minimiser distances, Min nbre mises en station, Aperçu, et OK pour "
     "exporter, placer ou schématiser les résultats",
     "Reference pour la station …: (Choix sur écran, bouton Choisir)|Pause: (bouton Aperçu)|"
     "Position des textes : (Placer résultats sur le dessin, après OK)"},
    {"c:projpoly", lispProjPoly, kChangeDonnees, kPointsTopo, "refait une polyligne passant par les points voisins (d'un code, ou tous)", "Selectionnez la polyline à projeter|Distance de recherche <2.0>:|Code à utiliser / Tous / Sel […]|Code a utiliser / Tous / Code : (après Sel)"},
    {"c:vcode", lispVcode, kChangeDonnees, kPointsTopo, "marque à l'écran les points d'un code", "Code des points a visualiser:"},
    {"ename_pt", lispEnamePt, kChangeDonnees, kPointsTopo, "nom d'entité du bloc d'un point", ""},
    {"getsegtype", lispGetSegType, kChangeDonnees, kPointsTopo, "nature et extrémités du côté de polyligne le plus proche d'un point", ""},
    {"k_getpt", lispKGetPt, kChangeDonnees, kPointsTopo, "(k_getpt INVITE POINT-DE-BASE-OU-NIL) : demande un point, l'invite étant INVITE", "…"},
    {"maxnum", lispMaxNum, kChangeDonnees, kPointsTopo, "1 + le plus grand nom numérique de point", ""},
    {"modif-attrib", lispModifAttrib, kChangeDonnees, kPointsTopo, "change la valeur d'un attribut d'une référence de bloc", ""},
    {"reg_pts", lispRegPts, kChangeDonnees, kPointsTopo, "redessine tous les points de la table courante", ""},
    {"select_all", lispSelectAll, kChangeDonnees, kPointsTopo, "jeu de sélection de tous les blocs de points de la table courante", ""},
    {"seloncode", lispSelonCode, kChangeDonnees, kPointsTopo, "jeu de sélection des points d'un code", ""},
    {"selonnum", lispSelonNum, kChangeDonnees, kPointsTopo, "jeu de sélection des points d'une plage de numéros", ""},
    {"spdelfile", lispSpDelFile, kChangeDonnees, kPointsTopo, "supprime un fichier", ""},
    {"superpos", lispSuperpos, kChangeDonnees, kPointsTopo, "déplace les étiquettes d'attributs pour réduire leurs chevauchements", ""},
    {"sxd", lispSxd, kChangeDonnees, kPointsTopo, "écrit un groupe des données étendues du module", ""},
    {"wait_user", lispWaitUser, kChangeDonnees, kPointsTopo, "attend une touche ou un clic", "Appuyez sur une touche pour continuer"},
    {"krvnaddpt", lispKrvnAddPt, kChangeDonnees, kPointsTopo, "crée un point (remplace celui de même nom)", ""},
    {"loadcodept", lispLoadCodePt, kChangeDonnees, kPointsTopo, "la bibliothèque de codes en liste de (code . libellé)", ""},
    {"addcodept", lispAddCodePt, kChangeDonnees, kPointsTopo, "ajoute un code à la bibliothèque", ""},
    {"resetcodespts", lispResetCodesPts, kChangeDonnees, kPointsTopo, "vide la bibliothèque de codes", ""},
    {"choixpoint", lispChoixPoint, kChangeDonnees, kPointsTopo, "fait choisir un point dans le dialogue des points", ""},
    {"chgreppts", lispChgRepPts, kChangeDonnees, kPointsTopo, "(chgreppts CODE FICHIER-DU-BLOC) : change le bloc de tous les points d'un code", ""},
    {"updarxttxt", lispUpdArxTxt, kChangeDonnees, kPointsTopo, "fixe le facteur d'échelle des blocs de points", ""},
    {"c:decrireblock", lispDecrireBlock, kChangeDonnees, kPointsTopo, "dialogue « Infos block » : la description d'un bloc ; son bouton Choisir fait désigner le bloc, puis un texte qui le commente", "Selectionnez un block|Commentaire:"},
    {"c:tablegendes", lispTableLegendes, kChangeDonnees, kPointsTopo, "place le tableau des légendes des codes réglé dans le dialogue « Table des légendes », à la position montrée après OK", "Position des la table des légendes"},
    {"c:gererLeves", lispGererLeves, kChangeDonnees, kPointsTopo, "dialogue « Tables de points » : créer (sous le nom saisi), fusionner (noms, blocs et remarques gardés), supprimer (avec les blocs qu'aucune autre table ne montre), renommer, rendre courante", ""},
    {"C:pointsParDecalage", lispPointsParDecalage, kChangeDonnees, kPointsTopo, "décale une polyligne et en copie les points, et dit le décalage, son côté et chaque point copié avec son numéro et son altitude", "Selectionnez la polyline|Point de passage:|Distance :[…]|Decalage :"},
    {"C:ZoomLeve", lispZoomLeve, kChangeDonnees, kPointsTopo, "zoome sur les points de la table courante", ""},
    {"selectionnerCode", lispSelectionnerCode, kChangeDonnees, kPointsTopo, "demande un code de point, tapé ou pris sur un point (Sel) ; Tous : tous les codes", "Code à utiliser / Tous / Sel […]|Code a utiliser / Tous / Code : (après Sel)"},
    {"c:TopJndre", lispTopJndre, kChangeDonnees, kPointsTopo, "joint par une polyligne des points numérotés ; moins de deux points à joindre (un seul numéro, ou le code ou l'incrément n'en laissant qu'un) : le dit et abandonne", "Numero de départ / Sel :|… / Numero : (après Sel : le point montré)|Numero de fin / Sel :|Code à utiliser / Tous / Sel […]|Increment [1] :"},
};
// The count is pinned to the 33 rows the header promises, so adding or removing a row stops the
// build until the header says so too; each row's function code is its position, so moving a row
// also changes the codes.
static_assert(sizeof kFonctions / sizeof kFonctions[0] == 33);
// nomsDistincts is evaluated over the whole table at compile time, and a false result stops the
// build.
static_assert(nomsDistincts(kFonctions));

// Walks every row at compile time and returns false at the first one whose annulation is not
// kChangeDonnees. The entry point wraps each kInvkSubrMsg call in an annulationTablesPoints guard
// whatever the row says, so a row claiming another mode would be misdescribed.
constexpr bool toutesDansLaGarde() {
  // A single differing row is enough to make the whole check false.
  for (const fonctionLisp& ligne : kFonctions)
    if (ligne.annulation != kChangeDonnees) return false;
  // Reached only when every row passed; an empty table would also pass, but the count check above
  // rules that out.
  return true;
}
// Ties the rows to the entry point: a new row that is not kChangeDonnees fails here instead of
// running inside a guard it does not declare.
static_assert(toutesDansLaGarde(), "the entry point runs every row inside the point tables' guard");

// The one table object, built from the array when the module's statics are initialised; it has
// internal linkage, so other code reaches it only through fonctionsLispTopo().
const tableFonctionsLisp kTable(kFonctions);

}  // namespace

// Returns the same object on every call. The entry point uses it to describe the functions on
// kInitAppMsg, define them on kLoadDwgMsg, remove them on kUnloadDwgMsg, run one on kInvkSubrMsg,
// and remove them from every drawing on kUnloadAppMsg.
const tableFonctionsLisp& fonctionsLispTopo() { return kTable; }
