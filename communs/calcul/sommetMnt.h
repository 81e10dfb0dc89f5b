// The terrain vertex record: a packed 26-byte record, the same in memory, in files and in
// drawing records (little-endian IEEE doubles).
#pragma once

#include <cstdint>

#pragma pack(push, 1)
struct sommetMnt {
  double x;
  double y;
  double z;
  uint8_t utilise;  // 1 when an edge uses the vertex (set by the purge), 1 when added
  uint8_t reserve;  // spare, 0 when added
};
#pragma pack(pop)
static_assert(sizeof(sommetMnt) == 26, "sommetMnt is a 26-byte file record");
