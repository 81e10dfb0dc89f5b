// Connection of a project section to the terrain section of its station: the end segments
// extended, or ditches at the ends of the shape, cut or fill slopes with berms, crest ditches and
// ditches at the foot of slopes. Every side is written once, with s = -1 on the left and +1 on the
// right: a point "outwards" by d lies at x + s d.
#include <algorithm>
#include <cmath>

#include "elementPtrav.h"
#include "PtravType/calcul/paramsPtravType.h"
#include "suiviCalcul.h"
#include "PtravType/calcul/tableModelesPtravType.h"

namespace {

// More berms than this on one slope means parameters no terrain can end.
constexpr int kBanquettesMax = 100;
// Two heights closer than this are the same level (an end already on the terrain).
constexpr double kToleranceTerrain = 0.001;

struct cote {
  bool gauche;
  double s() const { return gauche ? -1.0 : 1.0; }
  // Kind of that side: the left kind, or the one after it on the right.
  int kind(int gaucheKind) const { return gauche ? gaucheKind : gaucheKind + 1; }
};

AcGePoint2d extremite(const elementPtrav& e, bool gauche) {
  if (e.nbSegments() == 0) return AcGePoint2d(0.0, 0.0);
  return gauche ? e.segmentAt(0).getPoint2dDebut() : e.segmentAt(e.dernierIndice()).getPoint2dFin();
}

int ajouter(elementPtrav& e, bool gauche, const AcGePoint2d& p, int kind) {
  return gauche ? e.ajouterPointDebut(p.x, p.y, kind) : e.ajouterPointFin(p.x, p.y, kind);
}

// The ditch widths below a thousandth would make the walls vertical.
double run(double v) { return v <= 0.001 ? 0.001 : v; }

bool coteActif(const paramsFosse& f, bool gauche) { return (f.cotes & (gauche ? 1 : 2)) != 0; }

// One berm block, cut or fill, read the same way.
struct banquettes {
  double penteBase, largeur, dx, dy, hauteur;
};

}  // namespace

int elementPtrav::traiterExtremites(const elementPtrav& terrain, const ptravType& type, int numeroCouche,
                                    messagesCalcul& messages) {
  if (numeroCouche < 0 || numeroCouche >= type.params.GetSize()) return 0;
  const paramsPtravType& p = type.params.GetAt(numeroCouche);
  // A section that has no shape at this station has no ends to treat.
  if (nbSegments() == 0) return 1;
  const int c = p.modeExtremites;
  switch (c) {
    case 0:
      return 1;
    case 1:
    case 3: {
      AcGePoint2d h;
      const segment2d& premier = segmentAt(0);
      if (intersectionRayon(premier.getPoint2dFin(), premier.getPoint2dDebut(), terrain, h, true)) {
        segments[0] = segment2d(h.x, h.y, premier.x2, premier.y2, premier.kind);
      } else if (c == 3 && nbSegments() > 2) {
        supprimerSegments(0, 1);
      }
      const segment2d& dernier = segmentAt(dernierIndice());
      if (intersectionRayon(dernier.getPoint2dDebut(), dernier.getPoint2dFin(), terrain, h, true)) {
        segments[dernierIndice()] = segment2d(dernier.x1, dernier.y1, h.x, h.y, dernier.kind);
      } else if (c == 3 && nbSegments() > 1) {
        supprimerSegments(dernierIndice(), 1);
      }
      return 1;
    }
    case 2:
      return raccorderAuTerrain(terrain, p, messages);
    default:
      messages.message("\nMauvais code pour l'extension.");
      return 0;
  }
}

int elementPtrav::raccorderAuTerrain(const elementPtrav& terrain, const paramsPtravType& p,
                                     messagesCalcul& messages) {
  if (nbSegments() == 0) return 1;
  for (const bool gauche : {true, false}) {
    const AcGePoint2d bout = extremite(*this, gauche);
    double T = 0.0;
    // The terrain stops short of this end: a ditch at the foot of the shape, from its end.
    if (!terrain.coteEnX(bout.x, &T)) {
      placerFosse(gauche, terrain, p.fossePiedTalus, gauche ? 4 : 5);
      continue;
    }
    if (std::fabs(T - bout.y) < kToleranceTerrain) {
      segment2d& s = gauche ? segments[0] : segments[dernierIndice()];
      (gauche ? s.y1 : s.y2) = T;
      continue;
    }
    if (p.fossesActives != 0 && coteActif(p.fosseExtremites, gauche))
      placerFosseExtremite(gauche, terrain, p.fosseExtremites);
    // The crest ditch follows even when the slope could not be placed: it then starts from the
    // end as it was left.
    placerTalus(gauche, terrain, p, messages);
    placerFosse(gauche, terrain, p.fosseCrete, gauche ? 6 : 7);
  }
  return 1;
}

int elementPtrav::placerFosseExtremite(bool gauche, const elementPtrav& terrain, const paramsFosse& f) {
  if (f.cotes == 0 || nbSegments() == 0) return 1;
  const cote c{gauche};
  const double s = c.s();
  const int kind = c.kind(15);
  const AcGePoint2d bout = extremite(*this, gauche);
  double T = 0.0;
  if (terrain.coteEnX(bout.x, &T) && T < bout.y) return 1;  // built in cut only
  const double a = run(f.a), b = run(f.b), W = f.largeur;
  const AcGePoint2d P1(bout.x + s * a, bout.y - f.h1);
  ajouter(*this, gauche, P1, kind);
  const AcGePoint2d P2(P1.x + s * W, P1.y);
  AcGePoint2d H;
  // The bottom carried on to the terrain: its width from the inner wall's foot P1, as for the
  // ditches at the foot of slopes.
  if (intersectionRayon(P1, P2, terrain, H, false, f.largeurMax)) {
    const double largeur = std::fabs(H.x - P1.x);
    if (W < largeur && largeur <= f.largeurMax && f.largeurBerme < 0.01) {
      ajouter(*this, gauche, H, kind);
      return 1;
    }
  }
  ajouter(*this, gauche, P2, kind);
  const AcGePoint2d P3(P2.x + s * b, P2.y + f.h2);
  if (intersectionRayon(P2, P3, terrain, H, false, std::fabs(P3.x - P2.x)) && P2.distanceTo(H) < P2.distanceTo(P3)) {
    ajouter(*this, gauche, H, kind);
    return 1;
  }
  ajouter(*this, gauche, P3, kind);
  bermeApresFosse(gauche, f);
  return 1;
}

int elementPtrav::bermeApresFosse(bool gauche, const paramsFosse& f) {
  if (f.largeurBerme < 0.01 || nbSegments() == 0) return 0;
  const AcGePoint2d bout = extremite(*this, gauche);
  const double s = gauche ? -1.0 : 1.0;
  ajouter(*this, gauche, AcGePoint2d(bout.x + s * f.largeurBerme, bout.y + f.largeurBerme * f.penteBerme),
          gauche ? 29 : 30);
  return 1;
}

int elementPtrav::placerTalus(bool gauche, const elementPtrav& terrain, const paramsPtravType& p,
                              messagesCalcul& messages) {
  if (nbSegments() == 0) return 0;
  const cote c{gauche};
  const double s = c.s();
  const AcGePoint2d P0 = extremite(*this, gauche);
  double T = 0.0;
  if (!terrain.coteEnX(P0.x, &T)) {
    messages.message("\nEchec !!!");
    return 0;
  }
  const bool deblai = T > P0.y;
  const penteTalus& talus = deblai ? (gauche ? p.talusDeblaiGauche : p.talusDeblaiDroite)
                                   : (gauche ? p.talusRemblaiGauche : p.talusRemblaiDroite);
  // dz: +1 going up the cut, -1 down the fill.
  const double dz = deblai ? 1.0 : -1.0;
  if (!(talus.dy > 0.0) || !(talus.dx >= 0.0) || !std::isfinite(talus.dx) || !std::isfinite(talus.dy)) {
    messages.message("\nPente de talus nulle : talus impossible.");
    return 0;
  }
  AcGePoint2d H;
  if (!intersectionRayon(P0, AcGePoint2d(P0.x + s * talus.dx, P0.y + dz * talus.dy), terrain, H, false)) {
    messages.message(deblai && gauche ? "\nEchec !!" : "\nEchec !!!");
    return 0;
  }
  const int kindTalus = deblai ? c.kind(17) : c.kind(19);
  const int actives = deblai ? p.banquettesDeblai : p.banquettesRemblai;
  const double hauteurMin = deblai ? p.banqDeblaiHauteurMin : p.banqRemblaiHauteurMin;
  if (actives == 0 || dz * (H.y - P0.y) <= hauteurMin) {
    ajouter(*this, gauche, H, kindTalus);
    return 1;
  }
  const banquettes b =
      deblai ? banquettes{p.banqDeblaiPenteBase, p.banqDeblaiLargeur, p.banqDeblaiDx, p.banqDeblaiDy,
                          p.banqDeblaiHauteur}
             : banquettes{p.banqRemblaiPenteBase, p.banqRemblaiLargeur, p.banqRemblaiDx, p.banqRemblaiDy,
                          p.banqRemblaiHauteur};
  // A stretch of no height, or a berm slope that does not climb, would repeat without end.
  if (!(b.hauteur > 0.0) || !(b.dy > 0.0) || !(b.dx >= 0.0) || !(b.largeur >= 0.0)) {
    messages.message("\nHauteur ou pente de banquette nulle : talus sans banquette.");
    ajouter(*this, gauche, H, kindTalus);
    return 1;
  }
  // Cut: kinds 21, 22 left and 23, 24 right; fill: 25, 26 and 27, 28.
  const int kindPente = (deblai ? 21 : 25) + (gauche ? 0 : 2);
  const int kindPlateforme = kindPente + 1;
  bool premier = true;
  for (int n = 0; n < kBanquettesMax; ++n) {
    const AcGePoint2d P = extremite(*this, gauche);
    AcGePoint2d Hb;
    // Cut berms climb to a terrain that only the slope itself may reach; fill ones go down with
    // the terrain prolonged.
    if (!intersectionRayon(P, AcGePoint2d(P.x + s * b.dx, P.y + dz * b.dy), terrain, Hb, deblai)) break;
    if (dz * (Hb.y - P.y) < b.hauteur) {
      ajouter(*this, gauche, Hb, premier ? kindTalus : kindPente);
      break;
    }
    const AcGePoint2d F(P.x + s * b.hauteur * b.dx / b.dy, P.y + dz * b.hauteur);
    ajouter(*this, gauche, F, kindPente);
    premier = false;
    AcGePoint2d Q(F.x + s * b.largeur, F.y + dz * b.penteBase * b.largeur);
    AcGePoint2d H2;
    bool dernier = false;
    if (intersectionRayon(F, Q, terrain, H2, false, std::fabs(Q.x - F.x)) && s * (Q.x - H2.x) > 0.0) {
      Q = H2;
      dernier = true;
    }
    // A platform that does not move outwards would leave the next stretch where this one began.
    if (s * (Q.x - F.x) <= 0.0 && s * (F.x - P.x) <= 0.0) break;
    ajouter(*this, gauche, Q, kindPlateforme);
    if (dernier) break;
  }
  return 1;
}

int elementPtrav::placerFosse(bool gauche, const elementPtrav& terrain, const paramsFosse& f, int kind) {
  if (!coteActif(f, gauche) || nbSegments() == 0) return 1;
  const double s = gauche ? -1.0 : 1.0;
  const AcGePoint2d debut = extremite(*this, gauche);
  double T = 0.0;
  // The terrain beside the end is copied only from an end that stands on it: from an end above
  // or below the terrain (a slope that could not be placed) the copy would leave a gap in the
  // section, which must run unbroken from its left end to its right end.
  if (f.decalage > 0.0 && terrain.coteEnX(debut.x, &T) && std::fabs(T - debut.y) < kToleranceTerrain) {
    const AcGePoint2d bout = debut;
    elementPtrav copie(idParent, couche);
    if (gauche)
      copierEntre(copie, terrain, bout.x - f.decalage, bout.x);
    else
      copierEntre(copie, terrain, bout.x, bout.x + f.decalage);
    for (segment2d& t : copie.segments) t.kind = 3;
    if (gauche) {
      copie.segments.Append(segments);
      segments.Copy(copie.segments);
    } else {
      segments.Append(copie.segments);
    }
  }
  const AcGePoint2d bout = extremite(*this, gauche);
  const AcGePoint2d P1(bout.x + s * run(f.a), bout.y - f.h1);
  ajouter(*this, gauche, P1, kind);
  const AcGePoint2d P2(P1.x + s * f.largeur, P1.y);
  AcGePoint2d H;
  if (intersectionRayon(P1, P2, terrain, H, false, f.largeurMax) && s * (H.x - P1.x) >= 0.0 &&
      std::fabs(H.x - P1.x) <= f.largeurMax) {
    ajouter(*this, gauche, H, kind);
    return 1;
  }
  ajouter(*this, gauche, P2, kind);
  if (intersectionRayon(P2, AcGePoint2d(P2.x + s * run(f.b), P2.y + f.h2), terrain, H, false))
    ajouter(*this, gauche, H, kind);
  return 1;
}
