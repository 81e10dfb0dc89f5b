// Setting attribute values of block references by tag.
#include "attributsTopo.h"

#include "db/dbents.h"
#include "db/entlist.h"

// Each attribute is opened for write and compared with every tag; pairs beyond the shorter array
// are ignored. A repeated tag rewrites the same attribute and counts twice: tags {"A", "a"} with
// values {"1", "2"} leave "2" and return 2.
int modifierAttributs(AcDbBlockReference* reference, const CStringArray& tags, const CStringArray& values) {
  if (reference == nullptr) return 0;
  int changes = 0;
  for (AcDbObjectId attributId : reference->attributeIds()) {
    AcDbAttribute* attribut = nullptr;
    // An attribute that fails to open is skipped without notice.
    if (acdbOpenObject(attribut, attributId, AcDb::kForWrite) != Acad::eOk) continue;
    for (int k = 0; k < tags.GetSize() && k < values.GetSize(); ++k) {
      if (CString(attribut->tagConst()).CompareNoCase(tags[k]) != 0) continue;
      attribut->setTextString(values[k]);
      ++changes;
    }
    attribut->close();
  }
  return changes;
}

int modifierAttribut(AcDbBlockReference* reference, const char* tag, const char* value) {
  CStringArray tags;
  CStringArray values;
  tags.Add(tag);
  values.Add(value);
  return modifierAttributs(reference, tags, values);
}

int modifierAttributsParId(AcDbObjectId id, const CStringArray& tags, const CStringArray& values) {
  AcDbEntity* entite = nullptr;
  if (acdbOpenObject(entite, id, AcDb::kForWrite) != Acad::eOk) return 0;
  int changes = 0;
  // The exact class test excludes classes derived from AcDbBlockReference, such as
  // AcDbMInsertBlock, which return 0.
  if (entite->isA() == AcDbBlockReference::desc()) changes = modifierAttributs(static_cast<AcDbBlockReference*>(entite), tags, values);
  entite->close();
  return changes;
}

int modifierAttributParId(AcDbObjectId id, const char* tag, const char* value) {
  CStringArray tags;
  CStringArray values;
  tags.Add(tag);
  values.Add(value);
  return modifierAttributsParId(id, tags, values);
}

int modifierAttributParNom(const ads_name entity, const char* tag, const char* value) {
  AcDbObjectId id;
  // A name that does not convert to an id gives 0.
  if (acdbGetObjectId(id, entity) != Acad::eOk) return 0;
  return modifierAttributParId(id, tag, value);
}
