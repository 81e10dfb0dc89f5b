// Block descriptions and drawings inserted as blocks.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "blocInfo.h"
#include "db/dbents.h"
#include "db/dbsymtb.h"
#include "db/entlist.h"
#include "dessinUtil.h"
#include "dossier_temporaire.h"
#include "drawing_fixture.h"

namespace {
// Adds a block record named name to the block table, optionally with a line from (0, 0) to (4, 2)
// that gives 4 by 2 extents, and closes what it opened before returning the record's id.
AcDbObjectId addBlock(AcDbDatabase* db, const char* name, bool withLine) {
  AcDbBlockTable* table = nullptr;
  // Checks use EXPECT rather than ASSERT because gtest's ASSERT macros can only appear in
  // functions returning void.
  EXPECT_EQ(db->getBlockTable(table, AcDb::kForWrite), Acad::eOk);
  auto* rec = new AcDbBlockTableRecord();
  rec->setName(name);
  AcDbObjectId id;
  EXPECT_EQ(table->add(id, rec), Acad::eOk);
  if (withLine) {
    auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(4, 2, 0));
    EXPECT_EQ(rec->appendAcDbEntity(line), Acad::eOk);
    line->close();
  }
  rec->close();
  table->close();
  return id;
}
}  // namespace

TEST_F(Drawing, BlockDescriptionOnRecordAndFirstEntity) {
  AcDbObjectId empty = addBlock(db(), "VIDE", false);
  // For a block without entities the call returns 0, yet the text is stored on the record and read
  // back as comments and block text, with no entity text.
  ASSERT_EQ(setBlockInfo(&empty, "Bloc sans entité"), 0);
  CString comments, blockText, entityText;
  ASSERT_EQ(getBlockInfo(&empty, comments, blockText, entityText), 1);
  EXPECT_EQ(comments, "Bloc sans entité");
  EXPECT_EQ(blockText, "Bloc sans entité");
  EXPECT_EQ(entityText, "");

  AcDbObjectId full = addBlock(db(), "REGARD", true);
  // With an entity present, the description reaches both the record and its first entity.
  setBlockInfo(&full, "Regard");
  ASSERT_EQ(getBlockInfo(&full, comments, blockText, entityText), 1);
  EXPECT_EQ(entityText, "Regard");
  EXPECT_EQ(blockText, "Regard");

  AcDbObjectId line;
  addLine2d(0, 0, 1, 1, &line, 1);
  // A plain line is not a block: the call returns 0 and clears comments.
  EXPECT_EQ(getBlockInfo(&line, comments, blockText, entityText), 0);
  EXPECT_EQ(comments, "");

  descripteurBlock d;
  d.description = "kept";
  // A description set beforehand is kept, while the name and the 4 by 2 size come from the block
  // definition.
  d.getBlockDefInfo(&full);
  EXPECT_EQ(d.nom, "REGARD");
  EXPECT_EQ(d.description, "kept");
  EXPECT_NEAR(d.largeur, 4, 1e-9);
  EXPECT_NEAR(d.hauteur, 2, 1e-9);
}

TEST_F(Drawing, DrawingFileInsertedAsBlockFromItsDxf) {
  // The scratch folder stands as the root, and its Lib folder receives the source drawing as
  // Pt-1.dxf.
  const zr::test::DossierTemporaire dossier("zrroot");
  ASSERT_FALSE(dossier.chemin().empty());
  const std::string root = dossier.chemin();
  setenv("ZUREREV_ROOT", root.c_str(), 1);
  mkdir((root + "/Lib").c_str(), 0700);
  {
    AcDbDatabase source(true, true);
    AcDbBlockTableRecord* ms = nullptr;
    ASSERT_EQ(acdbOpenObject(ms, source.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0));
    ASSERT_EQ(ms->appendAcDbEntity(line), Acad::eOk);
    line->close();
    ms->close();
    ASSERT_EQ(source.saveAs((root + "/Lib/Pt-1.dxf").c_str()), Acad::eOk);
  }
  AcDbObjectId id;
  // The DOS-style path with a DWG extension and other letter case resolves to Lib/Pt-1.dxf under
  // the root.
  EXPECT_EQ(insertDwgAsBlock(&id, "C:\\Lib\\Pt-1.DWG", db()), 1);
  AcDbObjectId byName;
  EXPECT_TRUE(getBlockId(db(), "pt_1", &byName));  // a valid name has its non-alphanumerics replaced
  EXPECT_EQ(byName, id);
  AcDbObjectId again;
  EXPECT_EQ(insertDwgAsBlock(&again, "c:/lib/PT-1.dwg", db()), 1);  // already there: not read again
  EXPECT_EQ(again, id);
  // A name without a folder and a file that is not there both give 0.
  EXPECT_EQ(insertDwgAsBlock(&again, "nopath.dwg", db()), 0);
  EXPECT_EQ(insertDwgAsBlock(&again, "C:\\Lib\\absent.dwg", db()), 0);
  // The root variable is removed so later tests do not see the scratch folder.
  unsetenv("ZUREREV_ROOT");
}

TEST_F(Drawing, AttributeValuesByIdAndName) {
  AcDbObjectId block = addBlock(db(), "POINT_TOPO", true);
  AcDbBlockTableRecord* ms = nullptr;
  ASSERT_EQ(acdbOpenObject(ms, db()->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
  auto* ref = new AcDbBlockReference(AcGePoint3d(10, 10, 0), block);
  AcDbObjectId refId;
  ASSERT_EQ(ms->appendAcDbEntity(refId, ref), Acad::eOk);
  ms->close();
  auto* code = new AcDbAttribute(AcGePoint3d(10, 10, 0), "12", "CODE");
  auto* numero = new AcDbAttribute(AcGePoint3d(10, 12, 0), "Borne du carrefour nord", "NUMPT");
  // The attributes go on the reference after it joins model space, and each is closed once added.
  ASSERT_EQ(ref->appendAttribute(code), Acad::eOk);
  ASSERT_EQ(ref->appendAttribute(numero), Acad::eOk);
  code->close();
  numero->close();
  ref->close();

  CString value;
  EXPECT_TRUE(getAttributeValueById(refId, "numpt", value));  // tags compare without case
  EXPECT_EQ(value, "Borne du carrefour nord");
  // A tag the reference does not carry gives false.
  EXPECT_FALSE(getAttributeValueById(refId, "OBS", value));
  AcDbObjectId line;
  addLine2d(0, 0, 1, 0, &line, 1);
  // An entity that is not a block reference gives false.
  EXPECT_FALSE(getAttributeValueById(line, "CODE", value));

  ads_name name;
  ASSERT_EQ(acdbGetAdsName(name, refId), Acad::eOk);
  char small[6];
  // The buffer is filled with 'x' first, so a missing terminator would show in the comparison.
  std::memset(small, 'x', sizeof small);
  EXPECT_TRUE(getAttributeValueByEname(name, "NUMPT", small, sizeof small));
  EXPECT_STREQ(small, "Borne");  // truncated, terminated within the buffer
  char exact[3];
  // A buffer of 3 holds "12" with its terminator exactly.
  EXPECT_TRUE(getAttributeValueByEname(name, "CODE", exact, sizeof exact));
  EXPECT_STREQ(exact, "12");
}
