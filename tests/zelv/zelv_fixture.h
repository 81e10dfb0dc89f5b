// The profile drawing plug-in loaded in the in-process host on a new drawing, with helpers to
// name entities in LISP expressions and to read entities back.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "outils_lienprofil.h"

namespace test_zelv {

using namespace test_lienprofil;

class Zelv : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(host.newDrawing(), nullptr);
    ASSERT_TRUE(host.load("Zideze2000W")) << host.lastError();
  }
  // The LISP expression naming the entity.
  static std::string e(AcDbObjectId id) { return "(handent \"" + handle(id) + "\")"; }
  std::string lisp(const std::string& expression) { return host.lispPrinted(expression); }

  // A profile at (1000, 500): ECHV 10, TTXT 2.5, stretches starting at 0 and 100 with levels 50
  // and 60 (lengths 100 and 100), value pairs every 10 from 0 to 200 with the value 55, the TN
  // and PROJET groups as plain lines.
  AcDbObjectId profilType() {
    const AcDbObjectId second = planComparaison(100, 60, "");
    const AcDbObjectId premier = planComparaison(100, 50, handle(second));
    tn = ligne(0, -50, 1, -50);
    projet = reference(AcGePoint3d(1000, 400, 0));
    resbuf* paires = nullptr;
    for (int i = 20; i >= 0; --i) {
      resbuf* p = acutBuildList(1040, i == 0 ? 0.0 : 10.0, 1040, 55.0, 0);
      p->rbnext->rbnext = paires;
      paires = p;
    }
    return blocProfil(acutBuildList(1000, "ECHV", 1040, 10.0, 1000, "TTXT", 1040, 2.5, 1000, "PRPC", 1005,
                                    handle(premier).c_str(), 1000, "HTN", 1005, handle(tn).c_str(), 1000, "HPROJ",
                                    1005, handle(projet).c_str(), 0),
                      paires);
  }
  AcDbObjectId planComparaison(double distance, double pc, const std::string& suivant) {
    const AcDbObjectId id = ligne(-10, -10, -10, -20);
    resbuf* x = acutBuildList(1001, "ZELV_DATA", 1000, "DISTANCE", 1040, distance, 1000, "PC", 1040, pc, 0);
    if (!suivant.empty()) {
      resbuf* fin = x;
      while (fin->rbnext != nullptr) fin = fin->rbnext;
      fin->rbnext = acutBuildList(1000, "NEXT-PC", 1005, suivant.c_str(), 0);
    }
    donnees(id, x);
    return id;
  }
  // Puts the entity on the layer (made when missing).
  void surCalque(AcDbObjectId id, const char* calque) {
    AcDbObjectId idCalque;
    ASSERT_EQ(getOrCreateLayer(calque, &idCalque, 7), Acad::eOk);
    AcDbEntity* o = nullptr;
    ASSERT_EQ(acdbOpenAcDbEntity(o, id, AcDb::kForWrite), Acad::eOk);
    EXPECT_EQ(o->setLayer(idCalque), Acad::eOk);
    o->close();
  }
  // The entity's extended data of one application, as (code, text) items after the 1001 item.
  std::vector<std::pair<int, std::string>> xdata(AcDbObjectId id, const char* appli) {
    std::vector<std::pair<int, std::string>> v;
    AcDbObject* o = nullptr;
    if (acdbOpenAcDbObject(o, id, AcDb::kForRead) != Acad::eOk) return v;
    auto x = chaine(o->xData(appli));
    o->close();
    for (const resbuf* rb = x ? x->rbnext : nullptr; rb != nullptr; rb = rb->rbnext) {
      char texte[64];
      switch (rb->restype) {
        case 1000: case 1005: v.emplace_back(rb->restype, rb->resval.rstring); break;
        case 1040: std::snprintf(texte, sizeof texte, "%g", rb->resval.rreal); v.emplace_back(1040, texte); break;
        case 1070: v.emplace_back(1070, std::to_string(rb->resval.rint)); break;
        default: v.emplace_back(rb->restype, std::to_string(rb->resval.rlong)); break;
      }
    }
    return v;
  }
  // The entities of model space of a kind (by DXF name), in order.
  std::vector<AcDbObjectId> entites(const char* type) {
    std::vector<AcDbObjectId> ids;
    AcDbBlockTableRecord* ms = nullptr;
    EXPECT_EQ(acdbOpenObject(ms, host.database()->modelSpaceId(), AcDb::kForRead), Acad::eOk);
    for (AcDbObjectId id : ms->entityIds()) {
      AcDbEntity* o = nullptr;
      if (acdbOpenAcDbEntity(o, id, AcDb::kForRead) != Acad::eOk) continue;
      if (std::string(o->dxfTypeName()) == type) ids.push_back(id);
      o->close();
    }
    ms->close();
    return ids;
  }

  AcDbObjectId idProjet() const { return projet; }

  zr::test::HostSession host;
  AcDbObjectId tn, projet;
};

}  // namespace test_zelv
