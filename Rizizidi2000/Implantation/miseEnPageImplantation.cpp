// Layout of the stake-out table and schematic.
#include "miseEnPageImplantation.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "Geometrie.h"
#include "rapportImplantation.h"

namespace {

// The five columns of the table; the titles are in the same order as the cells that ligneTableau
// returns, so index c means the same column in both.
constexpr int kColonnes = 5;
const char* const kTitres[kColonnes] = {"Numéro", "Angle", "Distance", "X", "Y"};

// Always four decimals, so that numbers right-aligned in a column line up on their decimal point:
// 12.3 gives "12.3000".
CString quatreDecimales(double v) {
  CString t;
  t.Format("%.4f", v);
  return t;
}

// One row's cells in column order. The angle cell is empty when the set-up has no reference, so
// the width pass ignores it and texte draws nothing there.
std::array<CString, kColonnes> ligneTableau(const miseEnStation& m, const viseeImplantation& v) {
  return {v.nom, m.avecReference() ? quatreDecimales(v.angle) : CString(), quatreDecimales(v.distance),
          quatreDecimales(v.x), quatreDecimales(v.y)};
}

// Empty strings add no entity, which is how a blank angle cell is left out of the drawing.
void texte(dessinMiseEnStation& d, const CString& t, double x, double y, double h, double rotation,
           alignementTexte alignement) {
  if (t.IsEmpty()) return;
  d.textes.push_back({t, AcGePoint2d(x, y), h, rotation, alignement});
}

}  // namespace

std::vector<dessinMiseEnStation> tableauImplantation(const std::vector<miseEnStation>& mises, double h,
                                                     const AcGePoint2d& origine, const largeurTexte& largeur) {
  // Each column starts as wide as its title, then grows to fit the widest non-empty cell of any
  // set-up, so every set-up's table has the same columns.
  std::array<double, kColonnes> w{};
  for (int c = 0; c < kColonnes; ++c) w[c] = largeur(kTitres[c], h);
  for (const miseEnStation& m : mises) {
    for (const viseeImplantation& v : m.visees) {
      const std::array<CString, kColonnes> cellules = ligneTableau(m, v);
      for (int c = 0; c < kColonnes; ++c) {
        if (!cellules[c].IsEmpty()) w[c] = std::max(w[c], largeur(cellules[c], h));
      }
    }
  }
  // Column c runs from debut[c] to debut[c + 1], its text's width plus h.
  std::array<double, kColonnes + 1> debut{};
  debut[0] = origine.x;
  // Each column adds its text width plus h: with x 0, h 2 and widths 10 and 8, debut is 0, 12, 22
  // and so on, and debut[5] is x0 + W + 5h.
  for (int c = 0; c < kColonnes; ++c) debut[c + 1] = debut[c] + w[c] + h;
  // W holds only the text widths; the 5h of padding is added where the header rule and the frame
  // are drawn.
  const double W = w[0] + w[1] + w[2] + w[3] + w[4];
  const double x0 = origine.x;

  std::vector<dessinMiseEnStation> dessins;
  double y = origine.y;
  for (const miseEnStation& m : mises) {
    dessinMiseEnStation d;
    CString ligne;
    ligne.Format("Implantation à partir de %s (%d points visés)", m.nom.GetString(), static_cast<int>(m.visees.size()));
    texte(d, ligne, x0, y, h, 0.0, kAligneGauche);
    // The three heading lines step down 1.5h, then 1.5h, then 2h before the frame starts.
    y -= 1.5 * h;
    ligne.Format("Station: %s  (X=%.4f Y=%.4f)", m.nom.GetString(), m.x, m.y);
    texte(d, ligne, x0, y, h, 0.0, kAligneGauche);
    y -= 1.5 * h;
    texte(d, ligneReference(m), x0, y, h, 0.0, kAligneGauche);
    y -= 2.0 * h;
    // The frame's top edge and the column separators both start from this height.
    const double haut = y;

    const double yEntete = haut - 1.8 * h;
    for (int c = 0; c < kColonnes; ++c) {
      // Titles are centred in their column, halfway between its two boundaries.
      texte(d, kTitres[c], (debut[c] + debut[c + 1]) / 2.0, yEntete, h, 0.0, kAligneBasCentre);
    }
    // The rule under the titles ends at debut[5], the right edge of the last column.
    d.lignes.push_back({AcGePoint2d(x0, yEntete), AcGePoint2d(x0 + W + 5.0 * h, yEntete)});

    // The first row's baseline comes out 2.5h below the header's baseline, after the extra 1.5h
    // taken at the top of the loop.
    y = yEntete - h;
    for (const viseeImplantation& v : m.visees) {
      y -= 1.5 * h;
      const std::array<CString, kColonnes> cellules = ligneTableau(m, v);
      for (int c = 0; c < kColonnes; ++c) {
        // Each cell is right-aligned h/2 inside its column's right boundary, with its baseline
        // 0.2h above the row's line.
        texte(d, cellules[c], debut[c + 1] - h / 2.0, y + 0.2 * h, h, 0.0, kAligneBasDroite);
      }
    }
    const double x1 = x0 + W + 5.5 * h;
    polyligneDessin cadre;
    // The frame closes at the last row's line. A set-up with no points gets a frame that is only
    // as tall as its header, ending h below the titles.
    cadre.sommets = {AcGePoint2d(x0, haut), AcGePoint2d(x1, haut), AcGePoint2d(x1, y), AcGePoint2d(x0, y)};
    cadre.largeursDebut.assign(4, 0.0);
    cadre.largeursFin.assign(4, 0.0);
    cadre.fermee = true;
    d.polylignes.push_back(cadre);
    // Only the inner boundaries debut[1] to debut[4] get lines, because the frame already draws
    // the outer edges.
    for (int c = 1; c < kColonnes; ++c) d.lignes.push_back({AcGePoint2d(debut[c], haut), AcGePoint2d(debut[c], y)});
    // The next set-up's first line starts 3h below this frame.
    y -= 3.0 * h;
    dessins.push_back(std::move(d));
  }
  return dessins;
}

std::vector<dessinMiseEnStation> schemaImplantation(const std::vector<miseEnStation>& mises,
                                                    const parametresDessinImplantation& p) {
  std::vector<dessinMiseEnStation> dessins;
  const double h = p.hauteurTextes;
  // Set-ups without points are skipped before the counter moves, so they take no colour. The
  // counter runs 1 to 254, then wraps back to 1.
  int couleur = 0;
  for (const miseEnStation& m : mises) {
    if (m.visees.empty()) continue;
    if (++couleur > 254) couleur = 1;
    dessinMiseEnStation d;
    d.couleur = couleur;
    const AcGePoint2d S(m.x, m.y);
    const double D = distanceXY(m.xReference, m.yReference, m.x, m.y);
    // The arrow is drawn only when it is enabled and there is a reference distinct from the
    // station. The D > 0 test also keeps the division by D below from being by zero.
    if (p.misesEnStation && m.avecReference() && D > 0.0) {
      const double tx = (m.xReference - m.x) / D;
      const double ty = (m.yReference - m.y) / D;
      const double L = p.longueurFleche;
      // This centres the arrow head on the middle of the sight line. With D 10 and L 4, a is 3, so
      // the head runs from 3 to 7 and the line goes on to the reference at 10.
      const double a = D / 2.0 - L / 2.0;
      const AcGePoint2d v1(S.x + a * tx, S.y + a * ty);
      const AcGePoint2d v2(v1.x + L * tx, v1.y + L * ty);
      polyligneDessin fleche;
      fleche.sommets = {S, v1, v2, AcGePoint2d(m.xReference, m.yReference)};
      // Only the second segment has width. It starts at largeurFleche at v1 and narrows to 0 at
      // v2, which makes the head; the other segments stay thin.
      fleche.largeursDebut = {0.0, p.largeurFleche, 0.0, 0.0};
      fleche.largeursFin = {0.0, 0.0, 0.0, 0.0};
      d.polylignes.push_back(fleche);
      // The label starts h from the station along the sight line and is rotated to its bearing.
      if (p.textes) texte(d, "Ref=0.0", S.x + h * tx, S.y + h * ty, h, std::atan2(ty, tx), kAligneGauche);
    }
    for (const viseeImplantation& v : m.visees) {
      if (p.implantations) d.lignes.push_back({S, AcGePoint2d(v.x, v.y)});
      if (p.textes) {
        // Along S -> P, lifted 0.2 h to its left; a point at the station gives the direction +x.
        const double rotation = std::atan2(v.y - S.y, v.x - S.x);
        CString etiquette;
        if (m.avecReference()) etiquette.Format("D=%.3f A=%.4f gr", v.distance, v.angle);
        else etiquette.Format("D=%.3f", v.distance);
        // The pair (-sin, cos) is the left normal of the direction, so the label sits at the
        // midpoint of the line, offset 0.2h to its left.
        texte(d, etiquette, (S.x + v.x) / 2.0 - 0.2 * h * std::sin(rotation),
              (S.y + v.y) / 2.0 + 0.2 * h * std::cos(rotation), h, rotation, kAligneBasCentre);
      }
      // The point's name is written at the point itself, unrotated.
      if (p.numeros) texte(d, v.nom, v.x, v.y, h, 0.0, kAligneGauche);
    }
    dessins.push_back(std::move(d));
  }
  return dessins;
}
