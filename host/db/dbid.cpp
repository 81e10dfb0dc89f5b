// Handles and object ids.
#include "db/dbid.h"

#include <cstring>

#include "db/dbdatabase.h"

const AcDbObjectId AcDbObjectId::kNull;

AcDbHandle::AcDbHandle(const char* hex) {
  // On null, empty input, more than 16 digits or any non-hex character, the handle keeps its
  // default, because v is stored only after every digit has been read. For example, "1A" gives 26,
  // while "1G" leaves the handle untouched.
  if (hex == nullptr) return;
  size_t n = std::strlen(hex);
  if (n == 0 || n > 16) return;
  uint64_t v = 0;
  for (size_t i = 0; i < n; ++i) {
    const char c = hex[i];
    int d;
    if (c >= '0' && c <= '9') d = c - '0';
    else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
    else return;
    v = (v << 4) | uint64_t(d);
  }
  value_ = v;
}

bool AcDbHandle::getIntoAsciiBuffer(char* buf, size_t size) const {
  if (buf == nullptr || size == 0) return false;
  // Upper-case hexadecimal, most significant digit first (every object written goes through here).
  char tmp[16];
  size_t n = 0;
  uint64_t v = value_;
  // The do-while makes a zero handle still write "0".
  do {
    tmp[n++] = "0123456789ABCDEF"[v & 15];
    v >>= 4;
  } while (v != 0);
  // The buffer needs room for the digits and the terminator: 0x1A needs a size of 3, and with a
  // size of 2 the buffer is emptied and false is returned.
  if (n + 1 > size) {
    buf[0] = '\0';
    return false;
  }
  for (size_t i = 0; i < n; ++i) buf[i] = tmp[n - 1 - i];
  buf[n] = '\0';
  return true;
}

// A stub whose object is not loaded but is marked lazy counts as valid.
bool AcDbObjectId::isValid() const { return stub_ != nullptr && (stub_->object != nullptr || stub_->lazy); }
bool AcDbObjectId::isErased() const { return stub_ != nullptr && stub_->erased; }
AcDbDatabase* AcDbObjectId::database() const { return stub_ != nullptr ? stub_->database() : nullptr; }
AcDbHandle AcDbObjectId::handle() const { return stub_ != nullptr ? stub_->handle : AcDbHandle(); }
int64_t AcDbObjectId::asOldId() const { return stub_ != nullptr ? stub_->key : 0; }

AcRxClass* AcDbObjectId::objectClass() const {
  // A lazy stub is passed to zrMakeLazyObject before the class is read.
  if (stub_ != nullptr && stub_->lazy) stub_->database()->zrMakeLazyObject(stub_);
  return stub_ != nullptr && stub_->object != nullptr ? stub_->object->isA() : nullptr;
}

namespace AcDb {
bool isValidLineWeight(int value) {
  // The check is membership in the 27 listed values by linear scan; any other value, such as 10 or
  // 1000, is refused.
  static const int kValues[] = {-3, -2, -1, 0, 5, 9, 13, 15, 18, 20, 25, 30, 35, 40, 50, 53,
                                60, 70, 80, 90, 100, 106, 120, 140, 158, 200, 211};
  for (int v : kValues)
    if (v == value) return true;
  return false;
}
}  // namespace AcDb
