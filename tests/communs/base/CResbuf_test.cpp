// CResbuf writers/readers and cursor rules, binary chunking, CResbufList, the LISP and extended
// data number readers.
#include "CResbuf.h"

#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {
// The group codes of a chain, in order, so that the tests can compare chain shapes with one
// vector.
std::vector<int> codes(const resbuf* rb) {
  std::vector<int> out;
  for (; rb; rb = rb->rbnext) out.push_back(rb->restype);
  return out;
}
}  // namespace

// On an empty chain every reader returns 0, even getBinary asked for zero bytes, and getAt(0) has
// nothing to return.
TEST(CResbuf, EmptyChainReadsNothing) {
  CResbuf c;
  EXPECT_EQ(c.rewind(), nullptr);
  int i;
  double d;
  CString s;
  unsigned char b[4];
  EXPECT_EQ(c.getInt(&i), 0);
  EXPECT_EQ(c.getDouble(&d), 0);
  EXPECT_EQ(c.getString(s), 0);
  EXPECT_EQ(c.getBinary(b, 0), 0);
  EXPECT_EQ(c.getAt(0), nullptr);
}

TEST(CResbuf, ReadersCheckTheCodeAndKeepTheCursor) {
  CResbuf c;
  ASSERT_EQ(c.addInt(3), 1);
  ASSERT_EQ(c.addDouble(1.5), 1);
  int i = 0;
  // A new chain's cursor is null until rewind, so readers fail even though nodes are present.
  EXPECT_EQ(c.getInt(&i), 0);  // not rewound yet
  c.rewind();
  double d = 0;
  // A reader whose type does not match the node's code returns 0 and leaves the cursor there, so
  // getInt then reads that same node.
  EXPECT_EQ(c.getDouble(&d), 0);
  EXPECT_EQ(c.getInt(&i), 1);
  EXPECT_EQ(i, 3);
  EXPECT_EQ(c.getDouble(&d), 1);
  EXPECT_EQ(d, 1.5);
  EXPECT_EQ(c.getCursor(), nullptr);
  // getAt is bounded on both sides: the index equal to count() and any negative index give null.
  EXPECT_EQ(c.getAt(c.count()), nullptr);
  EXPECT_EQ(c.getAt(-1), nullptr);
}

// Reals and points that are infinite or not a number are no data any writer stores: refused,
// the cursor left on them.
TEST(CResbuf, NonFiniteRealsAndPointsAreRefused) {
  const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
  CResbuf c;
  c.addDouble(inf);
  c.addDouble(nan);
  const double point[3] = {1.0, -inf, 2.0};
  c.addPoint(point);
  c.rewind();
  double d = 7.0, p[3] = {0, 0, 0};
  EXPECT_EQ(c.getDouble(&d), 0);
  EXPECT_EQ(c.getCursor(), c.getHead());
  // The refused node stays in the chain: once its value is patched in place to a finite one, the
  // same getDouble succeeds and moves on.
  c.getCursor()->resval.rreal = 1e308;
  EXPECT_EQ(c.getDouble(&d), 1);
  EXPECT_EQ(c.getDouble(&d), 0);
  // The NaN read was refused and left `d` alone, so it still holds the 1e308 read before it.
  EXPECT_EQ(d, 1e308);
  c.getCursor()->resval.rreal = 0.5;
  EXPECT_EQ(c.getDouble(&d), 1);
  EXPECT_EQ(c.getPoint(p), 0);
  // The point with -inf is refused without writing any coordinate into `p`.
  EXPECT_EQ(p[0], 0.0);
}

// Expected codes: string 300, int 90, ident 91, short 70, char and byte both 280, double 40, point
// 10.
TEST(CResbuf, EveryFieldRoundTripsWithItsGroupCode) {
  CResbuf c;
  const double p[3] = {1, 2, 3};
  c.addString(CString("Dévers"));
  c.addInt(-7);
  c.addIdent(identifiant(12345));
  c.addShort(-300);
  c.addChar(-1);
  c.addByte(200);
  c.addDouble(2.25);
  c.addPoint(p);
  EXPECT_EQ(codes(c.getHead()), (std::vector<int>{300, 90, 91, 70, 280, 280, 40, 10}));
  EXPECT_EQ(c.getAt(4)->resval.rint, -1);  // sign-extended
  c.rewind();
  CString s;
  int i;
  identifiant id(0);
  short sh;
  unsigned char byte;
  char ch;
  double d, q[3];
  EXPECT_EQ(c.getString(s), 1);
  EXPECT_EQ(c.getInt(&i), 1);
  EXPECT_EQ(c.getIdent(id), 1);
  EXPECT_EQ(c.getShort(&sh), 1);
  // Char and byte share code 280, so each reader takes the other's node: char -1 read as a byte
  // gives 255, and byte 200 read as a char has the unsigned value 200.
  EXPECT_EQ(c.getByte(&byte), 1);  // written as char -1
  EXPECT_EQ(c.getChar(&ch), 1);    // written as byte 200
  EXPECT_EQ(c.getDouble(&d), 1);
  EXPECT_EQ(c.getPoint(q), 1);
  EXPECT_EQ(s, "Dévers");
  EXPECT_EQ(i, -7);
  EXPECT_EQ(id.getValue(), 12345);
  EXPECT_EQ(sh, -300);
  EXPECT_EQ(byte, 255);
  EXPECT_EQ(static_cast<unsigned char>(ch), 200);
  EXPECT_EQ(d, 2.25);
  EXPECT_EQ(q[2], 3.0);
}

// A blob is a 92 node holding the total length, followed by 310 chunks of at most 127 bytes: 300 =
// 127 + 127 + 46, and 0 bytes gives the header alone.
TEST(CResbuf, BinaryIsChunkedBy127) {
  struct Case { int n; std::vector<int> chunks; };
  const Case cases[] = {{0, {}}, {1, {1}}, {127, {127}}, {254, {127, 127}}, {300, {127, 127, 46}}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.n);
    std::vector<unsigned char> data(static_cast<size_t>(k.n));
    for (int i = 0; i < k.n; ++i) data[static_cast<size_t>(i)] = static_cast<unsigned char>(i * 7);
    CResbuf c;
    ASSERT_EQ(c.addBinary(data.data(), k.n), 1);
    resbuf* rb = c.getHead();
    ASSERT_EQ(rb->restype, 92);
    EXPECT_EQ(rb->resval.rlong, k.n);
    std::vector<int> lens;
    for (rb = rb->rbnext; rb; rb = rb->rbnext) {
      EXPECT_EQ(rb->restype, 310);
      lens.push_back(rb->resval.rbinary.clen);
    }
    EXPECT_EQ(lens, k.chunks);
    c.addInt(1);  // something after the blob
    c.rewind();
    std::vector<unsigned char> back(static_cast<size_t>(k.n) + 1, 0xAA);
    // getBinary needs the count to equal the length in the 92 node; on a mismatch nothing
    // advances.
    EXPECT_EQ(c.getBinary(back.data(), k.n + 1), 0);  // wrong count: cursor stays on 92
    EXPECT_EQ(c.getCursor(), c.getHead());
    EXPECT_EQ(c.getBinary(back.data(), k.n), 1);
    EXPECT_TRUE(std::equal(data.begin(), data.end(), back.begin()));
    // Only n bytes are written, so the 0xAA byte just past them is untouched.
    EXPECT_EQ(back[static_cast<size_t>(k.n)], 0xAA);
    int i = 0;
    // After a blob the cursor stands on the node that follows its last chunk.
    EXPECT_EQ(c.getInt(&i), 1);
  }
}

TEST(CResbuf, BinaryReadFailsOnTruncatedOrOversizedChunks) {
  unsigned char data[300] = {};
  {
    CResbuf c;  // 92 = 300 but only the first chunk
    c.addBinary(data, 300);
    resbuf* first = c.getAt(1);
    // Cuts the chain after the first chunk, so the sum of the chunks (127) falls short of the 300
    // declared.
    acutRelRb(first->rbnext);
    first->rbnext = nullptr;
    c.rewind();
    unsigned char back[300];
    EXPECT_EQ(c.getBinary(back, 300), 0);
  }
  {
    // The check is against the declared length as well as the chunks, so a chunk longer than the
    // buffer fails the read.
    CResbuf c;  // 92 = 10 followed by a 127-byte chunk: no copy past the 10-byte buffer
    c.append(acutBuildList(92, 10, 0));
    resbuf* chunk = acutNewRb(310);
    chunk->resval.rbinary.clen = 127;
    chunk->resval.rbinary.buf = static_cast<char*>(calloc(127, 1));
    c.append(chunk);
    unsigned char back[10];
    c.rewind();
    EXPECT_EQ(c.getBinary(back, 10), 0);
  }
  {
    CResbuf c;
    // A negative size returns 0, and the chain is left holding a single 92 node.
    EXPECT_EQ(c.addBinary(data, -4), 0);
    EXPECT_EQ(codes(c.getHead()), (std::vector<int>{92}));
  }
}

// append(nullptr) is refused, and a chain appended is walked node by node. attach replaces the
// whole chain and leaves the cursor null; detach gives ownership back.
TEST(CResbuf, AppendAttachDetach) {
  CResbuf c;
  EXPECT_EQ(c.append(nullptr), 0);
  EXPECT_EQ(c.append(acutBuildList(90, 1, 40, 2.0, 0)), 1);
  c.addShort(3);
  EXPECT_EQ(codes(c.getHead()), (std::vector<int>{90, 40, 70}));
  c.attach(acutBuildList(300, "x", 0));
  EXPECT_EQ(c.count(), 1);
  EXPECT_EQ(c.getCursor(), nullptr);
  // The head is taken before detach and released by the test, since the CResbuf no longer owns it.
  resbuf* taken = c.rewind();
  c.detach();
  EXPECT_EQ(c.getHead(), nullptr);
  acutRelRb(taken);
}

// With a batch size of 2, the node already held goes out at once, alone. The lone addInt waits,
// and the appended three-node chain brings the pending count to 4, all handed over as one batch.
// finishDrain sends the rest ({90}) and empties the chain.
TEST(CResbuf, DrainTakesBatchesAndAFailureStopsEveryLaterWriter) {
  std::vector<std::vector<int>> lots;
  CResbuf c;
  c.addShort(1);
  // What is held already goes first.
  c.drainInto([&](const resbuf& r) { lots.push_back(codes(&r)); return true; }, 2);
  EXPECT_EQ(lots, (std::vector<std::vector<int>>{{70}}));
  c.addInt(2);
  EXPECT_EQ(lots.size(), 1u);  // one node is not a batch yet
  c.append(acutBuildList(40, 3.0, 300, "x", 40, 5.0, 0));  // a chain counts node by node
  EXPECT_EQ(lots.back(), (std::vector<int>{90, 40, 300, 40}));
  c.addInt(6);
  EXPECT_TRUE(c.finishDrain());
  EXPECT_EQ(lots.back(), std::vector<int>{90});
  EXPECT_EQ(c.getHead(), nullptr);

  int appels = 0;
  // The callback fails on its first call (1 > 1 is false). With batches of 1, addInt(1) triggers
  // that call and returns 0, and addInt(2) returns 0 without calling again (appels stays 1).
  c.drainInto([&](const resbuf&) { return ++appels > 1; }, 1);
  EXPECT_EQ(c.addInt(1), 0);
  EXPECT_EQ(c.addInt(2), 0);
  EXPECT_EQ(appels, 1);
  EXPECT_FALSE(c.finishDrain());
  EXPECT_EQ(c.getHead(), nullptr);
  // Without a drain the chain is held again.
  EXPECT_EQ(c.addInt(3), 1);
  // The writes refused during the failed drain left nothing behind: only the new int is held.
  EXPECT_EQ(c.count(), 1);
}

// Unlike CResbuf::getAt, a negative index here counts back from the end: -3 on three nodes is the
// head.
TEST(CResbufList, WalksAndAppends) {
  CResbufList l;
  EXPECT_TRUE(l.isEmpty());
  EXPECT_EQ(l.count(), 0);
  l.append(acutBuildList(RTSHORT, 1, RTREAL, 2.0, 0));
  l.append(acutBuildList(RTSTR, "z", 0));
  EXPECT_EQ(l.count(), 3);
  EXPECT_EQ(l.getAt(-3), l.getHead());
  EXPECT_EQ(l.getAt(2)->restype, RTSTR);
  EXPECT_EQ(l.getAt(l.count()), nullptr);
}

// Sentinels for nodes of the wrong type or null: 1e36 for the LISP real, -99999999 for the LISP
// int, and 0 for both extended-data readers. The LISP real reader accepts shorts and longs, and
// the LISP int rejects RTREAL 2.5. Extended code 1040 is a real only, while 1070 and 1071 read as
// both.
TEST(NodeNumbers, SentinelsForWrongTypes) {
  struct Case { resbuf* rb; double real; int lispInt; double xreal; int xint; };
  resbuf* s = acutBuildList(RTSTR, "12", 0);
  resbuf* r = acutBuildList(RTREAL, 2.5, 0);
  resbuf* sh = acutBuildList(RTSHORT, -4, 0);
  resbuf* lg = acutBuildList(RTLONG, 100000, 0);
  resbuf* x40 = acutBuildList(1040, 1.25, 0);
  resbuf* x70 = acutBuildList(1070, 7, 0);
  resbuf* x71 = acutBuildList(1071, 70000, 0);
  const Case cases[] = {
      {s, 1e36, -99999999, 0.0, 0},   {r, 2.5, -99999999, 0.0, 0},
      {sh, -4, -4, 0.0, 0},           {lg, 100000, 100000, 0.0, 0},
      {x40, 1e36, -99999999, 1.25, 0}, {x70, 1e36, -99999999, 7, 7},
      {x71, 1e36, -99999999, 70000, 70000}, {nullptr, 1e36, -99999999, 0.0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rb ? c.rb->restype : 0);
    EXPECT_EQ(lispArgAsReal(c.rb), c.real);
    EXPECT_EQ(lispArgAsInt(c.rb), c.lispInt);
    EXPECT_EQ(xdataAsReal(c.rb), c.xreal);
    EXPECT_EQ(xdataAsInt(c.rb), c.xint);
  }
  EXPECT_TRUE(isXDataNumber(x40));
  EXPECT_FALSE(isXDataInt(x40));
  EXPECT_TRUE(isXDataInt(x71));
  for (resbuf* rb : {s, r, sh, lg, x40, x70, x71}) acutRelRb(rb);
}

namespace {
// Each node as text: its code and value (strings and chunks by content).
std::vector<std::string> decrire(const resbuf* rb) {
  std::vector<std::string> out;
  for (; rb; rb = rb->rbnext) {
    std::string t = std::to_string(rb->restype) + ":";
    // Strings print "(nul)" when null, and chunks print exactly clen bytes, so empty and
    // embedded-zero data compare exactly.
    switch (acutRbValueKind(rb->restype)) {
      case RbValueKind::Real: t += std::to_string(rb->resval.rreal); break;
      case RbValueKind::Point:
        for (int k = 0; k < 3; ++k) t += std::to_string(rb->resval.rpoint[k]) + " ";
        break;
      case RbValueKind::Short: t += std::to_string(rb->resval.rint); break;
      case RbValueKind::Long: t += std::to_string(rb->resval.rlong); break;
      case RbValueKind::String: t += rb->resval.rstring ? rb->resval.rstring : "(nul)"; break;
      case RbValueKind::Binary: t += std::string(rb->resval.rbinary.buf, size_t(rb->resval.rbinary.clen)); break;
      default: t += "?"; break;
    }
    out.push_back(t);
  }
  return out;
}

// Every writer, with chains appended between them and a binary value of several chunks.
void ecrireTout(CResbuf& c) {
  // 300 letters, so this blob takes a header and three chunks.
  std::string octets(300, '\0');
  for (size_t i = 0; i < octets.size(); ++i) octets[i] = char('a' + i % 26);
  const double p[3] = {1.5, -2.25, 1e6};
  c.addInt(-7);
  c.addString("côte « 12 »");
  c.addShort(-3);
  c.append(acutBuildList(40, 9.5, 300, "chaîne", 0));
  c.addChar(char(-5));
  c.addByte(250);
  c.addDouble(0.125);
  c.addPoint(p);
  c.addIdent(identifiant(42));
  c.addBinary(octets.data(), int(octets.size()));
  c.append(acutBuildList(70, 8, 0));
  c.addBinary(octets.data(), 5);
  // Four 13-byte blobs, then two empty ones.
  c.addBinaries(octets.data() + 3, 13, 4);
  c.addBinaries(octets.data(), 0, 2);
  c.addString("");
}
}  // namespace

TEST(CResbuf, DrainedWritersHandOverTheNodesTheyWouldHold) {
  CResbuf tenu;
  ecrireTout(tenu);
  const std::vector<std::string> attendu = decrire(tenu.getHead());
  // The 28 nodes: 18 from the single writers, the appended chains and the 300-byte and 5-byte
  // blobs (1 + 3 and 1 + 1), plus four 13-byte blobs of 2 nodes each and two empty blobs of a
  // header each.
  ASSERT_EQ(attendu.size(), 28u);
  // Batches of every size, the chains appended by callers falling anywhere in them; the blobs
  // handed over whole, or as nodes.
  for (bool blobs : {false, true})
    for (int lot : {1, 2, 3, 5, 8, 1000}) {
      SCOPED_TRACE(lot);
      SCOPED_TRACE(blobs);
      std::vector<std::string> recu;
      size_t lots = 0;
      CResbuf c;
      c.drainInto(
          [&](const resbuf& r) {
            ++lots;
            for (std::string& t : decrire(&r)) recu.push_back(std::move(t));
            return true;
          },
          lot);
      // With a blob drain, blobs reach this callback as (bytes, size, count) rather than as nodes.
      // Rebuilding them with addBinaries and matching `attendu` in order shows that pending node
      // batches are handed over before each blob.
      if (blobs)
        c.drainBlobsInto([&](const void* octets, int taille, int nombre) {
          CResbuf noeuds;
          EXPECT_EQ(noeuds.addBinaries(octets, taille, nombre), 1);
          for (std::string& t : decrire(noeuds.getHead())) recu.push_back(std::move(t));
          return true;
        });
      ecrireTout(c);
      EXPECT_TRUE(c.finishDrain());
      EXPECT_EQ(recu, attendu);
      // With batches of 1000 and no blob drain, all 28 nodes arrive in the one batch sent by
      // finishDrain.
      if (lot == 1000 && !blobs) {
        EXPECT_EQ(lots, 1u);
      }
      EXPECT_EQ(c.getHead(), nullptr);
    }
  // A blob drain that fails stops every later writer; negative sizes and counts append nothing.
  CResbuf c;
  c.drainInto([](const resbuf&) { return true; }, 4);
  c.drainBlobsInto([](const void*, int, int) { return false; });
  const char octets[4] = {1, 2, 3, 4};
  // A negative size or count is refused and a count of zero succeeds with nothing. The 4-byte blob
  // then reaches the failing blob callback and returns 0, and the int after it is refused as well.
  EXPECT_EQ(c.addBinaries(octets, -1, 2), 0);
  EXPECT_EQ(c.addBinaries(octets, 2, -1), 0);
  EXPECT_EQ(c.addBinaries(octets, 2, 0), 1);
  EXPECT_EQ(c.addBinary(octets, 4), 0);
  EXPECT_EQ(c.addInt(1), 0);
  EXPECT_FALSE(c.finishDrain());
}

// Groups copied one by one from nodes released right after (a record copied into another): the
// batches, held or drained, own their strings and chunks.
TEST(CResbuf, CopiedGroupsOwnTheirStringsAndChunks) {
  // Each node is copied alone, passed to addGroup, then released at once. Output still matching
  // `attendu` shows that the held or drained nodes keep their own strings and chunks.
  CResbuf source;
  ecrireTout(source);
  const std::vector<std::string> attendu = decrire(source.getHead());
  auto copier = [&](CResbuf& c) {
    for (const resbuf* rb = source.getHead(); rb != nullptr; rb = rb->rbnext) {
      // rbnext is cleared so that acutCopyRb copies this node only, not the rest of `source`.
      resbuf seul = *rb;
      seul.rbnext = nullptr;
      resbuf* passager = acutCopyRb(&seul);
      ASSERT_EQ(c.addGroup(*passager), 1);
      acutRelRb(passager);
    }
  };
  for (int lot : {1, 3, 1000}) {
    SCOPED_TRACE(lot);
    std::vector<std::string> recu;
    CResbuf c;
    c.drainInto([&](const resbuf& r) {
      for (std::string& t : decrire(&r)) recu.push_back(std::move(t));
      return true;
    }, lot);
    copier(c);
    EXPECT_TRUE(c.finishDrain());
    EXPECT_EQ(recu, attendu);
  }
  CResbuf tenu;
  copier(tenu);
  EXPECT_EQ(decrire(tenu.getHead()), attendu);
}
