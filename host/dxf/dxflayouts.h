// Layouts of a drawing read from a file: each paper-space or model layout object (LAYOUT, kept
// as read) names the block that holds its entities; broken names are repaired.
#pragma once

#include <string>
#include <vector>

#include "db/dbid.h"

class AcDbDatabase;

namespace zr::dxf {

// Links each layout object whose block link names no block record: to the record that names
// the layout, else "Model" to model space and the others to the paper-space records no
// layout names (in table order), else to a new paper-space record. Returns what was repaired.
// `layouts` are the layout objects read (kept objects of type LAYOUT).
std::vector<std::string> repairLayoutLinks(AcDbDatabase* db, const std::vector<AcDbObjectId>& layouts);

// A drawing whose model layout the file named but the drawing lacks (left out, a file cut
// inside it: the layouts' dictionary, ACAD_LAYOUT, or model space's record names an object it
// lacks) and whose layouts, `layouts` among them, none links to model space: the model layout
// is made again, listed in the dictionary as "Model" and named by model space's record, since
// other readers show a model space without one empty. Returns what was repaired, "" when nothing.
std::string remakeModelLayout(AcDbDatabase* db, const std::vector<AcDbObjectId>& layouts);

// Layout objects read without a handle get new ones; the references the file made to them by
// the handles it meant (an entry of their dictionary under their name, the 340 of the block
// record they link to) name objects the file lacks: they are pointed at the layouts. `repointed`
// receives the handles no longer referred to. Returns what was repaired.
std::vector<std::string> repairLayoutReferences(const std::vector<AcDbObjectId>& withoutHandle,
                                                std::vector<uint64_t>& repointed);

}  // namespace zr::dxf
