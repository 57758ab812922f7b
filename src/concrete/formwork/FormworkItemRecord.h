// FormworkItemRecord: one item record of a formwork, a plain record of 96 bytes kept in key
// order. Only the key has a meaning here; the formwork files, copies and hands out the rest.
// Filed in DWG field by field (88 bytes) and in DXF as its 96-byte image inside a byte block.
#pragma once
#include <array>
#include <cstddef>

#include "base/AdeskTypes.h"
#include "db/AcDbDwgFiler.h"

struct FormworkItemRecord {
  static constexpr Adesk::UInt32 kRecordVersion = 1;
  // Bytes of the record's image in the DXF item block.
  static constexpr std::size_t kImageBytes = 96;
  using Image = std::array<unsigned char, kImageBytes>;

  double key = 0.0;
  std::array<double, 7> itemValues{};
  Adesk::Int32 kindA = 1;
  double extraValue = 0.0;
  Adesk::Int32 kindB = 1;
  Adesk::Int32 kindC = 4;
  Adesk::UInt32 version = kRecordVersion;

  // The image, little-endian: key at 0, the seven values at 8, kindA at 64, 4 reserved bytes,
  // extraValue at 72, kindB at 80, kindC at 84, version at 88, 4 reserved bytes (all 0).
  Image toImage() const;
  static FormworkItemRecord fromImage(const unsigned char* image);

  // DWG: UInt32 version, Double key, 7 Doubles, kindA as 4 raw bytes, Double extraValue, kindB
  // and kindC as 4 raw bytes each. dwgIn answers the filer's status after the version and, for
  // a version the reader does not know (above 1), eMakeMeProxy without reading further.
  Acad::ErrorStatus dwgIn(AcDbDwgFiler* filer);
  Acad::ErrorStatus dwgOut(AcDbDwgFiler* filer) const;

  bool operator==(const FormworkItemRecord& other) const = default;
};
