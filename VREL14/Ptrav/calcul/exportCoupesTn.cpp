// The terrain cross sections of a profile's stations written as ".PRV" or ".PL" text.
#include "exportCoupesTn.h"

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>
#include <vector>

#include "Geometrie.h"
#include "Terrain/calcul/decoupeurMnt.h"
#include "Terrain/calcul/modeleTerrain.h"
#include "Ptrav/calcul/etudePtrav.h"
#include "suiviCalcul.h"
#include "texteUtil.h"

namespace {

// The cut adds no point between two crossings.
constexpr double kPasCoupe = 1e6;
// Points on the axis get no numbered line.
constexpr double kToleranceAxe = 1e-6;

struct sectionStation {
  elementChemin element{};
  std::vector<pointCoupe> points;
};

// The section of one station: the segment p1 (left) - p2 (right) cut alone, read back and
// checked to be that segment. False when the model gives no point there.
bool couperStation(decoupeurMnt& decoupeur, const double p1[2], const double p2[2], sectionStation& section) {
  if (!decoupeur.ouvrirFlux()) return false;
  elementChemin e{};
  e.type = kElementDroite;
  e.droite.debut[0] = p1[0];
  e.droite.debut[1] = p1[1];
  e.droite.fin[0] = p2[0];
  e.droite.fin[1] = p2[1];
  const int statut = decoupeur.couperElement(&e, kPasCoupe);
  bool lu = false;
  if (statut != kCoupeHors && statut != kCoupeErreur) {
    decoupeur.fluxElements->positionner(0);
    decoupeur.fluxPoints->positionner(0);
    lu = decoupeur.fluxElements->lire(&section.element, sizeof section.element) == sizeof section.element &&
         section.element.type == kElementDroite && section.element.droite.debut[0] == p1[0] &&
         section.element.droite.debut[1] == p1[1] && section.element.droite.fin[0] == p2[0] &&
         section.element.droite.fin[1] == p2[1];
    for (int k = 0; lu && k < section.element.nbPoints; ++k) {
      pointCoupe p{};
      if (decoupeur.fluxPoints->lire(&p, sizeof p) != sizeof p) lu = false;
      section.points.push_back(p);
    }
  }
  decoupeur.fermerFlux();
  return lu && !section.points.empty();
}

// The code of the plan element under the station's point, and the text that follows the
// altitude: a blank, or nothing for a clothoid.
struct codeElementTravers {
  const char* code;
  const char* separateur;
  bool clothoide;
};

codeElementTravers codeElement(const axeEnPlan& trace, const AcGePoint2d& M) {
  const elementAxePlan* e = trace.getElement(trace.indiceElementSousPoint(M));
  if (e != nullptr && e->getType() == ELEM_ARC) return {e->getBulge() > 0.0 ? "DG" : "DD", " ", false};
  if (e != nullptr && e->getType() == ELEM_CLOTHOIDE) return {"AC", "", true};
  return {"AD", " ", false};
}

// The cross falls of a road profile at a station, interpolated between the two road sets that
// bracket it; false when the profile is not a road profile or the sets are not found.
bool deversRoute(const profilTravail& profil, double pk, double& gauche, double& droite) {
  if (profil.getTypeProfil() != PROFIL_ROUTES) return false;
  identifiant avant, apres;
  double pkAvant = 0.0, pkApres = 0.0;
  if (!etude(profil).getAffectations().getEncadrement(pk, &avant, &pkAvant, &apres, &pkApres)) return false;
  const paramsPtravRoute *a = nullptr, *b = nullptr;
  for (int i = 0; i < etude(profil).getParamsVoirie().GetSize(); ++i) {
    const paramsPtravRoute& p = etude(profil).getParamsVoirie()[i];
    if (p.getId() == avant.getValue() && a == nullptr) a = &p;
    if (p.getId() == apres.getValue() && b == nullptr) b = &p;
  }
  if (a == nullptr || b == nullptr) return false;
  paramsPtravRoute interpole;
  interpole.interpoler(pk, *a, pkAvant, *b, pkApres);
  gauche = interpole.voieGauche.pente;
  droite = interpole.voieDroite.pente;
  return true;
}

}  // namespace

std::string exporterCoupesTn(profilTravail& profil, const modeleTerrain& mnt, int mode, double demiLargeur,
                             messagesCalcul& messages, suiviCalcul* suivi, int* nbEcrites) {
  // One cutter for every station: each section's walk starts where the last one ended.
  decoupeurMnt decoupeur(mnt.tin());
  const double W = demiLargeur > 1.0 ? demiLargeur : 1.0;
  const listePointsCotes& stations = profil.getPointsCotes();
  const axeElevation& projet = *profil.getElevationProjet();
  std::string texte;
  int ecrites = 0;
  if (suivi != nullptr) suivi->debut("Export des profils en travers", stations.nombre());
  for (int i = 0; i < stations.nombre(); ++i) {
    if (suivi != nullptr) {
      if (suivi->interrompu()) break;
      suivi->avancer(i);
    }
    const pointCote& station = stations.getAt(i);
    AcGePoint3d P;
    double theta = 0.0;
    sectionStation section;
    bool coupee = false;
    if (profil.getTrace().pointEtAngleAPk(station.distance, P, theta)) {
      const double p1[2] = {P.x + W * std::cos(theta + std::numbers::pi / 2.0),
                            P.y + W * std::sin(theta + std::numbers::pi / 2.0)};
      const double p2[2] = {P.x + W * std::cos(theta - std::numbers::pi / 2.0),
                            P.y + W * std::sin(theta - std::numbers::pi / 2.0)};
      coupee = couperStation(decoupeur, p1, p2, section);
    }
    if (!coupee) {
      messages.message(formatText("\nPas de coupe au point coté %s : il est ignoré.", station.getLibelle().GetString()));
      continue;
    }
    const elementChemin& e = section.element;
    // M: the station's point on the axis, the middle of the section line.
    const AcGePoint2d M((e.droite.debut[0] + e.droite.fin[0]) / 2.0, (e.droite.debut[1] + e.droite.fin[1]) / 2.0);
    auto decalage = [&](const pointCoupe& q) {
      const double d = distanceXY(q, M);
      return distanceXY(q.x, q.y, e.droite.debut[0], e.droite.debut[1]) < W ? -d : d;
    };
    // A "Long" block starts after an empty line; a "Travers" line ends with its line end, so that
    // the file neither starts with an empty line nor ends in the middle of one.
    if (mode == kExportPtravLong) texte += "\n";
    if (mode == kExportPtravLong) {
      texte += formatText("\nDISTANCES CUMULEES\nPROFIL \"%s\" TN", station.getLibelle().GetString());
    } else {
      const codeElementTravers code = codeElement(profil.getTrace(), M);
      const double s = i > 0 ? station.distance - stations.getAt(i - 1).distance : 0.0;
      double z = 0.0;
      if (projet.calculerZDansEtendue(station.distance, &z))
        texte += formatText("%s %s %.2f %.2f %s", code.code, station.getLibelle().GetString(), s, z, code.separateur);
      else
        texte += formatText("%s %s %.2f ____.__ %s", code.code, station.getLibelle().GetString(), s, code.separateur);
      if (code.clothoide) {
        double gauche = 0.0, droite = 0.0;
        if (deversRoute(profil, station.distance, gauche, droite))
          texte += formatText(" %.4f %.4f ", gauche, droite);
        else
          texte += " <PenteGauche> <PenteDroite> ";
      }
    }
    double zmin = 1e38;
    for (const pointCoupe& q : section.points) zmin = std::fmin(zmin, q.z);
    if (mode == kExportPtravLong) texte += formatText("\nPC\t%.2f", std::floor(zmin));
    double decalagePrecedent = 1e38, zPrecedent = 0.0;
    for (size_t k = 0; k < section.points.size(); ++k) {
      const pointCoupe& q = section.points[k];
      const double d = decalage(q);
      if (mode == kExportPtravLong) {
        // Where the section passes from the left of the axis to its right, the altitude on the axis.
        if (decalagePrecedent < 0.0 && d > 0.0 && k > 0) {
          const double zAxe = zPrecedent - decalagePrecedent * (q.z - zPrecedent) / (d - decalagePrecedent);
          texte += formatText("\nAXE\t%.2f\t%.2f", 0.0, zAxe);
        }
        if (std::fabs(d) > kToleranceAxe) texte += formatText("\n%d\t%.2f\t%.2f", static_cast<int>(k) + 1, d, q.z);
      } else {
        texte += formatText("\t%.2f\t%.2f", d, q.z);
      }
      decalagePrecedent = d;
      zPrecedent = q.z;
    }
    if (mode != kExportPtravLong) texte += "\n";
    ++ecrites;
  }
  if (suivi != nullptr) suivi->fin();
  if (nbEcrites != nullptr) *nbEcrites = ecrites;
  return texte;
}

namespace {

// The line's words, parted at blanks and tabs.
std::vector<std::string> motsLigne(const std::string& ligne) {
  std::vector<std::string> mots;
  std::string mot;
  for (char c : ligne) {
    if (c == ' ' || c == '\t') {
      if (!mot.empty()) mots.push_back(std::move(mot));
      mot.clear();
    } else {
      mot += c;
    }
  }
  if (!mot.empty()) mots.push_back(std::move(mot));
  return mots;
}

bool estNombre(const std::string& mot) {
  char* fin = nullptr;
  std::strtod(mot.c_str(), &fin);
  return !mot.empty() && fin == mot.c_str() + mot.size();
}

// A station line of the "Travers" layout: code, label (its words), then at least the distance
// and the altitude as numbers (the project altitude may be "____.__", the cross falls their
// names).
bool ligneTravers(const std::vector<std::string>& mots) {
  if (mots.size() < 4) return false;
  if (mots[0] != "AD" && mots[0] != "DG" && mots[0] != "DD" && mots[0] != "AC") return false;
  size_t finLibelle = 1;
  for (size_t k = 2; k < mots.size(); ++k)
    if (!estNombre(mots[k]) && mots[k] != "____.__" && mots[k] != "<PenteGauche>" && mots[k] != "<PenteDroite>")
      finLibelle = k;
  return mots.size() - finLibelle > 2;
}

// A line of the "Long" layout.
bool ligneLong(const std::string& ligne, const std::vector<std::string>& mots) {
  if (ligne == "DISTANCES CUMULEES") return true;
  if (ligne.rfind("PROFIL \"", 0) == 0 && ligne.size() > 11 && ligne.compare(ligne.size() - 4, 4, "\" TN") == 0) return true;
  if (mots.size() == 2 && mots[0] == "PC") return estNombre(mots[1]);
  if (mots.size() == 3 && (mots[0] == "AXE" || estNombre(mots[0]))) return estNombre(mots[1]) && estNombre(mots[2]);
  return false;
}

}  // namespace

bool estExportCoupesTn(const std::string& contenu) {
  size_t debut = 0;
  while (debut < contenu.size()) {
    size_t fin = contenu.find('\n', debut);
    if (fin == std::string::npos) fin = contenu.size();
    std::string ligne = contenu.substr(debut, fin - debut);
    debut = fin + 1;
    if (!ligne.empty() && ligne.back() == '\r') ligne.pop_back();
    if (ligne.find_first_not_of(" \t") == std::string::npos) continue;
    const std::vector<std::string> mots = motsLigne(ligne);
    if (!ligneLong(ligne, mots) && !ligneTravers(mots)) return false;
  }
  return true;
}
