// The DWG class header each class level files after its base: UInt32 23, then UInt32 class
// version. Readers take both values without checking them.
#pragma once
#include "db/AcDbDwgFiler.h"

constexpr Adesk::UInt32 kClassHeaderMark = 23;

struct ClassHeader {
  Adesk::UInt32 mark = 0;
  Adesk::UInt32 version = 0;
};

inline void WriteClassHeader(AcDbDwgFiler* filer, Adesk::UInt32 version) {
  filer->writeUInt32(kClassHeaderMark);
  filer->writeUInt32(version);
}

inline ClassHeader ReadClassHeader(AcDbDwgFiler* filer) {
  ClassHeader header;
  filer->readUInt32(&header.mark);
  filer->readUInt32(&header.version);
  return header;
}
