// Every count and number the DXF writer puts in a 16-bit group: the database refuses what the
// group cannot hold, the largest value it can hold is written as it is and read back, and the
// filer itself refuses a value beyond 16 bits rather than cutting it down.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "db/dbdatabase.h"
#include "db/dbdict.h"
#include "db/dbents.h"
#include "db/dbpoly.h"
#include "db/dbspline.h"
#include "db/dbsymtb.h"
#include "db/dbxrecord.h"
#include "db/rbfiler.h"
#include "dxf/dxfdocument.h"

namespace zr::dxf {
namespace {

constexpr int kMax = 32767;

// Appends the entity to model space, left open for write when asked.
AcDbObjectId ajouter(AcDbDatabase& db, AcDbEntity* e, bool ouvert = false) {
  AcDbBlockTableRecord* ms = nullptr;
  EXPECT_EQ(acdbOpenObject(ms, db.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
  AcDbObjectId id;
  EXPECT_EQ(ms->appendAcDbEntity(id, e), Acad::eOk);
  ms->close();
  if (!ouvert) e->close();
  return id;
}

// The value of group `code` in the first object whose subclass marker (100) is `marqueur` (and
// whose name, group 2, is `nom` when given), as the file's text holds it; "" when there is none.
std::string valeurDansLeFichier(const std::string& texte, const std::string& marqueur, int code,
                                const std::string& nom = "") {
  std::istringstream in(texte);
  std::string c, v, nomObjet;
  bool dedans = false;
  while (std::getline(in, c) && std::getline(in, v)) {
    const int groupe = std::stoi(c);
    if (groupe == 0) {
      dedans = false;
      nomObjet.clear();
    }
    if (groupe == 2 && nomObjet.empty()) nomObjet = v;
    if (groupe == 100) dedans = dedans || (v == marqueur && (nom.empty() || nomObjet == nom));
    else if (dedans && groupe == code) return v;
  }
  return "";
}

// A polyface mesh of `sommets` vertices and `faces` triangles over them; false when the
// database refuses a vertex or a face.
bool maillage(AcDbDatabase& db, int sommets, int faces) {
  auto* m = new AcDbPolyFaceMesh();
  ajouter(db, m, /*ouvert=*/true);
  bool tout = true;
  for (int i = 0; i < sommets; ++i) {
    auto* v = new AcDbPolyFaceMeshVertex(AcGePoint3d(i % 181, i / 181, 0));
    if (m->appendVertex(v) == Acad::eOk) v->close();
    else {
      delete v;
      tout = false;
    }
  }
  for (int i = 0; i < faces; ++i) {
    auto* f = new AcDbFaceRecord(1, 2, 3, 0);
    if (m->appendFaceRecord(f) == Acad::eOk) f->close();
    else {
      delete f;
      tout = false;
    }
  }
  m->close();
  return tout;
}

// A spline of degree 1 with `noeuds` knots; false when refused.
bool spline(AcDbDatabase& db, int noeuds) {
  AcGePoint3dArray points;
  AcGeDoubleArray k, poids;
  for (int i = 0; i < noeuds - 2; ++i) points.append(AcGePoint3d(i, i % 7, 0));
  k.append(0);
  for (int i = 0; i < noeuds - 2; ++i) k.append(i);
  k.append(noeuds - 3);
  auto s = std::make_unique<AcDbSpline>();
  if (s->setNurbsData(1, false, false, false, points, k, poids, 0, 0) != Acad::eOk) return false;
  ajouter(db, s.release());
  return true;
}

// A spline through `n` fit points; false when refused.
bool splineAjustee(AcDbDatabase& db, int n) {
  AcGePoint3dArray points;
  for (int i = 0; i < n; ++i) points.append(AcGePoint3d(i, i % 5, 0));
  auto s = std::make_unique<AcDbSpline>();
  if (s->setFitData(points, 1, 0.0, AcGeVector3d(), AcGeVector3d()) != Acad::eOk) return false;
  ajouter(db, s.release());
  return true;
}

struct Cas {
  const char* groupe;
  const char* marqueur;  // the subclass holding the group in the file
  int code;
  int plusGrand;  // the largest value the database takes
  // Builds the object with that value in the drawing; false when the database refuses it.
  std::function<bool(AcDbDatabase&, int)> construire;
};

TEST(Counts16, EveryCountTheWriterPutsOnSixteenBitsIsTakenWholeOrRefused) {
  const Cas cas[] = {
      {"polyface vertices", "AcDbPolyFaceMesh", 71, kMax, [](AcDbDatabase& db, int n) { return maillage(db, n, 1); }},
      {"polyface faces", "AcDbPolyFaceMesh", 72, kMax, [](AcDbDatabase& db, int n) { return maillage(db, 3, n); }},
      {"spline knots", "AcDbSpline", 72, kMax, spline},
      // Fit points are interpolated, 2001 at most: well within the group.
      {"spline fit points", "AcDbSpline", 74, 2001, splineAjustee},
      {"grid columns", "AcDbMInsertBlock", 70, kMax,
       [](AcDbDatabase& db, int n) {
         auto g = std::make_unique<AcDbMInsertBlock>();
         if (g->setColumns(static_cast<uint16_t>(n)) != Acad::eOk) return false;
         AcDbBlockTable* blocs = nullptr;
         db.getBlockTable(blocs, AcDb::kForWrite);
         auto* b = new AcDbBlockTableRecord();
         b->setName("B");
         AcDbObjectId bloc;
         blocs->add(bloc, b);
         b->close();
         blocs->close();
         g->setBlockTableRecord(bloc);
         ajouter(db, g.release());
         return true;
       }},
      {"attribute field length", "AcDbAttributeDefinition", 73, kMax,
       [](AcDbDatabase& db, int n) {
         auto a = std::make_unique<AcDbAttributeDefinition>(AcGePoint3d(0, 0, 0), "x", "ETIQ", "?", db.textstyle());
         if (a->setFieldLength(n) != Acad::eOk) return false;
         ajouter(db, a.release());
         return true;
       }},
      {"viewport number", "AcDbViewport", 69, kMax,
       [](AcDbDatabase& db, int n) {
         auto v = std::make_unique<AcDbViewport>();
         if (v->setNumber(n) != Acad::eOk) return false;
         AcDbBlockTableRecord* ps = nullptr;
         acdbOpenObject(ps, db.paperSpaceId(), AcDb::kForWrite);
         AcDbObjectId id;
         AcDbViewport* vue = v.release();
         ps->appendAcDbEntity(id, vue);
         ps->close();
         vue->close();
         return true;
       }},
      {"xrecord cloning", "AcDbXrecord", 280, kMax,
       [](AcDbDatabase& db, int n) {
         auto x = std::make_unique<AcDbXrecord>();
         if (x->setMergeStyle(n) != Acad::eOk) return false;
         AcDbDictionary* nod = nullptr;
         db.getNamedObjectsDictionary(nod, AcDb::kForWrite);
         AcDbObjectId id;
         AcDbXrecord* record = x.release();
         nod->setAt("COMPTE", record, id);
         nod->close();
         record->close();
         return true;
       }},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.groupe);
    AcDbDatabase refus;
    EXPECT_FALSE(c.construire(refus, c.plusGrand + 1));
    AcDbDatabase db;
    ASSERT_TRUE(c.construire(db, c.plusGrand));
    std::string texte, message;
    ASSERT_EQ(writeDxfText(&db, texte, message), Acad::eOk) << message;
    EXPECT_EQ(valeurDansLeFichier(texte, c.marqueur, c.code), std::to_string(c.plusGrand));
    AcDbDatabase relu(false);
    ASSERT_EQ(readDxfText(texte, &relu, message), Acad::eOk) << message;
    std::string encore;
    ASSERT_EQ(writeDxfText(&relu, encore, message), Acad::eOk) << message;
    EXPECT_EQ(valeurDansLeFichier(encore, c.marqueur, c.code), std::to_string(c.plusGrand));
  }
}

TEST(Counts16, ALinetypeKeepsItsDashesWhenAskedForMoreThanTheFileCounts) {
  AcDbLinetypeTableRecord lt;
  lt.setNumDashes(4);
  lt.setNumDashes(kMax + 1);
  EXPECT_EQ(lt.numDashes(), 4);
  lt.setNumDashes(kMax);
  EXPECT_EQ(lt.numDashes(), kMax);
}

// The table's count is an advisory maximum: beyond 32767 records it says 32767, and every
// record is read back.
TEST(Counts16, ATableOfMoreRecordsThanSixteenBitsCountSaysTheLargestAndKeepsThemAll) {
  AcDbDatabase db;
  AcDbLayerTable* calques = nullptr;
  ASSERT_EQ(db.getLayerTable(calques, AcDb::kForWrite), Acad::eOk);
  for (int i = 0; i < kMax + 1; ++i) {
    auto* rec = new AcDbLayerTableRecord();
    std::string nom = "C";
    nom += std::to_string(i);
    rec->setName(nom.c_str());
    ASSERT_EQ(calques->add(rec), Acad::eOk);
    rec->close();
  }
  calques->close();
  std::string texte, message;
  ASSERT_EQ(writeDxfText(&db, texte, message), Acad::eOk) << message;
  EXPECT_EQ(valeurDansLeFichier(texte, "AcDbSymbolTable", 70, "LAYER"), "32767");
  AcDbDatabase relu(false);
  ASSERT_EQ(readDxfText(texte, &relu, message), Acad::eOk) << message;
  ASSERT_EQ(relu.getLayerTable(calques, AcDb::kForRead), Acad::eOk);
  EXPECT_TRUE(calques->has("C32767"));
  calques->close();
}

TEST(Counts16, TheFilerRefusesAValueBeyondSixteenBits) {
  AcDbDatabase db;
  zr::db::ResbufFiler filer(AcDbDxfFiler::kFileFiler, &db);
  EXPECT_EQ(filer.writeInt16(70, -32768), Acad::eOk);
  EXPECT_EQ(filer.writeInt16(70, 32767), Acad::eOk);
  EXPECT_EQ(filer.writeInt16(71, 32768), Acad::eOutOfRange);
  EXPECT_EQ(filer.filerStatus(), Acad::eOutOfRange);
  EXPECT_NE(filer.errorMessage().find("32768"), std::string::npos);
  // Flags keep their bits.
  zr::db::ResbufFiler drapeaux(AcDbDxfFiler::kFileFiler, &db);
  EXPECT_EQ(drapeaux.writeUInt16(70, 0xFFFF), Acad::eOk);
}

}  // namespace
}  // namespace zr::dxf
