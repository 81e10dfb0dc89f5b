// CResbuf and CResbufList: owners of host resbuf chains. CResbuf builds and reads the chain a
// persistent object is stored in (writers append at the tail, readers move a cursor); CResbufList
// holds one chain given by the host (LISP arguments, extended data) or built for a result.
// The free functions read one node as a number with the sentinels the callers test for.
// What reaches the drawing (object ids in a chain, a LISP function's arguments, an object's
// extended data) is in `CResbufObjet.h`.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "compat/cstring.h"
#include "core/resbuf.h"
#include "identifiant.h"

// Groups read one at a time from where they are kept (a drawing's record), instead of a chain:
// a cursor over them that can be copied to look ahead.
class sourceResbuf {
 public:
  virtual ~sourceResbuf() = default;
  // A source at the same group over the same data, used while this one lives.
  virtual std::unique_ptr<sourceResbuf> clone() const = 0;
  virtual void start() = 0;
  // The current group (its strings and chunks point into the data); false past the last.
  virtual bool current(resbuf& item) const = 0;
  virtual void next() = 0;
  // The groups in all.
  virtual long long size() const = 0;
};

// Null object in a chain (addObjectId of a null or unnamed id, CResbufObjet.h).
constexpr int kRbObjetNul = -9999999;
// Largest 310 chunk written by addBinary.
constexpr int kTailleMorceauBinaire = 127;

//   writer         node(s)                      reader
//   addString      300 text                     getString
//   addInt         90 int32                     getInt
//   addIdent       91 identifier value          getIdent
//   addShort       70 int16                     getShort
//   addChar        280 sign-extended            getChar   (low byte)
//   addByte        280 0..255                   getByte   (low byte)
//   addDouble      40 real                      getDouble
//   addPoint       10 x y z                     getPoint
//   addObjectId    330 entity name | 90 -9999999  getObjectId   (CResbufObjet.h)
//   addBinary      92 n, then ceil(n/127) 310 chunks  getBinary
// Writers return 1 when the node was appended, 0 otherwise (nothing appended). Readers return 0
// and leave the cursor when it is null or on a node of another code (or, for getDouble and
// getPoint, a value that is infinite or not a number: no writer of the system stores one); else
// they store the value, advance and return 1. A fresh or attached chain needs rewind() before
// the first read.
class CResbuf {
 public:
  CResbuf() = default;
  ~CResbuf() { freeChain(); }
  CResbuf(const CResbuf&) = delete;
  CResbuf& operator=(const CResbuf&) = delete;

  void freeChain();
  // Forgets the chain without releasing it (the caller took it over).
  void detach() {
    head = tail = cursor = nullptr;
    nodes_ = 0;
  }
  // Releases the held chain, then owns `chain` (cursor null).
  void attach(resbuf* chain);
  // Reads the groups straight from where they are kept, one at a time, instead of a copy of
  // their whole chain (a large terrain model holds tens of millions of groups); the source is
  // released with the chain. The readers and lookAhead() work as on a chain; the writers do not
  // apply. 0 for a null source.
  int attachSource(std::unique_ptr<sourceResbuf> source);
  // Cursor = head; returns head (also how the chain is handed to a record). On a record: back to
  // its first group, returned (null when it has none).
  resbuf* rewind();
  // Appends a node or chain at the tail; 1 when `node` is not null. The cursor does not move.
  // With a drain set, the chain is handed to it whenever it holds a batch of nodes.
  int append(resbuf* node);
  // Hands the chain written so far to `drain` whenever it holds `lot` nodes, then releases it,
  // so that a large record is never held whole; a drain that fails makes every later writer
  // fail (0). finishDrain() hands over the rest and says whether every batch was taken. With a
  // batch of one node, each is handed over as it is written, its string or chunk the writer's
  // own (to be copied by the drain, valid only during the call).
  void drainInto(std::function<bool(const resbuf&)> drain, int lot);
  // With a drain: the blobs of addBinary and addBinaries are handed to `blobs` whole (`count`
  // blobs of `size` bytes laid one after the other, the writer's own bytes, valid only during the
  // call), in their place among the nodes, instead of as 92 and 310 nodes; false makes every
  // later writer fail as a failed drain does. Until finishDrain().
  void drainBlobsInto(std::function<bool(const void* data, int size, int count)> blobs);
  bool finishDrain();
  // The nodes, or the source's groups.
  int count() const;
  // Node n (0 = head); null when n < 0 or n >= count(), and on a source.
  resbuf* getAt(int n) const;
  // On a source: its current group (null past the last), a source being read only forward.
  resbuf* getHead() const { return source_ ? cursor : head; }
  // The node at the cursor. On a source its rbnext is null: look further with lookAhead().
  resbuf* getCursor() const { return cursor; }
  // Shows the nodes from the cursor on (the cursor's own first) to `voir`, without moving the
  // cursor, until it returns false or the nodes end.
  void lookAhead(const std::function<bool(const resbuf&)>& voir) const;
  // The nodes from the cursor on, the cursor's own included.
  long long remaining() const;
  // Passes the node at the cursor (on a source, its current group), for a reader of its own
  // (getObjectId); nothing when the cursor is null.
  void skip() { advance(); }

  int addString(const CString& text);
  int addInt(int value);
  int addIdent(const identifiant& id);
  int addShort(short value);
  int addChar(char value);
  int addByte(unsigned char value);
  int addDouble(double value);
  int addPoint(const double point[3]);
  // 92 n then the chunks; 0 for a negative n (which appends the 92 node alone).
  int addBinary(const void* data, int n);
  // `count` blobs of `size` bytes laid one after the other, each as addBinary writes it; 0 for a
  // negative size or count (nothing appended) or when one could not be appended.
  int addBinaries(const void* data, int size, int count);
  // A copy of a group of any code (its string or chunk copied too); 0 when memory is short.
  int addGroup(const resbuf& group);

  int getString(CString& text);
  int getInt(int* value);
  int getIdent(identifiant& id);
  int getShort(short* value);
  int getChar(char* value);
  int getByte(unsigned char* value);
  int getDouble(double* value);
  int getPoint(double point[3]);
  // The 92 node must hold exactly n; then 310 chunks are copied up to n bytes. 1 when exactly n
  // bytes came. A chunk that would overflow `data` fails (0) without copying past n bytes.
  int getBinary(void* data, int n);

 private:
  int appendBuilt(resbuf* node) { return node ? append(node) : 0; }
  // Moves the cursor to the next node, or the source's next group.
  void advance();
  // On a source: its current group as the node at the cursor.
  void loadCurrent();
  bool drain();
  // With a drain, the writers stage their nodes here (strings and chunks in one buffer), and
  // batches are handed over without a node or a chunk of their own on the heap: a large model
  // writes tens of millions of nodes.
  int stage(const resbuf& node, const void* bytes = nullptr, size_t size = 0);
  bool drainStaged();
  // The staged nodes moved to the chain on the heap (a node appended must join their batch).
  bool unstage();
  void linkStaged();
  static void pointAt(resbuf& node, char* bytes);
  std::vector<resbuf> staged_;
  std::vector<size_t> stagedAt_;  // where each staged node's bytes start, or kNoBytes
  std::vector<char> stagedBytes_;
  static constexpr size_t kNoBytes = ~size_t(0);
  resbuf* head = nullptr;
  resbuf* tail = nullptr;
  resbuf* cursor = nullptr;
  // Hands the nodes written so far to the drain, then the blobs to the blob drain.
  int drainBlobs(const void* data, int size, int count);
  std::function<bool(const resbuf&)> drain_;
  std::function<bool(const void*, int, int)> drainBlobs_;
  int lot_ = 0, nodes_ = 0;  // the batch and the nodes held (with a drain)
  bool drainFailed_ = false;
  // Reading a source: the source, its current group, and the groups from it on.
  std::unique_ptr<sourceResbuf> source_;
  resbuf current_{};
  long long remaining_ = 0;
};

class CResbufList {
 public:
  CResbufList() = default;
  ~CResbufList();
  CResbufList(const CResbufList&) = delete;
  CResbufList& operator=(const CResbufList&) = delete;

  void setHead(resbuf* chain) { head = chain; }
  resbuf* getHead() const { return head; }
  // n <= 0 gives the head; null past the end.
  resbuf* getAt(int n) const;
  int count() const;
  bool isEmpty() const { return head == nullptr; }
  void append(resbuf* node);

 private:
  resbuf* head = nullptr;
};

// RTREAL, RTSHORT, RTLONG as a real; 1e36 for anything else (null included).
double lispArgAsReal(const resbuf* rb);
// RTSHORT, RTLONG; -99999999 for anything else (reals included).
int lispArgAsInt(const resbuf* rb);
bool isXDataInt(const resbuf* rb);
bool isXDataNumber(const resbuf* rb);
bool isXDataHandle(const resbuf* rb);
bool isHandleCode(const resbuf* rb);
// 1070/1071 value; 0 otherwise.
int xdataAsInt(const resbuf* rb);
// 1040 value, 1070/1071 as a real; 0.0 otherwise.
double xdataAsReal(const resbuf* rb);
