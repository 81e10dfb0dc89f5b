// The fingerprint of what a profile's cross sections are computed from.
#include "Ptrav/calcul/sourcesCalcul.h"

#include <cmath>
#include <set>

#include "CResbuf.h"
#include "Ptrav/calcul/etudePtrav.h"
#include "PtravType/calcul/tableModelesPtravType.h"
#include "photoEnregistrement.h"
#include "supportStockage.h"

namespace {

// Below 1e15, the largest real a record stores (bornesStockage.h), and exact in a double.
constexpr uint64_t kMasque = (uint64_t(1) << 48) - 1;

// A model's layers as the computation reads them: their count and names.
bool ecrireCouches(ecrivainChaine& e, const modelePtravType& modele) {
  if (!e.entier(modele.getNbCouches())) return false;
  for (int h = 0; h < modele.getNbCouches(); ++h)
    if (!e.chaine(CString(modele.getNomCouche(h)))) return false;
  return true;
}

// The types the assignment names, each with the layers of its own model.
bool ecrireTypes(ecrivainChaine& e, const etudePtrav& etudeProfil, const tableModelesPtravType& table) {
  const modelePtravType* modele = etudeProfil.getModelePtravType(table);
  if (modele == nullptr) return e.entier(-1);
  if (!ecrireCouches(e, *modele)) return false;
  std::set<int> vus;
  const affectationsPtrav& affectations = etudeProfil.getAffectations();
  for (int i = 0; i < affectations.nbAffect(); ++i) {
    const int id = affectations.getAt(i)->getIdType().getValue();
    if (!vus.insert(id).second) continue;
    ptravType* type = nullptr;
    if (!modele->elems.chercherType(identifiant(id), &type)) continue;
    if (!e.objet(*type)) return false;
    const modelePtravType* sien = table.getModele(type->idModele);
    if (sien != nullptr && sien != modele && !ecrireCouches(e, *sien)) return false;
  }
  return true;
}

}  // namespace

uint64_t empreinteSourcesCalcul(const profilTravail& profil, const tableModelesPtravType* types) {
  const etudePtrav& etudeProfil = etude(profil);
  const auto ecrire = [&](CResbuf& rb) {
    ecrivainChaine e(rb);
    if (!e.objet(profil.getTrace()) || !e.entier(profil.nbElevationsTn())) return 0;
    for (int i = 0; i < profil.nbElevationsTn(); ++i)
      if (!e.objet(*profil.getElevationTn(i))) return 0;
    if (!e.objet(*profil.getElevationProjet()) || !e.objet(profil.getPointsCotes()) ||
        !e.objet(etudeProfil.getAffectations()) || !e.entier(etudeProfil.getSurfaces().GetSize()))
      return 0;
    for (const elementACalculer& s : etudeProfil.getSurfaces())
      if (!e.objet(s)) return 0;
    if (!e.entier(etudeProfil.getParamsVoirie().GetSize())) return 0;
    for (const paramsPtravRoute& p : etudeProfil.getParamsVoirie())
      if (!e.bloc(&p, sizeof p)) return 0;
    return types == nullptr || ecrireTypes(e, etudeProfil, *types) ? 1 : 0;
  };
  uint64_t h = 0;
  if (!empreinteEnregistrement(ecrire, &h)) return 0;
  h &= kMasque;
  return h != 0 ? h : 1;
}

bool calculsPerimes(const profilTravail& profil, const tableModelesPtravType* types) {
  const ensemblePtravCalcules& calcules = etude(profil).getPtravCalcules();
  const double gardee = calcules.params.empreinteSources;
  // Only a whole number of the fingerprint's range is one: anything else (0 in the sets computed
  // before it was kept) says nothing.
  if (calcules.nbProfils() == 0 || !(gardee >= 1.0 && gardee <= double(kMasque)) || gardee != std::floor(gardee))
    return false;
  const uint64_t maintenant = empreinteSourcesCalcul(profil, types);
  return maintenant != 0 && maintenant != static_cast<uint64_t>(gardee);
}
