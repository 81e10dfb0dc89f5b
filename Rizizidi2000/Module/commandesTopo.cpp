// The command table of the survey points, each row with its help.
#include "commandesTopo.h"

#include "MoindresCarres/CDlgMoindresCarres.h"
#include "app/cmdstack.h"
#include "app/rxapp.h"
#include "Polygonales/commandesCalculs.h"
#include "Topo/Commandes/commandesPoints.h"
#include "ed/output.h"
#include "Topo/Outils/jigRectangle.h"
#include "annulationTablesPoints.h"
#include "descriptionsFonctions.h"

namespace {

// A command's body run inside the guard that takes its changes to the point tables back with
// the drawing's UNDO (and puts back what an UNDO took before it reads them): the only function a
// row takes, so that no command goes without it.
struct corpsAvecAnnulation {
  AcRxFunctionPtr fonction;
};

template <AcRxFunctionPtr corps>
void executerAvecAnnulation() {
  annulationTablesPoints tables;
  corps();
}

template <AcRxFunctionPtr corps>
consteval corpsAvecAnnulation avecAnnulation() {
  return {executerAvecAnnulation<corps>};
}

// One command: its name, the host's flags, its body and its help; `estDisponible` false for a
// command whose body says it is not done in this version (declared so to the host). Built while
// compiling: a row without its help, or whose body does not go through the guard, does not
// compile.
struct commandeTopo {
  consteval commandeTopo(const char* nomCommande, int32_t drapeauxHote, corpsAvecAnnulation corps,
                         sousSysteme categorie, const char* description, const char* invites, bool estDisponible = true)
      : nom(nomCommande),
        drapeaux(drapeauxHote),
        fonction(corps.fonction),
        aide(categorie, description, invites),
        disponible(estDisponible) {}

  const char* nom;
  int32_t drapeaux;
  AcRxFunctionPtr fonction;
  descriptionFonction aide;
  bool disponible;
};

constexpr int32_t kPickFirst = ACRX_CMD_USEPICKSET;
constexpr int32_t kTransparente = ACRX_CMD_TRANSPARENT;

// Help prompts: "" when it asks nothing at the command line (a dialog).
constexpr commandeTopo kCommandes[] = {
    {"CARROYAGE", kPickFirst, avecAnnulation<commandeCarroyage>(), kPointsTopo, "dessine un carroyage dans les polylignes choisies (dialogue « Dessin de carroyage » : pas, croix, textes ; son bouton Sélectionner fait choisir les polylignes)", "Selectionnez les polylines à carroyer — Choix des objets : (bouton Sélectionner du dialogue)"},
    {"VCODIFICATION", kTransparente, avecAnnulation<commandeVcodification>(), kPointsTopo, "édite la codification des points (dialogue « Table codification » : codes, libellés, blocs ; le bouton du bloc d'un code en demande le fichier)", "Fichier à utiliser <…> :"},
    {"COORDSXYZ", ACRX_CMD_MODAL, avecAnnulation<commandeCoordsXYZ>(), kPointsTopo,
     "dialogue « Points en XYZ » : une liste de points lue de fichiers « nom X Y [Z [code [observation]]] » "
     "(menu Table : Charger, Fusionner, Sauvegarder), renumérotée, puis placée dans la table courante (menu "
     "Points : Placer dans le dessin, Renuméroter)",
     ""},
    {"CORRPOLFERMEE", ACRX_CMD_MODAL, avecAnnulation<commandeCorrPolFermee>(), kCalculsTopo,
     "calcule et compense une polygonale fermée : dialogue « Correction de polygonale fermée », station de départ "
     "(Numéro, X, Y, Z, Nord : gisement du premier côté), une ligne par côté (Ajouter, Enlever !), Calculer ! "
     "(rapport), Placer !!! (stations dans la table courante), Sauvegarder et Charger (fichier .obs)",
     ""},
    {"CORRPOLOUVERTE", ACRX_CMD_MODAL, avecAnnulation<commandeCorrPolOuverte>(), kCalculsTopo,
     "calcule et compense une polygonale ouverte : dialogue « Correction Polygonale ouverte », stations de départ "
     "et d'arrivée avec leurs gisements de référence (Cal les calcule), Dernier Angle, une ligne par côté (Ajouter, "
     "Enlever !), Calculer ! (rapport), Placer !!! (stations dans la table courante), Sauvegarder et Charger "
     "(fichier .obs)",
     ""},
    {"CORRMCARRES", ACRX_CMD_MODAL, avecAnnulation<commandeMoindresCarres>(), kCalculsTopo,
     "compense un réseau par les moindres carrés : dialogue « Moindres carrés », Données (fichier .mc), Solution "
     "puis Itérer (coordonnées en plan), Altitudes, Poids (formules, fichier .fmc), Placer !!! (points calculés) "
     "et Placer Canevas (points fixes) dans la table courante",
     ""},
    {"IMPORTGSI", ACRX_CMD_MODAL, avecAnnulation<commandeImportGsi>(), kCalculsTopo,
     "lit un fichier d'observations GSI : dialogue « Import GSI », l'icône choisit le fichier, Analyser le traduit "
     "en clair (stations, angles, distances, codes) ; rien n'est ajouté au dessin",
     ""},
    {"RECT3PT", kTransparente | kPickFirst, avecAnnulation<commandeRect3pt>(), kPointsTopo, "dessine un rectangle par trois points", "Origine:|Rotation|Origine Rotation Diagonale <Point sur le côté opposé>|Origine Rotation Cote <Point sur le côté opposé> (après Diagonale)"},
    {"IMPORTPOINTS", kPickFirst, avecAnnulation<commandeImportPoints>(), kPointsTopo, "ajoute à la table courante des points pris sur des entités du dessin (dialogue « Points du dessin » : bouton Importer, les sortes d'entités, puis leur choix)", "Choix des objets : (bouton Importer, après le choix des sortes d'entités)"},
    {"EXPORTPOINTS", kPickFirst, avecAnnulation<commandeExportPoints>(), kPointsTopo, "exporte les points de la table courante dans un fichier texte ou HTML (dialogue « Points du dessin » : filtre par code, bouton Exporter)", ""},
    {"TABLEXYZ", kPickFirst, avecAnnulation<commandeTableXYZ>(), kPointsTopo, "dessine le tableau des coordonnées des points (dialogue « Points du dessin » : bouton Table XYZ, ses paramètres, puis la position du tableau)", "Position de la table des coordonnées"},
    {"MAJPOINTS", kPickFirst, avecAnnulation<commandeMajPoints>(), kPointsTopo, "reprend dans les tables ce que le dessin a changé, et rien d'autre : bloc déplacé ou effacé, numéro, altitude ou code retapé, point par point (dialogue « Points du dessin », bouton Rafraîchir)", ""},
    {"PTSEN3D", ACRX_CMD_MODAL, avecAnnulation<commandePtsEn3d>(), kPointsTopo, "place un point du dessin (POINT) à chaque point de la table courante qui a une altitude, et nomme les autres", ""},
};
static_assert(nomsDistincts(kCommandes));

}  // namespace

int enregistrerCommandesTopo() {
  AcEdCommandStack* commandes = acedRegCmds;
  if (commandes == nullptr) return 0;
  int resultat = 1;
  for (const commandeTopo& c : kCommandes) {
    decrireFonction(c.nom, c.aide);  // for HELP
    if (!c.disponible) zrDeclareUnavailable(c.nom);
    if (commandes->addCommand(RIZIZIDI_GROUPE_COMMANDES_TOPO, c.nom, c.nom, c.drapeaux, c.fonction) == Acad::eOk)
      continue;
    acutPrintf("\nCommande %s non enregistrée.", c.nom);
    resultat = 0;
  }
  return resultat;
}

void retirerCommandesTopo() {
  if (AcEdCommandStack* commandes = acedRegCmds) commandes->removeGroup(RIZIZIDI_GROUPE_COMMANDES_TOPO);
}
