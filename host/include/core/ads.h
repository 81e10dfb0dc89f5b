// Basic types and result codes of the host's programming interface (points, entity names,
// result-buffer type codes and status codes), shared by every module of the platform layer.
#pragma once

#include <cstdint>

using ads_real = double;
using ads_point = ads_real[3];
using ads_pointp = ads_real*;
using ads_matrix = ads_real[4][4];
// An entity or selection-set name: [0] the object's key in its database, [1] the database.
using ads_name = int64_t[2];
using ads_namep = int64_t*;

enum { X = 0, Y = 1, Z = 2 };

// Result-buffer value types.
constexpr short RTNONE = 5000;     // no result (Enter)
constexpr short RTREAL = 5001;
constexpr short RTPOINT = 5002;    // 2D point
constexpr short RTSHORT = 5003;
constexpr short RTANG = 5004;
constexpr short RTSTR = 5005;
constexpr short RTENAME = 5006;
constexpr short RTPICKS = 5007;    // selection set
constexpr short RTORINT = 5008;
constexpr short RT3DPOINT = 5009;
constexpr short RTLONG = 5010;
constexpr short RTVOID = 5014;
constexpr short RTLB = 5016;       // list begin
constexpr short RTLE = 5017;       // list end
constexpr short RTDOTE = 5018;     // dotted pair
constexpr short RTNIL = 5019;
constexpr short RTDXF0 = 5020;     // group code 0 in lists built by acutBuildList
constexpr short RTT = 5021;
constexpr short RTRESBUF = 5023;

// Status codes returned by the host's functions.
constexpr int RTNORM = 5100;
constexpr int RTERROR = -5001;
constexpr int RTCAN = -5002;       // Escape
constexpr int RTREJ = -5003;       // request rejected
constexpr int RTFAIL = -5004;      // link failure
constexpr int RTKWORD = -5005;     // a keyword was entered
constexpr int RTINPUTTRUNCATED = -5008;

// Host booleans as the plug-ins use them.
using Adesk_Boolean = bool;
namespace Adesk {
using Boolean = bool;
using Int8 = int8_t;
using Int16 = int16_t;
using Int32 = int32_t;
using Int64 = int64_t;
using UInt8 = uint8_t;
using UInt16 = uint16_t;
using UInt32 = uint32_t;
using UInt64 = uint64_t;
constexpr bool kTrue = true;
constexpr bool kFalse = false;
}  // namespace Adesk
