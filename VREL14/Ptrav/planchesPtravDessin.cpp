// The cross-section sheets in the drawing: the layout prompts, the sheets of planchesPtrav drawn
// in model space and an element drawn as a polyline.
#include "planchesPtravDessin.h"

#include <algorithm>
#include <cmath>

#include "bornesStockage.h"
#include "db/dbpl.h"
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
  ensemblePtravCalcules& ens = etude(profil).modifierPtravCalcules();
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
  for (const planchePtrav& p : serie) tracerPlanche(p, ens.params);
  return serie.empty() ? 0 : 1;
}
