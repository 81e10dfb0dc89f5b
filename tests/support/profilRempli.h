// A road work profile with every stored part filled (alignment of a line and an arc, a ground line,
// the project line, stations, a road set and its assignment, a surface, a title line, a computed
// cross section with its surface and sheet settings): what the profile records must carry whole.
#pragma once

#include "Profil/calcul/profilTravail.h"
#include "Ptrav/calcul/elementPtrav.h"
#include "Ptrav/calcul/listePtrav.h"
#include "Ptrav/calcul/etudePtrav.h"

inline void remplirProfilRoute(profilTravail& p) {
  p.modifierTrace().ajouterElement(0, 0, 40, 0, 0);
  p.modifierTrace().ajouterElement(40, 0, 60, 20, 0.4142135623730951);
  axeElevation* tn = p.ajouterElevationTn("Terrain Naturel", identifiant(77));
  tn->ajouterSegment(0, 100, 40, 102);
  tn->ajouterSegment(40, 102, 71.4, 99.5);
  p.modifierElevationProjet()->ajouterSegment(0, 101, 71.4, 100);
  p.modifierPointsCotes().ajouter(0, kGenreDebut | kGenreDroite);
  p.modifierPointsCotes().ajouter(40, kGenreDebutArc | kGenreDroite);
  p.modifierPointsCotes().renumeroter();
  paramsPtravRoute route;
  route.voieGauche.largeur = 3.25;
  etudeModifiable(p)->modifierParamsVoirie().Add(route);
  etudeModifiable(p)->modifierAffectations().affecter(0.0, identifiant(101), identifiant(route.getId()));
  elementACalculer s;
  s.nom = "Déblai";
  s.indexDessus = 1;
  s.typeDessus = 2;
  etudeModifiable(p)->modifierSurfaces().Add(s);
  elementACoter c;
  c.libelle = "Cote TN";
  c.code = kCotationAltitudes;
  c.decimales = 3;
  c.variationPente = 0.05;
  c.lignesRappel = 1;
  etudeModifiable(p)->modifierCotations().Add(c);
  const int liste = etudeModifiable(p)->modifierPtravCalcules().ajouterListe("Terrain Naturel", identifiant(77), 0);
  listePtrav& l = *etude(p).getPtravCalcules().getListe(liste);
  l.ajouterElement(identifiant(77), 0, AcGePoint2d(40, 0), 40, 0.5);
  l.getElement(0)->segments.Add(segment2d(-10, 99, 10, 101, 3));
  etudeModifiable(p)->modifierPtravCalcules().surfaces.Add(surfacesStation());
  etudeModifiable(p)->modifierPtravCalcules().surfaces[0].Add(surfaceCalculee{1, 2, -1, -1, 12.5});
  etudeModifiable(p)->modifierPtravCalcules().params.hauteurTextes = 0.2;
  etudeModifiable(p)->modifierPtravCalcules().params.noms.Add("Terrain Naturel");
}
