// Drawing utilities of the common library: records in extension dictionaries, model-space
// append, layers, groups and the group mark, extended data, handles, lines, rays, single-line
// texts in several alignments with width fitting, and temporary vectors.
#pragma once

#include <functional>
#include <memory>

#include "compat/cstring.h"
#include "core/ads.h"
#include "core/resbuf.h"
#include "db/dbid.h"
#include "db/errorstatus.h"
#include "ge/gepnt3d.h"

class AcDbDatabase;
class AcDbEntity;
class CResbuf;
class AcDbGroup;
class sourceResbuf;

// No limit for the maximum width of the aligned text functions.
constexpr double kLargeurIllimitee = 1e36;

// Stores `chain` (read, not consumed) as an xrecord under `key` in the owner's extension
// dictionary (created when missing), replacing an entry of that key; a record of the same groups
// already there is left as it is (nothing opened for write: no change, nothing for undo, the
// same handle). Returns the first failing status (so that saving module data never fails
// silently), eOk when stored.
Acad::ErrorStatus saveXrecordInExtDict(AcDbObjectId owner, const char* key, const resbuf* chain);
// The same for the record `ecrire` writes into the chain it is given: handed to the record in
// batches as it is written, so that a record of millions of nodes is never held as one chain;
// the key's record is replaced only once `ecrire` returned true (eInvalidInput otherwise).
Acad::ErrorStatus saveXrecordInExtDict(AcDbObjectId owner, const char* key, const std::function<bool(CResbuf&)>& ecrire);
// Copies the record under `source` to `cible` in the owner's extension dictionary, replacing
// the record there, a batch of nodes at a time; the first failing status.
Acad::ErrorStatus copyXrecordInExtDict(AcDbObjectId owner, const char* source, const char* cible);
// A copy of the record's chain (the caller releases it), or null when the owner, its
// dictionary or the key is missing.
resbuf* loadXrecordFromExtDict(AcDbObjectId owner, const char* key);
// The record's groups to read one at a time (CResbuf::attachSource), the record staying open for
// read until the source is gone; null as above.
std::unique_ptr<sourceResbuf> xrecordSourceFromExtDict(AcDbObjectId owner, const char* key);

// Appends a new entity to "*Model_Space" of the working database. The plain forms close the
// entity (status of that close); the keep-open forms leave it open for write for the caller.
// The first failing status is returned, everything opened by then being closed; on a failure
// the entity is not in the database and still belongs to the caller.
Acad::ErrorStatus addToModelSpace(AcDbEntity* entity);
Acad::ErrorStatus addToModelSpaceGetId(AcDbEntity* entity, AcDbObjectId* id);
Acad::ErrorStatus addToModelSpaceKeepOpen(AcDbEntity* entity);
Acad::ErrorStatus addToModelSpaceKeepOpenGetId(AcDbEntity* entity, AcDbObjectId* id);
// addToModelSpace of an entity the caller gives away: deleted when the database refuses it.
Acad::ErrorStatus addToModelSpaceOwned(AcDbEntity* entity);
// "*Model_Space" when TILEMODE is on or CVPORT is not 1, else "*Paper_Space".
const char* getCurrentSpaceName();

// The layer of that name (blanks trimmed), created with `colour` when absent. Null database: the
// working one. The status tells whether `id` was set.
Acad::ErrorStatus getOrCreateLayer(const char* name, AcDbObjectId* id, int colour, AcDbDatabase* database = nullptr);
void getLayerList(CStringArray& names, AcDbObjectIdArray& ids);

// The group of that name with `ids` appended; created (selectable) when absent; "*" makes a new
// anonymous group. Null id on failure.
AcDbObjectId getOrCreateGroup(const AcDbObjectIdArray& ids, const char* name);
// The group opened in `mode`, created empty first when absent; null when it cannot be opened.
AcDbGroup* openGroupByName(const char* name, AcDb::OpenMode mode);
// The group opened in `mode` when the drawing has one of that name; null otherwise (nothing is
// created: a group left empty is an error to other programs' audits).
AcDbGroup* openExistingGroup(const char* name, AcDb::OpenMode mode);
void appendIdsToGroup(AcDbObjectId group, const AcDbObjectIdArray& ids);
void appendToGroup(AcDbObjectId group, AcDbObjectId entity);
// Marks the last entity of model space (closing a pending mark first). On an empty drawing the
// mark is the start of model space, so every entity made afterwards is grouped. Returns 1.
int ZurerevBeginGroup();
// Groups the model-space entities made since the mark into a new anonymous group when there
// are two or more; clears the mark. 1 when done; 0 when no mark is set or it cannot be found
// (the mark then stays).
int ZurerevEndGroup();

void setXDataById(AcDbObjectId id, const resbuf* xdata);
// malloc text of the object's handle in hex ("" copy when it cannot be opened); caller frees.
char* getHandleString(AcDbObjectId id);
bool getIdFromHandleString(const char* handle, AcDbObjectId* id);
// Erases every entity that opens for write, then empties the array.
void eraseEntities(AcDbObjectIdArray& ids);

Acad::ErrorStatus addLine2d(double x1, double y1, double x2, double y2, AcDbObjectId* id, int colour);
Acad::ErrorStatus addLine3d(double x1, double y1, double z1, double x2, double y2, double z2, int colour);
Acad::ErrorStatus addLine3d(const AcGePoint3d& start, const AcGePoint3d& end, int colour);
Acad::ErrorStatus addRay(const AcGePoint3d& base, const AcGePoint3d& through, int colour);

// Left-aligned text at the position, current text style, colour ByLayer, normal (0, 0, 1). The
// rotation is kept modulo 2 pi; one the database refuses (beyond 2^55 radians, or not
// finite) makes no text: eInvalidInput.
Acad::ErrorStatus addText(const char* text, const AcGePoint3d& position, double height, double rotation,
                          AcDbObjectId* id = nullptr);
Acad::ErrorStatus addTextXY(const char* text, double x, double y, double height, double rotation,
                            AcDbObjectId* id = nullptr);
// Aligned texts: position and alignment point at `point`; style null = current; a maximum width
// below 1e36 fits the text (fitTextWidth). A rotation refused as addText's makes no text.
Acad::ErrorStatus addTextMiddle(const char* text, const AcGePoint3d& point, double height, double rotation,
                                AcDbObjectId* id, AcDbObjectId style, double maxWidth);
Acad::ErrorStatus addTextBottomCenter(const char* text, const AcGePoint3d& point, double height, double rotation,
                                      AcDbObjectId* id, AcDbObjectId style, double maxWidth);
Acad::ErrorStatus addTextBottomRight(const char* text, const AcGePoint3d& point, double height, double rotation,
                                     AcDbObjectId* id, AcDbObjectId style, double maxWidth);
// Width (extents) of the text at that height and style; 1.0 when it cannot be measured.
double getTextWidth(const char* text, double height, AcDbObjectId style);
// 0 when the text is narrower than maxWidth (nothing changed); else factor = maxWidth / width,
// with a floor of 0.6 where the height shrinks too (never below 70 %): returns 1.
int fitTextWidth(double maxWidth, const char* text, AcDbObjectId style, double* height, double* widthFactor);
Acad::ErrorStatus addTextLabelReal(const char* label, double x, double y, double value, double height, double rotation);
Acad::ErrorStatus addTextLabelInt(const char* label, double x, double y, int value, double height, double rotation);

void removeTempGraphics();
int grDrawVector(const ads_point from, const ads_point to, int colour, int highlight);
// Whether the program has a screen to show temporary vectors on (system variable ECRAN): a
// program running a script has none, and a display is then not worth computing.
bool ecranDisponible();
// A temporary X of half-size 0.25 at the point.
void drawCrossMarker(const ads_point point, int colour);
int signalFail(const char* message);
