// The road cross section of one station: from a road parameter set, the level on the axis and the
// terrain section, the four layers "Assise" (formation level), "Projet", "Projet Fini" (finished
// surface joined to the terrain) and "Decapage" (stripped ground).
#include "constructeurRoute.h"

#include <cmath>
#include <numbers>

#include "Geometrie.h"
#include "elementPtrav.h"
#include "PtravType/calcul/paramsPtravType.h"
#include "suiviCalcul.h"

namespace {

struct pt {
  double x, z;
};

AcGePoint2d ge(const pt& p) { return AcGePoint2d(p.x, p.z); }
pt pt2(const AcGePoint2d& p) { return pt{p.x, p.y}; }

void segment(elementPtrav& e, const pt& a, const pt& b, int kind) { e.segments.Add(segment2d(a.x, a.z, b.x, b.z, kind)); }

// The crossing of the two unbounded lines a-b and c-d; false for parallel lines.
bool croisementDroites(const pt& a, const pt& b, const pt& c, const pt& d, pt* r) {
  const double pa[2] = {a.x, a.z}, pb[2] = {b.x, b.z}, pc[2] = {c.x, c.z}, pd[2] = {d.x, d.z};
  const droitesCroisees k = croiserDroites(pa, pb, pc, pd);
  const double echelle = distanceXY(pa, pb) * distanceXY(pc, pd);
  if (echelle == 0.0 || std::fabs(k.det) <= 1e-12 * echelle) return false;
  const double t = k.numA / k.det;
  *r = pt{a.x + t * (b.x - a.x), a.z + t * (b.z - a.z)};
  return true;
}

// Platform points of one side: inner edge I, outer edge O, widening W, shoulder S, ditch point D.
struct cotePlateforme {
  pt I, O, W, S, D;
};

// s = -1 left, +1 right.
cotePlateforme plateforme(const paramsPtravRoute& route, double Z, const elementPtrav& terrain, bool gauche) {
  const voieRoute& v = gauche ? route.voieGauche : route.voieDroite;
  const paramsFosse& F = route.type.fosseExtremites;
  const double s = gauche ? -1.0 : 1.0;
  cotePlateforme c{};
  if (gauche) {
    c.I = pt{-route.tpcLargeurGauche, Z + (v.origine - route.tpcLargeurGauche) * v.pente};
    c.O = pt{c.I.x - v.largeur, c.I.z - v.largeur * v.pente};
  } else {
    c.I = pt{route.tpcLargeurDroite, Z + (route.tpcLargeurDroite - v.origine) * v.pente};
    c.O = pt{c.I.x + v.largeur, c.I.z + v.largeur * v.pente};
  }
  auto suite = [&](double penteSurlargeur) {
    c.W = pt{c.O.x + s * v.surlargeur, c.O.z - std::fabs(v.surlargeur * penteSurlargeur)};
    c.S = pt{c.W.x + s * v.accotement, c.W.z - std::fabs(v.accotement * v.penteAccotement)};
    c.D = pt{c.S.x + s * F.a, c.S.z - F.h1};
  };
  suite(v.penteSurlargeurDeblai);
  if ((F.cotes & (gauche ? 1 : 2)) != 0) {
    double g = c.D.z;
    if (!terrain.coteEnX(c.D.x, &g)) g = c.D.z;
    if (g < c.D.z) suite(v.penteSurlargeurRemblai);
  } else {
    c.D = c.S;
  }
  return c;
}

bool debutPlus(const elementPtrav& e, pt* p) {
  if (e.nbSegments() == 0) return false;
  *p = pt{e.segmentAt(0).x1, e.segmentAt(0).y1};
  return true;
}
bool finPlus(const elementPtrav& e, pt* p) {
  if (e.nbSegments() == 0) return false;
  const segment2d& s = e.segmentAt(e.dernierIndice());
  *p = pt{s.x2, s.y2};
  return true;
}

bool niveauDansSegment(const pt& a, const pt& b, double x, double* z) {
  const segment2d s(a.x, a.z, b.x, b.z, 2);
  return s.yEnX(x, z, 1) != 0;
}

}  // namespace

int construireProfilRoute(const paramsPtravRoute& S, double Z, const elementPtrav& T, elementPtrav** couche0,
                          elementPtrav** couche1, elementPtrav** couche2, elementPtrav** couche3,
                          const identifiant& P, messagesCalcul& messages) {
  auto* e0 = new elementPtrav(P, 0);
  auto* e1 = new elementPtrav(P, 1);
  auto* e2 = new elementPtrav(P, 2);
  auto* e3 = new elementPtrav(P, 3);
  *couche0 = e0;
  *couche1 = e1;
  *couche2 = e2;
  *couche3 = e3;
  const paramsFosse& F = S.type.fosseExtremites;
  const double d = S.diametreBuse, c = S.corpsChaussee;
  // A pipe wider than the central reserve would fold the finished surface back over itself.
  if (d / 2.0 > S.tpcLargeurGauche + 1e-9 || d / 2.0 > S.tpcLargeurDroite + 1e-9) {
    messages.message("\nBuse plus large que le terre-plein central : profil non construit.");
    return 0;
  }

  const cotePlateforme G = plateforme(S, Z, T, true);
  const cotePlateforme D = plateforme(S, Z, T, false);

  pt FIL{G.I.x, G.I.z - c}, FOL{G.O.x, G.O.z - c}, FIR{D.I.x, D.I.z - c}, FOR{D.O.x, D.O.z - c};
  const pt FOL0 = FOL, FOR0 = FOR;
  pt JL = FOL, JR = FOR;

  // Central reserve: its bottom set by the lower inner edge.
  const double zb = G.I.z < D.I.z ? G.I.z - std::fabs((S.tpcLargeurGauche - d / 2.0) * S.tpcPenteGauche)
                                  : D.I.z - std::fabs((S.tpcLargeurDroite - d / 2.0) * S.tpcPenteDroite);
  const bool buse = d > 1e-6;
  const pt PL{buse ? -d / 2.0 : 0.0, zb}, PR{buse ? d / 2.0 : 0.0, zb};

  // Layer 2, the finished surface.
  segment(*e2, G.S, G.W, 8);
  segment(*e2, G.W, G.O, 12);
  segment(*e2, G.O, G.I, 10);
  segment(*e2, G.I, PL, 14);
  if (buse) {
    pt precedent = PL;
    for (int k = 1; k <= 7; ++k) {
      const double theta = std::numbers::pi + k * std::numbers::pi / 7.0;
      const pt q = k == 7 ? PR : pt{d / 2.0 * std::cos(theta), zb + d / 2.0 * std::sin(theta)};
      segment(*e2, precedent, q, 31);
      precedent = q;
    }
  }
  segment(*e2, PR, D.I, 14);
  segment(*e2, D.I, D.O, 11);
  segment(*e2, D.O, D.W, 13);
  segment(*e2, D.W, D.S, 9);

  // Joined to the terrain without foot or crest ditch: those go on the formation level only.
  paramsPtravType type = S.type;
  type.fossePiedTalus.effacerCotes();
  type.fosseCrete.effacerCotes();
  e2->raccorderAuTerrain(T, type, messages);

  // Junctions of the formation level with the finished surface.
  AcGePoint2d X;
  if (intersectionRayon(ge(FIL), ge(FOL), *e2, X, true) && X.x < FOL.x) {
    JL = FOL = pt2(X);
  } else {
    const pt K{G.D.x - F.largeur, G.D.z};
    pt Y{};
    if (croisementDroites(K, pt{K.x - F.b, K.z + F.h2}, FIL, FOL, &Y) && e2->xDebut() < Y.x) {
      JL = K;
      FOL = Y;
    } else {
      debutPlus(*e2, &JL);
      FOL = JL;
    }
  }
  if (intersectionRayon(ge(FIR), ge(FOR), *e2, X, true) && X.x > FOR.x) {
    JR = FOR = pt2(X);
  } else {
    const pt K{D.D.x + F.largeur, D.D.z};
    pt Y{};
    if (croisementDroites(K, pt{K.x + F.b, K.z + F.h2}, FIR, FOR, &Y) && e2->xFin() > Y.x) {
      JR = K;
      FOR = Y;
    } else {
      finPlus(*e2, &JR);
      FOR = JR;
    }
  }

  // Layer 1: the finished surface between the junctions.
  copierEntre(*e1, *e2, JL.x, JR.x);

  // Inner ends of the formation level.
  if (intersectionRayon(AcGePoint2d(G.O.x, G.O.z - c), ge(FIL), *e1, X, true) && X.x <= 0.0)
    FIL = pt2(X);
  else
    FIL = pt{FIL.x + S.tpcLargeurGauche, FIL.z + S.tpcLargeurGauche * S.voieGauche.pente};
  if (intersectionRayon(AcGePoint2d(D.O.x, D.O.z - c), ge(FIR), *e1, X, true) && X.x >= 0.0)
    FIR = pt2(X);
  else
    FIR = pt{FIR.x - S.tpcLargeurDroite, FIR.z - S.tpcLargeurDroite * S.voieDroite.pente};

  // Layer 0: the finished surface outside the junctions around the formation level.
  copierEntre(*e0, *e2, -1e38, JL.x);
  double zc = 0.0;
  if (niveauDansSegment(FOL, FIL, FOL0.x, &zc) && std::fabs(zc - FOL0.z) > 1e-6 && JL.x < FOL0.x) FOL = FOL0;
  if (niveauDansSegment(FOR, FIR, FOR0.x, &zc) && std::fabs(zc - FOR0.z) > 1e-6 && JR.x > FOR0.x) FOR = FOR0;
  segment(*e0, JL, FOL, 2);
  segment(*e0, FOL, FIL, 2);
  segment(*e0, FIL, FIR, 2);
  segment(*e0, FIR, FOR, 2);
  segment(*e0, FOR, JR, 2);
  copierEntre(*e0, *e2, JR.x, 1e38);

  // Layer 3: the stripped ground under the road.
  if (S.decapage > 1e-6) {
    elementPtrav abaisse(P, 3);
    // The whole terrain section as far as it is cut: what is read from the copy is checked.
    copierEntre(abaisse, T, T.xDebut(), T.xFin(), true);
    const double xL = e0->xDebut(), xR = e0->xFin();
    double zL = 0.0, zR = 0.0;
    const bool niveaux = T.coteEnX(xL, &zL) && T.coteEnX(xR, &zR);
    abaisse.translater(0.0, -S.decapage);
    if (niveaux) {
      // A stripping wall that meets no lowered ground (the terrain section ends within its foot)
      // goes straight down: the stripped ground starts at the wall's own offset.
      AcGePoint2d CL(xL, zL - S.decapage), CR(xR, zR - S.decapage);
      AcGePoint2d H;
      if (intersectionRayon(AcGePoint2d(xL, zL), AcGePoint2d(xL + 0.02, zL - S.decapage), abaisse, H, true)) CL = H;
      if (intersectionRayon(AcGePoint2d(xR, zR), AcGePoint2d(xR - 0.02, zR - S.decapage), abaisse, H, true)) CR = H;
      copierEntre(*e3, abaisse, CL.x, CR.x);
      if (e3->nbSegments() > 0) {
        e3->ajouterPointDebut(xL, zL, 32);
        e3->ajouterPointFin(xR, zR, 32);
      }
    } else {
      // No terrain under an end of the road: the lowered ground between its ends, no wall.
      copierEntre(*e3, abaisse, xL, xR);
    }
  } else {
    copierEntre(*e3, T, e0->xDebut(), e0->xFin());
  }
  for (segment2d& s : e3->segments) s.kind = 32;

  // Foot or crest ditches on the formation level, by the kind of its end segments.
  if (e0->nbSegments() > 0) {
    const int kg = e0->segmentAt(0).kind;
    if (kg == 15 || kg == 17 || kg == 21 || kg == 22)
      e0->placerFosse(true, T, S.type.fosseCrete, 6);
    else if (kg == 19 || kg == 25 || kg == 26)
      e0->placerFosse(true, T, S.type.fossePiedTalus, 4);
    const int kd = e0->segmentAt(e0->dernierIndice()).kind;
    if (kd == 16 || kd == 18 || kd == 23 || kd == 24)
      e0->placerFosse(false, T, S.type.fosseCrete, 7);
    else if (kd == 20 || kd == 27 || kd == 28)
      e0->placerFosse(false, T, S.type.fossePiedTalus, 5);
  }
  return 1;
}
