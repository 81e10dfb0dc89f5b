// The XY chart: its set-up rules, the entities it draws into a real drawing, and the drawing
// saved as DXF and read back by ezdxf.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

#include "CGraphique.h"
#include "app/docman.h"
#include "core/console.h"
#include "db/dbdatabase.h"
#include "db/entlist.h"
#include "dxf/dxfdocument.h"
#include "ed/output.h"
#include "ed/outputinternal.h"

namespace {

// One entity as its entity list gives it.
struct Entite {
  std::string type;
  std::string texte;
  std::vector<std::vector<double>> points;  // every 10 and 11 group, in order
  // This stays 256 when the entity list carries no group 62.
  int couleur = 256;
  // These are the text justification groups, left at 0 when absent.
  int h72 = 0, v73 = 0;
  double rotation = 0.0;
};

// Every entity of the current drawing is walked in creation order. The first acdbEntNext call
// passes null, and each later call passes the previous name. Each entity list is released after
// reading, and the walk ends as soon as acdbEntNext returns anything other than RTNORM.
std::vector<Entite> entites() {
  std::vector<Entite> out;
  ads_name e;
  bool first = true;
  // An ads_name is an array, so it is copied element by element rather than assigned.
  ads_name prev = {0, 0};
  while ((first ? acdbEntNext(nullptr, e) : acdbEntNext(prev, e)) == RTNORM) {
    first = false;
    prev[0] = e[0];
    prev[1] = e[1];
    resbuf* list = acdbEntGet(e);
    Entite x;
    for (resbuf* rb = list; rb != nullptr; rb = rb->rbnext) {
      switch (rb->restype) {
        case 0: x.type = rb->resval.rstring; break;
        case 1: x.texte = rb->resval.rstring; break;
        // Groups 10 and 11 both append a point. A LINE therefore holds start then end, and a TEXT
        // that has an alignment point holds it last.
        case 10:
        case 11: x.points.push_back({rb->resval.rpoint[0], rb->resval.rpoint[1]}); break;
        case 62: x.couleur = rb->resval.rint; break;
        case 72: x.h72 = rb->resval.rint; break;
        case 73: x.v73 = rb->resval.rint; break;
        case 50: x.rotation = rb->resval.rreal; break;
        default: break;
      }
    }
    acutRelRb(list);
    out.push_back(x);
  }
  return out;
}

std::vector<Entite> duType(const std::vector<Entite>& all, const std::string& type) {
  std::vector<Entite> out;
  for (const Entite& e : all) {
    if (e.type == type) out.push_back(e);
  }
  return out;
}

class Graphique : public ::testing::Test {
 protected:
  // Each test draws into a new document, so entites() sees only that test's entities. Pending
  // console output is discarded here.
  void SetUp() override {
    doc = acDocManagerPtr()->newDocument();
    ASSERT_NE(doc, nullptr);
    zr::Console::instance().takeOutput();
    zr::ed::alerts().clear();
  }
  void TearDown() override { acDocManagerPtr()->closeDocument(doc); }
  // This returns, and empties, all console output written since the previous call.
  static std::string sortie() { return zr::Console::instance().takeOutput(); }
  AcApDocument* doc = nullptr;
};

}  // namespace

TEST_F(Graphique, InitialisationRules) {
  CGraphique g;
  // These three calls are refused silently. The later call whose last argument is 2 is the only
  // one that raises an alert.
  EXPECT_EQ(g.initialiser(21, 1, "X", "Y", 1, 1, 1), 0);
  EXPECT_EQ(g.initialiser(-1, 1, "X", "Y", 1, 1, 1), 0);
  EXPECT_EQ(g.initialiser(2, 0.0000001, "X", "Y", 1, 1, 1), 0);
  EXPECT_TRUE(zr::ed::alerts().empty());
  EXPECT_EQ(g.initialiser(2, 1, "Hauteur", "Surface", 0, 10, 2), 0);
  ASSERT_EQ(zr::ed::alerts().size(), 1u);
  EXPECT_EQ(zr::ed::alerts()[0], "\nAttention, seul le type 1 est autorise");
  // A negative second argument is accepted.
  EXPECT_EQ(g.initialiser(2, -0.5, "Hauteur", "Surface", 1, 10, 1), 1);
  EXPECT_EQ(g.nombreSeries(), 2);
  // Series are numbered 1 to the count given to initialiser, so 0 and 3 are refused.
  EXPECT_EQ(g.definirSerie(0, "a", 1), 0);
  EXPECT_EQ(g.definirSerie(3, "a", 1), 0);
  EXPECT_EQ(g.definirSerie(2, "a", 1), 1);
}

TEST_F(Graphique, PointsOfUnknownSeriesAreRefused) {
  CGraphique g;
  ASSERT_EQ(g.initialiser(2, 1, "X", "Y", 1, 1, 1), 1);
  // The output of initialiser is discarded, so the next comparisons see only the error message.
  sortie();
  EXPECT_EQ(g.ajouterPoint(0, 1, 1), 0);
  EXPECT_EQ(sortie(), "\nMauvais numero de serie.");
  EXPECT_EQ(g.ajouterPoint(3, 1, 1), 0);
  EXPECT_EQ(sortie(), "\nMauvais numero de serie.");
  EXPECT_EQ(g.ajouterPoint(2, 1, 1), 1);
  EXPECT_EQ(g.nombrePoints(2), 1);
  // A new set-up empties the series.
  ASSERT_EQ(g.initialiser(1, 1, "X", "Y", 1, 1, 1), 1);
  EXPECT_EQ(g.nombrePoints(1), 0);
}

TEST_F(Graphique, FreeHelpers) {
  const struct {
    double v, pas;
    int majeure;
  } cases[] = {{10.0000001, 5, 1}, {10.01, 5, 0}, {9.9999999, 5, 1}, {0, 5, 1}, {-5, 5, 1},
               {7, 5, 0}, {3, 0, 0}};
  // Values within a small tolerance of a multiple of the step count as major, such as 10.0000001
  // and 9.9999999. 10.01 does not. Zero and negative multiples are major, and a zero step gives 0.
  for (const auto& c : cases) EXPECT_EQ(estGraduationMajeure(c.v, c.pas), c.majeure) << c.v << " " << c.pas;
  EXPECT_EQ(justificationHorizontale('L'), 0);
  EXPECT_EQ(justificationHorizontale('C'), 1);
  EXPECT_EQ(justificationHorizontale('R'), 2);
  EXPECT_EQ(justificationHorizontale('M'), -1);
  double a[2] = {1, 9}, b[2] = {2, 0};
  // Only the first coordinate is compared. (1,9) sorts before (2,0) despite its larger second
  // value.
  EXPECT_EQ(comparerPointsX(a, b), -1);
  EXPECT_EQ(comparerPointsX(b, a), 1);
  EXPECT_EQ(comparerPointsX(a, a), 0);
}

TEST_F(Graphique, TextJustifications) {
  const struct {
    const char* code;
    int h, v;
  } cases[] = {{"L", 0, 0}, {"C", 1, 0}, {"R", 2, 0}, {"CT", 1, 0}, {"M", 4, 0}, {"BL", 0, 1},
               {"MC", 1, 2}, {"TR", 2, 3}, {"X", 0, 0}, {"MX", 0, 0}};
  CGraphique g;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    ASSERT_EQ(g.creerTexte("abc", 1, 2, 0.5, 0, c.code, 4, nullptr), 1);
    ads_name last;
    // The last entity is the text just created by creerTexte.
    ASSERT_EQ(acdbEntLast(last), RTNORM);
    std::map<int, int> codes;
    resbuf* list = acdbEntGet(last);
    for (resbuf* rb = list; rb != nullptr; rb = rb->rbnext) {
      if (rb->restype == 72 || rb->restype == 73 || rb->restype == 62) codes[rb->restype] = rb->resval.rint;
    }
    acutRelRb(list);
    EXPECT_EQ(codes[72], c.h);
    EXPECT_EQ(codes[73], c.v);
    EXPECT_EQ(codes[62], 4);
  }
  // The extent of a text: its length at rotation 0, its height when turned a quarter.
  double flat = -1e36, turned = -1e36;
  g.creerTexte("12.00", 0, 0, 0.2, 0, "MR", 3, &flat);
  g.creerTexte("12.00", 0, 0, 0.2, M_PI / 2, "MR", 3, &turned);
  EXPECT_GT(flat, 0.2);
  EXPECT_GT(turned, 0.0);
  EXPECT_LT(turned, flat);
}

// X range 0.3 to 12, step 1, major step 5: ticks at 1..12, labels at 5 and 10 and at both ends;
// the ticks follow the same map as the data, so a tick sits under the data point of its value.
TEST_F(Graphique, XAxisTicksAndLabelsFollowTheDataMap) {
  CGraphique g;
  // The fifth argument, 2.0, is the X scale (Cx), which is used to map tick positions back to
  // values below.
  ASSERT_EQ(g.initialiser(1, 0.25, "", "", 2.0, 1.0, 1), 1);
  g.setGraduationY(0, 5, 0.2, 0.5, 0.2);  // no Y graduation: only the X axis is looked at
  for (double x : {12.0, 5.0, 0.3}) g.ajouterPoint(1, x, x);
  const double x0 = 100, y0 = 50;
  ASSERT_EQ(g.dessiner(x0, y0, 1, 1), 1);
  std::vector<Entite> all = entites();

  std::set<std::string> labels;
  for (const Entite& t : duType(all, "TEXT")) {
    // Labels are the texts in colour 3. The axis titles here are empty.
    if (t.couleur == 3) labels.insert(t.texte);
  }
  EXPECT_EQ(labels, (std::set<std::string>{"0.30", "5.00", "10.00", "12.00"}));

  std::multiset<long> tickValues;  // values in hundredths, from the tick positions
  for (const Entite& l : duType(all, "LINE")) {
    ASSERT_EQ(l.points.size(), 2u);
    EXPECT_DOUBLE_EQ(l.points[0][0], l.points[1][0]);
    // Each tick starts on the axis line y0 and hangs below it: 0.5 for a major tick, 0.2 for a
    // minor one.
    EXPECT_DOUBLE_EQ(l.points[0][1], y0);
    // A position is mapped back to a value as (x - x0)/2 + 0.3, where 0.3 is the smallest data x.
    // For example, x0 + 9.4 gives 5.00, stored as 500.
    tickValues.insert(std::lround(((l.points[0][0] - x0) / 2.0 + 0.3) * 100));
    bool major = std::fabs(l.points[1][1] - (y0 - 0.5)) < 1e-12;
    bool minor = std::fabs(l.points[1][1] - (y0 - 0.2)) < 1e-12;
    EXPECT_TRUE(major || minor);
  }
  // The end ticks add 30 and a second 1200 to the ticks at 1 through 12.
  std::multiset<long> expected = {30, 1200};
  for (int v = 1; v <= 12; ++v) expected.insert(v * 100);
  EXPECT_EQ(tickValues, expected);

  // The data point x = 5 and the label "5.00" share the abscissa x0 + (5 - 0.3) * cx.
  std::vector<Entite> curves;
  for (const Entite& p : duType(all, "LWPOLYLINE")) {
    // The curve of series 1 is the colour 1 polyline.
    if (p.couleur == 1) curves.push_back(p);
  }
  ASSERT_EQ(curves.size(), 1u);
  ASSERT_EQ(curves[0].points.size(), 3u);
  // Points given in decreasing x are drawn in increasing x.
  EXPECT_DOUBLE_EQ(curves[0].points[0][0], x0);
  EXPECT_DOUBLE_EQ(curves[0].points[1][0], x0 + 4.7 * 2.0);
  EXPECT_DOUBLE_EQ(curves[0].points[2][0], x0 + 11.7 * 2.0);
  for (const Entite& t : duType(all, "TEXT")) {
    if (t.texte == "5.00") {
      // The label's alignment point, its last point, sits at the same abscissa as the data point.
      EXPECT_DOUBLE_EQ(t.points.back()[0], x0 + 4.7 * 2.0);
    }
  }
}

TEST_F(Graphique, ChartWithoutExtentDrawsNothing) {
  CGraphique g;
  ASSERT_EQ(g.initialiser(2, 1, "X", "Y", 1, 1, 1), 1);
  g.ajouterPoint(1, 1, 1);  // one point is no curve
  EXPECT_EQ(g.dessiner(0, 0, 1, 1), 0);
  EXPECT_TRUE(entites().empty());
}

// A step absurdly small for the range draws the end labels and no flood of ticks.
TEST_F(Graphique, TinyStepIsBounded) {
  CGraphique g;
  ASSERT_EQ(g.initialiser(1, 1, "", "", 1, 1, 1), 1);
  // At a step of 1e-9, the range 0..1000 would mean about 1e12 ticks. Only two LINE entities are
  // drawn.
  g.setGraduationX(1e-9, 5, 0.2, 0.5, 0.2);
  // A zero Y step leaves the Y axis without ticks, so every LINE counted belongs to the X axis.
  g.setGraduationY(0, 5, 0.2, 0.5, 0.2);
  g.ajouterPoint(1, 0, 0);
  g.ajouterPoint(1, 1000, 1);
  ASSERT_EQ(g.dessiner(0, 0, 1, 1), 1);
  EXPECT_EQ(duType(entites(), "LINE").size(), 2u);
}

TEST_F(Graphique, ModuleChartLabelsAndTitles) {
  // The module functions act on one shared chart. viderGraphique is called after drawing.
  ASSERT_EQ(initialiserGraphique(2, 1, nullptr, nullptr, 1, 1, 1), 1);
  setGraduationXGraphique(0, 5, 0.2, 0.5, 0.2);
  setGraduationYGraphique(0, 5, 0.2, 0.5, 0.2);
  ASSERT_EQ(definirSerieGraphique(1, "Surface", 2), 1);
  ASSERT_EQ(definirSerieGraphique(1, nullptr, 6), 1);  // keeps "Surface"
  for (int s = 1; s <= 2; ++s) {
    // Series s gets the points (0, s) and (1, s + 1).
    ajouterPointGraphique(s, 0, s);
    ajouterPointGraphique(s, 1, s + 1);
  }
  ASSERT_EQ(dessinerGraphique(0, 0, 1, 1), 1);
  viderGraphique();
  std::vector<std::string> texts;
  for (const Entite& t : duType(entites(), "TEXT")) texts.push_back(t.texte);
  // The legend of series 1 only (series 2 has no label), then the two empty titles.
  EXPECT_EQ(texts, (std::vector<std::string>{"Surface", "", ""}));
}

TEST_F(Graphique, SavedDrawingReadsBackInEzdxf) {
  CGraphique g;
  ASSERT_EQ(g.initialiser(2, 0.5, "Hauteur (m)", "Volume (m3)", 2.0, 0.2, 1), 1);
  g.definirSerie(1, "Déblai", 1);
  g.definirSerie(2, "Remblai", 5);
  g.setGraduationY(10, 50, 0.2, 0.5, 0.2);
  const double pts[2][3][2] = {{{10, 50}, {0, 0}, {5, 20}}, {{0, 5}, {5, 30}, {10, 40}}};
  for (int s = 0; s < 2; ++s) {
    for (const auto& p : pts[s]) g.ajouterPoint(s + 1, p[0], p[1]);
  }
  ASSERT_EQ(g.dessiner(100, 200, 1, 1), 1);
  std::string out = sortie();
  // The console reports the scales, the count of each series and the X range of the data.
  EXPECT_NE(out.find("\nMise en place du graphique: Cx=2.000000, Cy=0.200000"), std::string::npos);
  EXPECT_NE(out.find("\nSerie 1 contient 3 donnees."), std::string::npos);
  EXPECT_NE(out.find("\nSur graphique: xmin=0.000000 xmax=10.000000"), std::string::npos);

  // The process id keeps concurrent runs from writing to the same file. The Python check must exit
  // with 0, and the file is removed afterwards.
  std::string path = ::testing::TempDir() + "chart_" + std::to_string(getpid()) + ".dxf";
  std::string message;
  ASSERT_EQ(zr::dxf::writeDxf(doc->database(), path, message), Acad::eOk) << message;
  std::string cmd = std::string("/usr/bin/python3 ") + ZR_SOURCE_DIR + "/tests/communs/graphique/check_chart.py '" +
                    path + "'";
  EXPECT_EQ(std::system(cmd.c_str()), 0);
  std::remove(path.c_str());
}

// Y axis from 3 to 50, step 10, major step 50: ticks left of the axis at 10..50 on the data map,
// the end values labelled without ticks of their own.
TEST_F(Graphique, YAxisTicksAndEndLabels) {
  CGraphique g;
  // The fifth and sixth arguments are Cx and Cy, matching the console message checked in the DXF
  // test, so the Y scale here is 0.5.
  ASSERT_EQ(g.initialiser(1, 1, "", "", 1.0, 0.5, 1), 1);
  g.setGraduationY(10, 50, 0.2, 0.5, 0.2);
  double largest = -1e36;
  // The axis is drawn at x = 20 from base y = 40, for values 3 to 50.
  ASSERT_EQ(g.dessinerAxeY(20, 40, 3, 50, &largest), 1);
  std::vector<Entite> all = entites();
  std::vector<double> ticks;
  for (const Entite& l : duType(all, "LINE")) {
    EXPECT_DOUBLE_EQ(l.points[1][0], 20.0);
    EXPECT_DOUBLE_EQ(l.points[0][1], l.points[1][1]);
    // A position is mapped back to a value as (y - 40)/0.5 + 3. For example, y = 43.5 gives 10.
    ticks.push_back((l.points[0][1] - 40) / 0.5 + 3);
  }
  ASSERT_EQ(ticks.size(), 5u);
  for (int i = 0; i < 5; ++i) EXPECT_NEAR(ticks[i], 10.0 * (i + 1), 1e-9);
  std::multiset<std::string> labels;
  for (const Entite& t : duType(all, "TEXT")) {
    labels.insert(t.texte);
    // These are the same group values that the code "MR" gave in the justification test. The
    // labels sit 1.2 * 0.5 = 0.6 left of the axis.
    EXPECT_EQ(t.h72, 2);
    EXPECT_EQ(t.v73, 2);
    EXPECT_DOUBLE_EQ(t.points.back()[0], 20 - 1.2 * 0.5);
  }
  // 50.00 appears twice: once as the label of the major tick at 50 and once as the end label.
  EXPECT_EQ(labels, (std::multiset<std::string>{"3.00", "50.00", "50.00"}));
  EXPECT_GT(largest, 0.0);
}
