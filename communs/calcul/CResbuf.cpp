// CResbuf and CResbufList chains, and the number readers of single nodes.
#include "CResbuf.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>

// Releases the heap chain, drops any source and resets the cursor and counters, so the reader ends
// up empty. drain() uses this after each batch.
void CResbuf::freeChain() {
  if (head) acutRelRb(head);
  head = tail = cursor = nullptr;
  nodes_ = 0;
  source_.reset();
  remaining_ = 0;
}

// Any previous chain or source is dropped first. append then takes ownership of the chain and may
// drain it at once if a batch size is reached.
void CResbuf::attach(resbuf* chain) {
  freeChain();
  append(chain);
}

// A null source leaves the reader empty and returns 0.
int CResbuf::attachSource(std::unique_ptr<sourceResbuf> source) {
  freeChain();
  if (!source) return 0;
  source_ = std::move(source);
  return 1;
}

// For a source, remaining_ restarts from its size and the cursor points at a copy of its first
// node. For a chain, the cursor goes back to head.
resbuf* CResbuf::rewind() {
  if (!source_) {
    cursor = head;
    return head;
  }
  source_->start();
  remaining_ = source_->size();
  loadCurrent();
  return cursor;
}

// The node is copied into current_. Clearing rbnext makes a walk by rbnext stop at this node. At
// the end of the source the cursor becomes null and nothing remains.
void CResbuf::loadCurrent() {
  if (!source_->current(current_)) {
    cursor = nullptr;
    remaining_ = 0;
    return;
  }
  current_.rbnext = nullptr;
  cursor = &current_;
}

// At the end this does nothing. With a source, remaining_ drops by one for each step.
void CResbuf::advance() {
  if (cursor == nullptr) return;
  if (!source_) {
    cursor = cursor->rbnext;
    return;
  }
  source_->next();
  --remaining_;
  loadCurrent();
}

// Visits the cursor's node and the ones after it until voir returns false. The cursor itself never
// moves.
void CResbuf::lookAhead(const std::function<bool(const resbuf&)>& voir) const {
  if (!source_) {
    for (const resbuf* r = cursor; r != nullptr; r = r->rbnext)
      if (!voir(*r)) return;
    return;
  }
  if (cursor == nullptr) return;
  // A copy of the source walks on; the reader's stays where it is.
  std::unique_ptr<sourceResbuf> ahead = source_->clone();
  resbuf item{};
  for (; ahead && ahead->current(item); ahead->next())
    if (!voir(item)) return;
}

// A chain counts its nodes from the cursor, e.g. the cursor on the third of five gives 3.
long long CResbuf::remaining() const {
  if (source_) return cursor != nullptr ? remaining_ : 0;
  long long n = 0;
  for (const resbuf* r = cursor; r != nullptr; r = r->rbnext) ++n;
  return n;
}

// The node may head a chain. Every node of it is counted and the caller's chain is always
// consumed: if an earlier drain or the unstaging fails, the chain is released and 0 returned.
int CResbuf::append(resbuf* node) {
  if (!node) return 0;
  // Staged nodes go first, in the same batch (they join the chain on the heap).
  if (drainFailed_ || !unstage()) {
    acutRelRb(node);
    return 0;
  }
  if (!head) head = node; else tail->rbnext = node;
  tail = node;
  ++nodes_;
  while (tail->rbnext) {
    tail = tail->rbnext;
    ++nodes_;
  }
  // When the batch size is reached, the whole chain goes out at once. For example, a batch of 100
  // with 99 held and a chain of 3 appended drains 102 nodes.
  if (drain_ && nodes_ >= lot_ && !drain()) return 0;
  return 1;
}

// A batch size below 1 becomes 1 and an earlier failure is forgotten. A chain already held is
// drained at once.
void CResbuf::drainInto(std::function<bool(const resbuf&)> drain, int lot) {
  drain_ = std::move(drain);
  lot_ = lot > 0 ? lot : 1;
  drainFailed_ = false;
  if (head) this->drain();
}

// The callback gets the head and walks the chain itself. After a failure, later chains are
// released without being passed on. Either way the chain is freed.
bool CResbuf::drain() {
  if (head && !drainFailed_) drainFailed_ = !drain_(*head);
  freeChain();
  nodes_ = 0;
  return !drainFailed_;
}

int CResbuf::stage(const resbuf& node, const void* bytes, size_t size) {
  if (drainFailed_) return 0;
  if (head) {
    // Nodes on the heap wait for their batch: this one joins them there.
    resbuf copie = node;
    copie.rbnext = nullptr;
    pointAt(copie, const_cast<char*>(static_cast<const char*>(bytes)));
    return appendBuilt(acutCopyRb(&copie));
  }
  if (lot_ == 1) {
    // A batch of one is handed over as it is written, over the writer's own bytes: nothing is
    // staged or copied on the way (a large model writes tens of millions of nodes).
    resbuf seul = node;
    seul.rbnext = nullptr;
    pointAt(seul, const_cast<char*>(static_cast<const char*>(bytes)));
    drainFailed_ = !drain_(seul);
    return drainFailed_ ? 0 : 1;
  }
  // Bytes are stored by offset, not pointer, because stagedBytes_ may reallocate as it grows.
  // kNoBytes marks nodes without bytes.
  try {
    staged_.push_back(node);
    if (bytes != nullptr) {
      stagedAt_.push_back(stagedBytes_.size());
      const char* octets = static_cast<const char*>(bytes);
      stagedBytes_.insert(stagedBytes_.end(), octets, octets + size);
    } else {
      stagedAt_.push_back(kNoBytes);
    }
  } catch (const std::bad_alloc&) {
    staged_.clear();
    stagedAt_.clear();
    stagedBytes_.clear();
    drainFailed_ = true;
    return 0;
  }
  if (staged_.size() >= static_cast<size_t>(lot_) && !drainStaged()) return 0;
  return 1;
}

// A null pointer leaves the node as it is. A binary kind gets the buffer and any other kind gets
// the string.
void CResbuf::pointAt(resbuf& node, char* bytes) {
  if (bytes == nullptr) return;
  if (acutRbValueKind(node.restype) == RbValueKind::Binary)
    node.resval.rbinary.buf = bytes;
  else
    node.resval.rstring = bytes;
}

void CResbuf::linkStaged() {
  // The buffers no longer move: the nodes are linked and pointed at their bytes now.
  for (size_t i = 0; i < staged_.size(); ++i) {
    resbuf& r = staged_[i];
    if (stagedAt_[i] != kNoBytes) pointAt(r, stagedBytes_.data() + stagedAt_[i]);
    r.rbnext = i + 1 < staged_.size() ? &staged_[i + 1] : nullptr;
  }
}

// Each staged node is copied alone, with rbnext cleared, so acutCopyRb copies one node. If a copy
// fails, the copies made so far are released, the failure is set and the batch is lost.
bool CResbuf::unstage() {
  if (staged_.empty()) return true;
  linkStaged();
  resbuf* copie = nullptr;
  resbuf** lien = &copie;
  for (const resbuf* r = &staged_.front(); r != nullptr; r = r->rbnext) {
    resbuf seul = *r;
    seul.rbnext = nullptr;
    *lien = acutCopyRb(&seul);
    if (*lien == nullptr) {
      acutRelRb(copie);
      drainFailed_ = true;
      break;
    }
    lien = &(*lien)->rbnext;
  }
  staged_.clear();
  stagedAt_.clear();
  stagedBytes_.clear();
  if (drainFailed_) return false;
  // Held on the heap below a batch: no drain yet.
  if (!head) head = copie; else tail->rbnext = copie;
  for (tail = copie, ++nodes_; tail->rbnext; tail = tail->rbnext) ++nodes_;
  return true;
}

// The callback sees the vector's nodes as one linked chain. The vector is cleared right after, so
// the callback must not keep pointers into it. With nothing staged, this only reports the current
// status.
bool CResbuf::drainStaged() {
  if (staged_.empty()) return !drainFailed_;
  linkStaged();
  if (!drainFailed_) drainFailed_ = !drain_(staged_.front());
  staged_.clear();
  stagedAt_.clear();
  stagedBytes_.clear();
  return !drainFailed_;
}

void CResbuf::drainBlobsInto(std::function<bool(const void*, int, int)> blobs) { drainBlobs_ = std::move(blobs); }

int CResbuf::drainBlobs(const void* data, int size, int count) {
  // The nodes before the blobs go first.
  if (!drainStaged()) return 0;
  if (head && !drain()) return 0;
  drainFailed_ = !drainBlobs_(data, size, count);
  return drainFailed_ ? 0 : 1;
}

// Flushes the staged and heap nodes, removes both callbacks and returns whether every drain
// succeeded. The failure is then cleared so the object can be used again.
bool CResbuf::finishDrain() {
  if (drain_) {
    drainStaged();
    drain();
  }
  drain_ = nullptr;
  drainBlobs_ = nullptr;
  const bool ok = !drainFailed_;
  drainFailed_ = false;
  return ok;
}

// With a source this is the total size, not what remains. With a chain, nodes are counted from
// head, wherever the cursor is.
int CResbuf::count() const {
  if (source_) return static_cast<int>(source_->size());
  int n = 0;
  for (resbuf* p = head; p; p = p->rbnext) ++n;
  return n;
}

// Counts from head. A negative index or one past the end gives null.
resbuf* CResbuf::getAt(int n) const {
  if (n < 0) return nullptr;
  resbuf* p = head;
  while (p && n-- > 0) p = p->rbnext;
  return p;
}

namespace {
// A node of that code, its value to fill in.
resbuf noeud(int code) {
  resbuf r{};
  r.restype = static_cast<short>(code);
  return r;
}
}  // namespace

// In drain mode the bytes include the terminating NUL, e.g. "abc" stages 4 bytes.
int CResbuf::addString(const CString& text) {
  if (drain_) {
    const char* s = text.GetString();
    return stage(noeud(300), s, std::strlen(s) + 1);
  }
  return appendBuilt(acutBuildList(300, text.GetString(), 0));
}

// rbnext is cleared so only this node is added, never the nodes after it. String and binary bytes
// are copied, while a null string or an empty binary is staged without bytes.
int CResbuf::addGroup(const resbuf& group) {
  resbuf r = group;
  r.rbnext = nullptr;
  if (!drain_) return appendBuilt(acutCopyRb(&r));
  switch (acutRbValueKind(r.restype)) {
    case RbValueKind::String:
      if (r.resval.rstring == nullptr) return stage(r);
      return stage(r, r.resval.rstring, std::strlen(r.resval.rstring) + 1);
    case RbValueKind::Binary:
      if (r.resval.rbinary.clen <= 0 || r.resval.rbinary.buf == nullptr) {
        r.resval.rbinary.buf = nullptr;
        return stage(r);
      }
      return stage(r, r.resval.rbinary.buf, static_cast<size_t>(r.resval.rbinary.clen));
    default:
      return stage(r);
  }
}

int CResbuf::addInt(int value) {
  if (!drain_) return appendBuilt(acutBuildList(90, value, 0));
  resbuf r = noeud(90);
  r.resval.rlong = value;
  return stage(r);
}

int CResbuf::addIdent(const identifiant& id) {
  if (!drain_) return appendBuilt(acutBuildList(91, id.getValue(), 0));
  resbuf r = noeud(91);
  r.resval.rlong = id.getValue();
  return stage(r);
}

int CResbuf::addShort(short value) {
  if (!drain_) return appendBuilt(acutBuildList(70, static_cast<int>(value), 0));
  resbuf r = noeud(70);
  r.resval.rint = value;
  return stage(r);
}

// The char is sign-extended, e.g. 0xFF is stored as -1, whereas addByte stores 255. Both use code
// 280, and getChar and getByte mask the value back to 0xFF.
int CResbuf::addChar(char value) {
  const int signe = static_cast<signed char>(value);
  if (!drain_) return appendBuilt(acutBuildList(280, signe, 0));
  resbuf r = noeud(280);
  r.resval.rint = static_cast<short>(signe);
  return stage(r);
}

int CResbuf::addByte(unsigned char value) {
  if (!drain_) return appendBuilt(acutBuildList(280, static_cast<int>(value), 0));
  resbuf r = noeud(280);
  r.resval.rint = value;
  return stage(r);
}

int CResbuf::addDouble(double value) {
  if (!drain_) return appendBuilt(acutBuildList(40, value, 0));
  resbuf r = noeud(40);
  r.resval.rreal = value;
  return stage(r);
}

int CResbuf::addPoint(const double point[3]) {
  if (!drain_) return appendBuilt(acutBuildList(10, static_cast<const ads_real*>(point), 0));
  resbuf r = noeud(10);
  for (int k = 0; k < 3; ++k) r.resval.rpoint[k] = point[k];
  return stage(r);
}

// A blob is a code 92 node holding n, followed by code 310 chunks of at most kTailleMorceauBinaire
// bytes each. For example, n of 2.5 chunk sizes gives three chunks, the last one half full.
int CResbuf::addBinary(const void* data, int n) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  // With a blob callback the bytes bypass nodes entirely.
  if (drain_ && drainBlobs_ && n >= 0) return drainBlobs(data, n, 1);
  if (drain_) {
    resbuf taille = noeud(92);
    taille.resval.rlong = n;
    if (!stage(taille)) return 0;
    for (int fait = 0; fait < n;) {
      const int len = std::min(n - fait, kTailleMorceauBinaire);
      resbuf morceau = noeud(310);
      morceau.resval.rbinary.clen = static_cast<short>(len);
      if (!stage(morceau, bytes + fait, static_cast<size_t>(len))) return 0;
      fait += len;
    }
    // A negative n stages only the length node and returns 0.
    return n >= 0 ? 1 : 0;
  }
  // The blob is built in a temporary chain, so a failure partway adds no partial blob to this
  // object.
  CResbuf temp;
  if (!temp.appendBuilt(acutBuildList(92, n, 0))) return 0;
  int remaining = n;
  while (remaining > 0) {
    int len = remaining < kTailleMorceauBinaire ? remaining : kTailleMorceauBinaire;
    resbuf* node = acutNewRb(310);
    void* chunk = node ? std::malloc(static_cast<size_t>(len)) : nullptr;
    if (!chunk) {
      acutRelRb(node);
      return 0;  // the temporary chain is released with `temp`
    }
    std::memcpy(chunk, bytes + (n - remaining), static_cast<size_t>(len));
    node->resval.rbinary.clen = static_cast<short>(len);
    node->resval.rbinary.buf = static_cast<char*>(chunk);
    temp.append(node);
    remaining -= len;
  }
  append(temp.head);
  // detach keeps temp from releasing the nodes that now belong to this chain.
  temp.detach();
  return n >= 0 ? 1 : 0;
}

// Takes count records of size bytes each, laid end to end. A count of zero succeeds with nothing
// written. Otherwise each record becomes its own blob, and writing stops at the first failure,
// keeping the earlier ones.
int CResbuf::addBinaries(const void* data, int size, int count) {
  if (size < 0 || count < 0) return 0;
  if (count == 0) return 1;
  if (drain_ && drainBlobs_) return drainBlobs(data, size, count);
  const auto* bytes = static_cast<const unsigned char*>(data);
  for (int i = 0; i < count; ++i)
    if (!addBinary(bytes + static_cast<size_t>(i) * static_cast<size_t>(size), size)) return 0;
  return 1;
}

namespace {
// A null cursor or a node with another code does not match.
bool at(const resbuf* cursor, int code) { return cursor && cursor->restype == code; }
}  // namespace

// Every getter reads only when the code matches and advances only on success, so a failed read
// leaves the cursor for another attempt. A null string reads as empty.
int CResbuf::getString(CString& text) {
  if (!at(cursor, 300)) return 0;
  text = cursor->resval.rstring ? cursor->resval.rstring : "";
  advance();
  return 1;
}

int CResbuf::getInt(int* value) {
  if (!at(cursor, 90)) return 0;
  *value = cursor->resval.rlong;
  advance();
  return 1;
}

int CResbuf::getIdent(identifiant& id) {
  if (!at(cursor, 91)) return 0;
  id = identifiant(cursor->resval.rlong);
  advance();
  return 1;
}

int CResbuf::getShort(short* value) {
  if (!at(cursor, 70)) return 0;
  *value = cursor->resval.rint;
  advance();
  return 1;
}

int CResbuf::getChar(char* value) {
  if (!at(cursor, 280)) return 0;
  *value = static_cast<char>(cursor->resval.rint & 0xFF);
  advance();
  return 1;
}

int CResbuf::getByte(unsigned char* value) {
  if (!at(cursor, 280)) return 0;
  *value = static_cast<unsigned char>(cursor->resval.rint & 0xFF);
  advance();
  return 1;
}

// A non-finite value is refused and the cursor stays on the node.
int CResbuf::getDouble(double* value) {
  if (!at(cursor, 40) || !std::isfinite(cursor->resval.rreal)) return 0;
  *value = cursor->resval.rreal;
  advance();
  return 1;
}

// All three coordinates are checked before any is written, so point is left untouched on failure.
int CResbuf::getPoint(double point[3]) {
  if (!at(cursor, 10)) return 0;
  for (int k = 0; k < 3; ++k)
    if (!std::isfinite(cursor->resval.rpoint[k])) return 0;
  for (int k = 0; k < 3; ++k) point[k] = cursor->resval.rpoint[k];
  advance();
  return 1;
}

// The length node must equal n exactly. If a chunk fails partway, data is partly written and the
// cursor is left inside the blob.
int CResbuf::getBinary(void* data, int n) {
  if (!at(cursor, 92) || cursor->resval.rlong != n) return 0;
  advance();
  auto* out = static_cast<unsigned char*>(data);
  int copied = 0;
  while (copied < n) {
    if (!at(cursor, 310)) return 0;
    int len = cursor->resval.rbinary.clen;
    if (len <= 0) break;  // an empty chunk ends the copy, the cursor left on it
    if (len > n - copied) return 0;  // would overflow the caller's buffer
    std::memcpy(out + copied, cursor->resval.rbinary.buf, static_cast<size_t>(len));
    copied += len;
    advance();
  }
  return copied == n ? 1 : 0;
}

CResbufList::~CResbufList() {
  if (head) acutRelRb(head);
  head = nullptr;
}

resbuf* CResbufList::getAt(int n) const {
  resbuf* p = head;
  while (p && n-- > 0) p = p->rbnext;
  return p;
}

int CResbufList::count() const {
  int n = 0;
  for (resbuf* p = head; p; p = p->rbnext) ++n;
  return n;
}

// Walks to the end on every call. The node may head a chain of its own.
void CResbufList::append(resbuf* node) {
  if (!head) { head = node; return; }
  resbuf* last = head;
  while (last->rbnext) last = last->rbnext;
  last->rbnext = node;
}

// Accepts real, short and long values and returns 1e36 for a null or any other type.
double lispArgAsReal(const resbuf* rb) {
  if (!rb) return 1e36;
  switch (rb->restype) {
    case RTREAL: return rb->resval.rreal;
    case RTSHORT: return rb->resval.rint;
    case RTLONG: return rb->resval.rlong;
    default: return 1e36;
  }
}

// Reals are not accepted. A null or any other type gives -99999999.
int lispArgAsInt(const resbuf* rb) {
  if (!rb) return -99999999;
  switch (rb->restype) {
    case RTSHORT: return rb->resval.rint;
    case RTLONG: return rb->resval.rlong;
    default: return -99999999;
  }
}

bool isXDataInt(const resbuf* rb) { return rb && (rb->restype == 1070 || rb->restype == 1071); }
bool isXDataNumber(const resbuf* rb) { return rb && (rb->restype == 1040 || isXDataInt(rb)); }
bool isXDataHandle(const resbuf* rb) { return rb && rb->restype == 1005; }
bool isHandleCode(const resbuf* rb) { return rb && rb->restype == 5; }

// A null or any other code gives 0, the same as a stored zero, so callers test isXDataInt first.
int xdataAsInt(const resbuf* rb) {
  if (!rb) return 0;
  if (rb->restype == 1070) return rb->resval.rint;
  if (rb->restype == 1071) return rb->resval.rlong;
  return 0;
}

double xdataAsReal(const resbuf* rb) {
  if (!rb) return 0.0;
  if (rb->restype == 1040) return rb->resval.rreal;
  return isXDataInt(rb) ? xdataAsInt(rb) : 0.0;
}
