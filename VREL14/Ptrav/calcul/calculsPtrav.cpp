// The computations of a profile's cross sections: terrain sections cut at every station, project
// sections built from road sets or interpolated from types, the surfaces of every station. What a
// computed set does with itself (its framing, surfaces, search, results) is ensemblePtravCalcules.cpp.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Ptrav/calcul/calculsPtrav.h"

#include "Ptrav/calcul/affectationsPtrav.h"
#include "bornesStockage.h"
#include "identifiant.h"
#include "Ptrav/calcul/constructeurRoute.h"
#include "Ptrav/calcul/coupeProgressive.h"
#include "Ptrav/calcul/elementPtrav.h"
#include "Ptrav/calcul/elementsCalculCotation.h"
#include "Ptrav/calcul/ensemblePtravCalcules.h"
#include "Terrain/calcul/decoupeurMnt.h"
#include "Terrain/calcul/listeModelesTerrain.h"
#include "Ptrav/calcul/listePtrav.h"
#include "Terrain/calcul/modeleTerrain.h"
#include "Ptrav/calcul/etudePtrav.h"
#include "suiviCalcul.h"
#include "PtravType/calcul/tableModelesPtravType.h"
#include "texteUtil.h"

namespace {

// What both computations share: the stations, their plan points and the terrain lists.
struct stationsProfil {
  std::vector<double> pk;
  std::vector<AcGePoint3d> points;
  std::vector<double> directions;
};

// The stations with their plan point and direction. False at the first station off the plan
// alignment, said through `messages`.
bool lireStations(const profilTravail& profil, stationsProfil& s, messagesCalcul& messages) {
  const int n = profil.getPointsCotes().nombre();
  for (int i = 0; i < n; ++i) {
    double d = 0.0;
    profil.getPointsCotes().getDistance(i, &d);
    AcGePoint3d P;
    double direction = 0.0;
    if (!profil.getTrace().pointEtAngleAPk(d, P, direction)) {
      messages.message(formatText("\nEchec, je ne trouve pas d'angle de tangence pour le point situé à %.4f", d));
      return false;
    }
    s.pk.push_back(d);
    s.points.push_back(P);
    s.directions.push_back(direction);
  }
  return true;
}

// How far the terrain sections of a project are first cut on each side of the axis: a road's
// platform with its slopes on gentle ground. A project that reads beyond gets a longer cut.
constexpr double kPorteeDepart = 25.0;

// Runs `station` (i) for every station with progress, a line "\rProfil Numero" said before the
// work of every twentieth of them; false, said, when the person stopped it.
template <class Station>
bool parcourir(const char* libelle, int n, suiviCalcul* suivi, messagesCalcul& messages, Station station) {
  if (suivi != nullptr) suivi->debut(libelle, n);
  for (int i = 0; i < n; ++i) {
    if (suivi != nullptr && suivi->interrompu()) {
      suivi->fin();
      messages.message("\nCalcul interrompu : les profils en travers restent tels qu'ils étaient.");
      return false;
    }
    // About twenty progress lines whatever the count (and the last station's): a log keeps the
    // progress, not a line per station.
    if ((i + 1) % std::max(1, n / 20) == 0 || i + 1 == n) {
      char ligne[64];
      std::snprintf(ligne, sizeof ligne, "\rProfil Numero %4d / %4d", i + 1, n);
      messages.message(ligne);
    }
    station(i);
    if (suivi != nullptr) suivi->avancer(i + 1);
  }
  if (suivi != nullptr) suivi->fin();
  return true;
}

// The terrain lists (one per ground line whose model exists; a line whose model is gone is left
// out with a message, never cut on another model) and their sections at every station, whole or
// (`partielles`) as far as kPorteeDepart, their walks then kept in the set. False when the person
// stopped the run.
bool couperTerrains(ensemblePtravCalcules& ens, const profilTravail& profil, const listeModelesTerrain& modeles,
                    const stationsProfil& s, bool partielles, messagesCalcul& messages, suiviCalcul* suivi) {
  std::vector<const modeleTerrain*> mnts;
  for (int j = 0; j < profil.nbElevationsTn(); ++j) {
    const axeElevation* ligne = profil.getElevationTn(j);
    const modeleTerrain* mnt = modeles.chercherModele(ligne->getIdentifiant());
    if (mnt == nullptr) {
      messages.message("\nLe MNT \"" + std::string(ligne->getNom().GetString()) +
                       "\" de la ligne TN n'existe plus : ligne ignorée.");
      continue;
    }
    ens.ajouterListe(mnt->nom(), mnt->id(), j);
    mnts.push_back(mnt);
  }
  // One cutter per model for every station: each section's walk starts where the last one ended.
  auto coupes = std::make_unique<coupesTerrainEnCours>();
  for (const modeleTerrain* mnt : mnts) {
    coupes->decoupeurs.push_back(std::make_unique<decoupeurMnt>(mnt->tin()));
    coupes->coupes.emplace_back();
    coupes->coupes.back().reserve(s.pk.size());
  }
  const double portee = partielles ? kPorteeDepart : porteeSection::kInfinie;
  messages.message("\nCalculs des TN en cours : \n");
  const bool fait = parcourir("Calculs des TN", static_cast<int>(s.pk.size()), suivi, messages, [&](int i) {
    const AcGePoint2d P(s.points[i].x, s.points[i].y);
    for (size_t j = 0; j < mnts.size(); ++j) {
      listePtrav* liste = ens.getListe(static_cast<int>(j));
      const int k = liste->ajouterElement(mnts[j]->id(), 0, P, s.pk[i], s.directions[i]);
      coupes->coupes[j].emplace_back();
      coupes->coupes[j].back().commencer(*coupes->decoupeurs[j], *liste->getElement(k), portee);
    }
  });
  if (!fait) return false;
  if (partielles) ens.coupesEnCours = std::move(coupes);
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
// project lists it adds after the terrain ones, and the project sections of one station, one per
// project list in their order (new elements, the caller's), built against the terrain section of
// the first list.
struct calculProjet {
  bool present = false;
  std::function<void(ensemblePtravCalcules& nouveau)> ajouterListes;
  std::function<void(const ensemblePtravCalcules& nouveau, const stationsProfil& s, int i,
                     std::vector<elementPtrav*>& sections, messagesCalcul& messages)>
      station;
};

// The project sections of station i appended to the project lists. They are built on the first
// terrain section as far as it is cut, from `porteeDepart` on; whenever they read it beyond, the
// cut goes twice as far and they are built again, their messages said only from the last build.
// Every terrain section of the station is then cut beyond the project sections, so that the
// surfaces between them are those of the whole sections. The farthest offset they reach.
double projetStation(ensemblePtravCalcules& nouveau, int nbTerrains, const calculProjet& projet,
                     const stationsProfil& s, int i, double porteeDepart, messagesCalcul& messages) {
  coupesTerrainEnCours& coupes = *nouveau.coupesEnCours;
  elementPtrav* terrain = nouveau.getElementAt(0, i);
  std::vector<elementPtrav*> sections;
  messagesCalculRecueillis dits;
  // Each build draws its identifiers from where the first began: the sections kept carry those a
  // single build would have given them.
  const int32_t identifiantsAvant = identifiants::compteur();
  for (double portee = porteeDepart;; portee *= 2.0) {
    identifiants::setCompteur(identifiantsAvant);
    coupes.prolonger(0, i, *terrain, portee);
    bool depassee = false;
    terrain->portee.alerte = &depassee;
    projet.station(nouveau, s, i, sections, dits);
    terrain->portee.alerte = nullptr;
    if (!depassee || terrain->portee.entiere()) break;
    for (elementPtrav* e : sections) delete e;
    sections.clear();
    dits.textes.clear();
  }
  for (const std::string& texte : dits.textes) messages.message(texte);
  double etendue = 0.0;
  for (size_t c = 0; c < sections.size(); ++c) {
    elementPtrav* e = sections[c];
    if (e->nbSegments() > 0) etendue = std::max({etendue, -e->xDebut(), e->xFin()});
    nouveau.getListe(nbTerrains + static_cast<int>(c))->ajouter(e);
  }
  for (int j = 0; j < nbTerrains; ++j) coupes.prolonger(j, i, *nouveau.getElementAt(j, i), etendue);
  return etendue;
}

// Stations beyond the ends of the drawn project line get no project altitude and so no project
// section: said, with how many lie before and after it and from where to where.
void direStationsHorsProjet(const profilTravail& profil, const stationsProfil& s, messagesCalcul& messages) {
  const axeElevation& ligne = *profil.getElevationProjet();
  double debut = 0.0, fin = 0.0;
  if (!ligne.etendue(&debut, &fin)) return;
  struct plage {
    int n = 0;
    double de = 0.0, a = 0.0;
  } avant, apres;
  for (const double pk : s.pk) {
    double z = 0.0;
    if (ligne.calculerZDansEtendue(pk, &z)) continue;
    plage& p = pk < debut ? avant : apres;
    if (p.n++ == 0) p.de = pk;
    p.a = pk;
  }
  if (avant.n + apres.n == 0) return;
  std::string texte = formatText("\n%d point(s) coté(s) hors de la ligne projet (dessinée de %.3f à %.3f), sans "
                                 "altitude ni profil projet :",
                                 avant.n + apres.n, debut, fin);
  if (avant.n > 0) texte += formatText(" %d avant, de %.3f à %.3f", avant.n, avant.de, avant.a);
  if (avant.n > 0 && apres.n > 0) texte += " ;";
  if (apres.n > 0) texte += formatText(" %d après, de %.3f à %.3f", apres.n, apres.de, apres.a);
  messages.message(texte + ".");
}

// The frame of both computations: the stations read, the terrain lists cut into a new set, the
// project lists added and computed station by station (with a project and a terrain list), the
// surfaces measured; the set when the run went through and it can be stored, null otherwise.
std::unique_ptr<ensemblePtravCalcules> calculer(const profilTravail& profil, const listeModelesTerrain& modeles,
                                                const calculProjet& projet, messagesCalcul& messages,
                                                suiviCalcul* suivi) {
  stationsProfil s;
  if (!lireStations(profil, s, messages)) return nullptr;
  auto calcule = std::make_unique<ensemblePtravCalcules>();
  ensemblePtravCalcules& nouveau = *calcule;
  if (!couperTerrains(nouveau, profil, modeles, s, projet.present, messages, suivi)) return nullptr;
  const int nbTerrains = nouveau.nbListes();
  if (projet.present && nbTerrains > 0) {
    projet.ajouterListes(nouveau);
    messages.message("\nCalculs des projets en cours : \n");
    // Each station starts from a little beyond the reach of the one before.
    double etendue = 0.0;
    const bool fait = parcourir("Calculs des projets", static_cast<int>(s.pk.size()), suivi, messages, [&](int i) {
      const double depart = std::max(kPorteeDepart, 1.2 * etendue + 5.0);
      etendue = projetStation(nouveau, nbTerrains, projet, s, i, depart, messages);
    });
    if (!fait) return nullptr;
  }
  if (projet.present) direStationsHorsProjet(profil, s, messages);
  // No project section anywhere: the frame offered is that of the whole terrain sections.
  if (nouveau.porteeProjets(profil) <= kTolerancePtrav) nouveau.terminerCoupes();
  calculerToutesSurfaces(nouveau, etude(profil).getSurfaces());
  messages.message("\n");
  if (!stockable(nouveau, messages)) return nullptr;
  return calcule;
}

}  // namespace

std::unique_ptr<ensemblePtravCalcules> calculerVoirie(const profilTravail& profil, const listeModelesTerrain& modeles,
                                                      messagesCalcul& messages, suiviCalcul* suivi) {
  const identifiant idRoutes(kIdModeleRoutes);
  calculProjet projet;
  projet.present = etude(profil).getAffectations().nbAffect() > 0;
  projet.ajouterListes = [&](ensemblePtravCalcules& nouveau) {
    const char* noms[4] = {"Assise", "Projet", "Projet Fini", "Decapage"};
    for (int c = 0; c < 4; ++c) nouveau.ajouterListe(noms[c], idRoutes, c);
  };
  projet.station = [&](const ensemblePtravCalcules& nouveau, const stationsProfil& s, int i,
                       std::vector<elementPtrav*>& sections, messagesCalcul& dits) {
    const double pk = s.pk[i];
    elementPtrav* couches[4] = {nullptr, nullptr, nullptr, nullptr};
    double z = 0.0;
    identifiant idPrec(-1), idSuiv(-1);
    double pkPrec = 0.0, pkSuiv = 0.0;
    const paramsPtravRoute* prec = nullptr;
    const paramsPtravRoute* suiv = nullptr;
    if (profil.getElevationProjet()->calculerZDansEtendue(pk, &z) &&
        etude(profil).getAffectations().getEncadrement(pk, &idPrec, &pkPrec, &idSuiv, &pkSuiv)) {
      for (const paramsPtravRoute& r : etude(profil).getParamsVoirie()) {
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
                                 profil.getId(), dits)) {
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
      sections.push_back(e);
    }
  };
  return calculer(profil, modeles, projet, messages, suivi);
}

std::unique_ptr<ensemblePtravCalcules> calculerSelonTypes(const profilTravail& profil,
                                                          const listeModelesTerrain& modeles,
                                                          const tableModelesPtravType& table,
                                                          messagesCalcul& messages, suiviCalcul* suivi) {
  if (profil.getPointsCotes().nombre() == 0) {
    messages.message("\nDefinissez d'abord la position des profils en travers");
    return nullptr;
  }
  const identifiant idModele = etude(profil).getAffectations().getModele();
  const modelePtravType* modele = etude(profil).getModelePtravType(table);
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
  projet.station = [&](const ensemblePtravCalcules& nouveau, const stationsProfil& s, int i,
                       std::vector<elementPtrav*>& sections, messagesCalcul& dits) {
    const double pk = s.pk[i];
    const AcGePoint2d P(s.points[i].x, s.points[i].y);
    double z = 0.0;
    identifiant idPrec(-1), idSuiv(-1);
    double pkPrec = 0.0, pkSuiv = 0.0;
    ptravType* prec = nullptr;
    ptravType* suiv = nullptr;
    const modelePtravType* modelePrec = nullptr;
    if (profil.getElevationProjet()->calculerZDansEtendue(pk, &z) &&
        etude(profil).getAffectations().getEncadrement(pk, &idPrec, &pkPrec, &idSuiv, &pkSuiv) &&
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
        e->traiterExtremites(*terrain, *prec, k, dits);
      }
      sections.push_back(e);
    }
  };
  return calculer(profil, modeles, projet, messages, suivi);
}
