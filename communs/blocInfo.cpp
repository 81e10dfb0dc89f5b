// Block descriptions, attribute values, block sizes and drawings inserted as blocks.
#include "blocInfo.h"

#include <cctype>
#include <cstring>
#include <memory>

#include "CResbuf.h"
#include "compat/cstring.h"
#include "compat/paths.h"
#include "db/dbdatabase.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "db/entlist.h"
#include "dessinUtil.h"

namespace {

// The description text of a record chain that starts with the tag.
bool lireDescription(AcDbObjectId owner, CString& text) {
  CResbuf chain;
  // The chain takes the list read from the owner's extension dictionary under the description key.
  chain.attach(loadXrecordFromExtDict(owner, kCleBlockInfo));
  chain.rewind();
  int tag = 0;
  // The first item must be the int tag; any other start means the record is not a description.
  if (!chain.getInt(&tag) || tag != kTagBlockInfo) return false;
  return chain.getString(text) == 1;
}

bool extentsOfReference(AcDbObjectId block, AcDbExtents& box) {
  AcDbBlockReference ref(AcGePoint3d(0, 0, 0), block);
  return ref.getGeomExtents(box) == Acad::eOk;
}

}  // namespace

void descripteurBlock::getBlockDefInfo(const AcDbObjectId* blockId) {
  if (!blockId) return;
  AcDbBlockTableRecord* rec = nullptr;
  if (acdbOpenObject(rec, *blockId, AcDb::kForRead) != Acad::eOk) return;
  // Name and id are set before the extents are read, so a failed extents query keeps them while
  // the sizes stay as they were.
  nom = rec->name();
  id = *blockId;
  rec->close();
  AcDbExtents box;
  if (!extentsOfReference(*blockId, box)) return;
  largeur = box.maxPoint().x - box.minPoint().x;
  hauteur = box.maxPoint().y - box.minPoint().y;
  xBasGauche = box.minPoint().x;
  yBasGauche = box.minPoint().y;
}

bool getBlockId(AcDbDatabase* database, const char* name, AcDbObjectId* id) {
  if (!database || !name) return false;
  AcDbBlockTable* table = nullptr;
  if (database->getBlockTable(table, AcDb::kForRead) != Acad::eOk) return false;
  AcDbObjectId found;
  Acad::ErrorStatus es = table->getAt(name, found);
  // The table is closed before the status is checked, and id is written only on success.
  table->close();
  if (es != Acad::eOk) return false;
  if (id) *id = found;
  return true;
}

bool getAttributeValue(AcDbBlockReference* reference, const char* tag, CString& value) {
  if (!reference || !tag) return false;
  for (AcDbObjectId attId : reference->attributeIds()) {
    // Read where the reference keeps it, without making its object.
    const char* attTag = nullptr;
    const char* attText = nullptr;
    // An attribute the reference keeps without an object is compared from its tag and text
    // directly; otherwise it is opened for read.
    if (reference->zrAttributeNotMade(attId, attTag, attText)) {
      if (_strcmpi(attTag, tag) != 0) continue;
      value = attText;
      return true;
    }
    AcDbAttribute* att = nullptr;
    // An attribute that cannot be opened is skipped and the search goes on.
    if (acdbOpenObject(att, attId, AcDb::kForRead) != Acad::eOk) continue;
    bool match = _strcmpi(att->tagConst(), tag) == 0;
    if (match) value = att->textStringConst();
    att->close();
    if (match) return true;
  }
  return false;
}

bool getAttributeValueById(AcDbObjectId entity, const char* tag, CString& value) {
  AcDbEntity* e = nullptr;
  if (acdbOpenAcDbEntity(e, entity, AcDb::kForRead) != Acad::eOk) return false;
  bool found = false;
  // isA compares the exact class, so classes derived from AcDbBlockReference are not searched.
  if (e->isA() == AcDbBlockReference::desc()) found = getAttributeValue(static_cast<AcDbBlockReference*>(e), tag, value);
  e->close();
  return found;
}

bool getAttributeValueByEname(const ads_name entity, const char* tag, char* buffer, int length) {
  AcDbObjectId id;
  if (!buffer || length <= 0 || acdbGetObjectId(id, entity) != Acad::eOk) return false;
  CString value;
  if (!getAttributeValueById(id, tag, value)) return false;
  // Example: length 5 and value "ABCDEFG" copy 4 bytes and give "ABCD" with its terminator.
  size_t n = std::min(static_cast<size_t>(value.GetLength()), static_cast<size_t>(length - 1));
  std::memcpy(buffer, value.GetString(), n);
  buffer[n] = '\0';
  return true;
}

void getBlockSize(const AcDbObjectId* blockId, double* width, double* height) {
  AcDbExtents box;
  // On any failure width and height are left untouched.
  if (!blockId || !extentsOfReference(*blockId, box)) return;
  if (width) *width = box.maxPoint().x - box.minPoint().x;
  if (height) *height = box.maxPoint().y - box.minPoint().y;
}

int setBlockInfo(const AcDbObjectId* blockId, const CString& text) {
  if (!blockId) return 0;
  AcDbObject* obj = nullptr;
  if (acdbOpenAcDbObject(obj, *blockId, AcDb::kForWrite) != Acad::eOk) return 0;
  if (obj->isA() != AcDbBlockTableRecord::desc()) {
    obj->close();
    return 0;
  }
  auto* rec = static_cast<AcDbBlockTableRecord*>(obj);
  CResbuf chain;
  // The record holds the tag first, then the text, as lireDescription expects.
  chain.addInt(kTagBlockInfo);
  chain.addString(text);
  rec->setComments(text);
  AcDbObjectId first;
  // The first entity not erased also receives the record; an empty block gets it only on the block
  // record.
  for (AcDbObjectId id : rec->entityIds()) {
    if (!id.isErased()) {
      first = id;
      break;
    }
  }
  if (!first.isNull()) saveXrecordInExtDict(first, kCleBlockInfo, chain.rewind());
  rec->close();
  // rewind hands the chain from its start again, so the same record is stored twice; the function
  // returns 0 on every path.
  saveXrecordInExtDict(*blockId, kCleBlockInfo, chain.rewind());
  return 0;
}

int getBlockInfo(const AcDbObjectId* blockId, CString& comments, CString& blockText, CString& entityText) {
  // Emptied first so every failure returns the three texts empty.
  comments.Empty();
  blockText.Empty();
  entityText.Empty();
  if (!blockId) return 0;
  AcDbObject* obj = nullptr;
  if (acdbOpenAcDbObject(obj, *blockId, AcDb::kForRead) != Acad::eOk) return 0;
  if (obj->isA() != AcDbBlockTableRecord::desc()) {
    obj->close();
    return 0;
  }
  auto* rec = static_cast<AcDbBlockTableRecord*>(obj);
  comments = rec->comments();
  // The ids are copied so the record can be closed before each entity's dictionary is read.
  std::vector<AcDbObjectId> ids = rec->entityIds();
  rec->close();
  for (AcDbObjectId id : ids) {
    if (!id.isErased() && lireDescription(id, entityText)) break;
    // Emptied after each failed read so a partial read of one entity is not kept.
    entityText.Empty();
  }
  if (!lireDescription(*blockId, blockText)) blockText.Empty();
  return 1;
}

int insertDwgAsBlock(AcDbObjectId* blockId, const CString& path, AcDbDatabase* target) {
  if (!blockId || !target) return 0;
  CString lower(path);
  lower.MakeLower();
  // A name without folder is a file of the current folder.
  const int cut = std::max(lower.ReverseFind('/'), lower.ReverseFind('\\'));
  CString name = lower.Mid(cut + 1);
  if (name.GetLength() >= 4 && name.Right(4) == ".dwg") name = name.Left(name.GetLength() - 4);
  if (name.IsEmpty()) return 0;
  // Example: "C:\Plans\Regard-A.DWG" gives "regard-a"; when acdbSNValid returns 1, every
  // non-alphanumeric character becomes '_', giving "regard_a".
  if (acdbSNValid(name, 0) == 1) {
    for (int i = 0; i < name.GetLength(); ++i) {
      if (!std::isalnum(static_cast<unsigned char>(name[i]))) name.SetAt(i, '_');
    }
  }
  // An existing block of that name is returned without reading any file.
  if (getBlockId(target, name, blockId)) return 1;
  // Drawing files are DXF here: the ".dxf" of the same name beside the ".dwg".
  CString file = lower;
  if (file.GetLength() >= 4 && file.Right(4) == ".dwg") file = file.Left(file.GetLength() - 4);
  file += ".dxf";
  // The source database has no document and is deleted when the function returns, after its
  // content was inserted.
  auto source = std::make_unique<AcDbDatabase>(/*buildDefaultDrawing=*/false, /*noDocument=*/true);
  if (source->readDwgFile(zr::hostPath(file.GetString()).c_str()) != Acad::eOk) return 0;
  AcDbObjectId id;
  if (target->insert(id, name, source.get(), true) != Acad::eOk) return 0;
  *blockId = id;
  return 1;
}
