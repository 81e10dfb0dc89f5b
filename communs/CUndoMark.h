// Services around the plug-in's work: an undo group that lasts as long as an object, the
// plug-in's own resources made current for as long as an object lives, zoom of the current view
// through the application's automation interface, and the corners of the current view.
#pragma once

#include "app/automation.h"
#include "ge/gepnt3d.h"

class AcDbDatabase;
using HINSTANCE = void*;

// Calls the argument-less automation method `name` of `object` and returns its HRESULT
// (E_INVALIDARG for a null object).
HRESULT invokeComMethod(IDispatch* object, const char* name);

// Opens an undo group ("StartUndoMark") on the document of a database for the object's lifetime
// and closes it ("EndUndoMark") in the destructor. Nothing is sent when the group cannot be
// opened (no working database, a database of no document, a failing "StartUndoMark").
class CUndoMark {
 public:
  CUndoMark() { demarrer(nullptr); }
  // Null: the working database.
  explicit CUndoMark(AcDbDatabase* database) { demarrer(database); }
  virtual ~CUndoMark();
  CUndoMark(const CUndoMark&) = delete;
  CUndoMark& operator=(const CUndoMark&) = delete;
  void demarrer(AcDbDatabase* database);
  bool isOpen() const { return document_ != nullptr; }

 private:
  IDispatch* document_ = nullptr;
};

// The plug-in's resource handle: the one its entry point set, else a value unique to the
// plug-in (each plug-in holds its own copy of the common library).
HINSTANCE getModuleResourceHandle();
void setModuleResourceHandle(HINSTANCE handle);

// Makes the plug-in's resources current from construction to destruction; guards nest.
class CModuleResourceGuard {
 public:
  CModuleResourceGuard();
  ~CModuleResourceGuard();
  CModuleResourceGuard(const CModuleResourceGuard&) = delete;
  CModuleResourceGuard& operator=(const CModuleResourceGuard&) = delete;

 private:
  bool pushed_ = false;
  HINSTANCE previous_ = nullptr;
};

// Zooms the current view on the window p1 (lower left) - p2 (upper right); nothing when the
// application's automation interface cannot be reached.
void zoomWindow(const AcGePoint3d& p1, const AcGePoint3d& p2);
void zoomPrevious();
// Corners of the current view from VIEWSIZE, VIEWCTR and SCREENSIZE; VIEWSIZE runs along the
// shorter side of the viewport. z = 0.
void getViewWindow(AcGePoint3d& lowerLeft, AcGePoint3d& upperRight);
