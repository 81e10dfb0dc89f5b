// The undo log: the state of each object before its first change in a step, restored on undo;
// the state after it, kept by undo and restored on redo.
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

size_t recordBytes(const ZrUndoRecord& r) { return sizeof r + chainBytes(r.fields) + chainBytes(r.xdata); }

// What a step holds, as it grew counting it.
size_t stepBytes(const ZrUndoStep& step) {
  // Counted as one entry an object, as the bound counts them while the step is made.
  size_t n = 0;
  for (const ZrUndoStep::Run& run : step.created) n += size_t(run.count) * sizeof(AcDbStub*);
  for (const ZrUndoStep::Run& run : step.revived) n += size_t(run.count) * sizeof(AcDbStub*);
  for (const ZrUndoRecord& r : step.records) n += recordBytes(r);
  for (const auto& [application, state] : step.data) n += chainBytes(state);
  for (const auto& [application, state] : step.redoData) n += chainBytes(state);
  return n;
}

// The object's state as it is now (no class when the stub holds no object).
ZrUndoRecord capture(AcDbDatabase* db, AcDbStub* stub) {
  ZrUndoRecord rec;
  rec.stub = stub;
  rec.erased = stub->erased;
  AcDbObject* obj = stub->object;
  if (obj == nullptr) return rec;
  rec.cls = obj->isA();
  zr::db::ResbufFiler filer(AcDbDxfFiler::kUndoFiler, db);
  obj->dxfOutFields(&filer);
  rec.fields = filer.takeChain();
  rec.xdata = obj->xData(nullptr);
  rec.extDict = obj->extensionDictionary();
  rec.owner = obj->ownerId();
  return rec;
}

// Puts the record's state back into its object (its extended data handed over).
void putBack(AcDbDatabase* db, ZrUndoRecord& r) {
  AcDbStub* s = r.stub;
  AcDbObject* obj = s->object;
  if (obj == nullptr || obj->isA() != r.cls) {
    // The object was handed over to one of another class: bring back one of the old class.
    auto* fresh = r.cls != nullptr ? static_cast<AcDbObject*>(r.cls->create()) : nullptr;
    if (fresh == nullptr) return;
    if (obj != nullptr) obj->zrSetId(AcDbObjectId());
    delete obj;
    fresh->zrSetId(AcDbObjectId(s));
    s->object = obj = fresh;
  }
  zr::db::ResbufFiler filer(AcDbDxfFiler::kUndoFiler, db, r.fields);
  obj->dxfInFields(&filer);
  obj->zrAdoptXData(r.xdata);
  r.xdata = nullptr;
  obj->zrSetExtDict(r.extDict);
  obj->setOwnerId(r.owner);
  s->erased = r.erased;
  obj->zrNoteChange();
}

// Whether an object the step would change is open: its records' objects and those of the runs
// of keys given (stubOf finds an object's stub by its key).
template <class StubOf>
bool heldOpen(const ZrUndoStep& step, const std::deque<ZrUndoStep::Run>& runs, StubOf stubOf) {
  for (const ZrUndoRecord& r : step.records)
    if (r.stub->writeOpen || r.stub->readers > 0) return true;
  for (const ZrUndoStep::Run& run : runs)
    for (int64_t key = run.firstKey; key < run.firstKey + run.count; ++key) {
      const AcDbStub& s = stubOf(key);
      if (s.writeOpen || s.readers > 0) return true;
    }
  return false;
}

// A step that holds nothing and stands for one given up at the bound.
std::unique_ptr<ZrUndoStep> givenUp(uint64_t id) {
  auto step = std::make_unique<ZrUndoStep>();
  step->id = id;
  step->beyondBound = true;
  return step;
}

}  // namespace

void AcDbDatabase::startStep() {
  ++stepSerial_;
  undoSteps_.push_back(std::make_unique<ZrUndoStep>());
  undoSteps_.back()->id = stepSerial_;
  stepOpen_ = true;
}

void AcDbDatabase::forgetEarliestSteps() {
  // The earliest steps go first; the last one stays.
  size_t forgotten = 0;
  while (undoSteps_.size() - forgotten > 1 &&
         (undoSteps_.size() - forgotten > undoStepsMax_ || undoBytes_ + redoBytes_ > undoBytesMax_)) {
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
  undoSteps_.back() = givenUp(undoSteps_.back()->id);
  undoBytes_ = 0;
}

void AcDbDatabase::forgetRedo() {
  if (redoSteps_.empty()) return;
  redoSteps_.clear();
  redoBytes_ = 0;
}

void AcDbDatabase::dropLastToRedo() {
  redoBytes_ -= redoSteps_.front()->bytes;
  redoSteps_.erase(redoSteps_.begin());
}

void AcDbDatabase::fitRedoSide() {
  // The log is never shortened for redo: the steps that would be redone last go first, and the
  // next one, alone beyond what the log leaves, is given up.
  while (undoBytes_ + redoBytes_ > undoBytesMax_ && redoSteps_.size() > 1) dropLastToRedo();
  if (undoBytes_ + redoBytes_ > undoBytesMax_ && !redoSteps_.empty()) {
    redoSteps_.back() = givenUp(redoSteps_.back()->id);
    redoBytes_ = 0;
  }
}

void AcDbDatabase::fitUndoSide() {
  forgetEarliestSteps();
  while (undoBytes_ + redoBytes_ > undoBytesMax_ && !redoSteps_.empty()) dropLastToRedo();
  if (undoBytes_ > undoBytesMax_ && !undoSteps_.empty()) {
    undoSteps_.back() = givenUp(undoSteps_.back()->id);
    undoBytes_ = 0;
  }
}

void AcDbDatabase::setUndoLimits(size_t steps, size_t bytes) {
  undoStepsMax_ = steps > 0 ? steps : 1;
  undoBytesMax_ = bytes;
  if (!stepOpen_) closeLooseStep();
  while (undoBytes_ + redoBytes_ > undoBytesMax_ && !redoSteps_.empty()) dropLastToRedo();
}

void AcDbDatabase::zrRecordBeforeChange(AcDbStub* stub) {
  ++changes_;
  if (stub->object != nullptr) stub->object->zrNoteChange();
  if (undoing_) return;
  forgetRedo();
  if (!undoRecording_ || stub->object == nullptr) return;
  if (!stepOpen_) startStep();
  if (stub->undoStep == uint32_t(stepSerial_) || undoSteps_.back()->beyondBound) return;
  stub->undoStep = stepSerial_;
  ZrUndoRecord rec = capture(this, stub);
  const size_t bytes = recordBytes(rec);
  undoSteps_.back()->records.push_back(rec);
  noteStepGrowth(bytes);
}

void AcDbDatabase::zrRecordCreated(AcDbStub* stub) {
  ++changes_;
  if (undoing_) return;
  forgetRedo();
  if (!undoRecording_) return;
  if (!stepOpen_) startStep();
  stub->undoStep = stepSerial_;
  if (undoSteps_.back()->beyondBound) return;
  ZrUndoStep::addKey(undoSteps_.back()->created, stub->key);
  // Counted as one entry an object, as the bound has always counted them.
  noteStepGrowth(sizeof stub);
}

void AcDbDatabase::zrRecordCreatedRun(AcDbStub* first, size_t count) {
  if (count == 0) return;
  changes_ += count;
  if (undoing_) return;
  forgetRedo();
  if (!undoRecording_) return;
  if (!stepOpen_) startStep();
  for (size_t i = 0; i < count; ++i) stubs_[size_t(first->key - 1) + i].undoStep = stepSerial_;
  if (undoSteps_.back()->beyondBound) return;
  std::deque<ZrUndoStep::Run>& created = undoSteps_.back()->created;
  if (!created.empty() && created.back().firstKey + created.back().count == first->key)
    created.back().count += int64_t(count);
  else
    created.push_back({first->key, int64_t(count)});
  noteStepGrowth(count * sizeof first);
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

bool AcDbDatabase::redoStoppedByBound() const { return !redoSteps_.empty() && redoSteps_.back()->beyondBound; }

void AcDbDatabase::setUndoRecording(bool on) {
  if (!on) closeLooseStep();
  undoRecording_ = on;
}

void AcDbDatabase::clearUndo() {
  undoSteps_.clear();
  redoSteps_.clear();
  undoBytes_ = 0;
  redoBytes_ = 0;
  undoForgotten_ = 0;
  stepOpen_ = false;
  markDepth_ = 0;
  for (auto& [application, states] : setAside_)
    for (SetAsideState& s : states) acutRelRb(s.state);
  setAside_.clear();
  handedOut_.clear();
  undoneNotes_.clear();
}

Acad::ErrorStatus AcDbDatabase::addUndoData(const char* application, resbuf* state) {
  ++changes_;
  if (!undoing_) forgetRedo();
  if (!undoRecording_ || undoing_ || application == nullptr) {
    acutRelRb(state);
    return Acad::eNotApplicable;
  }
  if (!stepOpen_) startStep();
  if (undoSteps_.back()->beyondBound) {
    acutRelRb(state);
    return Acad::eNotApplicable;
  }
  undoSteps_.back()->data.emplace_back(application, state);
  noteStepGrowth(chainBytes(state));
  return Acad::eOk;
}

std::vector<std::string> AcDbDatabase::zrTakeUndoneNotes() {
  std::vector<std::string> notes;
  notes.swap(undoneNotes_);
  return notes;
}

ZrUndoStep* AcDbDatabase::findStep(uint64_t id, bool undone) const {
  const auto& steps = undone ? redoSteps_ : undoSteps_;
  for (auto it = steps.rbegin(); it != steps.rend(); ++it)
    if ((*it)->id == id) return it->get();
  return nullptr;
}

resbuf* AcDbDatabase::takeUndoneData(const char* application) {
  if (application == nullptr) return nullptr;
  const auto it = setAside_.find(application);
  if (it == setAside_.end() || it->second.empty()) return nullptr;
  const SetAsideState s = it->second.front();
  it->second.pop_front();
  if (it->second.empty()) setAside_.erase(it);
  // An undone step is among those to redo, a redone one in the log.
  if (ZrUndoStep* step = findStep(s.step, !s.redone); step != nullptr && step->awaiting > 0) --step->awaiting;
  handedOut_[application] = {s.step, s.redone};
  return s.state;
}

Acad::ErrorStatus AcDbDatabase::handBackData(const char* application, resbuf* state) {
  const auto given = application != nullptr ? handedOut_.find(application) : handedOut_.end();
  if (given == handedOut_.end()) {
    acutRelRb(state);
    return Acad::eNotApplicable;
  }
  const auto [id, redone] = given->second;
  handedOut_.erase(given);
  ZrUndoStep* step = findStep(id, !redone);
  if (step == nullptr || step->beyondBound || state == nullptr) {
    acutRelRb(state);
    return Acad::eNotApplicable;
  }
  const size_t bytes = chainBytes(state);
  step->bytes += bytes;
  if (redone) {
    // The state from before the step, for its next undo.
    step->data.emplace_back(application, state);
    undoBytes_ += bytes;
    fitUndoSide();
  } else {
    step->redoData.emplace_back(application, state);
    redoBytes_ += bytes;
    fitRedoSide();
  }
  return Acad::eOk;
}

void AcDbDatabase::setAsideStates(ZrUndoStep& step, bool redone) {
  // The application has not taken the state the step's last crossing set aside: it never left
  // the side the step now comes back to, and that state goes back into the step.
  for (auto it = setAside_.begin(); it != setAside_.end();) {
    std::deque<SetAsideState>& states = it->second;
    if (states.back().step == step.id && states.back().redone != redone) {
      (redone ? step.data : step.redoData).emplace_back(it->first, states.back().state);
      states.pop_back();
      if (step.awaiting > 0) --step.awaiting;
    }
    it = states.empty() ? setAside_.erase(it) : std::next(it);
  }
  const auto setAside = [&](const std::string& application, resbuf* state) {
    setAside_[application].push_back({step.id, redone, state});
    ++step.awaiting;
  };
  if (redone) {
    for (auto& [application, state] : step.redoData) setAside(application, state);
    step.redoData.clear();
    return;
  }
  // Each application's states in one chain, the latest given first; the notes are said and stay.
  std::vector<std::pair<std::string, resbuf*>> notes;
  std::vector<std::pair<std::string, resbuf*>> chains;
  for (auto& [application, state] : step.data) {
    if (isNote(state)) {
      for (const resbuf* rb = state; rb != nullptr; rb = rb->rbnext) undoneNotes_.emplace_back(rb->resval.rstring);
      notes.emplace_back(application, state);
      continue;
    }
    auto chain = chains.begin();
    while (chain != chains.end() && chain->first != application) ++chain;
    if (chain == chains.end()) {
      chains.emplace_back(application, state);
      continue;
    }
    resbuf* tail = state;
    while (tail->rbnext != nullptr) tail = tail->rbnext;
    tail->rbnext = chain->second;
    chain->second = state;
  }
  step.data.swap(notes);
  for (auto& [application, chain] : chains) setAside(application, chain);
}

Acad::ErrorStatus AcDbDatabase::undo() {
  markDepth_ = 0;
  closeLooseStep();
  if (undoSteps_.empty() || undoSteps_.back()->beyondBound) return Acad::eNothingToUndo;
  const auto stubOf = [this](int64_t key) -> const AcDbStub& { return stubs_[size_t(key - 1)]; };
  if (heldOpen(*undoSteps_.back(), undoSteps_.back()->created, stubOf)) return Acad::eWasOpenForWrite;
  undoing_ = true;
  ++changes_;
  std::unique_ptr<ZrUndoStep> step = std::move(undoSteps_.back());
  undoSteps_.pop_back();
  undoBytes_ -= step->bytes;
  // The objects' states from after the step, for redo, within what the log leaves of the bound:
  // taken before anything is put back.
  const size_t room = undoBytesMax_ > undoBytes_ ? undoBytesMax_ - undoBytes_ : 0;
  std::deque<ZrUndoRecord> after;
  size_t afterBytes = 0;
  bool redoable = true;
  for (const ZrUndoRecord& r : step->records) {
    after.push_back(capture(this, r.stub));
    afterBytes += recordBytes(after.back());
    if (afterBytes > room) {
      redoable = false;
      break;
    }
  }
  // An object added in the step goes away: erased, so that every walk skips it.
  for (const ZrUndoStep::Run& run : step->created)
    for (int64_t key = run.firstKey; key < run.firstKey + run.count; ++key) {
      AcDbStub& s = stubs_[size_t(key - 1)];
      if (redoable && !s.erased) ZrUndoStep::addKey(step->revived, key);
      s.erased = true;
      if (s.object != nullptr) s.object->zrNoteChange();
    }
  for (auto it = step->records.rbegin(); it != step->records.rend(); ++it) putBack(this, *it);
  // Once every object is back: what was counted while the states were taken (a mesh's live
  // vertices, read by its state) is counted again.
  zr::db::noteStructureChange();
  step->releaseRecords();
  step->records.swap(after);
  // Each step taken back goes further back: its states follow those set aside before. A note
  // (comments only) is said rather than set aside.
  setAsideStates(*step, /*redone=*/false);
  undoing_ = false;
  if (!redoable) {
    // Nothing undone before it can be redone either.
    redoSteps_.clear();
    redoBytes_ = 0;
    redoSteps_.push_back(givenUp(step->id));
    return Acad::eOk;
  }
  step->bytes = stepBytes(*step);
  redoBytes_ += step->bytes;
  redoSteps_.push_back(std::move(step));
  fitRedoSide();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbDatabase::redo() {
  markDepth_ = 0;
  closeLooseStep();
  if (redoSteps_.empty() || redoSteps_.back()->beyondBound) return Acad::eNothingToUndo;
  const auto stubOf = [this](int64_t key) -> const AcDbStub& { return stubs_[size_t(key - 1)]; };
  if (heldOpen(*redoSteps_.back(), redoSteps_.back()->revived, stubOf)) return Acad::eWasOpenForWrite;
  undoing_ = true;
  ++changes_;
  std::unique_ptr<ZrUndoStep> step = std::move(redoSteps_.back());
  redoSteps_.pop_back();
  redoBytes_ -= step->bytes;
  // The objects' states from before the step, for its next undo.
  std::deque<ZrUndoRecord> before;
  for (const ZrUndoRecord& r : step->records) before.push_back(capture(this, r.stub));
  for (ZrUndoRecord& r : step->records) putBack(this, r);
  for (const ZrUndoStep::Run& run : step->revived)
    for (int64_t key = run.firstKey; key < run.firstKey + run.count; ++key) {
      AcDbStub& s = stubs_[size_t(key - 1)];
      s.erased = false;
      if (s.object != nullptr) s.object->zrNoteChange();
    }
  step->revived.clear();
  zr::db::noteStructureChange();
  step->releaseRecords();
  step->records.swap(before);
  setAsideStates(*step, /*redone=*/true);
  undoing_ = false;
  step->bytes = stepBytes(*step);
  undoBytes_ += step->bytes;
  undoSteps_.push_back(std::move(step));
  fitUndoSide();
  return Acad::eOk;
}
