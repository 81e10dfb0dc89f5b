// Where the stake-out's drawn outputs go, computed apart from the drawing: the table of angles and
// distances laid out under a picked point, and the schematic of the set-ups (an arrow from each
// station to its reference, a line and a label to each point). The drawing glue only creates
// the entities listed here.
#pragma once

#include <functional>
#include <vector>

#include "compat/cstring.h"
#include "ge/gepnt2d.h"
#include "Implantation/calcul/implantationAuto.h"

enum alignementTexte { kAligneGauche, kAligneBasCentre, kAligneBasDroite };

struct texteDessin {
  CString texte;
  AcGePoint2d position;
  double hauteur = 1.0;
  double rotation = 0.0;
  alignementTexte alignement = kAligneGauche;
};

struct ligneDessin {
  AcGePoint2d debut, fin;
};

// A lightweight polyline; the width of segment i runs from largeursDebut[i] to largeursFin[i].
struct polyligneDessin {
  std::vector<AcGePoint2d> sommets;
  std::vector<double> largeursDebut, largeursFin;
  bool fermee = false;
};

// What one set-up draws, in one colour index (256: the layer's).
struct dessinMiseEnStation {
  int couleur = 256;
  std::vector<texteDessin> textes;
  std::vector<ligneDessin> lignes;
  std::vector<polyligneDessin> polylignes;
};

// The settings of the drawn outputs (dialog 130).
struct parametresDessinImplantation {
  int modeGroupes = 1;  // 0 no group, 1 one per set-up, 2 one for all
  double largeurFleche = 2.4;
  double longueurFleche = 4.0;
  double hauteurTextes = 2.0;
  int misesEnStation = 1;  // the arrows towards the references
  int implantations = 1;   // the lines from the stations to the points
  int numeros = 1;         // the points' names
  int textes = 1;          // the angle and distance labels
};

// The width of a text at a height, as the drawing measures it.
using largeurTexte = std::function<double(const char* texte, double hauteur)>;

// The table of the set-ups from `origine` downwards with text height h: per set-up three lines of
// text (station, position, reference), a header and one row per point (name, angle, distance,
// X, Y) right-aligned in columns as wide as their widest text plus h, framed, the next set-up 3 h
// below the last row.
std::vector<dessinMiseEnStation> tableauImplantation(const std::vector<miseEnStation>& mises, double h,
                                                     const AcGePoint2d& origine, const largeurTexte& largeur);

// The schematic, one colour per set-up (1, 2 ... 254, then 1 again). A reference at the station
// itself has no direction: no arrow is drawn for it.
std::vector<dessinMiseEnStation> schemaImplantation(const std::vector<miseEnStation>& mises,
                                                    const parametresDessinImplantation& parametres);
