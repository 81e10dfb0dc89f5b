// The cross-section sheets in the drawing: the layout prompts, the sheets of planchesPtrav drawn
// in model space and an element drawn as a polyline.
#include "planchesPtravDessin.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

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

// Each sheet drawn is a group of its own, named after its profile and numbered: the sheets of a
// profile drawn before are found again and never drawn over. The sheets of one drawing (a series)
// are numbered one after the other, and a number is left out before the next series: a series is
// a run of consecutive numbers.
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

// A sheet of the profile drawn before: its group, number and entities, and whether the new
// sheets lie over it.
struct plancheAnterieure {
  AcDbObjectId groupe;
  long numero = 0;
  AcDbObjectIdArray membres;
  bool dessous = false;
  AcDbExtents etendue;
};

// The sheet number a group's name gives after the prefix; 0 when it is no number.
long numeroPlanche(const std::string& nom, const std::string& prefixe) {
  if (nom.size() <= prefixe.size() || nom.size() > prefixe.size() + 9 || nom.compare(0, prefixe.size(), prefixe) != 0)
    return 0;
  long numero = 0;
  for (size_t i = prefixe.size(); i < nom.size(); ++i) {
    if (nom[i] < '0' || nom[i] > '9') return 0;
    numero = numero * 10 + (nom[i] - '0');
  }
  return numero;
}

// What became of the sheets of the profile drawn before.
struct bilanPlanches {
  int sous = 0;      // under the new ones, erased
  int autres = 0;    // the rest of their series, erased
  int ailleurs = 0;  // of other series, erased (`toutes`)
  int restent = 0;   // of other series, kept
  AcDbExtents etendueAilleurs;  // where those of other series were, or are
};

// The sheets of the profile drawn before (groups named with `prefixe` and a number), in the order
// of their numbers, with their entities and where they lie.
std::vector<plancheAnterieure> lirePlanches(const std::string& prefixe) {
  std::vector<plancheAnterieure> planches;
  AcDbDictionary* dictionnaire = nullptr;
  if (acdbHostApplicationServices()->workingDatabase()->getGroupDictionary(dictionnaire, AcDb::kForRead) != Acad::eOk)
    return planches;
  for (const auto& [nom, id] : dictionnaire->entries()) {
    const long numero = numeroPlanche(nom, prefixe);
    if (numero > 0) planches.push_back({id, numero, AcDbObjectIdArray(), false, AcDbExtents()});
  }
  dictionnaire->close();
  std::sort(planches.begin(), planches.end(),
            [](const plancheAnterieure& a, const plancheAnterieure& b) { return a.numero < b.numero; });
  for (plancheAnterieure& p : planches) {
    {
      AcDbObjectPointer<AcDbGroup> groupe(p.groupe, AcDb::kForRead);
      if (groupe.openStatus() == Acad::eOk) groupe->allEntityIds(p.membres);
    }
    for (int i = 0; i < p.membres.length(); ++i) {
      AcDbObjectPointer<AcDbEntity> e(p.membres[i], AcDb::kForRead);
      AcDbExtents x;
      if (e.openStatus() == Acad::eOk && e->getGeomExtents(x) == Acad::eOk) p.etendue.addExt(x);
    }
  }
  return planches;
}

// The sheets of the profile drawn before that the new ones replace, erased with their groups:
// those an outline of `nouveaux` lies over and the rest of their series (they belong to the same
// former drawing), and with `toutes` every other series too. `suivant` receives the first number
// of the new series.
bilanPlanches effacerPlanchesRemplacees(const std::string& prefixe, const std::vector<cadrePlanche>& nouveaux,
                                        bool toutes, long* suivant) {
  bilanPlanches bilan;
  *suivant = 1;
  std::vector<plancheAnterieure> planches = lirePlanches(prefixe);
  if (planches.empty()) return bilan;
  // A number left out before the new series.
  *suivant = planches.back().numero + 2;
  for (plancheAnterieure& p : planches) {
    if (!p.etendue.isValid()) continue;
    const cadrePlanche ancien{p.etendue.minPoint().x, p.etendue.minPoint().y, p.etendue.maxPoint().x,
                              p.etendue.maxPoint().y};
    for (const cadrePlanche& c : nouveaux) p.dessous = p.dessous || chevauchent(ancien, c);
  }
  // Series by series (runs of consecutive numbers): a series the new sheets lie over goes whole.
  for (size_t debut = 0; debut < planches.size();) {
    size_t fin = debut + 1;
    while (fin < planches.size() && planches[fin].numero == planches[fin - 1].numero + 1) ++fin;
    bool remplacee = false;
    for (size_t i = debut; i < fin; ++i) remplacee = remplacee || planches[i].dessous;
    for (size_t i = debut; i < fin; ++i) {
      plancheAnterieure& p = planches[i];
      // A group whose entities were all erased by hand is no sheet any more: not counted.
      const bool planche = p.membres.length() > 0;
      if (planche && !remplacee && p.etendue.isValid()) bilan.etendueAilleurs.addExt(p.etendue);
      if (!remplacee && !toutes) {
        if (planche) ++bilan.restent;
        continue;
      }
      AcDbObjectPointer<AcDbGroup> groupe(p.groupe, AcDb::kForWrite);
      if (groupe.openStatus() != Acad::eOk) continue;
      groupe->clear();
      groupe->erase();
      if (planche) ++(remplacee ? (p.dessous ? bilan.sous : bilan.autres) : bilan.ailleurs);
      eraseEntities(p.membres);
    }
    debut = fin;
  }
  return bilan;
}

// "de X,Y à X,Y": where the sheets of other series lie.
std::string ouSontPlanches(const AcDbExtents& e) {
  char texte[128] = "";
  if (e.isValid())
    std::snprintf(texte, sizeof texte, "de %.3f,%.3f à %.3f,%.3f", e.minPoint().x, e.minPoint().y, e.maxPoint().x,
                  e.maxPoint().y);
  return texte;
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

int dessinerPlanchesPtrav(profilTravail& profil, int premier, int dernier, bool toutes) {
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
  // The sheets of this profile drawn before where the new ones go, and the rest of their series,
  // are replaced, never drawn over; with `toutes` every former series goes wherever it is: erased
  // in the same step of UNDO.
  std::vector<cadrePlanche> cadres;
  for (const planchePtrav& p : serie)
    cadres.push_back({p.coinCadre.x, p.coinCadre.y, p.coinCadre.x + p.largeurCadre, p.coinCadre.y + p.hauteurCadre});
  const std::string prefixe = prefixeGroupesPlanches(profil.getId().getValue());
  long numero = 1;
  const bilanPlanches b = effacerPlanchesRemplacees(prefixe, cadres, toutes, &numero);
  for (const planchePtrav& p : serie) {
    ads_name avant = {0, 0};
    acdbEntLast(avant);
    tracerPlanche(p, ens.params);
    const AcDbObjectIdArray ids = entitesApres(avant);
    if (ids.length() > 0) getOrCreateGroup(ids, (prefixe + std::to_string(numero++)).c_str());
  }
  const CString nomProfil = profil.getNom();
  const char* nom = nomProfil.GetString();
  if (b.autres > 0)
    acutPrintf("\n%d planche(s) du profil %s dessinée(s) avant effacée(s) : %d au même endroit et les %d autres de "
               "leur série ; les nouvelles les remplacent (UNDO les rend).",
               b.sous + b.autres, nom, b.sous, b.autres);
  else if (b.sous > 0)
    acutPrintf("\n%d planche(s) du profil %s dessinée(s) avant au même endroit effacée(s) : les nouvelles les remplacent "
               "(UNDO les rend).",
               b.sous, nom);
  if (b.ailleurs > 0)
    acutPrintf("\n%d planche(s) du profil %s dessinée(s) avant ailleurs effacée(s) (%s) : les planches de tous les "
               "points cotés les remplacent (UNDO les rend).",
               b.ailleurs, nom, ouSontPlanches(b.etendueAilleurs).c_str());
  if (b.restent > 0)
    acutPrintf("\n%d planche(s) du profil %s dessinée(s) avant restent ailleurs (%s) : DessTous les remplace toutes.",
               b.restent, nom, ouSontPlanches(b.etendueAilleurs).c_str());
  return serie.empty() ? 0 : 1;
}

void direPlanchesAnterieures(const profilTravail& profil) {
  int n = 0;
  AcDbExtents ou;
  for (const plancheAnterieure& p : lirePlanches(prefixeGroupesPlanches(profil.getId().getValue()))) {
    // A group whose entities were all erased by hand is no sheet any more.
    if (p.membres.length() == 0) continue;
    ++n;
    if (p.etendue.isValid()) ou.addExt(p.etendue);
  }
  if (n > 0)
    acutPrintf("\n%d planche(s) du profil %s dessinée(s) avant restent (%s) : elles montrent les points cotés "
               "d'avant ; DessTous les remplace toutes.",
               n, profil.getNom().GetString(), ouSontPlanches(ou).c_str());
}

namespace {

// The headers the sheets of these stations show.
std::vector<std::string> entetesStations(const listePointsCotes& stations) {
  std::vector<std::string> r;
  for (int i = 0; i < stations.nombre(); ++i)
    r.push_back(enteteStation(i, stations.params.origine + stations.getAt(i).distance, stations.getAt(i).getLibelle()));
  return r;
}

}  // namespace

void direPlanchesAnterieures(const profilTravail& profil, const listePointsCotes& avant) {
  if (entetesStations(avant) != entetesStations(profil.getPointsCotes())) direPlanchesAnterieures(profil);
}
