// Filing of the platform part: the object and entity fields through the in-memory DWG and
// DXF filers, whole-object filing, copyFrom, and the assertions each body makes.
#include <cstring>
#include <string>

#include "DbTestSupport.h"
#include "db/AcDbSymbolTables.h"
#include "db/filer/DwgMemoryFiler.h"
#include "db/filer/DxfMemoryFiler.h"
#include "rx/AcRxClass.h"

namespace {

// Checks that object and entity fields survive the trip through the in-memory DWG and DXF filers,
// and that damaged or foreign data is refused. The usual path is to write an object, rewind the
// filer, read into a second object and compare. The second object is often kept outside the
// database, where it can be written without being opened. styledEntity() moves each property it
// sets off its default, so that a field lost on the way shows up, and kinds() reduces a filer's
// content to the order of its item types.
class FilingTest : public DbTest {
 protected:
  // A closed entity on layer "Bars" with every property off its default.
  AcDbObjectId styledEntity() {
    const AcDbObjectId layer = addLayer(L"Bars");
    auto* entity = new HookEntity();
    entity->setLayer(layer);
    entity->setLinetype(L"CONTINUOUS");
    entity->setColorIndex(3);
    entity->setLinetypeScale(2.0);
    entity->setLineWeight(25);
    entity->setVisibility(AcDb::kInvisible);
    // The setters run before the entity enters the database, so no open for write is needed.
    return addEntity(entity);
  }
  std::vector<DwgItemKind> kinds(const DwgMemoryFiler& filer) {
    std::vector<DwgItemKind> result;
    for (const DwgItem& item : filer.items()) result.push_back(item.kind);
    return result;
  }
};

TEST_F(FilingTest, DwgEntityFieldsInOrder) {
  const AcDbObjectId id = styledEntity();
  AcDbEntity* entity = nullptr;
  ASSERT_EQ(acdbOpenAcDbEntity(entity, id, AcDb::kForRead), Acad::eOk);
  DwgMemoryFiler filer(AcDb::kCopyFiler, db_.get());
  EXPECT_EQ(entity->dwgOutFields(&filer), Acad::eOk);
  // The soft pointer is the owner, the two hard pointers are layer and linetype, the UInt16 is the
  // colour and the double the linetype scale; line weight and visibility end the list. Reading
  // takes the items in the same order, so a change to one side needs the same change on the other.
  EXPECT_EQ(kinds(filer), (std::vector<DwgItemKind>{DwgItemKind::SoftPointerId, DwgItemKind::HardPointerId,
                                                    DwgItemKind::HardPointerId, DwgItemKind::UInt16,
                                                    DwgItemKind::Double, DwgItemKind::Int16, DwgItemKind::Int16}));

  // Read back into a fresh entity outside the database: every field arrives.
  HookEntity copy;
  // The filer stands behind the last item written, so it has to go back to the start before
  // reading.
  filer.rewind();
  ASSERT_EQ(copy.dwgInFields(&filer), Acad::eOk);
  EXPECT_EQ(copy.ownerId(), db_->modelSpaceId());
  EXPECT_EQ(copy.layerId(), entity->layerId());
  EXPECT_EQ(copy.linetypeId(), db_->continuousLinetype());
  EXPECT_EQ(copy.colorIndex(), 3);
  EXPECT_EQ(copy.linetypeScale(), 2.0);
  EXPECT_EQ(copy.lineWeight(), 25);
  EXPECT_EQ(copy.visibility(), AcDb::kInvisible);
  entity->close();
}

TEST_F(FilingTest, ReadingStopsAtTheFilersFailure) {
  const AcDbObjectId id = styledEntity();
  AcDbEntity* entity = nullptr;
  ASSERT_EQ(acdbOpenAcDbEntity(entity, id, AcDb::kForRead), Acad::eOk);
  DwgMemoryFiler written;
  entity->dwgOutFields(&written);
  entity->close();
  DwgMemoryFiler filer;
  filer.assignBytes(written.bytes().data(), written.bytes().size());
  // Items count from 0: owner, layer and linetype are 0 to 2, which makes 3 the colour.
  filer.failAtItem(3, Acad::eFilerError);  // the colour
  HookEntity copy;
  EXPECT_EQ(copy.dwgInFields(&filer), Acad::eFilerError);
  // 256 is ByLayer, the colour a fresh entity has; the 3 in the data must not have arrived.
  EXPECT_EQ(copy.colorIndex(), 256) << "a failed read leaves the entity's fields alone";
}

TEST_F(FilingTest, WholeObjectCarriesTheClassName) {
  const AcDbObjectId id = styledEntity();
  HookEntity* entity = nullptr;
  ASSERT_EQ(acdbOpenObject(entity, id, AcDb::kForRead), Acad::eOk);
  DwgMemoryFiler filer;
  ASSERT_EQ(entity->dwgOut(&filer), Acad::eOk);
  entity->close();
  // dwgOut() puts the class name ahead of the fields, and dwgIn() uses it to refuse an object of
  // another class before reading any field.
  EXPECT_EQ(filer.items().front().kind, DwgItemKind::String);

  filer.rewind();
  HookEntity copy;
  EXPECT_EQ(copy.dwgIn(&filer), Acad::eOk);
  EXPECT_EQ(copy.colorIndex(), 3);
  // The first read used up the items; without this the refusal below could come from an empty
  // filer and not from the class name.
  filer.rewind();
  PlainObject other;
  EXPECT_EQ(other.dwgIn(&filer), Acad::eNotThatKindOfClass);
}

TEST_F(FilingTest, CopyFromTakesTheDataAndKeepsTheOwner) {
  const AcDbObjectId id = styledEntity();
  HookEntity* source = nullptr;
  ASSERT_EQ(acdbOpenObject(source, id, AcDb::kForRead), Acad::eOk);
  HookEntity copy;
  ASSERT_EQ(copy.copyFrom(source), Acad::eOk);
  EXPECT_EQ(copy.colorIndex(), 3);
  EXPECT_EQ(copy.layerId(), source->layerId());
  // The source belongs to model space, but the copy has not been added anywhere and must not claim
  // that owner.
  EXPECT_TRUE(copy.ownerId().isNull());
  PlainObject other;
  EXPECT_EQ(other.copyFrom(source), Acad::eNotThatKindOfClass);
  source->close();
}

TEST_F(FilingTest, DxfEntityGroupsOmitDefaults) {
  HookEntity plain;
  plain.setDatabaseDefaults(db_.get());
  DxfMemoryFiler filer(AcDb::kFileFiler, db_.get());
  ASSERT_EQ(plain.dxfOutFields(&filer), Acad::eOk);
  std::vector<int> codes;
  for (const DxfPair& pair : filer.pairs()) codes.push_back(pair.code);
  // Only the subclass marker (100), the layer (8) and the linetype (6) are written; colour, scale,
  // line weight and visibility are at their defaults and left out.
  EXPECT_EQ(codes, (std::vector<int>{100, 8, 6}));

  const AcDbObjectId id = styledEntity();
  AcDbEntity* entity = nullptr;
  ASSERT_EQ(acdbOpenAcDbEntity(entity, id, AcDb::kForRead), Acad::eOk);
  // Drops the pairs of the plain entity, since the comparison below covers the whole content.
  filer.clear();
  ASSERT_EQ(entity->dxfOutFields(&filer), Acad::eOk);
  entity->close();
  // With nothing at its default, 62 is the colour, 48 the linetype scale, 370 the line weight and
  // 60 the visibility, where 1 means invisible. The colour stands between layer and linetype.
  const std::vector<DxfPair> expected = {
      {100, std::wstring(L"AcDbEntity")}, {8, std::wstring(L"Bars")}, {62, std::int64_t{3}},
      {6, std::wstring(L"CONTINUOUS")},   {48, 2.0},                  {370, std::int64_t{25}},
      {60, std::int64_t{1}},
  };
  EXPECT_EQ(filer.pairs(), expected);

  // Reading stops at the next subclass marker and leaves it for the next level.
  filer.writeSubclassMarker(L"HookEntity");
  filer.rewindFiler();
  HookEntity copy;
  ASSERT_EQ(copy.dxfInFields(&filer), Acad::eOk);
  EXPECT_EQ(copy.layerId(), entity->layerId());
  EXPECT_EQ(copy.colorIndex(), 3);
  EXPECT_EQ(copy.lineWeight(), 25);
  EXPECT_EQ(copy.visibility(), AcDb::kInvisible);
  // Had the entity level consumed the marker, a derived class could no longer find the start of
  // its own groups.
  EXPECT_TRUE(filer.atSubclassData(L"HookEntity"));
}

// An object open for read that reads its own fields records a write violation at each level of
// its class, no abort, under every filer: the id translation of a copy as much as a file.
TEST_F(FilingTest, FilingAssertsTheOpenMode) {
  struct Case {
    const char* what;
    AcDbObjectId id;
    // The number of violations expected from one read, one for each class level that asserts write
    // access.
    std::size_t levels;
  };
  const Case cases[] = {
      {"entity", styledEntity(), 2},
      {"dictionary", db_->namedObjectsDictionaryId(), 2},
      {"layer table", db_->layerTableId(), 2},
      {"layer record", addLayer(L"Read"), 3},
      {"block record", db_->modelSpaceId(), 3},
      {"linetype record", db_->continuousLinetype(), 3},
  };
  const AcDb::FilerType filers[] = {AcDb::kFileFiler, AcDb::kCopyFiler, AcDb::kUndoFiler, AcDb::kIdXlateFiler,
                                    AcDb::kDeepCloneFiler, AcDb::kWblockCloneFiler};
  for (const Case& c : cases) {
    for (const AcDb::FilerType type : filers) {
      SCOPED_TRACE(std::string(c.what) + " under filer kind " + std::to_string(static_cast<int>(type)));
      AcDbObject* object = nullptr;
      ASSERT_EQ(acdbOpenObject(object, c.id, AcDb::kForRead), Acad::eOk);
      DwgMemoryFiler filer(type, db_.get());
      // Writing the object's own fields first gives the read matching data, so the values are the
      // same before and after although the read goes through a read-only open.
      object->dwgOutFields(&filer);
      filer.rewind();
      // Only what the read records may count, so anything recorded up to here is dropped.
      cadhost::db::clearViolations();
      object->dwgInFields(&filer);
      object->close();
      EXPECT_EQ(cadhost::db::violations().size(), c.levels);
      for (const cadhost::db::Violation& v : cadhost::db::violations()) {
        EXPECT_EQ(v.kind, cadhost::db::Violation::Kind::kWriteNotEnabled);
        EXPECT_EQ(v.handle, c.id.handle());
      }
      cadhost::db::clearViolations();
    }
  }
}

TEST_F(FilingTest, ViewportRecordCopiesThroughAMemoryFiler) {
  AcDbViewportTable* table = nullptr;
  ASSERT_EQ(db_->getViewportTable(table, AcDb::kForRead), Acad::eOk);
  AcDbViewportTableRecord* active = nullptr;
  ASSERT_EQ(table->getAt(L"*Active", active, AcDb::kForWrite), Acad::eOk);
  // The record has its own open mode and stays open for write after its table is closed.
  table->close();
  active->setViewDirection(AcGeVector3d(1.0, -1.0, 1.0));
  active->setHeight(20.0);

  AcDbViewportTableRecord standalone;
  DwgMemoryFiler filer(AcDb::kDeepCloneFiler);
  ASSERT_EQ(active->dwgOutFields(&filer), Acad::eOk);
  active->close();
  filer.rewind();
  ASSERT_EQ(standalone.dwgInFields(&filer), Acad::eOk);
  EXPECT_EQ(standalone.viewDirection(), AcGeVector3d(1.0, -1.0, 1.0));
  EXPECT_EQ(standalone.height(), 20.0);
  const ACHAR* name = nullptr;
  standalone.getName(name);
  // The name is one of the record's fields, so it reaches a record that belongs to no table.
  EXPECT_STREQ(name, L"*Active");
}

TEST_F(FilingTest, AListHoldingTheNullIdIsADamagedFile) {
  // Gives model space a list of ids, so that there is a last one to damage.
  addEntity();
  addEntity();
  struct Case {
    const char* name;
    AcDbObjectId id;
  };
  const Case cases[] = {{"a block record's entities", db_->modelSpaceId()}, {"a table's records", db_->layerTableId()}};
  for (const Case& c : cases) {
    AcDbObject* object = nullptr;
    ASSERT_EQ(acdbOpenObject(object, c.id, AcDb::kForRead), Acad::eOk);
    DwgMemoryFiler written(AcDb::kFileFiler, db_.get());
    object->dwgOutFields(&written);
    const std::vector<std::uint8_t> before = written.bytes();
    object->close();
    // The last id of the list becomes the null id.
    std::vector<std::uint8_t> bytes = written.bytes();
    // Precondition for the overwrite below: the last item must be an id of the list, or the zeros
    // would land in some other field.
    ASSERT_EQ(written.items().back().kind, DwgItemKind::HardOwnershipId) << c.name;
    // The filer stores an id in 8 bytes, and zeros there read back as the null id.
    std::memset(bytes.data() + written.items().back().offset, 0, 8);

    // Creates an empty object of the same class through its class descriptor. It is not added to a
    // database, so the smart pointer owns it.
    std::unique_ptr<AcDbObject> copy(AcDbObject::cast(object->isA()->create()));
    DwgMemoryFiler intact(AcDb::kFileFiler, db_.get());
    intact.assignBytes(before.data(), before.size());
    // The intact list is read first, so the copy has known content that the failed read could
    // spoil.
    ASSERT_EQ(copy->dwgInFields(&intact), Acad::eOk) << c.name;
    DwgMemoryFiler damaged(AcDb::kFileFiler, db_.get());
    damaged.assignBytes(bytes.data(), bytes.size());
    EXPECT_EQ(copy->dwgInFields(&damaged), Acad::eFilerError) << c.name;
    DwgMemoryFiler check(AcDb::kCopyFiler, db_.get());
    copy->dwgOutFields(&check);
    // The damaged read must change nothing, not even the part of the list ahead of the null id.
    // The bytes are compared although one filer is of the file kind and the other of the copy
    // kind, so both have to write the same data.
    EXPECT_EQ(check.bytes(), before) << c.name << ": the list as it was";
  }
}

TEST_F(FilingTest, ALinetypeAlignmentOtherThanAIsRefused) {
  // 65 is the character code of A and 66 that of B; only A is accepted.
  for (const auto& [alignment, expected] : {std::pair{65, Acad::eOk}, std::pair{66, Acad::eFilerError}}) {
    DxfMemoryFiler filer(AcDb::kFileFiler, db_.get());
    // Each class level looks for its own subclass marker, so both have to be there, base class
    // first.
    filer.writeSubclassMarker(L"AcDbSymbolTableRecord");
    filer.writeSubclassMarker(L"AcDbLinetypeTableRecord");
    filer.writeString(static_cast<AcDb::DxfCode>(2), L"DASHED");
    filer.writeInt16(static_cast<AcDb::DxfCode>(72), static_cast<Adesk::Int16>(alignment));
    AcDbLinetypeTableRecord record;
    EXPECT_EQ(record.dxfInFields(&filer), expected) << alignment;
    if (expected != Acad::eOk) {
      // The message has to name the group and the refused value, not just report a failure.
      EXPECT_NE(std::wstring(filer.errorMessage()).find(L"alignment (group 72) cannot be 66"), std::wstring::npos)
          << filer.errorMessage();
    }
  }
}

}  // namespace
