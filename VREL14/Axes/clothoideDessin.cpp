// A clothoid in the drawing: its polyline, the drawing data it carries and how the piece is
// rebuilt from them, and the drawing with its annotations.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "Geometrie.h"
#include "clothoide.h"
#include "core/resbuf.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbpl.h"
#include "db/entlist.h"
#include "dessinUtil.h"
#include "optionsInfosClothoide.h"

namespace {

constexpr const char* kApplicationClothoide = "RIZIVIDUR4";
// Second item of the drawing data: says the polyline is a clothoid.
constexpr int kMarqueClothoide = 123411412;
// A frame whose axes are not of equal length and square within this (relative) is not one.
constexpr double kToleranceCadre = 1e-9;
// The frame must give back the end points within this, relative to the piece's size.
constexpr double kToleranceExtremites = 1e-7;

AcGePoint3d point3d(const AcGePoint2d& p) { return {p.x, p.y, 0.0}; }

// The next item of the chain when it is a 1011 point.
const resbuf* pointSuivant(const resbuf* rb, AcGePoint2d& p) {
  const resbuf* suivant = rb != nullptr ? rb->rbnext : nullptr;
  if (suivant == nullptr || suivant->restype != 1011) return nullptr;
  // A point that is not finite is damaged data: the clothoid is not read from it.
  if (!std::isfinite(suivant->resval.rpoint[0]) || !std::isfinite(suivant->resval.rpoint[1])) return nullptr;
  p.set(suivant->resval.rpoint[0], suivant->resval.rpoint[1]);
  return suivant;
}

AcDbObjectId calqueInfos() {
  AcDbObjectId calque;
  getOrCreateLayer(kCalqueInfosAlignements, &calque, kCouleurCalqueInfos);
  return calque;
}

// Colour, layer (when given), then model space; the id, null when the drawing refused it.
AcDbObjectId ajouterEntite(AcDbEntity* entite, int couleur, AcDbObjectId calque) {
  entite->setColorIndex(static_cast<uint16_t>(couleur));
  if (!calque.isNull()) entite->setLayer(calque);
  AcDbObjectId id;
  if (addToModelSpaceGetId(entite, &id) != Acad::eOk) {
    delete entite;
    id.setNull();
  }
  return id;
}

}  // namespace

AcDbPolyline* clothoide::creerPolyligne(int avecDonnees, double erreurCorde) const {
  AcArray<AcGePoint2d> sommets;
  sommetsPolyligne(erreurCorde, sommets);
  auto* polyligne = new AcDbPolyline(static_cast<unsigned>(sommets.length()));
  for (int i = 0; i < sommets.length(); ++i)
    polyligne->addVertexAt(static_cast<unsigned>(i), sommets[i], 0.0, -1.0, -1.0);
  if (avecDonnees) {
    acdbRegApp(kApplicationClothoide);
    resbuf* donnees = creerXdata();
    polyligne->setXData(donnees);
    acutRelRb(donnees);
  }
  return polyligne;
}

AcDbPolyline* clothoide::creerPolyligneDefaut(int avecDonnees) const {
  return creerPolyligne(avecDonnees, reglagesClothoide().erreurCorde);
}

resbuf* clothoide::creerXdata() const {
  const double bas = abscisseMin(), haut = abscisseMax();
  AcGePoint2d debut, fin, sommet, centreDebut, centreFin;
  getPointA(bas, debut);
  getPointA(haut, fin);
  if (!getSommetTangentes(sommet)) sommet.set(0.0, 0.0);
  getCentreCourbure(bas, centreDebut);
  getCentreCourbure(haut, centreFin);
  actualiserMatrices();
  const AcGePoint2d axeX = localVersMonde * AcGePoint2d(A, 0.0);
  const AcGePoint2d axeY = localVersMonde * AcGePoint2d(0.0, A);
  const AcGePoint2d points[] = {debut, fin, sommet, centreDebut, centreFin, origine, axeX, axeY};
  resbuf* chaine = acutBuildList(1001, kApplicationClothoide, 1071, kMarqueClothoide, 0);
  resbuf* queue = chaine != nullptr ? chaine->rbnext : nullptr;
  for (const AcGePoint2d& p : points) {
    if (queue == nullptr) break;
    const ads_point xyz = {p.x, p.y, 0.0};
    queue->rbnext = acutBuildList(1011, xyz, 0);
    queue = queue->rbnext;
  }
  if (queue == nullptr) {
    acutRelRb(chaine);
    return nullptr;
  }
  return chaine;
}

// The piece from its local frame (inflection point, points at distance A along the local axes)
// and the radii at its ends; 0 when the frame is missing, is not one, or does not give back the
// end points of the record.
int clothoide::lireCadre(const resbuf* dernierPoint, const AcGePoint2d& debut, const AcGePoint2d& fin,
                         double R1, double R2) {
  AcGePoint2d O, X, Y;
  const resbuf* rb = pointSuivant(dernierPoint, O);
  rb = pointSuivant(rb, X);
  if (pointSuivant(rb, Y) == nullptr) return 0;
  const AcGeVector2d u = X - O, v = Y - O;
  const double parametre = u.length();
  if (!(parametre > 0.0) || !std::isfinite(parametre)) return 0;
  if (std::fabs(v.length() - parametre) > kToleranceCadre * parametre) return 0;
  if (std::fabs(u.dotProduct(v)) > kToleranceCadre * parametre * parametre) return 0;
  clothoide lu;
  const double s1 = R1 > kToleranceClothoide ? parametre * parametre / R1 : 0.0;
  const double s2 = R2 > kToleranceClothoide ? parametre * parametre / R2 : 0.0;
  lu.setAbscissesEtParametre(s1, s2, parametre);
  lu.setOrigine(O.x, O.y);
  lu.setOrientation(atan2Positive(u.y, u.x));
  lu.setMiroir(u.crossProduct(v) < 0.0 ? 1 : 0);
  const double taille = std::max({1.0, parametre, debut.distanceTo(fin)});
  if (!(lu.getPointDebut().distanceTo(debut) <= kToleranceExtremites * taille)) return 0;
  if (!(lu.getPointFin().distanceTo(fin) <= kToleranceExtremites * taille)) return 0;
  *this = lu;
  return 1;
}

int clothoide::lireResbufXdata(const resbuf* chaine) {
  if (chaine == nullptr) return 0;
  const resbuf* rb = chaine->rbnext;
  if (rb == nullptr || rb->restype != 1071 || rb->resval.rlong != kMarqueClothoide) return 0;
  AcGePoint2d points[5];
  for (AcGePoint2d& p : points) {
    rb = pointSuivant(rb, p);
    if (rb == nullptr) return 0;
  }
  const AcGePoint2d &debut = points[0], &fin = points[1], &sommet = points[2];
  const double R1 = debut.distanceTo(points[3]);
  const double R2 = fin.distanceTo(points[4]);
  if (!(R1 > kToleranceClothoide) && !(R2 > kToleranceClothoide)) return 0;
  if (lireCadre(rb, debut, fin, R1, R2)) return 1;
  return construireSelonTangentes(R1, R2, debut, fin, sommet) == etatConstruction::construite ? 1 : 0;
}

int clothoide::lireXdata(const AcDbObjectId& entite) {
  AcDbEntity* objet = nullptr;
  if (acdbOpenObject(objet, entite, AcDb::kForRead) != Acad::eOk) return 0;
  resbuf* donnees = objet->xData(kApplicationClothoide);
  objet->close();
  const int lu = lireResbufXdata(donnees);
  acutRelRb(donnees);
  return lu;
}

Acad::ErrorStatus clothoide::dessiner(int couleur) const {
  const optionsInfosClothoide& reglages = reglagesClothoide();
  AcDbObjectIdArray ids;
  auto ajouterAuGroupe = [&ids](AcDbObjectId id) {
    if (!id.isNull()) ids.append(id);
  };
  ajouterAuGroupe(ajouterEntite(creerPolyligneDefaut(1), couleur, AcDbObjectId()));
  if (reglages.infos != 0) {
    const AcDbObjectId calque = calqueInfos();
    const int extremites[] = {INFOS_DEBUT, INFOS_FIN};
    for (int infos : extremites) {
      if ((reglages.infos & infos) == 0) continue;
      AcDbObjectId idTexte, idLigne;
      annoter(infos == INFOS_DEBUT ? abscisseMin() : abscisseMax(), reglages.tailleTexte, idTexte, idLigne, couleur);
      ajouterAuGroupe(idTexte);
      ajouterAuGroupe(idLigne);
    }
    AcGePoint2d sommet;
    if ((reglages.infos & INFOS_TANGENTES) != 0 && getSommetTangentes(sommet)) {
      auto* polygone = new AcDbPolyline(3);
      AcGePoint2d debut, fin;
      getPointA(abscisseMin(), debut);
      getPointA(abscisseMax(), fin);
      const AcGePoint2d sommets[] = {debut, sommet, fin};
      for (unsigned i = 0; i < 3; ++i) polygone->addVertexAt(i, sommets[i], 0.0, -1.0, -1.0);
      ajouterAuGroupe(ajouterEntite(polygone, couleur, calque));
    }
  }
  return getOrCreateGroup(ids, "*").isNull() ? Acad::eInvalidInput : Acad::eOk;
}

void clothoide::annoter(double s, double hauteur, AcDbObjectId& idTexte, AcDbObjectId& idLigne, int couleur) const {
  const AcDbObjectId calque = calqueInfos();
  actualiserMatrices();
  AcGePoint2d P, position;
  AcGeVector2d n;
  double angleTexte = 0.0;
  CString texte;
  if (s != 0.0) {
    AcGePoint2d centre;
    AcGeVector2d T;
    getPointA(s, P);
    getCentreCourbure(s, centre);
    getTangente(s, T);
    n = (centre - P).normal();
    angleTexte = atan2Positive(n.y, n.x);
    // Half a text height off the curve and off the line, on the side the text's top faces.
    const AcGeVector2d decalage = (miroir ? n + T : n - T).normal();
    position = P + decalage * (hauteur / 2.0);
    texte.Format("A=%.4f S=%.3f R=%.3f", A, s, rayonA(s));
  } else {
    // At the inflection point the line follows the local y axis, towards the side the piece
    // turns to.
    P = origine;
    n = ((localVersMonde * AcGePoint2d(0.0, 100.0)) - P).normal();
    const double cote = miroir ? 1.0 : -1.0;
    position = localVersMonde * AcGePoint2d(cote * hauteur / 2.0, hauteur / 2.0);
    angleTexte = miroir ? orientation - std::numbers::pi / 2.0 : orientation + std::numbers::pi / 2.0;
    texte.Format("A=%.4f S= 0.00 R=INF ", A);
  }
  auto* text = new AcDbText(point3d(position), texte, AcDbObjectId(), hauteur, 0.0);
  text->setDatabaseDefaults();
  AcDbExtents etendue;
  double largeur = 0.0;
  if (text->getGeomExtents(etendue) == Acad::eOk) largeur = etendue.maxPoint().x - etendue.minPoint().x;
  text->setRotation(angleTexte);
  auto* ligne = new AcDbLine(point3d(P), point3d(P + n * (1.1 * largeur)));
  idTexte = ajouterEntite(text, couleur, calque);
  idLigne = ajouterEntite(ligne, couleur, calque);
}
