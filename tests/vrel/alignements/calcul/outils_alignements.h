// Helpers of the alignment tests: elements and alignments in one call, a scratch file for the file
// records, points along an alignment as values, random alignments of lines, arcs and clothoids,
// and vertical alignments read from the record of their pieces.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include "Alignements/calcul/axeElevation.h"
#include "Alignements/calcul/axeEnPlan.h"
#include "Alignements/calcul/elementAxePlan.h"
#include "CResbuf.h"

namespace test_alignements {

constexpr double kPi = std::numbers::pi;

inline elementAxePlan droite(double xa, double ya, double xb, double yb) {
  elementAxePlan e;
  e.definirDroite(AcGePoint2d(xa, ya), AcGePoint2d(xb, yb));
  return e;
}

inline elementAxePlan arc(double xa, double ya, double xb, double yb, double bulge) {
  elementAxePlan e;
  e.definirArc(AcGePoint2d(xa, ya), AcGePoint2d(xb, yb), bulge);
  return e;
}

inline elementAxePlan elementClothoide(double sDebut, double sFin, double A, int sens, double x = 0.0,
                                       double y = 0.0, double orientation = 0.0, int miroir = 0) {
  clothoide k;
  k.setAbscissesEtParametre(sDebut, sFin, A);
  k.setOrigine(x, y);
  k.setOrientation(orientation);
  k.setMiroir(miroir);
  elementAxePlan e;
  e.definirClothoide(k, sens);
  return e;
}

// The point and direction at a distance along an element, or at a station of an alignment.
struct pointDirection {
  AcGePoint2d P;
  double direction = 0.0;
};

inline pointDirection surElement(const elementAxePlan& e, double d) {
  AcGePoint3d P;
  const double direction = e.pointEtAngleA(d, P);
  return {{P.x, P.y}, direction};
}

inline AcGePoint2d debut(const elementAxePlan& e) {
  AcGePoint2d P;
  e.getPointDebut(P);
  return P;
}

inline AcGePoint2d fin(const elementAxePlan& e) {
  AcGePoint2d P;
  e.getPointFin(P);
  return P;
}

// The difference of two directions brought into (-pi, pi].
inline double ecartAngle(double a, double b) { return std::remainder(a - b, 2 * kPi); }

// A scratch file for the file records, removed at the end of the test.
class fichierTemporaire {
 public:
  fichierTemporaire() {
    fd = mkstemp(nom);
    EXPECT_GE(fd, 0);
  }
  ~fichierTemporaire() {
    close(fd);
    unlink(nom);
  }
  fichierTemporaire(const fichierTemporaire&) = delete;
  fichierTemporaire& operator=(const fichierTemporaire&) = delete;
  void rembobiner() { lseek(fd, 0, SEEK_SET); }
  off_t taille() { return lseek(fd, 0, SEEK_END); }
  // Keeps the first n bytes and goes back to the start.
  void tronquer(off_t n) {
    EXPECT_EQ(ftruncate(fd, n), 0);
    rembobiner();
  }
  int fd = -1;

 private:
  char nom[32] = "/tmp/zralignementXXXXXX";
};

// Writes both records of the object, then reads each back into an object of its own.
template <class T>
void allerRetour(const T& objet, fichierTemporaire& f, T& parFichier, T& parEnregistrement) {
  ASSERT_EQ(objet.SaveToFile(f.fd), 1);
  CResbuf rb;
  ASSERT_EQ(objet.SaveToXrecord(rb), 1);
  f.rembobiner();
  rb.rewind();
  ASSERT_EQ(parFichier.LoadFromFile(f.fd), 1);
  ASSERT_EQ(parEnregistrement.LoadFromXrecord(rb), 1);
}

// A random alignment running east: its tangent stays within 60 degrees of +x, so that x grows
// all along and the chain never crosses itself. Lines, arcs (either turn) and clothoid pieces
// (growing or shrinking curvature, either turn, run either way along the clothoid), each
// starting on the end of the one before along its tangent, given to the alignment reversed
// now and then so that the join has to turn them back.
inline axeEnPlan alignementAleatoire(std::mt19937& aleas, int nombre) {
  std::uniform_real_distribution<double> unite(0.0, 1.0);
  const double bande = kPi / 3.0;
  axeEnPlan axe;
  AcGePoint2d P(1000.0 * unite(aleas), -500.0 * unite(aleas));
  double direction = (unite(aleas) - 0.5) * bande;
  for (int i = 0; i < nombre; ++i) {
    // The turn of this element, keeping the direction inside the band.
    const double virage = (-bande - direction) + (2 * bande) * unite(aleas);
    elementAxePlan e;
    const int genre = static_cast<int>(3 * unite(aleas));
    if (genre == 0 || std::fabs(virage) < 1e-3) {
      const double L = 5.0 + 100.0 * unite(aleas);
      e.definirDroite(P, P + AcGeVector2d(std::cos(direction), std::sin(direction)) * L);
    } else if (genre == 1) {
      const double R = 20.0 + 300.0 * unite(aleas);
      const double gauche = virage > 0 ? 1.0 : -1.0;
      const AcGePoint2d centre = P + AcGeVector2d(-std::sin(direction), std::cos(direction)) * (gauche * R);
      const AcGeVector2d rayon = (P - centre).rotateBy(virage);
      e.definirArc(P, centre + rayon, std::tan(virage / 4.0));
    } else {
      // Abscissas s1 -> s2 whose deflection (s2^2 - s1^2) / (2 A^2) is |virage|.
      const double A = 30.0 + 200.0 * unite(aleas);
      const double s1 = A * std::sqrt(2.0 * std::fabs(virage)) * unite(aleas);
      const double s2 = std::sqrt(s1 * s1 + 2.0 * A * A * std::fabs(virage));
      const bool croissante = unite(aleas) < 0.5;  // run from s1 to s2, or from s2 back to s1
      const bool sensUn = unite(aleas) < 0.5;
      clothoide k;
      // With sens 1 the element runs from sDebut; with sens 0 from sFin.
      const double depart = croissante ? s1 : s2, arrivee = croissante ? s2 : s1;
      k.setAbscissesEtParametre(sensUn ? depart : arrivee, sensUn ? arrivee : depart, A);
      // Running towards growing abscissas an unmirrored clothoid turns left.
      const bool gauche = virage > 0;
      k.setMiroir(croissante == gauche ? 0 : 1);
      // Its tangent at the start points along the direction, or against it when the element
      // runs towards shrinking abscissas.
      k.placerEnAbscisse(depart, P, croissante ? direction : direction + kPi);
      e.definirClothoide(k, sensUn ? 1 : 0);
    }
    elementAxePlan donne = e;
    if (i > 0 && unite(aleas) < 0.3) donne.inverser();  // the first one sets the way
    EXPECT_EQ(axe.raccorderElement(donne), 1) << "element " << i;
    e.getPointFin(P);
    AcGePoint3d ignore;
    direction = e.pointEtAngleA(e.longueur(), ignore);
    if (direction > kPi) direction -= 2 * kPi;
  }
  return axe;
}

// The alignment of these elements, joined one after the other.
inline axeEnPlan axe(const std::vector<elementAxePlan>& elements) {
  axeEnPlan a;
  for (const elementAxePlan& e : elements) EXPECT_EQ(a.raccorderElement(e), 1);
  return a;
}

inline elementAxeElevation droiteZ(double x1, double z1, double x2, double z2) {
  elementAxeElevation e;
  e.definirDroite(x1, z1, x2, z2);
  return e;
}

// Parabolic pieces come only from records: an alignment read from the record of its pieces.
inline axeElevation depuisPieces(const std::vector<elementAxeElevation>& pieces, const char* nom = "Projet") {
  CResbuf rb;
  rb.addIdent(identifiant(41));
  rb.addIdent(identifiant(42));
  rb.addString(nom);
  rb.addInt(static_cast<int>(pieces.size()));
  for (const elementAxeElevation& e : pieces) {
    rb.addShort(4677);
    rb.addShort(e.type);
    for (double v : {e.x1, e.x2, e.z1, e.z2, e.a, e.b, e.c}) rb.addDouble(v);
  }
  rb.rewind();
  axeElevation axe;
  EXPECT_EQ(axe.LoadFromXrecord(rb), 1);
  return axe;
}

}  // namespace test_alignements
