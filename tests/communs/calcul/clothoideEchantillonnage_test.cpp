// Sampling a clothoid within a chord error, and the drawing data its polyline carries, from
// which the piece is rebuilt.
#include <random>

#include "core/resbuf.h"
#include "outils_clothoide.h"

using namespace test_clothoide;

namespace {

// The same, and between two abscissas the curve lies within `tolerance` of the chord and
// turns by at most 90 degrees.
// From 0 to the length exactly, increasing, at most 10000 segments.
void verifierBornes(const clothoide& k, const AcArray<double>& liste) {
  ASSERT_GE(liste.length(), 1);
  ASSERT_LE(liste.length(), 10001);
  EXPECT_EQ(liste[0], 0.0);
  EXPECT_EQ(liste[liste.length() - 1], k.abscisseMax() - k.abscisseMin());
  for (int i = 1; i < liste.length(); ++i) ASSERT_GT(liste[i], liste[i - 1]) << i;
}

void verifierListe(const clothoide& k, const AcArray<double>& liste, double tolerance) {
  verifierBornes(k, liste);
  const double bas = k.abscisseMin();
  for (int i = 1; i < liste.length(); ++i) {
    const double a = bas + liste[i - 1], b = bas + liste[i];
    EXPECT_LE(ecartCorde(k, a, b), tolerance * (1 + 1e-9) + 1e-12) << "segment " << i;
    EXPECT_LE(std::fabs(k.angleTangenteLocal(b) - k.angleTangenteLocal(a)), kPi / 2 + 1e-12) << i;
  }
}

}  // namespace

TEST(Echantillonnage, SegmentsStayWithinTheChordError) {
  struct cas {
    placement p;
    double erreur, rapport;
  };
  const cas liste[] = {
      {{0, 100, 100}, 0.001, 0.9},   {{120, 40, 80, 5, 5, 1, 1}, 0.001, 0.9},  // sDebut > sFin
      {{0, 400, 60}, 0.01, 0.0},     {{30, 900, 200}, 1e-4, 1.0},               // ratios outside (0, 1)
      {{0, 100, 100}, 0.5, 2.0},     {{-50, 80, 40}, 0.001, 0.9},               // a negative abscissa given: its size
  };
  for (const cas& c : liste) {
    const clothoide k = piece(c.p);
    AcArray<double> abscisses;
    abscisses.append(42.0);  // emptied first
    k.echantillonnerAbscisses(abscisses, c.erreur, c.rapport);
    SCOPED_TRACE(testing::Message() << c.p.sDebut << ".." << c.p.sFin << " e " << c.erreur);
    verifierListe(k, abscisses, c.erreur);
    EXPECT_EQ(k.getAbscisseDebut(), std::fabs(c.p.sDebut));  // the piece is left as it was
    EXPECT_EQ(k.getAbscisseFin(), std::fabs(c.p.sFin));
  }
}

TEST(Echantillonnage, APieceAcrossTheInflectionPointIsCutThere) {
  // From -100 to 100 (A 30): the two halves turn opposite ways and end parallel, so one chord
  // from end to end turns by nothing and passes 22 m from the curve. No segment crosses the
  // inflection point: it is an abscissa of the list (100 from the start).
  clothoide k;
  k.setParametre(30);
  k.setAbscisses(-100, 100);
  AcArray<double> abscisses;
  k.echantillonnerAbscisses(abscisses, 0.5, 0.9);
  verifierListe(k, abscisses, 0.5);
  EXPECT_TRUE(abscisses.contains(100.0));
}

TEST(Echantillonnage, DegenerateAndOverlongPieces) {
  AcArray<double> abscisses;
  piece({50, 50, 100}).echantillonnerAbscisses(abscisses, 0.001, 0.9);
  ASSERT_EQ(abscisses.length(), 1);
  EXPECT_EQ(abscisses[0], 0.0);

  // A spiral of some 18 turns at a chord error of 1e-4 needs more than 10000 segments: the
  // tolerance doubles until it fits.
  const clothoide spirale = piece({0, 1500, 100});
  spirale.echantillonnerAbscisses(abscisses, 1e-4, 0.9);
  verifierBornes(spirale, abscisses);
  EXPECT_GT(abscisses.length(), 5000);

  // Thousands of turns: cut evenly into 10000 segments at once.
  const clothoide enroulee = piece({0, 1e6, 100});
  enroulee.echantillonnerAbscisses(abscisses, 0.001, 0.9);
  verifierBornes(enroulee, abscisses);
  EXPECT_EQ(abscisses.length(), 10001);

  // A chord error of 0, negative or not a number samples with 1e-8.
  const clothoide courte = piece({0, 20, 100});
  for (double erreur : {0.0, -1.0, std::nan("")}) {
    courte.echantillonnerAbscisses(abscisses, erreur, 0.9);
    verifierListe(courte, abscisses, 1e-8);
  }
}

TEST(DonneesClothoide, RecordOfTheReferencePiece) {
  // Origin (0, 0), A = 100, from the straight start to radius 100: start, end, tangent vertex,
  // centres at the start (the start itself) and at the end, then the local frame.
  const clothoide k = piece({0, 100, 100});
  resbuf* chaine = k.creerXdata();
  ASSERT_NE(chaine, nullptr);
  EXPECT_EQ(chaine->restype, 1001);
  EXPECT_STREQ(chaine->resval.rstring, "RIZIVIDUR4");
  const resbuf* rb = chaine->rbnext;
  ASSERT_NE(rb, nullptr);
  EXPECT_EQ(rb->restype, 1071);
  EXPECT_EQ(rb->resval.rlong, 123411412);
  const double attendus[8][2] = {{0, 0},       {97.5288, 16.3714}, {67.5611, 0}, {0, 0},
                                 {49.5862, 104.1297}, {0, 0}, {100, 0}, {0, 100}};
  for (const auto& a : attendus) {
    rb = rb->rbnext;
    ASSERT_NE(rb, nullptr);
    EXPECT_EQ(rb->restype, 1011);
    EXPECT_NEAR(rb->resval.rpoint[0], a[0], 5e-5);
    EXPECT_NEAR(rb->resval.rpoint[1], a[1], 5e-5);
    EXPECT_EQ(rb->resval.rpoint[2], 0.0);
  }
  EXPECT_EQ(rb->rbnext, nullptr);
  acutRelRb(chaine);
}

TEST(DonneesClothoide, RecordRebuildsThePiece) {
  // Straight start or end, curvature growing or shrinking, end tangents parallel (a deflection
  // of pi), a deflection over pi and over 2 pi, far from the origin, each way.
  const double A = 80;
  const placement pieces[] = {
      {0, 100, A, 10, 20, 0.3},          {40, 120, A, -5, 7, 2.0},           {120, 40, A, 300, 0, 4.0},
      {150, 0, A, 0, -60, 5.9},          {0, A * std::sqrt(2 * kPi), A, 3, 4, 1.0},
      {0, A * std::sqrt(10.0), A, 3, 4, 1.0},   {30, A * std::sqrt(16.0), A, 3, 4, 2.5},
      {0, 140, 60, 2.5e6, -1.2e6, 1.0},
  };
  for (const placement& base : pieces) {
    for (int miroir : {0, 1}) {
      placement p = base;
      p.miroir = miroir;
      const clothoide reference = piece(p);
      resbuf* donnees = reference.creerXdata();
      clothoide lu;
      SCOPED_TRACE(testing::Message() << p.sDebut << ".." << p.sFin << " miroir " << miroir);
      ASSERT_EQ(lu.lireResbufXdata(donnees), 1);
      memeCourbe(reference, lu, 1e-9 * std::max(1.0, std::fabs(p.x) + std::fabs(p.y)));
      EXPECT_EQ(lu.estMiroir(), miroir);

      // Without the frame, as an older writer left it: rebuilt from the five points while the
      // deflection is below pi.
      const double deviation = (p.sFin * p.sFin - p.sDebut * p.sDebut) / (2 * p.A * p.A);
      if (std::fabs(deviation) < kPi - 1e-6) {
        resbuf* cinquieme = donnees->rbnext;
        for (int i = 0; i < 5; ++i) cinquieme = cinquieme->rbnext;
        acutRelRb(cinquieme->rbnext);
        cinquieme->rbnext = nullptr;
        clothoide ancien;
        ASSERT_EQ(ancien.lireResbufXdata(donnees), 1);
        memeCourbe(reference, ancien, 1e-7 * std::max(1.0, std::fabs(p.x) + std::fabs(p.y)));
      }
      acutRelRb(donnees);
    }
  }
}

TEST(DonneesClothoide, DamagedRecordsAreRefused) {
  const clothoide reference = piece({20, 150, 90, 10, 10, 1.0});
  // Each case changes one thing in a good record; the piece read into stays as it was.
  struct cas {
    const char* quoi;
    void (*abimer)(resbuf* chaine);
  };
  const cas liste[] = {
      {"marque", [](resbuf* c) { c->rbnext->resval.rlong = 123411411; }},
      {"code de la marque", [](resbuf* c) { c->rbnext->restype = 1070; }},
      {"quatre points", [](resbuf* c) {
         resbuf* quatrieme = c->rbnext->rbnext->rbnext->rbnext->rbnext;
         acutRelRb(quatrieme->rbnext);
         quatrieme->rbnext = nullptr;
       }},
      {"point d'un autre code", [](resbuf* c) { c->rbnext->rbnext->rbnext->restype = 1010; }},
      {"deux rayons infinis", [](resbuf* c) {
         resbuf* debut = c->rbnext->rbnext;
         resbuf* fin = debut->rbnext;
         std::copy(debut->resval.rpoint, debut->resval.rpoint + 3, fin->rbnext->rbnext->resval.rpoint);
         std::copy(fin->resval.rpoint, fin->resval.rpoint + 3, fin->rbnext->rbnext->rbnext->resval.rpoint);
       }},
  };
  for (const cas& c : liste) {
    resbuf* donnees = reference.creerXdata();
    c.abimer(donnees);
    const placement avant{5, 60, 70, 1, 2, 3, 1};
    clothoide k = piece(avant);
    EXPECT_EQ(k.lireResbufXdata(donnees), 0) << c.quoi;
    memeCourbe(piece(avant), k, 0.0);
    EXPECT_EQ(k.getOrientation(), 3) << c.quoi;
    acutRelRb(donnees);
  }
  clothoide k;
  EXPECT_EQ(k.lireResbufXdata(nullptr), 0);
}

TEST(DonneesClothoide, FrameThatDoesNotFitTheEndsIsIgnored) {
  // A frame whose parameter no longer matches the end points (the polyline was edited by a
  // program that knew only the five points): the piece is rebuilt from the five points.
  const clothoide reference = piece({20, 150, 90, 10, 10, 1.0, 1});
  resbuf* donnees = reference.creerXdata();
  resbuf* axeX = donnees->rbnext;
  for (int i = 0; i < 7; ++i) axeX = axeX->rbnext;
  resbuf* axeY = axeX->rbnext;
  const double ox = axeX->resval.rpoint[0] - 90 * std::cos(1.0), oy = axeX->resval.rpoint[1] - 90 * std::sin(1.0);
  for (resbuf* axe : {axeX, axeY}) {  // the frame scaled by 2 about its origin
    axe->resval.rpoint[0] = ox + 2 * (axe->resval.rpoint[0] - ox);
    axe->resval.rpoint[1] = oy + 2 * (axe->resval.rpoint[1] - oy);
  }
  clothoide lu;
  ASSERT_EQ(lu.lireResbufXdata(donnees), 1);
  memeCourbe(reference, lu, 1e-7);
  acutRelRb(donnees);
}
