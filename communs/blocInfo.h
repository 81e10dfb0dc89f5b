// Block descriptions ("BLOCKINFO_ZUREREV" records and the block's comments), attribute values of
// block references, block sizes, and the insertion of a drawing file as a block.
#pragma once

#include "compat/cstring.h"
#include "core/ads.h"
#include "db/dbid.h"

class AcDbDatabase;
class AcDbBlockReference;

// Key of the block description record, and the int that starts a valid one.
constexpr const char* kCleBlockInfo = "BLOCKINFO_ZUREREV";
constexpr int kTagBlockInfo = 12744721;

// A block definition as the legends show it. getBlockDefInfo leaves `description` alone.
struct descripteurBlock {
  CString nom;
  CString description;
  AcDbObjectId id;
  double largeur = 0.0;
  double hauteur = 0.0;
  double xBasGauche = 0.0;
  double yBasGauche = 0.0;

  // Name, id, and the extents of a temporary reference at the origin. Nothing when the id is not
  // a block table record.
  void getBlockDefInfo(const AcDbObjectId* blockId);
};

// True with the id when the database's block table holds that name (erased ones excluded).
bool getBlockId(AcDbDatabase* database, const char* name, AcDbObjectId* id);
// The first attribute whose tag matches (case-insensitive); true when found.
bool getAttributeValue(AcDbBlockReference* reference, const char* tag, CString& value);
// The same for an entity id; only an exact AcDbBlockReference is searched.
bool getAttributeValueById(AcDbObjectId entity, const char* tag, CString& value);
// The same through an entity name; the value is truncated to fit `length` bytes (terminated).
bool getAttributeValueByEname(const ads_name entity, const char* tag, char* buffer, int length);
// Width and height of the extents of a temporary reference of the block at the origin.
void getBlockSize(const AcDbObjectId* blockId, double* width, double* height);
// Stores the description on the block record (comments and record) and on its first entity.
int setBlockInfo(const AcDbObjectId* blockId, const CString& text);
// 1 when the id is a block table record (the three texts read), else 0 with them empty.
int getBlockInfo(const AcDbObjectId* blockId, CString& comments, CString& blockText, CString& entityText);
// The block for a drawing file in the target database, reading "<name>.dxf" beside the named
// ".dwg" when the block is absent (a name without folder: in the current folder). 1 on success,
// 0 on failure.
int insertDwgAsBlock(AcDbObjectId* blockId, const CString& path, AcDbDatabase* target);
