// A count kind (walk.entries, RecordFields.h) for a list whose count the record knows before
// the list is read, because another part filed it first (a block of entities, then one entry
// per entity). The kind is a value holding that count.
#pragma once
#include <cstdint>

#include "base/AcDbResbuf.h"
#include "common/filing/DxfItems.h"
#include "common/filing/FieldKinds.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"

namespace rebar::filing {

// UInt32 in DWG. The reader takes a failed read as 0 and asks for a proxy for any count but
// `expected` (the record is of a layout this reader does not know). In DXF an Int32 group 90,
// taken as it stands.
struct ExpectedUInt32Count : Int32CountGroup {
  explicit ExpectedUInt32Count(std::int64_t count) : expected(count) {}
  std::int64_t expected = 0;

  static Acad::ErrorStatus dwgWrite(AcDbDwgFiler* filer, std::int64_t count) {
    return filer->writeUInt32(static_cast<Adesk::UInt32>(count));
  }
  Acad::ErrorStatus dwgRead(AcDbDwgFiler* filer, std::int64_t& count) const {
    Adesk::UInt32 read = 0;
    static_cast<void>(filer->readUInt32(&read));
    if (read != expected) return Acad::eMakeMeProxy;
    count = read;
    return Acad::eOk;
  }
};

}  // namespace rebar::filing
