// The cross-section LISP functions that show the current profile's computed set: its sheets drawn
// for all, a series or one station, its stations listed in a table, its title-block lines edited.
// Thin over the glue of Ptrav/.
#include "fonctionsPlanchesPtrav.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "CDlgInfos.h"
#include "Donnees/donneesDessin.h"
#include "core/ads.h"
#include "ed/output.h"
#include "ed/userio.h"
#include "Ptrav/calcul/ensemblePtravCalcules.h"
#include "Ptrav/calcul/etatProjet.h"
#include "Ptrav/calcul/listePtrav.h"
#include "Ptrav/calcul/listeStationsPtrav.h"
#include "Ptrav/listerPtrav.h"
#include "Ptrav/planchesPtravDessin.h"
#include "Ptrav/profilPtravDessin.h"
#include "Ptrav/calcul/etudePtrav.h"
#include "fonctionsProfils.h"

namespace {

// Steps the drawing needs: those of the computation, with the computations done.
constexpr unsigned kEtatResultats = 0x7f5;

// The number of computed sections to choose from: those of the second list (the first project
// layer after a terrain), of the first when the set holds a single list.
int nombreSections(const ensemblePtravCalcules& ens) {
  const listePtrav* liste = ens.getListe(ens.nbListes() >= 2 ? 1 : 0);
  return liste != nullptr ? liste->nbElements() : 0;
}

// A section number typed: 1 to n, else refused naming the range (asked again at the terminal, a
// script stops at that line).
bool numeroAccepte(int numero, int n) {
  if (numero >= 1 && numero <= n) return true;
  zrRefuseInput("\nProfil en travers %d inexistant : les profils calculés sont numérotés de 1 à %d.", numero, n);
  return false;
}

// A position typed: 0 to the profile's length L (L as printed, to four decimals, taken too), else
// refused in the same way.
bool positionAcceptee(double d, double L) {
  if (d >= 0.0 && d <= L + 5e-5) return true;
  zrRefuseInput("\nPosition %.4f hors du profil : de 0 à %.4f.", d, L);
  return false;
}

}  // namespace

int lspDessTous() {
  if (!verifierEtatProjet(kEtatResultats)) return RTERROR;
  profilTravail* profil = profilCourantOuAlerte();
  if (profil == nullptr) return RTERROR;
  const entitesAjoutees ajoutees;
  if (!dessinerPlanchesPtrav(*profil, -1, -1, /*toutes=*/true)) {
    acutPrintf("\nAucun profil en travers dessiné.");
    return RTNORM;
  }
  acutPrintf("\n%d profil(s) en travers dessiné(s) : %d entité(s).", etude(*profil).getPtravCalcules().nbProfils(),
             ajoutees.nombre());
  return RTNORM;
}

int lspDessSerie() {
  profilTravail* profil = profilCourantOuAlerte();
  if (profil == nullptr || !verifierEtatProjet(kEtatResultats)) return RTERROR;
  const ensemblePtravCalcules& ens = etude(*profil).getPtravCalcules();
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
      if (!numeroAccepte(a, n)) continue;
      acedInitGet(0, "Distance");
      std::snprintf(invite, sizeof invite, "\nNumero du dernier profil en travers a afficher 1 .. %d", n);
      r = acedGetInt(invite, &b);
      if (r == RTKWORD) {
        parNumero = false;
        continue;
      }
      if (r == RTNONE) break;
      if (r != RTNORM || !numeroAccepte(b, n)) continue;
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
      if (!positionAcceptee(da, L)) continue;
      std::snprintf(invite, sizeof invite, "\nPosition du dernier profil en travers a afficher 0 .. %.4f", L);
      r = acedGetDist(nullptr, invite, &db);
      if (r == RTNONE) break;
      if (r != RTNORM || !positionAcceptee(db, L)) continue;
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
  const ensemblePtravCalcules& ens = etude(*profil).getPtravCalcules();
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
      if (!numeroAccepte(k, n)) continue;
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
  if (profil->getPointsCotes().nombre() == 0) {
    acutPrintf("\nLe profil en cours n'a aucun profil en travers.");
    return RTNORM;
  }
  std::vector<ligneListePtrav> lignes = lignesListePtrav(*profil, donneesCourantes.typesPtrav, donneesCourantes.modeles);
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
  editerCotations(*profil);
  return RTNORM;
}
