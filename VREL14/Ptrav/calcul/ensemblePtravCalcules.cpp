// A profile's computed cross sections: lists, station surfaces, sheet parameters, records, dump.
#include "ensemblePtravCalcules.h"

#include "bornesStockage.h"

#include <cmath>
#include <memory>
#include <utility>

#include "coupeProgressive.h"
#include "elementPtrav.h"
#include "listePtrav.h"
#include "supportStockage.h"
#include "texteUtil.h"

namespace {

// Least room the stored items take (bytes of a file, nodes of a chain).
constexpr long kOctetsNom = 10;
constexpr int kNoeudsNom = 1;
constexpr long kOctetsListe = 6 + 5 + 5 + 5;
constexpr int kNoeudsListe = 4;
constexpr long kOctetsStation = 5;
constexpr int kNoeudsStation = 1;
constexpr long kOctetsSurface = 1 + sizeof(surfaceCalculee);  // 'b', then the raw record
constexpr int kNoeudsSurface = 2;

}  // namespace

// Sheet parameters ----------------------------------------------------------------------------

template <class Ecrivain>
int paramsDessinPtrav::ecrire(Ecrivain& e) const {
  for (double v : {hauteurTextes, hauteurLigne, largeurNombre, largeurCadre(), hauteurCadre, hauteurBande,
                   largeurTitres, reserve})
    if (!e.reel(v)) return 0;
  if (!e.entier(noms.GetSize())) return 0;
  for (const CString& nom : noms)
    if (!e.chaine(nom)) return 0;
  return 1;
}

template <class Lecteur>
int paramsDessinPtrav::lire(Lecteur& l) {
  double v[8] = {};
  for (double& x : v)
    if (!l.reel(&x)) return 0;
  int n = 0;
  if (!l.entier(&n) || !l.plausible(n, kOctetsNom, kNoeudsNom)) return 0;
  CStringArray lus;
  for (int i = 0; i < n; ++i) {
    CString nom;
    if (!l.chaine(nom)) return 0;
    lus.Add(nom);
  }
  hauteurTextes = v[0];
  hauteurLigne = v[1];
  largeurNombre = v[2];
  demiLargeur = v[3] / (2.0 * (1.0 + kMargeCadre));
  hauteurCadre = v[4];
  hauteurBande = v[5];
  largeurTitres = v[6];
  reserve = v[7];
  noms.Copy(lus);
  return 1;
}

SECTIONS_STOCKAGE(paramsDessinPtrav)

// The set ------------------------------------------------------------------------------------------

ensemblePtravCalcules::ensemblePtravCalcules() = default;

ensemblePtravCalcules::~ensemblePtravCalcules() { vider(); }

void ensemblePtravCalcules::vider() {
  for (int i = 0; i < listes.GetSize(); ++i) delete listes[i];
  listes.RemoveAll();
  surfaces.RemoveAll();
  coupesEnCours.reset();
}

int ensemblePtravCalcules::ajouterListe(const CString& nom, const identifiant& parent, int couche) {
  return listes.Add(new listePtrav(nom, parent, couche));
}

listePtrav* ensemblePtravCalcules::getListe(int i) const {
  return i >= 0 && i < nbListes() ? listes.GetAt(i) : nullptr;
}

int ensemblePtravCalcules::nbProfils() const { return nbListes() > 0 ? listes.GetAt(0)->nbElements() : 0; }

elementPtrav* ensemblePtravCalcules::getElementAt(int liste, int station) const {
  const listePtrav* l = getListe(liste);
  return l != nullptr ? l->getElement(station) : nullptr;
}

void ensemblePtravCalcules::echanger(ensemblePtravCalcules& autre) {
  CArray<listePtrav*, listePtrav*> tampon;
  tampon.Copy(listes);
  listes.Copy(autre.listes);
  autre.listes.Copy(tampon);
  CArray<surfacesStation> surfacesTampon;
  surfacesTampon.Copy(surfaces);
  surfaces.Copy(autre.surfaces);
  autre.surfaces.Copy(surfacesTampon);
  std::swap(params, autre.params);
  std::swap(coupesEnCours, autre.coupesEnCours);
}

template <class Ecrivain>
int ensemblePtravCalcules::ecrire(Ecrivain& e) const {
  if (!e.objet(params) || !e.entier(nbListes())) return 0;
  for (const listePtrav* liste : listes)
    if (!e.objet(*liste)) return 0;
  if (!e.entier(surfaces.GetSize())) return 0;
  for (const surfacesStation& station : surfaces) {
    if (!e.entier(station.GetSize())) return 0;
    // Raw bytes: a surface that is no number, which the reader refuses, is not written.
    for (const surfaceCalculee& s : station)
      if (!std::isfinite(s.surface) || !e.bloc(&s, sizeof s)) return 0;
  }
  return 1;
}

// Read aside into a set of its own, which takes this one's place once read whole: a list or a
// station that fails leaves the following items misplaced in the stream, so nothing after it
// could be trusted.
template <class Lecteur>
int ensemblePtravCalcules::lire(Lecteur& l) {
  ensemblePtravCalcules lu;
  int n = 0;
  if (!l.objet(lu.params) || !l.entier(&n) || !l.plausible(n, kOctetsListe, kNoeudsListe)) return 0;
  // The half width the frame was drawn for; none when the framing was not done. A frame narrower
  // than a micrometre (damage: a subnormal width) is no frame.
  const double largeur = lu.params.largeurCadre();
  const double demi = reelStockable(largeur) && largeur >= 1e-6 ? lu.params.demiLargeur : 0.0;
  for (int i = 0; i < n; ++i) {
    auto liste = std::make_unique<listePtrav>();
    if (!l.objet(*liste)) return 0;
    // Whole sections of an older drawing: trimmed list by list, so that they never all stand in
    // memory at once.
    if (demi > 0.0) liste->ajuster(demi);
    // What was trimmed must stay what a save can write back.
    for (int k = 0; k < liste->nbElements(); ++k) {
      const elementPtrav* e = liste->getElement(k);
      if (e != nullptr && !e->stockable()) return 0;
    }
    lu.listes.Add(liste.release());
  }
  int stations = 0;
  if (!l.entier(&stations) || !l.plausible(stations, kOctetsStation, kNoeudsStation)) return 0;
  for (int i = 0; i < stations; ++i) {
    int m = 0;
    if (!l.entier(&m) || !l.plausible(m, kOctetsSurface, kNoeudsSurface)) return 0;
    surfacesStation station;
    for (int k = 0; k < m; ++k) {
      surfaceCalculee s;
      // Raw bytes: a surface that is no number is damage.
      if (!l.bloc(&s, sizeof s) || !std::isfinite(s.surface)) return 0;
      station.Add(s);
    }
    lu.surfaces.Add(station);
  }
  echanger(lu);
  return 1;
}

SECTIONS_STOCKAGE(ensemblePtravCalcules)

void ensemblePtravCalcules::dump(int niveau) const {
  CString ligne;
  ligne.Format("Nombre de Ptrav calculés = %d {", nbListes());
  logDebugInfo(niveau, ligne);
  for (int i = 0; i < nbListes(); ++i) {
    ligne.Format("Table[%d]=", i);
    logDebugInfo(niveau, ligne);
    listes.GetAt(i)->dump(niveau + 1);
  }
  logDebugInfo(niveau, "}");
}
