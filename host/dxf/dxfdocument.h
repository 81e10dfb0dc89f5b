// Reading and writing a whole drawing database as a DXF file: text or binary files of every
// version from R12 read; written as text, UTF-8, in the version read or AC1024 for older ones.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "db/errorstatus.h"

class AcDbDatabase;

namespace zr::dxf {

// The version written for a new drawing and for drawings read from files older than it: AC1024
// keeps every object the database holds and stores text as UTF-8. A drawing read from a later
// version is written in that version, as the groups it keeps as read belong to it.
constexpr const char* kWrittenVersion = "AC1024";

// Reads the drawing at `path` (a ".dwg" path reads the ".dxf" beside it, see dxfPathFor) into
// a new database handed out in `out` (the caller deletes it). On failure `out` is null, the
// status says why (eFileNotFound, eFileAccessErr, eBadDwgFile, eOutOfMemory) and `message`
// names the line: "ligne 1204 : code de groupe 20 attendu après 10, trouvé 30" (in a binary
// file, the byte: "octet 3099 : ..."). On success `message` lists, one per line, what was
// skipped or repaired (dangling references, duplicate handles, extended data of impossible
// applications ...), empty when the whole file was read as it was. Objects of classes the
// database does not model are kept as read (db/dbkept.h); the version read is remembered.
Acad::ErrorStatus readDxf(const std::string& path, AcDbDatabase*& out, std::string& message);
// The same into an empty database (built without the default drawing); eInvalidInput when it
// holds objects already. On failure the database may hold part of the file: discard it.
Acad::ErrorStatus readDxfInto(const std::string& path, AcDbDatabase* into, std::string& message);
// The same from text in memory.
Acad::ErrorStatus readDxfText(std::string_view text, AcDbDatabase* into, std::string& message);
class TagInput;
// The same from data that comes a piece at a time (a DxfInput over a file, dxfinput.h).
Acad::ErrorStatus readDxfInput(TagInput& input, AcDbDatabase* into, std::string& message);
// Records (XRECORD) longer than `tags` tags are filed as they are read, `tags` at a time,
// rather than held whole first: a terrain model of millions of groups then costs the size of
// its data. 65,536 unless set; tests set fewer to take that path on small files.
void setRecordBatchTags(size_t tags);
// Long lists of entities are formatted by several threads, in runs of about `objects` objects
// (an entity, its vertices, faces or attributes each count one), and put in the file in order:
// the file is the one a single thread writes. 8,192 objects (`objects` 0) and one thread per
// processor the program may use (`threads` 0) unless set; tests set fewer to take that path on
// small drawings.
void setEntityRuns(size_t objects, unsigned threads);

// Writes the database to `path` through a temporary file in the same folder, flushed and then
// renamed: on any failure the previous file is left as it was and `message` says why. The
// file keeps its mode and, through a symbolic link, its place; a read-only file is refused.
// The first save over the file the drawing was read from keeps that file as "name.bak".
// A drawing read with parts of its file left out (AcDbDatabase::zrLeftOut) is not written over
// that file until the user allows it: eFileAccessErr, and `message` says what it lacks.
Acad::ErrorStatus writeDxf(AcDbDatabase* db, const std::string& path, std::string& message);
// True when writing the drawing to `path` would replace the file it was read from, which holds
// what the reader left out, and the user has not allowed it.
bool savingOverLeftOut(AcDbDatabase* db, const std::string& path);
// What the session added to a drawing read from a file that the person did not draw: the
// applications registered and the dictionaries and records the plug-ins keep with it (they note
// when they were made). Said once, at the first save that writes such additions: "" before and
// after, and for a drawing made here.
std::string applicationAdditions(AcDbDatabase* db);
// The same into a string.
Acad::ErrorStatus writeDxfText(AcDbDatabase* db, std::string& out, std::string& message);
// The version a save writes: the one read when it is kWrittenVersion or later, else that one.
std::string writtenVersion(AcDbDatabase* db);
// Internal header variables of a drawing read from a file (never written): the file was binary;
// the code page its texts were read in (none: UTF-8); formatChange said its part.
inline constexpr const char* kReadBinary = "*DXF_BINARY";
inline constexpr const char* kReadTextPage = "*DXF_TEXT_PAGE";
inline constexpr const char* kFormatSaid = "*DXF_FORMAT_SAID";
// How a save writes a drawing read from a file in another form, said at its first save only:
// "enregistré au format AC1024 (R2010), lu en AC1009 (R12)", with a binary file written as text
// and texts of a code page written in UTF-8 ("... lu en AC1015 (R2000) binaire, textes en
// ANSI_1252 enregistrés en UTF-8"). "" when the form is the same, before the first save's turn
// and after it, and for a drawing made here.
std::string formatChange(AcDbDatabase* db);

// Installs readDxfInto/writeDxf behind AcDbDatabase::readDwgFile and saveAs (done when the
// module is loaded; calling it again is harmless).
void installDatabaseFileIo();

}  // namespace zr::dxf
