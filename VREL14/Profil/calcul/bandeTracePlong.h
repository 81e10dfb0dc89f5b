// The band of alignment geometry and cross falls drawn under the road part of a drawn profile:
// where each plan element (straight, arc, clothoid) starts and ends, a symbol of its curvature
// with its values, and at each road set assignment a symbol of the two cross falls.
//
//   O.y - 10 T  +--------------------------------------------  alignment row
//               |  Di=100.00          ( R=.. A=.. D=.. )
//   O.y - 15 T  +--------------------------------------------  cross-fall row
//               |  \  P=2.50%
//   O.y - 20 T  +--------------------------------------------
// O is the road part's position, T the profile's text height. Chainage c is drawn at
// x = c - debut + O.x, debut being the chainage at the profile's left end.
#pragma once

#include "ge/gearrays.h"
#include "ge/gepnt2d.h"

class axeEnPlan;

// What the band is drawn with: the drawing is one receiver, a test's recorder another. Texts
// are of the band's text height, rotation 0.
class dessinBandePlong {
 public:
  enum class alignement { gauche, basCentre, basDroite, milieu };
  virtual ~dessinBandePlong() = default;
  virtual void ligne(const AcGePoint2d& a, const AcGePoint2d& b) = 0;
  // The arc counter-clockwise from angleDebut to angleFin (radians).
  virtual void arc(const AcGePoint2d& centre, double rayon, double angleDebut, double angleFin) = 0;
  virtual void texte(const char* texte, const AcGePoint2d& position, alignement a) = 0;
  virtual void polyligneFermee(const AcGePoint2dArray& sommets) = 0;
};

struct cadreBandePlong {
  AcGePoint2d origine;        // O: the position of the road part
  double hauteurTexte = 2.5;  // T
  double debut = 0.0;         // chainage at the profile's left end
  double longueur = 0.0;      // length of the profile's range
  double x(double chainage) const { return chainage - debut + origine.x; }
};

// The alignment row: every element of the alignment (chainages from 0 at its start) that meets
// [debut, debut + longueur], cut to it. An end more than 0.005 outside gets no tick and the
// element is drawn from (to) the profile's end.
void dessinerBandeAxe(const axeEnPlan& axe, const cadreBandePlong& cadre, dessinBandePlong& dessin);
// The cross-fall symbol and its two texts ("P=%.2f%%") of an assignment at chainage pk with the
// left and right falls (gradients). False, nothing drawn, when pk lies more than 0.5 outside the
// profile's range.
bool dessinerDevers(double pk, double penteGauche, double penteDroite, const cadreBandePlong& cadre,
                    dessinBandePlong& dessin);
