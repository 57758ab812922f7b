// The values of DXF groups as the records read and write them: a group code as the filer's
// code type, and a group's point, vector or object id taken out of the item read.
#pragma once
#include "base/AcDbResbuf.h"
#include "db/AcDbDxfFiler.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"

namespace rebar::filing {

// A record's group code as the filer takes it.
inline AcDb::DxfCode Code(int code) { return static_cast<AcDb::DxfCode>(code); }

inline AcGePoint3d PointOf(const resbuf& item) {
  return AcGePoint3d(item.resval.rpoint[0], item.resval.rpoint[1], item.resval.rpoint[2]);
}

inline AcGeVector3d VectorOf(const resbuf& item) {
  return AcGeVector3d(item.resval.rpoint[0], item.resval.rpoint[1], item.resval.rpoint[2]);
}

// The object an id group names; the null id when the name is not one of the database's.
inline AcDbObjectId IdOf(const resbuf& item) {
  AcDbObjectId id;
  acdbGetObjectId(id, item.resval.rlname);
  return id;
}

}  // namespace rebar::filing
