// The DWG and DXF records of MoRcOwner: one field list (fileFields) run by the four walkers,
// over the owner and over its private entities' part (the block a step of its own in each
// form, the entities' layer and linetype ids listed).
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
#include "common/filing/ExpectedCount.h"
#include "common/filing/FilingLimits.h"
#include "common/filing/IdArrayFiling.h"
#include "common/filing/RecordBase.h"
#include "concrete/formwork/owner/MoRcOwner.h"
#include "common/filing/MoRcOwnerDeepCloneFiler.h"
#include "concrete/formwork/owner/OwnerGeometryBlock.h"
#include "concrete/formwork/owner/OwnerPrivateEntities.h"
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

// A private entity's layer and linetype, filed outside the block.
struct EntityTraits {
  AcDbObjectId layer;
  AcDbObjectId linetype;
};

// The private entities as the record files them. The writers file the owner's entities: the
// block of their records, and their traits (in DXF as one id list, layer and linetype by
// turns). The readers keep each entity read in the owner's list: in DWG each entity is read
// from the block right before its traits (so that the outer stream stays in step whatever
// the block holds), in DXF all of them after the id list and the block.
class PrivatePart {
 public:
  using Entities = std::vector<std::unique_ptr<AcDbEntity>>;

  // For the writers.
  explicit PrivatePart(const Entities& entities) : written_(&entities), ids_(std::make_unique<AcDbObjectIdArray>()) {
    for (const std::unique_ptr<AcDbEntity>& entity : entities) {
      traits_.push_back({entity->layerId(), entity->linetypeId()});
      ids_->append(entity->layerId());
      ids_->append(entity->linetypeId());
    }
  }
  // For the readers: the entities read are appended to `read`.
  explicit PrivatePart(Entities& read) : read_(&read) {}

  std::vector<EntityTraits>& traits() { return traits_; }
  std::unique_ptr<AcDbObjectIdArray>& ids() { return ids_; }
  // The entity count the block read holds (0 before it is read).
  Adesk::UInt32 blockCount() const { return count_; }

  // The length L and the block.
  Acad::ErrorStatus writeBlockDwg(AcDbDwgFiler* filer) const {
    MoRcOwnerDeepCloneFiler block(filer);
    const std::vector<std::uint8_t> bytes = WriteGeometryBlock(*written_, block);
    filer->writeUInt32(static_cast<Adesk::UInt32>(bytes.size()));
    if (!bytes.empty()) filer->writeBytes(bytes.data(), bytes.size());
    return filer->filerStatus();
  }
  // Reads the block and finds its entities: by the offsets of their class names when there is
  // one for each, else one after the other.
  Acad::ErrorStatus readBlockDwg(AcDbDwgFiler* filer) {
    Adesk::UInt32 length = 0;
    if (filer->readUInt32(&length) != Acad::eOk) return filer->filerStatus();
    if (!rebar::filing::ByteCountFits(filer, length)) return refuseDamagedCount(filer);
    bytes_.assign(length, 0);
    if (length > 0 && filer->readBytes(bytes_.data(), length) != Acad::eOk) return filer->filerStatus();
    block_ = std::make_unique<MoRcOwnerDeepCloneFiler>(filer);
    if (length > 0) block_->writeBytes(bytes_.data(), length);
    offsets_ = FindEntityClassNames(bytes_.data(), bytes_.size());
    block_->seek(0, 0);
    block_->readUInt32(&count_);
    return Acad::eOk;
  }
  // The next entity of the block, kept until its traits are read. By offset a part that cannot
  // be made or read is dropped and the next one read; one after the other, after such a part
  // the rest of the block is out of step and no later part is read from it.
  Acad::ErrorStatus readEntityDwg(AcDbDwgFiler*) {
    const std::size_t k = next_++;
    entity_.reset();
    if (offsets_.size() == count_) {
      block_->seek(static_cast<Adesk::Int64>(offsets_[k]), 0);
      wchar_t* rawName = nullptr;
      DwgInAnsiStringZ(block_.get(), rawName);
      const HeapText name(rawName);
      entity_ = owner_entities::CreatePrivateEntity(name.get());
      if (entity_ != nullptr) {
        block_->setCurrentClass(entity_->isA());
        const std::size_t lastByte = k + 1 < count_ ? offsets_[k + 1] - 3 : bytes_.size() - 1;
        block_->setEndMark(static_cast<Adesk::Int32>(lastByte));
        if (entity_->dwgIn(block_.get()) != Acad::eOk) entity_.reset();
      }
      if (entity_ == nullptr) block_->setFilerStatus(Acad::eOk);
      return Acad::eOk;
    }
    if (blockFailed_) return Acad::eOk;
    wchar_t* rawName = nullptr;
    DwgInAnsiString16(block_.get(), rawName);
    const HeapText name(rawName);
    entity_ = owner_entities::CreatePrivateEntity(name.get());
    if (entity_ != nullptr && entity_->dwgIn(block_.get()) != Acad::eOk) entity_.reset();
    blockFailed_ = entity_ == nullptr;
    return Acad::eOk;
  }
  // The entity last read from the block, given the traits read after it (each set when it is
  // valid), is kept.
  void keepEntity(const EntityTraits& traits) {
    if (entity_ == nullptr) return;
    if (traits.layer.isValid()) entity_->setLayer(traits.layer, /*doSubents=*/true, /*allowHidden=*/false);
    if (traits.linetype.isValid()) entity_->setLinetype(traits.linetype, /*doSubents=*/true);
    read_->push_back(std::move(entity_));
  }

  // The block (group 90 with L, 310 chunks).
  Acad::ErrorStatus writeBlockDxf(AcDbDxfFiler* filer) const {
    MoRcOwnerDeepCloneFiler block(filer);
    const std::vector<std::uint8_t> bytes = WriteGeometryBlock(*written_, block);
    DxfOutBlob(filer, bytes.data(), static_cast<Adesk::UInt32>(bytes.size()));
    return filer->filerStatus();
  }
  // Reads the block and its entities, each given the pair of the id list read before it where
  // the list has one. An entity that cannot be made or read asks for a proxy.
  Acad::ErrorStatus readBlockDxf(AcDbDxfFiler* filer) {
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
      if (ids_ != nullptr && layerIndex + 1 < ids_->length()) {
        entity->setLayer((*ids_)[layerIndex], /*doSubents=*/true, /*allowHidden=*/false);
        entity->setLinetype((*ids_)[layerIndex + 1], /*doSubents=*/true);
      }
      read_->push_back(std::move(entity));
    }
    return filer->filerStatus();
  }

 private:
  const Entities* written_ = nullptr;
  Entities* read_ = nullptr;
  std::vector<EntityTraits> traits_;
  std::unique_ptr<AcDbObjectIdArray> ids_;
  // DWG reading: the block, its entity count, the offsets of its class names, the next entity
  // to read and the one read last.
  std::vector<std::uint8_t> bytes_;
  std::unique_ptr<MoRcOwnerDeepCloneFiler> block_;
  std::vector<std::size_t> offsets_;
  Adesk::UInt32 count_ = 0;
  std::size_t next_ = 0;
  bool blockFailed_ = false;
  std::unique_ptr<AcDbEntity> entity_;
};

// Before its grip offsets are read the owner lets go of its private entities: in DWG also
// after a failed read of its class header, not for a newer version (which leaves it as it was).
Acad::ErrorStatus EmptyForReading(MoRcOwner& owner, AcDbDwgFiler*) {
  owner.clearEntities();
  return Acad::eOk;
}
Acad::ErrorStatus EmptyForReadingDxf(MoRcOwner& owner, AcDbDxfFiler*) {
  owner.clearEntities();
  return Acad::eOk;
}
constexpr auto kWritesNothing = [](const auto&, auto*) { return Acad::eOk; };


// The DXF groups are read in order.
constexpr rebar::filing::Record<MoRcEntity> kRecord{{
    .subclass = MoRcOwner::kDxfSubclass,
    .checks = {.dxfOut = rebar::filing::OpenCheck::kNone, .dxfIn = rebar::filing::OpenCheck::kNone},
    .dxfReading = rebar::filing::DxfReading::kInOrder,
}};
}  // namespace

// The class header (always written in the current version; a failed read goes on, a newer one
// asks for a proxy and is kept), the grip offsets (DWG only: a UInt32 count bounded by the
// stream, one UInt32 each) and the private entities: in DWG the block, then their count (one
// other than the block's asks for a proxy) and per entity its traits, read after the entity is
// read from the block; in DXF their traits as one id list, then the block.
template <class Walk, class Self>
void MoRcOwner::fileFields(Walk& walk, Self& self) {
  using namespace rebar::filing;
  FileClassHeader(walk, self.classVersion_, kCurrentVersion, NewerVersion::kStored, WrittenVersion::kNewest,
                  VersionFailure::kGoesOn);
  walk.step(self, kWritesNothing, EmptyForReading, kWritesNothing, EmptyForReadingDxf);
  walk.dwgOnly([&] {
    walk.entries(kBoundedUInt32Count<sizeof(Adesk::UInt32)>, self.gripOffsets_,
                 [&walk](auto& offset) { walk.field(kUInt32, offset, 0); });
  });
  PrivatePart part(self.entities_);
  walk.dxfOnly([&] { walk.idList(part.ids(), kIdArrayHardPointer); });
  walk.step(part, &PrivatePart::writeBlockDwg, &PrivatePart::readBlockDwg, &PrivatePart::writeBlockDxf,
            &PrivatePart::readBlockDxf);
  walk.dwgOnly([&] {
    walk.entries(ExpectedUInt32Count{part.blockCount()}, part.traits(), [&](auto& traits) {
      walk.dwgStep(part, kWritesNothing, &PrivatePart::readEntityDwg);
      walk.field(kHardPointer, traits.layer, 340);
      walk.field(kHardPointer, traits.linetype, 340);
      walk.dwgStep(traits, kWritesNothing, [&part](const EntityTraits& read, AcDbDwgFiler*) {
        part.keepEntity(read);
        return Acad::eOk;
      });
    });
  });
}

Acad::ErrorStatus MoRcOwner::dwgInFields(AcDbDwgFiler* filer) { return kRecord.dwgIn(*this, filer); }

Acad::ErrorStatus MoRcOwner::dwgOutFields(AcDbDwgFiler* filer) const { return kRecord.dwgOut(*this, filer); }

Acad::ErrorStatus MoRcOwner::dxfInFields(AcDbDxfFiler* filer) { return kRecord.dxfIn(*this, filer); }

Acad::ErrorStatus MoRcOwner::dxfOutFields(AcDbDxfFiler* filer) const { return kRecord.dxfOut(*this, filer); }
