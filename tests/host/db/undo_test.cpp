// The undo log: the changes between two marks go back together.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "db/acdb.h"
#include "db_fixture.h"

namespace {

using zr::test::DbTest;

class UndoTest : public DbTest {
 protected:
  AcGePoint3d endOf(AcDbObjectId id) {
    AcDbObjectPointer<AcDbLine> l(id, AcDb::kForRead);
    return l->endPoint();
  }
  void setEnd(AcDbObjectId id, const AcGePoint3d& p) {
    AcDbObjectPointer<AcDbLine> l(id, AcDb::kForWrite);
    ASSERT_EQ(l.openStatus(), Acad::eOk);
    l->setEndPoint(p);
  }
  void erase(AcDbObjectId id) {
    AcDbEntityPointer e(id, AcDb::kForWrite);
    ASSERT_EQ(e->erase(), Acad::eOk);
  }
};

TEST_F(UndoTest, ChangesInsideOneMarkUndoTogether) {
  const AcDbObjectId line = addLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
  const AcDbObjectId doomed = addLine(AcGePoint3d(0, 0, 0), AcGePoint3d(5, 0, 0));
  ASSERT_TRUE(db->registerApp("ZRTEST"));
  db->clearUndo();

  db->undoMarkBegin();
  setEnd(line, AcGePoint3d(2, 0, 0));
  setEnd(line, AcGePoint3d(3, 0, 0));  // second change of the same object in the step
  const AcDbObjectId added = add(new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d(0, 0, 1), 1.0));
  erase(doomed);
  {
    AcDbObjectPointer<AcDbLine> l(line, AcDb::kForWrite);
    resbuf* x = acutBuildList(1001, "ZRTEST", 1000, "valeur", 0);
    ASSERT_EQ(l->setXData(x), Acad::eOk);
    acutRelRb(x);
    ASSERT_EQ(l->setColorIndex(3), Acad::eOk);
  }
  db->undoMarkEnd();

  db->undoMarkBegin();
  setEnd(line, AcGePoint3d(9, 0, 0));
  db->undoMarkEnd();
  EXPECT_EQ(db->undoStepCount(), 2u);

  ASSERT_EQ(db->undo(), Acad::eOk);  // the second step only
  EXPECT_EQ(endOf(line), AcGePoint3d(3, 0, 0));
  EXPECT_TRUE(doomed.isErased());

  ASSERT_EQ(db->undo(), Acad::eOk);  // the whole first step
  EXPECT_EQ(endOf(line), AcGePoint3d(1, 0, 0));
  EXPECT_FALSE(doomed.isErased());
  EXPECT_TRUE(added.isErased());
  AcDbObjectPointer<AcDbLine> l(line, AcDb::kForRead);
  EXPECT_EQ(l->xData("ZRTEST"), nullptr);
  EXPECT_EQ(l->colorIndex(), 256);
  l.close();
  EXPECT_EQ(db->undo(), Acad::eNothingToUndo);
}

TEST_F(UndoTest, NestedMarksMakeOneStepAndLooseChangesTheirOwn) {
  const AcDbObjectId line = addLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
  db->clearUndo();
  setEnd(line, AcGePoint3d(2, 0, 0));  // no mark: a step of its own
  db->undoMarkBegin();
  setEnd(line, AcGePoint3d(3, 0, 0));
  db->undoMarkBegin();
  setEnd(line, AcGePoint3d(4, 0, 0));
  db->undoMarkEnd();
  setEnd(line, AcGePoint3d(5, 0, 0));
  db->undoMarkEnd();
  EXPECT_EQ(db->undoStepCount(), 2u);
  ASSERT_EQ(db->undo(), Acad::eOk);
  EXPECT_EQ(endOf(line), AcGePoint3d(2, 0, 0));
  ASSERT_EQ(db->undo(), Acad::eOk);
  EXPECT_EQ(endOf(line), AcGePoint3d(1, 0, 0));
  // An empty mark pair leaves no step.
  db->undoMarkBegin();
  db->undoMarkEnd();
  EXPECT_EQ(db->undo(), Acad::eNothingToUndo);
}

TEST_F(UndoTest, NothingIsUndoneWhileAnObjectOfTheStepIsOpen) {
  const AcDbObjectId line = addLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
  db->clearUndo();
  db->undoMarkBegin();
  setEnd(line, AcGePoint3d(2, 0, 0));
  db->undoMarkEnd();
  {
    AcDbObjectPointer<AcDbLine> held(line, AcDb::kForRead);
    EXPECT_EQ(db->undo(), Acad::eWasOpenForWrite);
  }
  EXPECT_EQ(endOf(line), AcGePoint3d(2, 0, 0));
  ASSERT_EQ(db->undo(), Acad::eOk);
  EXPECT_EQ(endOf(line), AcGePoint3d(1, 0, 0));
}

// The objects a step creates go away with it, and only they: a mesh's parts appended in bulk, the
// objects made one by one around them, not the stub of a handle asked for in between (made but not
// created by the step) nor an object of an earlier step. While one of them is open, nothing goes.
TEST_F(UndoTest, TheObjectsAStepCreatedGoAwayAndOnlyThey) {
  const AcDbObjectId before = addLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
  db->clearUndo();
  db->undoMarkBegin();
  const AcDbObjectId first = addLine(AcGePoint3d(0, 0, 0), AcGePoint3d(2, 0, 0));
  AcDbObjectId between;
  ASSERT_EQ(db->getAcDbObjectId(between, true, AcDbHandle(0x7FFFF0)), Acad::eOk);
  auto* mesh = new AcDbPolyFaceMesh();
  const AcDbObjectId meshId = add(mesh);
  {
    AcDbObjectPointer<AcDbPolyFaceMesh> m(meshId, AcDb::kForWrite);
    ASSERT_EQ(m->zrAppendVerticesAndFaces({AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0), AcGePoint3d(0, 1, 0)},
                                          {{1, 2, 3, 0}, {1, 3, 2, 0}}),
              Acad::eOk);
  }
  const AcDbObjectId last = addLine(AcGePoint3d(0, 0, 0), AcGePoint3d(3, 0, 0));
  db->undoMarkEnd();
  std::vector<AcDbObjectId> parts;
  {
    AcDbObjectPointer<AcDbPolyFaceMesh> m(meshId, AcDb::kForRead);
    const AcDbObjectIdArray ids = m->subObjectIds();
    for (int i = 0; i < ids.length(); ++i) parts.push_back(ids[i]);
  }
  ASSERT_EQ(parts.size(), 5u);
  {
    AcDbObjectPointer<AcDbPolyFaceMeshVertex> held(parts[1], AcDb::kForRead);
    ASSERT_EQ(held.openStatus(), Acad::eOk);
    EXPECT_EQ(db->undo(), Acad::eWasOpenForWrite);
  }
  EXPECT_FALSE(last.isErased());
  ASSERT_EQ(db->undo(), Acad::eOk);
  for (const AcDbObjectId& id : {first, meshId, last}) EXPECT_TRUE(id.isErased());
  for (const AcDbObjectId& id : parts) EXPECT_TRUE(id.isErased());
  EXPECT_FALSE(between.isErased());
  EXPECT_FALSE(before.isErased());
}

TEST_F(UndoTest, DictionaryEntriesAndHandOverComeBack) {
  const AcDbObjectId line = addLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
  AcDbObjectId firstRecord;
  {
    AcDbObjectPointer<AcDbLine> l(line, AcDb::kForWrite);
    ASSERT_EQ(l->createExtensionDictionary(), Acad::eOk);
    AcDbDictionaryPointer d(l->extensionDictionary(), AcDb::kForWrite);
    auto* x = new AcDbXrecord();
    ASSERT_EQ(d->setAt("CLE", x, firstRecord), Acad::eOk);
    x->close();
  }
  db->clearUndo();
  db->undoMarkBegin();
  {
    AcDbObjectPointer<AcDbLine> l(line, AcDb::kForRead);
    AcDbDictionaryPointer d(l->extensionDictionary(), AcDb::kForWrite);
    auto* x = new AcDbXrecord();
    AcDbObjectId second;
    ASSERT_EQ(d->setAt("CLE", x, second), Acad::eOk);
    x->close();
  }
  {
    // The line becomes an arc under the same id.
    AcDbObjectPointer<AcDbLine> l(line, AcDb::kForWrite);
    auto* arc = new AcDbArc(AcGePoint3d(0, 0, 0), 1.0, 0.0, 1.0);
    ASSERT_EQ(l->handOverTo(arc), Acad::eOk);
    AcDbLine* old = nullptr;
    l.release(old);
    delete old;
    arc->close();
  }
  db->undoMarkEnd();
  EXPECT_TRUE(firstRecord.isErased());
  ASSERT_EQ(db->undo(), Acad::eOk);
  EXPECT_FALSE(firstRecord.isErased());
  AcDbObjectPointer<AcDbLine> back(line, AcDb::kForRead);
  ASSERT_EQ(back.openStatus(), Acad::eOk);  // a line again
  AcDbDictionaryPointer d(back->extensionDictionary(), AcDb::kForRead);
  AcDbObjectId got;
  ASSERT_EQ(d->getAt("CLE", got), Acad::eOk);
  EXPECT_EQ(got, firstRecord);
}

// Groups erased before their dictionary changes in the same step (sheets replaced by new ones):
// UNDO of that step, and of one made after it, gives back the groups under their names.
TEST_F(UndoTest, GroupsErasedBeforeTheirDictionaryChangedComeBackWithTheirEntries) {
  const AcDbObjectId line = addLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
  const auto ajouterGroupe = [&](const char* nom) {
    AcDbDictionary* groupes = nullptr;
    EXPECT_EQ(db->getGroupDictionary(groupes, AcDb::kForWrite), Acad::eOk);
    auto* g = new AcDbGroup(nom);
    AcDbObjectId id;
    EXPECT_EQ(groupes->setAt(nom, g, id), Acad::eOk);
    g->append(line);
    g->close();
    groupes->close();
    return id;
  };
  const auto trouve = [&](const char* nom) {
    AcDbDictionary* groupes = nullptr;
    EXPECT_EQ(db->getGroupDictionary(groupes, AcDb::kForRead), Acad::eOk);
    AcDbObjectId id;
    const bool present = groupes->getAt(nom, id) == Acad::eOk;
    groupes->close();
    return present;
  };
  const AcDbObjectId ancien = ajouterGroupe("ANCIEN");
  db->clearUndo();
  db->undoMarkBegin();
  {
    AcDbObjectPointer<AcDbGroup> g(ancien, AcDb::kForWrite);
    ASSERT_EQ(g->erase(), Acad::eOk);
  }
  ajouterGroupe("NOUVEAU");
  db->undoMarkEnd();
  // A later step changes the dictionary again while the former group is still erased.
  db->undoMarkBegin();
  ajouterGroupe("AUTRE");
  db->undoMarkEnd();
  EXPECT_FALSE(trouve("ANCIEN"));
  ASSERT_EQ(db->undo(), Acad::eOk);
  EXPECT_FALSE(trouve("AUTRE"));
  EXPECT_TRUE(trouve("NOUVEAU"));
  ASSERT_EQ(db->undo(), Acad::eOk);
  EXPECT_TRUE(trouve("ANCIEN"));
  EXPECT_FALSE(trouve("NOUVEAU"));
  {
    AcDbObjectPointer<AcDbGroup> g(ancien, AcDb::kForRead);
    ASSERT_EQ(g.openStatus(), Acad::eOk);
    EXPECT_TRUE(g->has(line));
  }
  // Redone one step, then the other: each time the dictionary as the step left it.
  ASSERT_EQ(db->redo(), Acad::eOk);
  EXPECT_FALSE(trouve("ANCIEN"));
  EXPECT_TRUE(trouve("NOUVEAU"));
  EXPECT_FALSE(trouve("AUTRE"));
  ASSERT_EQ(db->redo(), Acad::eOk);
  EXPECT_TRUE(trouve("AUTRE"));
  EXPECT_TRUE(trouve("NOUVEAU"));
  EXPECT_EQ(db->redo(), Acad::eNothingToUndo);
  // And undone again after the redo.
  ASSERT_EQ(db->undo(), Acad::eOk);
  ASSERT_EQ(db->undo(), Acad::eOk);
  EXPECT_TRUE(trouve("ANCIEN"));
  EXPECT_FALSE(trouve("NOUVEAU"));
}

// Redo brings back what the last undo took (objects changed, added, erased), step by step; a
// change made after an undo forgets what could be redone.
TEST_F(UndoTest, RedoBringsBackWhatUndoTookUntilTheDrawingChanges) {
  const AcDbObjectId line = addLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
  const AcDbObjectId doomed = addLine(AcGePoint3d(0, 0, 0), AcGePoint3d(5, 0, 0));
  db->clearUndo();
  EXPECT_EQ(db->redo(), Acad::eNothingToUndo);
  db->undoMarkBegin();
  setEnd(line, AcGePoint3d(2, 0, 0));
  erase(doomed);
  db->undoMarkEnd();
  db->undoMarkBegin();
  const AcDbObjectId added = addLine(AcGePoint3d(7, 0, 0), AcGePoint3d(8, 0, 0));
  setEnd(line, AcGePoint3d(3, 0, 0));
  db->undoMarkEnd();
  const auto erased = [&](AcDbObjectId id) { return id.isErased(); };

  ASSERT_EQ(db->undo(), Acad::eOk);
  ASSERT_EQ(db->undo(), Acad::eOk);
  EXPECT_EQ(endOf(line), AcGePoint3d(1, 0, 0));
  EXPECT_FALSE(erased(doomed));
  EXPECT_TRUE(erased(added));
  EXPECT_EQ(db->redoStepCount(), 2u);
  ASSERT_EQ(db->redo(), Acad::eOk);
  EXPECT_EQ(endOf(line), AcGePoint3d(2, 0, 0));
  EXPECT_TRUE(erased(doomed));
  EXPECT_TRUE(erased(added));
  ASSERT_EQ(db->redo(), Acad::eOk);
  EXPECT_EQ(endOf(line), AcGePoint3d(3, 0, 0));
  EXPECT_FALSE(erased(added));
  EXPECT_EQ(db->undoStepCount(), 2u);
  EXPECT_EQ(db->redo(), Acad::eNothingToUndo);

  // Undone once more, then a change: nothing to redo.
  ASSERT_EQ(db->undo(), Acad::eOk);
  EXPECT_EQ(endOf(line), AcGePoint3d(2, 0, 0));
  setEnd(line, AcGePoint3d(9, 0, 0));
  EXPECT_EQ(db->redoStepCount(), 0u);
  EXPECT_EQ(db->redo(), Acad::eNothingToUndo);
  EXPECT_EQ(endOf(line), AcGePoint3d(9, 0, 0));
}

// An application's data across undo and redo: what it hands back when it takes a step's state is
// what the redo of that step gives it, and the next undo gives the state from before again.
TEST_F(UndoTest, ApplicationDataHandedBackComeBackWithRedo) {
  db->clearUndo();
  int donnee = 0;  // the application's data
  const auto changer = [&](int v) {
    db->undoMarkBegin();
    ASSERT_EQ(db->addUndoData("APP", acutBuildList(RTLONG, donnee, 0)), Acad::eOk);
    donnee = v;
    db->undoMarkEnd();
  };
  // As an application does: each state taken is put into effect, what it replaces handed back.
  const auto reprendre = [&] {
    while (resbuf* etatPris = db->takeUndoneData("APP")) {
      ASSERT_EQ(db->handBackData("APP", acutBuildList(RTLONG, donnee, 0)), Acad::eOk);
      for (const resbuf* r = etatPris; r != nullptr; r = r->rbnext) donnee = r->resval.rlong;
      acutRelRb(etatPris);
    }
  };
  changer(1);
  changer(2);
  ASSERT_EQ(db->undo(), Acad::eOk);
  ASSERT_EQ(db->undo(), Acad::eOk);
  reprendre();
  EXPECT_EQ(donnee, 0);
  ASSERT_EQ(db->redo(), Acad::eOk);
  reprendre();
  EXPECT_EQ(donnee, 1);
  ASSERT_EQ(db->redo(), Acad::eOk);
  reprendre();
  EXPECT_EQ(donnee, 2);
  ASSERT_EQ(db->undo(), Acad::eOk);
  reprendre();
  EXPECT_EQ(donnee, 1);
  // Undone and redone before the application looked: nothing for it to do.
  ASSERT_EQ(db->undo(), Acad::eOk);
  ASSERT_EQ(db->redo(), Acad::eOk);
  EXPECT_EQ(db->takeUndoneData("APP"), nullptr);
  EXPECT_EQ(db->handBackData("APP", acutBuildList(RTLONG, 7, 0)), Acad::eNotApplicable);
  ASSERT_EQ(db->redo(), Acad::eOk);
  reprendre();
  EXPECT_EQ(donnee, 2);
}

}  // namespace

namespace {

// The integer of a one-node state.
int etat(resbuf* rb) {
  const int v = rb != nullptr ? rb->resval.rlong : -1;
  acutRelRb(rb);
  return v;
}

// The integers of a chain of states, in order.
std::vector<int> etats(resbuf* rb) {
  std::vector<int> v;
  for (const resbuf* r = rb; r != nullptr; r = r->rbnext) v.push_back(r->resval.rlong);
  acutRelRb(rb);
  return v;
}

TEST_F(UndoTest, ApplicationDataGoBackWithTheirSteps) {
  const AcDbObjectId line = addLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
  db->clearUndo();
  // Three steps: data alone (a step of its own), data with a change, a change alone.
  db->undoMarkBegin();
  ASSERT_EQ(db->addUndoData("APP", acutBuildList(RTLONG, 1, 0)), Acad::eOk);
  db->undoMarkEnd();
  db->undoMarkBegin();
  setEnd(line, AcGePoint3d(2, 0, 0));
  ASSERT_EQ(db->addUndoData("APP", acutBuildList(RTLONG, 2, 0)), Acad::eOk);
  ASSERT_EQ(db->addUndoData("AUTRE", acutBuildList(RTLONG, 20, 0)), Acad::eOk);
  ASSERT_EQ(db->addUndoData("APP", acutBuildList(RTLONG, 21, 0)), Acad::eOk);  // kept too
  db->undoMarkEnd();
  db->undoMarkBegin();
  setEnd(line, AcGePoint3d(3, 0, 0));
  db->undoMarkEnd();
  EXPECT_EQ(db->undoStepCount(), 3u);

  ASSERT_EQ(db->undo(), Acad::eOk);
  EXPECT_EQ(db->takeUndoneData("APP"), nullptr);
  ASSERT_EQ(db->undo(), Acad::eOk);
  // Every state the step was given, the latest first: the last is from before the step.
  EXPECT_EQ(etats(db->takeUndoneData("APP")), (std::vector<int>{21, 2}));
  ASSERT_EQ(db->addUndoData("APP", acutBuildList(RTLONG, 2, 0)), Acad::eOk);  // a step of its own
  // Two steps back at once: their states one step at a time, the later step's first.
  ASSERT_EQ(db->undo(), Acad::eOk);
  ASSERT_EQ(db->undo(), Acad::eOk);
  EXPECT_EQ(endOf(line), AcGePoint3d(1, 0, 0));
  EXPECT_EQ(etats(db->takeUndoneData("APP")), (std::vector<int>{2}));
  EXPECT_EQ(etats(db->takeUndoneData("APP")), (std::vector<int>{1}));
  EXPECT_EQ(db->takeUndoneData("APP"), nullptr);  // handed over once
  EXPECT_EQ(etat(db->takeUndoneData("AUTRE")), 20);
  EXPECT_EQ(db->undo(), Acad::eNothingToUndo);

  // Not recording: refused; a state whose step is forgotten is released (the leak check).
  db->setUndoRecording(false);
  EXPECT_EQ(db->addUndoData("APP", acutBuildList(RTLONG, 3, 0)), Acad::eNotApplicable);
  db->setUndoRecording(true);
  ASSERT_EQ(db->addUndoData("APP", acutBuildList(RTLONG, 4, 0)), Acad::eOk);
  db->clearUndo();
  EXPECT_EQ(db->undo(), Acad::eNothingToUndo);
}

// A state of comments only is a note: its step exists for it, undo gives its texts, in the order
// the steps were taken back, and sets nothing aside; a state with anything else is a state.
TEST_F(UndoTest, NotesAreSaidByTheirStepsUndo) {
  db->clearUndo();
  db->undoMarkBegin();
  ASSERT_EQ(db->addUndoData("NOTE", acutBuildList(999, "premier", 0)), Acad::eOk);
  db->undoMarkEnd();
  db->undoMarkBegin();
  ASSERT_EQ(db->addUndoData("NOTE", acutBuildList(999, "second", 999, "suite", 0)), Acad::eOk);
  ASSERT_EQ(db->addUndoData("MELE", acutBuildList(999, "texte", RTLONG, 5, 0)), Acad::eOk);
  db->undoMarkEnd();
  EXPECT_EQ(db->undoStepCount(), 2u);
  EXPECT_TRUE(db->zrTakeUndoneNotes().empty());
  ASSERT_EQ(db->undo(), Acad::eOk);
  ASSERT_EQ(db->undo(), Acad::eOk);
  EXPECT_EQ(db->zrTakeUndoneNotes(), (std::vector<std::string>{"second", "suite", "premier"}));
  EXPECT_TRUE(db->zrTakeUndoneNotes().empty());  // handed over once
  EXPECT_EQ(db->takeUndoneData("NOTE"), nullptr);
  resbuf* mele = db->takeUndoneData("MELE");
  ASSERT_NE(mele, nullptr);
  acutRelRb(mele);
}

TEST_F(UndoTest, TheLogForgetsItsEarliestStepsBeyondItsBounds) {
  const AcDbObjectId line = addLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
  db->clearUndo();
  db->setUndoLimits(3, AcDbDatabase::kUndoBytesMax);
  for (int i = 2; i <= 6; ++i) {
    db->undoMarkBegin();
    setEnd(line, AcGePoint3d(i, 0, 0));
    ASSERT_EQ(db->addUndoData("APP", acutBuildList(RTLONG, i, 0)), Acad::eOk);
    db->undoMarkEnd();
  }
  // Three steps kept, with their data: the line goes back to 3, no further. The last step's
  // number still counts the two forgotten, so that a step made on a full log is seen.
  EXPECT_EQ(db->undoStepCount(), 3u);
  EXPECT_EQ(db->undoStepNumber(), 5u);
  for (int i = 0; i < 3; ++i) ASSERT_EQ(db->undo(), Acad::eOk);
  EXPECT_EQ(db->undo(), Acad::eNothingToUndo);
  EXPECT_EQ(endOf(line), AcGePoint3d(3, 0, 0));
  for (int i : {6, 5, 4}) EXPECT_EQ(etat(db->takeUndoneData("APP")), i);
  EXPECT_EQ(db->undoBytes(), 0u);

  // Bounded by size: a large state pushes the earlier steps out; a step that alone outgrows the
  // bound keeps nothing and undo stops there.
  db->setUndoLimits(AcDbDatabase::kUndoStepsMax, 4096);
  for (int i = 0; i < 3; ++i) {
    db->undoMarkBegin();
    setEnd(line, AcGePoint3d(10 + i, 0, 0));
    db->undoMarkEnd();
  }
  EXPECT_EQ(db->undoStepCount(), 3u);
  const std::string grand(10000, 'x');
  db->undoMarkBegin();
  setEnd(line, AcGePoint3d(20, 0, 0));
  ASSERT_EQ(db->addUndoData("APP", acutBuildList(RTSTR, grand.c_str(), 0)), Acad::eOk);
  db->undoMarkEnd();
  EXPECT_EQ(db->undoStepCount(), 1u);
  EXPECT_EQ(db->undoBytes(), 0u);
  EXPECT_TRUE(db->undoStoppedByBound());
  EXPECT_EQ(db->undo(), Acad::eNothingToUndo);
  EXPECT_EQ(endOf(line), AcGePoint3d(20, 0, 0));
  EXPECT_EQ(db->takeUndoneData("APP"), nullptr);
}

// Deleting many objects in one step: the log never holds more than its bound while the step is
// made; the step is given up once it alone passes it, and the steps made after it go back.
TEST_F(UndoTest, AStepOfManyErasuresStaysWithinTheBound) {
  std::vector<AcDbObjectId> lines;
  for (int i = 0; i < 400; ++i) lines.push_back(addLine(AcGePoint3d(i, 0, 0), AcGePoint3d(i, 1, 0)));
  db->clearUndo();
  const size_t bound = 32 << 10;
  db->setUndoLimits(AcDbDatabase::kUndoStepsMax, bound);
  db->undoMarkBegin();
  setEnd(lines[0], AcGePoint3d(0, 2, 0));
  db->undoMarkEnd();
  db->undoMarkBegin();
  size_t most = 0;
  for (const AcDbObjectId& id : lines) {
    erase(id);
    most = std::max(most, db->undoBytes());
  }
  db->undoMarkEnd();
  EXPECT_LE(most, bound);
  EXPECT_TRUE(db->undoStoppedByBound());
  db->undoMarkBegin();
  const AcDbObjectId after = addLine(AcGePoint3d(0, 0, 0), AcGePoint3d(9, 9, 0));
  db->undoMarkEnd();
  EXPECT_FALSE(db->undoStoppedByBound());
  ASSERT_EQ(db->undo(), Acad::eOk);
  EXPECT_TRUE(after.isErased());
  EXPECT_TRUE(db->undoStoppedByBound());
  EXPECT_EQ(db->undo(), Acad::eNothingToUndo);
  for (const AcDbObjectId& id : lines) EXPECT_TRUE(id.isErased());
}

}  // namespace
