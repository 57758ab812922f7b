// Helpers of the owner entity tests: a drawing with the companion applications loaded,
// layers and linetypes to give private entities, owners built from entities made in the
// test, and the owner's records written to and read from the memory filers.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "common/filing/AnsiStringFiling.h"
#include "common/filing/BlobFiling.h"
#include "common/filing/IdArrayFiling.h"
#include "concrete/formwork/owner/MoRcOwner.h"
#include "common/filing/MoRcOwnerDeepCloneFiler.h"
#include "db/AcDbBlockTable.h"
#include "db/AcDbLayerTable.h"
#include "db/AcDbLinetypeTable.h"
#include "db/entities/AcDbEntities.h"
#include "db/filer/DwgMemoryFiler.h"
#include "db/filer/DxfMemoryFiler.h"
#include "rx/AcRxClass.h"
#include "support/ConcreteDrawing.h"

namespace owner_test {

class OwnerTest : public concrete_test::ConcreteDrawing {
 protected:
  // A new layer (closed), locked when asked.
  AcDbObjectId addLayer(const ACHAR* name, bool locked = false) {
    AcDbLayerTable* table = nullptr;
    EXPECT_EQ(db_->getLayerTable(table, AcDb::kForWrite), Acad::eOk);
    auto* record = new AcDbLayerTableRecord();
    record->setName(name);
    record->setIsLocked(locked);
    AcDbObjectId id;
    EXPECT_EQ(table->add(id, record), Acad::eOk);
    record->close();
    table->close();
    return id;
  }
  AcDbObjectId addLinetype(const ACHAR* name) {
    AcDbLinetypeTable* table = nullptr;
    EXPECT_EQ(db_->getLinetypeTable(table, AcDb::kForWrite), Acad::eOk);
    auto* record = new AcDbLinetypeTableRecord();
    record->setName(name);
    AcDbObjectId id;
    EXPECT_EQ(table->add(id, record), Acad::eOk);
    record->close();
    table->close();
    return id;
  }
};

// An owner outside the database holding the given entities in order.
inline std::unique_ptr<MoRcOwner> ownerOf(std::vector<std::unique_ptr<AcDbEntity>> entities) {
  auto owner = std::make_unique<MoRcOwner>();
  for (auto& entity : entities) owner->appendPrivateEntity(std::move(entity));
  return owner;
}

template <class... Entities>
std::vector<std::unique_ptr<AcDbEntity>> entities(Entities*... made) {
  std::vector<std::unique_ptr<AcDbEntity>> list;
  (list.emplace_back(made), ...);
  return list;
}

// The DWG record of an owner.
inline std::vector<std::uint8_t> dwgRecord(const MoRcOwner& owner) {
  DwgMemoryFiler filer(AcDb::kFileFiler);
  owner.dwgOutFields(&filer);
  return filer.bytes();
}

// Reads a DWG record into a new owner; the status is handed back.
inline std::unique_ptr<MoRcOwner> readDwg(const std::vector<std::uint8_t>& record, Acad::ErrorStatus& status) {
  DwgMemoryFiler filer(AcDb::kFileFiler);
  filer.assignBytes(record.data(), record.size());
  auto owner = std::make_unique<MoRcOwner>();
  status = owner->dwgInFields(&filer);
  return owner;
}

// The geometry block of the given entities, as the owner builds it.
inline std::vector<std::uint8_t> blockOf(const std::vector<const AcDbEntity*>& parts,
                                         const std::vector<const wchar_t*>& names = {}) {
  MoRcOwnerDeepCloneFiler filer;
  filer.writeUInt32(static_cast<Adesk::UInt32>(parts.size()));
  for (std::size_t i = 0; i < parts.size(); ++i) {
    DwgOutAnsiString16(&filer, i < names.size() && names[i] != nullptr ? names[i] : parts[i]->isA()->name());
    parts[i]->dwgOut(&filer);
  }
  return filer.bytes();
}

// An owner's DWG record with the block and the pair count replaced: the record of an empty
// owner ends with L = 4, the four block bytes and m = 0, which are cut off and written anew
// (`pairs` layer and linetype id pairs follow, null ids).
inline std::vector<std::uint8_t> recordWithBlock(const std::vector<std::uint8_t>& block, Adesk::UInt32 pairCount) {
  const MoRcOwner empty;
  std::vector<std::uint8_t> prefix = dwgRecord(empty);
  prefix.resize(prefix.size() - 12);
  DwgMemoryFiler filer(AcDb::kFileFiler);
  filer.writeBytes(prefix.data(), prefix.size());
  filer.writeUInt32(static_cast<Adesk::UInt32>(block.size()));
  filer.writeBytes(block.data(), block.size());
  filer.writeUInt32(pairCount);
  for (Adesk::UInt32 i = 0; i < pairCount; ++i) {
    filer.writeHardPointerId(AcDbObjectId());
    filer.writeHardPointerId(AcDbObjectId());
  }
  return filer.bytes();
}

// The DXF groups of an owner: the platform part, the subclass, the id list and the block.
inline void writeDxfRecord(DxfMemoryFiler& filer, const AcDbObjectIdArray& ids, const std::vector<std::uint8_t>& block) {
  const MoRcOwner empty;
  empty.MoRcEntity::dxfOutFields(&filer);
  filer.writeSubclassMarker(MoRcOwner::kDxfSubclass);
  DxfOutIdArray(&ids, &filer, kIdArrayHardPointer);
  DxfOutBlob(&filer, block.data(), static_cast<Adesk::UInt32>(block.size()));
}

}  // namespace owner_test
