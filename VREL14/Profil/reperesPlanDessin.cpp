// The stations shown in plan: one marker per station (a line across the alignment and its label)
// gathered in the profile's group, relabelled after a renumbering; and the type-assignment
// markers.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "db/dbents.h"
#include "db/dbapserv.h"
#include "db/dbdatabase.h"
#include "db/dbdict.h"
#include "db/dbgroup.h"
#include "db/dbmain.h"
#include "db/entlist.h"
#include "dessinUtil.h"
#include "ed/convert.h"
#include "ed/output.h"
#include "Geometrie.h"
#include "gisement.h"
#include "LienProfil/calcul/marqueProfil.h"
#include "Profil/calcul/listeProfils.h"
#include "Profil/calcul/profilTravail.h"
#include "Profil/pointsCotesDessin.h"
#include "Profil/profilTravailDessin.h"

namespace {

// Half-length of a type-assignment marker.
constexpr double kDemiLongueurRepereType = 20.0;

// "ZUREREV-GROUP-<identifier>": the group of a profile's plan markers.
std::string nomGroupe(int idProfil) { return "ZUREREV-GROUP-" + std::to_string(idProfil); }

// The entity's handle as a string, or an empty string when getHandleString gives null. The
// returned buffer is released with std::free after it is copied.
std::string poignee(AcDbObjectId id) {
  char* texte = getHandleString(id);
  std::string s = texte != nullptr ? texte : "";
  std::free(texte);
  return s;
}

// An entity that cannot be opened for read gives a default marqueProfil. The extended-data chain
// is released once it has been read.
marqueProfil marqueEntite(AcDbObjectId id) {
  AcDbObjectPointer<AcDbEntity> entite(id, AcDb::kForRead);
  if (entite.openStatus() != Acad::eOk) return {};
  resbuf* donnees = entite->xData(kApplicationProfil);
  marqueProfil m = lireMarqueProfil(donnees);
  acutRelRb(donnees);
  return m;
}

void poserMarque(AcDbObjectId id, int idProfil, double distance, const std::string& partenaire) {
  // The application name is registered before the extended data that is filed under it is written.
  acdbRegApp(kApplicationProfil);
  // The distance is the single real of the mark. It is the key by which the marker is matched back
  // to its station.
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
  // (dx, dy) is turned by `angle` about the point. Example: direction pi/2, w 5, h 2 gives angle
  // 0, dx 6, dy -1, so the text sits at point + (6, -1), horizontal.
  const AcGePoint3d position(point.x + dx * std::cos(angle) - dy * std::sin(angle),
                             point.y + dx * std::sin(angle) + dy * std::cos(angle), 0.0);
  return addText(libelle.GetString(), position, h, reduireTour(angle), id);
}

// Whether the partner named by a marker's 1005 is the other half of the same station marker.
bool partenaireValide(const marqueProfil& m, int idProfil) {
  // A marker with no recorded partner handle has no partner.
  if (m.poignee.empty()) return false;
  AcDbObjectId partenaire;
  // A handle that does not resolve, or that resolves to an erased entity, counts as no partner.
  if (!getIdFromHandleString(m.poignee.c_str(), &partenaire) || partenaire.isNull() || partenaire.isErased())
    return false;
  // The partner must itself carry a station marker of the same profile.
  return marqueEntite(partenaire).estRepereStation(idProfil);
}

bool estDeClasse(AcDbObjectId id, const AcRxClass* classe) {
  AcDbObjectPointer<AcDbEntity> entite(id, AcDb::kForRead);
  // isA compares the exact class, so entities of a derived class do not match. An entity that
  // cannot be opened gives false.
  return entite.openStatus() == Acad::eOk && entite->isA() == classe;
}

}  // namespace

// Draws one station marker: a line of length 2w across the alignment through `point`, then the
// label when the station has one. Returns 0 only when the line cannot be added. A label that fails
// still leaves the line drawn, marked and returned as 1. When `ids` is not null it receives every
// entity created.
int dessinerRepere(const pointCote& station, int idProfil, double d, const AcGePoint3d& point, double direction,
                   const parametresNumerotation& params, AcDbObjectIdArray* ids) {
  const double w = params.largeurReperes;
  const ads_point centre = {point.x, point.y, 0.0};
  ads_point p1, p2;
  acutPolar(centre, direction + std::numbers::pi / 2.0, w, p1);
  acutPolar(centre, direction - std::numbers::pi / 2.0, w, p2);
  AcDbObjectId idLigne;
  // When the line fails, nothing is appended or marked.
  if (addLine2d(p1[0], p1[1], p2[0], p2[1], &idLigne, 256) != Acad::eOk) return 0;
  if (ids != nullptr) ids->append(idLigne);
  AcDbObjectId idTexte;
  if (!station.libelle.IsEmpty() && ajouterLibelle(station.libelle, point, direction, params, &idTexte) == Acad::eOk) {
    if (ids != nullptr) ids->append(idTexte);
    // Both marks are written only once both entities exist, since each records the other's handle
    // as its partner.
    poserMarque(idLigne, idProfil, d, poignee(idTexte));
    poserMarque(idTexte, idProfil, d, poignee(idLigne));
  } else {
    // A line without a label gets an empty partner; renumeroterReperes can later draw a label for
    // it and pair the two.
    poserMarque(idLigne, idProfil, d, "");
  }
  return 1;
}

// Stations whose point and tangent cannot be found along the alignment are reported and skipped.
// Every entity created is passed to getOrCreateGroup under the profile's group name. Always
// returns 1.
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
  // The group members are read before renumbering. The markers are then matched to their stations
  // by the distance their marks keep, not by their old labels.
  const std::string groupe = nomGroupe(profil.getId().getValue());
  AcDbObjectIdArray membres;
  // A profile whose markers were never drawn has no group: none is made for nothing to hold.
  if (AcDbGroup* g = openExistingGroup(groupe.c_str(), AcDb::kForRead)) {
    g->allEntityIds(membres);
    g->close();
  }
  // Gives the stations their new labels; the loop below carries those labels over to the drawing.
  profil.modifierPointsCotes().renumeroter(profil.getTrace());
  AcDbObjectIdArray nouveaux;
  for (int k = 0; k < membres.length(); ++k) {
    const AcDbObjectId membre = membres[k];
    const marqueProfil m = marqueEntite(membre);
    if (!m.estRepereStation(profil.getId().getValue()) || m.reels.empty()) continue;
    const double distance = m.reels[0];
    int i = 0;
    // A marker whose distance now matches no station is left as it is.
    if (!profil.getPointsCotes().chercher(&i, distance)) continue;
    const pointCote& station = profil.getPointsCotes().getAt(i);
    // Texts only take the new label; their position is unchanged.
    if (estDeClasse(membre, AcDbText::desc())) {
      AcDbObjectPointer<AcDbText> texte(membre, AcDb::kForWrite);
      if (texte.openStatus() == Acad::eOk) texte->setTextString(station.getLibelle().GetString());
      continue;
    }
    // A line that still has a valid text partner was handled through that text. Only a line
    // without one gets a new label here.
    if (!estDeClasse(membre, AcDbLine::desc()) || partenaireValide(m, profil.getId().getValue())) continue;
    AcGePoint3d point;
    double direction = 0.0;
    // A station that is still unlabelled, or whose position cannot be found, keeps its bare line.
    if (station.getLibelle().IsEmpty() || !profil.getTrace().pointEtAngleAPk(distance, point, direction)) continue;
    AcDbObjectId idTexte;
    if (ajouterLibelle(station.getLibelle(), point, direction, profil.getPointsCotes().params, &idTexte) != Acad::eOk) continue;
    nouveaux.append(idTexte);
    poserMarque(membre, profil.getId().getValue(), distance, poignee(idTexte));
    poserMarque(idTexte, profil.getId().getValue(), distance, poignee(membre));
  }
  // Only the newly drawn texts are passed to the group call; existing members stay as they were.
  if (nouveaux.length() > 0) getOrCreateGroup(nouveaux, groupe.c_str());
}

namespace {

// A station marker of the group as the drawing holds it.
struct repereLu {
  AcDbObjectId id;
  // True for a text, false for a line.
  bool texte = false;
  // The first real of the mark.
  double distance = 0.0;
  std::string chaine;  // a text's string
  AcGePoint3d milieu;  // a line's middle
};

// Keeps the members that open, carry a station marker of `idProfil` with at least one real, and
// are texts or lines. AcDbText::cast and AcDbLine::cast also accept derived classes. Members that
// do not open or that fail any of these tests are skipped.
std::vector<repereLu> reperesDuGroupe(const AcDbObjectIdArray& membres, int idProfil) {
  std::vector<repereLu> reperes;
  for (int k = 0; k < membres.length(); ++k) {
    AcDbObjectPointer<AcDbEntity> entite(membres[k], AcDb::kForRead);
    if (entite.openStatus() != Acad::eOk) continue;
    resbuf* donnees = entite->xData(kApplicationProfil);
    const marqueProfil m = lireMarqueProfil(donnees);
    acutRelRb(donnees);
    if (!m.estRepereStation(idProfil) || m.reels.empty()) continue;
    repereLu r;
    r.id = membres[k];
    r.distance = m.reels[0];
    if (const AcDbText* t = AcDbText::cast(entite.object())) {
      r.texte = true;
      char* chaine = t->textString();
      r.chaine = chaine != nullptr ? chaine : "";
      std::free(chaine);
    } else if (const AcDbLine* l = AcDbLine::cast(entite.object())) {
      // Start plus half the vector from start to end.
      r.milieu = l->startPoint() + (l->endPoint() - l->startPoint()) / 2.0;
    } else {
      continue;
    }
    reperes.push_back(r);
  }
  return reperes;
}

// Whether the markers are those of the stations: one line per station at its place, one text per
// labelled station with its label, and nothing else.
bool reperesConformes(const profilTravail& profil, const std::vector<repereLu>& reperes) {
  // lignes[i] and textes[i] count the markers found for station i.
  const listePointsCotes& stations = profil.getPointsCotes();
  std::vector<int> lignes(stations.nombre(), 0), textes(stations.nombre(), 0);
  for (const repereLu& r : reperes) {
    int i = 0;
    // Any marker whose distance finds no station makes the set non-conforming at once.
    if (!stations.chercher(&i, r.distance)) return false;
    const pointCote& station = stations.getAt(i);
    if (r.texte) {
      if (r.chaine != station.getLibelle().GetString()) return false;
      ++textes[i];
      continue;
    }
    AcGePoint3d point;
    double direction = 0.0;
    if (!profil.getTrace().pointEtAngleAPk(station.distance, point, direction)) return false;
    // A line whose middle is more than kEcartRepereStation from its station's point is out of
    // place.
    if (distanceXY(r.milieu, point) > kEcartRepereStation) return false;
    ++lignes[i];
  }
  for (int i = 0; i < stations.nombre(); ++i)
    if (lignes[i] != 1 || textes[i] != (stations.getAt(i).getLibelle().IsEmpty() ? 0 : 1)) return false;
  return true;
}

// The markers erased and taken out of their group: the number of lines erased.
int effacerReperes(const std::string& groupe, const std::vector<repereLu>& reperes) {
  int lignes = 0;
  // A missing group is allowed: the markers are still erased. The group stays open for write until
  // every marker is processed.
  AcDbGroup* g = openExistingGroup(groupe.c_str(), AcDb::kForWrite);
  for (const repereLu& r : reperes) {
    // Each marker is taken out of the group before it is erased.
    if (g != nullptr) g->remove(r.id);
    AcDbObjectPointer<AcDbEntity> entite(r.id, AcDb::kForWrite);
    // Only erased lines are counted, so the count is one per station marker.
    if (entite.openStatus() == Acad::eOk && entite->erase() == Acad::eOk && !r.texte) ++lignes;
  }
  if (g != nullptr) g->close();
  return lignes;
}

}  // namespace

// No group gives a bilan with `groupe` false and nothing changed. A conforming set is left
// untouched unless `forcer` is true. Otherwise every station marker read from the group is erased
// and each station is redrawn. Other members of the group stay. `dessines` counts the stations
// whose line was drawn. `redessines` is true even when no station could be placed.
accordReperes accorderReperesPlan(profilTravail& profil, bool forcer) {
  accordReperes bilan;
  const std::string groupe = nomGroupe(profil.getId().getValue());
  AcDbObjectIdArray membres;
  if (AcDbGroup* g = openExistingGroup(groupe.c_str(), AcDb::kForRead)) {
    bilan.groupe = true;
    g->allEntityIds(membres);
    g->close();
  }
  if (!bilan.groupe) return bilan;
  const std::vector<repereLu> reperes = reperesDuGroupe(membres, profil.getId().getValue());
  if (!forcer && reperesConformes(profil, reperes)) return bilan;
  bilan.effaces = effacerReperes(groupe, reperes);
  AcDbObjectIdArray ids;
  for (const pointCote& p : profil.getPointsCotes().points) {
    AcGePoint3d point;
    double direction = 0.0;
    // Stations without a position are skipped here without a message.
    if (!profil.getTrace().pointEtAngleAPk(p.distance, point, direction)) continue;
    if (dessinerRepere(p, profil.getId().getValue(), p.distance, point, direction, profil.getPointsCotes().params,
                       &ids))
      ++bilan.dessines;
  }
  if (ids.length() > 0) getOrCreateGroup(ids, groupe.c_str());
  bilan.redessines = true;
  return bilan;
}

int effacerReperesSansProfil(const listeProfils& profils) {
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  AcDbDictionary* groupes = nullptr;
  if (db == nullptr || db->getGroupDictionary(groupes, AcDb::kForRead) != Acad::eOk) return 0;
  // The entries are copied so the dictionary can be closed before each group is opened.
  const std::vector<std::pair<std::string, AcDbObjectId>> entrees = groupes->entries();
  groupes->close();
  // The group name without the identifier, obtained by dropping the single digit of nomGroupe(0).
  const std::string prefixe = nomGroupe(0).substr(0, nomGroupe(0).size() - 1);
  int effaces = 0;
  for (const auto& [nom, idGroupe] : entrees) {
    if (nom.compare(0, prefixe.size(), prefixe) != 0) continue;
    char* fin = nullptr;
    const long id = std::strtol(nom.c_str() + prefixe.size(), &fin, 10);
    // The rest of the name must be a whole number, and formatting it again must give back the same
    // name. For example, "ZUREREV-GROUP-007" parses to 7, but nomGroupe(7) differs from it, so
    // that group is skipped.
    if (fin == nom.c_str() + prefixe.size() || *fin != '\0' || nomGroupe(static_cast<int>(id)) != nom) continue;
    // Groups whose profile still exists are left alone.
    if (profils.trouverParId(identifiant(static_cast<int>(id))) != nullptr) continue;
    AcDbObjectIdArray membres;
    AcDbGroup* g = nullptr;
    if (acdbOpenObject(g, idGroupe, AcDb::kForRead) != Acad::eOk) continue;
    g->allEntityIds(membres);
    g->close();
    // Returns the total number of station lines erased across all orphan groups.
    effaces += effacerReperes(nom, reperesDuGroupe(membres, static_cast<int>(id)));
  }
  return effaces;
}

suiviReperesPlan::suiviReperesPlan(listeProfils* const* courante)
    : courante_(courante), profils_(courante != nullptr ? *courante : nullptr) {
  if (profils_ == nullptr) return;
  for (int i = 0; i < profils_->nbProfils(); ++i) {
    const profilTravail* p = profils_->getProfil(i);
    const marquesProfil m = p->modifications();
    // Snapshot of each profile: its address, identifier and its two modification marks.
    avant_.push_back({p, p->getId().getValue(), {m.profil, m.suite}});
  }
}

suiviReperesPlan::~suiviReperesPlan() {
  // The list the call started with may have been freed (a data set shared): only the same list,
  // still current, is read.
  if (profils_ == nullptr || *courante_ != profils_) return;
  bool disparu = false;
  // A profile counts as vanished when an identifier from the snapshot is no longer found in the
  // list.
  for (const etat& e : avant_) disparu = disparu || profils_->trouverParId(identifiant(e.id)) == nullptr;
  for (int i = 0; i < profils_->nbProfils(); ++i) {
    profilTravail& p = *profils_->getProfil(i);
    const marquesProfil m = p.modifications();
    // A profile counts as unchanged only when the same object has the same two marks. Profiles
    // added since the snapshot are always reconciled. For these, accorderReperesPlan does nothing
    // when they have no group.
    const bool inchange = std::any_of(avant_.begin(), avant_.end(), [&](const etat& e) {
      return e.profil == &p && e.marques[0] == m.profil && e.marques[1] == m.suite;
    });
    if (inchange) continue;
    const accordReperes a = accorderReperesPlan(p, false);
    if (a.redessines)
      acutPrintf("\nRepères en plan du profil %s redessinés d'après ses points cotés : %d point(s) coté(s), %d repère(s) "
                 "d'avant effacé(s).",
                 p.getNom().GetString(), a.dessines, a.effaces);
  }
  // Orphan groups are swept only when a profile has vanished.
  if (!disparu) return;
  const int effaces = effacerReperesSansProfil(*profils_);
  if (effaces > 0) acutPrintf("\n%d repère(s) en plan de profil(s) supprimé(s) effacé(s) avec eux.", effaces);
}

// Draws a line of length 2 × kDemiLongueurRepereType across `angle`, marked kGenreRepereType with
// no reals and no partner. It is not added to any group. Nothing is marked when the line fails.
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
