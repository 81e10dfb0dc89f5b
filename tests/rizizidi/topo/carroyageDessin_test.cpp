// The coordinate grid: crosses, ticks and labels of a region, refused steps, the settings dialog
// with its choice of regions, and the command on an open polyline.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "CUndoMark.h"
#include "Topo/Outils/CDlgCarroyage.h"
#include "Topo/Outils/carroyageDessin.h"
#include "Topo/Commandes/commandesPoints.h"
#include "db/dbdatabase.h"
#include "db/dbdict.h"
#include "db/dbents.h"
#include "db/dbpl.h"
#include "db/dbsymtb.h"
#include "dessinUtil.h"
#include "topo_fixture.h"

namespace {

// A line entity's two ends, matched within 1e-9 so that ends computed through rounding still equal
// the expected ones; the order of the ends counts, so a stroke drawn the other way round does not
// match.
struct Ligne {
  double x1, y1, x2, y2;
  bool operator==(const Ligne& o) const {
    return std::fabs(x1 - o.x1) < 1e-9 && std::fabs(y1 - o.y1) < 1e-9 && std::fabs(x2 - o.x2) < 1e-9 &&
           std::fabs(y2 - o.y2) < 1e-9;
  }
};
std::ostream& operator<<(std::ostream& os, const Ligne& l) {
  return os << "(" << l.x1 << "," << l.y1 << ")-(" << l.x2 << "," << l.y2 << ")";
}

// A label as read back: aDroite is true for right-aligned text, whose x and y are then its
// alignment point, otherwise its insertion point; vertical is true for a quarter-turn rotation.
struct Texte {
  std::string chaine;
  bool aDroite;
  double x, y;
  bool vertical;
  bool operator==(const Texte& o) const {
    return chaine == o.chaine && aDroite == o.aDroite && std::fabs(x - o.x) < 1e-9 && std::fabs(y - o.y) < 1e-9 &&
           vertical == o.vertical;
  }
};
std::ostream& operator<<(std::ostream& os, const Texte& t) {
  return os << t.chaine << (t.aDroite ? " droite " : " gauche ") << "(" << t.x << "," << t.y << ")"
            << (t.vertical ? " vertical" : "");
}

class Carroyage : public SessionTopo {
 protected:
  // A closed polyline through the points, never added to the drawing.
  static std::unique_ptr<AcDbPolyline> region(std::initializer_list<AcGePoint2d> sommets) {
    // Each vertex goes at the next index, so the vertices keep the order given; closing adds the
    // side from the last vertex back to the first.
    auto p = std::make_unique<AcDbPolyline>();
    unsigned k = 0;
    for (const AcGePoint2d& s : sommets) p->addVertexAt(k++, s);
    p->setClosed(true);
    return p;
  }
  static std::unique_ptr<AcDbPolyline> rectangle(double x1, double y1, double x2, double y2) {
    return region({{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}});
  }
  // The lines and texts of model space, in the order they were made.
  void lire(std::vector<Ligne>& lignes, std::vector<Texte>& textes) {
    // Entities that cannot be opened are skipped, and only lines and texts are kept; every test
    // here asks for texts of height 2, hence the check on each text.
    for (AcDbObjectId id : entitesModele()) {
      AcDbEntity* e = nullptr;
      if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) continue;
      if (auto* l = AcDbLine::cast(e)) {
        lignes.push_back({l->startPoint().x, l->startPoint().y, l->endPoint().x, l->endPoint().y});
      } else if (auto* t = AcDbText::cast(e)) {
        // The point compared is the one the text hangs on: the alignment point for right-aligned
        // text, the position for the others.
        const bool droite = t->horizontalMode() == AcDb::kTextRight;
        const AcGePoint3d at = droite ? t->alignmentPoint() : t->position();
        EXPECT_EQ(t->height(), 2.0);
        textes.push_back({t->textStringConst(), droite, at.x, at.y, std::fabs(t->rotation() - std::acos(0.0)) < 1e-12});
      }
      e->close();
    }
  }
  // 1 only when both strokes of length c, centred on the node, are among the lines with their ends
  // in this order; so callers can add the results into a count of crosses.
  static int croix(const std::vector<Ligne>& lignes, double x, double y, double c) {
    const bool h = std::find(lignes.begin(), lignes.end(), Ligne{x - c / 2, y, x + c / 2, y}) != lignes.end();
    const bool v = std::find(lignes.begin(), lignes.end(), Ligne{x, y - c / 2, x, y + c / 2}) != lignes.end();
    return h && v ? 1 : 0;
  }
};

TEST_F(Carroyage, ARectangleGetsItsCrossesTicksAndLabels) {
  const auto r = rectangle(10, 10, 260, 160);
  struct Cas {
    bool internes;
    std::vector<Ligne> ticks;
    std::vector<Texte> textes;
  };
  // Labels outside, then inside. Outside, the tick on x = 10 runs outward to 7.5 and its
  // right-aligned text ends at 5; inside, the tick runs to 12.5 and a left-aligned text starts at
  // 15. Horizontal labels sit 1 below their line, at y = 99.
  const Cas cas[] = {
      {false,
       {{10, 100, 7.5, 100}, {260, 100, 262.5, 100}, {100, 7.5, 100, 10}, {100, 162.5, 100, 160},
        {200, 7.5, 200, 10}, {200, 162.5, 200, 160}},
       {{"100.00", true, 5, 99, false}, {"100.00", false, 265, 99, false}, {"100.00", true, 101, 5, true},
        {"100.00", false, 101, 165, true}, {"200.00", true, 201, 5, true}, {"200.00", false, 201, 165, true}}},
      {true,
       {{10, 100, 12.5, 100}, {260, 100, 257.5, 100}, {100, 12.5, 100, 10}, {100, 157.5, 100, 160},
        {200, 12.5, 200, 10}, {200, 157.5, 200, 160}},
       {{"100.00", false, 15, 99, false}, {"100.00", true, 257.5, 99, false}, {"100.00", false, 101, 15, true},
        {"100.00", true, 101, 155, true}, {"200.00", false, 201, 15, true}, {"200.00", true, 201, 155, true}}},
  };
  int dessins = 0;
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.internes);
    host.newDrawing();
    // The count returned is of entities drawn: 4 strokes for the crosses at the two nodes, 6 ticks
    // for the 3 lines with two ends each, and 6 texts.
    EXPECT_EQ(dessinerCarroyage(*r, 100, 100, 5, 2, c.internes, 2), 4 + 6 + 6);
    ++dessins;
    std::vector<Ligne> lignes;
    std::vector<Texte> textes;
    lire(lignes, textes);
    EXPECT_EQ(croix(lignes, 100, 100, 5) + croix(lignes, 200, 100, 5), 2);
    ASSERT_EQ(lignes.size(), 4u + c.ticks.size());
    // The first four lines are the crosses' strokes, so the ticks follow them in drawing order.
    EXPECT_EQ(std::vector<Ligne>(lignes.begin() + 4, lignes.end()), c.ticks);
    EXPECT_EQ(textes, c.textes);
    EXPECT_EQ(groupes(), 1);
  }
  EXPECT_EQ(dessins, 2);
}

TEST_F(Carroyage, NodesOnTheOutlineGetNoCrossAndTheDecimalsFollowTheFormat) {
  // The slanted side x = 300 - y passes through the node (200, 100).
  const auto r = region({{-50, 50}, {250, 50}, {150, 150}, {-50, 150}});
  // The line y = 100 meets the nodes (0, 100), (100, 100) and (200, 100); the last lies on the
  // side x = 300 - y, since 300 - 100 = 200, so only 2 crosses of 2 strokes. Then y = 100 gives 2
  // ticks and 2 texts, and x = 0, 100 and 200 give 2 each: 4 + 4 + 12 = 20.
  EXPECT_EQ(dessinerCarroyage(*r, 100, 100, 5, 2, false, 0), 2 * 2 + 2 * 2 + 3 * 2 * 2);
  std::vector<Ligne> lignes;
  std::vector<Texte> textes;
  lire(lignes, textes);
  EXPECT_EQ(croix(lignes, 0, 100, 5) + croix(lignes, 100, 100, 5), 2);
  EXPECT_EQ(croix(lignes, 200, 100, 5), 0);
  // With 0 decimals the label has no point; it ends 5 left of the side x = -50.
  EXPECT_EQ(textes[0], (Texte{"100", true, -55, 99, false}));

  host.newDrawing();
  dessinerCarroyage(*r, 100, 100, 5, 2, false, 4);
  lignes.clear();
  textes.clear();
  lire(lignes, textes);
  EXPECT_EQ(textes[0].chaine, "100.0000");
}

TEST_F(Carroyage, StepsTooSmallForTheRegionAreRefused) {
  const struct {
    double cote, origine, pas;
  } cas[] = {
      {10, 1e12, 1e-6},  // y + step == y
      {1e6, 0, 1},       // a million lines each way
      {5000, 0, 2},      // a few thousand lines each way, too many nodes
  };
  for (const auto& c : cas) {
    host.takeOutput();
    const auto r = rectangle(c.origine, c.origine, c.origine + c.cote, c.origine + c.cote);
    // A refused step draws nothing, so the count is 0, and the refusal is written to the output.
    EXPECT_EQ(dessinerCarroyage(*r, c.pas, c.pas, 1, 2, false, 2), 0);
    EXPECT_NE(host.takeOutput().find("Pas de carroyage trop petit pour cette région : rien n'est dessiné."),
              std::string::npos);
  }
  std::vector<Ligne> lignes;
  std::vector<Texte> textes;
  lire(lignes, textes);
  EXPECT_TRUE(lignes.empty() && textes.empty());
}

TEST_F(Carroyage, TheDialogChoosesTheRegionsAndChecksItsValues) {
  // A line among the polylines, so the selection holds three entities of which only the two
  // polylines are regions.
  ASSERT_EQ(addToModelSpace(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0))), Acad::eOk);
  for (int k = 0; k < 2; ++k) {
    // Ownership passes to model space on a successful add.
    AcDbPolyline* p = rectangle(0, 0, 10 + k, 10).release();
    ASSERT_EQ(addToModelSpace(p), Acad::eOk);
  }
  AcDbObjectIdArray regions;
  double pasX = 0, pasY = 0, croix = 0, textes = 0;
  bool internes = false;
  int decimales = -1;
  host.answers({"cancel"});
  // A cancelled dialog returns false and leaves every output as it was.
  EXPECT_FALSE(dialogueCarroyage(&regions, pasX, pasY, croix, textes, internes, decimales));
  EXPECT_EQ(decimales, -1);

  // Two polylines among the three entities; a step of 0 refused until put right.
  host.answers({"click 1146", "tout", "", "click 1140", "set 1145 0", "ok", "ok", "set 1145 50", "select 1222 4",
                "ok"});
  ASSERT_TRUE(dialogueCarroyage(&regions, pasX, pasY, croix, textes, internes, decimales));
  EXPECT_EQ(regions.length(), 2);
  // One message only: the answers give two OKs after the step of 0, and the second of them
  // dismisses the refusal.
  EXPECT_EQ(messages().size(), 1u);
  EXPECT_EQ(pasX, 50);
  // The answers change only pasX and the decimals; pasY, the cross size and the text size keep the
  // values the dialog had.
  EXPECT_EQ(pasY, 100);
  EXPECT_EQ(croix, 5);
  EXPECT_EQ(textes, 2);
  EXPECT_TRUE(internes);
  EXPECT_EQ(decimales, 4);

  // A cancelled selection leaves no region chosen.
  struct Vue128 : CDlgCarroyage {
    // The two controls are read before the base OnOK, while they still exist.
    void OnOK() override {
      GetDlgItemText(1147, compte);
      GetDlgItemText(1140, ecritures);
      CDlgCarroyage::OnOK();
    }
    CString compte, ecritures;
  } dlg;
  // The dialog writes its chosen regions through this pointer.
  dlg.regions = &regions;
  CModuleResourceGuard guard;
  host.answers({"click 1146", "*cancel*", "ok"});
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(regions.length(), 0);
  EXPECT_EQ(std::string(dlg.compte), "0 régions");
  EXPECT_EQ(std::string(dlg.ecritures), "Ecritures externes");
}

TEST_F(Carroyage, TheCommandGridsAnOpenPolylineClosedByAStraightSide) {
  auto* p = new AcDbPolyline();
  p->addVertexAt(0, AcGePoint2d(5, 10));
  p->addVertexAt(1, AcGePoint2d(295, 10));
  p->addVertexAt(2, AcGePoint2d(295, 300), 1.0);  // ignored while open, straight once closed
  AcDbObjectId id;
  ASSERT_EQ(addToModelSpaceGetId(p, &id), Acad::eOk);
  host.answers({"click 1146", "tout", "", "ok"});
  commandeCarroyage();
  std::vector<Ligne> lignes;
  std::vector<Texte> textes;
  lire(lignes, textes);
  // The closing side x = y + 5 bounds the crosses on the left.
  EXPECT_EQ(croix(lignes, 100, 100, 5) + croix(lignes, 200, 100, 5) + croix(lignes, 200, 200, 5), 3);
  // (100, 200) lies on the far side of the closing side from (5, 10) to (295, 300), outside the
  // region, so it gets no cross.
  EXPECT_EQ(croix(lignes, 100, 200, 5), 0);
  AcDbPolyline* source = nullptr;
  ASSERT_EQ(acdbOpenObject(source, id, AcDb::kForRead), Acad::eOk);
  double bulge = 0;
  source->getBulgeAt(2, bulge);
  // The command closes the outline only for its own computation: the polyline stays open and keeps
  // its bulge of 1.
  EXPECT_FALSE(source->isClosed());
  EXPECT_EQ(bulge, 1.0);
  source->close();
}

}  // namespace
