// Automation objects of the host: documents ("StartUndoMark", "EndUndoMark") and the
// application ("ZoomWindow", "ZoomPrevious" on the current document's view).
#include "app/automation.h"

#include <cstring>

#include "app/automationinternal.h"
#include "app/docman.h"
#include "core/text.h"

const IID IID_NULL = {0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}};
const IID IID_IDispatch = {0x00020400, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const IID IID_IAcadApplication = {0x8E75D910, 0x3D21, 0x11D2, {0x85, 0xC4, 0x08, 0x00, 0x09, 0xA0, 0xC6, 0x26}};

// Equal only when all four parts match, the eight bytes of data4 compared as raw memory.
bool IID::operator==(const IID& o) const {
  return data1 == o.data1 && data2 == o.data2 && data3 == o.data3 && std::memcmp(data4, o.data4, 8) == 0;
}

HRESULT IDispatch::QueryInterface(const IID& iid, void** out) {
  if (out == nullptr) return E_INVALIDARG;
  *out = nullptr;
  // The base object answers only IID_IDispatch; a successful query adds one reference, which the
  // caller then holds.
  if (!(iid == IID_IDispatch)) return E_NOINTERFACE;
  AddRef();
  *out = this;
  return S_OK;
}

// Names are matched case-insensitively against methodNames(), whose null entry ends the list; a
// name's ID is its position plus one.
HRESULT IDispatch::GetIDsOfNames(const IID&, LPOLESTR* names, UINT count, LCID, DISPID* ids) {
  if (names == nullptr || ids == nullptr) return E_INVALIDARG;
  HRESULT hr = S_OK;
  for (UINT k = 0; k < count; ++k) {
    // An unknown name keeps -1, yet the loop still fills the other entries before
    // DISP_E_UNKNOWNNAME is returned. If the list held a name twice, the later position would win.
    ids[k] = -1;
    std::string name;
    // A null name leaves the text empty.
    for (const OLECHAR* c = names[k]; c != nullptr && *c != 0; ++c) zr::text::appendCodePoint(name, *c);
    const char* const* methods = methodNames();
    for (DISPID id = 1; methods[id - 1] != nullptr; ++id) {
      if (zr::text::equalNoCase(methods[id - 1], name)) ids[k] = id;
    }
    if (ids[k] < 0) hr = DISP_E_UNKNOWNNAME;
  }
  return hr;
}

IDispatch* CDocument::GetIDispatch(BOOL addRef) {
  IDispatch* object = automation();
  // A reference is added only when asked and only if an object exists; a null result is passed
  // through.
  if (object != nullptr && addRef) object->AddRef();
  return object;
}

namespace {

// The application object: zooms act on the current document.
class Application final : public IAcadApplication {
 public:
  // Asking for IID_IAcadApplication is answered here; anything else goes to the base, which adds
  // IID_IDispatch.
  HRESULT QueryInterface(const IID& iid, void** out) override {
    if (out == nullptr) return E_INVALIDARG;
    if (iid == IID_IAcadApplication) {
      AddRef();
      *out = this;
      return S_OK;
    }
    return IDispatch::QueryInterface(iid, out);
  }
  HRESULT Invoke(DISPID id, const IID&, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*, UINT*) override {
    // Null parameters count as no arguments, so ZoomWindow then fails with DISP_E_BADPARAMCOUNT.
    const UINT argc = params != nullptr ? params->cArgs : 0;
    // IDs 1 and 2 follow the order of methodNames() below: "ZoomWindow" is 1, "ZoomPrevious" is 2.
    if (id == 1) {
      if (argc != 2) return DISP_E_BADPARAMCOUNT;
      // Automation passes arguments last first.
      return ZoomWindow(params->rgvarg[1], params->rgvarg[0]);
    }
    if (id == 2) return argc == 0 ? ZoomPrevious() : DISP_E_BADPARAMCOUNT;
    return DISP_E_MEMBERNOTFOUND;
  }
  HRESULT ZoomWindow(VARIANT lowerLeft, VARIANT upperRight) override {
    // Both corners must be arrays of reals; with no current document the call fails with E_FAIL.
    if (lowerLeft.vt != VT_ARRAY_R8 || upperRight.vt != VT_ARRAY_R8) return DISP_E_TYPEMISMATCH;
    AcApDocument* doc = acDocManagerPtr()->curDocument();
    if (doc == nullptr) return E_FAIL;
    doc->zoomWindow(lowerLeft.point, upperRight.point);
    return S_OK;
  }
  HRESULT ZoomPrevious() override {
    AcApDocument* doc = acDocManagerPtr()->curDocument();
    if (doc == nullptr) return E_FAIL;
    doc->zoomPrevious();
    return S_OK;
  }

 protected:
  const char* const* methodNames() const override {
    static const char* const names[] = {"ZoomWindow", "ZoomPrevious", nullptr};
    return names;
  }
};

}  // namespace

IDispatch* CWinApp::GetIDispatch(BOOL addRef) {
  // One static object serves every call, so repeated calls give the same pointer.
  static Application application;
  if (addRef) application.AddRef();
  return &application;
}

CWinApp* acedGetAcadWinApp() {
  static CWinApp app;
  return &app;
}

namespace zr::app {

HRESULT invokeByName(IDispatch* object, const char* name) {
  if (object == nullptr || name == nullptr) return E_INVALIDARG;
  std::u16string wide;
  // Each byte becomes one UTF-16 unit, so a byte of 0xE9 becomes code point U+00E9.
  for (const char* c = name; *c != '\0'; ++c) wide += static_cast<char16_t>(static_cast<unsigned char>(*c));
  OLECHAR* names[] = {wide.data()};
  DISPID id = 0;
  HRESULT hr = object->GetIDsOfNames(IID_NULL, names, 1, LOCALE_SYSTEM_DEFAULT, &id);
  if (FAILED(hr)) return hr;
  DISPPARAMS none;
  VARIANT result;
  VariantInit(&result);
  return object->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &none, &result, nullptr, nullptr);
}

}  // namespace zr::app
