// Result buffers: a linked list of typed values keyed by a result type or a DXF group code,
// entity names (ads_name) and their conversion to object ids.
#pragma once
#include "base/AcDbObjectId.h"
#include "base/AcadErrorStatus.h"

// Result types. RTSHORT, RT3DPOINT, RTLB, RTLE and RTT are fixed by callers.
constexpr int RTNONE = 5000;
constexpr int RTREAL = 5001;
constexpr int RTPOINT = 5002;
constexpr int RTSHORT = 5003;
constexpr int RTANG = 5004;
constexpr int RTSTR = 5005;
constexpr int RTENAME = 5006;
constexpr int RTPICKS = 5007;
constexpr int RTORINT = 5008;
constexpr int RT3DPOINT = 5009;
constexpr int RTLONG = 5010;
constexpr int RTVOID = 5014;
constexpr int RTLB = 5016;
constexpr int RTLE = 5017;
constexpr int RTDOTE = 5018;
constexpr int RTNIL = 5019;
constexpr int RTDXF0 = 5020;
constexpr int RTT = 5021;
constexpr int RTRESBUF = 5023;
constexpr int RTINT64 = 5031;
constexpr int RTNORM = 5100;
constexpr int RTERROR = -5001;
constexpr int RTCAN = -5002;

using ads_name = Adesk::Int64[2];
using ads_point = double[3];

struct ads_binary {
  short clen;
  char* buf;
};

union ads_u_val {
  double rreal;
  double rpoint[3];
  short rint;
  ACHAR* rstring;
  Adesk::Int64 rlname[2];
  Adesk::Int32 rlong;
  Adesk::Int64 mnInt64;
  ads_binary rbinary;
  unsigned char ihandle[8];
};

struct resbuf {
  resbuf* rbnext;
  short restype;
  ads_u_val resval;
};

// A new buffer of the type (a result type or a DXF group code), value zeroed.
resbuf* acutNewRb(int type);
// Frees the chain with the strings and binary chunks it owns; RTNORM.
int acutRelRb(resbuf* chain);
// Builds a chain from (type, value) pairs ended by 0 (RTNONE is also accepted as the end).
// Values by type: text const ACHAR*, real double, point const double*, short int, long
// Int32, Int64 Int64, entity name const Adesk::Int64*, binary const ads_binary*; RTLB,
// RTLE, RTDOTE, RTNIL, RTT, RTVOID and -3 take none. Text and bytes are copied. An unknown
// type gives null.
resbuf* acutBuildList(int type, ...);

namespace cadhost::base {
// Which member of resval a result type or DXF group code uses, and whether the buffer owns
// text (rstring, new[]) or bytes (rbinary.buf, new[]) that acutRelRb frees.
enum class ResbufValue { kNone, kReal, kPoint, kShort, kLong, kInt64, kText, kBinary, kName };
ResbufValue resbufValueOf(int type);
}  // namespace cadhost::base

// An entity name refers to the same object as its id: its first member holds the id's
// database entry, its second 0. A null id gives the zero name and back.
Acad::ErrorStatus acdbGetAdsName(ads_name name, AcDbObjectId id);
// eInvalidInput (and the null id) for a name that is no database entry.
Acad::ErrorStatus acdbGetObjectId(AcDbObjectId& id, const ads_name name);
