// Records in extension dictionaries (layer "0" as the home of module data), object ids in
// resbuf chains, layers and handles.
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "CResbuf.h"
#include "CResbufObjet.h"
#include "db/dbdatabaseinternal.h"
#include "dessinUtil.h"
#include "db/dbdict.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "db/dbxrecord.h"
#include "drawing_fixture.h"

namespace {

AcDbObjectId layerZero(AcDbDatabase* db) {
  AcDbObjectId id;
  EXPECT_EQ(getOrCreateLayer("  0 ", &id, 1, db), Acad::eOk);
  return id;
}

// A module-data chain with every kind of field, binary chunks included.
void fillModuleData(CResbuf& c) {
  const double p[3] = {1.5, -2, 3};
  unsigned char blob[300];
  for (int i = 0; i < 300; ++i) blob[i] = static_cast<unsigned char>(i);
  c.addInt(123456);
  c.addString(CString("Modèle été"));
  c.addDouble(0.1);
  c.addPoint(p);
  c.addShort(-3);
  c.addByte(255);
  c.addIdent(identifiant(77));
  c.addBinary(blob, 300);
}

void expectModuleData(CResbuf& c) {
  int i = 0;
  CString s;
  double d = 0, p[3] = {};
  short sh = 0;
  unsigned char b = 0;
  identifiant id(0);
  unsigned char blob[300] = {};
  ASSERT_EQ(c.getInt(&i), 1);
  ASSERT_EQ(c.getString(s), 1);
  ASSERT_EQ(c.getDouble(&d), 1);
  ASSERT_EQ(c.getPoint(p), 1);
  ASSERT_EQ(c.getShort(&sh), 1);
  ASSERT_EQ(c.getByte(&b), 1);
  ASSERT_EQ(c.getIdent(id), 1);
  ASSERT_EQ(c.getBinary(blob, 300), 1);
  EXPECT_EQ(i, 123456);
  EXPECT_EQ(s, "Modèle été");
  EXPECT_EQ(d, 0.1);
  EXPECT_EQ(p[1], -2.0);
  EXPECT_EQ(sh, -3);
  EXPECT_EQ(b, 255);
  EXPECT_EQ(id.getValue(), 77);
  for (int k = 0; k < 300; ++k) ASSERT_EQ(blob[k], k % 256) << k;
  EXPECT_EQ(c.getCursor(), nullptr);
}

// The record under `key` opened for write.
Acad::ErrorStatus openRecord(AcDbObjectId owner, const char* key, AcDbXrecord*& record) {
  AcDbObject* layer = nullptr;
  Acad::ErrorStatus es = acdbOpenAcDbObject(layer, owner, AcDb::kForRead);
  if (es != Acad::eOk) return es;
  const AcDbObjectId dictId = layer->extensionDictionary();
  layer->close();
  AcDbDictionary* dict = nullptr;
  if ((es = acdbOpenObject(dict, dictId, AcDb::kForRead)) != Acad::eOk) return es;
  es = dict->getAt(key, record, AcDb::kForWrite);
  dict->close();
  return es;
}

// The id of the record under `key`, null when there is none (only read: no change).
AcDbObjectId recordId(AcDbObjectId owner, const char* key) {
  AcDbObject* layer = nullptr;
  if (acdbOpenAcDbObject(layer, owner, AcDb::kForRead) != Acad::eOk) return AcDbObjectId();
  const AcDbObjectId dictId = layer->extensionDictionary();
  layer->close();
  AcDbDictionary* dict = nullptr;
  AcDbObjectId id;
  if (acdbOpenObject(dict, dictId, AcDb::kForRead) != Acad::eOk) return id;
  dict->getAt(key, id);
  dict->close();
  return id;
}

void expectModuleData(resbuf* chain) {
  CResbuf c;
  c.attach(chain);
  c.rewind();
  expectModuleData(c);
}

// The drawing saved to a scratch file and opened again into `reopened`.
void saveAndReopen(AcDbDatabase* db, AcDbDatabase& reopened) {
  char path[] = "/tmp/zrrecXXXXXX.dxf";
  const int fd = mkstemps(path, 4);
  ASSERT_GE(fd, 0);
  close(fd);
  ASSERT_EQ(db->saveAs(path), Acad::eOk) << zr::db::lastFileMessage();
  const Acad::ErrorStatus es = reopened.readDwgFile(path);
  unlink(path);
  ASSERT_EQ(es, Acad::eOk) << zr::db::lastFileMessage();
}

}  // namespace

TEST_F(Drawing, RecordRoundTripAndReplacement) {
  AcDbObjectId zero = layerZero(db());
  EXPECT_EQ(loadXrecordFromExtDict(zero, "ZUREREV4_VREL_DATA"), nullptr);  // no dictionary yet

  CResbuf first;
  first.addInt(1);
  ASSERT_EQ(saveXrecordInExtDict(zero, "ZUREREV4_VREL_DATA", first.rewind()), Acad::eOk);
  EXPECT_EQ(loadXrecordFromExtDict(zero, "OTHER"), nullptr);

  CResbuf second;
  fillModuleData(second);
  ASSERT_EQ(saveXrecordInExtDict(zero, "ZUREREV4_VREL_DATA", second.rewind()), Acad::eOk);
  expectModuleData(loadXrecordFromExtDict(zero, "ZUREREV4_VREL_DATA"));
  {
    // The same groups read straight from the record, which stays open for read meanwhile.
    CResbuf direct;
    ASSERT_EQ(direct.attachSource(xrecordSourceFromExtDict(zero, "ZUREREV4_VREL_DATA")), 1);
    direct.rewind();
    EXPECT_EQ(direct.remaining(), 11);  // 7 fields, then 92 and three chunks
    expectModuleData(direct);
    AcDbXrecord* record = nullptr;
    EXPECT_EQ(openRecord(zero, "ZUREREV4_VREL_DATA", record), Acad::eWasOpenForRead);
  }
  EXPECT_EQ(xrecordSourceFromExtDict(zero, "OTHER"), nullptr);
  AcDbXrecord* record = nullptr;
  ASSERT_EQ(openRecord(zero, "ZUREREV4_VREL_DATA", record), Acad::eOk) << "closed once read";
  record->close();

  AcDbObject* layer = nullptr;
  ASSERT_EQ(acdbOpenAcDbObject(layer, zero, AcDb::kForRead), Acad::eOk);
  AcDbObjectId dictId = layer->extensionDictionary();
  layer->close();
  AcDbDictionary* dict = nullptr;
  ASSERT_EQ(acdbOpenObject(dict, dictId, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(dict->numEntries(), 1u);
  dict->close();
}

// A record stored again with the same groups is left as it is: no change, nothing given to undo,
// its handle kept (a save with nothing changed writes the plug-ins' records so). A record apart
// by a single value, or by its count of groups, replaces it.
TEST_F(Drawing, RecordStoredAgainUnchangedIsLeftAsItIs) {
  const AcDbObjectId zero = layerZero(db());
  // The reference record, or the same with one difference.
  const auto ecrire = [](CResbuf& c, int ecart) {
    unsigned char blob[300];
    for (int i = 0; i < 300; ++i) blob[i] = static_cast<unsigned char>(i);
    if (ecart == 3) blob[299] ^= 1;
    if (ecart == 6) c.addShort(7);
    else c.addInt(7);
    c.addString(CString(ecart == 2 ? "Modèlf" : "Modèle"));
    c.addDouble(ecart == 1 ? std::nextafter(0.1, 1.0) : 0.1);
    c.addBinary(blob, ecart == 4 ? 299 : 300);
    if (ecart == 5) c.addShort(0);
    return true;
  };
  CResbuf reference;
  ecrire(reference, 0);
  ASSERT_EQ(saveXrecordInExtDict(zero, "ZR_DONNEES", reference.rewind()), Acad::eOk);
  const AcDbObjectId stored = recordId(zero, "ZR_DONNEES");
  const uint64_t changes = db()->zrChangeCount();
  const size_t undoBytes = db()->undoBytes();
  // Stored again, as one chain and as written in batches.
  ASSERT_EQ(saveXrecordInExtDict(zero, "ZR_DONNEES", reference.rewind()), Acad::eOk);
  ASSERT_EQ(saveXrecordInExtDict(zero, "ZR_DONNEES", [&](CResbuf& c) { return ecrire(c, 0); }), Acad::eOk);
  EXPECT_EQ(recordId(zero, "ZR_DONNEES"), stored);
  EXPECT_EQ(db()->zrChangeCount(), changes);
  EXPECT_EQ(db()->undoBytes(), undoBytes);

  const struct {
    int ecart;
    const char* quoi;
  } ecarts[] = {{1, "a real's last bit"}, {2, "a text's last letter"}, {3, "a chunk's last byte"},
                {4, "a chunk a byte shorter"}, {5, "a group more"}, {6, "the same value under another code"}};
  for (const auto& e : ecarts) {
    SCOPED_TRACE(e.quoi);
    const AcDbObjectId before = recordId(zero, "ZR_DONNEES");
    ASSERT_EQ(saveXrecordInExtDict(zero, "ZR_DONNEES", [&](CResbuf& c) { return ecrire(c, e.ecart); }), Acad::eOk);
    const AcDbObjectId variant = recordId(zero, "ZR_DONNEES");
    EXPECT_NE(variant, before);
    // And back: replaced again, compared the other way round.
    ASSERT_EQ(saveXrecordInExtDict(zero, "ZR_DONNEES", reference.rewind()), Acad::eOk);
    EXPECT_NE(recordId(zero, "ZR_DONNEES"), variant);
  }
}

TEST_F(Drawing, RecordFailuresAreReported) {
  CResbuf c;
  c.addInt(1);
  EXPECT_NE(saveXrecordInExtDict(AcDbObjectId(), "K", c.rewind()), Acad::eOk);
  AcDbObjectId zero = layerZero(db());
  AcDbObject* layer = nullptr;
  ASSERT_EQ(acdbOpenAcDbObject(layer, zero, AcDb::kForWrite), Acad::eOk);
  // The owner is already open for write: the record cannot be stored, and the caller hears it.
  EXPECT_NE(saveXrecordInExtDict(zero, "K", c.rewind()), Acad::eOk);
  layer->close();
  EXPECT_EQ(loadXrecordFromExtDict(zero, "K"), nullptr);
}

TEST_F(Drawing, RecordOnLayerZeroSurvivesDxfSaveAndReopen) {
  CResbuf c;
  fillModuleData(c);
  ASSERT_EQ(saveXrecordInExtDict(layerZero(db()), "ZUREREV4_TEMP_VREL_DATA", c.rewind()), Acad::eOk);
  char path[] = "/tmp/zrrecXXXXXX.dxf";
  int fd = mkstemps(path, 4);
  ASSERT_GE(fd, 0);
  close(fd);
  ASSERT_EQ(db()->saveAs(path), Acad::eOk) << zr::db::lastFileMessage();
  AcDbDatabase reopened(false, true);
  ASSERT_EQ(reopened.readDwgFile(path), Acad::eOk) << zr::db::lastFileMessage();
  unlink(path);
  expectModuleData(loadXrecordFromExtDict(layerZero(&reopened), "ZUREREV4_TEMP_VREL_DATA"));
}

TEST_F(Drawing, LayerLookupTrimsAndCreatesOnce) {
  AcDbObjectId zero = layerZero(db());
  EXPECT_EQ(zero, db()->layerId("0"));
  CStringArray names;
  AcDbObjectIdArray ids;
  getLayerList(names, ids);
  int before = names.GetSize();
  AcDbObjectId a, b;
  ASSERT_EQ(getOrCreateLayer("TN_POINTS", &a, 3, nullptr), Acad::eOk);
  ASSERT_EQ(getOrCreateLayer(" TN_POINTS\t", &b, 5, nullptr), Acad::eOk);
  EXPECT_EQ(a, b);
  getLayerList(names, ids);
  EXPECT_EQ(names.GetSize(), before + 1);
  EXPECT_EQ(names[before], "TN_POINTS");
  EXPECT_EQ(ids.length(), names.GetSize());
  AcDbLayerTableRecord* rec = nullptr;
  ASSERT_EQ(acdbOpenObject(rec, a, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(rec->color().colorIndex(), 3);
  rec->close();
}

TEST_F(Drawing, ObjectIdsInChainsAndHandles) {
  AcDbObjectId line;
  ASSERT_EQ(addLine2d(0, 0, 1, 1, &line, 1), Acad::eOk);
  CResbuf c;
  addObjectId(c, line);
  addObjectId(c, AcDbObjectId());
  EXPECT_EQ(c.getAt(0)->restype, 330);
  EXPECT_EQ(c.getAt(1)->restype, 90);
  EXPECT_EQ(c.getAt(1)->resval.rlong, kRbObjetNul);
  c.rewind();
  AcDbObjectId back, none = line;
  int i = 0;
  EXPECT_EQ(c.getInt(&i), 0);
  EXPECT_EQ(getObjectId(c, back), 1);
  EXPECT_EQ(back, line);
  EXPECT_EQ(getObjectId(c, none), 1);
  EXPECT_TRUE(none.isNull());

  char* handle = getHandleString(line);
  AcDbObjectId found;
  EXPECT_TRUE(getIdFromHandleString(handle, &found));
  EXPECT_EQ(found, line);
  free(handle);
  handle = getHandleString(AcDbObjectId());
  EXPECT_STREQ(handle, "");
  free(handle);
  EXPECT_FALSE(getIdFromHandleString("FFFFFF", &found));

  AcDbObjectIdArray ids;
  ids.append(line);
  eraseEntities(ids);
  EXPECT_EQ(ids.length(), 0);
  EXPECT_TRUE(line.isErased());
}

// A record too large to hold as one chain: written in batches, copied group by group, saved
// and read back whole and in order; a writer that fails replaces nothing.
TEST_F(Drawing, LargeRecordWrittenInBatchesCopiedAndSaved) {
  const AcDbObjectId zero = layerZero(db());
  // More nodes than several batches and, once written, several megabytes of DXF text.
  static constexpr int kNoeuds = 3 * (1 << 16) + 123;
  auto ecrire = [](CResbuf& c) {
    for (int i = 0; i < kNoeuds; ++i) {
      if (i % 3 == 0) c.addInt(i);
      else if (i % 3 == 1) c.addString(CString(std::string(static_cast<size_t>(i % 40), 'a').c_str()));
      else {
        const double p[3] = {i * 0.5, -i * 0.25, 1e6 + i};
        c.addPoint(p);
      }
    }
    return true;
  };
  auto verifier = [](resbuf* chaine) {
    CResbuf c;
    c.attach(chaine);
    int n = 0;
    for (const resbuf* r = c.getHead(); r != nullptr; r = r->rbnext, ++n) {
      if (n % 3 == 0) ASSERT_EQ(r->resval.rlong, n) << n;
      else if (n % 3 == 1) ASSERT_EQ(std::strlen(r->resval.rstring), static_cast<size_t>(n % 40)) << n;
      else ASSERT_EQ(r->resval.rpoint[2], 1e6 + n) << n;
    }
    EXPECT_EQ(n, kNoeuds);
  };
  ASSERT_EQ(saveXrecordInExtDict(zero, "ZR_GRAND", ecrire), Acad::eOk);
  ASSERT_EQ(copyXrecordInExtDict(zero, "ZR_GRAND", "ZR_COPIE"), Acad::eOk);
  verifier(loadXrecordFromExtDict(zero, "ZR_COPIE"));
  EXPECT_EQ(copyXrecordInExtDict(zero, "ZR_ABSENT", "ZR_COPIE"), Acad::eKeyNotFound);

  // A writer that stops half-way leaves the record under the key as it was.
  auto echoue = [](CResbuf& c) {
    for (int i = 0; i < 2 * (1 << 16); ++i) c.addInt(-1);
    return false;
  };
  EXPECT_EQ(saveXrecordInExtDict(zero, "ZR_GRAND", echoue), Acad::eInvalidInput);

  AcDbDatabase reopened(false, true);
  ASSERT_NO_FATAL_FAILURE(saveAndReopen(db(), reopened));
  verifier(loadXrecordFromExtDict(layerZero(&reopened), "ZR_GRAND"));
  verifier(loadXrecordFromExtDict(layerZero(&reopened), "ZR_COPIE"));
}

namespace {

// The groups of a chain, by code and value bytes (the chain released).
std::vector<std::string> groupesDe(resbuf* chaine) {
  std::vector<std::string> out;
  for (const resbuf* r = chaine; r != nullptr; r = r->rbnext) {
    std::string t = std::to_string(r->restype) + ":";
    if (r->restype == 310)
      t.append(r->resval.rbinary.buf, static_cast<size_t>(r->resval.rbinary.clen));
    else if (r->restype == 92 || r->restype == 90)
      t += std::to_string(r->resval.rlong);
    out.push_back(t);
  }
  acutRelRb(chaine);
  return out;
}

}  // namespace

// A model's record: blobs written whole and runs of small records, among other groups. Written
// through the writers into the record, it holds the groups the same writers put in a chain, and
// keeps them copied, saved and read back.
TEST_F(Drawing, ModelRecordOfBlobsAndRunsKeepsItsGroups) {
  const AcDbObjectId zero = layerZero(db());
  std::string octets(400000, '\0');
  for (size_t i = 0; i < octets.size(); ++i) octets[i] = static_cast<char>(i * 13 + i / 256);
  const auto ecrire = [&](CResbuf& c) {
    int n = 0;
    for (int taille : {0, 1, 127, 128, 300, 9000}) {
      c.addInt(++n);
      if (!c.addBinary(octets.data() + n, taille)) return false;
    }
    // Edges and triangles: more records than one block of the record holds.
    if (!c.addInt(++n) || !c.addBinaries(octets.data(), 18, 20000)) return false;
    return c.addInt(++n) && c.addBinaries(octets.data() + 5, 13, 3) && c.addBinaries(octets.data(), 13, 0) &&
           c.addInt(++n);
  };
  CResbuf chaine;
  ASSERT_TRUE(ecrire(chaine));
  const std::vector<std::string> attendu = groupesDe(acutCopyChain(chaine.rewind()));
  ASSERT_EQ(saveXrecordInExtDict(zero, "ZR_MNT", ecrire), Acad::eOk);
  EXPECT_EQ(groupesDe(loadXrecordFromExtDict(zero, "ZR_MNT")), attendu);
  // Stored again as the chain: the same groups, so left as it is.
  const AcDbObjectId stored = recordId(zero, "ZR_MNT");
  ASSERT_EQ(saveXrecordInExtDict(zero, "ZR_MNT", chaine.rewind()), Acad::eOk);
  EXPECT_EQ(recordId(zero, "ZR_MNT"), stored);
  ASSERT_EQ(copyXrecordInExtDict(zero, "ZR_MNT", "ZR_MNT_COPIE"), Acad::eOk);
  EXPECT_EQ(groupesDe(loadXrecordFromExtDict(zero, "ZR_MNT_COPIE")), attendu);

  AcDbDatabase reopened(false, true);
  ASSERT_NO_FATAL_FAILURE(saveAndReopen(db(), reopened));
  EXPECT_EQ(groupesDe(loadXrecordFromExtDict(layerZero(&reopened), "ZR_MNT")), attendu);
}
