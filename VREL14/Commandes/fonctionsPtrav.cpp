// The cross-section LISP functions: the project state checked, the current profile's set computed,
// its results table written to a file or the clipboard, its sheets drawn, its stations listed and
// its title-block lines edited. Thin over the engines and the glue of Ptrav/.
#include "fonctionsPtrav.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "CDlgInfos.h"
#include "Terrain/Donnees/donneesDessin.h"
#include "core/ads.h"
#include "debugUtil.h"
#include "ed/output.h"
#include "ed/userio.h"
#include "Ptrav/elementsCalculCotation.h"
#include "Ptrav/ensemblePtravCalcules.h"
#include "Profil/etatProjet.h"
#include "Profil/listeProfils.h"
#include "Ptrav/listePtrav.h"
#include "Ptrav/listeStationsPtrav.h"
#include "Ptrav/listerPtrav.h"
#include "Ptrav/planchesPtravDessin.h"
#include "Profil/profilTravail.h"
#include "fonctionsProfils.h"
#include "suiviCalculHote.h"

namespace {

// Steps C:Calculer needs: terrain, plan alignment, project line, surfaces, types defined and
// placed, stations.
constexpr unsigned kEtatCalcul = 0x735;
// Steps of the functions that read the computed set: the same, with the computations done.
constexpr unsigned kEtatResultats = 0x7f5;

// The frame of the sheets: each list's limits shown, the half width and height asked with the
// defaults of the set. Only the frame is set: the computed sections stay whole.
void cadrerAvecQuestions(ensemblePtravCalcules& ens) {
  double demi = 0.0, hauteur = 0.0;
  ens.params.largeurCadre = -1e36;
  ens.params.hauteurCadre = -1e36;
  if (!ens.cadreParDefaut(&demi, &hauteur)) return;
  for (int l = 0; l < ens.nbListes(); ++l) {
    const listePtrav* liste = ens.getListe(l);
    acutPrintf("\nLes limites sont [%10.2f,%10.2f] pour [%s] ", liste->xMin(), liste->xMax(), liste->nom.GetString());
  }
  char invite[160];
  std::snprintf(invite, sizeof invite, "\nDemi largeur de la zone de dessin du profil (min %.2f)", demi);
  double choisi = 0.0;
  if (acedGetDist(nullptr, invite, &choisi) == RTNORM && choisi >= 1e-5) demi = choisi;
  std::snprintf(invite, sizeof invite, "\nHauteur de la zone de dessin du profil :[Min=%.2f]", hauteur);
  double h = 0.0;
  const int r = acedGetDist(nullptr, invite, &h);
  const double hauteurCadre = r == RTNORM ? h : r == RTNONE ? hauteur : -1e36;
  ens.cadrer(demi, hauteurCadre, 0.1);
}

// The number of computed sections to choose from: those of the second list (the first project
// layer after a terrain), of the first when the set holds a single list.
int nombreSections(const ensemblePtravCalcules& ens) {
  const listePtrav* liste = ens.getListe(ens.nbListes() >= 2 ? 1 : 0);
  return liste != nullptr ? liste->nbElements() : 0;
}

}  // namespace

int lspCalculer() {
  if (!verifierEtatProjet(kEtatCalcul)) return RTERROR;
  profilTravail* profil = profilCourantOuAlerte();
  if (profil == nullptr || donneesCourantes.modeles == nullptr || donneesCourantes.typesPtrav == nullptr)
    return RTERROR;
  messagesCalculHote messages;
  suiviCalculHote suivi;
  int fait = 0;
  if (profil->getTypeProfil() == PROFIL_ROUTES)
    fait = profil->ptravCalcules.calculerVoirie(*profil, *donneesCourantes.modeles, messages, &suivi);
  else if (profil->getTypeProfil() == PROFIL_STANDARD)
    fait = profil->ptravCalcules.calculerSelonTypes(*profil, *donneesCourantes.modeles, *donneesCourantes.typesPtrav,
                                                    messages, &suivi);
  if (fait) cadrerAvecQuestions(profil->ptravCalcules);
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
  if (!choisi) return RTNORM;
  if (!profil->ptravCalcules.exporterResultats(profil->surfaces, chemin)) {
    acedAlert("Alerte:Ouverture de fichier impossible !");
    return RTERROR;
  }
  acutPrintf("\nRésultats écrits dans %s", chemin.c_str());
  return RTNORM;
}

int lspPutInCB() {
  if (!verifierEtatProjet(kEtatResultats)) return RTERROR;
  profilTravail* profil = profilCourantOuAlerte();
  if (profil == nullptr) return RTERROR;
  if (!profil->ptravCalcules.copierResultats(profil->surfaces)) {
    acedAlert("\nLes résultats n'ont pas pu être copiés dans le presse-papiers.");
    return RTERROR;
  }
  return RTNORM;
}

int lspDessTous() {
  if (!verifierEtatProjet(kEtatResultats)) return RTERROR;
  profilTravail* profil = profilCourantOuAlerte();
  if (profil == nullptr) return RTERROR;
  dessinerPlanchesPtrav(*profil, -1, -1);
  return RTNORM;
}

int lspDessSerie() {
  profilTravail* profil = profilCourantOuAlerte();
  if (profil == nullptr || !verifierEtatProjet(kEtatResultats)) return RTERROR;
  const ensemblePtravCalcules& ens = profil->ptravCalcules;
  const int n = nombreSections(ens);
  const double L = profil->longueur();
  char invite[160];
  bool parNumero = true;
  while (true) {
    int a = 0, b = 0;
    if (parNumero) {
      acedInitGet(0, "Distance");
      std::snprintf(invite, sizeof invite, "\nNumero du premier profil en travers a afficher 1 .. %d", n);
      int r = acedGetInt(invite, &a);
      if (r == RTKWORD) {
        parNumero = false;
        continue;
      }
      if (r != RTNORM) break;
      if (a < 1 || a > n) continue;
      acedInitGet(0, "Distance");
      std::snprintf(invite, sizeof invite, "\nNumero du dernier profil en travers a afficher 1 .. %d", n);
      r = acedGetInt(invite, &b);
      if (r == RTKWORD) {
        parNumero = false;
        continue;
      }
      if (r == RTNONE) break;
      if (r != RTNORM || b < 1 || b > n) continue;
      a -= 1;
      b -= 1;
    } else {
      double da = 0.0, db = 0.0;
      acedInitGet(0, "Numero");
      std::snprintf(invite, sizeof invite, "\nPosition du premier profil en travers a afficher 0 .. %.4f", L);
      int r = acedGetDist(nullptr, invite, &da);
      if (r == RTKWORD) {
        parNumero = true;
        continue;
      }
      if (r != RTNORM) break;
      if (da < 0.0 || da > L) continue;
      std::snprintf(invite, sizeof invite, "\nPosition du dernier profil en travers a afficher 0 .. %.4f", L);
      r = acedGetDist(nullptr, invite, &db);
      if (r == RTNONE) break;
      if (r != RTNORM || db < 0.0 || db > L) continue;
      a = ens.indiceProfilAuPk(da);
      b = ens.indiceProfilAuPk(db);
    }
    // A cancelled layout ends the choosing too.
    if (!dessinerPlanchesPtrav(*profil, std::min(a, b), std::max(a, b))) break;
  }
  return RTNORM;
}

int lspDess1() {
  profilTravail* profil = profilCourantOuAlerte();
  if (profil == nullptr || !verifierEtatProjet(kEtatResultats)) return RTERROR;
  const ensemblePtravCalcules& ens = profil->ptravCalcules;
  const listePtrav* premiere = ens.getListe(0);
  const int n = premiere != nullptr ? premiere->nbElements() : 0;
  char invite[160];
  bool parNumero = true;
  while (true) {
    int k = 0;
    if (parNumero) {
      acedInitGet(0, "Distance");
      std::snprintf(invite, sizeof invite, "\nDistance / Numero du profil en travers a afficher (1 .. %d):", n);
      const int r = acedGetInt(invite, &k);
      if (r == RTKWORD) {
        parNumero = false;
        continue;
      }
      if (r != RTNORM) break;
      if (k < 1 || k > n) continue;
      k -= 1;
    } else {
      double d = 0.0;
      acedInitGet(0, "Numero");
      std::snprintf(invite, sizeof invite, "\nNumero / Position du profil en travers a afficher 0 .. %.4f : ",
                    profil->longueur());
      const int r = acedGetDist(nullptr, invite, &d);
      if (r == RTKWORD) {
        parNumero = true;
        continue;
      }
      if (r != RTNORM) break;
      k = ens.indiceProfilAuPk(d);
    }
    if (!dessinerPlanchesPtrav(*profil, k, k)) break;
  }
  return RTNORM;
}

int lspListerPtrav() {
  profilTravail* profil = profilCourantOuAlerte();
  if (profil == nullptr) return RTERROR;
  if (profil->pointsCotes.nombre() == 0) {
    acutPrintf("\nLe profil en cours n'a aucun profil en travers.");
    return RTNORM;
  }
  std::vector<ligneListePtrav> lignes = lignesListePtrav(*profil, donneesCourantes.typesPtrav);
  std::vector<colonneInfos> colonnes =
      colonnesListePtrav(nbColonnesListePtrav(*profil), profil->getTypeProfil() == PROFIL_ROUTES);
  CDlgInfos tableau(nullptr, nullptr, static_cast<int>(colonnes.size()), static_cast<int>(lignes.size()),
                    colonnes.data(), lignes.data(), sizeof(ligneListePtrav));
  tableau.DoModal();
  return RTNORM;
}

int lspCotations() {
  profilTravail* profil = profilCourantOuAlerte();
  if (profil == nullptr) return RTERROR;
  profil->editerCotations();
  return RTNORM;
}
