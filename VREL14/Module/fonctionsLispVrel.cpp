// The terrain plug-in's LISP function table: 119 rows whose positions are their function codes,
// each with its undo class and its help. The rows whose work comes in a later version say so and
// change nothing.
#include "fonctionsLispVrel.h"

#include "Analyse/Plateforme/CDlgPlateforme.h"
#include "Commandes/fonctionsAnalyse.h"
#include "Commandes/fonctionsCourbes.h"
#include "Commandes/fonctionsEditionMnt.h"
#include "Commandes/fonctionsTerrain.h"
#include "Donnees/donneesModule.h"
#include "Donnees/gestionDonnees.h"
#include "Analyse/commandesAnalyse.h"
#include "Clothoides/commandesClothoides.h"
#include "core/ads.h"
#include "Commandes/fonctionsLienPlong.h"
#include "Commandes/fonctionsPlanchesPtrav.h"
#include "Commandes/fonctionsProfils.h"
#include "Commandes/fonctionsPtrav.h"
#include "Commandes/fonctionsPtrav3d.h"
#include "Commandes/fonctionsPtravType.h"
#include "Terrain/triangulationLeves.h"

namespace {

// Undo class: kLaisseDonnees for the functions that never change the profiles, the numbering
// settings or the cross-section types (the records UNDO takes back): terrain models, clothoids,
// listings and exports. Help prompts: "" when the function asks nothing at the command line (a
// dialog, or nothing at all).
constexpr fonctionLisp kFonctions[] = {
    {"C:FindPtrav", lspFindPtrav, kChangeDonnees, kProfilsEnLong, "répartit les points cotés le long de l'axe du profil courant ; « Exact » de l'invite se tape Exacte ; Exacte et Proportionnelle placent un point coté aux points clés du tracé et où la ligne terrain ou projet passe de montante à descendante ou à plate, pas à chaque changement de pente (PlanGrep, Distance, en ajoute ailleurs) ; les points cotés restent libellés « * » jusqu'à RenumPtrav ; Enter à la distance garde les points cotés ; les repères en plan les suivent", "Distance maximale entre les points cotés :|Mode de répartition (Exact / Proportionnelle / Longueur Fixe / Distance exacte) : <Proportionnelle>"},
    {"C:CHOISIRPROFIL", lspChoisirProfil, kChangeDonnees, kProfilsEnLong, "rend courant le profil d'une entité choisie", "Selectionnez le profil sur lequel vous voulez travailler :"},
    {"C:CREERPROFIL", lspCreerProfil, kChangeDonnees, kProfilsEnLong, "crée un profil de travail (standard ou routes) et le rend courant", "1 .. Pour profil Standard / 2 .. Pour profil Routes — Votre choix :|Nom du profil à créer :|Element a ajouter [Redessiner Couleur Supprimer Quitter]: (jusqu'à Quitter ; Supprimer retire l'élément pris en dernier)|Distance maximale entre les points cotés :|Mode de répartition (Exact / Proportionnelle / Longueur Fixe / Distance exacte) : <Proportionnelle>"},
    {"c:DessinerAxe", lspDessinerAxe, kLaisseDonnees, kProfilsEnLong, "dessine l'axe en plan du profil courant", ""},
    {"PLVERSAXE", lspPlVersAxe, kChangeDonnees, kProfilsEnLong, "reçoit d'un profil dessiné les données de son axe en plan (pour les programmes LISP)", ""},
    {"C:GPrvPlong", lspGPrvPlong, kChangeDonnees, kProfilsEnLong, "édite les lignes de rappel sur le profil en long dessiné (points cotés ajoutés ou supprimés) ; les planches dessinées avant qui ne montrent plus ses points cotés restent, dites avec leur emplacement (DessTous les remplace)", "Selectionnez le profil|Supprimer / Fin < Point a ajouter >|Ajouter / Fin < Ligne de rappel a supprimer > (après Supprimer)"},
    {"C:PlanGrep", lspPlanGrep, kChangeDonnees, kProfilsEnLong, "édite les repères des points cotés en plan ; Edite refuse un libellé qu'un autre point coté porte, en nommant ce point coté (la numérotation saute les numéros des libellés tapés, un point clé garde le numéro de sa courbe), et un repère qui n'est celui d'aucun point coté (points cotés replacés depuis par FindPtrav, ou projet relu) est refusé par Edite et Supprimer ; la dernière ligne compte les libellés changés et nomme le premier et le dernier ; les planches dessinées avant qui ne montrent plus ses points cotés restent, dites avec leur emplacement (DessTous les remplace)", "Distance / Supprimer / Edite / Renumeroter /Fin < Point a ajouter >|Position / Supprimer / Edite / Renumeroter /Fin < Distance au début > (après Distance)|Ajouter / Edite / Renumeroter / Fin < Ligne de rappel a supprimer > (après Supprimer)|Ajouter / Renumeroter / Supprimer / Fin < Texte à modifier > (après Edite)|Texte ou '.' pour annuler numéro en cours: (après un texte choisi)"},
    {"C:INVERSERAXE", lspInverserAxe, kChangeDonnees, kAxes, "inverse le sens de l'axe en plan du profil courant : les points cotés restent à leur place (la distance d devient L - d) et sont renumérotés, leurs repères en plan redessinés, les lignes de terrain prélevées à nouveau, la ligne projet inversée ; les jeux de paramètres route suivent à leur place, gauche et droite échangées, sauf quand deux jeux voisins diffèrent par leurs fossés, talus ou banquettes (le tronçon entre eux les prend du premier) ; l'affectation des types d'un profil standard ne suit pas (un type n'est pas retourné) : la commande nomme ce qu'elle supprimerait et demande d'abord, Non par défaut ; les profils en travers calculés sont supprimés (relancez Calculer)", "Inverser l'axe quand même ? [Oui/Non] <Non> (quand l'affectation ne peut pas suivre)"},
    {"c:LocaliserProfil", lspLocaliserProfil, kLaisseDonnees, kProfilsEnLong, "zoome sur l'axe en plan du profil courant", ""},
    {"C:RepOnPlong", lspRepOnPlong, kChangeDonnees, kProfilsEnLong, "dessine les lignes de rappel sur le profil en long dessiné", "Selectionnez le profil"},
    {"C:PrelevAltis", lspPrelevAltis, kChangeDonnees, kProfilsEnLong, "prélève la ligne de terrain du profil courant sur son modèle de terrain", ""},
    {"lspGetPlong", lspGetPlong, kChangeDonnees, kProfilsEnLong, "rend au programme LISP les lignes de l'export .PL du profil courant, une chaîne par ligne (dialogue de placement ; avec un argument, les PK de début et de fin y sont proposés) ; nil sans profil", ""},
    {"PLplacerTnSurProfil", lspPlacerTnSurProfil, kChangeDonnees, kProfilsEnLong, "place la ligne de terrain sur un profil dessiné (pour les programmes LISP)", ""},
    {"C:AffPtravType", lspAffPtravType, kChangeDonnees, kProfilsEnTravers, "affecte les profils en travers type le long de l'axe (un dialogue « Profils en travers Route » par station ajoutée)", "Distance Editer / Fin / Reset < Point a ajouter >|Position Editer / Fin / Reset < Distance par rapport au début > (après Distance)|Ajouter / Type / Fin < Ligne de rappel a supprimer > (après Editer)|Ajouter / Supprimer / Fin < Ligne de rappel a modifier > (après Type)"},
    {"C:REPPTRAVTYPE", lspRepPtravType, kChangeDonnees, kProfilsEnTravers, "dessine en plan les repères des affectations de profils en travers type", ""},
    {"C:CHECKLIST", lspChecklist, kLaisseDonnees, kProfilsEnLong, "dialogue « chklist » : l'état d'avancement du projet (étapes faites : Oui/Non)", ""},
    {"C:CLOTHSELONTGTES", lspClothSelonTgtes, kLaisseDonnees, kAxes, "dessine une clothoïde entre deux points et le sommet de leurs tangentes", "Origine de la clothoïde :|Extrémité de la clothoïde :|Sommet des tangentes :|Rayon de départ < 0.00 pour un alignement droit > :|Rayon final < 0.00 pour un alignement droit > :"},
    {"C:Cotations", lspCotations, kChangeDonnees, kProfilsEnLong, "dialogue « Cotations sur les profils en travers » : édite les lignes de cotation du profil courant", ""},
    {"C:TRACEPLAN", lspTracePlan, kChangeDonnees, kAxes, "dessine en plan les bords des profils en travers affectés le long de l'axe du profil courant (largeurs interpolées entre affectations), à la place du tracé précédent", ""},
    {"C:DessTous", lspDessTous, kChangeDonnees, kProfilsEnTravers, "dessine tous les profils en travers calculés, à la place de toutes les planches du profil dessinées avant, où qu'elles soient, effacées et comptées (UNDO les rend)", "Position du premier profil|Nombre de profils par lignes <3>|Distance deux lignes de profils en travers <1.0>|Distance horizontale entre deux profils sur la même ligne <1.0>|Taille des textes <0.2>"},
    {"C:Dess1", lspDess1, kChangeDonnees, kProfilsEnTravers, "dessine des profils en travers calculés un à un, choisis par numéro (Distance : par position), jusqu'à Enter, à la place des planches du profil dessinées avant au même endroit, effacées avec le reste de leur série ; les autres restent, dites avec leur emplacement", "Distance / Numero du profil en travers a afficher (1 .. …):|Numero / Position du profil en travers a afficher 0 .. … : (après Distance)|Position du premier profil|Taille des textes <0.2>"},
    {"C:DRWCLOTH", lspDrwCloth, kLaisseDonnees, kAxes, "dessine une clothoïde par son origine, son paramètre, ses rayons et sa rotation", "Origine de la clothoïde :|Paramètre de la clothoïde :|Rayon de départ :|Rayon final :|Rotation :"},
    {"C:DessSerie", lspDessSerie, kChangeDonnees, kProfilsEnTravers, "dessine des séries de profils en travers calculés, choisies par numéros (Distance : par positions, Numero : par numéros), jusqu'à Enter ; une série d'un seul profil ne demande ni le nombre par ligne ni les distances ; à la place des planches du profil dessinées avant au même endroit, effacées avec le reste de leur série ; les autres restent, dites avec leur emplacement", "Numero du premier profil en travers a afficher 1 .. … (par numéros, au départ et après Numero)|Numero du dernier profil en travers a afficher 1 .. … (par numéros)|Position du premier profil en travers a afficher 0 .. … (après Distance)|Position du dernier profil en travers a afficher 0 .. … (après Distance)|Position du premier profil|Nombre de profils par lignes <3> (série de plus d'un profil)|Distance deux lignes de profils en travers <1.0> (série de plus d'un profil)|Distance horizontale entre deux profils sur la même ligne <1.0> (série de plus d'un profil)|Taille des textes <0.2>"},
    {"C:DefProfil", lspDefProfil, kChangeDonnees, kProfilsEnLong, "redéfinit l'axe en plan du profil courant puis prélève le terrain ; un axe inchangé garde tout ; un nouvel axe garde points cotés, libellés tapés, ligne projet, affectation et jeux de paramètres route à leurs abscisses (les points clés suivent leurs éléments), nomme ce qui dépasse sa fin et laisse les calculs périmés ; Echap avant Quitter garde l'axe", "Réinitialiser le tracé actuel Oui / Non <NON>|Element a ajouter [Redessiner Couleur Supprimer Quitter]:|Cliquez la partie a supprimer : (après Supprimer)"},
    {"C:GetProjet", lspGetProjet, kChangeDonnees, kProfilsEnLong, "lit la ligne projet dessinée du profil courant et dit de quelle à quelle distance elle va (les points cotés au-delà n'ont ni altitude ni profil projet) ; une lecture refusée ou vide garde la ligne d'avant", "Selectionnez le profil|Selectionnez le projet"},
    {"C:ExportCub", lspExportCub, kLaisseDonnees, kProfilsEnTravers, "écrit le tableau des cubatures dans un fichier texte (un fichier qui existe n'est remplacé qu'après « oui »)", "Nom du fichier destination <…> :"},
    {"C:INFOSCLOTH", lspInfosCloth, kLaisseDonnees, kAxes, "dialogue « Informations de la clothoide » : réglages des annotations des clothoïdes", ""},
    {"C:Calculer", lspCalculer, kChangeDonnees, kProfilsEnTravers, "calcule les profils en travers du profil courant", "Demi largeur de la zone de dessin du profil <…>|Hauteur de la zone de dessin du profil :[Min=…]"},
    {"C:ListerPtrav", lspListerPtrav, kLaisseDonnees, kProfilsEnTravers, "dialogue « Infos ! » : la liste des points cotés (tableau)", ""},
    {"C:PutInCB", lspPutInCB, kLaisseDonnees, kProfilsEnTravers, "copie le tableau des cubatures dans le presse-papiers", ""},
    {"C:LICAR", lspLicar, kLaisseDonnees, kProfilsEnTravers, "dessine les profils en travers calculés en lignes 3D", ""},
    {"C:LIMITESLICAR2D", lspLimitesLicar2d, kLaisseDonnees, kProfilsEnTravers, "dessine le contour des couches du projet en polyligne 2D fermée", ""},
    {"C:LIMITESLICAR3D", lspLimitesLicar3d, kLaisseDonnees, kProfilsEnTravers, "dessine le contour des couches du projet en polyligne 3D fermée", ""},
    {"C:PlanVRep", lspPlanVRep, kChangeDonnees, kProfilsEnLong, "dessine les repères des points cotés en plan, à la place de ceux dessinés avant", ""},
    {"C:QPRELEV", lspQPrelev, kLaisseDonnees, kProfilsEnLong, "dessine en profil la coupe du terrain le long d'une ligne choisie", "Selectionnez une ligne ou une polyline SVP:|Plan de comparaison. Zmin= … <…>|Facteur d'echelle verticale <10.0>:"},
    {"C:CLOTHARCARCARC", lspClothArcArcArc, kLaisseDonnees, kAxes, "raccorde deux cercles par deux clothoïdes et un arc", "1er cercle :|Paramètre 1 :|2e cercle :|Paramètre 2 :|Rayon de raccordement :"},
    {"C:CLOTHALAC", lspClothAlaC, kLaisseDonnees, kAxes, "raccorde deux cercles par des clothoïdes en C", "1er cercle :|Paramètre 1 :|2e cercle :|Paramètre 2 :"},
    {"C:CLOTHALAS", lspClothAlaS, kLaisseDonnees, kAxes, "raccorde deux cercles par des clothoïdes en S", "1er cercle :|Paramètre 1 :|2e cercle :|Paramètre 2 :"},
    {"C:CLOTHLICERCLE", lspClothLiCercle, kLaisseDonnees, kAxes, "raccorde une droite à un cercle par une clothoïde", "Origine de la droite :|Extrémité de la droite :|Centre du cercle :|Rayon de fin < 0.00 pour un alignement droit > :"},
    {"C:CLOTHLARCL", raccorderDeuxDroites, kLaisseDonnees, kAxes, "raccorde deux droites choisies par clothoïde, arc, clothoïde, réglés et prévisualisés dans le dialogue « Raccordement en clothoide » ouvert après les deux droites ; les droites sont coupées aux points de tangence", "Sélectionnez la ligne de départ :|Sélectionnez la deuxième ligne :|Aperçu dessiné : cliquez ou appuyez sur une touche pour revenir au dialogue : (après le bouton Aperçu)"},
    {"C:REDRAWCLOTH", lspRedrawCloth, kLaisseDonnees, kAxes, "redessine une polyligne de clothoïde", "Sélectionnez la clothoïde :"},
    {"AXEVERSPL", lspAxeVersPl, kChangeDonnees, kProfilsEnLong, "passe à un profil dessiné les données de l'axe en plan (pour les programmes LISP)", ""},
    {"PL_TRANSFERTDATA", lspTransfertData, kChangeDonnees, kProfilsEnLong, "transfère les données d'un profil dessiné (pour les programmes LISP)", ""},
    {"C:Surfaces", lspSurfaces, kChangeDonnees, kProfilsEnTravers, "dialogue « Surfaces à calculer » : définit les surfaces à calculer", ""},
    {"C:OUTAXEPLAN", lspOutAxePlan, kLaisseDonnees, kAxes, "dialogue « Axe en plan » : la liste de l'axe en plan du profil courant", ""},
    {"C:PTRAVTO3DFACES", lspPtravTo3dFaces, kChangeDonnees, kAnalyseTerrain, "transforme en faces 3D les profils en travers calculés des profils cochés dans le dialogue « Choisissez »", ""},
    {"C:TNTRANSFORMZ", lspTnTransformZ, kLaisseDonnees, kAnalyseTerrain, "transforme les altitudes des sommets des triangles visibles : z' = a × z + b (les parties cachées gardent les leurs ; dit les sommets changés)", "Valeur pour a (eqn: Z'=a*Z+b) <1.0>|Valeur pour b (eqn: Z'=a*Z+b) <0.0>"},
    {"C:LTER", lspLter, kLaisseDonnees, kAnalyseTerrain, "calcule une plateforme et ses terrassements (dialogue « Plateforme » ; ses boutons Selection polyline, Fixer pentes et Aperçu demandent sur la ligne de commande)", "Selectionnez le contour|Quitter Reset Calculable NonCalculable Afficher TCal TNcal<Selectionnez un segment>: (Fixer pentes)|Quitter Reset NonCalculable Afficher Valeurs TCal TNcal <Selectionnez un segment>: (après Calculable)|Quitter Reset Calculable Afficher Valeurs TCal TNcal <Selectionnez un segment>: (après NonCalculable)|Pente en déblais < … %> (un segment montré)|Pente en Remblais < … %>|Appuyez sur entrée pour continuer : (Aperçu)"},
    {"C:PtravType", lspPtravType, kChangeDonnees, kProfilsEnTravers, "éditeur des profils en travers type du dessin (dialogue « Profils en travers type » ; son bouton + Prof. Type définit un type depuis le dessin : son nom, son axe, une polyligne par couche du modèle)", "Nom du profil en travers:|Origine du profil:|Polyline pour définir […] — Selectionnez : (une par couche du modèle)"},
    {"C:VOIRCOUPESTN", lspVoirCoupesTn, kLaisseDonnees, kProfilsEnLong, "dessine en cadres les coupes du terrain aux points cotés du profil courant (dialogue « Dessin de coupe TN », puis leur mise en page)", "Position de la 1ere coupe TN|Distance entre 2 cadres <…>|Distance entre 2 lignes de cadres <…>|Nombre de cadres par ligne <4>"},
    {"C:AXEMNTSUPP", lspAxeMntSupp, kChangeDonnees, kAnalyseTerrain, "dialogue « Choisissez » : les modèles de terrain supplémentaires prélevés le long du profil", ""},
    {"C:PTRAVTOMNT", lspPtravToMnt, kChangeDonnees, kAnalyseTerrain, "transforme en modèles de terrain les profils en travers calculés des profils cochés dans le dialogue « Choisissez »", ""},
    {"C:ADOUCIRTN", lspAdoucirTn, kLaisseDonnees, kAnalyseTerrain, "adoucit les altitudes du modèle de terrain (dit les sommets changés et le plus grand écart)", "Poids des distances <2.0> :"},
    {"C:AXEDEPORTE", lspAxeDeporte, kChangeDonnees, kAxes, "dessine un axe déporté de l'axe en plan, à gauche et à droite, puis ouvre après ses invites le tableau « Infos ! » des points cotés et de leurs points déportés (OK le ferme : « dlg ok » dans un script)", "Distance a gauche / Selection […]:|Distance a droite […]: (après une distance)|Selectionnez les limites à Gauche — Choix des objets : (après Selection)|Selectionnez les limites à Droite — Choix des objets : (après Selection)|Distance Max [10.0] (après Selection)"},
    {"C:CARTEPENTES", lspCartePentes, kLaisseDonnees, kAnalyseTerrain, "dessine la carte des pentes du modèle", ""},
    {"C:CRBHAUTCAPA", lspCrbHautCapa, kLaisseDonnees, kAnalyseTerrain, "courbe hauteur-capacité du modèle", "Selectionnez le contour|Position Courbe Hauteur Capacité:|Position Courbe Hauteur Surface:"},
    {"C:MOVEMNT", lspMoveMnt, kLaisseDonnees, kAnalyseTerrain, "déplace en plan les modèles cochés dans le dialogue « Choisissez », d'une source à une destination", "Source:|Destination:"},
    {"C:INTERSPLOBJS", lspIntersPlObjs, kChangeDonnees, kProfilsEnLong, "marque sur les profils en long dessinés du profil courant les intersections de son axe avec les objets choisis, commentées, jusqu'à une sélection vide", "Sélectionnez les objets — Choix des objets :|Commentaire:"},
    {"C:INTERSPLAXE", lspIntersPlAxe, kChangeDonnees, kProfilsEnLong, "marque sur les profils en long dessinés du profil courant les intersections de son axe avec les calques cochés dans le dialogue « Choisissez »", ""},
    {"C:3DPERMUT", lsp3DPermut, kLaisseDonnees, kAnalyseTerrain, "permute les diagonales de faces 3D", "arete a permuter"},
    {"C:3DSUPPR", lsp3DSuppr, kLaisseDonnees, kAnalyseTerrain, "supprime des faces 3D", "Selectionnez les facettes a supprimer — Choix des objets :"},
    {"C:TRIANGULERLEVES", lspTriangulerLeves, kLaisseDonnees, kAnalyseTerrain, "triangule les tables de points du dessin cochées dans le dialogue « Choisissez »", ""},
    {"C:STATTRIANG", lspStatTriang, kLaisseDonnees, kAnalyseTerrain, "dialogue « Infos ! » : statistiques de la triangulation", ""},
    {"C:STATTRIANGVISIBLES", lspStatTriangVisibles, kLaisseDonnees, kAnalyseTerrain, "dialogue « Infos ! » : statistiques des triangles visibles (« aucun triangle visible » quand tous sont cachés)", ""},
    {"C:CHEMINSURMNT", lspCheminSurMnt, kLaisseDonnees, kAnalyseTerrain, "drape un chemin sur le modèle de terrain", "Ecart maximum <0.1>|Chemin:"},
    {"C:PROJSURPTSMNT", lspProjSurPtsMnt, kLaisseDonnees, kAnalyseTerrain, "projette un élément sur les points du modèle", "Element a projeter:"},
    {"C:TRI_ALTI_PT", lspTriAltiPt, kLaisseDonnees, kAnalyseTerrain, "donne l'altitude du modèle aux points montrés", "Taille des textes  (0 pour ne pas reporter) <2.0>:|Point:"},
    {"C:APPROXPNT", lspApproxPnt, kLaisseDonnees, kAnalyseTerrain, "remplace l'altitude du sommet le plus proche du point montré par celle que ses voisins donnent (pondérée par les distances)", "Point|Poids des distances <2.0> :|Remplacer altitude point (…) par […]"},
    {"C:CacheTri", lspCacheTri, kLaisseDonnees, kAnalyseTerrain, "cache les triangles montrés", "Interieur du triangle a cacher:"},
    {"C:POLHIDE", lspPolHide, kLaisseDonnees, kAnalyseTerrain, "cache les triangles intérieurs à une polyligne (sa partie sur le modèle ; dit les triangles et les sommets ajoutés)", "Selectionnez le contour"},
    {"C:HIDEALLTRIS", lspHideAllTris, kLaisseDonnees, kAnalyseTerrain, "cache tous les triangles", ""},
    {"C:POLHIDEOUT", lspPolHideOut, kLaisseDonnees, kAnalyseTerrain, "cache les triangles extérieurs à une polyligne (sa partie sur le modèle ; dit les triangles et les sommets ajoutés)", "Selectionnez le contour"},
    {"C:QVOLUMECALC", lspQVolumeCalc, kLaisseDonnees, kAnalyseTerrain, "dessine la courbe des volumes de déblai et de remblai par altitude dans un contour du modèle", "Selectionnez le contour|Position"},
    {"C:LOADDATA", lspLoadData, kChangeDonnees, kModeleTerrain, "lit les données du module depuis le dessin", ""},
    {"C:LoadPrj", lspLoadPrj, kChangeDonnees, kModeleTerrain, "lit un fichier projet (.DAT) ; les repères en plan d'un profil lu qui ne sont plus ceux de ses points cotés sont redessinés, ceux d'un profil que le projet n'a pas sont effacés, et la commande le dit ; les planches dessinées avant d'un profil dont le projet change l'axe ou les points cotés restent, dites avec leur emplacement (DessTous les remplace) ; UNDO rend les profils, pas les modèles de terrain, et le dit", "Nom du fichier projet <…> :"},
    {"C:LoadTri", lspLoadTri, kLaisseDonnees, kModeleTerrain, "lit une triangulation (.TRI)", "Lecture fichier triangulation <…> :"},
    {"C:COMPAREMNT", lspCompareMnt, kLaisseDonnees, kAnalyseTerrain, "compare deux modèles de terrain (déblais, remblais ; le rapport nomme les modèles et donne les totaux, demande avant de remplacer un rapport)", "Créer un fichier de sorties Oui / Non [Non]|Modele 1|Modele 2|Confirmez vous Oui / Non [Oui] (quand le deuxième modèle a les triangles les plus petits)"},
    {"C:3DDIST", lsp3DDist, kLaisseDonnees, kAnalyseTerrain, "distance 3D, distance plane, pente et écarts entre deux points du modèle", "Distance de :|… Jusque : (le second point, sur la même ligne)"},
    {"C:Affine_Tri", lspAffineTri, kLaisseDonnees, kAnalyseTerrain, "affine la triangulation", "Distance max de triangulation:"},
    {"C:UNLOADDATA", lspUnloadData, kChangeDonnees, kModeleTerrain, "efface les données du module enregistrées dans le dessin (sans rien enregistrer ; les modèles et profils en cours restent)", ""},
    {"C:COUPERENTITE", lspCouperEntite, kLaisseDonnees, kAnalyseTerrain, "coupe des entités par le contour du modèle", "Selectionnez l'element à couper :"},
    {"C:AddTri", lspAddTri, kLaisseDonnees, kAnalyseTerrain, "ajoute des triangles au modèle", "Point 1 :, Point 2 :, Point 3 : — Selectionnez soit un point, soit un block contenant une altitude: (une fois par sommet)"},
    {"C:ENTREESTERRE", lspEntreesTerre, kLaisseDonnees, kAnalyseTerrain, "dessine les entrées en terre du modèle", "Point de depart:|Point d'arrivee:|Cote Z:|Pas d'interpolation <1.00>|Direction:|Pente en deblais (exprimee en %) <100 %>:|Pente en remblais (exprimee en %) <150 %>:"},
    {"C:EXPORTTOPTRAV", lspExportToPtrav, kChangeDonnees, kProfilsEnLong, "exporte le terrain du profil courant pour les profils en long ou en travers", "Largeur à prélever <…>|Export pour profils en Long ou en Travers <Travers> :|Nom du fichier des coupes <…> :"},
    {"C:EXPORTTOPL", lspExportToPl, kChangeDonnees, kProfilsEnLong, "dialogue « Exportation vers Profil en Long » : exporte le profil courant vers le dessin des profils", ""},
    {"C:TriangulFNXYZ", lspTriangulFNXYZ, kLaisseDonnees, kAnalyseTerrain, "triangule un fichier de points « numéro x y z »", "Fichier de points a charger <…> :"},
    {"C:TriangulFXYZ", lspTriangulFXYZ, kLaisseDonnees, kAnalyseTerrain, "triangule un fichier de points « x y z »", "Fichier de points a charger <…> :"},
    {"C:DLGPROFILS", lspDlgProfils, kChangeDonnees, kProfilsEnLong, "dialogue « Profils » : gestion des profils de travail", ""},
    {"C:GERERMNT", lspGererMnt, kLaisseDonnees, kModeleTerrain, "dialogue « Modeles TN » : gestion des modèles de terrain (deux modèles n'ont jamais le même nom ; Supprimer demande d'abord)", ""},
    {"C:REVERTTRI", lspRevertTri, kLaisseDonnees, kAnalyseTerrain, "inverse la visibilité des triangles : les cachés deviennent visibles, les visibles cachés", ""},
    {"C:Tn3DMaille", lspTn3DMaille, kLaisseDonnees, kAnalyseTerrain, "dessine le modèle en maillage 3D", "Coin 1:|Coin 2:|Pas de la grille sur X (min=…) <…>|Pas de la grille sur Y (min=…) <…>|Altitude de reference <…>:|Facteur d'echelle verticale <2.5>:"},
    {"C:INJLICAR", lspInjLicar, kLaisseDonnees, kAnalyseTerrain, "injecte des lignes caractéristiques dans le modèle", "Sélectionnez les lignes caractéristiques — Choix des objets :"},
    {"C:EDITNUMEROT", lspEditNumerot, kChangeDonnees, kProfilsEnLong, "dialogue « Numérotation » : édite la numérotation des points cotés du profil courant ; les repères en plan suivent ; les planches dessinées avant qui ne montrent plus ses points cotés restent, dites avec leur emplacement (DessTous les remplace)", ""},
    {"C:MDLNUMEROT", lspMdlNumerot, kChangeDonnees, kProfilsEnLong, "dialogue « Numérotation » : modèle de numérotation des points cotés", ""},
    {"C:ALLTRISVISIBLES", lspAllTrisVisibles, kLaisseDonnees, kAnalyseTerrain, "rend tous les triangles visibles", ""},
    {"C:RenumPtrav", lspRenumPtrav, kChangeDonnees, kProfilsEnTravers, "renumérote les profils en travers du profil courant (les libellés tapés gardés, leurs numéros sautés) ; les repères en plan suivent ; les planches dessinées avant qui ne montrent plus ses points cotés restent, dites avec leur emplacement (DessTous les remplace)", ""},
    {"C:ParamVisu", lspParamVisu, kLaisseDonnees, kProfilsEnLong, "dialogue « paramvrel » : paramètres de visualisation du profil", ""},
    {"C:Permut", lspPermut, kLaisseDonnees, kAnalyseTerrain, "permute la diagonale de deux triangles voisins", "Cliquer a cote de l'arete a permuter:"},
    {"C:VoirPlong", lspVoirPlong, kChangeDonnees, kProfilsEnLong, "montre le profil en long du profil courant ; une ligne de terrain qui n'est plus celle de son MNT (triangulé à nouveau, modifié ou supprimé depuis son prélèvement) est dessinée telle quelle et la commande le dit, en nommant PrelevAltis", "Emplacement du profil|Plan de comparaison zmin=… <…>|Echelle verticale <10.0>"},
    {"C:PROJETERSURMNT", lspProjeterSurMnt, kLaisseDonnees, kProfilsEnLong, "projette des entités sur le modèle de terrain", "Selectionnez une ligne ou une polyline SVP:"},
    {"C:LIMITESTN", lspLimitesTn, kLaisseDonnees, kAnalyseTerrain, "dessine le contour du modèle en polyligne 2D", ""},
    {"C:LIMITESTN3D", lspLimitesTn3d, kLaisseDonnees, kAnalyseTerrain, "dessine le contour du modèle en polyligne 3D", ""},
    {"C:LIREALTI", lspLireAlti, kLaisseDonnees, kAnalyseTerrain, "lit l'altitude du modèle aux points montrés", "Point a actualiser — Selectionnez soit un point, soit un block contenant une altitude:"},
    {"C:SavePrj", lspSavePrj, kChangeDonnees, kModeleTerrain, "écrit le fichier projet (.DAT) ; un fichier qui existe n'est remplacé qu'après « oui », et jamais par un projet vide", "Nom du fichier projet <…> :"},
    {"C:SAVEDATA", lspSaveData, kChangeDonnees, kModeleTerrain, "enregistre les données du module dans le dessin", ""},
    {"C:SaveTri", lspSaveTri, kLaisseDonnees, kModeleTerrain, "écrit la triangulation dans un fichier (.TRI) ; un fichier qui existe n'est remplacé qu'après « oui », un modèle sans triangle n'est pas écrit", "Sauvegarde fichier triangulation <…> :"},
    {"C:POLDELTRIS", lspPolDelTris, kLaisseDonnees, kAnalyseTerrain, "supprime les triangles intérieurs à une polyligne (sa partie sur le modèle ; dit les triangles et les sommets ajoutés)", "Selectionnez le contour"},
    {"C:Deltri", lspDeltri, kLaisseDonnees, kAnalyseTerrain, "supprime les triangles montrés", "Interieur du triangle a supprimer:"},
    {"C:REMOVEHIDDEN", lspRemoveHidden, kLaisseDonnees, kAnalyseTerrain, "supprime les triangles cachés et les points qu'ils étaient seuls à utiliser, en les comptant", ""},
    {"C:POLDELOUT", lspPolDelOut, kLaisseDonnees, kAnalyseTerrain, "supprime les triangles extérieurs à une polyligne (sa partie sur le modèle ; dit les triangles et les sommets ajoutés)", "Selectionnez le contour"},
    {"C:TN3DFACES", lspTn3DFaces, kLaisseDonnees, kAnalyseTerrain, "dessine en faces 3D les modèles cochés dans le dialogue « Choisissez »", ""},
    {"C:3DTRITN", lsp3DTriTN, kLaisseDonnees, kAnalyseTerrain, "dessine la triangulation en faces 3D, sur le calque donné, qu'elle rend courant et le dit", "Nom du layer ou mettre la PMESH:<PMESH>|Z de reference:<…>|Facteur d'echelle des Z <2.0>"},
    {"C:Triangul", lspTriangul, kLaisseDonnees, kAnalyseTerrain, "triangule les points et stations choisis", "Supprimer triangulation actuelle Oui/Non <Non> (quand le modèle est déjà triangulé)|Selectionnez les points et les stations : — Choix des objets : (sans triangulation, ou après Oui)"},
    {"C:VOIRTRIANGULATION", lspVoirTriangulation, kLaisseDonnees, kAnalyseTerrain, "redessine le modèle de terrain", ""},
    {"C:Vtri", lspVtri, kLaisseDonnees, kAnalyseTerrain, "montre les triangles du modèle", ""},
    {"C:Vniv", lspVniv, kLaisseDonnees, kAnalyseTerrain, "montre les courbes de niveau du modèle", ""},
    {"C:POSTVREL", lspPostVrel, kLaisseDonnees, kAnalyseTerrain, "dialogue « Courbes de niveau » : les courbes de niveau du modèle courant, dessinées avec leurs étiquettes", "Dessiner quand même ? Oui/Non <Non> (au-delà de 100000 polylignes ou étiquettes)"},
    {"C:OPTIMTRI", lspOptimTri, kLaisseDonnees, kAnalyseTerrain, "optimise la triangulation", ""},
    {"C:OPTIONSSAUVEGARDEDATA", lspOptionsSauvegardeData, kChangeDonnees, kModeleTerrain, "dialogue « Gestion des données » : options d'enregistrement des données", ""},
};
// The element count of the table, taken at compile time from the array's size, must equal
// kNombreFonctionsVrel, so adding or dropping a row without changing that constant stops the
// build. The check sees only the count. Because a row's position is its function code, inserting a
// row in the middle shifts the code of every row after it. Removing one row and adding another
// elsewhere keeps the count, so it passes the check, yet it still renumbers the rows in between.
// Rows keep their codes only when every row before them stays in place.
static_assert(sizeof kFonctions / sizeof kFonctions[0] == kNombreFonctionsVrel);
// nomsDistincts runs at compile time over the whole table, as a static_assert requires, so it has
// to stay a constexpr function. If it returns false for any set of rows, the build stops before
// the table can be registered with the host. Its check covers the full table, including the "C:"
// command rows, the "c:" rows and the bare LISP names such as PLVERSAXE and lspGetPlong.
static_assert(nomsDistincts(kFonctions));

// The table is built once, from the array above, and is const, so its rows cannot change while the
// plug-in runs. The array has static storage and lives as long as the program, so the table may
// keep referring to it. Being in the unnamed namespace, neither kFonctions nor kTable can be
// reached by name from another file.
const tableFonctionsLisp kTable(kFonctions);

}  // namespace

// This is the one way for other files to get at the table. It hands out a const reference to the
// same file-local object on every call, so callers all see the same rows and cannot change them. A
// function's code is its row's position in kFonctions, and it stays that way whichever caller
// reads it.
const tableFonctionsLisp& fonctionsLispVrel() { return kTable; }
