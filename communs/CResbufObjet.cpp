// The parts of CResbuf and CResbufList that reach the drawing: object ids as entity names,
// the LISP arguments and extended data (CResbufObjet.h).
#include "CResbufObjet.h"

#include "db/dbmain.h"
#include "db/entlist.h"
#include "lisp/lisp.h"

int addObjectId(CResbuf& chaine, const AcDbObjectId& id) {
  ads_name name = {0, 0};
  if (id.isNull() || acdbGetAdsName(name, id) != Acad::eOk) {
    return chaine.append(acutBuildList(90, kRbObjetNul, 0));
  }
  return chaine.append(acutBuildList(330, static_cast<const int64_t*>(name), 0));
}

int getObjectId(CResbuf& chaine, AcDbObjectId& id) {
  const resbuf* cursor = chaine.getCursor();
  if (!cursor) return 0;
  if (cursor->restype == 90 && cursor->resval.rlong == kRbObjetNul) {
    id.setNull();
    chaine.skip();
    return 1;
  }
  if (cursor->restype != 330) return 0;
  AcDbObjectId found;
  if (acdbGetObjectId(found, cursor->resval.rlname) != Acad::eOk) found.setNull();
  id = found;
  chaine.skip();
  return 1;
}

resbuf* getArgs(CResbufList& liste) {
  // The host keeps and frees its own argument chain: the list holds a copy it may release.
  liste.setHead(acutCopyChain(acedGetArgs()));
  return liste.getHead();
}

resbuf* getXData(CResbufList& liste, AcDbObject* object, const char* application) {
  liste.setHead(object ? object->xData(application) : nullptr);
  return liste.getHead();
}
