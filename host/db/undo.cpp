// The undo log: the state of each object before its first change in a step, restored on undo.
#include <cstddef>
#include <cstring>
#include <memory>

#include "db/undolog.h"
#include "db/dbdatabase.h"
#include "db/dbinternal.h"
#include "db/rbfiler.h"

namespace {

// What the heap gives for `n` bytes: its chunk with the allocator's header, 16-byte aligned.
size_t heapBytes(size_t n) {
  const size_t chunk = (n + 8 + 15) & ~size_t(15);
  return chunk < 32 ? 32 : chunk;
}

// A state of comments only (999, each with its text): a note said by UNDO.
bool isNote(const resbuf* rb) {
  if (rb == nullptr) return false;
  for (; rb != nullptr; rb = rb->rbnext)
    if (rb->restype != 999 || rb->resval.rstring == nullptr) return false;
  return true;
}

// What a chain holds: its nodes with their texts and chunks, as the heap holds them.
size_t chainBytes(const resbuf* rb) {
  size_t n = 0;
  for (; rb != nullptr; rb = rb->rbnext) {
    n += heapBytes(sizeof(resbuf));
    switch (acutRbValueKind(rb->restype)) {
      case RbValueKind::String:
        if (rb->resval.rstring != nullptr) n += heapBytes(std::strlen(rb->resval.rstring) + 1);
        break;
      case RbValueKind::Binary:
        if (rb->resval.rbinary.clen > 0) n += heapBytes(static_cast<size_t>(rb->resval.rbinary.clen));
        break;
      default:
        break;
    }
  }
  return n;
}

}  // namespace

void AcDbDatabase::startStep() {
  ++stepSerial_;
  undoSteps_.push_back(std::make_unique<ZrUndoStep>());
  stepOpen_ = true;
}

void AcDbDatabase::forgetEarliestSteps() {
  // The earliest steps go first; the last one stays.
  size_t forgotten = 0;
  while (undoSteps_.size() - forgotten > 1 &&
         (undoSteps_.size() - forgotten > undoStepsMax_ || undoBytes_ > undoBytesMax_)) {
    undoBytes_ -= undoSteps_[forgotten]->bytes;
    ++forgotten;
  }
  undoForgotten_ += forgotten;
  if (forgotten > 0) undoSteps_.erase(undoSteps_.begin(), undoSteps_.begin() + static_cast<std::ptrdiff_t>(forgotten));
}

void AcDbDatabase::closeLooseStep() {
  stepOpen_ = false;
  while (!undoSteps_.empty() && undoSteps_.back()->empty()) undoSteps_.pop_back();
  forgetEarliestSteps();
}

void AcDbDatabase::noteStepGrowth(size_t bytes) {
  undoSteps_.back()->bytes += bytes;
  undoBytes_ += bytes;
  if (undoBytes_ <= undoBytesMax_) return;
  forgetEarliestSteps();
  if (undoBytes_ <= undoBytesMax_) return;
  // The step alone holds more than the log may: what it kept goes, it records nothing more and
  // stays in the log as the point UNDO cannot go back past.
  undoSteps_.back() = std::make_unique<ZrUndoStep>();
  undoSteps_.back()->beyondBound = true;
  undoBytes_ = 0;
}

void AcDbDatabase::setUndoLimits(size_t steps, size_t bytes) {
  undoStepsMax_ = steps > 0 ? steps : 1;
  undoBytesMax_ = bytes;
  if (!stepOpen_) closeLooseStep();
}

void AcDbDatabase::zrRecordBeforeChange(AcDbStub* stub) {
  ++changes_;
  if (stub->object != nullptr) stub->object->zrNoteChange();
  if (!undoRecording_ || undoing_ || stub->object == nullptr) return;
  if (!stepOpen_) startStep();
  if (stub->undoStep == stepSerial_ || undoSteps_.back()->beyondBound) return;
  stub->undoStep = stepSerial_;
  ZrUndoRecord rec;
  rec.stub = stub;
  rec.cls = stub->object->isA();
  zr::db::ResbufFiler filer(AcDbDxfFiler::kUndoFiler, this);
  stub->object->dxfOutFields(&filer);
  rec.fields = filer.takeChain();
  rec.xdata = stub->object->xData(nullptr);
  rec.extDict = stub->object->extensionDictionary();
  rec.owner = stub->object->ownerId();
  rec.erased = stub->erased;
  const size_t bytes = sizeof rec + chainBytes(rec.fields) + chainBytes(rec.xdata);
  undoSteps_.back()->records.push_back(rec);
  noteStepGrowth(bytes);
}

void AcDbDatabase::zrRecordCreated(AcDbStub* stub) {
  ++changes_;
  if (!undoRecording_ || undoing_) return;
  if (!stepOpen_) startStep();
  stub->undoStep = stepSerial_;
  if (undoSteps_.back()->beyondBound) return;
  undoSteps_.back()->created.push_back(stub);
  noteStepGrowth(sizeof stub);
}

void AcDbDatabase::undoMarkBegin() {
  if (markDepth_ == 0) {
    closeLooseStep();
    if (undoRecording_) startStep();
  }
  ++markDepth_;
}

void AcDbDatabase::undoMarkEnd() {
  if (markDepth_ == 0) return;
  if (--markDepth_ == 0) closeLooseStep();
}

// Only the last step can be empty: a step gets records until the next one starts, and a new
// one starts after closeLooseStep dropped the empty ones at the end (undo drops whole steps). The
// count is then known without walking the history, which the command line asks around every line.
size_t AcDbDatabase::undoStepCount() const {
  if (undoSteps_.empty()) return 0;
  return undoSteps_.size() - (undoSteps_.back()->empty() ? 1 : 0);
}

bool AcDbDatabase::undoStoppedByBound() const {
  for (auto it = undoSteps_.rbegin(); it != undoSteps_.rend(); ++it)
    if (!(*it)->empty()) return (*it)->beyondBound;
  return false;
}

void AcDbDatabase::setUndoRecording(bool on) {
  if (!on) closeLooseStep();
  undoRecording_ = on;
}

void AcDbDatabase::clearUndo() {
  undoSteps_.clear();
  undoBytes_ = 0;
  undoForgotten_ = 0;
  stepOpen_ = false;
  markDepth_ = 0;
  for (auto& [application, state] : undoneData_) acutRelRb(state);
  undoneData_.clear();
  undoneNotes_.clear();
}

Acad::ErrorStatus AcDbDatabase::addUndoData(const char* application, resbuf* state) {
  ++changes_;
  if (!undoRecording_ || undoing_ || application == nullptr) {
    acutRelRb(state);
    return Acad::eNotApplicable;
  }
  if (!stepOpen_) startStep();
  if (undoSteps_.back()->beyondBound) {
    acutRelRb(state);
    return Acad::eNotApplicable;
  }
  // The first state given in a step is the one from before it.
  auto& data = undoSteps_.back()->data;
  for (const auto& [name, kept] : data) {
    if (name == application) {
      acutRelRb(state);
      return Acad::eOk;
    }
  }
  data.emplace_back(application, state);
  noteStepGrowth(chainBytes(state));
  return Acad::eOk;
}

std::vector<std::string> AcDbDatabase::zrTakeUndoneNotes() {
  std::vector<std::string> notes;
  notes.swap(undoneNotes_);
  return notes;
}

resbuf* AcDbDatabase::takeUndoneData(const char* application) {
  if (application == nullptr) return nullptr;
  const auto it = undoneData_.find(application);
  if (it == undoneData_.end()) return nullptr;
  resbuf* state = it->second;
  undoneData_.erase(it);
  return state;
}

Acad::ErrorStatus AcDbDatabase::undo() {
  markDepth_ = 0;
  closeLooseStep();
  if (undoSteps_.empty() || undoSteps_.back()->beyondBound) return Acad::eNothingToUndo;
  ZrUndoStep& step = *undoSteps_.back();
  for (const ZrUndoRecord& r : step.records) {
    if (r.stub->writeOpen || r.stub->readers > 0) return Acad::eWasOpenForWrite;
  }
  for (const AcDbStub* s : step.created) {
    if (s->writeOpen || s->readers > 0) return Acad::eWasOpenForWrite;
  }
  undoing_ = true;
  ++changes_;
  zr::db::noteStructureChange();
  // An object added in the step goes away: erased, so that every walk skips it.
  for (AcDbStub* s : step.created) {
    s->erased = true;
    if (s->object != nullptr) s->object->zrNoteChange();
  }
  for (auto it = step.records.rbegin(); it != step.records.rend(); ++it) {
    ZrUndoRecord& r = *it;
    AcDbStub* s = r.stub;
    AcDbObject* obj = s->object;
    if (obj == nullptr || obj->isA() != r.cls) {
      // The object was handed over to one of another class: bring back one of the old class.
      auto* fresh = r.cls != nullptr ? static_cast<AcDbObject*>(r.cls->create()) : nullptr;
      if (fresh == nullptr) continue;
      if (obj != nullptr) obj->zrSetId(AcDbObjectId());
      delete obj;
      fresh->zrSetId(AcDbObjectId(s));
      s->object = obj = fresh;
    }
    zr::db::ResbufFiler filer(AcDbDxfFiler::kUndoFiler, this, r.fields);
    obj->dxfInFields(&filer);
    obj->zrAdoptXData(r.xdata);
    r.xdata = nullptr;
    obj->zrSetExtDict(r.extDict);
    obj->setOwnerId(r.owner);
    s->erased = r.erased;
    obj->zrNoteChange();
  }
  // Each step taken back goes further back: its states follow those set aside before. A note
  // (comments only) is said rather than set aside.
  for (auto& [application, state] : step.data) {
    if (isNote(state)) {
      for (const resbuf* rb = state; rb != nullptr; rb = rb->rbnext) undoneNotes_.emplace_back(rb->resval.rstring);
      continue;
    }
    resbuf*& aside = undoneData_[application];
    resbuf** tail = &aside;
    while (*tail != nullptr) tail = &(*tail)->rbnext;
    *tail = state;
    state = nullptr;
  }
  undoing_ = false;
  undoBytes_ -= step.bytes;
  undoSteps_.pop_back();
  return Acad::eOk;
}
