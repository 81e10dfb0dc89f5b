// A profile's computed cross sections: lists, the search of a section and the station surfaces,
// the framing of the sheets, the results table (tab-separated for a spreadsheet, written to a file
// with Windows line ends; the clipboard's copy: ../sortiesResultats.cpp), sheet parameters,
// records, dump. The computation that builds a set is calculsPtrav.cpp.
#include "ensemblePtravCalcules.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bornesStockage.h"
#include "compat/replacefile.h"
#include "coupeProgressive.h"
#include "elementPtrav.h"
#include "elementsCalculCotation.h"
#include "listePtrav.h"
#include "Profil/calcul/pointsCotes.h"
#include "Ptrav/calcul/etudePtrav.h"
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

// The text with Windows line ends: the results table as the office reads it from a file.
std::string avecCrLf(const CString& texte) {
  std::string s;
  s.reserve(static_cast<size_t>(texte.GetLength()) + 64);
  for (const char c : texte.str()) {
    if (c == '\n') s += '\r';
    s += c;
  }
  return s;
}

}  // namespace

// Sheet parameters ----------------------------------------------------------------------------

template <class Ecrivain>
int paramsDessinPtrav::ecrire(Ecrivain& e) const {
  for (double v : {hauteurTextes, hauteurLigne, largeurNombre, largeurCadre(), hauteurCadre, hauteurBande,
                   largeurTitres, empreinteSources})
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
  empreinteSources = v[7];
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

void ensemblePtravCalcules::reprendreIdentifiants(const ensemblePtravCalcules& ancien) {
  for (int l = 0; l < nbListes() && l < ancien.nbListes(); ++l) {
    const listePtrav& avant = *ancien.getListe(l);
    listePtrav& liste = *getListe(l);
    if (avant.idParent != liste.idParent || avant.couche != liste.couche) continue;
    for (int i = 0; i < liste.nbElements() && i < avant.nbElements(); ++i) {
      elementPtrav* e = liste.getElement(i);
      const elementPtrav* a = avant.getElement(i);
      if (e != nullptr && a != nullptr && e->idParent == a->idParent && e->couche == a->couche && e->pk == a->pk)
        e->id = a->id;
    }
  }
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

// Sections and surfaces ---------------------------------------------------------------------------

elementPtrav* ensemblePtravCalcules::chercherElement(const identifiant& parent, int couche, int station) const {
  for (int l = 0; l < nbListes(); ++l) {
    const listePtrav* liste = getListe(l);
    if (liste->idParent == parent && liste->couche == couche && station >= 0 && station < liste->nbElements())
      return liste->getElement(station);
  }
  return nullptr;
}

int ensemblePtravCalcules::indiceProfilAuPk(double pk) const {
  const listePtrav* liste = getListe(0);
  const int n = liste != nullptr ? liste->nbElements() : 0;
  if (n == 0) return 0;
  auto pkA = [liste](int j) { return liste->getElement(j) != nullptr ? liste->getElement(j)->pk : 0.0; };
  if (pk <= 0.0) return 0;
  if (pk >= pkA(n - 1)) return n - 1;
  int i = 0;
  while (i < n && !(pk <= pkA(i))) ++i;
  if (i == 0) return 0;
  double meilleur = std::fabs(pkA(i - 1) - pk);
  meilleur = std::min(meilleur, std::fabs(pkA(i) - pk));
  if (i + 1 < n) meilleur = std::min(meilleur, std::fabs(pkA(i + 1) - pk));
  if (i + 1 < n && std::fabs(std::fabs(pkA(i + 1) - pk) - meilleur) <= 1e-5) return i + 1;
  if (std::fabs(std::fabs(pkA(i) - pk) - meilleur) <= 1e-5) return i;
  return i - 1;
}

void ensemblePtravCalcules::calculerSurfaces(int station, const CArray<elementACalculer>& aCalculer,
                                             const std::function<bool(const elementACalculer&)>& retenue) {
  if (station < 0) return;
  if (station >= surfaces.GetSize()) surfaces.SetSize(station + 1);
  surfacesStation& records = surfaces.ElementAt(station);
  const int n = aCalculer.GetSize();
  if (records.GetSize() < n) records.SetSize(n);
  for (int i = 0; i < n; ++i) {
    const elementACalculer& s = aCalculer.GetAt(i);
    if (retenue && !retenue(s)) continue;
    const elementPtrav* A = chercherElement(s.idDessus, s.indexDessus, station);
    const elementPtrav* B = chercherElement(s.idDessous, s.indexDessous, station);
    // Sections missing here: this surface keeps its record, the others are still computed.
    if (A == nullptr || B == nullptr) continue;
    double dessus = 0.0, dessous = 0.0;
    A->surfacesAvec(*B, &dessus, &dessous);
    records.ElementAt(i).surface = dessus;
    for (int j = i + 1; j < n; ++j) {
      const elementACalculer& t = aCalculer.GetAt(j);
      if (t.idDessus == s.idDessous && t.idDessous == s.idDessus) {
        surfaceCalculee& r = records.ElementAt(j);
        r.surface = dessous;
        r.idA = s.idDessous.getValue();
        r.idB = s.idDessus.getValue();
      }
    }
  }
}

bool ensemblePtravCalcules::surfaceDefinie(int station, const elementACalculer& s) const {
  const elementPtrav* A = chercherElement(s.idDessus, s.indexDessus, station);
  const elementPtrav* B = chercherElement(s.idDessous, s.indexDessous, station);
  return A != nullptr && B != nullptr && A->nbSegments() > 0 && B->nbSegments() > 0;
}

// Framing the sheets -------------------------------------------------------------------------------

bool ensemblePtravCalcules::estTerrain(const identifiant& parent, const profilTravail& profil) {
  for (int j = 0; j < profil.nbElevationsTn(); ++j)
    if (profil.getElevationTn(j) != nullptr && profil.getElevationTn(j)->getIdentifiant() == parent) return true;
  return false;
}

double ensemblePtravCalcules::porteeProjets(const profilTravail& profil) const {
  double g = 1e36, d = -1e36;
  for (int l = 0; l < nbListes(); ++l) {
    const listePtrav* liste = getListe(l);
    if (estTerrain(liste->idParent, profil)) continue;
    // An empty project section (a station without project) reaches nowhere.
    for (int i = 0; i < liste->nbElements(); ++i) {
      const elementPtrav* e = liste->getElement(i);
      if (e == nullptr || e->nbSegments() == 0) continue;
      g = std::min(g, e->xDebut());
      d = std::max(d, e->xFin());
    }
  }
  return g <= d ? std::max(std::fabs(g), std::fabs(d)) : 0.0;
}

bool ensemblePtravCalcules::demiLargeurParDefaut(const profilTravail& profil, double* demiLargeur) const {
  if (nbListes() < 2 || getListe(0)->nbElements() == 0) return false;
  const double portee = porteeProjets(profil);
  if (portee > kTolerancePtrav) {
    *demiLargeur = portee;
    return true;
  }
  double xg = 1e36, xd = -1e36;
  for (int l = 0; l < nbListes(); ++l) {
    xg = std::min(xg, getListe(l)->xMin());
    xd = std::max(xd, getListe(l)->xMax());
  }
  if (xg > xd) return false;  // no section has a segment
  *demiLargeur = std::min(std::fabs(xg), std::fabs(xd));
  return true;
}

void ensemblePtravCalcules::ajusterSections(double demiLargeur, const profilTravail& profil,
                                            messagesCalcul* messages) {
  const double h = std::fabs(demiLargeur);
  // Terrain sections cut as far as their project needed: as far as the width drawn first.
  if (coupesEnCours != nullptr) {
    for (int j = 0; j < static_cast<int>(coupesEnCours->coupes.size()) && j < nbListes(); ++j) {
      listePtrav* liste = getListe(j);
      for (int i = 0; i < liste->nbElements(); ++i) {
        elementPtrav* e = liste->getElement(i);
        if (e == nullptr) continue;
        coupesEnCours->prolonger(j, i, *e, h);
        e->portee = porteeSection{};
      }
    }
    coupesEnCours.reset();
  }
  for (int l = 0; l < nbListes(); ++l) getListe(l)->ajuster(h, messages);
  // Two terrain lines measured against each other over the width drawn; a project against a
  // terrain keeps the areas of its whole section.
  const auto entreTerrains = [&profil](const elementACalculer& s) {
    return estTerrain(s.idDessus, profil) && estTerrain(s.idDessous, profil);
  };
  for (int station = 0; station < surfaces.GetSize(); ++station)
    calculerSurfaces(station, etude(profil).getSurfaces(), entreTerrains);
}

void ensemblePtravCalcules::limites(int l, double* xmin, double* xmax) const {
  const listePtrav* liste = getListe(l);
  *xmin = 1e36;
  *xmax = -1e36;
  if (liste == nullptr) return;
  const bool partielle = coupesEnCours != nullptr && l < static_cast<int>(coupesEnCours->coupes.size());
  for (int i = 0; i < liste->nbElements(); ++i) {
    const elementPtrav* e = liste->getElement(i);
    if (e == nullptr || e->nbSegments() == 0) continue;
    double g = e->xDebut(), d = e->xFin();
    if (partielle && i < static_cast<int>(coupesEnCours->coupes[static_cast<size_t>(l)].size()))
      coupesEnCours->coupes[static_cast<size_t>(l)][static_cast<size_t>(i)].extremites(
          coupesEnCours->decoupeurs[static_cast<size_t>(l)]->modele(), *e, &g, &d);
    *xmin = std::min(*xmin, g);
    *xmax = std::max(*xmax, d);
  }
}

int ensemblePtravCalcules::stationsAuDela(double demiLargeur, const profilTravail& profil) const {
  const double h = std::fabs(demiLargeur);
  bool projet = false;
  std::vector<bool> coupees(static_cast<size_t>(std::max(nbProfils(), 0)), false);
  for (int l = 0; l < nbListes(); ++l) {
    const listePtrav* liste = getListe(l);
    if (estTerrain(liste->idParent, profil)) continue;
    projet = true;
    for (int i = 0; i < liste->nbElements() && i < static_cast<int>(coupees.size()); ++i) {
      const elementPtrav* e = liste->getElement(i);
      // As the trimming sees it: within the tolerance of the bounds, a section is whole.
      if (e == nullptr || e->nbSegments() == 0) continue;
      if (e->xDebut() < -h - kTolerancePtrav || e->xFin() > h + kTolerancePtrav) coupees[static_cast<size_t>(i)] = true;
    }
  }
  if (!projet) return -1;
  return static_cast<int>(std::count(coupees.begin(), coupees.end(), true));
}

double ensemblePtravCalcules::hauteurMax() const {
  double h = -1e36;
  for (int l = 0; l < nbListes(); ++l) h = std::max(h, getListe(l)->hauteurMax());
  return h;
}

void ensemblePtravCalcules::cadrer(double demiLargeur, double hauteur) {
  params.demiLargeur = std::fabs(demiLargeur);
  params.hauteurCadre = hauteur;
}

void ensemblePtravCalcules::terminerCoupes() {
  if (coupesEnCours == nullptr) return;
  for (int j = 0; j < static_cast<int>(coupesEnCours->coupes.size()) && j < nbListes(); ++j)
    for (int i = 0; i < getListe(j)->nbElements(); ++i) {
      elementPtrav* e = getElementAt(j, i);
      if (e == nullptr) continue;
      coupesEnCours->prolonger(j, i, *e, porteeSection::kInfinie);
      e->portee = porteeSection{};
    }
  coupesEnCours.reset();
}

// The results table --------------------------------------------------------------------------------

CString libelleStation(const listePointsCotes& stations, double pk) {
  int i = 0;
  return stations.chercher(&i, pk) ? stations.getAt(i).getLibelle() : CString();
}

CString ensemblePtravCalcules::texteResultats(const CArray<elementACalculer>& aCalculer,
                                              const listePointsCotes* stations) const {
  CString texte = "Resultats des calculs\nNum\tAbscisse\tX\tY";
  for (const elementACalculer& s : aCalculer) texte += "\t" + s.nom;
  if (stations != nullptr) texte += "\tRepère";
  const listePtrav* premiere = getListe(0);
  const int n = nbProfils();
  for (int i = 0; i < n; ++i) {
    const elementPtrav* e = premiere->getElement(i);
    const double pk = e != nullptr ? e->pk : 0.0, x = e != nullptr ? e->x : 0.0, y = e != nullptr ? e->y : 0.0;
    texte.AppendFormat("\n%d\t%f\t%f\t%f", i + 1, pk, x, y);
    for (int j = 0; j < aCalculer.GetSize(); ++j) {
      if (!surfaceDefinie(i, aCalculer.GetAt(j))) {
        texte += CString("\t") + kSansSurface;
        continue;
      }
      const bool present = i < surfaces.GetSize() && j < surfaces.GetAt(i).GetSize();
      texte.AppendFormat("\t%f", present ? surfaces.GetAt(i).GetAt(j).surface : 0.0);
    }
    if (stations != nullptr) texte += "\t" + (e != nullptr ? libelleStation(*stations, pk) : CString());
  }
  return texte;
}

bool ensemblePtravCalcules::exporterResultats(const CArray<elementACalculer>& aCalculer,
                                              const std::string& chemin, std::string* raison,
                                              const listePointsCotes* stations) const {
  // Written whole beside the file, then put in its place: a failed write leaves the former file.
  return zr::replaceFileContent(chemin, avecCrLf(texteResultats(aCalculer, stations)), raison);
}

// Records ------------------------------------------------------------------------------------------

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
