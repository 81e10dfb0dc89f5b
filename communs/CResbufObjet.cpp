// The parts of CResbuf and CResbufList that reach the drawing: object ids as entity names,
// the LISP arguments and extended data.
#include "CResbuf.h"

#include "db/dbmain.h"
#include "db/entlist.h"
#include "lisp/lisp.h"

int CResbuf::addObjectId(const AcDbObjectId& id) {
  ads_name name = {0, 0};
  if (id.isNull() || acdbGetAdsName(name, id) != Acad::eOk) {
    return appendBuilt(acutBuildList(90, kRbObjetNul, 0));
  }
  return appendBuilt(acutBuildList(330, static_cast<const int64_t*>(name), 0));
}

int CResbuf::getObjectId(AcDbObjectId& id) {
  if (!cursor) return 0;
  if (cursor->restype == 90 && cursor->resval.rlong == kRbObjetNul) {
    id.setNull();
    cursor = cursor->rbnext;
    return 1;
  }
  if (cursor->restype != 330) return 0;
  AcDbObjectId found;
  if (acdbGetObjectId(found, cursor->resval.rlname) != Acad::eOk) found.setNull();
  id = found;
  cursor = cursor->rbnext;
  return 1;
}

resbuf* CResbufList::getArgs() {
  // The host keeps and frees its own argument chain: the list holds a copy it may release.
  head = acutCopyChain(acedGetArgs());
  return head;
}

resbuf* CResbufList::getXData(AcDbObject* object, const char* application) {
  head = object ? object->xData(application) : nullptr;
  return head;
}
