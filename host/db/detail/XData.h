// Extended data of an object: per application, the ordered groups of codes 1000-1071 that
// the platform keeps. Held as typed values (no result buffers), turned into and out of
// result-buffer chains for xData/setXData, and filed after the object's own fields:
//   DWG part (only when the object has extended data): UInt32 mark "XDAT", UInt32 count of
//     applications, then per application String name, UInt32 count of groups, and per group
//     Int16 code with its value: String (1000, 1002, 1003), BChunk (1004), SoftPointerId
//     (1005), Point3d (1010-1013), Double (1040-1042), Int16 (1070), Int32 (1071).
//   DXF: per application 1001 name, then its groups (1005 as the object's handle).
#pragma once
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "base/AcDbObjectId.h"
#include "base/AcDbResbuf.h"
#include "db/AcDbCore.h"
#include "ge/AcGePoint3d.h"

class AcDbDatabase;
class AcDbDwgFiler;
class AcDbDxfFiler;

namespace cadhost::db::detail {

// What a group code carries; kNone for a code extended data does not have.
enum class XDataKind { kNone, kText, kBytes, kHandle, kPoint, kReal, kInt16, kInt32 };
XDataKind xdataKindOf(int code);

struct XDataGroup {
  using Value = std::variant<std::wstring, std::vector<std::uint8_t>, AcDbObjectId, AcGePoint3d, double, Adesk::Int32>;
  Adesk::Int16 code = 0;
  Value value;
  bool operator==(const XDataGroup&) const = default;
};

// One application's data. Its groups may be empty (a file can hold a lone 1001 group).
struct XDataApplication {
  std::wstring name;
  std::vector<XDataGroup> groups;
  bool operator==(const XDataApplication&) const = default;
};

// A change that setXData makes: the application's data replaced, or removed.
struct XDataChange {
  XDataApplication application;
  bool remove = false;
};

class XData {
 public:
  bool empty() const { return applications_.empty(); }
  const std::vector<XDataApplication>& applications() const { return applications_; }
  std::vector<XDataApplication>& applications() { return applications_; }
  // The application's data, its name compared without case; null when it has none.
  const XDataApplication* find(const ACHAR* name) const;
  // Replaces an application's data where it stands, appends a new one, removes one.
  void apply(std::vector<XDataChange>&& changes);

 private:
  std::vector<XDataApplication> applications_;
};

// A chain as setXData takes it, checked whole before anything changes: eInvalidInput for a
// chain that does not start with 1001, a group code extended data does not have, a 1002
// other than "{" or "}", braces that do not pair up within an application, a real or point
// that is not finite, a binary chunk with a negative length, or a 1005 that is not the
// handle of an object of `database` ("0" is the null id); eRegappIdNotFound for a 1001 that
// names no application registered in `database`. Names come out as the table spells them.
Acad::ErrorStatus xdataChangesFromChain(const resbuf* chain, AcDbDatabase* database, std::vector<XDataChange>& out);
// A new chain of the applications' groups (1005 as handle text), null when `applications`
// is empty.
resbuf* xdataChain(const std::vector<const XDataApplication*>& applications);

// The DWG part: nothing when `xdata` is null or empty.
Acad::ErrorStatus dwgOutXData(const XData* xdata, AcDbDwgFiler* filer);
// Reads the DWG part when one follows at the filer's position (its mark tells); `out` is left
// empty otherwise and the position is kept. A damaged part (counts beyond the stream, codes
// extended data does not have, braces that do not pair up) sets eFilerError.
Acad::ErrorStatus dwgInXData(AcDbDwgFiler* filer, std::vector<XDataApplication>& out);

// The DXF groups.
Acad::ErrorStatus dxfOutXData(const XData* xdata, AcDbDxfFiler* filer);
// Reads extended data groups while they come (up to the end of the object or a group below
// 1000). 1005 handles become ids of `database` (reserved under a file filer when their
// record has not come yet). eBadDxfSequence, with the filer's message, for a group before
// any 1001, a code extended data does not have, or braces that do not pair up.
Acad::ErrorStatus dxfInXData(AcDbDxfFiler* filer, AcDbDatabase* database, std::vector<XDataApplication>& out);

}  // namespace cadhost::db::detail
