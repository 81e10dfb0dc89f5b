// The stations of a profile: lookups, additions and removals, labels, records and dump.
#include "pointsCotes.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Alignements/calcul/axeEnPlan.h"
#include "supportStockage.h"
#include "texteUtil.h"

namespace {

// Marks the current layout of a station record.
constexpr unsigned char kMarqueStation = 255;
// Least room a stored station takes (the older layout): distance, empty label, two raw bytes.
constexpr long kOctetsStation = 9 + 8 + 1 + 1;
constexpr int kNoeudsStation = 4;

// The chainage label: origin + distance cut (not rounded) to the millimetre, in kilometres and
// metres.
CString libellePk(double origine, double distance) {
  const double m = std::floor((origine + distance) * 1000.0) / 1000.0;
  const double km = std::floor(m / 1000.0);
  CString texte;
  texte.Format("PK %.0f + %.3f", km, m - km * 1000.0);
  return texte;
}

// "%s%s%d" when the label is still empty, else "%s%s-%s%d": a station that ends one arc and
// starts the next shows both.
void ajouterPartie(CString& libelle, const CString& general, const CString& prefixe, int numero) {
  CString texte;
  if (libelle.IsEmpty())
    texte.Format("%s%s%d", general.GetString(), prefixe.GetString(), numero);
  else
    texte.Format("%s%s-%s%d", libelle.GetString(), general.GetString(), prefixe.GetString(), numero);
  libelle = texte;
}

}  // namespace

// Stations ------------------------------------------------------------------------------------

template <class Ecrivain>
int pointCote::ecrire(Ecrivain& e) const {
  return e.reel(distance) && e.chaine(libelle) && e.octet(kMarqueStation) && e.entier(genre) &&
                 e.octet(static_cast<unsigned char>(libelleManuel))
             ? 1
             : 0;
}

template <class Lecteur>
int pointCote::lire(Lecteur& l) {
  double d = 0.0;
  CString texte;
  unsigned char marque = 0, manuel = 0;
  int g = 0;
  if (!l.reel(&d) || !std::isfinite(d) || !l.chaine(texte) || !l.octet(&marque)) return 0;
  // Without the mark the byte read is the older layout's kind.
  if (marque == kMarqueStation) {
    if (!l.entier(&g)) return 0;
  } else {
    g = marque;
  }
  if (!l.octet(&manuel)) return 0;
  distance = d;
  libelle = texte;
  genre = g;
  libelleManuel = static_cast<int8_t>(manuel);
  return 1;
}

ZR_SECTIONS_STOCKAGE(pointCote)

// The list ------------------------------------------------------------------------------------

bool listePointsCotes::localiser(double d, int* index) const {
  for (int i = 0; i < nombre(); ++i) {
    if (std::fabs(points.GetAt(i).distance - d) < kToleranceLocaliser) {
      *index = i;
      return true;
    }
  }
  int i = 0;
  while (i < nombre() && points.GetAt(i).distance <= d) ++i;
  *index = i;
  return false;
}

int listePointsCotes::ajouter(double d) {
  int i = 0;
  if (!localiser(d, &i)) points.InsertAt(i, pointCote(d));
  return nombre();
}

int listePointsCotes::ajouter(double d, int genre) {
  int i = 0;
  if (localiser(d, &i))
    points.SetAt(i, pointCote(d, points.GetAt(i).genre | genre));
  else
    points.InsertAt(i, pointCote(d, genre));
  return nombre();
}

bool listePointsCotes::chercher(int* index, double d) const {
  for (int i = 0; i < nombre(); ++i) {
    if (std::fabs(points.GetAt(i).distance - d) < toleranceStations()) {
      *index = i;
      return true;
    }
  }
  return false;
}

int listePointsCotes::supprimerProche(double d) {
  if (nombre() == 0) return 0;
  int meilleur = 0;
  for (int i = 1; i < nombre(); ++i)
    if (std::fabs(points.GetAt(i).distance - d) < std::fabs(points.GetAt(meilleur).distance - d)) meilleur = i;
  points.RemoveAt(meilleur);
  return 1;
}

int listePointsCotes::getDistance(int i, double* d) const {
  *d = points.GetAt(i).distance;
  return 1;
}

void listePointsCotes::renumeroter() { numeroter(nullptr); }

void listePointsCotes::renumeroter(const axeEnPlan& trace) { numeroter(&trace); }

namespace {

// The arcs or the clothoids of an alignment, in order: each one's start and end.
struct courbesTrace {
  std::vector<std::pair<double, double>> arcs, clothoides;
  explicit courbesTrace(const axeEnPlan* trace) {
    double s = 0.0;
    for (int i = 0; trace != nullptr && i < trace->nbElements(); ++i) {
      const elementAxePlan& e = *trace->getElement(i);
      const double fin = s + e.longueur();
      if (e.getType() == ELEM_ARC) arcs.emplace_back(s, fin);
      if (e.getType() == ELEM_CLOTHOIDE) clothoides.emplace_back(s, fin);
      s = fin;
    }
  }
  // The rank (from 1) of the curve whose start (0), middle (1) or end (2) lies at d; 0 when none.
  static int rang(const std::vector<std::pair<double, double>>& courbes, double d, int ou) {
    for (size_t i = 0; i < courbes.size(); ++i) {
      const auto [debut, fin] = courbes[i];
      const double point = ou == 0 ? debut : (ou == 1 ? (debut + fin) / 2.0 : fin);
      if (std::fabs(point - d) < kToleranceLocaliser) return static_cast<int>(i) + 1;
    }
    return 0;
  }
};

// The rank of the curve a key point belongs to, counted along the stations: an end or middle
// belongs to the curve open (or, when none is, to the next one, whose start has no station); a
// start opens the next one. `rangTrace` (above 0) is the rank the alignment gives, which wins.
struct compteCourbes {
  int rang = 0;
  bool ouverte = false;
  int finOuMilieu(int rangTrace, bool fin) {
    if (rangTrace > 0)
      rang = rangTrace;
    else if (!ouverte)
      ++rang;
    ouverte = !fin;
    return rang;
  }
  int debut(int rangTrace) {
    rang = rangTrace > 0 ? rangTrace : rang + 1;
    ouverte = true;
    return rang;
  }
};

}  // namespace

void listePointsCotes::numeroter(const axeEnPlan* trace) {
  const CString general = parametresNumerotation::lirePrefixe(params.prefixeGeneral);
  const CString debutArc = parametresNumerotation::lirePrefixe(params.prefixeDebutArc);
  const CString milieuArc = parametresNumerotation::lirePrefixe(params.prefixeMilieuArc);
  const CString finArc = parametresNumerotation::lirePrefixe(params.prefixeFinArc);
  const CString debutClothoide = parametresNumerotation::lirePrefixe(params.prefixeDebutClothoide);
  const CString finClothoide = parametresNumerotation::lirePrefixe(params.prefixeFinClothoide);
  const auto estTape = [](const pointCote& p) { return p.libelleManuel == 1 && !p.libelle.IsEmpty(); };
  // The labels typed: the numbering gives none of them to another station. A plain number a
  // typed label holds is passed over; a curve's label, which keeps its curve's number, takes a
  // prime.
  std::set<std::string> tapes;
  for (const pointCote& p : points)
    if (estTape(p)) tapes.insert(p.libelle.GetString());
  const auto libre = [&tapes](CString libelle) {
    while (tapes.count(libelle.GetString()) != 0) libelle += "'";
    return libelle;
  };
  const bool parCourbes = params.numerotationSequentielle != 0 && params.arcsSepares == 1;
  const courbesTrace courbes(trace);
  compteCourbes arcs, clothoides;
  int c = params.numeroDepart - 1;
  const int premierArc = params.numeroPremierArc - 1, premiereClothoide = params.numeroPremiereClothoide - 1;
  for (pointCote& p : points) {
    // The curves of a key point, counted also where the label was typed: the other key points
    // keep their curves' numbers.
    int rangFinArc = 0, rangDebutArc = 0, rangFinClothoide = 0, rangDebutClothoide = 0;
    if (parCourbes) {
      const double d = p.distance;
      if (p.genre & (kGenreFinArc | kGenreMilieuArc)) {
        const bool fin = (p.genre & kGenreFinArc) != 0;
        rangFinArc = arcs.finOuMilieu(courbesTrace::rang(courbes.arcs, d, fin ? 2 : 1), fin);
      }
      if (p.genre & kGenreDebutArc) rangDebutArc = arcs.debut(courbesTrace::rang(courbes.arcs, d, 0));
      if (p.genre & kGenreFinClothoide)
        rangFinClothoide = clothoides.finOuMilieu(courbesTrace::rang(courbes.clothoides, d, 2), true);
      if (p.genre & kGenreDebutClothoide)
        rangDebutClothoide = clothoides.debut(courbesTrace::rang(courbes.clothoides, d, 0));
    }
    if (estTape(p)) continue;
    p.libelleManuel = 0;
    if (params.numerotationSequentielle == 0) {
      p.libelle = libre(libellePk(params.origine, p.distance));
      continue;
    }
    CString libelle;
    if (parCourbes) {
      // The end of an arc is written first, with the arc's number before the next one starts.
      if (p.genre & kGenreFinArc)
        libelle.Format("%s%s%d", general.GetString(), finArc.GetString(), premierArc + rangFinArc);
      if (p.genre & kGenreMilieuArc)
        libelle.Format("%s%s%d", general.GetString(), milieuArc.GetString(), premierArc + rangFinArc);
      if (p.genre & kGenreDebutArc) ajouterPartie(libelle, general, debutArc, premierArc + rangDebutArc);
      if (p.genre & kGenreDebutClothoide)
        ajouterPartie(libelle, general, debutClothoide, premiereClothoide + rangDebutClothoide);
      if (p.genre & kGenreFinClothoide)
        ajouterPartie(libelle, general, finClothoide, premiereClothoide + rangFinClothoide);
    }
    if (libelle.IsEmpty()) {
      do {
        libelle.Format("%s%d", general.GetString(), ++c);
      } while (tapes.count(libelle.GetString()) != 0);
    } else {
      libelle = libre(libelle);
    }
    p.libelle = libelle;
  }
}

void listePointsCotes::inverser(double longueur) {
  // Each pair of kinds whose meaning depends on the direction.
  constexpr int kPaires[][2] = {
      {kGenreDebut, kGenreFin}, {kGenreDebutArc, kGenreFinArc}, {kGenreDebutClothoide, kGenreFinClothoide}};
  CArray<pointCote> inverses;
  for (int i = nombre() - 1; i >= 0; --i) {
    pointCote p = points.GetAt(i);
    p.distance = std::max(0.0, longueur - p.distance);
    int genre = p.genre;
    for (const auto& paire : kPaires) {
      genre &= ~(paire[0] | paire[1]);
      if (p.genre & paire[0]) genre |= paire[1];
      if (p.genre & paire[1]) genre |= paire[0];
    }
    p.genre = genre;
    inverses.Add(p);
  }
  points.RemoveAll();
  for (const pointCote& p : inverses) points.Add(p);
}

void listePointsCotes::dump(int niveau) const {
  CString ligne;
  ligne.Format("Nombre de points cotés =%d", nombre());
  logDebugInfo(niveau, ligne);
}

template <class Ecrivain>
int listePointsCotes::ecrire(Ecrivain& e) const {
  if (!e.entier(nombre())) return 0;
  for (const pointCote& p : points)
    if (!e.objet(p)) return 0;
  return e.objet(params) ? 1 : 0;
}

template <class Lecteur>
int listePointsCotes::lire(Lecteur& l) {
  int n = 0;
  if (!l.entier(&n) || !l.plausible(n, kOctetsStation, kNoeudsStation)) return 0;
  CArray<pointCote> lus;
  for (int i = 0; i < n; ++i) {
    pointCote p;
    if (!l.objet(p)) return 0;
    lus.Add(p);
  }
  // The settings are read over a copy: an older layout keeps the clothoid settings it had.
  parametresNumerotation reglages = params;
  if (!l.objet(reglages)) return 0;
  points.Copy(lus);
  params = reglages;
  return 1;
}

ZR_SECTIONS_STOCKAGE(listePointsCotes)

int libellesChanges(const listePointsCotes& avant, const listePointsCotes& apres) {
  int n = 0;
  for (int i = 0; i < apres.nombre(); ++i) {
    int j = 0;
    if (avant.chercher(&j, apres.getAt(i).distance) && avant.getAt(j).getLibelle() != apres.getAt(i).getLibelle()) ++n;
  }
  return n;
}

std::vector<libelleChange> changementsLibelles(const listePointsCotes& avant, const listePointsCotes& apres) {
  std::vector<libelleChange> changes;
  for (int i = 0; i < apres.nombre(); ++i) {
    int j = 0;
    if (avant.chercher(&j, apres.getAt(i).distance) && avant.getAt(j).getLibelle() != apres.getAt(i).getLibelle())
      changes.push_back({apres.getAt(i).distance, avant.getAt(j).getLibelle(), apres.getAt(i).getLibelle()});
  }
  return changes;
}

bool doublonNouveau(const listePointsCotes& avant, const listePointsCotes& apres, int* premier, int* second) {
  const auto porteurs = [](const listePointsCotes& l) {
    std::map<std::string, std::vector<int>> par;
    for (int i = 0; i < l.nombre(); ++i) par[l.getAt(i).getLibelle().GetString()].push_back(i);
    return par;
  };
  const std::map<std::string, std::vector<int>> a = porteurs(avant), b = porteurs(apres);
  int meilleur = -1, autre = -1;
  for (const auto& [libelle, indices] : b) {
    if (indices.size() < 2) continue;
    const auto ancien = a.find(libelle);
    if (ancien != a.end() && ancien->second.size() >= 2) continue;
    if (meilleur < 0 || indices[0] < meilleur) {
      meilleur = indices[0];
      autre = indices[1];
    }
  }
  if (meilleur < 0) return false;
  *premier = meilleur;
  *second = autre;
  return true;
}

int stationLaPlusProche(const listePointsCotes& stations, double d) {
  int meilleure = -1;
  for (int i = 0; i < stations.nombre(); ++i)
    if (meilleure < 0 || std::fabs(stations.getAt(i).distance - d) < std::fabs(stations.getAt(meilleure).distance - d))
      meilleure = i;
  return meilleure;
}

stationsProches fusionnerStationsProches(listePointsCotes& stations) {
  stationsProches bilan;
  int i = 0;
  while (i + 1 < stations.nombre()) {
    const pointCote& a = stations.getAt(i);
    const pointCote& b = stations.getAt(i + 1);
    if (!(b.distance - a.distance < kEcartStationsProches)) {
      ++i;
      continue;
    }
    if (a.genre != 0 && b.genre != 0) {
      bilan.gardees.emplace_back(a.distance, b.distance);
      ++i;
      continue;
    }
    // The station of no kind goes; of two of no kind, the later, unless it ends the profile.
    const bool retirerPremiere = a.genre == 0 && (b.genre != 0 || i + 2 == stations.nombre());
    const int retiree = retirerPremiere ? i : i + 1;
    const int gardee = retirerPremiere ? i + 1 : i;
    bilan.retirees.emplace_back(stations.getAt(retiree).distance, stations.getAt(gardee).distance);
    stations.points.RemoveAt(retiree);
  }
  return bilan;
}
