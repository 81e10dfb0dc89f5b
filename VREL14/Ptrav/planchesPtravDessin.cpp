// The cross-section sheets in the drawing: the layout prompts, the sheets of planchesPtrav drawn
// in model space, an element drawn as a polyline, and the LISP functions that choose the
// stations.
#include "planchesPtravDessin.h"

#include <algorithm>
#include <cstdio>

#include "db/dbpl.h"
#include "dessinUtil.h"
#include "Terrain/Donnees/donneesDessin.h"
#include "ed/output.h"
#include "ed/userio.h"
#include "elementPtrav.h"
#include "ensemblePtravCalcules.h"
#include "Profil/etatProjet.h"
#include "Profil/listeProfils.h"
#include "listePtrav.h"
#include "planchesPtrav.h"
#include "polylineUtil.h"
#include "Profil/profilTravail.h"
#include "suiviCalculHote.h"

namespace {

// Steps the drawing needs: those of the computation, with the computations done.
constexpr unsigned kEtatResultats = 0x7f5;

profilTravail* profilCourant() {
  profilTravail* profil = donneesCourantes.profils != nullptr ? donneesCourantes.profils->getProfilCourant() : nullptr;
  if (profil == nullptr) acedAlert("\nPas de profil en cours");
  return profil;
}

// A positive value, Enter giving the default; false on a cancel.
bool demanderDistance(const char* invite, double defaut, int controles, double* valeur) {
  acedInitGet(controles, nullptr);
  const int r = acedGetDist(nullptr, invite, valeur);
  if (r == RTNONE) *valeur = defaut;
  return r == RTNORM || r == RTNONE;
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
        !demanderDistance("\nDistance verticale entre deux profils sur la meme ligne <1.0>", 1.0, RSG_NONEG,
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

// The number of computed sections to choose from: those of the second list (the first project
// layer after a terrain), of the first when the set holds a single list.
int nombreSections(const ensemblePtravCalcules& ens) {
  const listePtrav* liste = ens.getListe(ens.nbListes() >= 2 ? 1 : 0);
  return liste != nullptr ? liste->nbElements() : 0;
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

void elementPtrav::dessiner(const AcGePoint3d& origine, double reference, const CString& calque, int couleur) const {
  tracerSectionPtrav(sommetsSection(segments, origine, reference), calque, couleur);
}

int dessinerPlanchesPtrav(profilTravail& profil, int premier, int dernier) {
  ensemblePtravCalcules& ens = profil.ptravCalcules;
  const int n = ens.nbProfils();
  if (n == 0) return 0;
  const int debut = std::max(premier, 0);
  const int fin = dernier == -1 || dernier >= n - 1 ? n - 1 : dernier;
  miseEnPagePtrav page;
  if (!demanderMiseEnPage(debut == fin, page)) return 0;
  messagesCalculHote messages;
  planchesPtrav planches(
      ens, profil.surfaces, profil.cotations, profil.pointsCotes.params.origine,
      [](const std::string& texte, double hauteur) { return getTextWidth(texte.c_str(), hauteur, AcDbObjectId()); },
      &messages);
  const std::vector<planchePtrav> serie = planches.dessinerSerie(debut, fin, page);
  for (const planchePtrav& p : serie) tracerPlanche(p, ens.params);
  return serie.empty() ? 0 : 1;
}

int lspDessTous() {
  if (!verifierEtatProjet(kEtatResultats)) return RTERROR;
  profilTravail* profil = profilCourant();
  if (profil == nullptr) return RTERROR;
  dessinerPlanchesPtrav(*profil, -1, -1);
  return RTNORM;
}

int lspDessSerie() {
  profilTravail* profil = profilCourant();
  if (profil == nullptr || !verifierEtatProjet(kEtatResultats)) return RTERROR;
  const ensemblePtravCalcules& ens = profil->ptravCalcules;
  const int n = nombreSections(ens);
  const double L = profil->longueur();
  char invite[160];
  bool parNumero = true;
  while (true) {
    int a = 0, b = 0;
    if (parNumero) {
      acedInitGet(0, "Distance");
      std::snprintf(invite, sizeof invite, "\nNumero du premier profil en travers a afficher 1 .. %d", n);
      int r = acedGetInt(invite, &a);
      if (r == RTKWORD) {
        parNumero = false;
        continue;
      }
      if (r != RTNORM) break;
      if (a < 1 || a > n) continue;
      acedInitGet(0, "Distance");
      std::snprintf(invite, sizeof invite, "\nNumero du dernier profil en travers a afficher 1 .. %d", n);
      r = acedGetInt(invite, &b);
      if (r == RTKWORD) {
        parNumero = false;
        continue;
      }
      if (r == RTNONE) break;
      if (r != RTNORM || b < 1 || b > n) continue;
      a -= 1;
      b -= 1;
    } else {
      double da = 0.0, db = 0.0;
      acedInitGet(0, "Numero");
      std::snprintf(invite, sizeof invite, "\nPosition du premier profil en travers a afficher 0 .. %.4f", L);
      int r = acedGetDist(nullptr, invite, &da);
      if (r == RTKWORD) {
        parNumero = true;
        continue;
      }
      if (r != RTNORM) break;
      if (da < 0.0 || da > L) continue;
      std::snprintf(invite, sizeof invite, "\nPosition du dernier profil en travers a afficher 0 .. %.4f", L);
      r = acedGetDist(nullptr, invite, &db);
      if (r == RTNONE) break;
      if (r != RTNORM || db < 0.0 || db > L) continue;
      a = ens.indiceProfilAuPk(da);
      b = ens.indiceProfilAuPk(db);
    }
    // A cancelled layout ends the choosing too.
    if (!dessinerPlanchesPtrav(*profil, std::min(a, b), std::max(a, b))) break;
  }
  return RTNORM;
}

int lspDess1() {
  profilTravail* profil = profilCourant();
  if (profil == nullptr || !verifierEtatProjet(kEtatResultats)) return RTERROR;
  const ensemblePtravCalcules& ens = profil->ptravCalcules;
  const listePtrav* premiere = ens.getListe(0);
  const int n = premiere != nullptr ? premiere->nbElements() : 0;
  char invite[160];
  bool parNumero = true;
  while (true) {
    int k = 0;
    if (parNumero) {
      acedInitGet(0, "Distance");
      std::snprintf(invite, sizeof invite, "\nDistance / Numero du profil en travers a afficher (1 .. %d):", n);
      const int r = acedGetInt(invite, &k);
      if (r == RTKWORD) {
        parNumero = false;
        continue;
      }
      if (r != RTNORM) break;
      if (k < 1 || k > n) continue;
      k -= 1;
    } else {
      double d = 0.0;
      acedInitGet(0, "Numero");
      std::snprintf(invite, sizeof invite, "\nNumero / Position du profil en travers a afficher 0 .. %.4f : ",
                    profil->longueur());
      const int r = acedGetDist(nullptr, invite, &d);
      if (r == RTKWORD) {
        parNumero = true;
        continue;
      }
      if (r != RTNORM) break;
      k = ens.indiceProfilAuPk(d);
    }
    if (!dessinerPlanchesPtrav(*profil, k, k)) break;
  }
  return RTNORM;
}
