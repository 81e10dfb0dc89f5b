// The stations shown in plan: one marker per station (a line across the alignment and its label)
// gathered in the profile's group, relabelled after a renumbering; and the type-assignment
// markers.
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>

#include "db/dbents.h"
#include "db/dbgroup.h"
#include "db/dbmain.h"
#include "db/entlist.h"
#include "dessinUtil.h"
#include "ed/convert.h"
#include "ed/output.h"
#include "gisement.h"
#include "LienProfil/calcul/marqueProfil.h"
#include "Profil/calcul/profilTravail.h"
#include "Profil/pointsCotesDessin.h"
#include "Profil/profilTravailDessin.h"

namespace {

// Half-length of a type-assignment marker.
constexpr double kDemiLongueurRepereType = 20.0;

// "ZUREREV-GROUP-<identifier>": the group of a profile's plan markers.
std::string nomGroupe(int idProfil) { return "ZUREREV-GROUP-" + std::to_string(idProfil); }

std::string poignee(AcDbObjectId id) {
  char* texte = getHandleString(id);
  std::string s = texte != nullptr ? texte : "";
  std::free(texte);
  return s;
}

marqueProfil marqueEntite(AcDbObjectId id) {
  AcDbObjectPointer<AcDbEntity> entite(id, AcDb::kForRead);
  if (entite.openStatus() != Acad::eOk) return {};
  resbuf* donnees = entite->xData(kApplicationProfil);
  marqueProfil m = lireMarqueProfil(donnees);
  acutRelRb(donnees);
  return m;
}

void poserMarque(AcDbObjectId id, int idProfil, double distance, const std::string& partenaire) {
  acdbRegApp(kApplicationProfil);
  resbuf* donnees = construireMarqueProfil(idProfil, kGenreRepereStation, {distance}, partenaire);
  setXDataById(id, donnees);
  acutRelRb(donnees);
}

// The label of a station: at point + (w + h/2, -h/2) turned by direction - pi/2 about the point,
// along the same angle.
Acad::ErrorStatus ajouterLibelle(const CString& libelle, const AcGePoint3d& point, double direction,
                                 const parametresNumerotation& params, AcDbObjectId* id) {
  const double w = params.largeurReperes, h = params.tailleTextes;
  const double angle = direction - std::numbers::pi / 2.0;
  const double dx = w + h / 2.0, dy = -h / 2.0;
  const AcGePoint3d position(point.x + dx * std::cos(angle) - dy * std::sin(angle),
                             point.y + dx * std::sin(angle) + dy * std::cos(angle), 0.0);
  return addText(libelle.GetString(), position, h, reduireTour(angle), id);
}

// Whether the partner named by a marker's 1005 is the other half of the same station marker.
bool partenaireValide(const marqueProfil& m, int idProfil) {
  if (m.poignee.empty()) return false;
  AcDbObjectId partenaire;
  if (!getIdFromHandleString(m.poignee.c_str(), &partenaire) || partenaire.isNull() || partenaire.isErased())
    return false;
  return marqueEntite(partenaire).estRepereStation(idProfil);
}

bool estDeClasse(AcDbObjectId id, const AcRxClass* classe) {
  AcDbObjectPointer<AcDbEntity> entite(id, AcDb::kForRead);
  return entite.openStatus() == Acad::eOk && entite->isA() == classe;
}

}  // namespace

int dessinerRepere(const pointCote& station, int idProfil, double d, const AcGePoint3d& point, double direction,
                   const parametresNumerotation& params, AcDbObjectIdArray* ids) {
  const double w = params.largeurReperes;
  const ads_point centre = {point.x, point.y, 0.0};
  ads_point p1, p2;
  acutPolar(centre, direction + std::numbers::pi / 2.0, w, p1);
  acutPolar(centre, direction - std::numbers::pi / 2.0, w, p2);
  AcDbObjectId idLigne;
  if (addLine2d(p1[0], p1[1], p2[0], p2[1], &idLigne, 256) != Acad::eOk) return 0;
  if (ids != nullptr) ids->append(idLigne);
  AcDbObjectId idTexte;
  if (!station.libelle.IsEmpty() && ajouterLibelle(station.libelle, point, direction, params, &idTexte) == Acad::eOk) {
    if (ids != nullptr) ids->append(idTexte);
    poserMarque(idLigne, idProfil, d, poignee(idTexte));
    poserMarque(idTexte, idProfil, d, poignee(idLigne));
  } else {
    poserMarque(idLigne, idProfil, d, "");
  }
  return 1;
}

int dessinerReperesPlan(profilTravail& profil) {
  AcDbObjectIdArray ids;
  for (const pointCote& p : profil.getPointsCotes().points) {
    AcGePoint3d point;
    double direction = 0.0;
    if (!profil.getTrace().pointEtAngleAPk(p.distance, point, direction)) {
      acutPrintf("\nErreur, angle de tangence introuvable a l'offset :%14.4f", p.distance);
      continue;
    }
    dessinerRepere(p, profil.getId().getValue(), p.distance, point, direction, profil.getPointsCotes().params, &ids);
  }
  if (ids.length() > 0) getOrCreateGroup(ids, nomGroupe(profil.getId().getValue()).c_str());
  return 1;
}

void renumeroterReperes(profilTravail& profil) {
  const std::string groupe = nomGroupe(profil.getId().getValue());
  AcDbObjectIdArray membres;
  // A profile whose markers were never drawn has no group: none is made for nothing to hold.
  if (AcDbGroup* g = openExistingGroup(groupe.c_str(), AcDb::kForRead)) {
    g->allEntityIds(membres);
    g->close();
  }
  profil.modifierPointsCotes().renumeroter();
  AcDbObjectIdArray nouveaux;
  for (int k = 0; k < membres.length(); ++k) {
    const AcDbObjectId membre = membres[k];
    const marqueProfil m = marqueEntite(membre);
    if (!m.estRepereStation(profil.getId().getValue()) || m.reels.empty()) continue;
    const double distance = m.reels[0];
    int i = 0;
    if (!profil.getPointsCotes().chercher(&i, distance)) continue;
    const pointCote& station = profil.getPointsCotes().getAt(i);
    if (estDeClasse(membre, AcDbText::desc())) {
      AcDbObjectPointer<AcDbText> texte(membre, AcDb::kForWrite);
      if (texte.openStatus() == Acad::eOk) texte->setTextString(station.getLibelle().GetString());
      continue;
    }
    if (!estDeClasse(membre, AcDbLine::desc()) || partenaireValide(m, profil.getId().getValue())) continue;
    AcGePoint3d point;
    double direction = 0.0;
    if (station.getLibelle().IsEmpty() || !profil.getTrace().pointEtAngleAPk(distance, point, direction)) continue;
    AcDbObjectId idTexte;
    if (ajouterLibelle(station.getLibelle(), point, direction, profil.getPointsCotes().params, &idTexte) != Acad::eOk) continue;
    nouveaux.append(idTexte);
    poserMarque(membre, profil.getId().getValue(), distance, poignee(idTexte));
    poserMarque(idTexte, profil.getId().getValue(), distance, poignee(membre));
  }
  if (nouveaux.length() > 0) getOrCreateGroup(nouveaux, groupe.c_str());
}

void dessinerRepereType(const profilTravail& profil, const AcGePoint3d& point, double angle) {
  const ads_point centre = {point.x, point.y, 0.0};
  ads_point p1, p2;
  acutPolar(centre, angle + std::numbers::pi / 2.0, kDemiLongueurRepereType, p1);
  acutPolar(centre, angle - std::numbers::pi / 2.0, kDemiLongueurRepereType, p2);
  AcDbObjectId ligne;
  if (addLine2d(p1[0], p1[1], p2[0], p2[1], &ligne, 256) != Acad::eOk) return;
  acdbRegApp(kApplicationProfil);
  resbuf* donnees = construireMarqueProfil(profil.getId().getValue(), kGenreRepereType, {}, "");
  setXDataById(ligne, donnees);
  acutRelRb(donnees);
}
