// The cross-section sheets in the drawing: the layout prompts, the sheets of planchesPtrav drawn
// in model space and an element drawn as a polyline.
#include "planchesPtravDessin.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "bornesStockage.h"
#include "db/dbapserv.h"
#include "db/dbdatabase.h"
#include "db/dbdict.h"
#include "db/dbgroup.h"
#include "db/dbpl.h"
#include "db/entlist.h"
#include "dessinUtil.h"
#include "ed/output.h"
#include "ed/userio.h"
#include "Ptrav/calcul/elementPtrav.h"
#include "Ptrav/calcul/ensemblePtravCalcules.h"
#include "Ptrav/calcul/listePtrav.h"
#include "Ptrav/calcul/planchesPtrav.h"
#include "polylineUtil.h"
#include "Ptrav/calcul/etudePtrav.h"
#include "suiviCalculHote.h"

namespace {

// A positive value, Enter giving the default; false on a cancel. A size that the sheets' record
// could not hold once multiplied into the layout is asked again.
bool demanderDistance(const char* invite, double defaut, int controles, double* valeur) {
  for (;;) {
    acedInitGet(controles, nullptr);
    const int r = acedGetDist(nullptr, invite, valeur);
    if (r == RTNONE) *valeur = defaut;
    if (r != RTNORM) return r == RTNONE;
    if (std::fabs(*valeur) <= kValeurMaxSaisie) return true;
    zrRefuseInput("\nValeur trop grande : %g au plus.", kValeurMaxSaisie);
  }
}

bool demanderMiseEnPage(bool unSeul, miseEnPagePtrav& page) {
  ads_point p;
  if (acedGetPoint(nullptr, "\nPosition du premier profil", p) != RTNORM) return false;
  page.position = AcGePoint3d(p[0], p[1], p[2]);
  if (!unSeul) {
    acedInitGet(RSG_NOZERO | RSG_NONEG, nullptr);
    int n = 3;
    const int r = acedGetInt("\nNombre de profils par lignes <3>", &n);
    if (r != RTNORM && r != RTNONE) return false;
    page.profilsParLigne = r == RTNONE ? 3 : n;
    if (!demanderDistance("\nDistance deux lignes de profils en travers <1.0>", 1.0, RSG_NONEG, &page.ecartLignes) ||
        !demanderDistance("\nDistance horizontale entre deux profils sur la même ligne <1.0>", 1.0, RSG_NONEG,
                          &page.ecartProfils))
      return false;
  }
  // A text of no height would give sheets of no size.
  return demanderDistance("\nTaille des textes <0.2>", 0.2, RSG_NOZERO | RSG_NONEG, &page.hauteurTextes);
}

// Each sheet drawn is a group of its own, named after its profile: the sheets of a profile drawn
// before are found again and never drawn over.
std::string prefixeGroupesPlanches(int idProfil) { return "ZUREREV-GROUP-PLANCHES-" + std::to_string(idProfil) + "-"; }

// A sheet's outline in the drawing's plane.
struct cadrePlanche {
  double x0 = 0.0, y0 = 0.0, x1 = 0.0, y1 = 0.0;
};

// Whether two outlines share some area (sheets side by side with no gap do not).
bool chevauchent(const cadrePlanche& a, const cadrePlanche& b) {
  constexpr double kJeu = 1e-9;
  return a.x0 < b.x1 - kJeu && b.x0 < a.x1 - kJeu && a.y0 < b.y1 - kJeu && b.y0 < a.y1 - kJeu;
}

// The entities made after `avant` (the drawing's last entity then; a null name: from the start).
AcDbObjectIdArray entitesApres(const ads_name avant) {
  AcDbObjectIdArray ids;
  ads_name courante = {avant[0], avant[1]};
  ads_name suivante = {0, 0};
  while (acdbEntNext(courante, suivante) == RTNORM) {
    AcDbObjectId id;
    if (acdbGetObjectId(id, suivante) == Acad::eOk) ids.append(id);
    courante[0] = suivante[0];
    courante[1] = suivante[1];
  }
  return ids;
}

// The sheets of the profile drawn before (their groups) that an outline of `nouveaux` lies over,
// erased with their groups; their count. `suivant` receives the first free sheet number.
int effacerPlanchesSous(const std::string& prefixe, const std::vector<cadrePlanche>& nouveaux, int* suivant) {
  *suivant = 1;
  std::vector<AcDbObjectId> groupes;
  AcDbDictionary* dictionnaire = nullptr;
  if (acdbHostApplicationServices()->workingDatabase()->getGroupDictionary(dictionnaire, AcDb::kForRead) != Acad::eOk)
    return 0;
  for (const auto& [nom, id] : dictionnaire->entries()) {
    if (nom.compare(0, prefixe.size(), prefixe) != 0) continue;
    *suivant = std::max(*suivant, std::atoi(nom.c_str() + prefixe.size()) + 1);
    groupes.push_back(id);
  }
  dictionnaire->close();
  int effacees = 0;
  for (const AcDbObjectId& id : groupes) {
    AcDbObjectIdArray membres;
    {
      AcDbObjectPointer<AcDbGroup> groupe(id, AcDb::kForRead);
      if (groupe.openStatus() != Acad::eOk) continue;
      groupe->allEntityIds(membres);
    }
    AcDbExtents etendue;
    for (int i = 0; i < membres.length(); ++i) {
      AcDbObjectPointer<AcDbEntity> e(membres[i], AcDb::kForRead);
      AcDbExtents x;
      if (e.openStatus() == Acad::eOk && e->getGeomExtents(x) == Acad::eOk) etendue.addExt(x);
    }
    if (!etendue.isValid()) continue;
    const cadrePlanche ancien{etendue.minPoint().x, etendue.minPoint().y, etendue.maxPoint().x, etendue.maxPoint().y};
    bool dessous = false;
    for (const cadrePlanche& c : nouveaux) dessous = dessous || chevauchent(ancien, c);
    if (!dessous) continue;
    AcDbObjectPointer<AcDbGroup> groupe(id, AcDb::kForWrite);
    if (groupe.openStatus() != Acad::eOk) continue;
    groupe->clear();
    groupe->erase();
    eraseEntities(membres);
    ++effacees;
  }
  return effacees;
}

void tracerPlanche(const planchePtrav& p, const paramsDessinPtrav& params) {
  for (const sectionPlanche& s : p.sections) {
    const CString calque = params.noms.GetAt(s.liste);
    tracerSectionPtrav(s.sommets, calque, s.liste % 255 + 1);
  }
  for (const traitPlanche& t : p.traits) addLine2d(t.debut.x, t.debut.y, t.fin.x, t.fin.y, nullptr, 256);
  for (const textePlanche& t : p.textes) {
    const AcGePoint3d position(t.position.x, t.position.y, 0.0);
    if (t.centre)
      addTextMiddle(t.texte.c_str(), position, t.hauteur, t.rotation, nullptr, AcDbObjectId(), kLargeurIllimitee);
    else
      addText(t.texte.c_str(), position, t.hauteur, t.rotation);
  }
  addRectangle(p.coinCadre.x, p.coinCadre.y, p.largeurCadre, p.hauteurCadre);
}

}  // namespace

void tracerSectionPtrav(const std::vector<AcGePoint2d>& sommets, const char* calque, int couleur) {
  if (sommets.size() < 2) return;
  AcDbObjectId idCalque;
  getOrCreateLayer(calque != nullptr && calque[0] != '\0' ? calque : "0", &idCalque, couleur);
  auto* ligne = new AcDbPolyline(static_cast<unsigned>(sommets.size()));
  for (const AcGePoint2d& s : sommets) ligne->addVertexAt(ligne->numVerts(), s, 0.0, -1.0, -1.0);
  if (!idCalque.isNull()) ligne->setLayer(idCalque);
  addToModelSpaceOwned(ligne);
}

void dessinerElementPtrav(const elementPtrav& element, const AcGePoint3d& origine, double reference,
                          const CString& calque, int couleur) {
  tracerSectionPtrav(sommetsSection(element.segments, origine, reference), calque, couleur);
}

int dessinerPlanchesPtrav(profilTravail& profil, int premier, int dernier) {
  messagesCalculHote refus;
  etudePtrav* e = etudeModifiable(profil, &refus);
  if (e == nullptr) return 0;
  ensemblePtravCalcules& ens = e->modifierPtravCalcules();
  const int n = ens.nbProfils();
  if (n == 0) return 0;
  const int debut = std::max(premier, 0);
  const int fin = dernier == -1 || dernier >= n - 1 ? n - 1 : dernier;
  miseEnPagePtrav page;
  if (!demanderMiseEnPage(debut == fin, page)) return 0;
  messagesCalculHote messages;
  planchesPtrav planches(
      ens, etude(profil).getSurfaces(), etude(profil).getCotations(), profil.getPointsCotes().params.origine,
      [](const std::string& texte, double hauteur) { return getTextWidth(texte.c_str(), hauteur, AcDbObjectId()); },
      &messages);
  planches.nommerStations(&profil.getPointsCotes());
  const std::vector<planchePtrav> serie = planches.dessinerSerie(debut, fin, page);
  // The sheet sizes settled are kept with the set (saved with the profile).
  ens.params = planches.parametres();
  // The sheets of this profile drawn before where the new ones go are replaced, never drawn over:
  // erased in the same step of UNDO. Sheets elsewhere stay.
  std::vector<cadrePlanche> cadres;
  for (const planchePtrav& p : serie)
    cadres.push_back({p.coinCadre.x, p.coinCadre.y, p.coinCadre.x + p.largeurCadre, p.coinCadre.y + p.hauteurCadre});
  const std::string prefixe = prefixeGroupesPlanches(profil.getId().getValue());
  int numero = 1;
  const int effacees = effacerPlanchesSous(prefixe, cadres, &numero);
  for (const planchePtrav& p : serie) {
    ads_name avant = {0, 0};
    acdbEntLast(avant);
    tracerPlanche(p, ens.params);
    const AcDbObjectIdArray ids = entitesApres(avant);
    if (ids.length() > 0) getOrCreateGroup(ids, (prefixe + std::to_string(numero++)).c_str());
  }
  if (effacees > 0)
    acutPrintf("\n%d planche(s) du profil %s dessinée(s) avant au même endroit effacée(s) : les nouvelles les remplacent "
               "(UNDO les rend).",
               effacees, profil.getNom().GetString());
  return serie.empty() ? 0 : 1;
}

