// Terrain cross sections at the stations of a work profile and their framed sheets: the section
// of the terrain model across the alignment at each station, the frame sizes the sections need,
// and everything one frame holds (outline, ground line, axis, reference lines, rows of values,
// header), computed without the drawing; coupesTnDessin.cpp draws it.
//
// A section is a line of segment2d from left to right: x the offset from the axis (negative on
// the left of the direction of travel), y the terrain altitude.
//
//   y0+H +-------+---------------------------+   header: profile, Pk, X, Y, Gis, scales
//        |       |            |   ground      |
//        |titles | PC=..      |axis  ___/\__  |   drawing area from (x0 + e, y0 + f)
//   y0+f +-------+------------+---------------+
//        | row 1 |  values across the rows    |   up to four rows, heights summing to f
//   y0   +-------+----------------------------+
//        x0     x0+e                        x0+W
#pragma once

#include <memory>
#include <vector>

#include "compat/afxtempl.h"
#include "compat/cstring.h"
#include "ge/gepnt2d.h"
#include "segment2d.h"

class modeleTerrain;
class profilTravail;
class suiviCalcul;

using sectionTn = CArray<segment2d>;

// The terrain section at each station of the profile, in station order; null where the
// alignment does not reach the station or neither side gives a segment. Each side runs from the
// station's point to the model's edge (at most the diagonal of its box); a side without segment
// is left out and the other side alone is the section; both sides are joined when they meet at
// the axis, otherwise the left side alone is kept. A stop asked through `suivi` leaves the
// stations not reached without section.
std::vector<std::unique_ptr<sectionTn>> sectionsTnAuxStations(const profilTravail& profil, const modeleTerrain& mnt,
                                                              suiviCalcul* suivi = nullptr);

// Over the sections given: the largest width (last x2 - first x1) and the largest altitude
// range. False when there is no section.
bool etendueSections(const std::vector<const sectionTn*>& sections, double& largeur, double& amplitude);

// The largest altitude range over the parts of the sections within [-bande, bande]; false
// (amplitude untouched) when no segment lies within the band.
bool amplitudeDansBande(const std::vector<const sectionTn*>& sections, double bande, double& amplitude);

// The section kept within [-bande, bande]: segments wholly outside dropped, those crossing a
// bound cut there (the altitude interpolated).
sectionTn couperALaBande(const sectionTn& section, double bande);

// Row contents of the frames.
constexpr int kLigneRien = 0;
constexpr int kLigneNumeros = 1;
constexpr int kLigneCotesTn = 2;
constexpr int kLigneDistancesPartielles = 3;
constexpr int kLigneDistancesCumulees = 4;

// The header items, in the order of the dialog's checks.
enum enteteCoupe { kEnteteNumero, kEnteteCoordonnees, kEnteteEchelle, kEntetePk, kEnteteGisement, kNbEntetes };

struct reglagesCoupesTn {
  double tailleTextes = 1.5;       // c
  double largeurCadre = 0.0;       // W
  double hauteurCadre = 0.0;       // H
  double echelleVerticale = 1.0;   // sy
  int contenuLignes[4] = {kLigneNumeros, kLigneCotesTn, kLigneDistancesPartielles, kLigneDistancesCumulees};
  CString titresLignes[4] = {"Numero", "Cote TN", "Dist. Partielle", "Dist. Cumulee"};
  bool lignesRappel = true;
  double largeurBande = 30.0;      // d: the section is drawn within [-d, d]
  double largeurTitres = 0.0;      // e
  double hauteurCartouche = 0.0;   // f
  bool entete[kNbEntetes] = {true, true, false, true, true};
  // The height of a row of values written across it: the width of "WWWWW.WW" at the text size.
  double hauteurValeurs = 0.0;
};

// What one frame holds, in drawing coordinates.
struct texteCoupe {
  enum alignement { kGauche, kMilieu, kBasDroite };
  CString texte;
  AcGePoint2d position;
  double rotation = 0.0;
  alignement aligne = kGauche;
};
struct traitCoupe {
  AcGePoint2d debut, fin;
};
struct cadreCoupeTn {
  AcGePoint2d coin;                 // lower-left corner of the outline
  double largeur = 0.0, hauteur = 0.0;
  std::vector<traitCoupe> traits;   // separator, axis, reference lines, row lines
  std::vector<texteCoupe> textes;   // all of the text size
  std::vector<AcGePoint2d> terrain; // the ground line (empty without section)
  double pc = 0.0;                  // the reference level of the drawing area
  double hauteurTextes = 0.0;
};

// The frame of one station with its lower-left corner at `coin`: `section` (null or empty: the
// outline and separator only), its name, plan point, chainage and the bearing of its section
// line in grads.
cadreCoupeTn construireCadreCoupeTn(const sectionTn* section, const AcGePoint2d& coin, const reglagesCoupesTn& r,
                                    const CString& nom, const AcGePoint2d& point, double pk, double gisement);

// The lower-left corner of frame n (from 0) of a sheet starting at `origine`, `parLigne` frames
// per line, `dx` and `dy` between frames and between lines.
AcGePoint2d coinCadre(int n, const AcGePoint2d& origine, const reglagesCoupesTn& r, double dx, double dy,
                      int parLigne);
