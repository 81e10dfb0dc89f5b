// The cross-section LISP functions: the project state checked, the current profile's set computed
// or its results table written to a file or the clipboard. Thin over the engines of this folder.
#include "fonctionsPtrav.h"

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Donnees/donneesDessin.h"
#include "bornesStockage.h"
#include "compat/paths.h"
#include "core/ads.h"
#include "debugUtil.h"
#include "dialogueUtil.h"
#include "ed/output.h"
#include "ed/userio.h"
#include "Ptrav/calcul/calculsPtrav.h"
#include "Ptrav/calcul/croisementsSections.h"
#include "Ptrav/calcul/elementsCalculCotation.h"
#include "Ptrav/calcul/ensemblePtravCalcules.h"
#include "Ptrav/calcul/etatProjet.h"
#include "Profil/calcul/listeProfils.h"
#include "Ptrav/calcul/listePtrav.h"
#include "Ptrav/calcul/sourcesCalcul.h"
#include "Ptrav/sortiesResultats.h"
#include "Ptrav/calcul/etudePtrav.h"
#include "fonctionsProfils.h"
#include "suiviCalculHote.h"

namespace {

// Steps C:Calculer needs: terrain, plan alignment, project line, surfaces, types defined and
// placed, stations.
constexpr unsigned kEtatCalcul = 0x735;
// Steps of the functions that read the computed set: the same, with the computations done.
constexpr unsigned kEtatResultats = 0x7f5;
// The user's break for C:Calculer. No status-bar meter: the computation says each station on the
// command line itself ("\rProfil Numero"), where a meter's line would be mixed with them.
class arretCalcul final : public suiviCalcul {
 public:
  bool interrompu() override {
    if (!interrompu_) interrompu_ = acedUsrBrk() != 0;
    return interrompu_;
  }

 private:
  bool interrompu_ = false;
};

// After the half width: how many stations' project sections the sheets will cut, whose daylight
// points they then leave out (the surfaces stay those of the whole sections).
void direSectionsCoupees(const ensemblePtravCalcules& ens, const profilTravail& profil, double demi) {
  const int coupees = ens.stationsAuDela(demi, profil);
  const int n = ens.nbProfils();
  if (coupees < 0) return;
  if (coupees == 0 && n == 1)
    acutPrintf("\nLe profil en travers tient dans cette demi largeur.");
  else if (coupees == 0)
    acutPrintf("\nLes %d profils en travers tiennent dans cette demi largeur.", n);
  else
    acutPrintf("\n%d des %d profils en travers %s cette demi largeur : les planches les coupent, les surfaces "
               "restent celles des profils entiers.",
               coupees, n, coupees == 1 ? "dépasse" : "dépassent");
}

// The frame of the sheets: each list's limits shown, the half width asked with its default (a
// smaller one is taken, and the stations whose sections it cuts are counted), every section
// trimmed to it, then the height asked with the default of the trimmed sections; the surfaces
// between terrain lines are measured again over the width drawn.
void cadrerAvecQuestions(ensemblePtravCalcules& ens, const profilTravail& profil) {
  double demi = 0.0;
  ens.params.demiLargeur = paramsDessinPtrav::kDemiLargeurNonCadree;
  ens.params.hauteurCadre = -1e36;
  if (!ens.demiLargeurParDefaut(profil, &demi)) return;
  for (int l = 0; l < ens.nbListes(); ++l) {
    double xmin = 0.0, xmax = 0.0;
    ens.limites(l, &xmin, &xmax);
    acutPrintf("\nLes limites sont [%10.2f,%10.2f] pour [%s] ", xmin, xmax, ens.getListe(l)->nom.GetString());
  }
  char invite[160];
  std::snprintf(invite, sizeof invite, "\nDemi largeur de la zone de dessin du profil <%.2f>", demi);
  double choisi = 0.0;
  // A half width whose frame the record could not hold is asked again.
  int r = RTNORM;
  while ((r = acedGetDist(nullptr, invite, &choisi)) == RTNORM &&
         !reelStockable(paramsDessinPtrav::largeurCadre(choisi)))
    zrRefuseInput("\nValeur trop grande : %g au plus.", kValeurMaxStockee / paramsDessinPtrav::largeurCadre(1.0));
  if (r == RTNORM && choisi >= 1e-5) demi = choisi;
  direSectionsCoupees(ens, profil, demi);
  messagesCalculHote messages;
  ens.ajusterSections(demi, profil, &messages);
  const double hauteur = ens.hauteurMax();
  std::snprintf(invite, sizeof invite, "\nHauteur de la zone de dessin du profil :[Min=%.2f]", hauteur);
  double h = 0.0;
  while ((r = acedGetDist(nullptr, invite, &h)) == RTNORM && !reelStockable(h))
    zrRefuseInput("\nValeur trop grande : %g au plus.", kValeurMaxStockee);
  const double hauteurCadre = r == RTNORM ? h : r == RTNONE ? hauteur : -1e36;
  // The sheets are never lower than their sections: a smaller height is raised when they are
  // drawn, and said now.
  if (r == RTNORM && std::fabs(h) < hauteur)
    acutPrintf("\nHauteur %.2f inférieure au minimum %.2f : chaque planche prendra au moins la hauteur de ses profils.",
               h, hauteur);
  ens.cadrer(demi, hauteurCadre);
}

// The consecutive stations whose sections cross on the inside of a bend, each pair by its labels
// and chainages: the end-area volumes there count the overlap twice.
void direSectionsCroisees(const ensemblePtravCalcules& ens, const profilTravail& profil) {
  const std::vector<croisementSections> croisements = sectionsQuiSeCroisent(ens, profil);
  if (croisements.empty()) return;
  acutPrintf("\n%d paire(s) de profils en travers se croisent à l'intérieur d'un virage : les volumes y sont "
             "surestimés (le terrain entre eux est compté deux fois).",
             static_cast<int>(croisements.size()));
  const listePointsCotes& stations = profil.getPointsCotes();
  for (const croisementSections& c : croisements) {
    acutPrintf("\n  %s (%.3f) et %s (%.3f) : croisement à %.2f m %s de l'axe", libelleStation(stations, c.pkA).GetString(),
               stations.params.origine + c.pkA, libelleStation(stations, c.pkB).GetString(),
               stations.params.origine + c.pkB,
               std::fabs(c.ecartA), c.ecartA < 0.0 ? "à gauche" : "à droite");
  }
}

}  // namespace

int lspCalculer() {
  if (!verifierEtatProjet(kEtatCalcul)) return RTERROR;
  profilTravail* profil = profilCourantOuAlerte();
  if (profil == nullptr || donneesCourantes.modeles == nullptr || donneesCourantes.typesPtrav == nullptr)
    return RTERROR;
  messagesCalculHote messages;
  etudePtrav* etudeProfil = etudeModifiable(*profil, &messages);
  if (etudeProfil == nullptr) return RTERROR;
  arretCalcul suivi;
  std::unique_ptr<ensemblePtravCalcules> calcule;
  if (profil->getTypeProfil() == PROFIL_ROUTES)
    calcule = calculerVoirie(*profil, *donneesCourantes.modeles, messages, &suivi);
  else if (profil->getTypeProfil() == PROFIL_STANDARD)
    calcule = calculerSelonTypes(*profil, *donneesCourantes.modeles, *donneesCourantes.typesPtrav, messages, &suivi);
  // A run that did not go through leaves the profile's set as it was.
  if (calcule == nullptr) return RTNORM;
  // The sheet sizes of the former set carry over; the frame is asked again.
  calcule->params = etude(*profil).getPtravCalcules().params;
  // What the set is computed from: a later change of it leaves the set out of date.
  calcule->params.empreinteSources = static_cast<double>(empreinteSourcesCalcul(*profil, donneesCourantes.typesPtrav, donneesCourantes.modeles));
  direSectionsCroisees(*calcule, *profil);
  cadrerAvecQuestions(*calcule, *profil);
  // Nothing framed: the terrain sections whole, as they are stored without a frame.
  calcule->terminerCoupes();
  // The sections computed again where they were keep their identity: the same sections give the
  // same record.
  calcule->reprendreIdentifiants(etudeProfil->getPtravCalcules());
  etudeProfil->modifierPtravCalcules().echanger(*calcule);
  return RTNORM;
}

int lspExportCub() {
  if (!verifierEtatProjet(kEtatResultats)) return RTERROR;
  profilTravail* profil = profilCourantOuAlerte();
  if (profil == nullptr) return RTERROR;
  char* base = getDwgPathNoExt();
  const std::string defaut = std::string(base != nullptr ? base : "") + ".TXT";
  std::free(base);
  resbuf reponse{};
  const int r = acedGetFileD("Nom du fichier destination", defaut.c_str(), "txt", 7, &reponse);
  const bool choisi = r == RTNORM && reponse.restype == RTSTR && reponse.resval.rstring != nullptr;
  const std::string chemin = choisi ? reponse.resval.rstring : "";
  if (reponse.restype == RTSTR) std::free(reponse.resval.rstring);
  if (!choisi) {
    acutPrintf("\nAucun fichier choisi : rien n'est écrit.");
    return RTNORM;
  }
  if (!remplacementAccepte(chemin, "Nom du fichier destination")) return RTNORM;
  std::string raison;
  if (!etude(*profil).getPtravCalcules().exporterResultats(etude(*profil).getSurfaces(), chemin, &raison, &profil->getPointsCotes())) {
    acedAlert(("Alerte : résultats non écrits, " + raison).c_str());
    // A failure of the command: a script stops there, as at a failed SAVE.
    zrGiveUp("\nExportCub : résultats non écrits dans %s.", chemin.c_str());
    return RTERROR;
  }
  // Where the file is ("C:\\..." lands in the user's folder).
  acutPrintf("\nRésultats écrits dans %s", zr::hostPath(chemin).c_str());
  return RTNORM;
}

int lspPutInCB() {
  if (!verifierEtatProjet(kEtatResultats)) return RTERROR;
  profilTravail* profil = profilCourantOuAlerte();
  if (profil == nullptr) return RTERROR;
  if (!copierResultatsPtrav(etude(*profil).getPtravCalcules(), etude(*profil).getSurfaces(), &profil->getPointsCotes())) {
    acedAlert("\nLes résultats n'ont pas pu être copiés dans le presse-papiers.");
    return RTERROR;
  }
  return RTNORM;
}
