// The DWG class headers of the five base classes, the deep-clone repeat rule, the write check
// of every level under every filer, and the defaults of the link protocol.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "support/ConcreteBases.h"
#include "db/AcDbDatabase.h"
#include "db/DbHostChecks.h"
#include "db/filer/DwgMemoryFiler.h"
#include "db/filer/DxfMemoryFiler.h"

namespace {

using namespace rebar::test;

// The UInt32 values a filer logged from item `first` on; any other item kind is a failure.
std::vector<Adesk::UInt32> uint32sFrom(const DwgMemoryFiler& filer, size_t first) {
  std::vector<Adesk::UInt32> values;
  for (size_t i = first; i < filer.items().size(); ++i) {
    const DwgItem& item = filer.items()[i];
    EXPECT_EQ(item.kind, DwgItemKind::UInt32) << "item " << i;
    Adesk::UInt32 value = 0;
    std::memcpy(&value, filer.bytes().data() + item.offset, sizeof value);
    values.push_back(value);
  }
  return values;
}

template <class Object>
size_t platformItemCount() {
  Object bare;
  DwgMemoryFiler filer;
  EXPECT_EQ(bare.dwgOutFields(&filer), Acad::eOk);
  return filer.items().size();
}

template <class Object, class Platform>
std::vector<Adesk::UInt32> headerOf() {
  Object object;
  DwgMemoryFiler filer;
  EXPECT_EQ(object.dwgOutFields(&filer), Acad::eOk);
  return uint32sFrom(filer, platformItemCount<Platform>());
}

TEST(BaseClassFiling, EachLevelWritesItsHeaderAfterItsBase) {
  const std::vector<Adesk::UInt32> fq = {23, 1, kOwnValue};
  const std::vector<Adesk::UInt32> rc = {23, 1, 23, 1, kOwnValue};
  const std::vector<Adesk::UInt32> sh = {23, 1, 23, 0, kOwnValue};
  const std::vector<Adesk::UInt32> fqObject = {23, 0, kOwnValue};
  const std::vector<Adesk::UInt32> rcObject = {23, 0, 23, 1, kOwnValue};
  EXPECT_EQ((headerOf<TestFqEntity, AcDbEntity>()), fq);
  EXPECT_EQ((headerOf<TestRcEntity, AcDbEntity>()), rc);
  EXPECT_EQ((headerOf<TestShEntity, AcDbEntity>()), sh);
  EXPECT_EQ((headerOf<TestFqObject, AcDbObject>()), fqObject);
  EXPECT_EQ((headerOf<TestRcObject, AcDbObject>()), rcObject);
}

// Writes the platform part of a bare object, then the given values, and rewinds.
template <class Platform>
void fillStream(DwgMemoryFiler& filer, const std::vector<Adesk::UInt32>& values) {
  Platform bare;
  bare.dwgOutFields(&filer);
  for (Adesk::UInt32 value : values) filer.writeUInt32(value);
  filer.rewind();
}

template <class Object, class Platform>
Adesk::UInt32 readOwnValue(const std::vector<Adesk::UInt32>& values) {
  DwgMemoryFiler filer;
  fillStream<Platform>(filer, values);
  Object object;
  EXPECT_EQ(object.dwgInFields(&filer), Acad::eOk);
  return object.ownValue;
}

TEST(BaseClassFiling, ReadersTakeTheirHeaderOfAnyVersion) {
  EXPECT_EQ((readOwnValue<TestFqEntity, AcDbEntity>({23, 1, 77})), 77u);
  EXPECT_EQ((readOwnValue<TestFqEntity, AcDbEntity>({23, 7, 77})), 77u);
  EXPECT_EQ((readOwnValue<TestRcEntity, AcDbEntity>({23, 7, 23, 7, 77})), 77u);
  EXPECT_EQ((readOwnValue<TestShEntity, AcDbEntity>({23, 1, 23, 0, 77})), 77u);
  EXPECT_EQ((readOwnValue<TestFqObject, AcDbObject>({23, 0, 77})), 77u);
  EXPECT_EQ((readOwnValue<TestRcObject, AcDbObject>({23, 0, 23, 7, 77})), 77u);
}

TEST(BaseClassFiling, RoundTripThroughTheCopyFiler) {
  TestRcEntity written;
  DwgMemoryFiler filer;
  ASSERT_EQ(written.dwgOutFields(&filer), Acad::eOk);
  filer.rewind();
  TestRcEntity read;
  EXPECT_EQ(read.dwgInFields(&filer), Acad::eOk);
  EXPECT_EQ(read.ownValue, kOwnValue);
}

// A stream whose first pair after the platform part is not a header.
const std::vector<Adesk::UInt32> kShiftedStream = {99, 98, 23, 1, 77};

TEST(BaseClassFiling, DeepCloneWithoutDatabaseSkipsAPairAheadOfTheHeader) {
  DwgMemoryFiler filer(AcDb::kDeepCloneFiler);
  fillStream<AcDbEntity>(filer, kShiftedStream);
  TestFqEntity object;
  ASSERT_EQ(object.dwgInFields(&filer), Acad::eOk);
  EXPECT_EQ(object.ownValue, 77u);
}

TEST(BaseClassFiling, RepeatRuleNeedsAllThreeConditions) {
  {  // another filer kind reads the header once
    DwgMemoryFiler filer(AcDb::kCopyFiler);
    fillStream<AcDbEntity>(filer, kShiftedStream);
    TestFqEntity object;
    object.dwgInFields(&filer);
    EXPECT_EQ(object.ownValue, 23u);
  }
  {  // a header that starts with 23 is taken as it is
    DwgMemoryFiler filer(AcDb::kDeepCloneFiler);
    fillStream<AcDbEntity>(filer, {23, 5, 77});
    TestFqEntity object;
    object.dwgInFields(&filer);
    EXPECT_EQ(object.ownValue, 77u);
  }
  {  // an object with a database reads the header once
    AcDbDatabase database;
    auto* object = new TestFqEntity();
    ASSERT_EQ(database.addAcDbObject(object), Acad::eOk);
    DwgMemoryFiler filer(AcDb::kDeepCloneFiler, &database);
    fillStream<AcDbEntity>(filer, kShiftedStream);
    object->dwgInFields(&filer);
    EXPECT_EQ(object->ownValue, 23u);
    object->close();
  }
}

// Write-access violations recorded while `Object`, resident and open for read, reads a
// stream of its own kind through a filer of the given type.
template <class Object>
size_t writeViolationsWhileReading(AcDb::FilerType type) {
  AcDbDatabase database;
  AcDbObjectId id;
  auto* created = new Object();
  EXPECT_EQ(database.addAcDbObject(id, created), Acad::eOk);
  DwgMemoryFiler filer(type, &database);
  created->dwgOutFields(&filer);
  created->close();
  filer.rewind();

  AcDbObject* opened = nullptr;
  EXPECT_EQ(acdbOpenObject(opened, id, AcDb::kForRead), Acad::eOk);
  cadhost::db::clearViolations();
  opened->dwgInFields(&filer);
  size_t count = 0;
  for (const auto& violation : cadhost::db::violations()) {
    if (violation.kind == cadhost::db::Violation::Kind::kWriteNotEnabled) ++count;
  }
  opened->close();
  cadhost::db::clearViolations();
  return count;
}

// Each level of a record checks its write open once, whatever filer reads into it: the id
// translation of a copy, the undo journal, a clone and a file alike.
TEST(BaseClassFiling, EveryLevelChecksTheWriteOpenUnderEveryFiler) {
  struct Case {
    const char* what;
    size_t (*violations)(AcDb::FilerType);
    size_t levels;
  };
  const Case cases[] = {
      {"AcDbObject", &writeViolationsWhileReading<AcDbObject>, 1},
      {"AcDbEntity", &writeViolationsWhileReading<AcDbEntity>, 2},
      {"MoFqEntity", &writeViolationsWhileReading<TestFqEntity>, 3},
      {"MoRcEntity", &writeViolationsWhileReading<TestRcEntity>, 4},
      {"MoShEntity", &writeViolationsWhileReading<TestShEntity>, 4},
      {"MoFqObject", &writeViolationsWhileReading<TestFqObject>, 2},
      {"MoRcObject", &writeViolationsWhileReading<TestRcObject>, 3},
  };
  const AcDb::FilerType filers[] = {AcDb::kFileFiler, AcDb::kCopyFiler, AcDb::kUndoFiler, AcDb::kIdXlateFiler,
                                    AcDb::kDeepCloneFiler, AcDb::kWblockCloneFiler};
  for (const Case& c : cases) {
    for (const AcDb::FilerType filer : filers) {
      EXPECT_EQ(c.violations(filer), c.levels) << c.what << " under filer kind " << static_cast<int>(filer);
    }
  }
}

// A failing platform part is answered before any header value is touched.
TEST(BaseClassFiling, PlatformFailureIsAnsweredAtOnce) {
  TestRcEntity object;
  DwgMemoryFiler filer;
  filer.failAtItem(0, Acad::eFilerError);
  EXPECT_EQ(object.dwgOutFields(&filer), Acad::eFilerError);
  EXPECT_TRUE(filer.items().empty());
}

TEST(BaseClassFiling, DxfAddsNoGroupsOfItsOwn) {
  AcDbEntity bareEntity;
  DxfMemoryFiler platform;
  bareEntity.dxfOutFields(&platform);
  TestShEntity entity;
  DxfMemoryFiler filer;
  EXPECT_EQ(entity.dxfOutFields(&filer), Acad::eOk);
  EXPECT_EQ(filer.pairs(), platform.pairs());

  AcDbObject bareObject;
  DxfMemoryFiler platformObject;
  bareObject.dxfOutFields(&platformObject);
  TestRcObject object;
  DxfMemoryFiler objectFiler;
  EXPECT_EQ(object.dxfOutFields(&objectFiler), Acad::eOk);
  EXPECT_EQ(objectFiler.pairs(), platformObject.pairs());
}

TEST(LinkProtocol, Defaults) {
  TestRcEntity entity;
  wchar_t buffer[8] = L"keep";
  wchar_t* text = buffer;
  EXPECT_EQ(entity.getPropertyText(7, &text), 1);
  EXPECT_STREQ(buffer, L"keep");
  EXPECT_EQ(entity.queryFlag3(0), 1);

  AcDbObjectIdArray views;
  entity.appendViewIds(views);
  EXPECT_TRUE(views.isEmpty());
  AcDbDatabase database;
  AcDbObjectId formwork = database.modelSpaceId();
  EXPECT_EQ(entity.formworkId(&formwork), Acad::eOk);
  EXPECT_TRUE(formwork.isNull());

  TestRcObject object;
  EXPECT_EQ(object.queryFlag3(0), 1);
}

}  // namespace
