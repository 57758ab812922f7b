// The notice of a read's end reaches an entity on a locked layer: the reader opens it for
// write whatever the lock (its record asked, and what it leaves to be done is the read's, not
// an edit), in either form; once the drawing is handed over the lock refuses write opens again.
// While told, the drawing being read is the working database (what the entity does then, such
// as sizing itself by its drawing's settings, is done in its own drawing); the one working
// before is working again afterwards.
#include <sstream>
#include <string>

#include "FileTestSupport.h"
#include "db/AcDbSymbolTables.h"

namespace read_complete_notice {
namespace {

int told = 0;
bool toldWritable = false;
bool toldInItsWorkingDrawing = false;

TEST_F(FileTest, AnEntityOnALockedLayerIsToldOfTheReadsEnd) {
  buildSampleDrawing();
  AcDbLayerTable* layers = nullptr;
  ASSERT_EQ(acdbOpenObject(layers, db_->layerTableId(), AcDb::kForWrite), Acad::eOk);
  auto* locked = new AcDbLayerTableRecord();
  ASSERT_EQ(locked->setName(L"Locked"), Acad::eOk);
  locked->setIsLocked(true);
  AcDbObjectId lockedId;
  ASSERT_EQ(layers->add(lockedId, locked), Acad::eOk);
  locked->close();
  layers->close();
  AcDbEntity* entity = nullptr;
  ASSERT_EQ(acdbOpenObject(entity, customEntity_, AcDb::kForWrite), Acad::eOk);
  ASSERT_EQ(entity->setLayer(lockedId), Acad::eOk);
  entity->close();

  FileTestEntity::askForNotice = [](AcDbObject* object, const std::vector<std::uint8_t>&) {
    ++told;
    toldWritable = object->isWriteEnabled();
    toldInItsWorkingDrawing = acdbHostApplicationServices()->workingDatabase() == object->database();
  };
  AcDbDatabase* const working = acdbHostApplicationServices()->workingDatabase();
  for (const Form form : {Form::kDxf, Form::kBinary}) {
    SCOPED_TRACE(form == Form::kDxf ? "DXF" : "binary");
    const std::string file = form == Form::kDxf ? dxfText(*db_) : binaryBytes(*db_);
    told = 0;
    toldWritable = false;
    toldInItsWorkingDrawing = false;
    AcDbDatabase reopened;
    std::istringstream in(file);
    ASSERT_EQ(form == Form::kDxf ? reopened.dxfIn(in, L"locked.dxf") : reopened.readDwgFile(in, L"locked.dwg"),
              Acad::eOk)
        << acdbLastDrawingFileError();
    EXPECT_EQ(told, 1);
    EXPECT_TRUE(toldWritable);
    EXPECT_TRUE(toldInItsWorkingDrawing) << "told with the drawing being read working";
    EXPECT_EQ(acdbHostApplicationServices()->workingDatabase(), working);
    AcDbObjectId read;
    ASSERT_EQ(reopened.getAcDbObjectId(read, false, customEntity_.handle()), Acad::eOk);
    AcDbEntity* opened = nullptr;
    EXPECT_EQ(acdbOpenObject(opened, read, AcDb::kForWrite), Acad::eOnLockedLayer) << "the lock holds again";
    if (opened != nullptr) opened->close();
  }
}

}  // namespace
}  // namespace read_complete_notice
