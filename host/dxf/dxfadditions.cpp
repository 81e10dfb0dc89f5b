// What is said at the first save of a drawing read from a file: what the session added to it,
// and the form it is written in when that is not the one read.
#include <string>
#include <vector>

#include "db/dbdatabase.h"
#include "db/dbdict.h"
#include "db/dbsymtb.h"
#include "db/dbxrecord.h"
#include "dxf/dxfdocument.h"

namespace zr::dxf {

// Counts only what the session added: stubs whose key is above the number of objects read,
// skipping empty or erased ones. Registered applications are listed by name; dictionaries and
// xrecords are only counted.
std::string applicationAdditions(AcDbDatabase* db) {
  // Returns nothing for a drawing not read from a file, or once the additions have been said, so
  // the text comes at one save only.
  if (db == nullptr || db->zrObjectsRead() == 0 || db->zrAdditionsSaid()) return {};
  const auto read = static_cast<int64_t>(db->zrObjectsRead());
  std::vector<std::string> applications;
  size_t dictionaries = 0, records = 0;
  db->forEachStub([&](AcDbStub& s) {
    // Keys up to the count read are taken as the file's own objects. Returning true keeps the walk
    // going.
    if (s.key <= read || s.object == nullptr || s.erased) return true;
    if (auto* app = AcDbRegAppTableRecord::cast(s.object)) applications.emplace_back(app->name());
    else if (AcDbDictionary::cast(s.object) != nullptr) ++dictionaries;
    else if (AcDbXrecord::cast(s.object) != nullptr) ++records;
    return true;
  });
  // The flag is set only when there is something to say, so a save with no additions leaves the
  // next save its turn.
  if (applications.empty() && dictionaries + records == 0) return {};
  db->zrSetAdditionsSaid();
  std::string out = "Enregistré avec ce que les applications ajoutent au dessin (avec leur date de création) :";
  if (!applications.empty()) {
    out += " application(s) enregistrée(s) ";
    // Names are joined with ", ", with no separator before the first.
    for (size_t i = 0; i < applications.size(); ++i) out += (i == 0 ? "" : ", ") + applications[i];
  }
  // After a list of applications the counts follow " ; ", otherwise a single space.
  if (dictionaries + records > 0)
    out += std::string(applications.empty() ? " " : " ; ") + std::to_string(dictionaries) + " dictionnaire(s) et " +
           std::to_string(records) + " enregistrement(s) de données";
  return out;
}

namespace {

// The release a version of the format stands for ("R12" for AC1009); "" when unknown.
const char* releaseOf(const std::string& version) {
  static const char* const kReleases[][2] = {
      {"AC1.2", "R1.2"},   {"AC1.40", "R1.40"}, {"AC1.50", "R2.05"}, {"AC2.10", "R2.10"}, {"AC2.21", "R2.21"},
      {"AC2.22", "R2.22"}, {"AC1001", "R2.22"}, {"AC1002", "R2.5"},  {"AC1003", "R2.6"},  {"AC1004", "R9"},
      {"AC1006", "R10"},   {"AC1009", "R12"},   {"AC1012", "R13"},   {"AC1014", "R14"},
      {"AC1015", "R2000"}, {"AC1018", "R2004"}, {"AC1021", "R2007"}, {"AC1024", "R2010"}, {"AC1027", "R2013"},
      {"AC1032", "R2018"}};
  // A linear search of the pairs; a version not listed gives "".
  for (const auto& r : kReleases)
    if (version == r[0]) return r[1];
  return "";
}

std::string shownVersion(const std::string& version) {
  const char* release = releaseOf(version);
  // For example, "AC1015" gives "AC1015 (R2000)", while an unknown version is shown bare.
  return *release != '\0' ? version + " (" + release + ")" : version;
}

const char* headerText(AcDbDatabase* db, const char* name) {
  const resbuf* v = db->headerVar(name);
  // Null unless the variable exists and holds a non-null string value.
  return v != nullptr && acutRbValueKind(v->restype) == RbValueKind::String && v->resval.rstring != nullptr
             ? v->resval.rstring
             : nullptr;
}

}  // namespace

std::string formatChange(AcDbDatabase* db) {
  // The kFormatSaid variable set below is what makes this text come at one save only.
  if (db == nullptr || db->zrObjectsRead() == 0 || db->headerVar(kFormatSaid) != nullptr) return {};
  const char* read = headerText(db, "*ACADVER");
  // A file without $ACADVER leaves the version empty, which is shown as a format without $ACADVER.
  const std::string version = read != nullptr ? read : "";
  const std::string written = writtenVersion(db);
  const bool binary = db->headerVar(kReadBinary) != nullptr;
  // Files before AC1021 hold their texts in a code page, written in UTF-8.
  const char* page = headerText(db, kReadTextPage);
  const bool codePage = page != nullptr && *page != '\0';
  // Silent when the versions match and the file was text in UTF-8; the flag stays unset, which
  // changes nothing since the same inputs stay silent.
  if (version == written && !binary && !codePage) return {};
  std::string out = "enregistré au format " + shownVersion(written) + ", lu en " +
                    (version.empty() ? std::string("un format sans $ACADVER") : shownVersion(version));
  if (binary) out += " binaire (enregistré en texte)";
  if (codePage) out += std::string(", textes en ") + page + " enregistrés en UTF-8";
  // Marks the change as said with a group 70 of value 1; only its presence is tested above.
  resbuf said{};
  said.restype = 70;
  said.resval.rint = 1;
  db->setHeaderVar(kFormatSaid, &said);
  return out;
}

}  // namespace zr::dxf
