// The open documents and the document manager.
#include "app/docman.h"

#include <dlfcn.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <cmath>
#include <filesystem>
#include <string_view>

#include "app/filekind.h"
#include "app/loader.h"
#include "compat/paths.h"
#include "compat/pathsinternal.h"
#include "core/console.h"
#include "db/dbapserv.h"
#include "db/dbdatabase.h"
#include "db/dbdatabaseinternal.h"
#include "dxf/dxfdocument.h"
#include "dxf/dxffile.h"
#include "ed/dbaccess.h"
#include "ed/edinternal.h"
#include "ed/edstate.h"
#include "ed/sysvars.h"
#include "lisp/interp.h"

namespace {

// ZUREREV_ANNULATIONS: how many command lines UNDO may take back in each drawing (a whole number,
// 500 at most, the default); 0 keeps no history at all, neither the drawing's steps nor the
// plug-ins' pictures of their data. Anything else leaves the default.
void applyUndoSetting(AcDbDatabase* database) {
  const char* text = std::getenv("ZUREREV_ANNULATIONS");
  if (text == nullptr) return;
  const std::string_view t(text);
  size_t steps = 0;
  const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), steps);
  if (ec != std::errc() || end != t.data() + t.size() || steps > AcDbDatabase::kUndoStepsMax) return;
  if (steps == 0)
    database->setUndoRecording(false);
  else
    database->setUndoLimits(steps, AcDbDatabase::kUndoBytesMax);
}

// A document's automation object: its undo marks by name.
class DocAutomation final : public IDispatch {
 public:
  explicit DocAutomation(AcApDocument* doc) : doc_(doc) {}
  HRESULT Invoke(DISPID id, const IID&, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*, UINT*) override {
    if (params != nullptr && params->cArgs != 0) return DISP_E_BADPARAMCOUNT;
    if (id == 1) return doc_->startUndoMark() ? S_OK : E_FAIL;
    if (id == 2) return doc_->endUndoMark() ? S_OK : E_FAIL;
    return DISP_E_MEMBERNOTFOUND;
  }

 protected:
  const char* const* methodNames() const override {
    static const char* const names[] = {"StartUndoMark", "EndUndoMark", nullptr};
    return names;
  }

 private:
  AcApDocument* doc_;
};

class DocObject final : public CDocument {
 public:
  explicit DocObject(AcApDocument* doc) : automation_(doc) {}
  IDispatch* automation() override { return &automation_; }

 private:
  DocAutomation automation_;
};

}  // namespace

ACRX_DEFINE_ABSTRACT_MEMBERS(AcApDocManagerReactor, AcRxObject);

AcApDocument::AcApDocument() : cdoc_(std::make_unique<DocObject>(this)), edState_(std::make_unique<zr::ed::EdDocState>()) {
  edState_->entities = zr::ed::databaseEntities();
  zr::ed::installHighlight();
}

AcApDocument::~AcApDocument() { delete database_; }

const char* AcApDocument::docTitle() const {
  const size_t slash = fileName_.find_last_of('/');
  return fileName_.c_str() + (slash == std::string::npos ? 0 : slash + 1);
}

bool AcApDocument::startUndoMark() {
  if (database_ == nullptr) return false;
  database_->undoMarkBegin();
  return true;
}

bool AcApDocument::endUndoMark() {
  if (database_ == nullptr || database_->undoMarkDepth() == 0) return false;
  database_->undoMarkEnd();
  return true;
}

int AcApDocument::undoMarkDepth() const { return database_ != nullptr ? database_->undoMarkDepth() : 0; }

void AcApDocument::zoomWindow(const double lowerLeft[3], const double upperRight[3]) {
  zr::ed::EdDocState& ed = *edState_;
  ed.zoomHistory.insert(ed.zoomHistory.end(), {ed.viewCenter[0], ed.viewCenter[1], ed.viewSize});
  const double width = std::fabs(upperRight[0] - lowerLeft[0]);
  const double height = std::fabs(upperRight[1] - lowerLeft[1]);
  ed.viewCenter[0] = (lowerLeft[0] + upperRight[0]) / 2;
  ed.viewCenter[1] = (lowerLeft[1] + upperRight[1]) / 2;
  ed.viewCenter[2] = 0.0;
  // VIEWSIZE runs along the shorter side of the screen; the whole window must fit.
  const double sw = ed.screenWidth > 0 ? ed.screenWidth : 1, sh = ed.screenHeight > 0 ? ed.screenHeight : 1;
  double size = sw >= sh ? std::max(height, width * sh / sw) : std::max(width, height * sw / sh);
  if (size <= 0.0) size = ed.viewSize;
  ed.viewSize = size;
}

bool AcApDocument::zoomPrevious() {
  zr::ed::EdDocState& ed = *edState_;
  if (ed.zoomHistory.size() < 3) return false;
  const size_t n = ed.zoomHistory.size();
  ed.viewCenter[0] = ed.zoomHistory[n - 3];
  ed.viewCenter[1] = ed.zoomHistory[n - 2];
  ed.viewSize = ed.zoomHistory[n - 1];
  ed.zoomHistory.resize(n - 3);
  return true;
}

AcApDocManager* acDocManagerPtr() {
  // Never destroyed: documents still open when the program ends would otherwise be torn down
  // after the state they need (the database registry, the plug-ins' own statics) is gone.
  static AcApDocManager* const manager = new AcApDocManager();
  return manager;
}

CWnd* acedGetAcadFrame() { return nullptr; }

std::vector<AcApDocument*> AcApDocManager::documents() const {
  std::vector<AcApDocument*> out;
  for (const auto& d : docs_) out.push_back(d.get());
  return out;
}

AcApDocument* AcApDocManager::document(const AcDbDatabase* database) const {
  if (database == nullptr) return nullptr;
  for (const auto& d : docs_) {
    if (d->database() == database) return d.get();
  }
  return nullptr;
}

void AcApDocManager::addReactor(AcApDocManagerReactor* reactor) {
  if (reactor != nullptr && std::find(reactors_.begin(), reactors_.end(), reactor) == reactors_.end()) {
    reactors_.push_back(reactor);
  }
}

void AcApDocManager::removeReactor(AcApDocManagerReactor* reactor) { std::erase(reactors_, reactor); }

void AcApDocManager::removeReactorsOfLibrary(const void* symbolInLibrary) {
  Dl_info library{};
  if (symbolInLibrary == nullptr || dladdr(symbolInLibrary, &library) == 0) return;
  std::erase_if(reactors_, [&](AcApDocManagerReactor* reactor) {
    // A polymorphic object starts with its class's virtual table, which lives in the library
    // that defines the class.
    const void* vtable = nullptr;
    std::memcpy(&vtable, static_cast<const void*>(reactor), sizeof vtable);
    Dl_info owner{};
    return dladdr(vtable, &owner) != 0 && owner.dli_fbase == library.dli_fbase;
  });
}

void AcApDocManager::pushResourceHandle(HINSTANCE handle) { resources_.push_back(handle); }

void AcApDocManager::popResourceHandle() {
  if (!resources_.empty()) resources_.pop_back();
}

HINSTANCE AcApDocManager::currentResourceHandle() const { return resources_.empty() ? nullptr : resources_.back(); }

Acad::ErrorStatus AcApDocManager::setCurDocument(AcApDocument* doc, AcAp::DocLockMode, bool) {
  if (doc != nullptr && std::none_of(docs_.begin(), docs_.end(), [doc](const auto& d) { return d.get() == doc; })) {
    return Acad::eInvalidInput;
  }
  const bool changed = doc != current_;
  current_ = doc;
  zr::lisp::setCurrentDocument(doc);
  zr::ed::setCurrentDocState(doc != nullptr ? &doc->edState() : nullptr);
  acdbHostApplicationServices()->setWorkingDatabase(doc != nullptr ? doc->database() : nullptr);
  if (doc != nullptr) {
    const std::string name = doc->fileName();
    const size_t slash = name.find_last_of('/');
    zr::ed::setSysVarString("DWGNAME", doc->docTitle());
    zr::ed::setSysVarString("DWGPREFIX", slash == std::string::npos ? "" : name.substr(0, slash + 1).c_str());
  }
  if (changed && doc != nullptr) {
    // A copy: a reactor may remove itself while being told.
    const auto reactors = reactors_;
    for (auto* r : reactors) r->documentBecameCurrent(doc);
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcApDocManager::activateDocument(AcApDocument* doc, bool) {
  if (doc == nullptr) return Acad::eInvalidInput;
  const auto reactors = reactors_;
  if (current_ != nullptr && current_ != doc) {
    for (auto* r : reactors) r->documentToBeDeactivated(current_);
  }
  for (auto* r : reactors) r->documentToBeActivated(doc);
  const Acad::ErrorStatus es = setCurDocument(doc);
  if (es != Acad::eOk) return es;
  for (auto* r : reactors) r->documentActivated(doc);
  return Acad::eOk;
}

AcApDocument* AcApDocManager::adopt(AcDbDatabase* database, const std::string& fileName, bool named) {
  {
    const auto reactors = reactors_;
    for (auto* r : reactors) r->documentCreateStarted(nullptr);
  }
  applyUndoSetting(database);
  docs_.push_back(std::unique_ptr<AcApDocument>(new AcApDocument()));
  AcApDocument* doc = docs_.back().get();
  doc->database_ = database;
  doc->fileName_ = fileName;
  doc->named_ = named;
  // Reactors hear of the new document before it becomes current, so that a data set made for
  // it on creation is not preceded by an empty one made on activation.
  const auto reactors = reactors_;
  for (auto* r : reactors) r->documentCreated(doc);
  activateDocument(doc);
  zr::app::sendToAll(AcRx::kLoadDwgMsg, doc);
  return doc;
}

AcApDocument* AcApDocManager::newDocument() {
  auto* database = new AcDbDatabase(/*buildDefaultDrawing=*/true);
  return adopt(database, "Dessin" + std::to_string(++untitled_) + ".dxf", /*named=*/false);
}

AcApDocument* AcApDocManager::openDocument(const std::string& path, std::string& message) {
  zr::dxf::installDatabaseFileIo();
  auto* database = new AcDbDatabase(/*buildDefaultDrawing=*/false);
  const Acad::ErrorStatus es = database->readDwgFile(path.c_str());
  if (es != Acad::eOk) {
    delete database;
    // The file is named once: by the kind of file it is, else by the reader's message.
    const std::string kind = zr::app::nonDrawingKind(path);
    if (!kind.empty()) {
      message = path + " n'est pas un dessin DXF : c'est " + kind;
      return nullptr;
    }
    message = zr::db::lastFileMessage();
    if (message.empty()) message = std::string("lecture impossible (") + acadErrorStatusText(es) + ")";
    if (message.find(path) == std::string::npos) message = path + " : " + message;
    return nullptr;
  }
  database->clearUndo();
  // What the reader skipped or repaired is said before anyone saves over the file.
  if (const std::string& skipped = zr::db::lastFileMessage(); !skipped.empty())
    zr::Console::instance().write("\n" + path + " : lu avec des éléments réparés ou ignorés :\n" + skipped);
  // A ".dwg" name read the ".dxf" beside it: the drawing is that file, where it is saved.
  const std::string file = zr::dxf::dxfPathFor(path);
  return adopt(database, zr::resolvedPath(file), /*named=*/true);
}

bool AcApDocManager::saveDocument(AcApDocument* doc, const std::string& path, std::string& message) {
  if (doc == nullptr || doc->database() == nullptr) {
    message = "aucun dessin";
    return false;
  }
  zr::app::sendToAll(AcRx::kSaveMsg, doc);
  zr::dxf::installDatabaseFileIo();
  // Drawings are DXF: a ".dwg" name is written where it is read, in the ".dxf" beside it.
  const std::string file = zr::dxf::dxfPathFor(path);
  const Acad::ErrorStatus es = doc->database()->saveAs(file.c_str());
  if (es != Acad::eOk) {
    message = zr::db::lastFileMessage();
    if (message.empty()) message = std::string("écriture impossible (") + acadErrorStatusText(es) + ")";
    if (message.find(file) == std::string::npos) message = file + " : " + message;
    return false;
  }
  // Saved: what was not done beside the save (the backup) is said.
  if (const std::string& beside = zr::db::lastFileMessage(); !beside.empty()) zr::Console::instance().write("\n" + beside);
  // Named where it really is (a ".." after a link goes up from the link's target).
  doc->fileName_ = zr::resolvedPath(file);
  doc->named_ = true;
  return true;
}

void AcApDocManager::closeDocument(AcApDocument* doc) {
  auto it = std::find_if(docs_.begin(), docs_.end(), [doc](const auto& d) { return d.get() == doc; });
  if (it == docs_.end()) return;
  zr::app::sendToAll(AcRx::kUnloadDwgMsg, doc);
  {
    const auto reactors = reactors_;
    for (auto* r : reactors) r->documentToBeDestroyed(doc);
  }
  const std::string name = doc->fileName();
  std::unique_ptr<AcApDocument> owned = std::move(*it);
  docs_.erase(it);
  zr::lisp::dropDocument(doc);
  if (current_ == doc) {
    current_ = nullptr;
    if (!docs_.empty()) activateDocument(docs_.back().get());
    else setCurDocument(nullptr);
  }
  owned.reset();
  const auto reactors = reactors_;
  for (auto* r : reactors) r->documentDestroyed(name.c_str());
}

void AcApDocManager::closeAll() {
  while (!docs_.empty()) closeDocument(docs_.back().get());
}
