// The keyword, picked entity, plan station and typed distance readers of the profile editing
// loops, and their message when stopped.
#include "entiteMarquee.h"

#include <cctype>
#include <string>

#include "Alignements/calcul/axeEnPlan.h"
#include "db/entlist.h"
#include "ed/output.h"
#include "ed/userio.h"
#include "memoire.h"

// Reads the last input's keyword into a 133-byte buffer. Any status other than RTNORM gives '\0',
// and so does an empty keyword, since mot[0] is then the terminator. The byte goes through
// unsigned char so that toupper gets a non-negative value for accented letters.
char initialeMotCle() {
  char mot[133] = "";
  if (acedGetInput(mot) != RTNORM) return '\0';
  return static_cast<char>(std::toupper(static_cast<unsigned char>(mot[0])));
}

// A positive stop line wins over the other two causes: once a script has stopped at a refused
// line, that line is named rather than the end of the script or the person.
void direArret() {
  const int ligne = zrScriptStopLine();
  if (ligne > 0) acutPrintf("\nCommande arretee : le script s'arrete a sa ligne %d, refusee", ligne);
  else if (zrInputEnded()) acutPrintf(kArretFinScript);
  else acutPrintf(kArretUtilisateur);
}

// lue turns true as soon as the application list exists. An entity whose data comes back null
// still reads as lue, with an empty type and layer and default points; only a failed list leaves
// lue false.
entiteMarquee lireEntite(const ads_name nom) {
  entiteMarquee e;
  resbuf* applications = acutBuildList(RTSTR, kApplicationProfil, 0);
  if (applications == nullptr) return e;
  resbuf* donnees = acdbEntGetX(nom, applications);
  acutRelRb(applications);
  e.lue = true;
  if (donnees == nullptr) return e;
  if (const resbuf* t = findRbCode(donnees, 0); t != nullptr && t->resval.rstring != nullptr) e.type = t->resval.rstring;
  if (const resbuf* c = findRbCode(donnees, 8); c != nullptr && c->resval.rstring != nullptr) e.calque = c->resval.rstring;
  if (const resbuf* p = findRbCode(donnees, 10)) e.debut.set(p->resval.rpoint[0], p->resval.rpoint[1], p->resval.rpoint[2]);
  if (const resbuf* p = findRbCode(donnees, 11)) e.fin.set(p->resval.rpoint[0], p->resval.rpoint[1], p->resval.rpoint[2]);
  e.marque = lireMarqueProfil(donnees);
  acutRelRb(donnees);
  return e;
}

std::string decrireEntite(const entiteMarquee& e) {
  std::string texte = (e.type.empty() ? std::string("entité") : e.type) + " du calque « " + e.calque + " »";
  if (!e.marque.avecGenre) return texte;
  switch (e.marque.genre) {
    case kGenreLigneProfil: texte += " (ligne d'un profil en long dessiné)"; break;
    case kGenreLigneRappel: texte += " (ligne de rappel)"; break;
    case kGenreRepereStation: texte += " (repère de point coté)"; break;
    case kGenreRepereType: texte += " (repère d'affectation)"; break;
    default: return texte;
  }
  return texte;
}

std::string decrireEntite(const ads_name nom) {
  const entiteMarquee e = lireEntite(nom);
  return e.lue ? decrireEntite(e) : std::string();
}

bool distanceDuPoint(const axeEnPlan& trace, double x, double y, double& d) {
  AcGePoint3d pied;
  if (!trace.pointLePlusProche(AcGePoint2d(x, y), pied)) return false;
  return trace.calculerPk(AcGePoint2d(pied.x, pied.y), d) != 0;
}

// Example with origine 100 and longueur 250: 350.00004 gives station 250.00004, which is under
// 250.00005, so d is 250; 99.9 gives -0.1 and is refused. The second test is written !(station >=
// 0.0) so that a NaN station, which passes the first test, is refused too.
bool distanceSaisie(double saisie, double origine, double longueur, double& d) {
  // The end printed to four decimals, typed back, must be taken.
  constexpr double kDemiUnite = 5e-5;
  const double station = saisie - origine;
  if (station > longueur + kDemiUnite) {
    zrRefuseInput("\nAttention vous avez dépassé la longueur totale qui est de %.4f : %.4f refusé, donnez de %.4f à %.4f.",
                  longueur, saisie, origine, origine + longueur);
    return false;
  }
  if (!(station >= 0.0)) {
    zrRefuseInput("\n%.4f refusé : avant le début du profil, donnez de %.4f à %.4f.", saisie, origine,
                  origine + longueur);
    return false;
  }
  d = station > longueur ? longueur : station;
  return true;
}
