// Helpers of the profile link tests: entities added to the drawing of the in-process host, the
// block reference of a drawn profile with its extended data, handles and entity names.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "db/acdb.h"
#include "dessinUtil.h"
#include "host_fixture.h"

namespace test_lienprofil {

using chaineRb = std::unique_ptr<resbuf, int (*)(resbuf*)>;
inline chaineRb chaine(resbuf* rb) { return chaineRb(rb, acutRelRb); }

inline AcDbObjectId ajouter(AcDbEntity* e) {
  AcDbObjectId id;
  EXPECT_EQ(addToModelSpaceGetId(e, &id), Acad::eOk);
  return id;
}

inline AcDbObjectId ligne(double xa, double ya, double xb, double yb) {
  return ajouter(new AcDbLine(AcGePoint3d(xa, ya, 0), AcGePoint3d(xb, yb, 0)));
}

inline std::string handle(AcDbObjectId id) {
  char* h = getHandleString(id);
  std::string s(h != nullptr ? h : "");
  std::free(h);
  return s;
}

inline void nom(AcDbObjectId id, ads_name n) { ASSERT_EQ(acdbGetAdsName(n, id), Acad::eOk); }

// Sets the object's extended data (the chain is released).
inline void donnees(AcDbObjectId id, resbuf* xdata) {
  acdbRegApp("ZELV_DATA");
  acdbRegApp("REZODIR_ZELV");
  AcDbObject* o = nullptr;
  ASSERT_EQ(acdbOpenAcDbObject(o, id, AcDb::kForWrite), Acad::eOk);
  EXPECT_EQ(o->setXData(xdata), Acad::eOk);
  o->close();
  acutRelRb(xdata);
}

// A block reference of the block "PLONG" (made when missing) at the position.
inline AcDbObjectId reference(const AcGePoint3d& position) {
  AcDbObjectId bloc = AcDbObjectId();
  AcDbBlockTable* table = nullptr;
  EXPECT_EQ(acdbHostApplicationServices()->workingDatabase()->getBlockTable(table, AcDb::kForWrite), Acad::eOk);
  if (table->getAt("PLONG", bloc) != Acad::eOk) {
    auto* rec = new AcDbBlockTableRecord();
    rec->setName("PLONG");
    EXPECT_EQ(table->add(bloc, rec), Acad::eOk);
    rec->close();
  }
  table->close();
  return ajouter(new AcDbBlockReference(position, bloc));
}

// A profile block at (1000, 500) with its "ZELV_DATA" (after the 1001 item) and optional pairs.
inline AcDbObjectId blocProfil(resbuf* cles, resbuf* paires = nullptr) {
  const AcDbObjectId id = reference(AcGePoint3d(1000, 500, 0));
  resbuf* xdata = acutBuildList(1001, "ZELV_DATA", 0);
  xdata->rbnext = cles;
  if (paires != nullptr) {
    resbuf* fin = xdata;
    while (fin->rbnext != nullptr) fin = fin->rbnext;
    fin->rbnext = acutBuildList(1001, "REZODIR_ZELV", 0);
    fin->rbnext->rbnext = paires;
  }
  donnees(id, xdata);
  return id;
}

}  // namespace test_lienprofil
