// A drawing with every host entity, a dictionary tree and custom objects saved and reopened
// in both forms: the same objects under the same handles, with the same classes, fields,
// owners and links; saving the reopened drawing gives the same file again. A save adds no
// object to the drawing it writes.
#include "FileTestSupport.h"
#include "base/detail/AcDbStub.h"
#include "db/AcDbDictionary.h"
#include "db/AcDbSymbolTables.h"
#include "db/entities/AcDbEntities.h"
#include "db/file/DrawingFiles.h"

namespace {

struct RoundTripCase {
  const char* name;
  Form form;
};

class DrawingRoundTripTest : public FileTest, public ::testing::WithParamInterface<RoundTripCase> {
 protected:
  std::string save(AcDbDatabase& db) { return GetParam().form == Form::kDxf ? dxfText(db) : binaryBytes(db); }
  Acad::ErrorStatus open(AcDbDatabase& db, const std::string& file) {
    std::istringstream in(file);
    return GetParam().form == Form::kDxf ? db.dxfIn(in, L"sample.dxf") : db.readDwgFile(in, L"sample.dwg");
  }
};

TEST_P(DrawingRoundTripTest, ReopensTheSameObjects) {
  buildSampleDrawing();
  const std::string before = describeDatabase(*db_);
  const std::string file = save(*db_);

  AcDbDatabase reopened;
  ASSERT_EQ(open(reopened, file), Acad::eOk) << acdbLastDrawingFileError();
  EXPECT_STREQ(acdbLastDrawingFileError(), L"");
  EXPECT_EQ(describeDatabase(reopened), before);
  EXPECT_EQ(save(reopened), file) << "saving the reopened drawing gives the same file";
}

TEST_P(DrawingRoundTripTest, LinksAndRootsAreResolvedInTheReopenedDrawing) {
  buildSampleDrawing();
  AcDbDatabase reopened;
  ASSERT_EQ(open(reopened, save(*db_)), Acad::eOk) << acdbLastDrawingFileError();

  AcDbDictionary* named = nullptr;
  ASSERT_EQ(reopened.getNamedObjectsDictionary(named), Acad::eOk);
  AcDbDictionary* outer = nullptr;
  ASSERT_EQ(openEntry(named, L"FILE_TEST_DICT", outer, AcDb::kForRead), Acad::eOk);
  named->close();
  AcDbObjectId objectId;
  ASSERT_EQ(outer->getAt(L"ITEMS", objectId), Acad::eOk);
  EXPECT_TRUE(outer->has(L"0"));
  outer->close();

  FileTestObject* object = nullptr;
  ASSERT_EQ(acdbOpenObject(object, objectId, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(object->label, L"Bügel ^ 1");
  EXPECT_EQ(object->value, 0.1);
  EXPECT_EQ(object->link.handle(), line_.handle());
  EXPECT_EQ(object->link.database(), &reopened);
  object->close();

  AcDbLine* line = nullptr;
  ASSERT_EQ(acdbOpenObject(line, object->link, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(line->endPoint(), AcGePoint3d(10.5, 2.25, 0));
  EXPECT_EQ(cadhost::db::detail::symbolRecordName(line->layerId()), L"Bewehrung Ä");
  EXPECT_EQ(line->ownerId(), reopened.modelSpaceId());
  line->close();

  EXPECT_EQ(reopened.modelSpaceId().handle(), db_->modelSpaceId().handle());
  EXPECT_EQ(reopened.clayer(), reopened.layerZero());
  EXPECT_GE(reopened.handseed().value(), db_->handseed().value());
}

INSTANTIATE_TEST_SUITE_P(BothForms, DrawingRoundTripTest,
                         ::testing::Values(RoundTripCase{"Dxf", Form::kDxf}, RoundTripCase{"Binary", Form::kBinary}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileTest, ReadingReplacesTheOpenDrawingAndKillsItsOldIds) {
  buildSampleDrawing();
  const std::string file = dxfText(*db_);
  AcDbDatabase target;
  const AcDbObjectId oldModelSpace = target.modelSpaceId();
  std::istringstream in(file);
  ASSERT_EQ(target.dxfIn(in, L"sample.dxf"), Acad::eOk) << acdbLastDrawingFileError();
  EXPECT_FALSE(oldModelSpace.isValid());
  EXPECT_EQ(target.modelSpaceId().database(), &target);
  EXPECT_EQ(describeDatabase(target), describeDatabase(*db_));
}

TEST_F(FileTest, ErasedObjectsStayOutOfDxfAndKeepTheirFlagInTheBinaryForm) {
  buildSampleDrawing();
  AcDbObject* line = nullptr;
  ASSERT_EQ(acdbOpenObject(line, line_, AcDb::kForWrite), Acad::eOk);
  ASSERT_EQ(line->erase(), Acad::eOk);
  line->close();

  AcDbDatabase fromDxf;
  std::istringstream dxf(dxfText(*db_));
  ASSERT_EQ(fromDxf.dxfIn(dxf, L"erased.dxf"), Acad::eOk) << acdbLastDrawingFileError();
  AcDbObjectId id;
  EXPECT_EQ(fromDxf.getAcDbObjectId(id, false, line_.handle()), Acad::eKeyNotFound);
  FileTestObject* object = nullptr;
  ASSERT_EQ(acdbOpenObject(object, customObject_.handle().isNull() ? AcDbObjectId() : [&] {
    AcDbObjectId found;
    fromDxf.getAcDbObjectId(found, false, customObject_.handle());
    return found;
  }(), AcDb::kForRead), Acad::eOk);
  EXPECT_TRUE(object->link.isNull()) << "a link to an erased object is written as the null handle";
  object->close();

  AcDbDatabase fromBinary;
  std::istringstream binary(binaryBytes(*db_));
  ASSERT_EQ(fromBinary.readDwgFile(binary, L"erased.dwg"), Acad::eOk) << acdbLastDrawingFileError();
  ASSERT_EQ(fromBinary.getAcDbObjectId(id, false, line_.handle()), Acad::eOk);
  EXPECT_TRUE(id.isErased());
  AcDbObject* erased = nullptr;
  ASSERT_EQ(acdbOpenObject(erased, id, AcDb::kForWrite, /*openErased=*/true), Acad::eOk);
  EXPECT_EQ(erased->erase(false), Acad::eOk);
  erased->close();
}

// What the hook below got when it asked for a new object in the middle of a save.
Acad::ErrorStatus addedWhileWritten = Acad::eOk;

// An entry of the named-object dictionary with a new dictionary, as a record's writer that
// computes from the drawing may make a list the drawing lacks.
void addEntryWhileWritten(const FileTestEntity& entity) {
  AcDbDictionary* named = nullptr;
  if (entity.database()->getNamedObjectsDictionary(named, AcDb::kForWrite) != Acad::eOk) return;
  auto* made = new AcDbDictionary();
  AcDbObjectId id;
  addedWhileWritten = named->setAt(L"MADE_WHILE_SAVED", made, id);
  if (addedWhileWritten == Acad::eOk) {
    made->close();
  } else {
    delete made;
  }
  named->close();
}

// A drawing takes no new object while it is saved: an object added by a record's writer took
// the handle the DXF file gives its first BLOCK record and counts in $HANDSEED (the binary form
// had written the seed before it), and the dictionary written after it named a record the
// file did not hold, so the file opened again had another seed and saved other bytes. The
// writer is answered eWasOpenForRead; the file holds the drawing as it stands.
TEST_P(DrawingRoundTripTest, ADrawingTakesNoNewObjectWhileItIsSaved) {
  buildSampleDrawing();
  const AcDbHandle seed = db_->handseed();
  FileTestEntity::whileWritten = &addEntryWhileWritten;
  addedWhileWritten = Acad::eOk;
  const std::string file = save(*db_);
  EXPECT_EQ(addedWhileWritten, Acad::eWasOpenForRead);
  EXPECT_EQ(db_->handseed().value(), seed.value()) << "nothing was added";
  std::string key = "MADE_WHILE_SAVED";
  if (GetParam().form == Form::kBinary) key = std::string("M\0A\0D\0E\0_\0W\0", 12);  // (UTF-16 there)
  EXPECT_EQ(file.find(key), std::string::npos);
  AcDbDatabase reopened;
  ASSERT_EQ(open(reopened, file), Acad::eOk) << acdbLastDrawingFileError();
  EXPECT_EQ(reopened.handseed().value(), seed.value());
  EXPECT_TRUE(save(reopened) == file) << "saved again, the same bytes";
  // Once the save is over the drawing takes new objects again.
  FileTestEntity::whileWritten = nullptr;
  FileTestEntity* entity = nullptr;
  ASSERT_EQ(acdbOpenObject(entity, customEntity_, AcDb::kForRead), Acad::eOk);
  addEntryWhileWritten(*entity);
  entity->close();
  EXPECT_EQ(addedWhileWritten, Acad::eOk);
}

}  // namespace
