// System variables kept in the working database's header (CLAYER, CECOLOR, TEXTSIZE,
// TEXTSTYLE, TILEMODE), and the installation of the database-backed parts of the editor when
// the host library loads.
#include <cstdlib>
#include <cstring>

#include "core/text.h"
#include "core/wholenumber.h"
#include "core/wholenumberinternal.h"
#include "db/dbapserv.h"
#include "db/dbdatabase.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ed/hostcommands.h"
#include "ed/hostcommandsinternal.h"
#include "ed/sysvars.h"
#include "ed/sysvarsinternal.h"

namespace zr::ed {

namespace {

template <class Record>
bool recordName(AcDbObjectId id, std::string& name) {
  Record* rec = nullptr;
  if (id.isNull() || acdbOpenObject(rec, id, AcDb::kForRead) != Acad::eOk) return false;
  name = rec->name();
  rec->close();
  return true;
}

class DatabaseHeader : public HeaderStore {
 public:
  bool read(const char* name, SysValue& v) override {
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    if (db == nullptr) return false;
    const std::string n = name;
    if (n == "CLAYER") return recordName<AcDbLayerTableRecord>(db->clayer(), v.text);
    if (n == "TEXTSTYLE") return recordName<AcDbTextStyleTableRecord>(db->textstyle(), v.text);
    if (n == "TEXTSIZE") {
      v.real[0] = db->textsize();
      return true;
    }
    if (n == "TILEMODE") {
      v.integer = db->tilemode() ? 1 : 0;
      return true;
    }
    if (n == "CECOLOR") {
      const AcCmColor c = db->cecolor();
      v.text = c.isByLayer() ? "BYLAYER" : c.isByBlock() ? "BYBLOCK" : std::to_string(c.colorIndex());
      return true;
    }
    return false;
  }

  bool write(const char* name, const SysValue& v) override {
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    if (db == nullptr) return false;
    const std::string n = name;
    if (n == "CLAYER") {
      const AcDbObjectId id = db->layerId(v.text.c_str());
      return !id.isNull() && db->setClayer(id) == Acad::eOk;
    }
    if (n == "TEXTSTYLE") {
      const AcDbObjectId id = db->textStyleId(v.text.c_str());
      return !id.isNull() && db->setTextstyle(id) == Acad::eOk;
    }
    if (n == "TEXTSIZE") return v.real[0] > 0 && db->setTextsize(v.real[0]) == Acad::eOk;
    if (n == "TILEMODE") return db->setTilemode(v.integer != 0) == Acad::eOk;
    if (n == "CECOLOR") {
      AcCmColor c;
      if (zr::text::equalNoCase(v.text, "BYLAYER")) {
        c.setColorIndex(256);
      } else if (zr::text::equalNoCase(v.text, "BYBLOCK")) {
        c.setColorIndex(0);
      } else {
        int64_t index = 0;
        if (!zr::num::parseWholeNumber(v.text, 1, 255, index)) return false;
        c.setColorIndex(static_cast<uint16_t>(index));
      }
      return db->setCecolor(c) == Acad::eOk;
    }
    return false;
  }
};

// Installed when the host library is loaded (this file is part of it), so every program and
// plug-in sees the header values and the database commands without a set-up call.
struct Installer {
  Installer() {
    static DatabaseHeader header;
    setHeaderStore(&header);
    registerDatabaseCommands();
  }
} installer;

}  // namespace

}  // namespace zr::ed
