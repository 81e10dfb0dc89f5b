// Xrecords, their groups packed in blocks.
#include "db/dbfiniteinternal.h"
#include "db/dbkeptinternal.h"
#include "db/dbxrecord.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

#include "db/dbfinite.h"
#include "db/dbinternal.h"
#include "db/dbkept.h"

ACRX_DEFINE_MEMBERS(AcDbXrecord, AcDbObject, "XRECORD")

namespace {

// Groups are packed in blocks of this size (a larger group takes a block of its own).
constexpr size_t kBloc = size_t(256) << 10;
// A null string's length.
constexpr uint32_t kTexteNul = std::numeric_limits<uint32_t>::max();

// After the xrecord's subclass marker every group is data, control strings (102) included: only
// the groups that would name the object or start a subclass are refused.
bool isDataCode(int code) {
  if (code < 1 || code > 1071) return false;
  return code != 5 && code != 100 && code != 105;
}

// Whether an xrecord may hold the group.
bool acceptable(const resbuf& rb) {
  if (!isDataCode(rb.restype)) return false;
  switch (acutRbValueKind(rb.restype)) {
    case RbValueKind::None: return false;
    case RbValueKind::Binary:
      return rb.resval.rbinary.clen >= 0 && (rb.resval.rbinary.clen == 0 || rb.resval.rbinary.buf != nullptr);
    default: return true;
  }
}

// The bytes a group's value takes once packed.
size_t tailleValeur(const resbuf& rb) {
  switch (acutRbValueKind(rb.restype)) {
    case RbValueKind::Real: return sizeof(double);
    case RbValueKind::Point: return 3 * sizeof(double);
    case RbValueKind::Short: return sizeof(int16_t);
    case RbValueKind::Long: return sizeof(int32_t);
    case RbValueKind::Int64: return sizeof(int64_t);
    case RbValueKind::Name: return 2 * sizeof(int64_t);
    case RbValueKind::String:
      return sizeof(uint32_t) + (rb.resval.rstring != nullptr ? std::strlen(rb.resval.rstring) + 1 : 0);
    case RbValueKind::Binary: return sizeof(int16_t) + static_cast<size_t>(rb.resval.rbinary.clen);
    default: return 0;
  }
}

void ecrire(uint8_t*& p, const void* v, size_t n) {
  const auto* octets = static_cast<const uint8_t*>(v);
  if (n >= 16 && n <= 128) {
    // A binary chunk of the usual size (a terrain record has millions): by whole words, with no
    // call to the library's copy.
    for (size_t i = 0; i + 16 <= n; i += 16) std::memcpy(p + i, octets + i, 16);
    std::memcpy(p + n - 16, octets + n - 16, 16);
  } else if (n != 0) {
    std::memcpy(p, v, n);
  }
  p += n;
}

// Makes room for `taille` more bytes in the last block, or starts a block.
bool placer(AcDbXrecord::Packed& d, size_t taille) {
  if (!d.blocks.empty() && d.used.back() + taille <= d.capacity.back()) return true;
  const size_t capacite = std::max(kBloc, taille);
  std::unique_ptr<uint8_t[]> bloc(new (std::nothrow) uint8_t[capacite]);
  if (bloc == nullptr) return false;
  try {
    d.blocks.push_back(std::move(bloc));
    d.used.push_back(0);
    d.capacity.push_back(capacite);
  } catch (const std::bad_alloc&) {
    const size_t n = std::min({d.blocks.size(), d.used.size(), d.capacity.size()});
    d.blocks.resize(n);
    d.used.resize(n);
    d.capacity.resize(n);
    return false;
  }
  return true;
}

// Appends one acceptable group.
bool empiler(AcDbXrecord::Packed& d, const resbuf& rb) {
  const size_t taille = sizeof(int16_t) + tailleValeur(rb);
  if (!placer(d, taille)) return false;
  uint8_t* p = d.blocks.back().get() + d.used.back();
  const int16_t code = rb.restype;
  ecrire(p, &code, sizeof code);
  const ads_u_val& v = rb.resval;
  switch (acutRbValueKind(rb.restype)) {
    case RbValueKind::Real: ecrire(p, &v.rreal, sizeof(double)); break;
    case RbValueKind::Point: ecrire(p, v.rpoint, 3 * sizeof(double)); break;
    case RbValueKind::Short: ecrire(p, &v.rint, sizeof(int16_t)); break;
    case RbValueKind::Long: ecrire(p, &v.rlong, sizeof(int32_t)); break;
    case RbValueKind::Int64: ecrire(p, &v.mnInt64, sizeof(int64_t)); break;
    case RbValueKind::Name: ecrire(p, v.rlname, 2 * sizeof(int64_t)); break;
    case RbValueKind::String: {
      const uint32_t n = v.rstring != nullptr ? static_cast<uint32_t>(std::strlen(v.rstring)) : kTexteNul;
      ecrire(p, &n, sizeof n);
      if (v.rstring != nullptr) ecrire(p, v.rstring, n + 1);
      break;
    }
    case RbValueKind::Binary:
      ecrire(p, &v.rbinary.clen, sizeof(int16_t));
      ecrire(p, v.rbinary.buf, static_cast<size_t>(v.rbinary.clen));
      break;
    default: break;
  }
  d.used.back() += taille;
  return true;
}

// Reads the group at p into `rb` (strings and chunks pointing into the block); its size.
size_t lire(const uint8_t* p, resbuf& rb) {
  const uint8_t* debut = p;
  int16_t code = 0;
  std::memcpy(&code, p, sizeof code);
  p += sizeof code;
  rb = resbuf{};
  rb.restype = code;
  ads_u_val& v = rb.resval;
  auto lireOctets = [&p](void* out, size_t n) {
    std::memcpy(out, p, n);
    p += n;
  };
  switch (acutRbValueKind(code)) {
    case RbValueKind::Real: lireOctets(&v.rreal, sizeof(double)); break;
    case RbValueKind::Point: lireOctets(v.rpoint, 3 * sizeof(double)); break;
    case RbValueKind::Short: lireOctets(&v.rint, sizeof(int16_t)); break;
    case RbValueKind::Long: lireOctets(&v.rlong, sizeof(int32_t)); break;
    case RbValueKind::Int64: lireOctets(&v.mnInt64, sizeof(int64_t)); break;
    case RbValueKind::Name: lireOctets(v.rlname, 2 * sizeof(int64_t)); break;
    case RbValueKind::String: {
      uint32_t n = 0;
      lireOctets(&n, sizeof n);
      if (n != kTexteNul) {
        v.rstring = const_cast<char*>(reinterpret_cast<const char*>(p));
        p += n + 1;
      }
      break;
    }
    case RbValueKind::Binary:
      lireOctets(&v.rbinary.clen, sizeof(int16_t));
      v.rbinary.buf = v.rbinary.clen > 0 ? const_cast<char*>(reinterpret_cast<const char*>(p)) : nullptr;
      p += v.rbinary.clen;
      break;
    default: break;
  }
  return static_cast<size_t>(p - debut);
}

// The size of the group at p, read from its code and lengths alone.
size_t tailleGroupe(const uint8_t* p) {
  int16_t code = 0;
  std::memcpy(&code, p, sizeof code);
  constexpr size_t c = sizeof code;
  switch (acutRbValueKind(code)) {
    case RbValueKind::Real: return c + sizeof(double);
    case RbValueKind::Point: return c + 3 * sizeof(double);
    case RbValueKind::Short: return c + sizeof(int16_t);
    case RbValueKind::Long: return c + sizeof(int32_t);
    case RbValueKind::Int64: return c + sizeof(int64_t);
    case RbValueKind::Name: return c + 2 * sizeof(int64_t);
    case RbValueKind::String: {
      uint32_t n = 0;
      std::memcpy(&n, p + c, sizeof n);
      return c + sizeof n + (n != kTexteNul ? size_t(n) + 1 : 0);
    }
    case RbValueKind::Binary: {
      int16_t n = 0;
      std::memcpy(&n, p + c, sizeof n);
      return c + sizeof n + static_cast<size_t>(n);
    }
    default: return c;
  }
}

// Runs of binary records ---------------------------------------------------------------
//
// A piece of a run: the code kSuite, its header, then whole records' bytes. It stands for, per
// record, the count group then the chunk groups; a run longer than a block's room goes on in
// pieces of the next blocks (so that the file's writer still has blocks to share out).

// No group has this code: files hold no negative code, and the record refuses it.
constexpr int16_t kSuite = std::numeric_limits<int16_t>::min();

struct enteteSuite {
  int16_t codeTaille = 0, codeMorceau = 0, morceauMax = 1;
  uint32_t taille = 0, nombre = 0;  // each record's bytes, and the records of the piece
};
constexpr size_t kOctetsEntete = 4 * sizeof(int16_t) + 2 * sizeof(uint32_t);
// Larger records are packed as their groups (a piece holds whole records).
constexpr size_t kTailleSuiteMax = 4096;

int16_t codeEn(const uint8_t* p) {
  int16_t code = 0;
  std::memcpy(&code, p, sizeof code);
  return code;
}

enteteSuite lireEntete(const uint8_t* p) {
  enteteSuite e;
  p += sizeof(int16_t);
  std::memcpy(&e.codeTaille, p, sizeof(int16_t));
  std::memcpy(&e.codeMorceau, p + 2, sizeof(int16_t));
  std::memcpy(&e.morceauMax, p + 4, sizeof(int16_t));
  std::memcpy(&e.taille, p + 6, sizeof(uint32_t));
  std::memcpy(&e.nombre, p + 10, sizeof(uint32_t));
  return e;
}

size_t octetsSuite(const enteteSuite& e) { return kOctetsEntete + size_t(e.taille) * e.nombre; }

size_t morceaux(size_t taille, size_t morceauMax) { return (taille + morceauMax - 1) / morceauMax; }

// Group k of record r of the piece at p (0 its count, k >= 1 its k-th chunk), pointing into it.
void groupeSuite(const uint8_t* p, const enteteSuite& e, size_t r, size_t k, resbuf& rb) {
  rb = resbuf{};
  if (k == 0) {
    rb.restype = e.codeTaille;
    rb.resval.rlong = static_cast<int32_t>(e.taille);
    return;
  }
  const size_t debut = (k - 1) * size_t(e.morceauMax);
  rb.restype = e.codeMorceau;
  rb.resval.rbinary.clen = static_cast<short>(std::min<size_t>(e.morceauMax, e.taille - debut));
  rb.resval.rbinary.buf = const_cast<char*>(reinterpret_cast<const char*>(p + kOctetsEntete + r * e.taille + debut));
}

// Appends `nombre` records as pieces of runs.
bool empilerSuite(AcDbXrecord::Packed& d, enteteSuite e, const uint8_t* octets, size_t nombre) {
  while (nombre > 0) {
    if (!placer(d, kOctetsEntete + e.taille)) return false;
    const size_t place = d.capacity.back() - d.used.back() - kOctetsEntete;
    size_t n = e.taille == 0 ? nombre : std::min(nombre, place / e.taille);
    n = std::min<size_t>(n, std::numeric_limits<uint32_t>::max());
    e.nombre = static_cast<uint32_t>(n);
    uint8_t* p = d.blocks.back().get() + d.used.back();
    const int16_t champs[4] = {kSuite, e.codeTaille, e.codeMorceau, e.morceauMax};
    std::memcpy(p, champs, sizeof champs);
    std::memcpy(p + sizeof champs, &e.taille, sizeof(uint32_t));
    std::memcpy(p + sizeof champs + sizeof(uint32_t), &e.nombre, sizeof(uint32_t));
    if (n * e.taille != 0) std::memcpy(p + kOctetsEntete, octets, n * e.taille);
    d.used.back() += octetsSuite(e);
    octets += n * e.taille;
    nombre -= n;
  }
  return true;
}

// Appends `nombre` records as their groups.
bool empilerGroupes(AcDbXrecord::Packed& d, const enteteSuite& e, const uint8_t* octets, size_t nombre) {
  for (size_t r = 0; r < nombre; ++r, octets += e.taille) {
    resbuf taille{};
    taille.restype = e.codeTaille;
    taille.resval.rlong = static_cast<int32_t>(e.taille);
    if (!empiler(d, taille)) return false;
    for (size_t fait = 0; fait < e.taille; fait += size_t(e.morceauMax)) {
      resbuf morceau{};
      morceau.restype = e.codeMorceau;
      morceau.resval.rbinary.clen = static_cast<short>(std::min<size_t>(e.morceauMax, e.taille - fait));
      morceau.resval.rbinary.buf = const_cast<char*>(reinterpret_cast<const char*>(octets + fait));
      if (!empiler(d, morceau)) return false;
    }
  }
  return true;
}

}  // namespace

AcDbXrecord::AcDbXrecord() = default;

AcDbXrecord::~AcDbXrecord() = default;

Acad::ErrorStatus AcDbXrecord::rbChain(resbuf** chain, AcDbDatabase*) const {
  if (chain == nullptr) return Acad::eInvalidInput;
  *chain = nullptr;
  resbuf** lien = chain;
  resbuf item{};
  for (AcDbXrecordIterator it(this); !it.done(); it.next()) {
    it.getCurRb(item);
    resbuf* copie = acutCopyRb(&item);
    if (copie == nullptr) {
      acutRelRb(*chain);
      *chain = nullptr;
      return Acad::eOutOfMemory;
    }
    *lien = copie;
    lien = &copie->rbnext;
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcDbXrecord::setFromRbChain(const resbuf& chain, AcDbDatabase*) {
  for (const resbuf* rb = &chain; rb != nullptr; rb = rb->rbnext)
    if (!acceptable(*rb)) return Acad::eInvalidResBuf;
  if (!zr::db::chainIsFinite(&chain)) return Acad::eInvalidInput;
  Packed nouveau;
  size_t n = 0;
  for (const resbuf* rb = &chain; rb != nullptr; rb = rb->rbnext, ++n)
    if (!empiler(nouveau, *rb)) return Acad::eOutOfMemory;
  data_ = std::move(nouveau);
  count_ = n;
  finite_ = true;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbXrecord::appendRbChain(const resbuf& chain) {
  if (chain.rbnext == nullptr) {
    // One group (a record written group by group, millions of them): nothing to take back.
    if (!acceptable(chain)) return Acad::eInvalidResBuf;
    if (!zr::db::itemIsFinite(chain)) return Acad::eInvalidInput;
    if (!empiler(data_, chain)) return Acad::eOutOfMemory;
    ++count_;
    return Acad::eOk;
  }
  for (const resbuf* rb = &chain; rb != nullptr; rb = rb->rbnext)
    if (!acceptable(*rb)) return Acad::eInvalidResBuf;
  if (!zr::db::chainIsFinite(&chain)) return Acad::eInvalidInput;
  // What was appended before a failure is taken back.
  const size_t blocs = data_.blocks.size(), dernier = data_.used.empty() ? 0 : data_.used.back();
  size_t n = 0;
  for (const resbuf* rb = &chain; rb != nullptr; rb = rb->rbnext, ++n) {
    if (empiler(data_, *rb)) continue;
    data_.blocks.resize(blocs);
    data_.used.resize(blocs);
    data_.capacity.resize(blocs);
    if (blocs != 0) data_.used.back() = dernier;
    return Acad::eOutOfMemory;
  }
  count_ += n;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbXrecord::zrAppendBinaryRecords(int countCode, int chunkCode, int chunkMax, const void* data,
                                                     size_t size, size_t count) {
  if (!isDataCode(countCode) || acutRbValueKind(countCode) != RbValueKind::Long || !isDataCode(chunkCode) ||
      acutRbValueKind(chunkCode) != RbValueKind::Binary || chunkMax < 1 || chunkMax > 32767 ||
      size > size_t(std::numeric_limits<int32_t>::max()) || (data == nullptr && size != 0 && count != 0))
    return Acad::eInvalidResBuf;
  if (size != 0 && count > std::numeric_limits<size_t>::max() / size) return Acad::eOutOfMemory;
  enteteSuite e;
  e.codeTaille = static_cast<int16_t>(countCode);
  e.codeMorceau = static_cast<int16_t>(chunkCode);
  e.morceauMax = static_cast<int16_t>(chunkMax);
  e.taille = static_cast<uint32_t>(size);
  // What was appended before a failure is taken back.
  const size_t blocs = data_.blocks.size(), dernier = data_.used.empty() ? 0 : data_.used.back();
  const auto* octets = static_cast<const uint8_t*>(data);
  if (size <= kTailleSuiteMax ? !empilerSuite(data_, e, octets, count) : !empilerGroupes(data_, e, octets, count)) {
    data_.blocks.resize(blocs);
    data_.used.resize(blocs);
    data_.capacity.resize(blocs);
    if (blocs != 0) data_.used.back() = dernier;
    return Acad::eOutOfMemory;
  }
  count_ += count * (1 + morceaux(size, size_t(chunkMax)));
  return Acad::eOk;
}

Acad::ErrorStatus AcDbXrecord::zrAppendGroupsOf(const AcDbXrecord& other) {
  // What the other holds now (it may be this record).
  const size_t blocs = other.data_.blocks.size();
  const size_t fin = blocs != 0 ? other.data_.used.back() : 0;
  const size_t groupes = other.count_;
  auto parcourir = [&](auto&& groupe, auto&& suite) {
    for (size_t b = 0; b < blocs; ++b) {
      const uint8_t* p = other.data_.blocks[b].get();
      const uint8_t* const bout = p + (b + 1 == blocs ? fin : other.data_.used[b]);
      while (p < bout) {
        size_t taille = codeEn(p) == kSuite ? octetsSuite(lireEntete(p)) : 0;
        const Acad::ErrorStatus es = taille != 0 ? suite(p, taille) : groupe(p, taille);
        if (es != Acad::eOk) return es;
        p += taille;
      }
    }
    return Acad::eOk;
  };
  // Each group as the iterator shows it, checked as appendRbChain checks it; runs were checked
  // when they were appended.
  resbuf item{};
  auto lu = [&](const uint8_t* p, size_t& taille) {
    taille = lire(p, item);
    zr::db::showKeptPoint(item);
  };
  Acad::ErrorStatus es = parcourir(
      [&](const uint8_t* p, size_t& taille) {
        lu(p, taille);
        if (!acceptable(item)) return Acad::eInvalidResBuf;
        return zr::db::itemIsFinite(item) ? Acad::eOk : Acad::eInvalidInput;
      },
      [](const uint8_t*, size_t) { return Acad::eOk; });
  if (es != Acad::eOk) return es;
  // What was appended before a failure is taken back.
  const size_t avant = data_.blocks.size(), dernier = data_.used.empty() ? 0 : data_.used.back();
  es = parcourir(
      [&](const uint8_t* p, size_t& taille) {
        lu(p, taille);
        return empiler(data_, item) ? Acad::eOk : Acad::eOutOfMemory;
      },
      [&](const uint8_t* p, size_t taille) {
        if (!placer(data_, taille)) return Acad::eOutOfMemory;
        std::memcpy(data_.blocks.back().get() + data_.used.back(), p, taille);
        data_.used.back() += taille;
        return Acad::eOk;
      });
  if (es != Acad::eOk) {
    data_.blocks.resize(avant);
    data_.used.resize(avant);
    data_.capacity.resize(avant);
    if (avant != 0) data_.used.back() = dernier;
    return es;
  }
  count_ += groupes;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbXrecord::newIterator(AcDbXrecordIterator*& iterator) const {
  iterator = new AcDbXrecordIterator(this);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbXrecord::dxfOutFields(AcDbDxfFiler* filer) const {
  Acad::ErrorStatus es = AcDbObject::dxfOutFields(filer);
  if (es != Acad::eOk) return es;
  filer->writeSubclass("AcDbXrecord");
  filer->writeInt16(280, mergeStyle_);
  if (filer->filerType() == AcDbDxfFiler::kUndoFiler) filer->writeBool(290, xlate_);
  // Each group read with its size in one step, a few blocks to a part (a file filer may
  // format the parts of a record of millions of groups with several threads).
  constexpr size_t kBlocksPerPart = 2;
  const size_t blocks = data_.blocks.size();
  return filer->zrWriteParts((blocks + kBlocksPerPart - 1) / kBlocksPerPart, [&](size_t part, AcDbDxfFiler* f) {
    resbuf item{};
    for (size_t b = part * kBlocksPerPart; b < std::min(blocks, (part + 1) * kBlocksPerPart); ++b) {
      const uint8_t* p = data_.blocks[b].get();
      const uint8_t* const fin = p + data_.used[b];
      while (p < fin) {
        if (codeEn(p) == kSuite) {
          const enteteSuite e = lireEntete(p);
          const size_t groupes = 1 + morceaux(e.taille, size_t(e.morceauMax));
          for (size_t r = 0; r < e.nombre; ++r)
            for (size_t k = 0; k < groupes; ++k) {
              groupeSuite(p, e, r, k, item);
              const Acad::ErrorStatus es = f->writeResBuf(item);
              if (es != Acad::eOk) return es;
            }
          p += octetsSuite(e);
          continue;
        }
        p += lire(p, item);
        // A point read with fewer coordinates is written with those it had; any other group
        // goes to the filer as it is.
        const Acad::ErrorStatus es = acutRbValueKind(item.restype) == RbValueKind::Point ? zr::db::writeKeptItem(f, item)
                                                                                           : f->writeResBuf(item);
        if (es != Acad::eOk) return es;
      }
    }
    return f->filerStatus();
  });
}

Acad::ErrorStatus AcDbXrecord::dxfInFields(AcDbDxfFiler* filer) {
  Acad::ErrorStatus es = AcDbObject::dxfInFields(filer);
  if (es != Acad::eOk) return es;
  filer->atSubclassData("AcDbXrecord");
  data_ = Packed();
  count_ = 0;
  finite_ = true;
  bool first = true;
  resbuf item{};
  // Every group after the marker is data, extended data excepted (from its first application's
  // name: groups of extended data codes before it are the record's, as some applications write
  // their settings); the first 280 is the cloning flag (and, in snapshots, 290 the translate flag).
  while ((es = filer->readItem(&item)) == Acad::eOk) {
    if (item.restype == 1001 || item.restype > 1071 || item.restype == -3 || item.restype == 100) {
      filer->pushBackItem();
      break;
    }
    if (first && item.restype == 280) {
      mergeStyle_ = item.resval.rint;
      first = false;
      if (filer->filerType() == AcDbDxfFiler::kUndoFiler && filer->readItem(&item) == Acad::eOk) {
        if (item.restype == 290) xlate_ = item.resval.rint != 0;
        else filer->pushBackItem();
      }
      continue;
    }
    first = false;
    // Another application's data, kept as read: a point given with two coordinates keeps what
    // it had (db/dbkept.h).
    if (zr::db::isPointItem(item.restype) && filer->zrLastPointIsFlat()) zr::db::setFlatPoint(item);
    // The code that marks a run inside the record: no file holds it.
    if (item.restype == kSuite) return Acad::eInvalidResBuf;
    // A group the record could not be given otherwise is kept all the same: it was read.
    if (!empiler(data_, item)) return Acad::eOutOfMemory;
    finite_ = finite_ && zr::db::keptItemIsFinite(item);
    ++count_;
  }
  return es == Acad::eEndOfFile || es == Acad::eOk ? Acad::eOk : es;
}

bool AcDbXrecord::zrFieldsFinite(AcDbDatabase*) const { return finite_; }

AcDbXrecordIterator::AcDbXrecordIterator(const AcDbXrecord* record) : data_(&record->data_) { start(); }

void AcDbXrecordIterator::start() {
  lu_ = nullptr;
  block_ = 0;
  offset_ = 0;
  record_ = chunk_ = 0;
  while (block_ < data_->blocks.size() && data_->used[block_] == 0) ++block_;
}

bool AcDbXrecordIterator::done() const { return block_ >= data_->blocks.size(); }

Acad::ErrorStatus AcDbXrecordIterator::next() {
  if (done()) return Acad::eInvalidInput;
  const uint8_t* courant = data_->blocks[block_].get() + offset_;
  if (codeEn(courant) == kSuite) {
    const enteteSuite e = lireEntete(courant);
    if (++chunk_ > morceaux(e.taille, size_t(e.morceauMax))) {
      chunk_ = 0;
      if (++record_ == e.nombre) {
        record_ = 0;
        offset_ += octetsSuite(e);
      }
    }
  } else {
    offset_ += lu_ == courant ? taille_ : tailleGroupe(courant);
  }
  lu_ = nullptr;
  if (offset_ >= data_->used[block_]) {
    offset_ = 0;
    ++block_;
    while (block_ < data_->blocks.size() && data_->used[block_] == 0) ++block_;
  }
  return Acad::eOk;
}

int AcDbXrecordIterator::curRestype() const {
  if (done()) return 0;
  const uint8_t* courant = data_->blocks[block_].get() + offset_;
  const int16_t code = codeEn(courant);
  if (code != kSuite) return code;
  const enteteSuite e = lireEntete(courant);
  return chunk_ == 0 ? e.codeTaille : e.codeMorceau;
}

Acad::ErrorStatus AcDbXrecordIterator::getCurRb(resbuf& item) const {
  if (done()) return Acad::eInvalidInput;
  const uint8_t* courant = data_->blocks[block_].get() + offset_;
  if (codeEn(courant) == kSuite) {
    groupeSuite(courant, lireEntete(courant), record_, chunk_, item);
    return Acad::eOk;
  }
  lu_ = courant;
  taille_ = lire(lu_, item);
  zr::db::showKeptPoint(item);
  return Acad::eOk;
}
