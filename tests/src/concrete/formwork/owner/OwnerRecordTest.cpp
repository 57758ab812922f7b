// The owner's DWG and DXF records and its geometry block: round trips, the scan for class
// names with indexed and sequential reading, damaged and crafted blocks, the names a block
// may make, and the deep clone's answers.
//
// Record: DWG MoRcEntity part, 23, version 0 (above 0: 301), the grip offsets, the geometry block
// (OwnerGeometryBlock.h: count, then per entity its class name as a 16-bit counted code-page string and its
// whole-object filing through MoRcOwnerDeepCloneFiler), then the count again and each entity's layer and linetype
// id. DXF: subclass "MoRcOwner", the 2m ids (90/340), the block (90/310). The pair count differing from the block's
// answers 301.
//
// Reading: FindEntityClassNames scans the block for the thirteen names it may hold; as many offsets as entities
// reads by offset (a part that cannot be made or read is dropped, the next read), otherwise one after the other (no
// part read after a failed one). Layer and linetype come from the ids after the block. DXF: an unknown class or
// failed read ends with 301, keeping the parts before; an id list shorter than 2m leaves later parts on their
// defaults.
#include <bit>
#include <cstring>
#include <string>

#include "OwnerTestSupport.h"
#include "common/filing/FilingLimits.h"
#include "concrete/formwork/owner/OwnerGeometryBlock.h"
#include "concrete/geometry/MoShLine.h"
#include "db/clone/AcDbIdMapping.h"
#include "rx/AcRxClass.h"

namespace {

using owner_test::blockOf;
using owner_test::dwgRecord;
using owner_test::entities;
using owner_test::OwnerTest;
using owner_test::ownerOf;
using owner_test::readDwg;
using owner_test::recordWithBlock;

std::wstring className(const AcDbEntity* entity) { return entity->isA()->name(); }

std::vector<std::wstring> classNames(const MoRcOwner& owner) {
  std::vector<std::wstring> names;
  for (int i = 0; i < owner.entityCount(); ++i) names.push_back(className(owner.entityAt(i)));
  return names;
}

// A line whose start X holds the bytes "AcDbLine" and whose Y (1.0) starts with a zero byte:
// the block's data then holds "AcDbLine" and a zero.
MoShLine* lineHoldingAClassName() {
  double x = 0.0;
  std::memcpy(&x, "AcDbLine", sizeof x);
  return new MoShLine(AcGePoint3d(x, 1.0, 0.0), AcGePoint3d(0.0, 0.0, 0.0));
}

class OwnerRecord : public OwnerTest {};

TEST_F(OwnerRecord, AnEmptyOwnerFilesABlockOfFourBytesAndNoPairs) {
  const MoRcOwner empty;
  DwgMemoryFiler filer(AcDb::kFileFiler);
  ASSERT_EQ(empty.dwgOutFields(&filer), Acad::eOk);
  const std::vector<std::uint8_t>& bytes = filer.bytes();
  // ... 23, version 0, n 0, L 4, the block (count 0), m 0.
  const std::vector<std::uint8_t> tail(bytes.end() - 24, bytes.end());
  EXPECT_EQ(tail, (std::vector<std::uint8_t>{23, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  Acad::ErrorStatus status = Acad::eOk;
  const auto back = readDwg(bytes, status);
  EXPECT_EQ(status, Acad::eOk);
  EXPECT_EQ(back->entityCount(), 0);
}

TEST_F(OwnerRecord, PartsComeBackByOffsetWithLayerAndLinetypeFromAfterTheBlock) {
  const AcDbObjectId layer = addLayer(L"Outline");
  const AcDbObjectId linetype = addLinetype(L"DASHED");
  auto* line = new MoShLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
  auto* arc = new AcDbArc(AcGePoint3d(1, 2, 0), 3.0, 0.0, 1.0);
  for (AcDbEntity* part : {static_cast<AcDbEntity*>(line), static_cast<AcDbEntity*>(arc)}) {
    part->setLayer(layer);
    part->setLinetype(linetype);
  }
  const auto owner = ownerOf(entities(line, arc));

  const std::vector<std::uint8_t> block = blockOf({line, arc});
  EXPECT_EQ(FindEntityClassNames(block.data(), block.size()).size(), 2u) << "read by offset";

  Acad::ErrorStatus status = Acad::eOk;
  const auto back = readDwg(dwgRecord(*owner), status);
  EXPECT_EQ(status, Acad::eOk);
  ASSERT_EQ(classNames(*back), (std::vector<std::wstring>{L"MoShLine", L"AcDbArc"}));
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(back->entityAt(i)->layerId(), layer) << i;
    EXPECT_EQ(back->entityAt(i)->linetypeId(), linetype) << i;
  }
  EXPECT_EQ(static_cast<MoShLine*>(back->entityAt(0))->endPoint(), AcGePoint3d(10, 0, 0));
  EXPECT_DOUBLE_EQ(static_cast<AcDbArc*>(back->entityAt(1))->radius(), 3.0);

  DxfMemoryFiler dxf;
  ASSERT_EQ(owner->dxfOutFields(&dxf), Acad::eOk);
  dxf.rewindFiler();
  MoRcOwner fromDxf;
  EXPECT_EQ(fromDxf.dxfInFields(&dxf), Acad::eOk);
  ASSERT_EQ(classNames(fromDxf), (std::vector<std::wstring>{L"MoShLine", L"AcDbArc"}));
  EXPECT_EQ(fromDxf.entityAt(1)->layerId(), layer);
  EXPECT_EQ(fromDxf.entityAt(1)->linetypeId(), linetype);
}

TEST_F(OwnerRecord, AClassNameInsideAPartsDataTurnsToSequentialReading) {
  MoShLine* line = lineHoldingAClassName();
  const double x = line->startPoint().x;
  const auto owner = ownerOf(entities(line, new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d(0, 0, 1), 2.0)));
  const std::vector<std::uint8_t> block = blockOf({owner->entityAt(0), owner->entityAt(1)});
  EXPECT_EQ(FindEntityClassNames(block.data(), block.size()).size(), 3u) << "one offset too many";
  Acad::ErrorStatus status = Acad::eOk;
  const auto back = readDwg(dwgRecord(*owner), status);
  EXPECT_EQ(status, Acad::eOk);
  ASSERT_EQ(classNames(*back), (std::vector<std::wstring>{L"MoShLine", L"AcDbCircle"}));
  EXPECT_EQ(std::bit_cast<std::uint64_t>(static_cast<MoShLine*>(back->entityAt(0))->startPoint().x),
            std::bit_cast<std::uint64_t>(x));
}

TEST_F(OwnerRecord, DamagedAndCraftedBlocks) {
  const MoShLine first(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
  const AcDbPoint point;
  const MoShLine last(AcGePoint3d(0, 0, 0), AcGePoint3d(2, 0, 0));
  const AcDbText text;
  const struct {
    const char* name;
    std::vector<std::uint8_t> block;
    Adesk::UInt32 pairs;
    Acad::ErrorStatus status;
    std::vector<std::wstring> classes;
  } cases[] = {
      {"the pair count differs from the block's count", blockOf({&first}), 2, Acad::eMakeMeProxy, {}},
      {"an unregistered class is dropped and the next part read", blockOf({&first, &point, &last}, {nullptr, L"MoShPoint"}),
       3, Acad::eOk, {L"MoShLine", L"MoShLine"}},
      {"a registered entity class the block may not name is refused", blockOf({&first, &text}), 2, Acad::eOk,
       {L"MoShLine"}},
      {"a block shorter than its count", std::vector<std::uint8_t>{5, 0, 0, 0}, 5, Acad::eOk, {}},
  };
  for (const auto& c : cases) {
    Acad::ErrorStatus status = Acad::eOk;
    const auto back = readDwg(recordWithBlock(c.block, c.pairs), status);
    EXPECT_EQ(status, c.status) << c.name;
    EXPECT_EQ(classNames(*back), c.classes) << c.name;
  }
}

TEST_F(OwnerRecord, ARegisteredNonEntityClassUnderAListedNameIsRefusedBeforeAnythingIsMade) {
  static int made = 0;
  made = 0;
  AcRxClass* impostor = newAcRxClass(L"MoShPoint", L"AcDbObject", 23, 0, 0, [] () -> AcRxObject* {
    ++made;
    return new AcDbObject();
  }, L"MOSHPOINT", L"Test");
  ASSERT_NE(impostor, nullptr);
  const AcDbPoint point;
  const MoShLine line(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
  const std::vector<std::uint8_t> block = blockOf({&point, &line}, {L"MoShPoint"});
  Acad::ErrorStatus status = Acad::eOk;
  const auto fromDwg = readDwg(recordWithBlock(block, 2), status);
  EXPECT_EQ(status, Acad::eOk);
  EXPECT_EQ(classNames(*fromDwg), (std::vector<std::wstring>{L"MoShLine"}));

  DxfMemoryFiler dxf;
  owner_test::writeDxfRecord(dxf, AcDbObjectIdArray(), block);
  dxf.rewindFiler();
  MoRcOwner fromDxf;
  EXPECT_EQ(fromDxf.dxfInFields(&dxf), Acad::eMakeMeProxy);
  EXPECT_EQ(fromDxf.entityCount(), 0);
  deleteAcRxClass(impostor);
  EXPECT_EQ(made, 0) << "an object of the class was created";
}

TEST_F(OwnerRecord, DxfReadingStopsAtAnUnregisteredClassAndKeepsShortIdLists) {
  const AcDbObjectId layer = addLayer(L"Outline");
  const AcDbObjectId linetype = addLinetype(L"DASHED");
  const MoShLine first(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
  const AcDbPoint point;
  const MoShLine last(AcGePoint3d(0, 0, 0), AcGePoint3d(2, 0, 0));
  AcDbObjectIdArray pair;
  pair.append(layer);
  pair.append(linetype);
  const struct {
    const char* name;
    std::vector<std::uint8_t> block;
    Acad::ErrorStatus status;
    int entities;
  } cases[] = {
      {"an unregistered class ends the read; the parts before it stay",
       blockOf({&first, &point, &last}, {nullptr, L"MoShPoint"}), Acad::eMakeMeProxy, 1},
      {"ids for the first of two parts only", blockOf({&first, &last}), Acad::eOk, 2},
  };
  for (const auto& c : cases) {
    DxfMemoryFiler dxf;
    owner_test::writeDxfRecord(dxf, pair, c.block);
    dxf.rewindFiler();
    MoRcOwner owner;
    EXPECT_EQ(owner.dxfInFields(&dxf), c.status) << c.name;
    ASSERT_EQ(owner.entityCount(), c.entities) << c.name;
    EXPECT_EQ(owner.entityAt(0)->layerId(), layer) << c.name;
    EXPECT_EQ(owner.entityAt(0)->linetypeId(), linetype) << c.name;
    if (c.entities > 1) {
      EXPECT_NE(owner.entityAt(1)->layerId(), layer) << "a part without ids keeps its default layer";
      EXPECT_NE(owner.entityAt(1)->linetypeId(), linetype);
    }
  }
}

TEST_F(OwnerRecord, ADxfRecordWithoutItsSubclassIsRefused) {
  DxfMemoryFiler dxf;
  const MoRcOwner empty;
  empty.MoRcEntity::dxfOutFields(&dxf);
  dxf.writeSubclassMarker(L"SomethingElse");
  dxf.rewindFiler();
  MoRcOwner owner;
  EXPECT_EQ(owner.dxfInFields(&dxf), Acad::eBadDxfSequence);
}

TEST_F(OwnerRecord, ANewerClassVersionAsksForAProxy) {
  std::vector<std::uint8_t> record = dwgRecord(MoRcOwner());
  // The class version is the UInt32 after the last 23 before n, L, the block and m.
  record[record.size() - 20] = 1;
  Acad::ErrorStatus status = Acad::eOk;
  readDwg(record, status);
  EXPECT_EQ(status, Acad::eMakeMeProxy);
}

TEST_F(OwnerRecord, DamagedCountsAreRefusedBeforeAnythingIsSized) {
  std::vector<std::uint8_t> grips = dwgRecord(MoRcOwner());
  // n (before L, the block and m) set to 0x40000000 grip offsets.
  grips[grips.size() - 13] = 0x40;
  std::vector<std::uint8_t> length = dwgRecord(MoRcOwner());
  length[length.size() - 9] = 0x40;  // L
  for (const auto& record : {grips, length}) {
    Acad::ErrorStatus status = Acad::eOk;
    const auto back = readDwg(record, status);
    EXPECT_EQ(status, rebar::filing::kDamagedCount);
    EXPECT_EQ(back->entityCount(), 0);
  }
}

TEST_F(OwnerRecord, DeepCloneAnswers) {
  auto* owner = new MoRcOwner();
  owner->appendPrivateEntity(std::make_unique<MoShLine>(AcGePoint3d(0, 0, 0), AcGePoint3d(3, 0, 0)));
  const AcDbObjectId ownerId = appendToModelSpace(owner);
  AcDbObject* source = nullptr;
  ASSERT_EQ(acdbOpenObject(source, ownerId, AcDb::kForRead), Acad::eOk);

  {  // Already mapped: no clone.
    AcDbIdMapping map;
    map.assign(AcDbIdPair(ownerId, db_->layerTableId(), true));
    AcDbObject* clone = nullptr;
    EXPECT_EQ(source->deepClone(nullptr, clone, map), Acad::eOk);
    EXPECT_EQ(clone, nullptr);
  }
  {  // A primary clone into an owner that is no block table or record.
    AcDbIdMapping map;
    AcDbObject* layerTable = nullptr;
    ASSERT_EQ(acdbOpenObject(layerTable, db_->layerTableId(), AcDb::kForRead), Acad::eOk);
    AcDbObject* clone = nullptr;
    EXPECT_EQ(source->deepClone(layerTable, clone, map, Adesk::kTrue), Acad::eInvalidOwnerObject);
    EXPECT_EQ(clone, nullptr);
    layerTable->close();
  }
  {  // Into model space: a copy with the private entity.
    AcDbIdMapping map;
    AcDbObject* space = nullptr;
    ASSERT_EQ(acdbOpenObject(space, db_->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObject* clone = nullptr;
    EXPECT_EQ(source->deepClone(space, clone, map, Adesk::kTrue), Acad::eOk);
    ASSERT_NE(clone, nullptr);
    auto* copy = MoRcOwner::cast(clone);
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->entityCount(), 1);
    EXPECT_EQ(static_cast<MoShLine*>(copy->entityAt(0))->endPoint(), AcGePoint3d(3, 0, 0));
    AcDbIdPair pair(ownerId, AcDbObjectId(), false);
    EXPECT_TRUE(map.compute(pair));
    EXPECT_EQ(pair.value(), copy->objectId());
    EXPECT_TRUE(pair.isCloned());
    clone->close();
    space->close();
  }
  source->close();
}

}  // namespace
