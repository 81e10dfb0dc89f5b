// Terrain cross sections at a profile's stations and the contents of their frames.
#include "coupesTn.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Analyse/calcul/coupeTerrain.h"
#include "Geometrie.h"
#include "Terrain/calcul/modeleTerrain.h"
#include "profilTravail.h"
#include "suiviCalcul.h"

namespace {

// The two sides meet at the axis when their ends there are this close.
constexpr double kJonctionAxe = 1e-12;
// Slope tolerance of the simplified line the rows and reference lines follow.
constexpr double kTolerancePente = 0.01;
// Line spacing of the header and height of a row of numbers, in text sizes.
constexpr double kInterligne = 1.8;
// Spacing used after the first line of a pair (X before Y, Ech X before Ech Y), so the two lines
// sit closer together than the other header lines.
constexpr double kInterlignePaire = 1.4;

// A side from the station's point P to the point Q, as offsets from P and altitudes; empty when
// the model gives no segment.
sectionTn cote(const modeleTerrain& mnt, const AcGePoint3d& P, const AcGePoint2d& Q) {
  sectionTn ligne;
  const double debut[3] = {P.x, P.y, 0.0}, fin[3] = {Q.x, Q.y, 0.0};
  coupeTnSegments(mnt.tin(), debut, fin, ligne, /*partielAdmis=*/true);
  return ligne;
}

CString texte(const char* format, double v) {
  CString t;
  t.Format(format, v);
  return t;
}

CString entier(int v) {
  CString t;
  t.Format("%d", v);
  return t;
}

}  // namespace

std::vector<std::unique_ptr<sectionTn>> sectionsTnAuxStations(const profilTravail& profil, const modeleTerrain& mnt,
                                                              suiviCalcul* suivi) {
  const listePointsCotes& stations = profil.getPointsCotes();
  // Sized to the station count so that entry i belongs to station i; any station that gets no
  // section keeps a null entry.
  std::vector<std::unique_ptr<sectionTn>> sections(static_cast<size_t>(stations.nombre()));
  // L is the diagonal of the model's bounding box, so a side of length L from any point inside the
  // box reaches past the box's edge.
  const double L = distanceXY(mnt.tin().xmax(), mnt.tin().ymax(), mnt.tin().xmin(), mnt.tin().ymin());
  if (suivi != nullptr) suivi->debut("Coupes TN", stations.nombre());
  for (int i = 0; i < stations.nombre(); ++i) {
    if (suivi != nullptr) {
      // Stopping here leaves this station and every later one null, since the vector was already
      // sized.
      if (suivi->interrompu()) break;
      suivi->avancer(i);
    }
    AcGePoint3d P;
    double theta = 0.0;
    // A station the alignment cannot place keeps its null entry.
    if (!profil.getTrace().pointEtAngleAPk(stations.getAt(i).distance, P, theta)) continue;
    // Left is theta plus a quarter turn (counter-clockwise) and right is theta minus a quarter
    // turn, each measured from the direction of travel at the station.
    const double gauche = theta + std::numbers::pi / 2.0, droite = theta - std::numbers::pi / 2.0;
    const sectionTn cotes[2] = {
        cote(mnt, P, AcGePoint2d(P.x + L * std::cos(gauche), P.y + L * std::sin(gauche))),
        cote(mnt, P, AcGePoint2d(P.x + L * std::cos(droite), P.y + L * std::sin(droite)))};
    auto section = std::make_unique<sectionTn>();
    // The left side runs from the axis outwards: mirrored and reversed, it runs from its far end
    // to the axis.
    for (int k = cotes[0].GetSize() - 1; k >= 0; --k) {
      const segment2d& s = cotes[0][k];
      section->Add(segment2d(-s.x2, s.y2, -s.x1, s.y1, s.kind));
    }
    // The sides are joined when either one is empty, or when the mirrored left side ends where the
    // right side starts; otherwise the right side is dropped and only the left side is kept.
    const bool joindre = section->GetSize() == 0 || cotes[1].GetSize() == 0 ||
                         std::fabs((*section)[section->GetUpperBound()].x2 - cotes[1][0].x1) < kJonctionAxe;
    if (joindre)
      for (const segment2d& s : cotes[1]) section->Add(s);
    if (section->GetSize() > 0) sections[static_cast<size_t>(i)] = std::move(section);
  }
  if (suivi != nullptr) suivi->fin();
  return sections;
}

bool etendueSections(const std::vector<const sectionTn*>& sections, double& largeur, double& amplitude) {
  largeur = -1.0;
  amplitude = 0.0;
  for (const sectionTn* s : sections) {
    if (s == nullptr || s->GetSize() == 0) continue;
    // largeur starts at -1, so a true result means at least one section had a segment.
    largeur = std::max(largeur, (*s)[s->GetUpperBound()].x2 - (*s)[0].x1);
    double zmin = 1e300, zmax = -1e300;
    for (const segment2d& g : *s) zmin = std::min({zmin, g.y1, g.y2}), zmax = std::max({zmax, g.y1, g.y2});
    amplitude = std::max(amplitude, zmax - zmin);
  }
  return largeur >= 0.0;
}

sectionTn couperALaBande(const sectionTn& section, double bande) {
  sectionTn coupee;
  for (const segment2d& s : section) {
    // A segment that only touches a bound, with x2 equal to -bande or x1 equal to bande, is kept.
    if (s.x2 < -bande || s.x1 > bande) continue;
    segment2d c = s;
    double y = 0.0;
    // The altitude at the bound is interpolated along the segment; if yEnX gives none, that end is
    // kept uncut.
    if (c.x1 < -bande && s.yEnX(-bande, &y, 1)) {
      c.x1 = -bande;
      c.y1 = y;
    }
    if (c.x2 > bande && s.yEnX(bande, &y, 1)) {
      c.x2 = bande;
      c.y2 = y;
    }
    coupee.Add(c);
  }
  return coupee;
}

bool amplitudeDansBande(const std::vector<const sectionTn*>& sections, double bande, double& amplitude) {
  bool trouve = false;
  double plusGrande = 0.0;
  for (const sectionTn* s : sections) {
    if (s == nullptr) continue;
    const sectionTn dedans = couperALaBande(*s, bande);
    if (dedans.GetSize() == 0) continue;
    double zmin = 1e300, zmax = -1e300;
    for (const segment2d& g : dedans) zmin = std::min({zmin, g.y1, g.y2}), zmax = std::max({zmax, g.y1, g.y2});
    // The first section found sets the value, and each later one can only raise it.
    plusGrande = trouve ? std::max(plusGrande, zmax - zmin) : zmax - zmin;
    trouve = true;
  }
  if (trouve) amplitude = plusGrande;
  return trouve;
}

cadreCoupeTn construireCadreCoupeTn(const sectionTn* section, const AcGePoint2d& coin, const reglagesCoupesTn& r,
                                    const CString& nom, const AcGePoint2d& point, double pk, double gisement) {
  cadreCoupeTn cadre;
  // These short names match the letters of the header's frame diagram.
  const double x0 = coin.x, y0 = coin.y, W = r.largeurCadre, H = r.hauteurCadre, c = r.tailleTextes;
  const double sy = r.echelleVerticale, e = r.largeurTitres, f = r.hauteurCartouche;
  cadre.coin = coin;
  cadre.hauteurTextes = c;
  cadre.largeur = W;
  cadre.hauteur = H;
  // The separator between the titles and the drawing is drawn even when there is no section.
  cadre.traits.push_back({{x0 + e, y0}, {x0 + e, y0 + H}});
  if (section == nullptr) return cadre;
  // Within the band only: the frame is sized for [-d, d].
  sectionTn coupee = couperALaBande(*section, r.largeurBande);
  if (coupee.GetSize() == 0) return cadre;

  const double x = x0 + e, y = y0 + f;
  double zmin = 1e300, zmax = -1e300;
  for (const segment2d& s : coupee) zmin = std::min({zmin, s.y1, s.y2}), zmax = std::max({zmax, s.y1, s.y2});
  // The ground line centred in the height left above the rows.
  const double pc = std::floor(zmin - (H - (zmax - zmin) * sy - f) / (2.0 * sy));
  cadre.pc = pc;
  cadre.textes.push_back({texte("PC=%.2f", pc), {x - c, y + c / 2.0}, 0.0, texteCoupe::kBasDroite});
  // The axis sits in the middle of the drawing area, and offsets are drawn at scale 1 horizontally
  // from it.
  const double xa = x + (W - e) / 2.0;
  cadre.traits.push_back({{xa, y}, {xa, y + 0.8 * (H - f)}});
  auto hauteur = [&](double z) { return y + (z - pc) * sy; };
  // One point is added per segment start, then the end of the last segment, so n segments give n+1
  // points.
  for (const segment2d& s : coupee) cadre.terrain.emplace_back(xa + s.x1, hauteur(s.y1));
  const segment2d& dernier = coupee[coupee.GetUpperBound()];
  cadre.terrain.emplace_back(xa + dernier.x2, hauteur(dernier.y2));

  // Simplification runs only after the ground line has taken every point; the reference lines and
  // rows use the fewer simplified vertices, so n is read again.
  simplifierLigneSegments(coupee, kTolerancePente, 1);
  const int n = coupee.GetSize();
  if (r.lignesRappel) {
    for (const segment2d& s : coupee) cadre.traits.push_back({{xa + s.x1, y}, {xa + s.x1, hauteur(s.y1)}});
    const segment2d& fin = coupee[n - 1];
    cadre.traits.push_back({{xa + fin.x2, y}, {xa + fin.x2, hauteur(fin.y2)}});
  }

  // Rows stack downward from the cartouche top y, and each row lowers haut by its height h.
  double haut = y;
  for (int i = 0; i < 4; ++i) {
    const int type = r.contenuLignes[i];
    if (type == kLigneRien) continue;
    // Number rows are one line of text high; the other rows hold values written vertically, so
    // they use the width of a value.
    const double h = type == kLigneNumeros ? kInterligne * c : r.hauteurValeurs;
    const double milieu = haut - h / 2.0;
    const double vertical = std::numbers::pi / 2.0;
    auto valeur = [&](const CString& t, double xt, double rotation) {
      cadre.textes.push_back({t, {xt, milieu}, rotation, texteCoupe::kMilieu});
    };
    auto trait = [&](double xt) { cadre.traits.push_back({{xt, haut}, {xt, haut - h}}); };
    for (int j = 0; j < n; ++j) {
      const segment2d& s = coupee[j];
      const bool fin = j == n - 1;
      // The default case handles kLigneDistancesCumulees and any other non-zero value, writing the
      // absolute offset from the axis.
      switch (type) {
        case kLigneNumeros:
          valeur(entier(j + 1), xa + s.x1, 0.0);
          if (fin) valeur(entier(j + 2), xa + s.x2, 0.0);
          break;
        case kLigneCotesTn:
          valeur(texte("%.2f", s.y1), xa + s.x1, vertical);
          if (fin) valeur(texte("%.2f", s.y2), xa + s.x2, vertical);
          break;
        case kLigneDistancesPartielles: {
          const double longueur = std::fabs(s.x2 - s.x1);
          // The partial length is centred over its segment, with ticks at the segment's ends to
          // bound it.
          valeur(texte("%.2f", longueur), xa + s.x1 + longueur / 2.0, vertical);
          trait(xa + s.x1);
          if (fin) trait(xa + s.x2);
          break;
        }
        default:
          valeur(texte("%.2f", std::fabs(s.x1)), xa + s.x1, vertical);
          if (fin) valeur(texte("%.2f", std::fabs(s.x2)), xa + s.x2, vertical);
          break;
      }
    }
    // This line runs across the full frame width at the top of the row.
    cadre.traits.push_back({{x0, haut}, {x0 + W, haut}});
    cadre.textes.push_back({r.titresLignes[i], {x0 + c, milieu - c / 2.0}, 0.0, texteCoupe::kGauche});
    haut -= h;
  }

  // Header lines go downward from one interligne below the top of the frame, and each call lowers
  // the next line by its own spacing.
  double ligne = y0 + H - kInterligne * c;
  auto entete = [&](const CString& t, double interligne) {
    cadre.textes.push_back({t, {x0 + c, ligne}, 0.0, texteCoupe::kGauche});
    ligne -= interligne * c;
  };
  if (r.entete[kEnteteNumero]) entete("Profil: " + nom, kInterligne);
  if (r.entete[kEntetePk]) entete(texte("Pk= %.2f", pk), kInterligne);
  if (r.entete[kEnteteCoordonnees]) {
    entete(texte("X=%.2f", point.x), kInterlignePaire);
    entete(texte("Y=%.2f", point.y), kInterligne);
  }
  if (r.entete[kEnteteGisement]) entete(texte("Gis=%.4f gr", gisement), kInterligne);
  if (r.entete[kEnteteEchelle]) {
    entete("Ech X= 1.0", kInterlignePaire);
    entete(texte("Ech Y= %.1f", sy), kInterligne);
  }
  return cadre;
}

AcGePoint2d coinCadre(int n, const AcGePoint2d& origine, const reglagesCoupesTn& r, double dx, double dy,
                      int parLigne) {
  // Example: with parLigne 3, frame 4 gives k = 1 and m = 1, which is one frame to the right and
  // one line down from origine.
  const int k = n % parLigne, m = n / parLigne;
  return {origine.x + k * (r.largeurCadre + dx), origine.y - m * (r.hauteurCadre + dy)};
}
