// What the session added to a drawing read from a file, said at its first save.
#include <string>
#include <vector>

#include "db/dbdatabase.h"
#include "db/dbdict.h"
#include "db/dbsymtb.h"
#include "db/dbxrecord.h"
#include "dxf/dxfdocument.h"

namespace zr::dxf {

std::string applicationAdditions(AcDbDatabase* db) {
  if (db == nullptr || db->zrObjectsRead() == 0 || db->zrAdditionsSaid()) return {};
  const auto read = static_cast<int64_t>(db->zrObjectsRead());
  std::vector<std::string> applications;
  size_t dictionaries = 0, records = 0;
  db->forEachStub([&](AcDbStub& s) {
    if (s.key <= read || s.object == nullptr || s.erased) return true;
    if (auto* app = AcDbRegAppTableRecord::cast(s.object)) applications.emplace_back(app->name());
    else if (AcDbDictionary::cast(s.object) != nullptr) ++dictionaries;
    else if (AcDbXrecord::cast(s.object) != nullptr) ++records;
    return true;
  });
  if (applications.empty() && dictionaries + records == 0) return {};
  db->zrSetAdditionsSaid();
  std::string out = "Enregistré avec ce que les applications ajoutent au dessin (avec leur date de création) :";
  if (!applications.empty()) {
    out += " application(s) enregistrée(s) ";
    for (size_t i = 0; i < applications.size(); ++i) out += (i == 0 ? "" : ", ") + applications[i];
  }
  if (dictionaries + records > 0)
    out += std::string(applications.empty() ? " " : " ; ") + std::to_string(dictionaries) + " dictionnaire(s) et " +
           std::to_string(records) + " enregistrement(s) de données";
  return out;
}

}  // namespace zr::dxf
