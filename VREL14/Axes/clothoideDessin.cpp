// A clothoid in the drawing: its polyline carrying its drawing data
// (communs/calcul/clothoideDonnees.cpp), the piece read back from an entity, and the drawing with its annotations.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "Geometrie.h"
#include "clothoideDessin.h"
#include "core/resbuf.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbpl.h"
#include "db/entlist.h"
#include "dessinUtil.h"
#include "optionsInfosClothoide.h"
#include "suiviCalculHote.h"

namespace {

// Lifts a 2D point to z = 0, since the text and line constructors below take 3D points.
AcGePoint3d point3d(const AcGePoint2d& p) { return {p.x, p.y, 0.0}; }

// Asked again for each drawing and each annotation, so the layer is looked up or created with
// colour kCouleurCalqueInfos every time rather than kept from an earlier call.
AcDbObjectId calqueInfos() {
  AcDbObjectId calque;
  getOrCreateLayer(kCalqueInfosAlignements, &calque, kCouleurCalqueInfos);
  return calque;
}

// Colour, layer (when given), then model space; the id, null when the drawing refused it.
AcDbObjectId ajouterEntite(AcDbEntity* entite, int couleur, AcDbObjectId calque) {
  // Colour 256 (by layer), which the callers pass, fits the 16-bit index.
  entite->setColorIndex(static_cast<uint16_t>(couleur));
  if (!calque.isNull()) entite->setLayer(calque);
  AcDbObjectId id;
  // When the drawing refuses the entity, it is deleted here and a null id is returned;
  // ajouterAuGroupe in dessinerClothoide skips null ids, so a refused entity never reaches the
  // group.
  if (addToModelSpaceGetId(entite, &id) != Acad::eOk) {
    delete entite;
    id.setNull();
  }
  return id;
}

}  // namespace

AcDbPolyline* creerPolyligneClothoide(const clothoide& piece, int avecDonnees, double erreurCorde) {
  AcArray<AcGePoint2d> sommets;
  // The vertices come from the piece for the given chord error; the polyline is sized to their
  // count before they are added at indices 0, 1, 2 and so on.
  piece.sommetsPolyligne(erreurCorde, sommets);
  auto* polyligne = new AcDbPolyline(static_cast<unsigned>(sommets.length()));
  for (int i = 0; i < sommets.length(); ++i)
    polyligne->addVertexAt(static_cast<unsigned>(i), sommets[i], 0.0, -1.0, -1.0);
  if (avecDonnees) {
    // The application is registered before setXData so that data naming it can be attached; the
    // resbuf list made by creerXdata is freed here once set.
    acdbRegApp(kApplicationClothoide);
    resbuf* donnees = piece.creerXdata();
    polyligne->setXData(donnees);
    acutRelRb(donnees);
  }
  return polyligne;
}

AcDbPolyline* creerPolyligneClothoideDefaut(const clothoide& piece, int avecDonnees) {
  return creerPolyligneClothoide(piece, avecDonnees, reglagesClothoide().erreurCorde);
}

int lireXdataClothoide(clothoide& piece, const AcDbObjectId& entite) {
  AcDbEntity* objet = nullptr;
  // When the entity cannot be opened, 0 is returned and the piece is left as it was.
  if (acdbOpenObject(objet, entite, AcDb::kForRead) != Acad::eOk) return 0;
  resbuf* donnees = objet->xData(kApplicationClothoide);
  // The entity is closed before the data is parsed; only the resbuf list that xData returned is
  // read after this.
  objet->close();
  messagesCalculHote hote;
  const int lu = piece.lireResbufXdata(donnees, hote);
  acutRelRb(donnees);
  return lu;
}

bool dessinerClothoide(const clothoide& piece, int couleur) {
  const optionsInfosClothoide& reglages = reglagesClothoide();
  AcDbObjectIdArray ids;
  auto ajouterAuGroupe = [&ids](AcDbObjectId id) {
    if (!id.isNull()) ids.append(id);
  };
  // The polyline always carries its drawing data and has no layer given, so it goes on the current
  // layer, unlike the annotations.
  ajouterAuGroupe(ajouterEntite(creerPolyligneClothoideDefaut(piece, 1), couleur, AcDbObjectId()));
  if (reglages.infos != 0) {
    const AcDbObjectId calque = calqueInfos();
    // Each end is annotated on its own flag: with infos = 5 (INFOS_DEBUT | INFOS_TANGENTES), the
    // start at abscisseMin() and the tangent polygon are drawn, the end is not.
    const int extremites[] = {INFOS_DEBUT, INFOS_FIN};
    for (int infos : extremites) {
      if ((reglages.infos & infos) == 0) continue;
      AcDbObjectId idTexte, idLigne;
      annoterClothoide(piece, infos == INFOS_DEBUT ? piece.abscisseMin() : piece.abscisseMax(), reglages.tailleTexte,
                       idTexte, idLigne, couleur);
      ajouterAuGroupe(idTexte);
      ajouterAuGroupe(idLigne);
    }
    AcGePoint2d sommet;
    // The polygon is drawn only when getSommetTangentes gives a vertex; it joins the start, that
    // vertex and the end.
    if ((reglages.infos & INFOS_TANGENTES) != 0 && piece.getSommetTangentes(sommet)) {
      auto* polygone = new AcDbPolyline(3);
      AcGePoint2d debut, fin;
      piece.getPointA(piece.abscisseMin(), debut);
      piece.getPointA(piece.abscisseMax(), fin);
      const AcGePoint2d sommets[] = {debut, sommet, fin};
      for (unsigned i = 0; i < 3; ++i) polygone->addVertexAt(i, sommets[i], 0.0, -1.0, -1.0);
      ajouterAuGroupe(ajouterEntite(polygone, couleur, calque));
    }
  }
  // Every entity that was added goes into one group named "*"; the result depends only on the
  // group's id.
  return !getOrCreateGroup(ids, "*").isNull();
}

void annoterClothoide(const clothoide& piece, double s, double hauteur, AcDbObjectId& idTexte, AcDbObjectId& idLigne,
                      int couleur) {
  const AcDbObjectId calque = calqueInfos();
  const double A = piece.getParametre();
  const double orientation = piece.getOrientation();
  const bool miroir = piece.estMiroir() != 0;
  AcGePoint2d P, position;
  AcGeVector2d n;
  double angleTexte = 0.0;
  CString texte;
  // At s = 0 the radius is infinite and there is no centre of curvature, so the inflection point
  // takes the other branch.
  if (s != 0.0) {
    AcGePoint2d centre;
    AcGeVector2d T;
    piece.getPointA(s, P);
    piece.getCentreCourbure(s, centre);
    piece.getTangente(s, T);
    // The unit vector towards the centre of curvature gives both the line's direction and the
    // text's rotation.
    n = (centre - P).normal();
    angleTexte = atan2Positive(n.y, n.x);
    // Half a text height off the curve and off the line, on the side the text's top faces.
    const AcGeVector2d decalage = (miroir ? n + T : n - T).normal();
    position = P + decalage * (hauteur / 2.0);
    // The parameter with 4 decimals, the abscissa and the radius at s with 3.
    texte.Format("A=%.4f S=%.3f R=%.3f", A, s, piece.rayonA(s));
  } else {
    // At the inflection point the line follows the local y axis, towards the side the piece
    // turns to.
    P = piece.getOrigine();
    // A point 100 up the piece's local y axis, taken to the world and normalised, gives the
    // direction of that axis; the 100 only sets a length that normal() removes.
    n = (piece.versMonde(AcGePoint2d(0.0, 100.0)) - P).normal();
    const double cote = miroir ? 1.0 : -1.0;
    // Half a text height along local y and half along local x, to the left or the right depending
    // on the mirror, so the text clears both the curve and the line.
    position = piece.versMonde(AcGePoint2d(cote * hauteur / 2.0, hauteur / 2.0));
    // A quarter turn from the piece's orientation, its sign set by the mirror, so the text runs
    // along the local y axis like the line.
    angleTexte = miroir ? orientation - std::numbers::pi / 2.0 : orientation + std::numbers::pi / 2.0;
    texte.Format("A=%.4f S= 0.00 R=INF ", A);
  }
  // The text is measured before it is rotated, so the x extent of its box is its width along its
  // own baseline.
  auto* text = new AcDbText(point3d(position), texte, AcDbObjectId(), hauteur, 0.0);
  text->setDatabaseDefaults();
  AcDbExtents etendue;
  double largeur = 0.0;
  // When the extents cannot be read, the width stays 0 and the line has zero length.
  if (text->getGeomExtents(etendue) == Acad::eOk) largeur = etendue.maxPoint().x - etendue.minPoint().x;
  text->setRotation(angleTexte);
  // The line runs along n for 1.1 times the text width; for a text 20 wide it is 22 long, so it
  // reaches a little past the text.
  auto* ligne = new AcDbLine(point3d(P), point3d(P + n * (1.1 * largeur)));
  // Either id is null when the drawing refused that entity.
  idTexte = ajouterEntite(text, couleur, calque);
  idLigne = ajouterEntite(ligne, couleur, calque);
}
