// What the profile editing loops read of the drawing: the keyword just typed, a picked entity
// with its profile data, the station of a plan point or of a typed distance; and what they say
// when stopped.
#pragma once

#include <string>

#include "core/ads.h"
#include "ge/gepnt3d.h"
#include "LienProfil/calcul/marqueProfil.h"

class axeEnPlan;

// The loops' message when the person presses Escape.
constexpr const char* kArretUtilisateur = "\nCommande arretee par l'utilisateur";
// ... and when the script (or the piped input) has no line left for them.
constexpr const char* kArretFinScript = "\nCommande arretee : le script est termine";

// Said by a loop that ends on an Escape: the person's (kArretUtilisateur), the end of the
// script's lines (kArretFinScript), or the one a script gives every prompt once it stopped at a
// refused line, which the message names.
void direArret();

// The first letter, in capitals, of the keyword the last input returned; '\0' when none.
char initialeMotCle();

// What a picked entity is as far as the profiles are concerned: its type, its points and the
// items of its "ZUREREV4" data.
struct entiteMarquee {
  bool lue = false;     // the data could be asked for
  std::string type;     // "LINE", "TEXT" ...
  std::string calque;   // group 8
  AcGePoint3d debut;    // group 10
  AcGePoint3d fin;      // group 11
  marqueProfil marque;
};

entiteMarquee lireEntite(const ads_name nom);
// What was picked, for a refusal: "TEXT du calque « 0 » (repère de point coté)" (the kind of
// profile entity named when it carries profile data).
std::string decrireEntite(const entiteMarquee& e);
// The same read from the drawing; "" when the entity cannot be read.
std::string decrireEntite(const ads_name nom);

// The station of a plan point: the foot of its perpendicular on the alignment and its distance.
// False when the point has no foot on the alignment.
bool distanceDuPoint(const axeEnPlan& trace, double x, double y, double& d);

// The station of a distance typed along a profile of length `longueur`: `saisie` less `origine`
// (the numbering's origin chainage when a chainage is typed, 0 for a distance from the start).
// A station before the start or past the end is refused, saying the range of answers accepted
// (past the end: "\nAttention vous avez dépassé la longueur totale qui est de %.4f ..."): asked
// again at the terminal, a script stops at that line. Within 5e-5 of the end (half the printed
// unit) the station is the end.
bool distanceSaisie(double saisie, double origine, double longueur, double& d);
