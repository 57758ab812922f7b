// The layer table and its records.
#include "db/AcDbLayerTable.h"

#include "base/detail/AcDbStub.h"
#include "db/detail/CachedCast.h"

// Keeps a layer's flags, colour and linetype id, and looks up layer names for filing. Each setter
// calls assertWriteEnabled before it stores, so the undo snapshot is taken while the old value is
// still there.
CADHOST_DEFINE_SYMBOL_TABLE(AcDbLayerTable);
ACRX_DEFINE_MEMBERS(AcDbLayerTableRecord);

AcDbLayerTableRecord::AcDbLayerTableRecord() = default;
AcDbLayerTableRecord::~AcDbLayerTableRecord() = default;

void AcDbLayerTableRecord::setIsLocked(bool locked) {
  assertWriteEnabled();
  locked_ = locked;
}

// The current layer cannot be frozen on the platform; the host does not check that yet.
Acad::ErrorStatus AcDbLayerTableRecord::setIsFrozen(bool frozen) {
  assertWriteEnabled();
  frozen_ = frozen;
  return Acad::eOk;
}

void AcDbLayerTableRecord::setIsOff(bool off) {
  assertWriteEnabled();
  off_ = off;
}

Acad::ErrorStatus AcDbLayerTableRecord::setIsPlottable(bool plottable) {
  assertWriteEnabled();
  plottable_ = plottable;
  return Acad::eOk;
}

void AcDbLayerTableRecord::setVPDFLT(bool frozen) {
  assertWriteEnabled();
  vpDefaultFrozen_ = frozen;
}

Acad::ErrorStatus AcDbLayerTableRecord::setColorIndex(Adesk::Int16 color) {
  // Tested before the assertion, so a refused colour leaves no snapshot and no modified mark. 1
  // and 255 pass; 0 and 256 are refused.
  if (color < 1 || color > 255) return Acad::eInvalidInput;
  assertWriteEnabled();
  colorIndex_ = color;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbLayerTableRecord::setLinetypeObjectId(AcDbObjectId linetype) {
  assertWriteEnabled();
  linetype_ = linetype;
  return Acad::eOk;
}

namespace cadhost::db::detail {

const ACHAR* layerNameInPlace(AcDbObjectId recordId) {
  // The null test must come first, as the stub is dereferenced next. An id of another table's
  // record gives nullptr, which makes the entity's DXF output fall back to layer "0".
  if (recordId.isNull() || cachedCast<const AcDbLayerTableRecord>(recordId.stub()->object()) == nullptr) return nullptr;
  return symbolRecordNameInPlace(recordId);
}

}  // namespace cadhost::db::detail
