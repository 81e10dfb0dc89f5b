// The fingerprint of what a profile's cross sections are computed from.
#include "Ptrav/calcul/sourcesCalcul.h"

#include <cmath>
#include <set>

#include "CResbuf.h"
#include "Profil/calcul/listeProfils.h"
#include "Ptrav/calcul/etudePtrav.h"
#include "PtravType/calcul/tableModelesPtravType.h"
#include "Terrain/calcul/empreinteModele.h"
#include "Terrain/calcul/listeModelesTerrain.h"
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

// A stored fingerprint as a whole number: 0 for anything else (0 in the sets computed before
// fingerprints were kept).
uint64_t entierStocke(double v) {
  if (!(v >= 1.0 && v < double(2 * kEmpreinteAvecModeles)) || v != std::floor(v)) return 0;
  return static_cast<uint64_t>(v);
}

bool couvreModeles(uint64_t empreinte) { return (empreinte & kEmpreinteAvecModeles) != 0; }

// The fingerprint a set that keeps none covering the models takes from what it is read with: the
// one of now, unless its stored fingerprint of the profile alone says it was computed from
// another profile (0 then: it stays out of date by that one).
uint64_t empreinteAPrendre(const profilTravail& profil, const tableModelesPtravType* types,
                           const listeModelesTerrain* modeles) {
  const ensemblePtravCalcules& calcules = etude(profil).getPtravCalcules();
  const uint64_t stockee = entierStocke(calcules.params.empreinteSources);
  if (calcules.nbProfils() == 0 || couvreModeles(stockee)) return 0;
  if (stockee != 0 && stockee != empreinteProfilSeul(profil, types)) return 0;
  return empreinteSourcesCalcul(profil, types, modeles);
}

}  // namespace

uint64_t empreinteProfilSeul(const profilTravail& profil, const tableModelesPtravType* types) {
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

uint64_t empreinteSourcesCalcul(const profilTravail& profil, const tableModelesPtravType* types,
                                const listeModelesTerrain* modeles) {
  const uint64_t h = empreinteProfilSeul(profil, types);
  if (h == 0) return 0;
  // Each ground line's model, by the identifier the line carries: the computation cuts that one.
  uint64_t m = h;
  const auto melanger = [&m](uint64_t v) {
    m ^= v;
    m *= 0xff51afd7ed558ccdULL;
    m ^= m >> 29;
  };
  for (int i = 0; modeles != nullptr && i < profil.nbElevationsTn(); ++i) {
    const modeleTerrain* mnt = modeles->chercherModele(profil.getElevationTn(i)->getIdentifiant());
    melanger(mnt != nullptr ? empreinteModele(*mnt) : ~uint64_t(0));
  }
  return kEmpreinteAvecModeles | (m & kMasque);
}

bool calculsPerimes(const profilTravail& profil, const tableModelesPtravType* types,
                    const listeModelesTerrain* modeles) {
  const etudePtrav& etudeProfil = etude(profil);
  const ensemblePtravCalcules& calcules = etudeProfil.getPtravCalcules();
  if (calcules.nbProfils() == 0) return false;
  const uint64_t stockee = entierStocke(calcules.params.empreinteSources);
  // The fingerprint kept: the stored one that covers the models, else the one taken at reading,
  // else the stored one of the profile alone; without any, the set counts as current.
  const uint64_t gardee = couvreModeles(stockee) ? stockee : etudeProfil.getEmpreintePrise();
  if (gardee != 0) {
    const uint64_t maintenant = empreinteSourcesCalcul(profil, types, modeles);
    return maintenant != 0 && maintenant != gardee;
  }
  if (stockee == 0) return false;
  const uint64_t maintenant = empreinteProfilSeul(profil, types);
  return maintenant != 0 && maintenant != stockee;
}

void prendreEmpreintesALaLecture(listeProfils& profils, const tableModelesPtravType* types,
                                 const listeModelesTerrain* modeles) {
  for (int i = 0; i < profils.nbProfils(); ++i) {
    profilTravail& p = *profils.getProfil(i);
    if (etudePtrav* e = etudeModifiable(p); e != nullptr) e->setEmpreintePrise(empreinteAPrendre(p, types, modeles));
  }
}

void reprendreEmpreintePrise(profilTravail& lu, const profilTravail* remplace, const tableModelesPtravType* types,
                             const listeModelesTerrain* modeles) {
  const uint64_t prise = remplace != nullptr ? etude(*remplace).getEmpreintePrise() : 0;
  const ensemblePtravCalcules& calcules = etude(lu).getPtravCalcules();
  if (calcules.nbProfils() == 0 || couvreModeles(entierStocke(calcules.params.empreinteSources))) return;
  if (etudePtrav* e = etudeModifiable(lu); e != nullptr) e->setEmpreintePrise(prise != 0 ? prise : empreinteAPrendre(lu, types, modeles));
}

void garderEmpreintesPrises(listeProfils& profils, const tableModelesPtravType* types,
                            const listeModelesTerrain* modeles) {
  for (int i = 0; i < profils.nbProfils(); ++i) {
    profilTravail& p = *profils.getProfil(i);
    const uint64_t prise = etude(p).getEmpreintePrise();
    if (prise == 0 || couvreModeles(entierStocke(etude(p).getPtravCalcules().params.empreinteSources))) continue;
    etudePtrav* e = etudeModifiable(p);
    if (e != nullptr && calculsPerimes(p, types, modeles))
      e->modifierPtravCalcules().params.empreinteSources = static_cast<double>(prise);
  }
}
