// What each command and LISP function of the survey points does, for HELP: a row per name of
// the command table (commandesTopo.cpp) and of the LISP table (fonctionsLispTopo.cpp), checked
// both ways by the plug-ins' description test.
#include "descriptionsTopo.h"

#include "descriptionsFonctions.h"

namespace {

// Prompts: "" when it asks nothing at the command line (a dialog, or arguments only).
const descriptionFonction kDescriptions[] = {
    {"add_pt", kPointsTopo, "crée le bloc d'un point et l'ajoute à la table courante", ""},
    {"analyse", kPointsTopo, "découpe une chaîne en liste de mots", ""},
    {"attrvisibility", kPointsTopo, "rend visibles, cache ou bascule des attributs par étiquette", ""},
    {"implantauto", kCalculsTopo,
     "(implantauto JEU-DE-SÉLECTION) : implante les points, blocs, lignes, arcs et polylignes choisis depuis les "
     "stations de la table courante ; dialogue « Paramètres d'implantation » (Continuer), puis dialogue « Implantation "
     "automatique » : Choisir (références), Minimiser distances, Min nbre mises en station, Aperçu, et OK pour "
     "exporter, placer ou schématiser les résultats",
     "Reference pour la station …: (Choix sur écran, bouton Choisir)|Pause: (bouton Aperçu)|"
     "Position des textes : (Placer résultats sur le dessin, après OK)"},
    {"c:projpoly", kPointsTopo, "refait une polyligne passant par les points voisins (d'un code, ou tous)", "Selectionnez la polyline à projeter|Distance de recherche <2.0>:|Code à utiliser / Tous / Sel […]|Code a utiliser / Tous / Code : (après Sel)"},
    {"c:vcode", kPointsTopo, "marque à l'écran les points d'un code", "Code des points a visualiser:"},
    {"ename_pt", kPointsTopo, "nom d'entité du bloc d'un point", ""},
    {"getsegtype", kPointsTopo, "nature et extrémités du côté de polyligne le plus proche d'un point", ""},
    {"k_getpt", kPointsTopo, "(k_getpt INVITE POINT-DE-BASE-OU-NIL) : demande un point, l'invite étant INVITE", "…"},
    {"maxnum", kPointsTopo, "1 + le plus grand nom numérique de point", ""},
    {"modif-attrib", kPointsTopo, "change la valeur d'un attribut d'une référence de bloc", ""},
    {"reg_pts", kPointsTopo, "redessine tous les points de la table courante", ""},
    {"select_all", kPointsTopo, "jeu de sélection de tous les blocs de points de la table courante", ""},
    {"seloncode", kPointsTopo, "jeu de sélection des points d'un code", ""},
    {"selonnum", kPointsTopo, "jeu de sélection des points d'une plage de numéros", ""},
    {"spdelfile", kPointsTopo, "supprime un fichier", ""},
    {"superpos", kPointsTopo, "déplace les étiquettes d'attributs pour réduire leurs chevauchements", ""},
    {"sxd", kPointsTopo, "écrit un groupe des données étendues du module", ""},
    {"wait_user", kPointsTopo, "attend une touche ou un clic", "Appuyez sur une touche pour continuer"},
    {"krvnaddpt", kPointsTopo, "crée un point (remplace celui de même nom)", ""},
    {"loadcodept", kPointsTopo, "la bibliothèque de codes en liste de (code . libellé)", ""},
    {"addcodept", kPointsTopo, "ajoute un code à la bibliothèque", ""},
    {"resetcodespts", kPointsTopo, "vide la bibliothèque de codes", ""},
    {"choixpoint", kPointsTopo, "fait choisir un point dans le dialogue des points", ""},
    {"chgreppts", kPointsTopo, "(chgreppts CODE FICHIER-DU-BLOC) : change le bloc de tous les points d'un code", ""},
    {"updarxttxt", kPointsTopo, "fixe le facteur d'échelle des blocs de points", ""},
    {"c:decrireblock", kPointsTopo, "dialogue « Infos block » : la description d'un bloc ; son bouton Choisir fait désigner le bloc, puis un texte qui le commente", "Selectionnez un block|Commentaire:"},
    {"c:tablegendes", kPointsTopo, "place le tableau des légendes des codes réglé dans le dialogue « Table des légendes », à la position montrée après OK", "Position des la table des légendes"},
    {"c:gererLeves", kPointsTopo, "dialogue « Tables de points » : créer (sous le nom saisi), fusionner (noms, blocs et remarques gardés), supprimer (avec les blocs qu'aucune autre table ne montre), renommer, rendre courante", ""},
    {"C:pointsParDecalage", kPointsTopo, "décale une polyligne et en copie les points, et dit le décalage, son côté et chaque point copié avec son numéro et son altitude", "Selectionnez la polyline|Point de passage:|Distance :[…]|Decalage :"},
    {"C:ZoomLeve", kPointsTopo, "zoome sur les points de la table courante", ""},
    {"selectionnerCode", kPointsTopo, "demande un code de point, tapé ou pris sur un point (Sel) ; Tous : tous les codes", "Code à utiliser / Tous / Sel […]|Code a utiliser / Tous / Code : (après Sel)"},
    {"c:TopJndre", kPointsTopo, "joint par une polyligne des points numérotés ; moins de deux points à joindre (un seul numéro, ou le code ou l'incrément n'en laissant qu'un) : le dit et abandonne", "Numero de départ / Sel :|… / Numero : (après Sel : le point montré)|Numero de fin / Sel :|Code à utiliser / Tous / Sel […]|Increment [1] :"},
    {"CARROYAGE", kPointsTopo, "dessine un carroyage dans les polylignes choisies (dialogue « Dessin de carroyage » : pas, croix, textes ; son bouton Sélectionner fait choisir les polylignes)", "Selectionnez les polylines à carroyer — Choix des objets : (bouton Sélectionner du dialogue)"},
    {"VCODIFICATION", kPointsTopo, "édite la codification des points (dialogue « Table codification » : codes, libellés, blocs ; le bouton du bloc d'un code en demande le fichier)", "Fichier à utiliser <…> :"},
    {"COORDSXYZ", kPointsTopo,
     "dialogue « Points en XYZ » : une liste de points lue de fichiers « nom X Y [Z [code [observation]]] » "
     "(menu Table : Charger, Fusionner, Sauvegarder), renumérotée, puis placée dans la table courante (menu "
     "Points : Placer dans le dessin, Renuméroter)",
     ""},
    {"CORRPOLFERMEE", kCalculsTopo,
     "calcule et compense une polygonale fermée : dialogue « Correction de polygonale fermée », station de départ "
     "(Numéro, X, Y, Z, Nord : gisement du premier côté), une ligne par côté (Ajouter, Enlever !), Calculer ! "
     "(rapport), Placer !!! (stations dans la table courante), Sauvegarder et Charger (fichier .obs)",
     ""},
    {"CORRPOLOUVERTE", kCalculsTopo,
     "calcule et compense une polygonale ouverte : dialogue « Correction Polygonale ouverte », stations de départ "
     "et d'arrivée avec leurs gisements de référence (Cal les calcule), Dernier Angle, une ligne par côté (Ajouter, "
     "Enlever !), Calculer ! (rapport), Placer !!! (stations dans la table courante), Sauvegarder et Charger "
     "(fichier .obs)",
     ""},
    {"CORRMCARRES", kCalculsTopo,
     "compense un réseau par les moindres carrés : dialogue « Moindres carrés », Données (fichier .mc), Solution "
     "puis Itérer (coordonnées en plan), Altitudes, Poids (formules, fichier .fmc), Placer !!! (points calculés) "
     "et Placer Canevas (points fixes) dans la table courante",
     ""},
    {"IMPORTGSI", kCalculsTopo,
     "lit un fichier d'observations GSI : dialogue « Import GSI », l'icône choisit le fichier, Analyser le traduit "
     "en clair (stations, angles, distances, codes) ; rien n'est ajouté au dessin",
     ""},
    {"RECT3PT", kPointsTopo, "dessine un rectangle par trois points", "Origine:|Rotation|Origine Rotation Diagonale <Point sur le côté opposé>|Origine Rotation Cote <Point sur le côté opposé> (après Diagonale)"},
    {"IMPORTPOINTS", kPointsTopo, "ajoute à la table courante des points pris sur des entités du dessin (dialogue « Points du dessin » : bouton Importer, les sortes d'entités, puis leur choix)", "Choix des objets : (bouton Importer, après le choix des sortes d'entités)"},
    {"EXPORTPOINTS", kPointsTopo, "exporte les points de la table courante dans un fichier texte ou HTML (dialogue « Points du dessin » : filtre par code, bouton Exporter)", ""},
    {"TABLEXYZ", kPointsTopo, "dessine le tableau des coordonnées des points (dialogue « Points du dessin » : bouton Table XYZ, ses paramètres, puis la position du tableau)", "Position de la table des coordonnées"},
    {"MAJPOINTS", kPointsTopo, "reprend dans les tables ce que le dessin a changé, et rien d'autre : bloc déplacé ou effacé, numéro, altitude ou code retapé, point par point (dialogue « Points du dessin », bouton Rafraîchir)", ""},
    {"PTSEN3D", kPointsTopo, "place un point du dessin (POINT) à chaque point de la table courante qui a une altitude, et nomme les autres", ""},
};

}  // namespace

// This hands the whole table to decrireFonctions for HELP. The rows named like the commands
// repeat, word for word, the category, description and prompts of their rows in commandesTopo.cpp,
// where enregistrerCommandesTopo also passes them to decrireFonction. A change to one side's
// wording or prompts must be made on the other side too.
void decrireFonctionsTopo() { decrireFonctions(kDescriptions); }
