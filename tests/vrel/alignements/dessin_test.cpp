// Horizontal alignments and the drawing of the in-process host: elements read from lines, arcs
// and polylines, the interactive builder answered as a person would, the temporary vectors and
// the alignment drawn on its layer in one group.
#include <string>
#include <vector>

#include "db/acdb.h"
#include "axeEnPlanDessin.h"
#include "dessinUtil.h"
#include "elementAxePlanDessin.h"
#include "host_fixture.h"
#include "outils_alignements.h"

using namespace test_alignements;

namespace {

class AlignementDessin : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_NE(host.newDrawing(), nullptr); }

  // Appends the entity to model space; its name.
  struct nomEntite {
    ads_name nom = {0, 0};
  };
  nomEntite ajouter(AcDbEntity* entite) {
    AcDbObjectId id;
    EXPECT_EQ(addToModelSpaceGetId(entite, &id), Acad::eOk);
    nomEntite n;
    acdbGetAdsName(n.nom, id);
    return n;
  }
  nomEntite ligne(double xa, double ya, double xb, double yb) {
    return ajouter(new AcDbLine(AcGePoint3d(xa, ya, 0), AcGePoint3d(xb, yb, 0)));
  }
  nomEntite polyligne(const std::vector<AcGePoint2d>& sommets, bool fermee, const std::vector<double>& bulges = {}) {
    auto* p = new AcDbPolyline();
    for (size_t i = 0; i < sommets.size(); ++i) {
      p->addVertexAt(static_cast<unsigned>(i), sommets[i], i < bulges.size() ? bulges[i] : 0.0);
    }
    p->setClosed(fermee);
    return ajouter(p);
  }
  // The transient vectors of the current viewport.
  std::vector<zr::ed::TransientVector> vecteurs() const {
    const auto& g = host.view().graphics;
    auto it = g.find(host.view().currentViewport);
    return it == g.end() ? std::vector<zr::ed::TransientVector>() : it->second;
  }
  std::vector<AcGePoint2d> sommetsDe(const axeEnPlan& axe) {
    std::vector<AcGePoint2d> s;
    for (int i = 0; i < axe.nbSommets(); ++i) {
      AcGePoint2d P;
      if (axe.getSommet(i, P)) s.push_back(P);
    }
    return s;
  }

  zr::test::HostSession host;
};

TEST_F(AlignementDessin, LinesAndPolylinesJoinTheChain) {
  axeEnPlan axe;
  int ajoutes = -1;
  ASSERT_EQ(ajouterDepuisEntite(axe, ligne(0, 0, 100, 0).nom, &ajoutes), 1);
  EXPECT_EQ(ajoutes, 1);
  // A line whose end touches the start goes in front; one touching neither end is refused.
  EXPECT_EQ(ajouterDepuisEntite(axe, ligne(-40, 30, 0, 0).nom), 1);
  EXPECT_EQ(ajouterDepuisEntite(axe, ligne(300, 0, 400, 0).nom, &ajoutes), 0);
  EXPECT_EQ(ajoutes, 0);
  EXPECT_EQ(sommetsDe(axe), (std::vector<AcGePoint2d>{{-40, 30}, {0, 0}, {100, 0}}));

  // An open polyline of three segments, in its order, after the end; a zero-length segment
  // among them is passed over.
  EXPECT_EQ(ajouterDepuisEntite(axe, polyligne({{100, 0}, {110, 10}, {110, 10}, {120, 0}, {130, 10}}, false).nom, &ajoutes), 1);
  EXPECT_EQ(ajoutes, 3);
  EXPECT_EQ(sommetsDe(axe),
            (std::vector<AcGePoint2d>{{-40, 30}, {0, 0}, {100, 0}, {110, 10}, {120, 0}, {130, 10}}));

  // A polyline whose second segment meets neither end any more: its first segment stays.
  axeEnPlan court;
  ASSERT_EQ(court.ajouterElement(0, 0, 100, 0, 0), 1);
  EXPECT_EQ(ajouterDepuisEntite(court, polyligne({{50, 50}, {0, 0}, {-10, -10}}, false).nom, &ajoutes), 0);
  EXPECT_EQ(ajoutes, 1);
  EXPECT_EQ(sommetsDe(court), (std::vector<AcGePoint2d>{{50, 50}, {0, 0}, {100, 0}}));
}

TEST_F(AlignementDessin, ClosedPolylineStartsAtItsFirstVertex) {
  // Its last segment touches both ends of the chain: it still comes last.
  axeEnPlan axe;
  ASSERT_EQ(ajouterDepuisEntite(axe, polyligne({{0, 0}, {10, 0}, {10, 10}}, true).nom), 1);
  ASSERT_EQ(axe.nbElements(), 3);
  EXPECT_EQ(sommetsDe(axe), (std::vector<AcGePoint2d>{{0, 0}, {10, 0}, {10, 10}, {0, 0}}));
  EXPECT_TRUE(axe.estFerme());
  // Joined to an alignment ending on its first vertex, it follows in order too.
  axeEnPlan suite;
  ASSERT_EQ(suite.ajouterElement(-5, 0, 0, 0, 0), 1);
  ASSERT_EQ(ajouterDepuisEntite(suite, polyligne({{0, 0}, {10, 0}, {10, 10}}, true).nom), 1);
  EXPECT_EQ(sommetsDe(suite), (std::vector<AcGePoint2d>{{-5, 0}, {0, 0}, {10, 0}, {10, 10}, {0, 0}}));
}

TEST_F(AlignementDessin, ArcsKeepTheirRealTurn) {
  struct cas {
    const char* nom;
    AcGeVector3d normale;
    double debut, fin;  // angles about the normal, from its arbitrary x axis
    int attendu;
    AcGePoint2d P1, milieu;
  };
  // Seen from above, an arc about a normal pointing down runs clockwise (its x axis is -x).
  const double r2 = 10 / std::sqrt(2.0);
  const cas liste[] = {
      {"normal up", {0, 0, 1}, 0, kPi / 2, 1, {10, 0}, {r2, r2}},
      {"normal down", {0, 0, -1}, 0, kPi / 2, 1, {-10, 0}, {-r2, r2}},
      {"normal down, three quarters", {0, 0, -1}, kPi / 2, 2 * kPi, 1, {0, 10}, {r2, -r2}},
      {"tilted normal", {0, 0.5, 1}, 0, kPi / 2, 0, {0, 0}, {0, 0}},
  };
  for (const cas& c : liste) {
    SCOPED_TRACE(c.nom);
    elementAxePlan e = droite(7, 7, 8, 8);
    const nomEntite n = ajouter(new AcDbArc(AcGePoint3d(0, 0, 0), c.normale, 10, c.debut, c.fin));
    ASSERT_EQ(elementDepuisEntite(e, n.nom), c.attendu);
    if (!c.attendu) {
      EXPECT_EQ(e.x1, 7.0);
      continue;
    }
    EXPECT_EQ(e.getType(), ELEM_ARC);
    EXPECT_EQ(e.getBulge() < 0, c.normale.z < 0);
    EXPECT_LE(debut(e).distanceTo(c.P1), 1e-12);
    EXPECT_NEAR(e.longueur(), 10 * (c.fin - c.debut), 1e-9);
    EXPECT_LE(surElement(e, e.longueur() / 2).P.distanceTo(c.milieu), 1e-9);
    // Drawn back: the same arc, counter-clockwise with its normal up.
    AcDbEntity* dessin = creerEntiteElement(e);
    const AcDbArc* a = AcDbArc::cast(dessin);
    ASSERT_NE(a, nullptr);
    AcGePoint3d p;
    a->getPointAtParam((a->startAngle() + a->endAngle() + (a->endAngle() < a->startAngle() ? 2 * kPi : 0)) / 2, p);
    EXPECT_LE(AcGePoint2d(p.x, p.y).distanceTo(c.milieu), 1e-9);
    EXPECT_NEAR(a->radius(), 10, 1e-12);
    delete dessin;
  }
  // A polyline about a normal pointing down: its arcs turn the other way seen from above.
  auto* p = new AcDbPolyline();
  p->addVertexAt(0, AcGePoint2d(0, 0), 1.0);
  p->addVertexAt(1, AcGePoint2d(10, 0));
  p->setNormal(AcGeVector3d(0, 0, -1));
  const nomEntite n = ajouter(p);
  axeEnPlan axe;
  ASSERT_EQ(ajouterDepuisEntite(axe, n.nom), 1);
  EXPECT_LE(fin(*axe.getElement(0)).distanceTo(AcGePoint2d(-10, 0)), 1e-12);
  EXPECT_LE(surElement(*axe.getElement(0), 5 * kPi / 2).P.distanceTo(AcGePoint2d(-5, -5)), 1e-9);
}

TEST_F(AlignementDessin, InteractiveBuilder) {
  ligne(0, 0, 100, 0);
  ajouter(new AcDbArc(AcGePoint3d(100, 50, 0), 50, 3 * kPi / 2, 2 * kPi));  // from (100, 0) to (150, 50)
  ligne(150, 50, 150, 150);
  const std::string surArc = std::to_string(100 + 50 * std::sin(kPi / 4)) + "," + std::to_string(50 - 50 * std::cos(kPi / 4));
  axeEnPlan axe;
  // The far line first (refused: it touches nothing yet), then the chain in order, a redraw.
  host.answers({"50,0", "150,100", surArc, "150,100", "R", "Q"});
  ASSERT_EQ(construireInteractif(axe), 1);
  EXPECT_EQ(host.pendingAnswers(), 0u);
  ASSERT_EQ(axe.nbElements(), 3);
  const std::vector<zr::ed::TransientVector> v = vecteurs();
  ASSERT_GT(v.size(), 20u);
  const int couleur = v[0].color;
  for (const auto& t : v) EXPECT_EQ(t.color, couleur);
  // The vectors follow the alignment from its start to its end, each within 0.01 of it.
  EXPECT_EQ(AcGePoint2d(v.front().from[0], v.front().from[1]), AcGePoint2d(0, 0));
  EXPECT_LE(AcGePoint2d(v.back().to[0], v.back().to[1]).distanceTo(AcGePoint2d(150, 150)), 1e-9);
  for (size_t i = 1; i < v.size(); ++i) {
    EXPECT_EQ(AcGePoint2d(v[i].from[0], v[i].from[1]), AcGePoint2d(v[i - 1].to[0], v[i - 1].to[1]));
  }

  // Kept (Enter); "Couleur" seven times comes back to the same colour; "Supprimer" nearest to
  // the inner element removes nothing, nearest to the last one removes it.
  host.answers({"", "C", "C", "C", "C", "C", "C", "C", "S", "120,30", "S", "151,120", "Q"});
  ASSERT_EQ(construireInteractif(axe), 1);
  EXPECT_EQ(host.pendingAnswers(), 0u);
  ASSERT_EQ(axe.nbElements(), 2);
  EXPECT_EQ(vecteurs().front().color, couleur);
  EXPECT_LE(AcGePoint2d(vecteurs().back().to[0], vecteurs().back().to[1]).distanceTo(AcGePoint2d(150, 50)), 1e-9);

  // One more "Couleur": the next colour, kept for the next use of the builder.
  host.answers({"Non", "C", "Q"});
  ASSERT_EQ(construireInteractif(axe), 1);
  EXPECT_EQ(vecteurs().front().color, couleur % 7 + 1);
  host.answers({"n", "R", "Q"});
  ASSERT_EQ(construireInteractif(axe), 1);
  EXPECT_EQ(vecteurs().front().color, couleur % 7 + 1);

  // Escape at the question ends with 0 and keeps the alignment; "Oui" empties it, and a later
  // Escape keeps what was added since.
  host.answers({"*cancel*"});
  EXPECT_EQ(construireInteractif(axe), 0);
  EXPECT_EQ(axe.nbElements(), 2);
  host.answers({"Oui", "75,0", "*cancel*"});
  EXPECT_EQ(construireInteractif(axe), 0);
  EXPECT_EQ(axe.nbElements(), 1);
  // Removing the only element leaves no vectors behind.
  host.answers({"", "S", "10,1", "Q"});
  ASSERT_EQ(construireInteractif(axe), 1);
  EXPECT_EQ(axe.nbElements(), 0);
  EXPECT_TRUE(vecteurs().empty());
}

// "Supprimer" takes back the pick made last, whole: a polyline's two segments together, put before
// the alignment's start; then the line picked before it; then there is nothing left to take back.
TEST_F(AlignementDessin, SupprimerTakesBackTheLastPickWhole) {
  ligne(0, 0, 100, 0);
  ligne(100, 0, 150, 0);
  polyligne({{0, 0}, {-10, 0}, {-10, 20}}, false);
  axeEnPlan axe;
  host.takeOutput();
  host.answers({"50,0", "120,0", "-10,10", "S", "S", "S", "S", "Q"});
  ASSERT_EQ(construireInteractif(axe), 1);
  EXPECT_EQ(host.pendingAnswers(), 0u);
  EXPECT_EQ(axe.nbElements(), 0);
  const std::string sortie = host.takeOutput();
  size_t depuis = 0;
  for (const char* attendu : {"\nAjouté : Polyligne (2 segments), longueur 30.000, calque 0.",
                              "\nRetiré : Polyligne (2 segments), longueur 30.000, calque 0.",
                              "\nRetiré : Droite, longueur 50.000, calque 0.", "\nRetiré : Droite, longueur 100.000, calque 0.",
                              "\nLe tracé n'a aucun élément : rien à retirer."}) {
    const size_t trouve = sortie.find(attendu, depuis);
    ASSERT_NE(trouve, std::string::npos) << attendu << "\n--- in ---\n" << sortie;
    depuis = trouve + 1;
  }
}

TEST_F(AlignementDessin, PartlyJoinedPolylineIsShownAndReported) {
  ligne(0, 0, 100, 0);
  // Its first segment joins at the start; its second then touches neither end.
  polyligne({{50, 50}, {0, 0}, {-10, -10}}, false);
  axeEnPlan axe;
  host.answers({"50,0", "25,25", "Q"});
  host.takeOutput();
  ASSERT_EQ(construireInteractif(axe), 1);
  EXPECT_EQ(axe.nbElements(), 2);
  EXPECT_NE(host.takeOutput().find("\nPolyligne raccordée en partie : 1 segment(s) ajouté(s)"), std::string::npos);
  const std::vector<zr::ed::TransientVector> v = vecteurs();
  ASSERT_FALSE(v.empty());
  EXPECT_EQ(AcGePoint2d(v.front().from[0], v.front().from[1]), AcGePoint2d(50, 50));
}

TEST_F(AlignementDessin, EachPickIsToldWithWhatMakesItDoubtful) {
  ligne(0, 0, 100, 0);
  // The clothoid annotations' layer; a polyline on it, then a line going back over it.
  AcDbObjectId infos;
  ASSERT_EQ(getOrCreateLayer("Infos_Alignements", &infos, 7), Acad::eOk);
  auto* p = new AcDbPolyline();
  p->addVertexAt(0, AcGePoint2d(100, 0));
  p->addVertexAt(1, AcGePoint2d(130, 0));
  p->addVertexAt(2, AcGePoint2d(130, 40));
  p->setLayer(infos);
  ajouter(p);
  ligne(130, 40, 130, -20);
  ligne(500, 500, 600, 500);
  axeEnPlan axe;
  host.takeOutput();
  int refus = -1;
  host.answers({"50,0", "115,0", "130,-10", "550,500", "Q"});
  ASSERT_EQ(construireInteractif(axe, &refus), 1);
  EXPECT_EQ(refus, 1);
  const std::string sortie = host.takeOutput();
  size_t depuis = 0;
  for (const char* ligneAttendue :
       {"\nAjouté : Droite, longueur 100.000, calque 0.",
        "\nAjouté : Polyligne (2 segments), longueur 70.000, calque Infos_Alignements.",
        "\nAttention : le calque Infos_Alignements porte les annotations des clothoïdes, pas l'axe ; Supprimer "
        "retire l'élément pris en dernier.",
        "\nAttention : 1 angle(s) entre deux droites sans courbe pour les raccorder (le premier en 130.000,0.000, "
        "déviation 100.0000 gr).",
        "\nAjouté : Droite, longueur 60.000, calque 0.",
        "\nAttention : cet élément chevauche le tracé déjà pris ; Supprimer retire l'élément pris en dernier.",
        "\nElément refusé", "\nTracé en plan : 4 élément(s), longueur totale 230.000."}) {
    const size_t trouve = sortie.find(ligneAttendue, depuis);
    ASSERT_NE(trouve, std::string::npos) << ligneAttendue << "\n--- in ---\n" << sortie;
    depuis = trouve + 1;
  }
  // Only those two picks are doubtful: the polyline twice (its layer, its corner).
  size_t attentions = 0;
  for (size_t i = sortie.find("Attention"); i != std::string::npos; i = sortie.find("Attention", i + 1)) ++attentions;
  EXPECT_EQ(attentions, 3u);
}

TEST_F(AlignementDessin, DrawnOnItsLayerInOneGroup) {
  AcDbDatabase* db = host.database();
  axeEnPlan vide;
  EXPECT_EQ(dessinerAxe(vide), 0);
  EXPECT_EQ(host.alerts(), (std::vector<std::string>{"\nAxe en plan pas encore défini"}));
  EXPECT_TRUE(db->layerId("Axe en plan").isNull());
  AcDbDictionary* groupes = nullptr;
  ASSERT_EQ(db->getGroupDictionary(groupes, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(groupes->numEntries(), 0u);
  groupes->close();

  axeEnPlan axe;
  ASSERT_EQ(axe.ajouterElement(0, 0, 100, 0, 0), 1);
  ASSERT_EQ(axe.ajouterElement(100, 0, 150, 50, -std::tan(kPi / 8)), 1);
  ASSERT_EQ(axe.raccorderElement(elementClothoide(0, 100, 100, 1, 150, 50, kPi / 2, 1)), 1);
  ASSERT_EQ(dessinerAxe(axe), 1);
  ASSERT_EQ(dessinerAxe(axe), 1);  // twice: twice the entities, two groups
  const AcDbObjectId calque = db->layerId("Axe en plan");
  ASSERT_FALSE(calque.isNull());
  {
    AcDbObjectPointer<AcDbLayerTableRecord> c(calque, AcDb::kForRead);
    EXPECT_EQ(c->color().colorIndex(), 7);
  }
  ASSERT_EQ(db->getGroupDictionary(groupes, AcDb::kForRead), Acad::eOk);
  ASSERT_EQ(groupes->numEntries(), 2u);
  for (const auto& [nom, id] : groupes->entries()) {
    AcDbObjectPointer<AcDbGroup> g(id, AcDb::kForRead);
    EXPECT_TRUE(g->isAnonymous());
    AcDbObjectIdArray ids;
    g->allEntityIds(ids);
    ASSERT_EQ(ids.length(), 3);
    std::vector<std::string> genres;
    for (AcDbObjectId e : ids) {
      AcDbObjectPointer<AcDbEntity> entite(e, AcDb::kForRead);
      EXPECT_EQ(entite->layerId(), calque);
      genres.push_back(entite->isA()->dxfName());
    }
    EXPECT_EQ(genres, (std::vector<std::string>{"LINE", "ARC", "LWPOLYLINE"}));
    // Each entity gives back its element; the arc, drawn counter-clockwise, runs back.
    for (int i = 0; i < 3; ++i) {
      ads_name n;
      acdbGetAdsName(n, ids[i]);
      elementAxePlan lu;
      ASSERT_EQ(elementDepuisEntite(lu, n), 1);
      if (i == 1) lu.inverser();
      EXPECT_LE(debut(lu).distanceTo(debut(*axe.getElement(i))), 1e-9) << i;
      EXPECT_LE(fin(lu).distanceTo(fin(*axe.getElement(i))), 1e-9) << i;
      EXPECT_NEAR(surElement(lu, 30).direction, surElement(*axe.getElement(i), 30).direction, 1e-9) << i;
      EXPECT_NEAR(lu.longueur(), axe.getElement(i)->longueur(), 1e-9) << i;
    }
  }
  groupes->close();
}

}  // namespace
