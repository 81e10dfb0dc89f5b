// The editor's highlight of database entities, shown in the current document's view as
// acedRedraw's modes 3 and 4 show it, and installed into the database, which cannot reach the
// view.
#include "db/dbinternal.h"
#include "db/entlist.h"
#include "ed/dbaccess.h"
#include "ed/graphics.h"

namespace {

Acad::ErrorStatus redrawHighlighted(AcDbObjectId id, bool highlighted) {
  ads_name name;
  if (acdbGetAdsName(name, id) != Acad::eOk) return Acad::eNotInDatabase;
  return acedRedraw(name, highlighted ? 3 : 4) == RTNORM ? Acad::eOk : Acad::eInvalidInput;
}

}  // namespace

namespace zr::ed {

void installHighlight() { zr::db::setHighlighter(&redrawHighlighted); }

}  // namespace zr::ed
