// The value type that a DXF group code carries, by the ranges of the DXF reference. Readers,
// writers and the DXF text form all type a group's value through this one table. A point is
// one group at its x code (10-19, 110-119, 210-219, 1010-1019); the y and z codes on their
// own carry reals.
#pragma once

enum class DxfValueType {
  Unknown,   // no range claims the code; kept as text
  String,
  Point,     // one group carries x, y and z (in DXF text: code, code + 10, code + 20)
  Double,
  Int8,
  Int16,
  Int32,
  Int64,
  Bool,
  BinaryChunk,
  Handle,    // hexadecimal text
  ObjectId,
};

DxfValueType dxfValueType(int groupCode);

// The integer types, readable at any width.
inline bool isDxfIntegerType(DxfValueType type) {
  return type == DxfValueType::Int8 || type == DxfValueType::Int16 || type == DxfValueType::Int32 ||
         type == DxfValueType::Int64 || type == DxfValueType::Bool;
}

// A code that a result buffer can carry (its restype is a short). Readers of file groups
// refuse any other with eInvalidDxfCode: as a short it would come out as another group.
inline bool isResbufGroupCode(int groupCode) { return groupCode >= -32768 && groupCode <= 32767; }
