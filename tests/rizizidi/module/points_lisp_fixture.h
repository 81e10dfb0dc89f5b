// The survey-points plug-in loaded with the test plug-in zrtopo_plugin that holds the tables of
// each drawing, an installation folder of the test's own, and LISP helpers to read entities.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "db/dbmain.h"
#include "db/entlist.h"
#include "dossier_temporaire.h"
#include "host_fixture.h"

// (attribs e): the (tag . text) of the attributes of a block reference, in order.
// (ins e): its insertion point. (sommets): the vertices of the last entity.
const char* const kOutils =
    "(defun attribs (e / r) (setq e (entnext e))"
    " (while (and e (= (cdr (assoc 0 (entget e))) \"ATTRIB\"))"
    "  (setq r (cons (cons (cdr (assoc 2 (entget e))) (cdr (assoc 1 (entget e)))) r)) (setq e (entnext e)))"
    " (reverse r))"
    "(defun ins (e) (cdr (assoc 10 (entget e))))"
    "(defun sommets (/ r p) (foreach g (entget (entlast))"
    " (if (= (car g) 10) (progn (setq p (cdr g)) (setq r (cons (list (car p) (cadr p)) r))))) (reverse r))";

inline void effacer(const int64_t (&nom)[2]) {
  AcDbObjectId id;
  AcDbEntity* e = nullptr;
  ASSERT_EQ(acdbGetObjectId(id, nom), Acad::eOk);
  ASSERT_EQ(acdbOpenObject(e, id, AcDb::kForWrite), Acad::eOk);
  e->erase();
  e->close();
}

class PointsLisp : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("ZUREREV_ROOT", dossier.c_str(), 1);
    ASSERT_EQ(std::system(("cp -r '" ZR_SOURCE_DIR "/support/biblio' '" + dossier + "/'").c_str()), 0);
    host.newDrawing();
    ASSERT_TRUE(host.load("Rizizidi2000")) << host.lastError();
    ASSERT_TRUE(host.load("zrtopo_plugin")) << host.lastError();
    ASSERT_EQ(host.lispPrinted(kOutils), "SOMMETS");
    host.takeOutput();
  }
  void TearDown() override { unsetenv("ZUREREV_ROOT"); }
  // A point with its block: (add_pt name code (x y) z "").
  void point(const std::string& nom, int code, double x, double y, double z = 1.0) {
    const std::string appel = "(add_pt \"" + nom + "\" " + std::to_string(code) + " (list " + std::to_string(x) + " " +
                              std::to_string(y) + ") " + std::to_string(z) + " \"\")";
    ASSERT_EQ(host.lispPrinted(appel), "") << appel << host.output();
  }
  zr::test::DossierTemporaire temporaire{"zrlisppts"};
  const std::string& dossier = temporaire.chemin();
  zr::test::HostSession host;
};
