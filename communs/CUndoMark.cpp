// Undo group, resource guard and view services through the host's documents and automation.
#include "CUndoMark.h"

#include <string>

#include "app/docman.h"
#include "core/resbuf.h"
#include "db/dbapserv.h"
#include "ed/sysvars.h"
#include "ui/dialog.h"

// Returns E_INVALIDARG for a null object; otherwise the first failing HRESULT, from the name
// lookup or from Invoke.
HRESULT invokeComMethod(IDispatch* object, const char* name) {
  if (!object) return E_INVALIDARG;
  // The name in UTF-16, sized from the text itself (terminator included).
  std::u16string wide;
  if (name) {
    // Each byte becomes one UTF-16 unit, so only single-byte ASCII names convert faithfully; a
    // null name sends a null name pointer to GetIDsOfNames.
    for (const char* p = name; *p; ++p) wide.push_back(static_cast<unsigned char>(*p));
  }
  LPOLESTR names[1] = {name ? wide.data() : nullptr};
  DISPID id = 0;
  // The DISPID is looked up by name every call, so the same helper serves both "StartUndoMark" and
  // "EndUndoMark".
  HRESULT hr = object->GetIDsOfNames(IID_NULL, names, 1, LOCALE_SYSTEM_DEFAULT, &id);
  if (FAILED(hr)) return hr;
  DISPPARAMS params;
  VARIANT result;
  VariantInit(&result);
  return object->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, &result, nullptr,
                        nullptr);
}

void CUndoMark::demarrer(AcDbDatabase* database) {
  // Cleared first so a failure on any step below leaves the object closed and the destructor sends
  // nothing.
  document_ = nullptr;
  if (!database) database = acdbHostApplicationServices()->workingDatabase();
  if (!database) return;
  AcApDocument* doc = acDocManagerPtr()->document(database);
  if (!doc || !doc->cDoc()) return;
  IDispatch* object = doc->cDoc()->GetIDispatch(FALSE);
  if (!object) return;
  if (FAILED(invokeComMethod(object, "StartUndoMark"))) return;
  // The reference is kept only after "StartUndoMark" succeeded, which ties each "EndUndoMark" in
  // the destructor to one started group.
  document_ = object;
  document_->AddRef();
}

CUndoMark::~CUndoMark() {
  if (!document_) return;
  invokeComMethod(document_, "EndUndoMark");
  document_->Release();
  document_ = nullptr;
}

namespace {
HINSTANCE g_resourceHandle = nullptr;
char g_moduleTag;  // its address is unique to this plug-in's copy of the library
}  // namespace

// Until setModuleResourceHandle is called, the address of this library copy's own byte stands in
// as a per-plug-in handle.
HINSTANCE getModuleResourceHandle() { return g_resourceHandle ? g_resourceHandle : &g_moduleTag; }
void setModuleResourceHandle(HINSTANCE handle) { g_resourceHandle = handle; }

CModuleResourceGuard::CModuleResourceGuard() {
  // Saved before anything is pushed, so the destructor restores exactly what was current, which
  // lets guards nest.
  previous_ = AfxGetResourceHandle();
  if (AcApDocManager* dm = acDocManagerPtr()) {
    dm->pushResourceHandle(getModuleResourceHandle());
    pushed_ = true;
  }
  // The dialog library finds templates through its current resource handle.
  AfxSetResourceHandle(getModuleResourceHandle());
}

CModuleResourceGuard::~CModuleResourceGuard() {
  // Pops only what this guard pushed; with no document manager at construction nothing was pushed
  // and nothing is popped.
  if (pushed_) acDocManagerPtr()->popResourceHandle();
  AfxSetResourceHandle(previous_);
}

namespace {
// The application's automation interface with a reference held, or null.
IAcadApplication* applicationInterface() {
  CWinApp* app = acedGetAcadWinApp();
  if (!app) return nullptr;
  // The dispatch reference is released right after QueryInterface; the returned interface carries
  // its own reference, which the caller must Release.
  IDispatch* dispatch = app->GetIDispatch(TRUE);
  if (!dispatch) return nullptr;
  void* out = nullptr;
  HRESULT hr = dispatch->QueryInterface(IID_IAcadApplication, &out);
  dispatch->Release();
  if (FAILED(hr) || !out) return nullptr;
  return static_cast<IAcadApplication*>(out);
}

VARIANT pointVariant(const AcGePoint3d& p) {
  VARIANT v;
  VariantInit(&v);
  // The variant carries the three coordinates as doubles.
  v.vt = VT_ARRAY_R8;
  v.point[0] = p.x;
  v.point[1] = p.y;
  v.point[2] = p.z;
  return v;
}
}  // namespace

void zoomWindow(const AcGePoint3d& p1, const AcGePoint3d& p2) {
  CModuleResourceGuard guard;
  IAcadApplication* app = applicationInterface();
  if (!app) return;
  app->ZoomWindow(pointVariant(p1), pointVariant(p2));
  app->Release();
}

void zoomPrevious() {
  CModuleResourceGuard guard;
  IAcadApplication* app = applicationInterface();
  if (!app) return;
  app->ZoomPrevious();
  app->Release();
}

void getViewWindow(AcGePoint3d& lowerLeft, AcGePoint3d& upperRight) {
  resbuf size{}, centre{}, screen{};
  acedGetVar("VIEWSIZE", &size);
  acedGetVar("VIEWCTR", &centre);
  acedGetVar("SCREENSIZE", &screen);
  double viewSize = size.resval.rreal;
  double width = screen.resval.rpoint[0];
  double height = screen.resval.rpoint[1];
  double halfWidth, halfHeight;
  // VIEWSIZE is the height when the screen is wider than tall. Example: VIEWSIZE 10, SCREENSIZE
  // 800 x 600, VIEWCTR (100, 50) gives half height 5, half width 5 * 800 / 600 = 6.667, so corners
  // (93.333, 45) and (106.667, 55).
  if (width >= height) {
    halfHeight = viewSize / 2;
    // A zero height falls back to a square window rather than dividing by zero.
    halfWidth = height != 0 ? halfHeight * width / height : halfHeight;
  } else {
    halfWidth = viewSize / 2;
    halfHeight = width != 0 ? halfWidth * height / width : halfWidth;
  }
  lowerLeft.set(centre.resval.rpoint[0] - halfWidth, centre.resval.rpoint[1] - halfHeight, 0);
  upperRight.set(centre.resval.rpoint[0] + halfWidth, centre.resval.rpoint[1] + halfHeight, 0);
}
