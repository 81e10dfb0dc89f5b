// The computations of a profile's cross sections: terrain sections cut at every station, project
// sections built from road sets or interpolated from types, the surfaces of every station, the
// frame of the sheets and the station nearest to a chainage.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Ptrav/calcul/affectationsPtrav.h"
#include "bornesStockage.h"
#include "Ptrav/calcul/constructeurRoute.h"
#include "Ptrav/calcul/elementPtrav.h"
#include "Ptrav/calcul/elementsCalculCotation.h"
#include "Ptrav/calcul/ensemblePtravCalcules.h"
#include "Terrain/calcul/decoupeurMnt.h"
#include "Terrain/calcul/listeModelesTerrain.h"
#include "Ptrav/calcul/listePtrav.h"
#include "Terrain/calcul/modeleTerrain.h"
#include "Profil/calcul/profilTravail.h"
#include "suiviCalcul.h"
#include "PtravType/calcul/tableModelesPtravType.h"

namespace {

std::string format(const char* modele, double v) {
  char texte[160];
  std::snprintf(texte, sizeof texte, modele, v);
  return texte;
}

// What both computations share: the stations, their plan points and the terrain lists.
struct stationsProfil {
  std::vector<double> pk;
  std::vector<AcGePoint3d> points;
  std::vector<double> directions;
};

// The stations with their plan point and direction. False at the first station off the plan
// alignment, said through `messages`.
bool lireStations(const profilTravail& profil, stationsProfil& s, messagesCalcul& messages) {
  const int n = profil.pointsCotes.nombre();
  for (int i = 0; i < n; ++i) {
    double d = 0.0;
    profil.pointsCotes.getDistance(i, &d);
    AcGePoint3d P;
    double direction = 0.0;
    if (!profil.trace.pointEtAngleAPk(d, P, direction)) {
      messages.message(format("\nEchec, je ne trouve pas d'angle de tangence pour le point situé à %.4f", d));
      return false;
    }
    s.pk.push_back(d);
    s.points.push_back(P);
    s.directions.push_back(direction);
  }
  return true;
}

// Runs `station` (i) for every station with progress; false, said, when the person stopped it.
template <class Station>
bool parcourir(const char* libelle, int n, suiviCalcul* suivi, messagesCalcul& messages, Station station) {
  if (suivi != nullptr) suivi->debut(libelle, n);
  for (int i = 0; i < n; ++i) {
    if (suivi != nullptr && suivi->interrompu()) {
      suivi->fin();
      messages.message("\nCalcul interrompu : les profils en travers restent tels qu'ils étaient.");
      return false;
    }
    station(i);
    if (suivi != nullptr) suivi->avancer(i + 1);
  }
  if (suivi != nullptr) suivi->fin();
  return true;
}

// The terrain lists (one per ground line whose model exists; a line whose model is gone is left
// out with a message, never cut on another model) and their sections at every station. False when
// the person stopped the run.
bool couperTerrains(ensemblePtravCalcules& ens, const profilTravail& profil, const listeModelesTerrain& modeles,
                    const stationsProfil& s, messagesCalcul& messages, suiviCalcul* suivi) {
  std::vector<const modeleTerrain*> mnts;
  for (int j = 0; j < profil.nbElevationsTn(); ++j) {
    const axeElevation* ligne = profil.getElevationTn(j);
    const modeleTerrain* mnt = modeles.chercherModele(ligne->getIdentifiant());
    if (mnt == nullptr) {
      messages.message("\nLe MNT \"" + std::string(ligne->getNom().GetString()) +
                       "\" de la ligne TN n'existe plus : ligne ignorée.");
      continue;
    }
    ens.ajouterListe(mnt->nom, mnt->id, j);
    mnts.push_back(mnt);
  }
  // One cutter per model for every station: each section's walk starts where the last one ended.
  std::vector<std::unique_ptr<decoupeurMnt>> decoupeurs;
  for (const modeleTerrain* mnt : mnts) decoupeurs.push_back(std::make_unique<decoupeurMnt>(*mnt));
  messages.message("\nCalculs des TN en cours : \n");
  const bool fait = parcourir("Calculs des TN", static_cast<int>(s.pk.size()), suivi, messages, [&](int i) {
    const AcGePoint2d P(s.points[i].x, s.points[i].y);
    for (size_t j = 0; j < mnts.size(); ++j) {
      listePtrav* liste = ens.getListe(static_cast<int>(j));
      const int k = liste->ajouterElement(mnts[j]->id, 0, P, s.pk[i], s.directions[i]);
      liste->getElement(k)->couperMnt(*decoupeurs[j]);
    }
  });
  if (!fait) return false;
  messages.message("\n");
  return true;
}

// The surfaces of every station, one empty entry each first.
void calculerToutesSurfaces(ensemblePtravCalcules& ens, const CArray<elementACalculer>& aCalculer) {
  ens.surfaces.RemoveAll();
  ens.surfaces.SetSize(ens.nbProfils());
  for (int i = 0; i < ens.nbProfils(); ++i) ens.calculerSurfaces(i, aCalculer);
}

// Whether the computed set can be stored as it is: sections within the records' bounds, finite
// surfaces. Otherwise the set is refused with the station named: a set that a save could not
// write back is not taken.
bool stockable(const ensemblePtravCalcules& ens, messagesCalcul& messages) {
  for (int l = 0; l < ens.nbListes(); ++l) {
    const listePtrav* liste = ens.getListe(l);
    for (int i = 0; i < liste->nbElements(); ++i) {
      const elementPtrav* e = liste->getElement(i);
      if (e == nullptr || e->stockable()) continue;
      char texte[200];
      std::snprintf(texte, sizeof texte, "\nProfil en travers au PK %.3f : valeurs au-delà de %g, calcul refusé.", e->pk,
                    kValeurMaxStockee);
      messages.message(texte);
      return false;
    }
  }
  for (int i = 0; i < ens.surfaces.GetSize(); ++i)
    for (const surfaceCalculee& s : ens.surfaces.GetAt(i))
      if (!std::isfinite(s.surface)) {
        messages.message("\nSurface non finie au profil en travers " + std::to_string(i + 1) + ", calcul refusé.");
        return false;
      }
  return true;
}

// What a computation builds beyond the terrain lists: whether the profile has a project, the
// project lists it adds after the terrain ones, and the project sections of one station appended
// to them.
struct calculProjet {
  bool present = false;
  std::function<void(ensemblePtravCalcules& nouveau)> ajouterListes;
  std::function<void(ensemblePtravCalcules& nouveau, int nbTerrains, const stationsProfil& s, int i)> station;
};

// The frame of both computations: the stations read, the terrain lists cut into a set aside, the
// project lists added and computed station by station (with a project and a terrain list), the
// surfaces measured, and the set swapped into `cible` only when the run went through and the set
// can be stored. 0, `cible` as it was, otherwise.
int calculer(ensemblePtravCalcules& cible, const profilTravail& profil, const listeModelesTerrain& modeles,
             const calculProjet& projet, messagesCalcul& messages, suiviCalcul* suivi) {
  stationsProfil s;
  if (!lireStations(profil, s, messages)) return 0;
  ensemblePtravCalcules nouveau;
  nouveau.params = cible.params;
  if (!couperTerrains(nouveau, profil, modeles, s, messages, suivi)) return 0;
  const int nbTerrains = nouveau.nbListes();
  if (projet.present && nbTerrains > 0) {
    projet.ajouterListes(nouveau);
    messages.message("\nCalculs des projets en cours : \n");
    const bool fait = parcourir("Calculs des projets", static_cast<int>(s.pk.size()), suivi, messages,
                                [&](int i) { projet.station(nouveau, nbTerrains, s, i); });
    if (!fait) return 0;
  }
  calculerToutesSurfaces(nouveau, profil.surfaces);
  messages.message("\n");
  if (!stockable(nouveau, messages)) return 0;
  cible.echanger(nouveau);
  return 1;
}

}  // namespace

elementPtrav* ensemblePtravCalcules::chercherElement(const identifiant& parent, int couche, int station) const {
  for (int l = 0; l < nbListes(); ++l) {
    const listePtrav* liste = getListe(l);
    if (liste->idParent == parent && liste->couche == couche && station >= 0 && station < liste->nbElements())
      return liste->getElement(station);
  }
  return nullptr;
}

int ensemblePtravCalcules::indiceProfilAuPk(double pk) const {
  const listePtrav* liste = getListe(0);
  const int n = liste != nullptr ? liste->nbElements() : 0;
  if (n == 0) return 0;
  auto pkA = [liste](int j) { return liste->getElement(j) != nullptr ? liste->getElement(j)->pk : 0.0; };
  if (pk <= 0.0) return 0;
  if (pk >= pkA(n - 1)) return n - 1;
  int i = 0;
  while (i < n && !(pk <= pkA(i))) ++i;
  if (i == 0) return 0;
  double meilleur = std::fabs(pkA(i - 1) - pk);
  meilleur = std::min(meilleur, std::fabs(pkA(i) - pk));
  if (i + 1 < n) meilleur = std::min(meilleur, std::fabs(pkA(i + 1) - pk));
  if (i + 1 < n && std::fabs(std::fabs(pkA(i + 1) - pk) - meilleur) <= 1e-5) return i + 1;
  if (std::fabs(std::fabs(pkA(i) - pk) - meilleur) <= 1e-5) return i;
  return i - 1;
}

void ensemblePtravCalcules::calculerSurfaces(int station, const CArray<elementACalculer>& aCalculer,
                                             const std::function<bool(const elementACalculer&)>& retenue) {
  if (station < 0) return;
  if (station >= surfaces.GetSize()) surfaces.SetSize(station + 1);
  surfacesStation& records = surfaces.ElementAt(station);
  const int n = aCalculer.GetSize();
  if (records.GetSize() < n) records.SetSize(n);
  for (int i = 0; i < n; ++i) {
    const elementACalculer& s = aCalculer.GetAt(i);
    if (retenue && !retenue(s)) continue;
    const elementPtrav* A = chercherElement(s.idDessus, s.indexDessus, station);
    const elementPtrav* B = chercherElement(s.idDessous, s.indexDessous, station);
    // Sections missing here: this surface keeps its record, the others are still computed.
    if (A == nullptr || B == nullptr) continue;
    double dessus = 0.0, dessous = 0.0;
    A->surfacesAvec(*B, &dessus, &dessous);
    records.ElementAt(i).surface = dessus;
    for (int j = i + 1; j < n; ++j) {
      const elementACalculer& t = aCalculer.GetAt(j);
      if (t.idDessus == s.idDessous && t.idDessous == s.idDessus) {
        surfaceCalculee& r = records.ElementAt(j);
        r.surface = dessous;
        r.idA = s.idDessous.getValue();
        r.idB = s.idDessus.getValue();
      }
    }
  }
}

bool ensemblePtravCalcules::estTerrain(const identifiant& parent, const profilTravail& profil) {
  for (int j = 0; j < profil.nbElevationsTn(); ++j)
    if (profil.getElevationTn(j) != nullptr && profil.getElevationTn(j)->getIdentifiant() == parent) return true;
  return false;
}

bool ensemblePtravCalcules::demiLargeurParDefaut(const profilTravail& profil, double* demiLargeur) const {
  if (nbListes() < 2 || getListe(0)->nbElements() == 0) return false;
  double xg = 1e36, xd = -1e36, pg = 1e36, pd = -1e36;
  for (int l = 0; l < nbListes(); ++l) {
    const listePtrav* liste = getListe(l);
    xg = std::min(xg, liste->xMin());
    xd = std::max(xd, liste->xMax());
    if (estTerrain(liste->idParent, profil)) continue;
    // An empty project section (a station without project) reaches nowhere.
    for (int i = 0; i < liste->nbElements(); ++i) {
      const elementPtrav* e = liste->getElement(i);
      if (e == nullptr || e->nbSegments() == 0) continue;
      pg = std::min(pg, e->xDebut());
      pd = std::max(pd, e->xFin());
    }
  }
  const double portee = pg <= pd ? std::max(std::fabs(pg), std::fabs(pd)) : 0.0;
  if (portee > kTolerancePtrav) {
    *demiLargeur = portee;
    return true;
  }
  if (xg > xd) return false;  // no section has a segment
  *demiLargeur = std::min(std::fabs(xg), std::fabs(xd));
  return true;
}

double ensemblePtravCalcules::hauteurMax() const {
  double h = -1e36;
  for (int l = 0; l < nbListes(); ++l) h = std::max(h, getListe(l)->hauteurMax());
  return h;
}

void ensemblePtravCalcules::ajusterSections(double demiLargeur, const profilTravail& profil,
                                            messagesCalcul* messages) {
  const double h = std::fabs(demiLargeur);
  for (int l = 0; l < nbListes(); ++l) getListe(l)->ajuster(h, messages);
  // Two terrain lines measured against each other over the width drawn; a project against a
  // terrain keeps the areas of its whole section.
  const auto entreTerrains = [&profil](const elementACalculer& s) {
    return estTerrain(s.idDessus, profil) && estTerrain(s.idDessous, profil);
  };
  for (int station = 0; station < surfaces.GetSize(); ++station)
    calculerSurfaces(station, profil.surfaces, entreTerrains);
}

void ensemblePtravCalcules::cadrer(double demiLargeur, double hauteur, double marge) {
  params.largeurCadre = (marge + 1.0) * 2.0 * std::fabs(demiLargeur);
  params.hauteurCadre = hauteur;
}

int ensemblePtravCalcules::calculerVoirie(const profilTravail& profil, const listeModelesTerrain& modeles,
                                          messagesCalcul& messages, suiviCalcul* suivi) {
  const identifiant idRoutes(kIdModeleRoutes);
  calculProjet projet;
  projet.present = profil.affectations.nbAffect() > 0;
  projet.ajouterListes = [&](ensemblePtravCalcules& nouveau) {
    const char* noms[4] = {"Assise", "Projet", "Projet Fini", "Decapage"};
    for (int c = 0; c < 4; ++c) nouveau.ajouterListe(noms[c], idRoutes, c);
  };
  projet.station = [&](ensemblePtravCalcules& nouveau, int nbTerrains, const stationsProfil& s, int i) {
    const double pk = s.pk[i];
    elementPtrav* couches[4] = {nullptr, nullptr, nullptr, nullptr};
    double z = 0.0;
    identifiant idPrec(-1), idSuiv(-1);
    double pkPrec = 0.0, pkSuiv = 0.0;
    const paramsPtravRoute* prec = nullptr;
    const paramsPtravRoute* suiv = nullptr;
    if (profil.elevationProjet.calculerZ(pk, &z, true) &&
        profil.affectations.getEncadrement(pk, &idPrec, &pkPrec, &idSuiv, &pkSuiv)) {
      for (const paramsPtravRoute& r : profil.paramsVoirie) {
        if (prec == nullptr && r.getId() == idPrec.getValue()) prec = &r;
        if (suiv == nullptr && r.getId() == idSuiv.getValue()) suiv = &r;
        if (prec != nullptr && suiv != nullptr) break;
      }
    }
    if (prec != nullptr && suiv != nullptr) {
      paramsPtravRoute route;
      route.interpoler(pk, *prec, pkPrec, *suiv, pkSuiv);
      const elementPtrav* terrain = nouveau.getElementAt(0, i);
      if (!construireProfilRoute(route, z, *terrain, &couches[0], &couches[1], &couches[2], &couches[3],
                                 profil.getId(), messages)) {
        for (elementPtrav*& e : couches) e->segments.RemoveAll();
      }
    }
    const AcGePoint2d P(s.points[i].x, s.points[i].y);
    for (int c = 0; c < 4; ++c) {
      // A station without project section gets an empty one: every list keeps one element
      // per station.
      elementPtrav* e = couches[c] != nullptr ? couches[c] : new elementPtrav(idRoutes, c);
      e->rotation = s.directions[i];
      e->pk = pk;
      e->idParent = idRoutes;
      e->x = P.x;
      e->y = P.y;
      e->z = s.points[i].z;
      e->couche = c;
      nouveau.getListe(nbTerrains + c)->ajouter(e);
    }
  };
  return calculer(*this, profil, modeles, projet, messages, suivi);
}

int ensemblePtravCalcules::calculerSelonTypes(const profilTravail& profil, const listeModelesTerrain& modeles,
                                              const tableModelesPtravType& table, messagesCalcul& messages,
                                              suiviCalcul* suivi) {
  if (profil.pointsCotes.nombre() == 0) {
    messages.message("\nDefinissez d'abord la position des profils en travers");
    return 0;
  }
  const identifiant idModele = profil.affectations.getModele();
  const modelePtravType* modele = profil.getModelePtravType(table);
  calculProjet projet;
  projet.present = modele != nullptr;
  projet.ajouterListes = [&](ensemblePtravCalcules& nouveau) {
    for (int h = 0; h < modele->getNbCouches(); ++h) {
      CString nom;
      nom.Format("Profs en travers de %s", modele->getNomCouche(h));
      nouveau.ajouterListe(nom, modele->id, h);
    }
    messages.message("\n");
  };
  projet.station = [&](ensemblePtravCalcules& nouveau, int nbTerrains, const stationsProfil& s, int i) {
    const double pk = s.pk[i];
    const AcGePoint2d P(s.points[i].x, s.points[i].y);
    double z = 0.0;
    identifiant idPrec(-1), idSuiv(-1);
    double pkPrec = 0.0, pkSuiv = 0.0;
    ptravType* prec = nullptr;
    ptravType* suiv = nullptr;
    const modelePtravType* modelePrec = nullptr;
    if (profil.elevationProjet.calculerZ(pk, &z, true) &&
        profil.affectations.getEncadrement(pk, &idPrec, &pkPrec, &idSuiv, &pkSuiv) &&
        modele->elems.chercherType(idPrec, &prec) && modele->elems.chercherType(idSuiv, &suiv))
      modelePrec = table.getModele(prec->idModele);
    const elementPtrav* terrain = nouveau.getElementAt(0, i);
    for (int k = 0; k < modele->getNbCouches(); ++k) {
      auto* e = new elementPtrav(idModele, k, P, pk, s.directions[i]);
      // A station without project section keeps an empty element in every layer.
      if (modelePrec != nullptr && k < modelePrec->getNbCouches()) {
        double t = 0.5;
        if (idPrec == idSuiv)
          t = 1.0;
        else if (pkSuiv != pkPrec)
          t = 1.0 - (pk - pkPrec) / (pkSuiv - pkPrec);
        e->interpolerFormes(*prec, *suiv, t, k, k);
        e->translater(0.0, z);
        e->traiterExtremites(*terrain, *prec, k, messages);
      }
      nouveau.getListe(nbTerrains + k)->ajouter(e);
    }
  };
  return calculer(*this, profil, modeles, projet, messages, suivi);
}
