// The editor on a real drawing database: picks and selections through the database's entities,
// header system variables, the UNDO, LAYER and PFACE host commands and AcEdJig::append.
#include <gtest/gtest.h>

#include <set>

#include "db/dbents.h"
#include "db/dbpl.h"
#include "db/dbpoly.h"
#include "db/dbspline.h"
#include "db/dbsymtb.h"
#include "db/entlist.h"
#include "ed/hostcommandsinternal.h"
#include "ed/sysvarsinternal.h"
#include "editor_db_fixture.h"

namespace zr::ed::test {
namespace {

class EditorOnDatabase : public EditorDbTest {
 protected:
  void SetUp() override {
    EditorDbTest::SetUp();
    registerDatabaseCommands();
    // A diagonal line on layer MNT, a circle and a text.
    ASSERT_EQ(acedCommand(RTSTR, "_.LAYER", RTSTR, "_New", RTSTR, "MNT", RTSTR, "", 0), RTNORM);
    auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 10, 0));
    line->setDatabaseDefaults(db);
    ASSERT_EQ(line->setLayer("MNT"), Acad::eOk);
    lineId = add(line);
    circleId = add(new AcDbCircle(AcGePoint3d(50, 50, 0), AcGeVector3d(0, 0, 1), 2));
    textId = add(new AcDbText(AcGePoint3d(20, 0, 0), "Point 12", AcDbObjectId(), 2.5));
  }
  AcDbObjectId add(AcDbEntity* ent) {
    if (ent->database() == nullptr) ent->setDatabaseDefaults(db);
    AcDbBlockTableRecord* ms = nullptr;
    EXPECT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    EXPECT_EQ(ms->appendAcDbEntity(id, ent), Acad::eOk);
    ms->close();
    ent->close();
    return id;
  }

  std::set<AcDbObjectId> take(int st, ads_name ss) {
    std::set<AcDbObjectId> ids;
    if (st != RTNORM) return ids;
    long n = 0;
    acedSSLength(ss, &n);
    for (long i = 0; i < n; ++i) {
      ads_name e;
      acedSSName(ss, i, e);
      AcDbObjectId id;
      acdbGetObjectId(id, e);
      ids.insert(id);
    }
    acedSSFree(ss);
    return ids;
  }

  AcDbObjectId lineId, circleId, textId;
};

TEST_F(EditorOnDatabase, SelectionsFollowTheEntitiesGeometry) {
  ads_name ss;
  resbuf* mnt = acutBuildList(8, "mnt", 0);
  EXPECT_EQ(take(acedSSGet("X", nullptr, nullptr, mnt, ss), ss), std::set<AcDbObjectId>{lineId});
  acutRelRb(mnt);
  // The empty corner of the diagonal line's box: a crossing there misses the line itself.
  const double a[3] = {7, 0, 0}, b[3] = {10, 2, 0};
  EXPECT_EQ(acedSSGet("C", a, b, nullptr, ss), RTERROR);
  const double c[3] = {4, 4, 0}, d[3] = {6, 5, 0};
  EXPECT_EQ(take(acedSSGet("C", c, d, nullptr, ss), ss), std::set<AcDbObjectId>{lineId});
  const double lo[3] = {-1, -1, 0}, hi[3] = {60, 60, 0};
  EXPECT_EQ(take(acedSSGet("W", lo, hi, nullptr, ss), ss),
            (std::set<AcDbObjectId>{lineId, circleId, textId}));
  EXPECT_EQ(take(acedSSGet("L", nullptr, nullptr, nullptr, ss), ss), std::set<AcDbObjectId>{textId});
}

// A subclass marker in a filter names a class and everything derived from it: "AcDbCurve" takes
// lines, arcs, circles, polylines of both kinds and splines, but no text; "AcDbLine" only lines.
// The vertices of the 3D polyline are never selected on their own.
TEST_F(EditorOnDatabase, SubclassMarkerFiltersMatchTheClassAncestry) {
  const AcDbObjectId arcId = add(new AcDbArc(AcGePoint3d(0, 0, 0), 5, 0, 1));
  auto* pl = new AcDbPolyline();
  pl->addVertexAt(0, AcGePoint2d(0, 0));
  pl->addVertexAt(1, AcGePoint2d(5, 0));
  const AcDbObjectId plId = add(pl);
  const AcDbObjectId poly3dId = add(new AcDb3dPolyline(AcDb::k3dSimplePoly, AcGePoint3dArray{{0, 0, 0}, {1, 1, 1}}));
  const AcDbObjectId splineId = add(new AcDbSpline(3, false, false, false,
                                                   AcGePoint3dArray{{0, 0, 0}, {1, 2, 0}, {3, 2, 0}, {4, 0, 0}},
                                                   AcGeDoubleArray{}, AcGeDoubleArray{}));
  ads_name ss;
  struct Cas {
    resbuf* filtre;
    std::set<AcDbObjectId> attendus;
  } cas[] = {
      {acutBuildList(100, "AcDbCurve", 0), {lineId, circleId, arcId, plId, poly3dId, splineId}},
      {acutBuildList(-4, "<OR", 100, "AcDbCurve", -4, "OR>", 0), {lineId, circleId, arcId, plId, poly3dId, splineId}},
      {acutBuildList(100, "AcDbLine", 0), {lineId}},
      {acutBuildList(-4, "<NOT", 100, "AcDbCurve", -4, "NOT>", 0), {textId}},
      {acutBuildList(100, "acdbc*", 0), {lineId, circleId, arcId, plId, poly3dId, splineId}},
  };
  for (Cas& c : cas) {
    EXPECT_EQ(take(acedSSGet("X", nullptr, nullptr, c.filtre, ss), ss), c.attendus);
    acutRelRb(c.filtre);
  }
}

TEST_F(EditorOnDatabase, PicksByPointAndHandle) {
  ads_name e;
  ads_point p;
  AcDbObjectId id;
  Console::instance().queue("5,6");  // one unit off the line, inside the pick box of 3
  ASSERT_EQ(acedEntSel("", e, p), RTNORM);
  acdbGetObjectId(id, e);
  EXPECT_EQ(id, lineId);
  Console::instance().queue("52,50.5");  // on the circle
  ASSERT_EQ(acedEntSel("", e, p), RTNORM);
  acdbGetObjectId(id, e);
  EXPECT_EQ(id, circleId);
  Console::instance().queue("50,50");  // the centre is two units from the circle
  ASSERT_EQ(acedEntSel("", e, p), RTNORM);
  Console::instance().queue("30,30");
  EXPECT_EQ(acedEntSel("", e, p), RTERROR);
  char handle[32];
  textId.handle().getIntoAsciiBuffer(handle);
  Console::instance().queue(std::string("#") + handle);
  ASSERT_EQ(acedEntSel("", e, p), RTNORM);
  acdbGetObjectId(id, e);
  EXPECT_EQ(id, textId);
}

// A terrain model's mesh and faces are picked on their edges: a point inside them picks what
// lies there. At equal distance the first in drawing order is picked.
TEST_F(EditorOnDatabase, PicksChooseWhatLiesNearestNotTheMeshAroundIt) {
  auto* mesh = new AcDbPolyFaceMesh();
  const AcDbObjectId meshId = add(mesh);
  ASSERT_EQ(acdbOpenObject(mesh, meshId, AcDb::kForWrite), Acad::eOk);
  for (const auto& p : {AcGePoint3d(-100, -100, 0), AcGePoint3d(100, -100, 0), AcGePoint3d(-100, 100, 0)}) {
    auto* v = new AcDbPolyFaceMeshVertex(p);
    ASSERT_EQ(mesh->appendVertex(v), Acad::eOk);
    v->close();
  }
  auto* f = new AcDbFaceRecord(1, 2, 3, 0);
  ASSERT_EQ(mesh->appendFaceRecord(f), Acad::eOk);
  f->close();
  mesh->close();
  const AcDbObjectId faceId = add(new AcDbFace(AcGePoint3d(-50, -50, 0), AcGePoint3d(60, -50, 0),
                                               AcGePoint3d(60, 60, 0), AcGePoint3d(-50, 60, 0)));
  add(new AcDbLine(AcGePoint3d(0, 10, 0), AcGePoint3d(10, 0, 0)));  // crosses the first at (5, 5)
  struct Case {
    const char* where;
    AcDbObjectId expected;
  };
  const Case cases[] = {
      {"2,2.5", lineId},      // half a unit off the line, inside the mesh and the face
      {"-100,20", meshId},    // on the mesh's edge
      {"60,20", faceId},      // on the face's edge
      {"5,5", lineId},        // on both lines: the first drawn
      {"52,50.5", circleId},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    Console::instance().queue(c.where);
    ads_name e;
    ads_point p;
    ASSERT_EQ(acedEntSel("", e, p), RTNORM);
    AcDbObjectId id;
    acdbGetObjectId(id, e);
    EXPECT_EQ(id, c.expected);
  }
}

// An entity prompt takes a LISP expression that gives an entity name; another answer is asked
// again with the forms an answer may take.
TEST_F(EditorOnDatabase, EntityPromptsTakeExpressionsGivingAnEntity) {
  ads_name e;
  ads_point p;
  AcDbObjectId id;
  Console::instance().queue("(entlast)");
  ASSERT_EQ(acedEntSel("", e, p), RTNORM);
  acdbGetObjectId(id, e);
  EXPECT_EQ(id, textId);
  output();
  for (const char* wrong : {"(+ 1 2)", "(ssget \"X\")", "(car nil", "Tout"}) Console::instance().queue(wrong);
  Console::instance().queue("(handent \"" + handleText(circleId) + "\")");
  ASSERT_EQ(acedEntSel("", e, p), RTNORM);
  acdbGetObjectId(id, e);
  EXPECT_EQ(id, circleId);
  const std::string said = output();
  EXPECT_NE(said.find("l'expression donne 3, ni un nom d'entité ni un jeu de sélection"), std::string::npos) << said;
  EXPECT_NE(said.find("l'expression donne 3 entités au lieu d'une"), std::string::npos) << said;
  EXPECT_NE(said.find("une poignée (#2F) ou une expression LISP donnant une entité ((entlast))"), std::string::npos)
      << said;
}

TEST_F(EditorOnDatabase, HeaderVariablesLiveInTheDatabase) {
  resbuf v{};
  v.restype = RTSTR;
  v.resval.rstring = const_cast<char*>("MNT");
  ASSERT_EQ(acedSetVar("CLAYER", &v), RTNORM);
  EXPECT_EQ(db->clayer(), db->layerId("MNT"));
  EXPECT_EQ(sysVarString("CLAYER"), "MNT");
  v.resval.rstring = const_cast<char*>("ABSENT");
  EXPECT_EQ(acedSetVar("CLAYER", &v), RTERROR);
  resbuf s{};
  s.restype = RTSHORT;
  s.resval.rint = 3;
  ASSERT_EQ(acedSetVar("CECOLOR", &s), RTNORM);
  EXPECT_EQ(db->cecolor().colorIndex(), 3);
  s.resval.rint = 256;
  ASSERT_EQ(acedSetVar("CECOLOR", &s), RTNORM);
  EXPECT_EQ(sysVarString("CECOLOR"), "BYLAYER");
  resbuf r{};
  r.restype = RTREAL;
  r.resval.rreal = 0.35;
  ASSERT_EQ(acedSetVar("TEXTSIZE", &r), RTNORM);
  EXPECT_DOUBLE_EQ(db->textsize(), 0.35);
  r.resval.rreal = -1;
  EXPECT_EQ(acedSetVar("TEXTSIZE", &r), RTERROR);
}

TEST_F(EditorOnDatabase, LayerUndoAndPfaceCommands) {
  ASSERT_EQ(acedCommand(RTSTR, "_.LAYER", RTSTR, "_Make", RTSTR, "PMESH", RTSTR, "_ON", RTSTR,
                        "PMESH", RTSTR, "_THAW", RTSTR, "PMESH", RTSTR, "_UNLOCK", RTSTR, "PMESH",
                        RTSTR, "", 0),
            RTNORM);
  EXPECT_FALSE(hostCommandActive());
  EXPECT_EQ(db->clayer(), db->layerId("PMESH"));
  ASSERT_EQ(acedCommand(RTSTR, "_.LAYER", RTSTR, "_OFF", RTSTR, "p*,mnt", RTSTR, "", 0), RTNORM);
  AcDbLayerTableRecord* rec = nullptr;
  ASSERT_EQ(acdbOpenObject(rec, db->layerId("MNT"), AcDb::kForRead), Acad::eOk);
  EXPECT_TRUE(rec->isOff());
  rec->close();
  EXPECT_EQ(acedCommand(RTSTR, "_.LAYER", RTSTR, "_Set", RTSTR, "ABSENT", 0), RTERROR);
  // The French words the prompt shows, whole or by their capitals; "C" is Créer there, while
  // "_C" is the English COLOR.
  // Each row changes one thing of layer TRAVAUX (or the current layer) from the row before.
  struct Mot {
    std::vector<const char*> answers;
    bool off, frozen, locked;
    int colour;
    const char* current;
  };
  const Mot mots[] = {
      {{"Nouveau", "TRAVAUX"}, false, false, false, 7, "PMESH"},
      {{"IN", "TRAVAUX"}, true, false, false, 7, "PMESH"},
      {{"ac", "TRAVAUX"}, false, false, false, 7, "PMESH"},
      {{"G", "TRAVAUX"}, false, true, false, 7, "PMESH"},
      {{"libérer", "TRAVAUX"}, false, false, false, 7, "PMESH"},
      {{"v", "TRAVAUX"}, false, false, true, 7, "PMESH"},
      {{"dé", "TRAVAUX"}, false, false, false, 7, "PMESH"},
      {{"CO", "5", "TRAVAUX"}, false, false, false, 5, "PMESH"},
      {{"_C", "4", "TRAVAUX"}, false, false, false, 4, "PMESH"},
      {{"c", "NEUF"}, false, false, false, 4, "NEUF"},
      {{"d", "TRAVAUX"}, false, false, false, 4, "TRAVAUX"},
      {{"Définir", "PMESH"}, false, false, false, 4, "PMESH"},
  };
  for (const Mot& m : mots) {
    SCOPED_TRACE(m.answers.front());
    resbuf* args = acutBuildList(RTSTR, "_.LAYER", 0);
    resbuf* last = args;
    for (const char* a : m.answers) last = last->rbnext = acutBuildList(RTSTR, a, 0);
    last->rbnext = acutBuildList(RTSTR, "", 0);
    ASSERT_EQ(acedCmd(args), RTNORM);
    acutRelRb(args);
    EXPECT_FALSE(hostCommandActive());
    AcDbLayerTableRecord* travaux = nullptr;
    ASSERT_EQ(acdbOpenObject(travaux, db->layerId("TRAVAUX"), AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(travaux->isOff(), m.off);
    EXPECT_EQ(travaux->isFrozen(), m.frozen);
    EXPECT_EQ(travaux->isLocked(), m.locked);
    EXPECT_EQ(travaux->color().colorIndex(), m.colour);
    travaux->close();
    EXPECT_EQ(db->clayer(), db->layerId(m.current));
  }
  // A word the prompt does not show is refused.
  EXPECT_EQ(acedCommand(RTSTR, "_.LAYER", RTSTR, "Zut", 0), RTERROR);
  EXPECT_FALSE(hostCommandActive());

  // A tetrahedron, each vertex and each face number sent by its own call.
  ASSERT_EQ(acedCommand(RTSTR, "_UNDO", RTSTR, "_GROUP", 0), RTNORM);
  ASSERT_EQ(acedCommand(RTSTR, "_.PFACE", 0), RTNORM);
  const double v[4][3] = {{0, 0, 0}, {10, 0, 0}, {0, 10, 0}, {0, 0, 10}};
  for (const auto& p : v) ASSERT_EQ(acedCommand(RT3DPOINT, p, 0), RTNORM);
  ASSERT_EQ(acedCommand(RTSTR, "", 0), RTNORM);
  const int faces[4][3] = {{1, 2, 3}, {1, 2, 4}, {2, 3, 4}, {1, 3, -4}};
  for (const auto& f : faces) {
    for (int n : f) ASSERT_EQ(acedCommand(RTSHORT, n, 0), RTNORM);
    ASSERT_EQ(acedCommand(RTSTR, "", 0), RTNORM);
  }
  ASSERT_EQ(acedCommand(RTSTR, "", 0), RTNORM);
  EXPECT_FALSE(hostCommandActive());
  ASSERT_EQ(acedCommand(RTSTR, "_UNDO", RTSTR, "_END", 0), RTNORM);
  ads_name last;
  ASSERT_EQ(acdbEntLast(last), RTNORM);
  AcDbObjectId meshId;
  acdbGetObjectId(meshId, last);
  AcDbPolyFaceMesh* mesh = nullptr;
  ASSERT_EQ(acdbOpenObject(mesh, meshId, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(mesh->numVertices(), 4);
  EXPECT_EQ(mesh->numFaces(), 4);
  EXPECT_STREQ(mesh->layer(), "PMESH");
  mesh->close();
  // One undo step takes the whole group back.
  ASSERT_EQ(acedCommand(RTSTR, "_UNDO", RTSHORT, 1, 0), RTNORM);
  ads_name after;
  ASSERT_EQ(acdbEntLast(after), RTNORM);
  AcDbObjectId afterId;
  acdbGetObjectId(afterId, after);
  EXPECT_EQ(afterId, textId);
  // A face naming a vertex that does not exist is refused.
  EXPECT_EQ(acedCommand(RTSTR, "_.PFACE", RT3DPOINT, v[0], RT3DPOINT, v[1], RT3DPOINT, v[2],
                        RTSTR, "", RTSHORT, 9, 0),
            RTERROR);
}

TEST_F(EditorOnDatabase, JigAppendsItsEntityToModelSpace) {
  class LineJig : public AcEdJig {
   public:
    LineJig() : line(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0))) {}
    DragStatus sampler() override { return acquirePoint(end, AcGePoint3d(0, 0, 0)); }
    bool update() override { return line->setEndPoint(end) == Acad::eOk; }
    AcDbEntity* entity() const override { return line; }
    AcDbLine* line;
    AcGePoint3d end;
  } jig;
  Console::instance().queue("3,4");
  ASSERT_EQ(jig.drag(), AcEdJig::kNormal);
  const AcDbObjectId id = jig.append();
  ASSERT_FALSE(id.isNull());
  AcDbLine* line = nullptr;
  ASSERT_EQ(acdbOpenObject(line, id, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(line->endPoint().x, 3);
  EXPECT_EQ(line->ownerId(), db->modelSpaceId());
  line->close();
}

}  // namespace
}  // namespace zr::ed::test
