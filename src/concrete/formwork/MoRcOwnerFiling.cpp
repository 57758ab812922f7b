// MoRcOwner filing: the DWG and DXF records with the byte block in which the private entities
// are filed by class name and whole-object filing.
#include <cstdlib>
#include <memory>
#include <vector>

#include "common/base/ClassHeader.h"
#include "common/filing/AnsiStringFiling.h"
#include "common/filing/BlobFiling.h"
#include "common/filing/FilingLimits.h"
#include "common/filing/IdArrayFiling.h"
#include "concrete/formwork/MoRcOwner.h"
#include "concrete/formwork/MoRcOwnerDeepCloneFiler.h"
#include "rx/AcRxClass.h"

namespace {

// The block: UInt32 count, then per entity its class name (UInt16 byte count, bytes, zero)
// and its whole-object filing.
std::vector<std::uint8_t> WriteEntityBlock(const AcArray<AcDbEntity*>& entities, MoRcOwnerDeepCloneFiler& block) {
  block.writeUInt32(static_cast<Adesk::UInt32>(entities.length()));
  for (const AcDbEntity* entity : entities) {
    block.resetCounters();
    DwgOutAnsiString16(&block, entity->isA() != nullptr ? entity->isA()->name() : L"");
    entity->dwgOut(&block);
  }
  return block.bytes();
}

// A new entity of the named class, null when the name is no registered entity class.
AcDbEntity* CreateEntityOfClass(const wchar_t* name) {
  const AcRxClass* cls = name != nullptr ? acrxFindClass(name) : nullptr;
  if (cls == nullptr || !cls->isDerivedFrom(AcDbEntity::desc())) return nullptr;
  AcRxObject* object = cls->create();
  AcDbEntity* entity = AcDbEntity::cast(object);
  if (entity == nullptr) delete object;
  return entity;
}

// Reads the next entity of the block; null when its class is unknown or its read fails.
AcDbEntity* ReadBlockEntity(MoRcOwnerDeepCloneFiler& block) {
  wchar_t* name = nullptr;
  block.resetCounters();
  DwgInAnsiString16(&block, name);
  AcDbEntity* entity = CreateEntityOfClass(name);
  std::free(name);
  if (entity != nullptr && entity->dwgIn(&block) != Acad::eOk) {
    delete entity;
    entity = nullptr;
  }
  return entity;
}

}  // namespace

Acad::ErrorStatus MoRcOwner::dwgInFields(AcDbDwgFiler* filer) {
  if (filer->filerType() != AcDb::kIdXlateFiler) assertWriteEnabled();
  if (const Acad::ErrorStatus status = MoRcEntity::dwgInFields(filer); status != Acad::eOk) return status;
  Adesk::UInt32 mark = 0;
  filer->readUInt32(&mark);
  filer->readUInt32(&classVersion_);
  if (classVersion_ > kClassVersion) return Acad::eMakeMeProxy;
  clearEntities();
  gripOffsets_.removeAll();
  Adesk::UInt32 offsets = 0;
  if (filer->readUInt32(&offsets) != Acad::eOk) return filer->filerStatus();
  if (!rebar::filing::ByteCountFits(filer, static_cast<Adesk::UInt64>(offsets) * 4)) {
    filer->setFilerStatus(rebar::filing::kDamagedCount);
    return rebar::filing::kDamagedCount;
  }
  for (Adesk::UInt32 i = 0; i < offsets; ++i) {
    Adesk::UInt32 offset = 0;
    if (filer->readUInt32(&offset) != Acad::eOk) return filer->filerStatus();
    gripOffsets_.append(static_cast<Adesk::Int32>(offset));
  }
  Adesk::UInt32 length = 0;
  if (filer->readUInt32(&length) != Acad::eOk) return filer->filerStatus();
  if (!rebar::filing::ByteCountFits(filer, length)) {
    filer->setFilerStatus(rebar::filing::kDamagedCount);
    return rebar::filing::kDamagedCount;
  }
  std::vector<std::uint8_t> bytes(length);
  if (length > 0 && filer->readBytes(bytes.data(), length) != Acad::eOk) return filer->filerStatus();
  MoRcOwnerDeepCloneFiler block(filer);
  block.assignBytes(bytes.data(), bytes.size());
  Adesk::UInt32 count = 0;
  block.readUInt32(&count);
  Adesk::UInt32 pairs = 0;
  if (filer->readUInt32(&pairs) != Acad::eOk) return filer->filerStatus();
  if (pairs != count) return Acad::eMakeMeProxy;
  bool blockFailed = false;
  for (Adesk::UInt32 k = 0; k < count; ++k) {
    AcDbEntity* entity = blockFailed ? nullptr : ReadBlockEntity(block);
    blockFailed = blockFailed || entity == nullptr;
    AcDbHardPointerId layer;
    AcDbHardPointerId linetype;
    filer->readHardPointerId(&layer);
    if (filer->readHardPointerId(&linetype) != Acad::eOk) {
      delete entity;
      return filer->filerStatus();
    }
    if (entity == nullptr) continue;
    if (layer.isValid()) entity->setLayer(layer, /*doSubents=*/true, /*allowHidden=*/false);
    if (linetype.isValid()) entity->setLinetype(linetype, /*doSubents=*/true);
    entities_.append(entity);
  }
  return filer->filerStatus();
}

Acad::ErrorStatus MoRcOwner::dwgOutFields(AcDbDwgFiler* filer) const {
  assertReadEnabled();
  if (const Acad::ErrorStatus status = MoRcEntity::dwgOutFields(filer); status != Acad::eOk) return status;
  WriteClassHeader(filer, classVersion_);
  filer->writeUInt32(static_cast<Adesk::UInt32>(gripOffsets_.length()));
  for (const Adesk::Int32 offset : gripOffsets_) filer->writeUInt32(static_cast<Adesk::UInt32>(offset));
  MoRcOwnerDeepCloneFiler block(filer);
  const std::vector<std::uint8_t> bytes = WriteEntityBlock(entities_, block);
  filer->writeUInt32(static_cast<Adesk::UInt32>(bytes.size()));
  if (!bytes.empty()) filer->writeBytes(bytes.data(), bytes.size());
  filer->writeUInt32(static_cast<Adesk::UInt32>(entities_.length()));
  for (const AcDbEntity* entity : entities_) {
    filer->writeHardPointerId(entity->layerId());
    filer->writeHardPointerId(entity->linetypeId());
  }
  return filer->filerStatus();
}

Acad::ErrorStatus MoRcOwner::dxfInFields(AcDbDxfFiler* filer) {
  assertWriteEnabled();
  if (const Acad::ErrorStatus status = MoRcEntity::dxfInFields(filer); status != Acad::eOk) return status;
  if (!filer->atSubclassData(L"MoRcOwner")) return Acad::eBadDxfSequence;
  clearEntities();
  AcDbObjectIdArray* ids = nullptr;
  DxfInIdArray(ids, filer, kIdArrayHardPointer);
  const std::unique_ptr<AcDbObjectIdArray> traits(ids);
  void* bytes = nullptr;
  const Adesk::UInt32 length = DxfInBlob(filer, bytes);
  const std::unique_ptr<void, decltype(&std::free)> owned(bytes, &std::free);
  if (length == 0 || bytes == nullptr) return filer->filerStatus();
  MoRcOwnerDeepCloneFiler block(filer);
  block.assignBytes(bytes, length);
  Adesk::UInt32 count = 0;
  block.readUInt32(&count);
  for (Adesk::UInt32 k = 0; k < count; ++k) {
    AcDbEntity* entity = ReadBlockEntity(block);
    if (entity == nullptr) return Acad::eMakeMeProxy;
    const int layerIndex = static_cast<int>(2 * k);
    if (traits != nullptr && layerIndex + 1 < traits->length()) {
      entity->setLayer(traits->at(layerIndex), /*doSubents=*/true, /*allowHidden=*/false);
      entity->setLinetype(traits->at(layerIndex + 1), /*doSubents=*/true);
    }
    entities_.append(entity);
  }
  return filer->filerStatus();
}

Acad::ErrorStatus MoRcOwner::dxfOutFields(AcDbDxfFiler* filer) const {
  assertReadEnabled();
  if (const Acad::ErrorStatus status = MoRcEntity::dxfOutFields(filer); status != Acad::eOk) return status;
  filer->writeSubclassMarker(L"MoRcOwner");
  AcDbObjectIdArray traits;
  for (const AcDbEntity* entity : entities_) {
    traits.append(entity->layerId());
    traits.append(entity->linetypeId());
  }
  DxfOutIdArray(&traits, filer, kIdArrayHardPointer);
  MoRcOwnerDeepCloneFiler block(filer);
  const std::vector<std::uint8_t> bytes = WriteEntityBlock(entities_, block);
  return DxfOutBlob(filer, bytes.data(), static_cast<Adesk::UInt32>(bytes.size()));
}
