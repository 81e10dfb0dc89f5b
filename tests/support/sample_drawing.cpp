// The sample drawing: one of each entity kind, xrecords, extended data, groups, a block with
// attributes.
#include "sample_drawing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace zr::test {

namespace {

// Opens the block table record named by `space` for writing, or model space when `space` is null,
// appends `ent` and closes the record. Each step is checked with a gtest expectation rather than
// an assertion, so a failure is reported and the build goes on. `ent` is not closed here.
AcDbObjectId append(AcDbDatabase* db, AcDbEntity* ent, AcDbObjectId space = AcDbObjectId()) {
  AcDbBlockTableRecord* btr = nullptr;
  EXPECT_EQ(acdbOpenObject(btr, space.isNull() ? db->modelSpaceId() : space, AcDb::kForWrite), Acad::eOk);
  AcDbObjectId id;
  EXPECT_EQ(btr->appendAcDbEntity(id, ent), Acad::eOk);
  btr->close();
  return id;  // left open: the caller may add sub-objects, then closes
}

// Appends `ent` with `append` and closes it at once, for entities that need no sub-objects
// (vertices, faces, attributes) added after they become database-resident.
AcDbObjectId addClosed(AcDbDatabase* db, AcDbEntity* ent, AcDbObjectId space = AcDbObjectId()) {
  AcDbObjectId id = append(db, ent, space);
  ent->close();
  return id;
}

}  // namespace

resbuf* sampleXrecordChain(AcDbObjectId owner) {
  // Only the first six bytes are given; aggregate initialisation makes the other 194 zero.
  static const unsigned char bytes[200] = {0, 1, 2, 0xFF, 0x80, 0x7F};
  ads_name ownerName;
  // The 330 group takes an ads_name, so the owner's id is converted first.
  acdbGetAdsName(ownerName, owner);
  // Each group code is followed by its value, and the 0 ends the list. The 330 owner reference
  // sits between the two 102 control strings. The 92 group announces the 200 binary bytes that the
  // 310 chunks appended below carry.
  resbuf* chain = acutBuildList(300, "Données de l'axe é", 90, 123456789, 91, -7, 70, 3, 280, 1, 40, 12.5,
                                10, (const ads_real[3]){1.5, -2.25, 100.0}, 102, "{", 330, ownerName, 102, "}", 92, 200, 0);
  // 200 bytes: one full 127-byte chunk and a 73-byte one.
  resbuf* tail = chain;
  while (tail->rbnext != nullptr) tail = tail->rbnext;
  // Traced: off 0 gives n 127, off 127 gives n 73, and off 254 ends the loop. Each chunk gets its
  // own malloc'd copy of its slice of `bytes` and is linked at the tail, so the chunks keep their
  // order.
  for (int off = 0; off < 200; off += 127) {
    resbuf* chunk = acutNewRb(310);
    const int n = std::min(127, 200 - off);
    chunk->resval.rbinary.clen = short(n);
    chunk->resval.rbinary.buf = static_cast<char*>(std::malloc(size_t(n)));
    std::memcpy(chunk->resval.rbinary.buf, bytes + off, size_t(n));
    tail->rbnext = chunk;
    tail = chunk;
  }
  return chain;
}

resbuf* sampleXData(AcDbObjectId handleOf) {
  char hex[17];
  // The handle is written as ASCII hex. The 17 chars hold up to 16 digits and the terminator.
  handleOf.handle().getIntoAsciiBuffer(hex);
  // Two sections, each opened by a 1001 application name. Both names are registered in
  // buildSampleDrawing before the line's setXData uses this chain. The 1002 braces enclose the
  // 1070 and 1071 pair, and the 1005 group carries the handle read above.
  return acutBuildList(1001, kSampleApp1, 1000, "Profil en long n°1", 1002, "{", 1070, 12, 1071, 1234567, 1002, "}",
                       1005, hex, 1010, (const ads_real[3]){10.0, 20.0, 0.5}, 1011, (const ads_real[3]){1.0, 2.0, 3.0},
                       1040, 3.14159, 1001, kSampleApp2, 1000, "clothoïde", 1070, -1, 1040, 250.0, 0);
}

SampleDrawing buildSampleDrawing(AcDbDatabase* db) {
  SampleDrawing s;
  // Registered before any extended data is set, since setXData files the data under these names.
  EXPECT_TRUE(db->registerApp(kSampleApp1));
  EXPECT_TRUE(db->registerApp(kSampleApp2));

  // A layer with a colour and a text style besides the standard ones.
  {
    // The layer must exist before the line and the trace below are put on it by name.
    AcDbLayerTable* layers = nullptr;
    EXPECT_EQ(db->getLayerTable(layers, AcDb::kForWrite), Acad::eOk);
    auto* rec = new AcDbLayerTableRecord();
    rec->setName("Pentes terrain");
    AcCmColor c;
    c.setColorIndex(3);
    rec->setColor(c);
    EXPECT_EQ(layers->add(rec), Acad::eOk);
    rec->close();
    layers->close();
  }

  auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(100, 50, 2));
  line->setLayer("Pentes terrain");
  s.line = addClosed(db, line);
  auto* ray = new AcDbRay();
  ray->setBasePoint(AcGePoint3d(5, 5, 0));
  ray->setUnitDir(AcGeVector3d(1, 1, 0));
  s.ray = addClosed(db, ray);
  auto* xline = new AcDbXline();
  xline->setBasePoint(AcGePoint3d(-5, 0, 0));
  xline->setUnitDir(AcGeVector3d(0, 1, 0));
  s.xline = addClosed(db, xline);
  // Centre, radius 5, and start and end angles of 0.25 and 2.5 radians.
  s.arc = addClosed(db, new AcDbArc(AcGePoint3d(10, 10, 0), 5.0, 0.25, 2.5));
  auto* circle = new AcDbCircle(AcGePoint3d(-20, 30, 0), AcGeVector3d(0, 0, 1), 7.5);
  circle->setColorIndex(1);
  s.circle = addClosed(db, circle);
  s.point = addClosed(db, new AcDbPoint(AcGePoint3d(1, 2, 3)));

  // A null style id, height 2.5 and rotation 0.3 radians.
  auto* text = new AcDbText(AcGePoint3d(0, -10, 0), "Échelle 1/500 : côte 12,5 m", AcDbObjectId(), 2.5, 0.3);
  text->setWidthFactor(0.8);
  s.text = addClosed(db, text);
  auto* aligned = new AcDbText(AcGePoint3d(0, -20, 0), "PK 0+100");
  aligned->setHeight(1.8);
  aligned->setHorizontalMode(AcDb::kTextCenter);
  aligned->setVerticalMode(AcDb::kTextVertMid);
  // With centre and middle modes the alignment point, not the position, places the text.
  aligned->setAlignmentPoint(AcGePoint3d(10, -20, 0));
  s.alignedText = addClosed(db, aligned);
  auto* mtext = new AcDbMText();
  mtext->setLocation(AcGePoint3d(50, 50, 0));
  // The C++ literal holds a backslash then P, MText's paragraph break, giving two paragraphs.
  mtext->setContents("Première ligne\\PDeuxième ligne");
  mtext->setTextHeight(3.0);
  s.mtext = addClosed(db, mtext);

  // The fourth corner repeats the first, so the trace has three distinct corners.
  auto* trace = new AcDbTrace(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0), AcGePoint3d(0, 10, 0), AcGePoint3d(0, 0, 0));
  AcCmColor rgb;
  rgb.setRGB(200, 120, 30);
  trace->setColor(rgb);
  trace->setLayer("Pentes terrain");
  s.trace = addClosed(db, trace);

  auto* pl = new AcDbPolyline();
  // The arguments are index, point, bulge, start width and end width.
  pl->addVertexAt(0, AcGePoint2d(0, 0), 0.0, 0.5, 0.5);
  // A bulge is tan(angle/4); tan(90°/4) = tan(22.5°) ≈ 0.41421 makes this edge a 90° arc.
  pl->addVertexAt(1, AcGePoint2d(10, 0), 0.4142135623730951, 0.5, 1.0);  // a quarter circle
  pl->addVertexAt(2, AcGePoint2d(20, 10), 0.0, 1.0, 0.0);
  pl->addVertexAt(3, AcGePoint2d(0, 10));
  pl->setClosed(true);
  pl->setElevation(12.0);
  s.lwpolyline = addClosed(db, pl);

  AcGePoint3dArray pts2d;
  for (const auto& p : {AcGePoint3d(0, 0, 0), AcGePoint3d(10, 5, 0), AcGePoint3d(20, 0, 0)}) pts2d.append(p);
  // Three vertices at elevation 5, not closed.
  s.polyline2d = addClosed(db, new AcDb2dPolyline(AcDb::k2dSimplePoly, pts2d, 5.0, false));
  {
    // Curve-fit and spline-fit polylines carry their generated vertices with their types.
    auto* fit = new AcDb2dPolyline();
    fit->setPolyType(AcDb::k2dFitCurvePoly);
    // `append` leaves the polyline open and database-resident so appendVertex can add vertices to
    // it; it is closed only after the last one.
    s.curveFit2d = append(db, fit);
    for (int i = 0; i < 3; ++i) {
      auto* v = new AcDb2dVertex(AcGePoint3d(i * 10.0, (i % 2) * 5.0, 0));
      // Only the middle vertex is flagged 1, marking it as a generated curve-fit vertex.
      if (i == 1) v->setFlags(1);
      EXPECT_EQ(fit->appendVertex(v), Acad::eOk);
      v->close();
    }
    fit->close();
    auto* spl = new AcDb2dPolyline();
    spl->setPolyType(AcDb::k2dCubicSplinePoly);
    s.splineFit2d = append(db, spl);
    // Three vertices flagged 16 then two flagged 8, following the DXF split between spline frame
    // vertices and spline-fit vertices.
    const int flags[] = {16, 16, 16, 8, 8};
    for (int i = 0; i < 5; ++i) {
      auto* v = new AcDb2dVertex(AcGePoint3d(i * 5.0, (i % 2) * 3.0, 0));
      v->setFlags(flags[i]);
      EXPECT_EQ(spl->appendVertex(v), Acad::eOk);
      v->close();
    }
    spl->close();
  }
  AcGePoint3dArray pts3d;
  for (const auto& p : {AcGePoint3d(0, 0, 0), AcGePoint3d(5, 5, 5), AcGePoint3d(10, 0, 2)}) pts3d.append(p);
  s.polyline3d = addClosed(db, new AcDb3dPolyline(AcDb::k3dSimplePoly, pts3d, true));

  AcGePoint3dArray grid;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 2; ++j) grid.append(AcGePoint3d(i * 10.0, j * 10.0, i + j));
  // Three rows by two columns. The loop above appends j fastest, so point (i, j) lies at index 2i
  // + j with z = i + j.
  s.mesh = addClosed(db, new AcDbPolygonMesh(AcDb::kSimpleMesh, 3, 2, grid));

  {
    auto* pf = new AcDbPolyFaceMesh();
    // Left open so vertices and face records can be appended, then closed at the end of the block.
    s.polyface = append(db, pf);
    for (const auto& p : {AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 1), AcGePoint3d(10, 10, 2), AcGePoint3d(0, 10, 3)}) {
      auto* v = new AcDbPolyFaceMeshVertex(p);
      EXPECT_EQ(pf->appendVertex(v), Acad::eOk);
      v->close();
    }
    // Vertex indices count from 1. The negative third index hides the edge that starts at that
    // vertex, and the 0 fourth index makes the face a triangle.
    auto* f1 = new AcDbFaceRecord(1, 2, -3, 0);
    EXPECT_EQ(pf->appendFaceRecord(f1), Acad::eOk);
    f1->close();
    auto* f2 = new AcDbFaceRecord(1, 3, 4, 0);
    EXPECT_EQ(pf->appendFaceRecord(f2), Acad::eOk);
    f2->close();
    pf->close();
  }

  // The four flags give the visibility of the four edges, so edges one and three are visible.
  s.face = addClosed(db, new AcDbFace(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0), AcGePoint3d(10, 10, 1),
                                      AcGePoint3d(0, 10, 1), true, false, true, false));

  AcGePoint3dArray cps;
  for (const auto& p : {AcGePoint3d(0, 0, 0), AcGePoint3d(5, 10, 0), AcGePoint3d(15, 10, 0), AcGePoint3d(20, 0, 0)})
    cps.append(p);
  // Degree 3, not rational, closed or periodic. The knots and weights are left empty.
  s.spline = addClosed(db, new AcDbSpline(3, false, false, false, cps, AcGeDoubleArray(), AcGeDoubleArray()));

  // The block "BORNE" with two attribute definitions, and a reference with its attributes.
  {
    AcDbBlockTable* blocks = nullptr;
    EXPECT_EQ(db->getBlockTable(blocks, AcDb::kForWrite), Acad::eOk);
    auto* borne = new AcDbBlockTableRecord();
    borne->setName("BORNE");
    borne->setComments("Borne de géomètre");
    // `add` fills s.block. The table can be closed right away because `borne` is already
    // database-resident and takes its entities directly.
    EXPECT_EQ(blocks->add(s.block, borne), Acad::eOk);
    blocks->close();
    auto* c = new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d(0, 0, 1), 0.5);
    EXPECT_EQ(borne->appendAcDbEntity(c), Acad::eOk);
    c->close();
    auto* mat = new AcDbAttributeDefinition(AcGePoint3d(1, 0, 0), "", "MAT", "Matricule", AcDbObjectId());
    mat->setHeight(1.0);
    EXPECT_EQ(borne->appendAcDbEntity(mat), Acad::eOk);
    mat->close();
    // Default value "0.00", tag ALT, prompt Altitude. MAT above has an empty default.
    auto* alt = new AcDbAttributeDefinition(AcGePoint3d(1, -1.5, 0), "0.00", "ALT", "Altitude", AcDbObjectId());
    alt->setHeight(1.0);
    alt->setInvisible(true);
    EXPECT_EQ(borne->appendAcDbEntity(alt), Acad::eOk);
    alt->close();
    borne->close();

    auto* ref = new AcDbBlockReference(AcGePoint3d(200, 100, 0), s.block);
    ref->setRotation(0.5);
    ref->setScaleFactors(AcGeVector3d(2, 2, 2));
    s.insert = append(db, ref);
    // Read after the rotation and scale are set, so each attribute is placed by the reference's
    // full transform.
    const AcGeMatrix3d m = ref->blockTransform();
    const char* values[] = {"B12", "153.27"};
    int k = 0;
    AcDbBlockTableRecord* def = nullptr;
    EXPECT_EQ(acdbOpenObject(def, s.block, AcDb::kForRead), Acad::eOk);
    // The circle fails to open as an attribute definition and is skipped. The two definitions come
    // in append order, so MAT gets "B12" and ALT "153.27".
    for (const AcDbObjectId& eid : def->entityIds()) {
      AcDbObjectPointer<AcDbAttributeDefinition> ad(eid, AcDb::kForRead);
      if (ad.openStatus() != Acad::eOk) continue;
      auto* attr = new AcDbAttribute();
      EXPECT_EQ(attr->setAttributeFromBlock(ad, m), Acad::eOk);
      attr->setTextString(values[k++]);
      EXPECT_EQ(ref->appendAttribute(attr), Acad::eOk);
      attr->close();
    }
    def->close();
    ref->close();
  }

  {
    auto* vp = new AcDbViewport();
    vp->setCenterPoint(AcGePoint3d(148.5, 105, 0));
    vp->setWidth(297);
    vp->setHeight(210);
    vp->setViewCenter(AcGePoint2d(50, 25));
    vp->setViewHeight(100);
    vp->setNumber(2);
    // Placed in paper space, unlike every other entity here.
    s.viewport = addClosed(db, vp, db->paperSpaceId());
  }

  // An xrecord in the line's extension dictionary, and extended data under two applications.
  {
    // The smart pointer closes the line at the end of the block. The extension dictionary must be
    // created before it can be opened below.
    AcDbObjectPointer<AcDbLine> l(s.line, AcDb::kForWrite);
    EXPECT_EQ(l->createExtensionDictionary(), Acad::eOk);
    resbuf* x = sampleXData(s.circle);
    EXPECT_EQ(l->setXData(x), Acad::eOk);
    acutRelRb(x);
    AcDbObjectPointer<AcDbDictionary> dict(l->extensionDictionary(), AcDb::kForWrite);
    auto* rec = new AcDbXrecord();
    // The 330 group of the xrecord names the circle.
    resbuf* chain = sampleXrecordChain(s.circle);
    EXPECT_EQ(rec->setFromRbChain(*chain), Acad::eOk);
    acutRelRb(chain);
    rec->setXlateReferences(true);
    EXPECT_EQ(dict->setAt("ZR_DONNEES", rec, s.xrecord), Acad::eOk);
    rec->close();
  }

  // A named group and an anonymous one.
  {
    AcDbDictionary* groups = nullptr;
    EXPECT_EQ(db->getGroupDictionary(groups, AcDb::kForWrite), Acad::eOk);
    // The first argument is the group's description; its name is the dictionary key "TRONCON_1".
    auto* named = new AcDbGroup("Tronçon de route", true);
    named->append(s.line);
    named->append(s.arc);
    EXPECT_EQ(groups->setAt("TRONCON_1", named, s.namedGroup), Acad::eOk);
    named->close();
    auto* anon = new AcDbGroup("", false);
    anon->append(s.circle);
    // The key "*" asks for an anonymous name; setAt fills s.anonymousGroup with the group's id.
    EXPECT_EQ(groups->setAt("*", anon, s.anonymousGroup), Acad::eOk);
    anon->close();
    groups->close();
  }
  return s;
}

}  // namespace zr::test
