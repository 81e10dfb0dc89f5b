// Automation calls by name on the host's document and application objects: a small dispatch
// interface with the methods "StartUndoMark", "EndUndoMark", "ZoomWindow" and "ZoomPrevious".
#pragma once

#include <cstdint>
#include <string>

#include "compat/wintypes.h"

using HRESULT = int32_t;
using DISPID = int32_t;
using LCID = uint32_t;
using OLECHAR = char16_t;
using LPOLESTR = OLECHAR*;
using VARTYPE = uint16_t;
using HINSTANCE = void*;

constexpr HRESULT S_OK = 0;
constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002u);
constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057u);
constexpr HRESULT DISP_E_UNKNOWNNAME = static_cast<HRESULT>(0x80020006u);
constexpr HRESULT DISP_E_MEMBERNOTFOUND = static_cast<HRESULT>(0x80020003u);
constexpr HRESULT DISP_E_BADPARAMCOUNT = static_cast<HRESULT>(0x8002000Eu);
constexpr HRESULT DISP_E_TYPEMISMATCH = static_cast<HRESULT>(0x80020005u);
inline bool SUCCEEDED(HRESULT hr) { return hr >= 0; }
inline bool FAILED(HRESULT hr) { return hr < 0; }

constexpr LCID LOCALE_SYSTEM_DEFAULT = 0x0800;
constexpr LCID LOCALE_USER_DEFAULT = 0x0400;
constexpr WORD DISPATCH_METHOD = 1;

struct IID {
  uint32_t data1;
  uint16_t data2, data3;
  uint8_t data4[8];
  bool operator==(const IID& o) const;
};
extern const IID IID_NULL;
extern const IID IID_IDispatch;
// The host application's automation interface {8E75D910-3D21-11D2-85C4-080009A0C626}.
extern const IID IID_IAcadApplication;

constexpr VARTYPE VT_EMPTY = 0;
constexpr VARTYPE VT_I4 = 3;
constexpr VARTYPE VT_R8 = 5;
constexpr VARTYPE VT_ARRAY_R8 = 0x2005;  // a point: an array of three doubles

struct VARIANT {
  VARTYPE vt = VT_EMPTY;
  int32_t lVal = 0;
  double dblVal = 0.0;
  double point[3] = {0, 0, 0};  // VT_ARRAY_R8
};
inline void VariantInit(VARIANT* v) { *v = VARIANT{}; }

struct DISPPARAMS {
  VARIANT* rgvarg = nullptr;  // arguments in reverse order, as automation passes them
  DISPID* rgdispidNamedArgs = nullptr;
  UINT cArgs = 0;
  UINT cNamedArgs = 0;
};
struct EXCEPINFO;

// An automation object answering methods by name.
class IDispatch {
 public:
  virtual ~IDispatch() = default;
  virtual HRESULT QueryInterface(const IID& iid, void** out);
  virtual uint32_t AddRef() { return ++refs_; }
  virtual uint32_t Release() { return refs_ > 0 ? --refs_ : 0; }  // host-owned: never deleted here
  // The identifiers of `count` method names (UTF-16); DISP_E_UNKNOWNNAME for an unknown one.
  virtual HRESULT GetIDsOfNames(const IID& iid, LPOLESTR* names, UINT count, LCID lcid, DISPID* ids);
  virtual HRESULT Invoke(DISPID id, const IID& iid, LCID lcid, WORD flags, DISPPARAMS* params,
                         VARIANT* result, EXCEPINFO* excepInfo, UINT* argError) = 0;

 protected:
  // The method names this object answers, in DISPID order from 1; null-terminated list.
  virtual const char* const* methodNames() const = 0;

 private:
  uint32_t refs_ = 1;
};

// The host application's automation interface (zoom of the current document's view).
class IAcadApplication : public IDispatch {
 public:
  virtual HRESULT ZoomWindow(VARIANT lowerLeft, VARIANT upperRight) = 0;
  virtual HRESULT ZoomPrevious() = 0;
};

// A document or the application as the host's class library sees it: its automation object.
class CDocument {
 public:
  virtual ~CDocument() = default;
  IDispatch* GetIDispatch(BOOL addRef);
  virtual IDispatch* automation() = 0;
};
class CWinApp {
 public:
  IDispatch* GetIDispatch(BOOL addRef);
};

// The host application's object, for its automation interface.
CWinApp* acedGetAcadWinApp();
