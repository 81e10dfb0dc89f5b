// Draws the clothoid connections the engines of calcul/raccordementsClothoide.h find, each
// clothoid with `dessinerClothoide` (clothoideDessin.h), colour by layer.
#include "raccordementsClothoideDessin.h"

#include "clothoideDessin.h"
#include "db/dbents.h"
#include "dessinUtil.h"
#include "suiviCalculHote.h"

namespace {
// Colour index 256 draws by layer; it is used for the clothoids and the straight.
constexpr int kCouleurParCalque = 256;
}  // namespace

int raccorderDroiteCercle(const AcGePoint2d& P1, const AcGePoint2d& P2, const AcGePoint2d& C, double R) {
  clothoide K;
  // Nothing is drawn when the engine finds no clothoid; otherwise its single piece is drawn with
  // its annotations.
  if (!calculerRaccordDroiteCercle(P1, P2, C, R, K)) return 0;
  dessinerClothoide(K, kCouleurParCalque);
  return 1;
}

int raccorderCerclesParArc(const AcGePoint2d& pick, double A1, const AcGePoint2d& C1, double R1, double A2,
                           const AcGePoint2d& C2, double R2, double Rc) {
  raccordCerclesParArc r;
  // The host object passes the engine's messages, such as "Erreur CL1 !!!", on to the command
  // line.
  messagesCalculHote hote;
  const int nombre = calculerRaccordCerclesParArc(pick, A1, C1, R1, A2, C2, R2, Rc, r, hote);
  // When both clothoids end on the same centre, the count of candidate centres (1 or 2) is still
  // returned although nothing is drawn.
  if (nombre == 0 || !r.pieces) return nombre;
  // The arc has radius Rc about the chosen centre and is drawn counter-clockwise from debutArc to
  // finArc.
  if (r.arc) {
    addToModelSpaceOwned(new AcDbArc(AcGePoint3d(r.centreArc.x, r.centreArc.y, 0.0), Rc, r.debutArc, r.finArc));
  }
  dessinerClothoide(r.K1, kCouleurParCalque);
  dessinerClothoide(r.K2, kCouleurParCalque);
  return nombre;
}

int raccorderDeuxCercles(const AcGePoint2d& pick, double A1, const AcGePoint2d& C1, double R1, double A2,
                         const AcGePoint2d& C2, double R2, int mode) {
  raccordDeuxCercles r;
  messagesCalculHote hote;
  if (!calculerRaccordDeuxCercles(pick, A1, C1, R1, A2, C2, R2, mode, r, hote)) return 0;
  dessinerClothoide(r.K1, kCouleurParCalque);
  dessinerClothoide(r.K2, kCouleurParCalque);
  // The straight is drawn only when the two inflection points do not meet.
  if (r.droite) addLine2d(r.debutDroite.x, r.debutDroite.y, r.finDroite.x, r.finDroite.y, nullptr, kCouleurParCalque);
  return 1;
}
