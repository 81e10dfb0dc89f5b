// A drawing file read a piece at a time as its tags are parsed, into memory reserved at one
// address for the whole file: the parts already read are given back to the system, and read
// again from the file should the reader come back to them. Opening a drawing of hundreds of
// megabytes then never holds its whole text.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <ctime>
#include <string>
#include <string_view>

#include "dxf/tagreader.h"

namespace zr::dxf {

class DxfInput : public TagInput {
 public:
  // Read `piece` bytes at a time; bytes are given back once `giveBack` of them lie behind the
  // reader (tests use small steps).
  static constexpr size_t kPiece = size_t(8) << 20;
  static constexpr size_t kGiveBack = size_t(32) << 20;
  explicit DxfInput(size_t piece = kPiece, size_t giveBack = kGiveBack);
  ~DxfInput() override;
  DxfInput(const DxfInput&) = delete;
  DxfInput& operator=(const DxfInput&) = delete;

  // Opens the file and reads its first piece. False with a French message when it cannot be
  // opened or read, or when it is larger than kMaxDxfFileBytes.
  bool open(const std::string& path, std::string& message);

  std::string_view available() const override { return {base_, loaded_}; }
  bool more() override;
  void release(size_t offset) override;
  bool restore(size_t offset) override;
  const std::string& error() const override { return error_; }

 private:
  // Reads bytes [from, to) of the file into place, up to its end; `done` is where it stopped.
  bool readAt(size_t from, size_t to, size_t& done);

  size_t piece_, giveBack_;
  std::string path_;
  int fd_ = -1;
  char* map_ = nullptr;   // the memory reserved
  size_t mapped_ = 0;
  char* base_ = nullptr;  // where the file's first byte goes in it
  size_t reserved_ = 0;  // bytes reserved (the file's size when opened)
  size_t loaded_ = 0;    // bytes read so far
  size_t released_ = 0;  // bytes given back, from the start (a whole number of pages)
  off_t size_ = 0;       // the file as opened: read again only while it is unchanged
  timespec modified_{};
  std::string error_;
};

}  // namespace zr::dxf
