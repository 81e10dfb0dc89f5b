// Documents: the open drawings, one of them current, with their databases, file names, views
// and undo marks; the document manager, its reactors and the module resource stack.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/automation.h"
#include "db/errorstatus.h"
#include "db/rxobject.h"

class AcDbDatabase;
class AcApDocument;
class CWnd;
namespace zr::ed {
struct EdDocState;
}

namespace AcAp {
enum DocLockMode { kNone = 0, kAutoWrite = 1, kNotLocked = 2, kWrite = 4, kProtectedAutoWrite = 20, kRead = 32, kXWrite = 64 };
}

// Notified of documents being created, made current and destroyed.
class AcApDocManagerReactor : public AcRxObject {
 public:
  ACRX_DECLARE_MEMBERS(AcApDocManagerReactor);
  virtual void documentCreateStarted(AcApDocument*) {}
  virtual void documentCreated(AcApDocument*) {}
  virtual void documentToBeDestroyed(AcApDocument*) {}
  virtual void documentDestroyed(const char* /*fileName*/) {}
  virtual void documentBecameCurrent(AcApDocument*) {}
  virtual void documentToBeActivated(AcApDocument*) {}
  virtual void documentToBeDeactivated(AcApDocument*) {}
  virtual void documentActivated(AcApDocument*) {}
};

// A document's transaction manager, as far as the plug-ins use it: flushing the graphics queued
// by entities drawn during a command, before the display is brought up to date (a preview shown
// while a dialog waits). The host draws nothing itself; the flushes are counted for tests.
class AcTransactionManager {
 public:
  void flushGraphics() { ++flushes_; }
  int graphicsFlushCount() const { return flushes_; }

 private:
  int flushes_ = 0;
};

class AcApDocument {
 public:
  AcApDocument(const AcApDocument&) = delete;
  AcApDocument& operator=(const AcApDocument&) = delete;
  ~AcApDocument();

  AcDbDatabase* database() const { return database_; }
  // The drawing's full path; a drawing never saved has its default name ("Dessin1.dxf").
  const char* fileName() const { return fileName_.c_str(); }
  const char* docTitle() const;
  // Whether the drawing was opened from or saved to a file.
  bool isNamed() const { return named_; }
  CDocument* cDoc() const { return cdoc_.get(); }
  AcAp::DocLockMode lockMode() const { return AcAp::kNone; }

  // Undo marks through the drawing's undo log: what "StartUndoMark" and "EndUndoMark" do.
  // Marks nest; an unbalanced end is refused (false).
  bool startUndoMark();
  bool endUndoMark();
  int undoMarkDepth() const;
  // The view: the window becomes the view (VIEWCTR, VIEWSIZE), the previous view is kept for
  // zoomPrevious (false when there is none).
  void zoomWindow(const double lowerLeft[3], const double upperRight[3]);
  bool zoomPrevious();

  zr::ed::EdDocState& edState() { return *edState_; }
  AcTransactionManager* transactionManager() { return &transactions_; }

 private:
  friend class AcApDocManager;
  AcApDocument();
  AcDbDatabase* database_ = nullptr;  // owned
  std::string fileName_;
  bool named_ = false;
  std::unique_ptr<CDocument> cdoc_;
  std::unique_ptr<zr::ed::EdDocState> edState_;
  AcTransactionManager transactions_;
};

class AcApDocumentIterator {
 public:
  explicit AcApDocumentIterator(std::vector<AcApDocument*> docs) : docs_(std::move(docs)) {}
  bool done() const { return index_ >= docs_.size(); }
  void step() { ++index_; }
  AcApDocument* document() const { return done() ? nullptr : docs_[index_]; }

 private:
  std::vector<AcApDocument*> docs_;
  size_t index_ = 0;
};

class AcApDocManager {
 public:
  AcApDocument* curDocument() const { return current_; }
  AcApDocument* mdiActiveDocument() const { return current_; }
  // Makes `doc` current (its database the working database, its LISP functions and editor
  // state in use). Reactors hear documentBecameCurrent when the current document changes.
  Acad::ErrorStatus setCurDocument(AcApDocument* doc, AcAp::DocLockMode mode = AcAp::kNone,
                                   bool activate = false);
  Acad::ErrorStatus activateDocument(AcApDocument* doc, bool passive = false);
  int documentCount() const { return static_cast<int>(docs_.size()); }
  // A new iterator over the open documents in opening order; the caller deletes it.
  AcApDocumentIterator* newAcApDocumentIterator() const { return new AcApDocumentIterator(documents()); }
  std::vector<AcApDocument*> documents() const;
  // The document of a database; null for a database of no open document.
  AcApDocument* document(const AcDbDatabase* database) const;
  void addReactor(AcApDocManagerReactor* reactor);
  void removeReactor(AcApDocManagerReactor* reactor);
  // Host side: forgets the reactors whose code lives in the shared library that holds
  // `symbolInLibrary` (a plug-in being unloaded that left its reactor behind).
  void removeReactorsOfLibrary(const void* symbolInLibrary);
  // Module resources for dialogs: nested pushes and pops.
  void pushResourceHandle(HINSTANCE handle);
  void popResourceHandle();
  HINSTANCE currentResourceHandle() const;
  size_t resourceDepth() const { return resources_.size(); }

  // Host side. A new drawing (layer "0", standard style, model and paper space), current.
  AcApDocument* newDocument();
  // Opens a DXF drawing and makes it current; null with a message on failure. A ".dwg" name
  // opens the ".dxf" beside it (zr::dxf::dxfPathFor), which is the document's name.
  AcApDocument* openDocument(const std::string& path, std::string& message);
  // Sends the save message to every plug-in, then writes the drawing as DXF (a ".dwg" name in
  // the ".dxf" beside it). The document takes the name of the file written.
  bool saveDocument(AcApDocument* doc, const std::string& path, std::string& message);
  // Sends the unload-drawing message, tells reactors, closes; another document becomes current.
  void closeDocument(AcApDocument* doc);
  void closeAll();

 private:
  AcApDocument* adopt(AcDbDatabase* database, const std::string& fileName, bool named);
  std::vector<std::unique_ptr<AcApDocument>> docs_;
  AcApDocument* current_ = nullptr;
  std::vector<AcApDocManagerReactor*> reactors_;
  std::vector<HINSTANCE> resources_;
  int untitled_ = 0;
};

AcApDocManager* acDocManagerPtr();
#define acDocManager acDocManagerPtr()

// The host's main window (parent of modeless dialogs); null when there is no window system.
CWnd* acedGetAcadFrame();
