// The host's LISP functions on entity and table lists: entget, entmake, entmod, entdel,
// entupd, tblsearch, tblnext and regapp.
#include <string>
#include <vector>

#include "app/lisp_groups.h"
#include "db/entlist.h"
#include "db/tbllist.h"
#include "lisp/args.h"
#include "lisp/interp.h"

namespace {

using zr::lisp::Kind;
using zr::lisp::Value;
using namespace zr::lisp::detail;

// The list of a chain the caller gives up; nil for none.
bool listResult(resbuf* chain, Value& r, std::string& e) {
  if (chain == nullptr) {
    r = Value::nil();
    return true;
  }
  const bool ok = zr::app::listFromGroups(chain, r);
  acutRelRb(chain);
  if (!ok) e = "liste d'entité illisible";
  return ok;
}

// (entget ename [apps]): the entity's list, with the extended data of the applications named.
bool fnEntget(Args& a, Value& r, std::string& e) {
  if (!arity(a, 1, 2, e) || !needEname(a[0], e)) return false;
  resbuf* apps = nullptr;
  if (a.size() == 2 && !a[1].isNil()) {
    apps = zr::lisp::toResbufChain(a[1].kind == Kind::List ? a[1].items.toVector() : Args{a[1]});
  }
  resbuf* list = apps != nullptr ? acdbEntGetX(a[0].name, apps) : acdbEntGet(a[0].name);
  acutRelRb(apps);
  return listResult(list, r, e);
}

// entmake and entmod: the list on success, nil when the drawing refuses it.
bool applyGroups(Args& a, Value& r, std::string& e, int (*apply)(const resbuf*)) {
  if (!arity(a, 1, 1, e)) return false;
  resbuf* chain = nullptr;
  if (!zr::app::groupsFromList(a[0], chain, e)) return false;
  const int status = apply(chain);
  acutRelRb(chain);
  r = status == RTNORM ? a[0] : Value::nil();
  return true;
}

bool fnEntmake(Args& a, Value& r, std::string& e) {
  if (a.empty()) {  // the end of a complex entity made group by group: not made here
    r = Value::nil();
    return true;
  }
  return applyGroups(a, r, e, acdbEntMake);
}

bool fnEntmod(Args& a, Value& r, std::string& e) { return applyGroups(a, r, e, acdbEntMod); }

// entdel and entupd: the name on success, nil otherwise.
bool onEntity(Args& a, Value& r, std::string& e, int (*act)(const ads_name)) {
  if (!arity(a, 1, 1, e) || !needEname(a[0], e)) return false;
  r = act(a[0].name) == RTNORM ? a[0] : Value::nil();
  return true;
}

bool fnEntdel(Args& a, Value& r, std::string& e) { return onEntity(a, r, e, acdbEntDel); }
bool fnEntupd(Args& a, Value& r, std::string& e) { return onEntity(a, r, e, acdbEntUpd); }

bool fnTblsearch(Args& a, Value& r, std::string& e) {
  if (!arity(a, 2, 3, e) || !needString(a[0], e) || !needString(a[1], e))
    return false;
  const bool setNext = a.size() == 3 && !a[2].isNil();
  return listResult(acdbTblSearch(a[0].s.c_str(), a[1].s.c_str(), setNext ? 1 : 0), r, e);
}

bool fnTblnext(Args& a, Value& r, std::string& e) {
  if (!arity(a, 1, 2, e) || !needString(a[0], e)) return false;
  const bool rewind = a.size() == 2 && !a[1].isNil();
  return listResult(acdbTblNext(a[0].s.c_str(), rewind ? 1 : 0), r, e);
}

// (regapp name): the name once registered in the drawing, nil when it already was or is invalid.
bool fnRegapp(Args& a, Value& r, std::string& e) {
  if (!arity(a, 1, 1, e) || !needString(a[0], e)) return false;
  r = acdbRegApp(a[0].s.c_str()) == RTNORM ? a[0] : Value::nil();
  return true;
}

struct Registration {
  Registration() {
    zr::lisp::registerBuiltins({
        {"ENTGET", fnEntget},
        {"ENTMAKE", fnEntmake},
        {"ENTMOD", fnEntmod},
        {"ENTDEL", fnEntdel},
        {"ENTUPD", fnEntupd},
        {"TBLSEARCH", fnTblsearch},
        {"TBLNEXT", fnTblnext},
        {"REGAPP", fnRegapp},
    });
  }
} registration;

}  // namespace
