// The DWG and DXF records of MoRcOwner: one field list (fileFields) run by the four walkers,
// with the private entities' block as a step of its own in each form.
// DWG: the MoRcEntity part, 23, the class version, n and the n grip offsets, the block length
// L and the block, m, then per private entity its layer id and linetype id (hard pointers).
// DXF: subclass "MoRcOwner", the 2m layer and linetype ids (group 90, then 340s), the block
// (group 90 with L, 310 chunks); no version and no grip offsets.
#include <cstdlib>
#include <memory>
#include <vector>

#include "common/base/ClassHeaderFields.h"
#include "common/filing/AnsiStringFiling.h"
#include "common/filing/BlobFiling.h"
#include "common/filing/FilingLimits.h"
#include "common/filing/IdArrayFiling.h"
#include "common/filing/RecordFields.h"
#include "concrete/formwork/MoRcOwner.h"
#include "common/filing/MoRcOwnerDeepCloneFiler.h"
#include "concrete/formwork/OwnerGeometryBlock.h"
#include "concrete/formwork/OwnerPrivateEntities.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"

namespace {

// Frees a malloc'ed string or byte block on scope exit.
struct FreeDeleter {
  void operator()(void* memory) const { std::free(memory); }
};
using HeapText = std::unique_ptr<wchar_t, FreeDeleter>;
using HeapBytes = std::unique_ptr<void, FreeDeleter>;

// Refuses a count read from the stream before anything is sized by it.
Acad::ErrorStatus refuseDamagedCount(AcDbDwgFiler* filer) {
  filer->setFilerStatus(rebar::filing::kDamagedCount);
  return rebar::filing::kDamagedCount;
}

// The layer and linetype ids that follow the block, read for every entity so that the
// outer stream stays in step; set on the entity when there is one.
void readPartTraits(AcDbDwgFiler* filer, AcDbEntity* entity) {
  AcDbHardPointerId layer;
  filer->readHardPointerId(&layer);
  if (layer.isValid() && entity != nullptr) entity->setLayer(layer, /*doSubents=*/true, /*allowHidden=*/false);
  AcDbHardPointerId linetype;
  filer->readHardPointerId(&linetype);
  if (linetype.isValid() && entity != nullptr) entity->setLinetype(linetype, /*doSubents=*/true);
}

// The private entities' block, read in DWG: the length L and the block, m, then per private
// entity its layer and linetype ids, read after the entity is read from the block.
Acad::ErrorStatus ReadEntitiesDwg(std::vector<std::unique_ptr<AcDbEntity>>& entities, AcDbDwgFiler* filer) {
  Adesk::UInt32 length = 0;
  if (filer->readUInt32(&length) != Acad::eOk) return filer->filerStatus();
  if (!rebar::filing::ByteCountFits(filer, length)) return refuseDamagedCount(filer);
  std::vector<std::uint8_t> bytes(length);
  if (length > 0 && filer->readBytes(bytes.data(), length) != Acad::eOk) return filer->filerStatus();

  MoRcOwnerDeepCloneFiler block(filer);
  if (length > 0) block.writeBytes(bytes.data(), length);
  const std::vector<std::size_t> offsets = FindEntityClassNames(bytes.data(), bytes.size());
  block.seek(0, 0);
  Adesk::UInt32 count = 0;
  block.readUInt32(&count);
  Adesk::UInt32 pairCount = 0;
  filer->readUInt32(&pairCount);
  if (pairCount != count) return Acad::eMakeMeProxy;

  if (offsets.size() == count) {
    // By offset: a part that cannot be made or read is dropped and the next one read.
    for (std::size_t k = 0; k < count && filer->filerStatus() == Acad::eOk; ++k) {
      block.seek(static_cast<Adesk::Int64>(offsets[k]), 0);
      wchar_t* rawName = nullptr;
      DwgInAnsiStringZ(&block, rawName);
      const HeapText name(rawName);
      std::unique_ptr<AcDbEntity> entity = owner_entities::CreatePrivateEntity(name.get());
      if (entity != nullptr) {
        block.setCurrentClass(entity->isA());
        const std::size_t lastByte = k + 1 < count ? offsets[k + 1] - 3 : length - 1;
        block.setEndMark(static_cast<Adesk::Int32>(lastByte));
        if (entity->dwgIn(&block) != Acad::eOk) entity.reset();
      }
      if (entity == nullptr) block.setFilerStatus(Acad::eOk);
      readPartTraits(filer, entity.get());
      if (entity != nullptr) entities.push_back(std::move(entity));
    }
  } else {
    // One after the other: after a part that cannot be made or read the rest of the block is
    // out of step and no later part is read from it.
    bool blockFailed = false;
    for (std::size_t k = 0; k < count && filer->filerStatus() == Acad::eOk; ++k) {
      std::unique_ptr<AcDbEntity> entity;
      if (!blockFailed) {
        wchar_t* rawName = nullptr;
        DwgInAnsiString16(&block, rawName);
        const HeapText name(rawName);
        entity = owner_entities::CreatePrivateEntity(name.get());
        if (entity != nullptr && entity->dwgIn(&block) != Acad::eOk) entity.reset();
        blockFailed = entity == nullptr;
      }
      readPartTraits(filer, entity.get());
      if (entity != nullptr) entities.push_back(std::move(entity));
    }
  }
  return filer->filerStatus();
}

Acad::ErrorStatus WriteEntitiesDwg(const MoRcOwner& owner, AcDbDwgFiler* filer) {
  const std::vector<std::unique_ptr<AcDbEntity>>& entities = owner.entitiesForFiling();
  MoRcOwnerDeepCloneFiler block(filer);
  const std::vector<std::uint8_t> bytes = WriteGeometryBlock(entities, block);
  filer->writeUInt32(static_cast<Adesk::UInt32>(bytes.size()));
  if (!bytes.empty()) filer->writeBytes(bytes.data(), bytes.size());
  filer->writeUInt32(static_cast<Adesk::UInt32>(entities.size()));
  for (const std::unique_ptr<AcDbEntity>& entity : entities) {
    filer->writeHardPointerId(entity->layerId());
    filer->writeHardPointerId(entity->linetypeId());
  }
  return filer->filerStatus();
}

// The private entities in DXF: the 2m layer and linetype ids (group 90, then 340s), then the
// block (group 90 with L, 310 chunks). An entity that cannot be made or read asks for a proxy.
Acad::ErrorStatus ReadEntitiesDxf(std::vector<std::unique_ptr<AcDbEntity>>& entities, AcDbDxfFiler* filer) {
  AcDbObjectIdArray* rawIds = nullptr;
  DxfInIdArray(rawIds, filer, kIdArrayHardPointer);
  const std::unique_ptr<AcDbObjectIdArray> ids(rawIds);
  void* rawBytes = nullptr;
  const Adesk::UInt32 length = DxfInBlob(filer, rawBytes);
  const HeapBytes bytes(rawBytes);
  if (length == 0 || bytes == nullptr) return filer->filerStatus();

  MoRcOwnerDeepCloneFiler block(filer);
  block.writeBytes(bytes.get(), length);
  block.seek(0, 0);
  Adesk::UInt32 count = 0;
  block.readUInt32(&count);
  for (Adesk::UInt32 k = 0; k < count; ++k) {
    wchar_t* rawName = nullptr;
    DwgInAnsiString16(&block, rawName);
    const HeapText name(rawName);
    std::unique_ptr<AcDbEntity> entity = owner_entities::CreatePrivateEntity(name.get());
    if (entity == nullptr || entity->dwgIn(&block) != Acad::eOk) return Acad::eMakeMeProxy;
    const int layerIndex = 2 * static_cast<int>(k);
    if (ids != nullptr && layerIndex + 1 < ids->length()) {
      entity->setLayer((*ids)[layerIndex], /*doSubents=*/true, /*allowHidden=*/false);
      entity->setLinetype((*ids)[layerIndex + 1], /*doSubents=*/true);
    }
    entities.push_back(std::move(entity));
  }
  return filer->filerStatus();
}

Acad::ErrorStatus WriteEntitiesDxf(const MoRcOwner& owner, AcDbDxfFiler* filer) {
  const std::vector<std::unique_ptr<AcDbEntity>>& entities = owner.entitiesForFiling();
  AcDbObjectIdArray ids;
  for (const std::unique_ptr<AcDbEntity>& entity : entities) {
    ids.append(entity->layerId());
    ids.append(entity->linetypeId());
  }
  DxfOutIdArray(&ids, filer, kIdArrayHardPointer);
  MoRcOwnerDeepCloneFiler block(filer);
  const std::vector<std::uint8_t> bytes = WriteGeometryBlock(entities, block);
  DxfOutBlob(filer, bytes.data(), static_cast<Adesk::UInt32>(bytes.size()));
  return filer->filerStatus();
}

// Before its grip offsets are read the owner lets go of its private entities: also after a
// failed read of its class header, not for a newer version (which leaves it as it was).
Acad::ErrorStatus EmptyForReading(MoRcOwner& owner, AcDbDwgFiler*) {
  owner.clearEntities();
  return Acad::eOk;
}
constexpr auto kWritesNothing = [](const MoRcOwner&, AcDbDwgFiler*) { return Acad::eOk; };

}  // namespace

// The class header (always written in the current version; a failed read goes on, a newer one
// asks for a proxy and is kept), the grip offsets (DWG only: a UInt32 count bounded by the
// stream, one UInt32 each) and the private entities' block, a layout of its own in each form.
template <class Walk, class Self>
void MoRcOwner::fileFields(Walk& walk, Self& self) {
  using namespace rebar::filing;
  FileClassHeader(walk, self.classVersion_, kCurrentVersion, NewerVersion::kStored, WrittenVersion::kNewest,
                  VersionFailure::kGoesOn);
  walk.dwgStep(self, kWritesNothing, EmptyForReading);
  walk.dwgOnly([&] {
    walk.entries(kBoundedUInt32Count<sizeof(Adesk::UInt32)>, self.gripOffsets_,
                 [&walk](auto& offset) { walk.field(kUInt32, offset, 0); });
  });
  walk.step(
      self, WriteEntitiesDwg,
      [](MoRcOwner& owner, AcDbDwgFiler* filer) { return ReadEntitiesDwg(owner.entities_, filer); },
      WriteEntitiesDxf,
      [](MoRcOwner& owner, AcDbDxfFiler* filer) {
        owner.clearEntities();
        return ReadEntitiesDxf(owner.entities_, filer);
      });
}

Acad::ErrorStatus MoRcOwner::dwgInFields(AcDbDwgFiler* filer) {
  if (filer->filerType() != AcDb::kIdXlateFiler) assertWriteEnabled();
  if (const Acad::ErrorStatus status = MoRcEntity::dwgInFields(filer); status != Acad::eOk) return status;
  rebar::filing::DwgFieldReader fields(filer);
  fileFields(fields, *this);
  return fields.finish();
}

Acad::ErrorStatus MoRcOwner::dwgOutFields(AcDbDwgFiler* filer) const {
  assertReadEnabled();
  if (const Acad::ErrorStatus status = MoRcEntity::dwgOutFields(filer); status != Acad::eOk) return status;
  rebar::filing::DwgFieldWriter fields(filer);
  fileFields(fields, *this);
  return fields.finish();
}

Acad::ErrorStatus MoRcOwner::dxfInFields(AcDbDxfFiler* filer) {
  if (const Acad::ErrorStatus status = MoRcEntity::dxfInFields(filer); status != Acad::eOk) return status;
  if (!filer->atSubclassData(kDxfSubclass)) return Acad::eBadDxfSequence;
  rebar::filing::DxfFieldReader fields(filer, rebar::filing::DxfFieldReader::InOrder{});
  fileFields(fields, *this);
  return fields.finish();
}

Acad::ErrorStatus MoRcOwner::dxfOutFields(AcDbDxfFiler* filer) const {
  if (const Acad::ErrorStatus status = MoRcEntity::dxfOutFields(filer); status != Acad::eOk) return status;
  filer->writeSubclassMarker(kDxfSubclass);
  rebar::filing::DxfFieldWriter fields(filer);
  fileFields(fields, *this);
  return fields.finish();
}
