// The drawing database: objects by id and handle, symbol tables, the named-object dictionary,
// header values, the undo log, and the hooks the DXF reader and writer use.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "db/dbfinite.h"
#include "db/dbidmap.h"
#include "db/dbmain.h"
#include "db/dbstubstore.h"

class AcDbBlockTable;
class AcDbLayerTable;
class AcDbTextStyleTable;
class AcDbLinetypeTable;
class AcDbRegAppTable;
class AcDbSymbolTable;
class AcDbDictionary;
struct ZrUndoStep;

// What an id points at. Owned by its database, never freed before it: ids stay valid (and
// keep saying "erased") for the life of the database. 32 bytes: a terrain mesh has millions.
struct AcDbStub {
  AcDbObject* object = nullptr;  // owned; null for a reference read before its object
  AcDbHandle handle;
  // ads_name[0]; 1, 2, 3 ... in creation order (a database holds fewer than 2^31 objects: each
  // costs far more than 32 bytes)
  int32_t key = 0;
  uint32_t databaseSerial = 0;  // the database's serial (AcDbDatabase::serial)
  // The low 32 bits of the serial of the last undo step that saved this object's state.
  uint32_t undoStep = 0;
  uint16_t readers = 0;  // at most 256 (eAtMaxReaders beyond)
  bool erased : 1 = false;
  bool writeOpen : 1 = false;
  bool awaitingHandle : 1 = false;  // read without a handle: a stand-in one until the reading ends
  // No object yet: its owner keeps its numbers and makes it when it is first opened (a terrain
  // mesh's millions of vertices and faces, most never opened one by one).
  bool lazy : 1 = false;

  AcDbDatabase* database() const;
};
static_assert(sizeof(AcDbStub) == 32);

class AcDbDatabase {
 public:
  // With buildDefaultDrawing: the symbol tables with model space ("*Model_Space"), paper space
  // ("*Paper_Space"), layer "0", text style "Standard", linetypes "ByBlock", "ByLayer",
  // "Continuous", application "ACAD", the named-object dictionary holding the group
  // dictionary ("ACAD_GROUP"), and metres as its units (header variable "$INSUNITS" 6). Without it the database is empty, ready for a reader, which
  // calls endRead() when done.
  explicit AcDbDatabase(bool buildDefaultDrawing = true, bool noDocument = false);
  ~AcDbDatabase();
  AcDbDatabase(const AcDbDatabase&) = delete;
  AcDbDatabase& operator=(const AcDbDatabase&) = delete;

  // Number identifying this database in entity names (ads_name[1]); never reused in a process.
  int64_t serial() const { return serial_; }
  // The live database with that serial, or null.
  static AcDbDatabase* fromSerial(int64_t serial);

  // Symbol tables and dictionaries, opened as asked (close them).
  Acad::ErrorStatus getBlockTable(AcDbBlockTable*& table, AcDb::OpenMode mode);
  Acad::ErrorStatus getLayerTable(AcDbLayerTable*& table, AcDb::OpenMode mode);
  Acad::ErrorStatus getTextStyleTable(AcDbTextStyleTable*& table, AcDb::OpenMode mode);
  Acad::ErrorStatus getLinetypeTable(AcDbLinetypeTable*& table, AcDb::OpenMode mode);
  Acad::ErrorStatus getRegAppTable(AcDbRegAppTable*& table, AcDb::OpenMode mode);
  Acad::ErrorStatus getSymbolTable(AcDbBlockTable*& t, AcDb::OpenMode m) { return getBlockTable(t, m); }
  Acad::ErrorStatus getSymbolTable(AcDbLayerTable*& t, AcDb::OpenMode m) { return getLayerTable(t, m); }
  Acad::ErrorStatus getSymbolTable(AcDbTextStyleTable*& t, AcDb::OpenMode m) { return getTextStyleTable(t, m); }
  Acad::ErrorStatus getSymbolTable(AcDbLinetypeTable*& t, AcDb::OpenMode m) { return getLinetypeTable(t, m); }
  Acad::ErrorStatus getSymbolTable(AcDbRegAppTable*& t, AcDb::OpenMode m) { return getRegAppTable(t, m); }
  Acad::ErrorStatus getNamedObjectsDictionary(AcDbDictionary*& dict, AcDb::OpenMode mode);
  Acad::ErrorStatus getGroupDictionary(AcDbDictionary*& dict, AcDb::OpenMode mode);
  AcDbObjectId blockTableId() const { return blockTable_; }
  // A symbol table by its DXF name ("LAYER", "DIMSTYLE" ...), the modelled ones and those kept
  // as read; null when the drawing has none.
  AcDbObjectId zrSymbolTableId(const char* tableName) const;
  // The symbol tables kept as read, in file order.
  const std::vector<AcDbObjectId>& zrKeptTableIds() const { return keptTables_; }
  AcDbObjectId layerTableId() const { return layerTable_; }
  AcDbObjectId textStyleTableId() const { return textStyleTable_; }
  AcDbObjectId linetypeTableId() const { return linetypeTable_; }
  AcDbObjectId regAppTableId() const { return regAppTable_; }
  AcDbObjectId namedObjectsDictionaryId() const { return nod_; }
  AcDbObjectId groupDictionaryId() const;
  AcDbObjectId modelSpaceId() const;
  AcDbObjectId paperSpaceId() const;
  AcDbObjectId byLayerLinetype() const;
  AcDbObjectId byBlockLinetype() const;
  AcDbObjectId continuousLinetype() const;
  // A record of a table by name (case-insensitive, erased records skipped), or null.
  AcDbObjectId layerId(const char* name) const;
  AcDbObjectId textStyleId(const char* name) const;
  AcDbObjectId linetypeId(const char* name) const;
  AcDbObjectId blockId(const char* name) const;
  bool isRegAppRegistered(const char* name) const;
  // Registers an application; true when it is registered afterwards (already or now).
  bool registerApp(const char* name);

  // Header values.
  AcDbObjectId clayer() const;  // the current layer ("0" by default)
  Acad::ErrorStatus setClayer(AcDbObjectId layer);
  AcDbObjectId textstyle() const;  // the current text style ("Standard")
  Acad::ErrorStatus setTextstyle(AcDbObjectId style);
  double textsize() const { return textsize_; }
  Acad::ErrorStatus setTextsize(double size);
  bool tilemode() const { return tilemode_; }
  Acad::ErrorStatus setTilemode(bool tilemode) { tilemode_ = tilemode; return Acad::eOk; }
  AcDbObjectId celtype() const;  // current linetype (ByLayer)
  Acad::ErrorStatus setCeltype(AcDbObjectId linetype);
  AcCmColor cecolor() const { return cecolor_; }
  Acad::ErrorStatus setCecolor(const AcCmColor& color) { cecolor_ = color; return Acad::eOk; }
  double ltscale() const { return ltscale_; }
  Acad::ErrorStatus setLtscale(double scale);
  int pdmode() const { return pdmode_; }
  Acad::ErrorStatus setPdmode(int mode) { pdmode_ = mode; return Acad::eOk; }
  double pdsize() const { return pdsize_; }
  Acad::ErrorStatus setPdsize(double size) { pdsize_ = size; return Acad::eOk; }
  AcGePoint3d insbase() const { return insbase_; }
  Acad::ErrorStatus setInsbase(const AcGePoint3d& p) { if (!zr::db::isFinite(p)) return Acad::eInvalidInput; insbase_ = p; return Acad::eOk; }
  AcGePoint3d extmin() const { return extmin_; }
  AcGePoint3d extmax() const { return extmax_; }
  Acad::ErrorStatus setExtmin(const AcGePoint3d& p) { if (!zr::db::isFinite(p)) return Acad::eInvalidInput; extmin_ = p; return Acad::eOk; }
  Acad::ErrorStatus setExtmax(const AcGePoint3d& p) { if (!zr::db::isFinite(p)) return Acad::eInvalidInput; extmax_ = p; return Acad::eOk; }
  // Recomputes extmin/extmax from the model-space entities' extents.
  Acad::ErrorStatus updateExt(bool bExact = true);
  // Other header variables by name ("$ACADVER" ...) as kept by the reader for writing back;
  // the chain stays owned by the database (setHeaderVar copies). Null when unknown.
  const resbuf* headerVar(const std::string& name) const;
  Acad::ErrorStatus setHeaderVar(const std::string& name, const resbuf* value);
  std::vector<std::string> headerVarNames() const;

  // Handles: the next handle given out. setHandseed refuses a seed at or below a handle in use,
  // or at the ceiling.
  AcDbHandle handseed() const { return handseed_; }
  // Handles from here up are the database's own: the stand-ins of objects read without a
  // handle. The seed never passes it: once a file's handles reach it, new objects take the free
  // handles below (eOutOfRange when there is none); a file's handles at the ceiling or above get
  // new ones when the reading ends, as the stand-ins do.
  static constexpr uint64_t kHandleCeiling = 0xFFFFFFFF00000000ull;
  // True for an object read without a handle whose own handle is not given yet (its handle is
  // a stand-in, to be shown or written nowhere).
  bool zrHasProvisionalHandle(AcDbObjectId id) const;
  // The objects the last reading gave new handles because the file's were at the ceiling or above.
  size_t zrRenumberedHandles() const { return renumbered_; }
  Acad::ErrorStatus setHandseed(const AcDbHandle& seed);
  // The id of a handle: eKeyNotFound when unknown, unless createIfNotFound makes an empty id
  // for it (a reference read before its object; the object arrives by addReadObject).
  Acad::ErrorStatus getAcDbObjectId(AcDbObjectId& id, bool createIfNotFound, const AcDbHandle& handle);
  // The id of an entity-name key (ads_name[0]), or null.
  AcDbObjectId idFromKey(int64_t key) const;

  // Adds a new object (not in a database) with the next handle; `owner` becomes its owner.
  // The object is left open for write: close it. Sub-objects (vertices, attributes) and
  // entities are added by their owner's append functions, which call this.
  Acad::ErrorStatus addAcDbObject(AcDbObjectId& id, AcDbObject* obj, AcDbObjectId owner = AcDbObjectId());

  // Hooks for the DXF reader. addReadObject places an object read from a file under its handle
  // (the id may exist already from a reference) with its owner, left closed; eDuplicateKey
  // when that handle already has an object. An object read without a handle (older files)
  // gets one when endRead runs, above every handle of the file. A reserved handle counts as
  // taken. endRead then lets every owner
  // adopt its children in file order (block entities, vertices, attributes, table records),
  // finds the tables and the named-object dictionary, adds the default objects a file lacked,
  // moves the handle seed past every handle used, and reports dangling references (ids that
  // never got an object) in `message`.
  // Between zrBeginRead and endRead, objects added (layers a file names but lacks ...) get
  // their handles at endRead too, and allocateHandle gives the null handle: the file's own
  // handles are not all known yet.
  void zrBeginRead() { reading_ = true; }
  // A reading that failed: the database (to be discarded) gives handles again.
  void zrAbortRead() { reading_ = false; }
  Acad::ErrorStatus addReadObject(AcDbObject* obj, const AcDbHandle& handle, AcDbObjectId owner, AcDbObjectId& id);
  Acad::ErrorStatus endRead(std::string& message);
  // Reserves a handle (a block's BLOCK/ENDBLK, a polyline's SEQEND) so that no object takes it.
  AcDbHandle allocateHandle();
  void reserveHandle(const AcDbHandle& h);

  // Every id holding an object, in handle order (erased ones included when asked).
  AcDbObjectIdArray allObjectIds(bool includeErased = false) const;
  // Calls `fn` with the same objects in the same order, without making the list when the
  // objects were made in handle order (a drawing of millions of objects); objects made meanwhile
  // are not visited. Stops when `fn` returns false.
  void zrForEachObjectId(const std::function<bool(AcDbObjectId)>& fn, bool includeErased = false) const;
  size_t objectCount() const { return stubs_.size(); }
  // Calls fn for every stub in creation order; stops when fn returns false.
  void forEachStub(const std::function<bool(AcDbStub&)>& fn);

  // Undo log. Every change to an object between undoMarkBegin and the matching undoMarkEnd is
  // one step (marks nest; only the outermost pair makes a step). Changes made with no mark open
  // go into a step of their own that ends at the next undoMarkBegin or undo. undo() takes back
  // the last step: objects changed in it get their state from before the step back, objects
  // added in it are erased. eNothingToUndo when the log is empty (or stops at a step past its
  // bound, below), eWasOpenForWrite when an object of the step is still open (nothing undone).
  // redo() takes back the last undo() while nothing changed since: the objects the step changed
  // get their state from after it back, those it added (and left) are there again, and the step
  // is in the log again. Any change after an undo (an object opened for write or added, an
  // application's state handed to addUndoData) forgets what redo() could bring back.
  // eNothingToUndo when there is nothing to redo (or the step to redo outgrew the bound),
  // eWasOpenForWrite when an object of the step is open (nothing redone).
  void undoMarkBegin();
  void undoMarkEnd();
  Acad::ErrorStatus undo();
  Acad::ErrorStatus redo();
  int undoMarkDepth() const { return markDepth_; }
  size_t undoStepCount() const;
  // The steps redo() can bring back, one by one (the last undone first).
  size_t redoStepCount() const { return redoSteps_.size(); }
  // The number the last step of the log bears, the steps forgotten from its beginning counted:
  // it grows with each step made and falls with each taken back, even once the log is full. The
  // step redo() would bring back bears the next number.
  size_t undoStepNumber() const { return undoForgotten_ + undoStepCount(); }
  // The log keeps at most `steps` steps holding at most `bytes` in all (their objects' former
  // states and the applications' data, as the heap holds them): when a step closes beyond
  // either, the earliest steps are forgotten. A step that alone grows past `bytes` while it is
  // made keeps nothing: undo() stops there with eNothingToUndo and undoStoppedByBound() says so.
  // What redo() keeps (the undone steps' states from after them) counts in the same `bytes`:
  // undo() never shortens the log for it; the steps that would be redone last go first, and a
  // step whose state from after does not fit beside the log cannot be redone
  // (redoStoppedByBound), nor any undone before it.
  static constexpr size_t kUndoStepsMax = 500;
  static constexpr size_t kUndoBytesMax = size_t(256) << 20;
  void setUndoLimits(size_t steps, size_t bytes);
  size_t undoBytes() const { return undoBytes_; }
  size_t redoBytes() const { return redoBytes_; }
  size_t undoBytesMax() const { return undoBytesMax_; }
  // True when the step undo() would take back outgrew the bound (nothing before it is kept).
  bool undoStoppedByBound() const;
  // True when the step redo() would bring back did not fit within the bound.
  bool redoStoppedByBound() const;
  // Recording is on by default; a reader or a benchmark may switch it off.
  void setUndoRecording(bool on);
  bool undoRecording() const { return undoRecording_; }
  // Forgets the whole log (after reading a file, for instance), with what redo() could bring
  // back and the data set aside below.
  void clearUndo();
  // Data kept outside the database that goes back with the log (an application's own data):
  // `state` (taken over) is the application's state from before the change being recorded; a
  // step is opened for it when none is. A step keeps every state an application gives it, one
  // per call that changed it, so that an application may keep in each only what that call
  // changed. undo() of the step sets its states aside under the application's name, in one
  // chain, the latest given first (applied in order, they end with the state from before the
  // step), and takeUndoneData hands that chain over (the caller releases it). A state whose step
  // leaves the log otherwise is released. eNotApplicable (state released) when the log records
  // nothing.
  // A state made of comments only (group code 999, texts) is a note rather than a state: what
  // the step cannot take back, said when it is undone. undo() keeps its texts for
  // zrTakeUndoneNotes and sets nothing aside; the note stays with its step, said again at each
  // undo of it and never by redo().
  Acad::ErrorStatus addUndoData(const char* application, resbuf* state);
  // The state an undo() or redo() set aside for the application, one step at a time, in the
  // order the steps were crossed (call it until it gives null): after undo(), the step's states
  // from before it; after redo(), the state from after it the application handed back. A
  // redo() (or undo()) of a step whose state the application has not taken yet takes that state
  // back instead: the application, which never left it, has nothing to do.
  resbuf* takeUndoneData(const char* application);
  // Right after takeUndoneData gave a state, before putting it into effect: the application's
  // state as it is now, for what the given state holds (taken over). It is what redo() of that
  // step sets aside for the application when the step was undone, and what undo() sets aside
  // again when it was redone. An application that hands nothing back keeps its data as they are
  // at the step's redo. eNotApplicable (state released) when no state was just given, or its
  // step has left the log.
  Acad::ErrorStatus handBackData(const char* application, resbuf* state);
  // The notes of the steps undo() took back since the last call, in the order it met them.
  std::vector<std::string> zrTakeUndoneNotes();
  // A number that grows with every change of the drawing's objects (one opened for write, added,
  // or taken back by undo or redo) and every application state handed to addUndoData, whether
  // the log records or not: nothing changed between two moments that read the same number.
  uint64_t zrChangeCount() const { return changes_; }

  // Files. readDwgFile and saveAs go through the DXF functions installed by host/dxf.
  const char* getFilename() const { return filename_.c_str(); }
  void setFilename(const std::string& path) { filename_ = path; }
  // The file the drawing was read from, and whether the first save over it kept the previous
  // file as a backup (set by the DXF reader and writer).
  const std::string& zrOriginalFile() const { return originalFile_; }
  void zrSetOriginalFile(const std::string& path) { originalFile_ = path; }
  bool zrOriginalBackedUp() const { return originalBackedUp_; }
  void zrSetOriginalBackedUp() { originalBackedUp_ = true; }
  // What the reader could not read of that file and left out of the drawing ("22 entité(s) et
  // 0 définition(s) non lue(s)"), empty when nothing: saved over the file, the drawing would
  // lose it, so the DXF writer refuses that until the user allows it (zrAllowSaveOverOriginal).
  // A save over the file once allowed clears it.
  // How many objects the reading of a file made (0 for a drawing made here): those made after
  // are what the session added, the plug-ins' records among them (see
  // zr::dxf::applicationAdditions). Whether those were said at a save.
  size_t zrObjectsRead() const { return objectsRead_; }
  void zrSetObjectsRead(size_t count) { objectsRead_ = count; }
  bool zrAdditionsSaid() const { return additionsSaid_; }
  void zrSetAdditionsSaid() { additionsSaid_ = true; }
  const std::string& zrLeftOut() const { return leftOut_; }
  void zrSetLeftOut(const std::string& what) { leftOut_ = what; }
  bool zrSaveOverOriginalAllowed() const { return saveOverOriginalAllowed_; }
  void zrAllowSaveOverOriginal() { saveOverOriginalAllowed_ = true; }
  Acad::ErrorStatus readDwgFile(const char* path);
  Acad::ErrorStatus saveAs(const char* path);
  // Copies the model space of `source` into this database as a block named `blockName`
  // (replacing the definition of a block of that name). blockId receives the block.
  Acad::ErrorStatus insert(AcDbObjectId& blockId, const char* blockName, AcDbDatabase* source,
                           bool preserveSourceDatabase = true);
  // Copies the entities of `ids` (of this database) into the block table record `owner`, in
  // order, each with its extended data and its sub-objects (vertices, attributes); the
  // extension dictionaries are not copied. `mapping` receives one pair (source, copy) per entity
  // copied. Erased or unopenable entities are passed over; the first failure to add a copy
  // stops the copying with its status (the copies made so far stay).
  Acad::ErrorStatus deepCloneObjects(const AcDbObjectIdArray& ids, AcDbObjectId owner, AcDbIdMapping& mapping,
                                     bool deferXlation = false);

  // Internal: used by objects and the open functions.
  AcDbStub* zrNewStub(const AcDbHandle& handle);
  // Adds `count` objects owned by `owner` without making them: each its stub, handle and
  // entity-name key in turn as addAcDbObject gives them (recorded as made in the step), left
  // closed; their ids are appended to `ids`. Each object is made by its owner
  // (zr::db::makeLazyObject) when it is first opened. eOutOfRange when the handles run out
  // (none added).
  Acad::ErrorStatus zrAddLazyObjects(size_t count, AcDbObjectId owner, std::vector<AcDbObjectId>& ids);
  // Makes the object of a stub added so (nothing for another stub); the stub's object after.
  AcDbObject* zrMakeLazyObject(AcDbStub* stub);
  // Before an object changes (opened for write, or changed in place by its owner): tells the
  // object (zrNoteChange) and keeps its state for undo, once per step.
  void zrRecordBeforeChange(AcDbStub* stub);
  void zrRecordCreated(AcDbStub* stub);
  // The same for `count` stubs made one after the other from `first` (keys in a row).
  void zrRecordCreatedRun(AcDbStub* first, size_t count);
  // The layer / linetype / text style of that name, made when missing (reading files and
  // entity lists); a file read without the table gets it.
  AcDbObjectId zrEnsureLayer(const char* name);
  AcDbObjectId zrEnsureLinetype(const char* name);
  AcDbObjectId zrEnsureTextStyle(const char* name);
  // Adds the tables, records and dictionaries a database must have and lacks.
  void zrEnsureDefaults();
  // Takes an object without owner as one of the roots (tables, named-object dictionary).
  void zrSetRootCandidate(AcDbObject* obj);
  // Takes `id`, a dictionary without owner, as the named-object dictionary in place of the one
  // taken first (a file whose objects name no owner, its root not first).
  void zrSetRootDictionary(AcDbObjectId id) { nod_ = id; }

 private:
  void closeLooseStep();
  void startStep();
  // Forgets the earliest steps while the log holds more steps or bytes than it may, the last
  // step kept.
  void forgetEarliestSteps();
  // The open step grew by `bytes`: the earlier steps make room, and a step that alone outgrows
  // the bound is given up (undoStoppedByBound).
  void noteStepGrowth(size_t bytes);
  // A change: what redo() could bring back is forgotten.
  void forgetRedo();
  // Drops the undone step that would be redone last.
  void dropLastToRedo();
  // The log or the undone steps grew: what they hold is brought back within the bound (the
  // earliest steps, then the steps to redo last; a step that cannot fit is given up).
  void fitUndoSide();
  void fitRedoSide();
  // The states the step's crossing leaves to their applications: set aside, or, when the
  // application has not taken the state its last crossing set aside, taken back into the step.
  void setAsideStates(ZrUndoStep& step, bool redone);
  // The undo log's or the undone steps' step of that number, or null.
  ZrUndoStep* findStep(uint64_t id, bool undone) const;

  int64_t serial_;
  zr::db::StubStore<AcDbStub> stubs_;
  zr::db::HandleIndex byHandle_{&stubs_};  // null: a reserved handle
  AcDbHandle handseed_ = AcDbHandle(1);
  uint64_t maxHandle_ = 0;
  AcDbObjectId blockTable_, layerTable_, textStyleTable_, linetypeTable_, regAppTable_, nod_;
  AcDbObjectId clayer_, textstyle_, celtype_;
  double textsize_ = 2.5;
  bool tilemode_ = true;
  AcCmColor cecolor_;
  double ltscale_ = 1.0;
  int pdmode_ = 0;
  double pdsize_ = 0.0;
  AcGePoint3d insbase_, extmin_, extmax_;
  std::map<std::string, resbuf*> headerVars_;
  std::string filename_;
  std::string originalFile_;
  bool originalBackedUp_ = false;
  std::string leftOut_;
  size_t objectsRead_ = 0;
  bool additionsSaid_ = false;
  bool saveOverOriginalAllowed_ = false;
  std::vector<std::pair<AcDbObjectId, AcDbObjectId>> readChildren_;  // (child, owner)
  std::vector<AcDbStub*> awaitingHandle_;  // read without a handle, in file order
  uint64_t provisionalHandle_ = 0;
  size_t aboveCeiling_ = 0;  // stubs made under a file's handle at the ceiling or above
  uint64_t belowSeed_ = 1;   // where the search for a free handle below the seed goes on
  // The next free handle (the seed, else one below it once the seed is at the ceiling); 0 when
  // none is left.
  uint64_t freeHandle();
  size_t renumbered_ = 0;
  bool reading_ = false;
  // A stub under a stand-in handle until endRead.
  AcDbStub* newAwaitingStub();
  std::vector<AcDbObjectId> keptTables_;   // symbol tables kept as read (VPORT, DIMSTYLE ...)
  // The stubs added without their objects, by runs of keys, with their owner.
  struct LazyRange {
    int64_t firstKey, endKey;
    AcDbStub* owner;
  };
  std::vector<LazyRange> lazyRanges_;

  std::vector<std::unique_ptr<ZrUndoStep>> undoSteps_;
  // The steps undone, the next to redo last; each holds its objects' states from after it.
  std::vector<std::unique_ptr<ZrUndoStep>> redoSteps_;
  // A state set aside for an application by the crossing of a step (undone or redone).
  struct SetAsideState {
    uint64_t step = 0;
    bool redone = false;
    resbuf* state = nullptr;
  };
  // By application, in the order the steps were crossed (an undo and a redo of the same step
  // cancel out).
  std::map<std::string, std::deque<SetAsideState>> setAside_;
  // By application: the crossing whose state takeUndoneData gave last, waiting for handBackData.
  std::map<std::string, std::pair<uint64_t, bool>> handedOut_;
  std::vector<std::string> undoneNotes_;
  size_t undoStepsMax_ = kUndoStepsMax, undoBytesMax_ = kUndoBytesMax, undoBytes_ = 0, redoBytes_ = 0;
  size_t undoForgotten_ = 0;  // steps dropped from the log's beginning since it was cleared
  int markDepth_ = 0;
  bool stepOpen_ = false;
  bool undoRecording_ = true;
  uint64_t stepSerial_ = 0;
  bool undoing_ = false;
  uint64_t changes_ = 0;
};
