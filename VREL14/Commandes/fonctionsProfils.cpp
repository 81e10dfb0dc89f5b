// The profile LISP functions: thin bodies over the current profile, the current terrain model and
// the profile engines; the supplementary models' list and the project checklist.
#include "fonctionsProfils.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "Alignements/axeEnPlanDessin.h"
#include "CDlgChoix.h"
#include "Donnees/donneesDessin.h"
#include "core/ads.h"
#include "db/dbcurve.h"
#include "db/dbmain.h"
#include "db/entlist.h"
#include "ed/hostcommands.h"
#include "ed/output.h"
#include "ed/userio.h"
#include "Terrain/listeModelesTerrainDessin.h"
#include "Profil/dialoguesProfils.h"
#include "Ptrav/calcul/etatProjet.h"
#include "LienProfil/calcul/marqueProfil.h"
#include "Profil/calcul/mntSupplementaires.h"
#include "Profil/calcul/echantillonnageTn.h"
#include "Profil/calcul/placementStations.h"
#include "Terrain/calcul/modeleTerrain.h"
#include "Ptrav/calcul/etudePtrav.h"
#include "Profil/profilTravailDessin.h"
#include "Ptrav/planchesPtravDessin.h"
#include "Ptrav/profilPtravDessin.h"
#include "suiviCalculHote.h"
#include "texteUtil.h"
#include "ui/commdlg.h"
#include "ui/dcl.h"

profilTravail* profilEnCours() {
  // Null when the drawing has no profile list, as well as when the list has no current profile.
  return donneesCourantes.profils != nullptr ? donneesCourantes.profils->getProfilCourant() : nullptr;
}

profilTravail* profilCourantOuAlerte() {
  profilTravail* profil = profilEnCours();
  // The alert is the only difference with profilEnCours: callers that get null stop without saying
  // more.
  if (profil == nullptr) acedAlert("\nPas de profil en cours");
  return profil;
}

// The drawing's last entity at construction is kept as the point from which nombre counts;
// entities created afterwards follow it in the database.
entitesAjoutees::entitesAjoutees() {
  ads_name dernier = {0, 0};
  if (acdbEntLast(dernier) == RTNORM) {
    dernier_[0] = dernier[0];
    dernier_[1] = dernier[1];
  }
}

// Walks the entities after the kept one with acdbEntNext and counts them, skipping VERTEX, ATTRIB
// and SEQEND records, so an old-style polyline with three vertices (POLYLINE, 3 VERTEX, SEQEND)
// counts once.
int entitesAjoutees::nombre() const {
  ads_name courante = {dernier_[0], dernier_[1]};
  ads_name suivante = {0, 0};
  int n = 0;
  while (acdbEntNext(courante, suivante) == RTNORM) {
    resbuf* donnees = acdbEntGet(suivante);
    const resbuf* genre = donnees;
    while (genre != nullptr && genre->restype != 0) genre = genre->rbnext;
    const std::string nom = genre != nullptr && genre->resval.rstring != nullptr ? genre->resval.rstring : "";
    // The name is copied into a std::string first, so the entity data can be released before the
    // comparison.
    acutRelRb(donnees);
    if (nom != "VERTEX" && nom != "ATTRIB" && nom != "SEQEND") ++n;
    courante[0] = suivante[0];
    courante[1] = suivante[1];
  }
  return n;
}

namespace {

// False for a null model as well as for a model with no triangles; every sampling below checks
// this first.
bool aDesTriangles(const modeleTerrain* mnt) { return mnt != nullptr && mnt->tin().nbTriangles() > 0; }

// Samples ground line i of the profile from the model, with the host's messages and break key.
int echantillonner(profilTravail& profil, int i, modeleTerrain& mnt) {
  messagesCalculHote messages;
  suiviCalculHote suivi;
  return calculerTn(profil, i, mnt, messages, &suivi);
}

// What placerStations was answered.
struct choixStations {
  double dmax = 0.0;
  int mode = 0;
};

// The mode's name as its prompt shows it.
const char* nomModeRepartition(int mode) {
  // Used by C:FindPtrav's summary; any value that is not one of the three first modes prints as
  // "Distance exacte".
  switch (mode) {
    case REPARTITION_EXACTE: return "Exacte";
    case REPARTITION_PROPORTIONNELLE: return "Proportionnelle";
    case REPARTITION_LONGUEUR_FIXE: return "Longueur Fixe";
    default: return "Distance exacte";
  }
}

// C:FindPtrav on a profile: the spacing and the mode asked, then the former stations replaced by
// those placed. False, the stations left as they were, when the person did not answer.
// The stations the placement merged, and the key points it kept that close, each by its chainage.
void direStationsProches(const stationsProches& proches, double origine) {
  // Chainages are held relative to the profile and printed with its origin added: origin 1000,
  // removed 250.3, kept 250.0 prints 1250.3 removed at 0.3 from 1250.0.
  for (const auto& [retiree, gardee] : proches.retirees)
    acutPrintf("\nPoint coté %.4f retiré : à %.4f du point coté %.4f (moins de %.2f), leurs profils en travers seraient "
               "presque confondus.",
               origine + retiree, std::fabs(gardee - retiree), origine + gardee, kEcartStationsProches);
  // Key points are kept even when they are this close; the gap printed is b - a, so a is expected
  // before b.
  for (const auto& [a, b] : proches.gardees)
    acutPrintf("\nAttention : les points cotés %.4f et %.4f, deux points clés, ne sont qu'à %.4f l'un de l'autre "
               "(moins de %.2f) : supprimez-en un par PLANGREP si leurs profils en travers font double emploi.",
               origine + a, origine + b, b - a, kEcartStationsProches);
}

bool placerStations(profilTravail& profil, choixStations* reponses = nullptr) {
  double dmax = 0.0;
  for (;;) {
    // Cancel or an empty answer returns false here, before the stations are touched.
    if (acedGetDist(nullptr, "\nDistance maximale entre les points cotés : ", &dmax) != RTNORM) return false;
    // A spacing of nothing, or one far too small for the profile's length, would place stations
    // without end.
    if (dmax > kEspacementMinimal && profil.longueur() / dmax <= kStationsMaximales) break;
    // When the profile's length sets a floor above the general minimum, the refusal names that
    // floor and the station limit; otherwise only the general minimum.
    if (espacementMinimal(profil) > kEspacementMinimal)
      zrRefuseInput("\nLa distance doit être d'au moins %g : %d profils en travers au plus sur %g.",
                 espacementMinimal(profil), kStationsMaximales, profil.longueur());
    else
      zrRefuseInput("\nLa distance doit être supérieure à %g.", kEspacementMinimal);
  }
  // The words the prompt shows are taken as they stand, the keywords' short forms too.
  int mode = 0;
  while (mode == 0) {
    // RSG_OTHER lets a word outside the keywords come back as RTNORM, so it reaches
    // modeRepartitionDepuisMot; 0 from it means unknown and the question is asked again.
    acedInitGet(RSG_OTHER, "Exacte Proportionnelle Longueur Dist");
    char mot[133] = "";
    const int r = acedGetKword(
        "\nMode de répartition (Exact / Proportionnelle / Longueur Fixe / Distance exacte) : <Proportionnelle> ", mot);
    if (r == RTCAN) return false;
    // Enter takes the default shown in brackets, the proportional mode.
    if (r == RTNONE) {
      mode = REPARTITION_PROPORTIONNELLE;
    } else if (r == RTNORM) {
      mode = modeRepartitionDepuisMot(mot);
      if (mode == 0) zrRefuseInput("\nMode de répartition « %s » inconnu : répondez %s.", mot, kMotsRepartition);
    } else {
      return false;
    }
  }
  // The former stations are cleared only once both answers are in, so a cancel at either question
  // leaves them as they were.
  profil.modifierPointsCotes().vider();
  // Key points from the ground and project elevation lines are added for the exact and
  // proportional modes only; plan key points for every mode but the exact distance.
  if (mode != REPARTITION_LONGUEUR_FIXE && mode != REPARTITION_DISTANCE) {
    for (int i = 0; i < profil.nbElevationsTn(); ++i) ajouterReperesElevation(profil, *profil.getElevationTn(i));
    ajouterReperesElevation(profil, *profil.getElevationProjet());
  }
  if (mode != REPARTITION_DISTANCE) ajouterReperesPlan(profil);
  placerPtrav(profil, dmax, mode);
  // Stations that the placement left too close are merged, and what was removed or kept is
  // reported at the origin's chainages.
  direStationsProches(fusionnerStationsProches(profil.modifierPointsCotes()), profil.getPointsCotes().params.origine);
  if (reponses != nullptr) *reponses = {dmax, mode};
  return true;
}

// Ground line 0 of the profile: made from the current model when the profile has none and that
// model has triangles; otherwise the alert "\nTerrain non spécifié" and null.
axeElevation* ligneReference(profilTravail& profil) {
  if (axeElevation* ligne = profil.modifierElevationTn(0)) return ligne;
  modeleTerrain* courant = getModeleTerrainCourant();
  if (!aDesTriangles(courant)) {
    acedAlert("\nTerrain non spécifié");
    return nullptr;
  }
  // A profile with no ground line gets one built on the current model.
  return profil.ajouterElevationTn(*courant);
}

// The reference terrain of the profile has gone: with the person's word the current model takes
// its place everywhere the profile named it.
bool remplacerReference(profilTravail& profil, axeElevation& ligne, const modeleTerrain& courant) {
  messagesCalculHote refus;
  // A study that cannot be changed stops here with its reason, before any question is asked.
  etudePtrav* e = etudeModifiable(profil, &refus);
  if (e == nullptr) return false;
  const int reponse = MessageBox(nullptr,
                                 "Attention: Le MNT ayant servi de référence \npour le calcul de ce profil a été "
                                 "supprimé.\nDe ce fait, le Mnt courant va le remplacer\nLes profils en travers "
                                 "calculés, ainsi que les surfaces vont être perdues\nContinuer ?",
                                 "Alerte", MB_OKCANCEL | MB_ICONWARNING);
  if (reponse != IDOK) return false;
  // The old id is read before the line is rebuilt, since surfaces and dimensions still name it.
  const identifiant ancien = ligne.getIdentifiant();
  // The line keeps its name and now refers to the current model.
  ligne = axeElevation(ligne.getNom(), courant.id());
  // The computed sections were built on the removed model, so they are all dropped.
  e->modifierPtravCalcules().vider();
  for (elementACalculer& s : e->modifierSurfaces()) {
    if (s.idDessus == ancien) s.idDessus = courant.id();
    if (s.idDessous == ancien) s.idDessous = courant.id();
  }
  for (elementACoter& c : e->modifierCotations())
    if (c.idSource == ancien) c.idSource = courant.id();
  return true;
}

// What PrelevAltis sampled: the ground line's pieces, its extent along the alignment and its
// heights, or that the model gave no point under the alignment.
void direLigneTnPrelevee(const profilTravail& profil) {
  const axeElevation* ligne = profil.getElevationTn(0);
  if (ligne == nullptr) return;
  double debut = 0.0, fin = 0.0;
  // etendue false means the line holds no piece: the model gave no point under the alignment.
  if (!ligne->etendue(&debut, &fin)) {
    acutPrintf("\nLigne TN du profil %s vide : le MNT « %s » ne donne aucun point sous son tracé.",
               profil.getNom().GetString(), ligne->getNom().GetString());
    return;
  }
  // Starting at plus and minus infinity, the first element's ends set both bounds.
  double zmin = std::numeric_limits<double>::infinity(), zmax = -zmin;
  for (int i = 0; i < ligne->nbElements(); ++i) {
    const elementAxeElevation* e = ligne->getElement(i);
    // Both ends of each piece are taken, since a piece's highest or lowest point may be either
    // end.
    zmin = std::min({zmin, e->getZDebut(), e->getZFin()});
    zmax = std::max({zmax, e->getZDebut(), e->getZFin()});
  }
  acutPrintf("\nLigne TN du profil %s prélevée sur le MNT « %s » : %d segment(s), de %.3f à %.3f sur un tracé de "
             "%.3f, altitudes de %.3f à %.3f.",
             profil.getNom().GetString(), ligne->getNom().GetString(), ligne->nbElements(), debut, fin,
             profil.longueur(), zmin, zmax);
}

// Ground line 0 sampled again from its model (or the current one); `preleve` says whether it was.
int prelever(profilTravail& profil, bool* preleve = nullptr) {
  // preleve stays false on every path that does not reach the sampling.
  if (preleve != nullptr) *preleve = false;
  axeElevation* ligne = ligneReference(profil);
  // ligneReference has already given the alert.
  if (ligne == nullptr) return RTERROR;
  modeleTerrain* courant = getModeleTerrainCourant();
  // The line's model is looked up by the id the line carries, among the drawing's models.
  modeleTerrain* mnt =
      donneesCourantes.modeles != nullptr ? donneesCourantes.modeles->trouverParId(ligne->getIdentifiant()) : nullptr;
  if (mnt == nullptr) {
    // No current model, or a refused replacement, returns RTNORM without sampling; the line keeps
    // its old reference.
    if (courant == nullptr || !remplacerReference(profil, *ligne, *courant)) return RTNORM;
    mnt = courant;
  }
  if (!aDesTriangles(mnt)) {
    acedAlert("\nTerrain non spécifié");
    return RTERROR;
  }
  // The line is renamed after the model it is sampled from, which matters when the current model
  // has just replaced the old one.
  ligne->setNom(mnt->nom());
  const int echantillonne = echantillonner(profil, 0, *mnt);
  if (preleve != nullptr) *preleve = echantillonne != 0;
  return RTNORM;
}

// The profile whose plan alignment runs under the point of the curve nearest to the pick.
profilTravail* profilSousCourbe(const AcDbEntity* entite, const ads_point clic) {
  const AcDbCurve* courbe = AcDbCurve::cast(entite);
  if (courbe == nullptr || donneesCourantes.profils == nullptr) return nullptr;
  AcGePoint3d proche;
  // The pick is projected along Z onto the curve, so a pick in any plane finds the curve's nearest
  // point in plan.
  if (courbe->getClosestPointTo(AcGePoint3d(clic[0], clic[1], clic[2]), AcGeVector3d::kZAxis, proche) != Acad::eOk)
    return nullptr;
  const AcGePoint2d point(proche.x, proche.y);
  const listeProfils& liste = *donneesCourantes.profils;
  // The first profile, in list order, whose alignment has an element under the point is the one
  // returned.
  for (int i = 0; i < liste.nbProfils(); ++i)
    if (liste.getProfil(i)->getTrace().indiceElementSousPoint(point) != -1) return liste.getProfil(i);
  return nullptr;
}

// A profile not found in the list leaves the current index as it was.
void rendreCourant(const profilTravail* profil) {
  listeProfils& liste = *donneesCourantes.profils;
  for (int i = 0; i < liste.nbProfils(); ++i)
    if (liste.getProfil(i) == profil) liste.indiceCourant = i;
}

}  // namespace

int lspCreerProfil() {
  if (donneesCourantes.profils == nullptr) return RTERROR;
  acutPrintf("\n 1 .. Pour profil Standard");
  acutPrintf("\n 2 .. Pour profil Routes");
  int choix = 0;
  const int r = acedGetInt("\nVotre choix : ", &choix);
  // Only 1 or 2 is taken; a cancel ends silently, any other answer is said.
  if (r != RTNORM || (choix != 1 && choix != 2)) {
    if (r != RTCAN) acutPrintf("\nProfil non créé : le choix est 1 (Standard) ou 2 (Routes).");
    return RTNORM;
  }
  char nom[133] = "";
  if (acedGetString(1, "\nNom du profil à créer : ", nom) != RTNORM || nom[0] == '\0') {
    acutPrintf("\nProfil non créé : il lui faut un nom.");
    return RTNORM;
  }
  // Two profiles of one name could not be told apart (DLGPROFILS, the sheets, the exports).
  if (const profilTravail* existant = donneesCourantes.profils->trouverParNom(nom)) {
    zrGiveUp("\nProfil non créé : le profil « %s » existe déjà (DLGPROFILS le rend courant ou le supprime) ; "
                  "donnez un autre nom.",
                  existant->getNom().GetString());
    return RTNORM;
  }

  listeProfils& liste = *donneesCourantes.profils;
  // The former current index is kept so that a profile dropped below leaves the list as it was.
  const int ancien = liste.indiceCourant;
  // A copy of the drawing's settings as they are now: later changes to them reach new profiles
  // only.
  const parametresNumerotation numerotation =
      donneesCourantes.numerotation != nullptr ? *donneesCourantes.numerotation : parametresNumerotation();
  // The type stored is the choice less one: 1 gives 0 (Standard), 2 gives 1 (Routes).
  const int indice = liste.ajouterProfil(nom, choix - 1, numerotation);
  profilTravail& profil = *liste.getProfil(indice);
  int refus = 0;
  // refus receives the number of picks the alignment definition refused.
  definirTrace(profil, &refus);
  modeleTerrain* mnt = getModeleTerrainCourant();
  // Without an alignment element or a current model the new profile is removed again and the
  // former current profile restored.
  if (profil.getTrace().nbElements() == 0 || mnt == nullptr) {
    liste.supprimerProfil(indice);
    liste.indiceCourant = ancien;
    if (mnt == nullptr)
      acutPrintf("\nProfil %s non créé : le dessin n'a pas de modèle de terrain courant.", nom);
    else
      acutPrintf("\nProfil %s non créé : son tracé en plan n'a aucun élément (lignes, arcs, clothoides ou "
                 "polylignes choisis à \"Element a ajouter\", puis Quitter).", nom);
    return RTNORM;
  }
  // A pick refused may be a piece missing from the alignment: the profile is kept, not
  // announced as made, and the person is told where to look.
  char etat[96] = "créé";
  // Worked: two refused picks turn the state into "gardé malgré 2 élément(s) refusé(s)" in every
  // message below.
  if (refus > 0) std::snprintf(etat, sizeof etat, "gardé malgré %d élément(s) refusé(s)", refus);
  const auto direVerifier = [&] {
    if (refus > 0)
      acutPrintf("\nVérifiez son tracé (DessinerAxe) : DefProfil le refait, DLGPROFILS supprime le profil.");
  };
  // A model without triangles keeps the profile, with no ground line sampled.
  if (!aDesTriangles(mnt)) {
    acutPrintf("\nTerrain initial inconnu");
    acutPrintf("\nProfil %s %s sans altitudes TN : le modèle de terrain courant n'a pas de triangles.", nom, etat);
    direVerifier();
    return RTNORM;
  }
  if (profil.nbElevationsTn() == 0) profil.ajouterElevationTn(*mnt);
  echantillonner(profil, 0, *mnt);
  // Sampling gave no piece: the profile is kept without heights, and no station is placed.
  if (profil.getElevationTn(0)->nbElements() == 0) {
    acutPrintf("\nProfil %s %s sans altitudes TN ni points cotés.", nom, etat);
    direVerifier();
    return RTNORM;
  }
  // A refused placement or no station placed keeps the profile without stations; FindPtrav can
  // place them later.
  if (!placerStations(profil) || profil.getPointsCotes().nombre() == 0) {
    acutPrintf("\nProfil %s %s sans points cotés (FindPtrav les place).", nom, etat);
    direVerifier();
    return RTNORM;
  }
  // Stations are numbered along the alignment before their markers are drawn in plan.
  profil.modifierPointsCotes().renumeroter(profil.getTrace());
  dessinerReperesPlan(profil);
  acutPrintf("\nProfil %s %s : longueur %.3f, %d points cotés.", nom, etat, profil.longueur(),
             profil.getPointsCotes().nombre());
  direVerifier();
  return RTNORM;
}

int lspChoisirProfil() {
  ads_name nom = {0, 0};
  ads_point clic = {0, 0, 0};
  profilTravail* choisi = nullptr;
  if (donneesCourantes.profils != nullptr &&
      acedEntSel("\nSelectionnez le profil sur lequel vous voulez travailler :", nom, clic) == RTNORM) {
    AcDbObjectId id;
    acdbGetObjectId(id, nom);
    AcDbObjectPointer<AcDbEntity> entite(id, AcDb::kForRead);
    if (entite.openStatus() == Acad::eOk) {
      // The entity's extended data of the profile application decides how the profile is found.
      resbuf* donnees = entite->xData(kApplicationProfil);
      const marqueProfil marque = lireMarqueProfil(donnees);
      acutRelRb(donnees);
      // Data present names the profile when it carries one; present without a profile gives no
      // choice and the failure alert, with no geometric search.
      if (marque.presente) {
        if (marque.avecProfil) choisi = donneesCourantes.profils->trouverParId(identifiant(marque.idProfil));
      } else {
        // An entity without that data is taken as a curve: the profile whose alignment runs under
        // its nearest point is chosen.
        choisi = profilSousCourbe(entite.object(), clic);
      }
    }
  }
  if (choisi == nullptr) {
    acedAlert("\nEchec, \nessayez de charger le fichier projet contenant ce profil,\nOu recommencez ");
    return RTERROR;
  }
  rendreCourant(choisi);
  acutPrintf("\nProfil choisi: %s  Longueur = %.4f, Nombre de points cotés= %d", choisi->getNom().GetString(),
             choisi->longueur(), choisi->getPointsCotes().nombre());
  return RTNORM;
}

int lspDlgProfils() {
  if (donneesCourantes.profils == nullptr) return RTERROR;
  // No profile to manage: said, and the command gives up.
  if (donneesCourantes.profils->nbProfils() == 0) {
    acedAlert("\nPas de profils à gérer");
    return RTERROR;
  }
  dialogueProfils(*donneesCourantes.profils);
  return RTNORM;
}

int lspDefProfil() {
  profilTravail* profil = profilCourantOuAlerte();
  if (profil == nullptr) return RTERROR;
  // redefinirTrace answers 1 when the alignment was redefined; only then are the supplementary
  // lines sampled again.
  const bool nouveau = redefinirTrace(*profil) == 1;
  if (nouveau && donneesCourantes.modeles != nullptr) {
    // A new alignment: the supplementary ground lines sampled again on their own models, line 0
    // below as PrelevAltis does.
    messagesCalculHote messages;
    suiviCalculHote suivi;
    for (int i = 1; i < profil->nbElevationsTn(); ++i)
      reechantillonnerTn(*profil, i, *donneesCourantes.modeles, messages, &suivi);
  }
  const int r = prelever(*profil);
  // The stations stand elsewhere along a new alignment: the sheets drawn before are said.
  if (nouveau) direPlanchesAnterieures(*profil);
  return r;
}

int lspPrelevAltis() {
  profilTravail* profil = profilCourantOuAlerte();
  if (profil == nullptr) return RTERROR;
  bool preleve = false;
  const int r = prelever(*profil, &preleve);
  // The summary is printed only when sampling ran and reported a result.
  if (preleve) direLigneTnPrelevee(*profil);
  return r;
}

int lspDessinerAxe() {
  profilTravail* profil = profilCourantOuAlerte();
  if (profil == nullptr) return RTERROR;
  dessinerAxe(profil->getTrace());
  return RTNORM;
}

int lspLocaliserProfil() {
  profilTravail* profil = profilCourantOuAlerte();
  if (profil == nullptr) return RTERROR;
  const axeEnPlan& trace = profil->getTrace();
  if (trace.nbElements() == 0) {
    acedAlert("\nAxe en plan non défini");
    return RTERROR;
  }
  // The box of the elements' ends (an arc's bulge is not counted).
  double xmin = 1e300, ymin = 1e300, xmax = -1e300, ymax = -1e300;
  for (int i = 0; i < trace.nbElements(); ++i) {
    AcGePoint2d points[2];
    trace.getElement(i)->getPointDebut(points[0]);
    trace.getElement(i)->getPointFin(points[1]);
    for (const AcGePoint2d& p : points) {
      xmin = std::fmin(xmin, p.x);
      xmax = std::fmax(xmax, p.x);
      ymin = std::fmin(ymin, p.y);
      ymax = std::fmax(ymax, p.y);
    }
  }
  // A zero width or height (a single vertical or horizontal line) counts as 1 so the margin is
  // never nothing.
  const double largeur = xmax - xmin > 0.0 ? xmax - xmin : 1.0;
  const double hauteur = ymax - ymin > 0.0 ? ymax - ymin : 1.0;
  // A tenth of the box is added on each side: x from 0 to 200 gives a zoom window from -20 to 220.
  const ads_point bas = {xmin - 0.1 * largeur, ymin - 0.1 * hauteur, 0.0};
  const ads_point haut = {xmax + 0.1 * largeur, ymax + 0.1 * hauteur, 0.0};
  acedCommand(RTSTR, "_.ZOOM", RT3DPOINT, bas, RT3DPOINT, haut, 0);
  return RTNORM;
}

int lspFindPtrav() {
  profilTravail* profil = profilCourantOuAlerte();
  if (profil == nullptr) return RTERROR;
  // The count before placement is kept for the summary, both when placement is refused and when it
  // runs.
  const int avant = profil->getPointsCotes().nombre();
  choixStations choix;
  if (!placerStations(*profil, &choix)) {
    acutPrintf("\nPoints cotés inchangés : %d.", avant);
    return RTNORM;
  }
  acutPrintf("\n%d point(s) coté(s) placé(s) sur %.3f (%s, au plus %g entre deux) à la place des %d d'avant.",
             profil->getPointsCotes().nombre(), profil->longueur(), nomModeRepartition(choix.mode), choix.dmax, avant);
  // Placed stations are labelled "*" until they are numbered: said, since ExportCub's "Repère"
  // column and the plan markers show those labels.
  acutPrintf("\nLibellés « * » jusqu'à RenumPtrav, qui numérote les points cotés et nomme les points clés (CL1, MC1 "
             "...).");
  direPlanchesAnterieures(*profil);
  return RTNORM;
}

int lspPlanVRep() {
  profilTravail* profil = profilCourantOuAlerte();
  if (profil == nullptr) return RTERROR;
  // The markers drawn before are replaced, never doubled.
  const accordReperes a = accorderReperesPlan(*profil, true);
  if (!a.groupe) {
    dessinerReperesPlan(*profil);
    return RTNORM;
  }
  acutPrintf("\nRepères en plan du profil %s redessinés : %d point(s) coté(s), %d repère(s) d'avant effacé(s).",
             profil->getNom().GetString(), a.dessines, a.effaces);
  return RTNORM;
}

int lspRenumPtrav() {
  profilTravail* profil = profilCourantOuAlerte();
  if (profil == nullptr) return RTERROR;
  const int n = profil->getPointsCotes().nombre();
  if (n == 0) {
    acutPrintf("\nAucun point coté à renuméroter.");
    return RTNORM;
  }
  // A copy of the stations before renumbering: its labels are compared below and it is handed to
  // direPlanchesAnterieures.
  const listePointsCotes anciens = profil->getPointsCotes();
  std::vector<CString> avant;
  for (const pointCote& p : anciens.points) avant.push_back(p.getLibelle());
  profil->modifierPointsCotes().renumeroter(profil->getTrace());
  const listePointsCotes& stations = profil->getPointsCotes();
  int changes = 0;
  // Labels are compared station by station over the n stations counted before renumbering.
  for (int i = 0; i < n; ++i)
    if (stations.getAt(i).getLibelle() != avant[static_cast<size_t>(i)]) ++changes;
  // n is at least 1 here, so the first and last labels, new and old, exist.
  acutPrintf("\n%d point(s) coté(s) renuméroté(s), de « %s » à « %s » (avant : de « %s » à « %s ») : %d libellé(s) "
             "changé(s).",
             n, stations.getAt(0).getLibelle().GetString(), stations.getAt(n - 1).getLibelle().GetString(),
             avant.front().GetString(), avant.back().GetString(), changes);
  direPlanchesAnterieures(*profil, anciens);
  return RTNORM;
}

int lspEditNumerot() {
  profilTravail* profil = profilCourantOuAlerte();
  if (profil == nullptr) return RTERROR;
  // A copy taken before the dialog, for the sheets report after it.
  const listePointsCotes avant = profil->getPointsCotes();
  editerNumerotation(profil->modifierPointsCotes().params);
  // The markers follow the settings, also when the dialog was cancelled.
  renumeroterReperes(*profil);
  // A new origin or labels: the sheets drawn before show the former ones.
  direPlanchesAnterieures(*profil, avant);
  return RTNORM;
}

int lspMdlNumerot() {
  if (donneesCourantes.numerotation == nullptr) return RTERROR;
  // These are the drawing's settings, which lspCreerProfil copies into each new profile; existing
  // profiles keep their own.
  editerNumerotation(*donneesCourantes.numerotation);
  return RTNORM;
}

int lspAxeMntSupp() {
  profilTravail* profil = profilEnCours();
  if (profil == nullptr || donneesCourantes.modeles == nullptr) {
    acutPrintf("\nPas de profil en cours : aucun modèle supplémentaire n'est prélevé.");
    return RTERROR;
  }
  const listeModelesTerrain& modeles = *donneesCourantes.modeles;
  choixMntSupplementaires choix;
  // Two states end with a warning box and RTNORM; only an available choice goes on to the dialog.
  switch (preparerChoixMntSupplementaires(*profil, modeles, choix)) {
    case etatChoixMnt::aucunMntSupplementaire:
      MessageBox(nullptr, "Aucun Modele de terrain supplémentaire disponible", "Erreur", MB_OK | MB_ICONWARNING);
      return RTNORM;
    case etatChoixMnt::aucuneLigneTn:
      MessageBox(nullptr, "Aucun Modele de terrain n'a été défini pour cet axe", "Erreur", MB_OK | MB_ICONWARNING);
      return RTNORM;
    case etatChoixMnt::disponible:
      break;
  }
  CStringArray items;
  CWordArray etats;
  // Names and checks are filled in the same order, so index k in the dialog is index k in the
  // prepared choice.
  for (size_t k = 0; k < choix.noms.size(); ++k) {
    items.Add(choix.noms[k]);
    etats.Add(choix.coches[k] ? 1 : 0);
  }
  // The supplementary ground lines named, as the profile holds them.
  const auto lignesSupplementaires = [profil] {
    std::string noms;
    for (int i = 1; i < profil->nbElevationsTn(); ++i)
      noms += std::string(i > 1 ? ", " : " : ") + profil->getElevationTn(i)->getNom().GetString();
    return std::to_string(profil->nbElevationsTn() - 1) + noms;
  };
  if (!chooseItems(&items, &etats, "Choisir la liste des MNT supplémentaires", "Choisissez")) {
    acutPrintf("\nChoix annulé : lignes TN supplémentaires inchangées (%s).", lignesSupplementaires().c_str());
    return RTNORM;
  }
  std::vector<bool> coches;
  for (int k = 0; k < etats.GetSize(); ++k) coches.push_back(etats[k] != 0);
  messagesCalculHote messages;
  suiviCalculHote suivi;
  // Computed before applying, by comparing the checks returned with those offered.
  const bool change = coches != choix.coches;
  appliquerChoixMntSupplementaires(*profil, modeles, choix, coches, messages, &suivi);
  acutPrintf(change ? "\nLignes TN supplémentaires du profil %s prélevées à nouveau (%s)."
                    : "\nLignes TN supplémentaires du profil %s inchangées (%s).",
             profil->getNom().GetString(), lignesSupplementaires().c_str());
  return RTNORM;
}

int lspChecklist() {
  int fichier = -1;
  // The dialog file is looked for among the support files; a failed load or a negative handle ends
  // the command.
  if (ads_load_dialog(getSupportFilePath("chklist.dcl"), &fichier) != RTNORM || fichier < 0) {
    acutPrintf("\nEchec ouverture boite de dialogue");
    return RTERROR;
  }
  ads_hdlg dialogue = nullptr;
  // A missing dialog definition unloads the file already loaded before returning.
  if (ads_new_dialog("chklist", fichier, NULLCB, &dialogue) != RTNORM || dialogue == nullptr) {
    ads_unload_dialog(fichier);
    acutPrintf("\nDefintion de la boite  de dialogue Checklist introuvable");
    return RTERROR;
  }
  ads_start_list(dialogue, "action", LIST_NEW, 0);
  // The checklist's lines are computed from the drawing's current state, one list entry each.
  for (const std::string& ligne : lignesChecklist(etatDessinCourant())) ads_add_list(ligne.c_str());
  ads_end_list();
  int statut = 0;
  ads_start_dialog(dialogue, &statut);
  // The file is unloaded once the modal dialog has ended.
  ads_unload_dialog(fichier);
  return RTNORM;
}
