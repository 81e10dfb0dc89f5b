// Cross-section sheets laid out without the drawing: sizes of the frame, band and title column,
// positions of the sheets in rows, the sections clipped to the frame, the labels of the band rows
// and the header texts.
#include "planchesPtrav.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "elementPtrav.h"
#include "elementsCalculCotation.h"
#include "ensemblePtravCalcules.h"
#include "listePtrav.h"
#include "suiviCalcul.h"

namespace {

// Offsets closer than this to the axis are on it; pieces narrower than this are vertical.
constexpr double kToleranceAxe = 1e-5;
// Largest number of decimals written (the dialog offers 0 to 5; stored values are kept sane).
constexpr int kDecimalesMax = 9;

std::string formatReel(double v, int decimales) {
  decimales = std::clamp(decimales, 0, kDecimalesMax);
  // No "-0.00": a value that rounds to zero is written without sign.
  if (std::fabs(v) < 0.5 * std::pow(10.0, -decimales)) v = 0.0;
  char texte[64];
  std::snprintf(texte, sizeof texte, "%.*f", decimales, v);
  return texte;
}

std::string formatLibelle(const char* modele, double v) {
  char texte[96];
  std::snprintf(texte, sizeof texte, modele, v);
  return texte;
}

bool estVertical(double xa, double xb) { return std::fabs(xb - xa) < kToleranceAxe; }

// A segment, cut in two at the axis when its ends lie strictly on both sides of it.
struct morceau {
  double x1, y1, x2, y2;
  int kind;
  bool debutConnu;  // false: the start is the axis point whose elevation could not be computed
};

void decouperALAxe(const segment2d& s, std::vector<morceau>& morceaux, messagesCalcul* messages) {
  const bool traverse = s.x1 < 0.0 && s.x2 > 0.0 && std::fabs(s.x1) >= kToleranceAxe && std::fabs(s.x2) >= kToleranceAxe;
  if (!traverse) {
    morceaux.push_back({s.x1, s.y1, s.x2, s.y2, s.kind, true});
    return;
  }
  double y0 = 0.0;
  const bool connu = s.yEnX(0.0, &y0, 1) != 0;
  if (!connu && messages != nullptr) messages->message("Cote 0 non trouvée. bizarre !!!");
  morceaux.push_back({s.x1, s.y1, 0.0, y0, s.kind, true});
  morceaux.push_back({0.0, y0, s.x2, s.y2, s.kind, connu});
}

std::vector<morceau> morceauxSection(const CArray<segment2d>& segments, messagesCalcul* messages) {
  std::vector<morceau> m;
  m.reserve(static_cast<size_t>(segments.GetSize()) + 1);
  for (const segment2d& s : segments) decouperALAxe(s, m, messages);
  return m;
}

// The points labelled by elevation or by offset: the start of every piece that is neither
// vertical nor a pipe chord, then the end of the last segment.
std::vector<AcGePoint2d> pointsACoter(const CArray<segment2d>& segments, messagesCalcul* messages) {
  std::vector<AcGePoint2d> points;
  if (segments.GetSize() == 0) return points;
  for (const morceau& m : morceauxSection(segments, messages)) {
    if (estVertical(m.x1, m.x2) || m.kind == 31 || !m.debutConnu) continue;
    points.emplace_back(m.x1, m.y1);
  }
  const segment2d& dernier = segments.GetAt(segments.GetSize() - 1);
  points.emplace_back(dernier.x2, dernier.y2);
  return points;
}

AcGePoint2d dessine(const rangeeBande& r, double x, double y) {
  return AcGePoint2d(r.origine.x + x, r.origine.y + y - r.pc);
}

// A reference line from the drawn point down to the bottom of the frame.
void ligneRappel(const rangeeBande& r, double x, double y, planchePtrav& p) {
  p.traits.push_back({dessine(r, x, y), AcGePoint2d(r.origine.x + x, r.origine.y)});
}

// Vertical labels of the points, spread so that they do not overlap.
void coterPoints(const std::vector<AcGePoint2d>& points, bool cote, const rangeeBande& r, planchePtrav& p) {
  std::vector<double> offsets;
  offsets.reserve(points.size());
  for (const AcGePoint2d& q : points) offsets.push_back(q.x);
  const std::vector<double> positions = espacerTextes(offsets, r.t);
  const double milieu = r.haut - r.hauteur / 2.0;
  for (size_t i = 0; i < points.size(); ++i) {
    if (r.lignesRappel) ligneRappel(r, points[i].x, points[i].y, p);
    p.textes.push_back({formatReel(cote ? points[i].y : points[i].x, r.decimales),
                        AcGePoint2d(r.origine.x + positions[i], milieu), r.t, std::numbers::pi / 2.0, true});
  }
}

}  // namespace

std::vector<AcGePoint2d> sommetsSection(const CArray<segment2d>& segments, const AcGePoint3d& origine,
                                        double reference) {
  std::vector<AcGePoint2d> sommets;
  if (segments.GetSize() == 0) return sommets;
  sommets.reserve(static_cast<size_t>(segments.GetSize()) + 1);
  for (const segment2d& s : segments) sommets.emplace_back(origine.x + s.x1, origine.y + s.y1 - reference);
  const segment2d& dernier = segments.GetAt(segments.GetSize() - 1);
  sommets.emplace_back(origine.x + dernier.x2, origine.y + dernier.y2 - reference);
  return sommets;
}

double planComparaison(double zmin, double zmax, double hauteurCadre) {
  double pc = std::floor(zmin - (hauteurCadre - (zmax - zmin)) * 0.5);
  // Rounding down lowers the plane by up to one unit, which lifts the top of the sections above
  // a frame barely taller than they are: the lowest whole plane that keeps them inside is taken
  // then, as long as the bottom stays above the plane.
  const double plusBas = std::ceil(zmax - hauteurCadre);
  if (plusBas > pc && plusBas <= zmin) pc = plusBas;
  return pc + 0.0;  // never "-0.00" in the label
}

bool textesSeChevauchent(double a, double b, double t) { return std::fabs(a - b) <= t; }

std::vector<double> espacerTextes(const std::vector<double>& offsets, double t) {
  std::vector<double> p = offsets;
  const int n = static_cast<int>(p.size());
  int axe = -1;
  for (int i = 0; i < n && axe < 0; ++i)
    if (std::fabs(offsets[i]) <= kToleranceAxe) axe = i;
  // Away from the axis label: leftwards down to the second label, rightwards up to the last but
  // one; without an axis label, rightwards from the second.
  if (axe >= 0) {
    for (int j = axe - 1; j >= 1; --j)
      if (textesSeChevauchent(p[j], p[j + 1], t)) p[j] = p[j + 1] - 1.2 * t;
  }
  for (int j = axe >= 0 ? axe + 1 : 1; j <= n - 2; ++j)
    if (textesSeChevauchent(p[j], p[j - 1], t)) p[j] = p[j - 1] + 1.2 * t;
  return p;
}

void coterCotes(const CArray<segment2d>& segments, const rangeeBande& r, planchePtrav& p, messagesCalcul* messages) {
  coterPoints(pointsACoter(segments, messages), /*cote=*/true, r, p);
}

void coterDistancesAxe(const CArray<segment2d>& segments, const rangeeBande& r, planchePtrav& p,
                       messagesCalcul* messages) {
  coterPoints(pointsACoter(segments, messages), /*cote=*/false, r, p);
}

void coterDistancesPartielles(const CArray<segment2d>& segments, const rangeeBande& r, planchePtrav& p,
                              const largeurTexte& largeur, messagesCalcul* messages) {
  if (segments.GetSize() == 0) return;
  const double bas = r.haut - r.hauteur, milieu = r.haut - r.hauteur / 2.0;
  auto tic = [&](double x) {
    p.traits.push_back({AcGePoint2d(r.origine.x + x, r.haut), AcGePoint2d(r.origine.x + x, bas)});
  };
  for (const morceau& m : morceauxSection(segments, messages)) {
    if (estVertical(m.x1, m.x2)) continue;
    tic(m.x1);
    const double longueur = m.x2 - m.x1;
    const std::string texte = formatReel(longueur, r.decimales);
    // Written only where it fits between its ticks; its reference line goes with it.
    if (longueur <= largeur(texte, r.t)) continue;
    p.textes.push_back({texte, AcGePoint2d(r.origine.x + m.x1 + longueur / 2.0, milieu), r.t, 0.0, true});
    if (r.lignesRappel && m.debutConnu) ligneRappel(r, m.x1, m.y1, p);
  }
  const segment2d& dernier = segments.GetAt(segments.GetSize() - 1);
  if (r.lignesRappel) ligneRappel(r, dernier.x2, dernier.y2, p);
  tic(dernier.x2);
}

planchesPtrav::planchesPtrav(const ensemblePtravCalcules& ens, const CArray<elementACalculer>& aCalculer,
                             const CArray<elementACoter>& aCoter, double pkOrigine, largeurTexte largeur,
                             messagesCalcul* messages)
    : ens_(ens),
      aCalculer_(aCalculer),
      aCoter_(aCoter),
      pkOrigine_(pkOrigine),
      largeur_(std::move(largeur)),
      messages_(messages),
      params_(ens.params) {
  for (int l = 0; l < ens_.nbListes(); ++l) {
    const listePtrav* liste = ens_.getListe(l);
    coupees_.push_back(std::make_unique<elementPtrav>(liste->idParent, liste->couche));
    stationCoupee_.push_back(-1);
  }
  // The half width comes from the framing after the computation; a set never framed (fewer than
  // two lists) gets the half width of its widest section.
  const double L = params_.largeurCadre();
  if (!(L > 0.0 && L < 1e35)) {
    double demi = 0.0;
    for (int l = 0; l < ens_.nbListes(); ++l) {
      const listePtrav* liste = ens_.getListe(l);
      if (liste->xMin() <= liste->xMax()) demi = std::max({demi, std::fabs(liste->xMin()), std::fabs(liste->xMax())});
    }
    params_.demiLargeur = demi > 0.0 ? demi : 10.0;
  }
}

planchesPtrav::~planchesPtrav() = default;

const elementPtrav* planchesPtrav::section(int liste, int station) {
  const elementPtrav* e = ens_.getElementAt(liste, station);
  if (e == nullptr || e->nbSegments() == 0) return nullptr;
  elementPtrav& copie = *coupees_[static_cast<size_t>(liste)];
  if (stationCoupee_[static_cast<size_t>(liste)] != station) {
    copie.segments = e->segments;
    copie.ajuster(-params_.demiLargeur, params_.demiLargeur, messages_);
    stationCoupee_[static_cast<size_t>(liste)] = station;
  }
  return copie.nbSegments() > 0 ? &copie : nullptr;
}

const elementPtrav* planchesPtrav::sectionCherchee(const identifiant& parent, int couche, int station) {
  for (int l = 0; l < ens_.nbListes(); ++l) {
    const listePtrav* liste = ens_.getListe(l);
    if (liste->idParent == parent && liste->couche == couche && station >= 0 && station < liste->nbElements())
      return section(l, station);
  }
  return nullptr;
}

void planchesPtrav::calculerBande(double zMin, double zMax) {
  paramsDessinPtrav& P = params_;
  const double t = P.hauteurTextes;
  const int m = aCalculer_.GetSize();
  P.hauteurCadre = std::max(P.hauteurCadre, (2.0 * m + 3.0) * 1.2 * t);
  // As many digits as the larger elevation in magnitude needs, plus sign, point and decimals; no
  // logarithm of 0 (no section, or sections at 0).
  const double plusGrande = std::max(std::fabs(zMin), std::fabs(zMax));
  const double e = plusGrande > 0.0 && plusGrande < 1e35 ? std::log10(plusGrande) : 0.0;
  const int chiffres = std::clamp(static_cast<int>(std::trunc(e)) + 7, 1, 64);
  P.largeurNombre = largeur_(std::string(static_cast<size_t>(chiffres), '5'), t);
  P.hauteurLigne = 1.6 * t;
  P.hauteurBande = 0.0;
  double titres = 0.0;
  for (const elementACoter& c : aCoter_) {
    P.hauteurBande += c.code == kCotationDistancesPartielles ? P.hauteurLigne : P.largeurNombre;
    titres = std::max(titres, largeur_(c.libelle.str(), t));
  }
  P.largeurTitres = titres + largeur_("55555555.55", t);
  for (const elementACalculer& s : aCalculer_) P.largeurTitres = std::max(P.largeurTitres, largeur_(s.nom.str(), t));
  P.noms.RemoveAll();
  for (int l = 0; l < ens_.nbListes(); ++l) P.noms.Add(ens_.getListe(l)->nom);
}

void planchesPtrav::dessinerSections(int station, const AcGePoint3d& origine, planchePtrav& p) {
  const paramsDessinPtrav& P = params_;
  double zmin = 1e36, zmax = -1e36;
  for (int l = 0; l < ens_.nbListes(); ++l) {
    const elementPtrav* e = section(l, station);
    if (e == nullptr) continue;
    zmin = std::min(zmin, e->zMin());
    zmax = std::max(zmax, e->zMax());
  }
  if (!(zmin < 1e35)) return;
  p.avecSections = true;
  p.pc = planComparaison(zmin, zmax, P.hauteurCadre);
  for (int l = 0; l < ens_.nbListes(); ++l) {
    const elementPtrav* e = section(l, station);
    if (e != nullptr) p.sections.push_back({l, sommetsSection(e->segments, origine, p.pc)});
  }
  const double t = P.hauteurTextes, L = P.largeurCadre();
  p.textes.push_back({formatLibelle("P.C=%.2f", p.pc), AcGePoint2d(origine.x - L / 2.0 + 0.2 * t, origine.y + 0.2 * t),
                      t, 0.0, false});
  p.traits.push_back({AcGePoint2d(origine.x, origine.y), AcGePoint2d(origine.x, origine.y + 0.8 * P.hauteurCadre)});
}

void planchesPtrav::dessinerBande(int station, const AcGePoint3d& origine, planchePtrav& p) {
  const paramsDessinPtrav& P = params_;
  const double t = P.hauteurTextes, L = P.largeurCadre(), W = P.largeurTitres;
  double r = 0.0;
  for (const elementACoter& c : aCoter_) {
    const double h = c.code == kCotationDistancesPartielles ? P.hauteurLigne : P.largeurNombre;
    const elementPtrav* e = sectionCherchee(c.idSource, c.index, station);
    if (e != nullptr) {
      CArray<segment2d> segments = e->segments;
      if (c.pasToutCoter) simplifierLigneSegments(segments, std::fabs(c.variationPente), /*couperEnZero=*/1);
      const rangeeBande rangee{origine, origine.y - r, h, t, p.pc, c.decimales, c.lignesRappel != 0};
      switch (c.code) {
        case kCotationAltitudes: coterCotes(segments, rangee, p, messages_); break;
        case kCotationDistancesPartielles: coterDistancesPartielles(segments, rangee, p, largeur_, messages_); break;
        case kCotationDistancesCumulees: coterDistancesAxe(segments, rangee, p, messages_); break;
        default: break;
      }
    }
    p.textes.push_back({c.libelle.str(), AcGePoint2d(origine.x + t - W - L / 2.0, origine.y - r - h / 2.0 - t / 2.0), t,
                        0.0, false});
    p.traits.push_back({AcGePoint2d(origine.x - W - L / 2.0, origine.y - r - h),
                        AcGePoint2d(origine.x + L / 2.0, origine.y - r - h)});
    r += h;
  }
}

std::string enteteStation(int station, double pk, const CString& libelle) {
  char texte[64];
  std::snprintf(texte, sizeof texte, "Profil Num:%d au P.K:%.2f", station + 1, pk);
  std::string entete = texte;
  if (!libelle.IsEmpty() && libelle != "*" && std::string(libelle.GetString()) != std::to_string(station + 1))
    entete += std::string(" (repère ") + libelle.GetString() + ")";
  return entete;
}

void planchesPtrav::dessinerEntete(int station, const AcGePoint2d& coin, planchePtrav& p) {
  const elementPtrav* e = ens_.getElementAt(0, station);
  if (e == nullptr) return;
  const paramsDessinPtrav& P = params_;
  const double t = P.hauteurTextes;
  char texte[128];
  const std::string entete =
      enteteStation(station, pkOrigine_ + e->pk, stations_ != nullptr ? libelleStation(*stations_, e->pk) : CString());
  double y = coin.y - 1.5 * t;
  p.textes.push_back({entete, AcGePoint2d(coin.x + t, y), t, 0.0, false});
  y -= 1.4 * t;
  p.textes.push_back({formatLibelle("X=%.2f", e->x), AcGePoint2d(coin.x + t, y), t, 0.0, false});
  y -= 1.4 * t;
  p.textes.push_back({formatLibelle("Y=%.2f", e->y), AcGePoint2d(coin.x + t, y), t, 0.0, false});
  for (int i = 0; i < aCalculer_.GetSize(); ++i) {
    y -= P.hauteurLigne;
    // A station computed before this surface was added has no record for it: 0.
    const double valeur = station < ens_.surfaces.GetSize() && i < ens_.surfaces[station].GetSize()
                              ? ens_.surfaces[station][i].surface
                              : 0.0;
    if (ens_.surfaceDefinie(station, aCalculer_[i]))
      std::snprintf(texte, sizeof texte, "%.100s : %.2f", aCalculer_[i].nom.GetString(), valeur);
    else
      std::snprintf(texte, sizeof texte, "%.100s : %s", aCalculer_[i].nom.GetString(),
                    ensemblePtravCalcules::kSansSurface);
    p.textes.push_back({texte, AcGePoint2d(coin.x + t, y), t, 0.0, false});
  }
}

std::vector<planchePtrav> planchesPtrav::dessinerSerie(int premier, int dernier, const miseEnPagePtrav& page) {
  std::vector<planchePtrav> planches;
  const int n = ens_.nbProfils();
  if (n == 0) return planches;
  if (premier < 0) premier = 0;
  if (dernier == -1 || dernier >= n - 1) dernier = n - 1;
  paramsDessinPtrav& P = params_;
  P.hauteurTextes = page.hauteurTextes;

  // The frame holds the largest span of the sections of one station, all lists together (the
  // sheet centres them together: a layer that does not reach the terrain must fit with it); the
  // label column the extreme elevations of all of them.
  double etendue = 0.0, zBas = 1e36, zHaut = -1e36;
  int stations = 0;
  for (int l = 0; l < ens_.nbListes(); ++l) stations = std::max(stations, ens_.getListe(l)->nbElements());
  for (int s = 0; s < stations; ++s) {
    double basStation = 1e36, hautStation = -1e36;
    for (int l = 0; l < ens_.nbListes(); ++l) {
      const elementPtrav* e = section(l, s);
      if (e == nullptr) continue;
      basStation = std::min(basStation, std::floor(e->zMin()));
      hautStation = std::max(hautStation, std::ceil(e->zMax()));
    }
    if (basStation > hautStation) continue;
    etendue = std::max(etendue, hautStation - basStation);
    zBas = std::min(zBas, basStation);
    zHaut = std::max(zHaut, hautStation);
  }
  if (!(etendue > 0.0 && etendue <= 1e35)) etendue = 0.0;
  P.hauteurCadre = std::max(P.hauteurCadre, etendue);
  if (zBas > zHaut) zBas = zHaut = 0.0;
  calculerBande(zBas, zHaut);

  const double L = P.largeurCadre(), H = P.hauteurCadre, B = P.hauteurBande, W = P.largeurTitres;
  const int parLigne = std::max(page.profilsParLigne, 1);
  int k = 0, r = 0;
  for (int s = premier; s <= dernier; ++s) {
    planchePtrav p;
    p.station = s;
    p.origine = AcGePoint3d(page.position.x + L / 2.0 + W + k * (page.ecartProfils + L + W),
                            page.position.y + B - r * (page.ecartLignes + H + B), page.position.z);
    dessinerSections(s, p.origine, p);
    dessinerBande(s, p.origine, p);
    dessinerEntete(s, AcGePoint2d(p.origine.x - L / 2.0 - W, p.origine.y + H), p);
    if (++k == parLigne) {
      k = 0;
      ++r;
    }
    p.traits.push_back(
        {AcGePoint2d(p.origine.x - L / 2.0, p.origine.y), AcGePoint2d(p.origine.x - L / 2.0, p.origine.y + H)});
    p.coinCadre = AcGePoint2d(p.origine.x - L / 2.0 - W, p.origine.y - B);
    p.largeurCadre = L + W;
    p.hauteurCadre = B + H;
    planches.push_back(std::move(p));
  }
  return planches;
}
