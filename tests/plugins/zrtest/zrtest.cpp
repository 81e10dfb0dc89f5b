// The test plug-in: logs the application messages it receives, registers the command ZRTCMD
// and LISP functions that echo their arguments' types, return each kind of result, draw a line
// and call back into LISP.
#include <string>
#include <vector>

#include "app/cmdstack.h"
#include "app/docman.h"
#include "app/rxapp.h"
#include "db/entlist.h"
#include "ed/hostcommands.h"
#include "ed/output.h"
#include "ed/userio.h"
#include "lisp/lisp.h"

ZR_PLUGIN_VERSION()

namespace {

std::vector<int> journal;  // every message received, in order

void zrtTypes() {
  resbuf* head = nullptr;
  resbuf** link = &head;
  for (const resbuf* rb = acedGetArgs(); rb != nullptr; rb = rb->rbnext) {
    *link = acutBuildList(RTSHORT, static_cast<int>(rb->restype), 0);
    link = &(*link)->rbnext;
  }
  if (head == nullptr) {
    acedRetNil();
    return;
  }
  acedRetList(head);
  acutRelRb(head);
}

// (zrt_ret "kind" [value]): one result of each kind the host knows.
void zrtRet() {
  const resbuf* args = acedGetArgs();
  if (args == nullptr || args->restype != RTSTR) {
    acedRetNil();
    return;
  }
  const std::string kind = args->resval.rstring;
  const resbuf* value = args->rbnext;
  if (kind == "void") {
    acedRetVoid();
  } else if (kind == "nil") {
    acedRetNil();
  } else if (kind == "t") {
    acedRetT();
  } else if (kind == "int") {
    acedRetInt(42);
  } else if (kind == "real") {
    acedRetReal(2.5);
  } else if (kind == "str") {
    acedRetStr("texte é");
  } else if (kind == "point") {
    const ads_point p = {1.0, 2.0, 3.0};
    acedRetPoint(p);
  } else if ((kind == "name" || kind == "picks") && value != nullptr &&
             (value->restype == RTENAME || value->restype == RTPICKS)) {
    acedRetName(value->resval.rlname, kind == "name" ? RTENAME : RTPICKS);
  } else if (kind == "list") {
    resbuf* list = acutBuildList(RTLB, RTSHORT, 1, RTSTR, "un", RTDOTE, RTREAL, 2.0, RTLB, RTSTR, "a", RTLE, 0);
    acedRetList(list);
    acutRelRb(list);
  } else if (kind == "val" && value != nullptr) {
    acedRetVal(value);
  }
  // Any other kind sets nothing: the caller gets nil.
}

// (c:zrtligne): asks two points and draws a line between them in model space.
void zrtLigne() {
  acedRetVoid();
  ads_point from, to;
  if (acedGetPoint(nullptr, "\nPremier point: ", from) != RTNORM) return;
  if (acedGetPoint(from, "\nSecond point: ", to) != RTNORM) return;
  resbuf* line = acutBuildList(RTDXF0, "LINE", 8, "0", 10, from, 11, to, 0);
  if (acdbEntMake(line) != RTNORM) acutPrintf("\nLigne refusée.");
  acutRelRb(line);
}

// (zrt_invoke): calls (+ 1 2) through the host and returns its result.
void zrtInvoke() {
  resbuf* call = acutBuildList(RTSTR, "+", RTSHORT, 1, RTSHORT, 2, 0);
  resbuf* result = nullptr;
  if (acedInvoke(call, &result) == RTNORM && result != nullptr) acedRetVal(result);
  acutRelRb(call);
  acutRelRb(result);
}

void zrtJournal() {
  resbuf* head = nullptr;
  resbuf** link = &head;
  for (int msg : journal) {
    *link = acutBuildList(RTSHORT, msg, 0);
    link = &(*link)->rbnext;
  }
  acedRetList(head);
  acutRelRb(head);
}

// (zrt_cmd "NAME" args...): runs a host command from inside the plug-in; the status.
void zrtHostCommand() { acedRetInt(acedCmd(acedGetArgs())); }

struct Row {
  const char* name;
  void (*function)();
};
const Row kTable[] = {
    {"zrt_types", zrtTypes},   {"zrt_ret", zrtRet},         {"c:zrtligne", zrtLigne},
    {"zrt_invoke", zrtInvoke}, {"zrt_journal", zrtJournal}, {"zrt_cmd", zrtHostCommand},
};
constexpr int kRows = static_cast<int>(sizeof kTable / sizeof kTable[0]);

// A document reactor the plug-in never removes: the host must forget it on unloading.
class Reactor : public AcApDocManagerReactor {
 public:
  void documentCreated(AcApDocument* doc) override { acutPrintf("\n[zrtest] documentCreated %s", doc->docTitle()); }
};
Reactor reactor;

void zrtCmd() {
  AcApDocument* doc = acDocManagerPtr()->curDocument();
  acutPrintf("\nZRTCMD dans %s", doc != nullptr ? doc->docTitle() : "(aucun dessin)");
}

}  // namespace

extern "C" ZR_EXPORT AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* appId) {
  journal.push_back(msg);
  acutPrintf("\n[zrtest] message %d", static_cast<int>(msg));
  switch (msg) {
    case AcRx::kInitAppMsg:
      acrxDynamicLinker->unlockApplication(appId);
      acrxDynamicLinker->registerAppMDIAware(appId);
      acedRegCmds->addCommand("ZRTEST", "ZRTCMD", "ZRTCMD", ACRX_CMD_MODAL, zrtCmd);
      acDocManagerPtr()->addReactor(&reactor);
      break;
    case AcRx::kUnloadAppMsg:
      acedRegCmds->removeGroup("ZRTEST");
      break;
    case AcRx::kLoadDwgMsg:
      for (int row = 0; row < kRows; ++row) {
        if (acedDefun(kTable[row].name, row) != RTNORM) break;
      }
      break;
    case AcRx::kUnloadDwgMsg:
      for (int row = 0; row < kRows; ++row) acedUndef(kTable[row].name, row);
      break;
    case AcRx::kInvkSubrMsg: {
      const int code = acedGetFunCode();
      if (code >= 0 && code < kRows) kTable[code].function();
      break;
    }
    default:
      break;
  }
  return AcRx::kRetOK;
}
