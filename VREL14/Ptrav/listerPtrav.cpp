// C:ListerPtrav: the rows of the station table shown in the "Infos !" table dialog, with the
// columns the profile has data for.
#include "listerPtrav.h"

#include <cstddef>
#include <vector>

#include "CDlgInfos.h"
#include "core/ads.h"
#include "Terrain/Donnees/donneesDessin.h"
#include "ed/output.h"
#include "Profil/fonctionsProfils.h"
#include "listeStationsPtrav.h"
#include "Profil/profilTravail.h"

namespace {

// Kind of a text column.
constexpr int kColonneTexte = 202;

colonneInfos colonne(const char* titre, int type, int decimales, size_t offset, int largeur = 25) {
  colonneInfos c;
  c.largeur = largeur;
  c.titre = titre;
  c.type = type;
  c.decimales = static_cast<signed char>(decimales);
  c.offset = static_cast<int>(offset);
  return c;
}

// The first n columns: the five always shown, the altitudes, then the assignment's four, those
// of a road set or of the two types.
std::vector<colonneInfos> colonnesListePtrav(int n, bool route) {
  using L = ligneListePtrav;
  std::vector<colonneInfos> c = {
      colonne("Numéro", kColonneTexte, 0, offsetof(L, libelle), 15),
      colonne("Distance", kColonneReel, 2, offsetof(L, distance)),
      colonne("abscisse X", kColonneReel, 4, offsetof(L, x)),
      colonne("Ordonnée Y", kColonneReel, 4, offsetof(L, y)),
      colonne("Gisement (gr)", kColonneReel, 4, offsetof(L, gisement)),
      colonne("Cote TN", kColonneReel, 3, offsetof(L, zTn)),
      colonne("Cote Projet", kColonneReel, 3, offsetof(L, zProjet)),
  };
  if (route) {
    c.push_back(colonne("Chauss.G", kColonneReel, 3, offsetof(L, valeur1)));
    c.push_back(colonne("Pente.G", kColonneReel, 3, offsetof(L, valeur2)));
    c.push_back(colonne("Chauss.D", kColonneReel, 3, offsetof(L, valeur3)));
    c.push_back(colonne("Pente.D", kColonneReel, 3, offsetof(L, valeur4)));
  } else {
    c.push_back(colonne("Prv Type 1", kColonneTexte, 0, offsetof(L, nomType1)));
    c.push_back(colonne("Part", kColonneReel, 2, offsetof(L, valeur1)));
    c.push_back(colonne("Prv Type 2", kColonneTexte, 0, offsetof(L, nomType2)));
    c.push_back(colonne("Part", kColonneReel, 2, offsetof(L, valeur2)));
  }
  c.resize(static_cast<size_t>(n));
  return c;
}

}  // namespace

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
