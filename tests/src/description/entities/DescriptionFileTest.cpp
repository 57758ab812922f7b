// Drawings holding a bar description in both file forms: reopened, it keeps what each form's
// record holds (in DXF the base's fields and rows, every row a label row); opened where the
// description application is missing, it is a proxy that may be erased and that saves back
// byte for byte (in DXF all but the CLASSES section); a group another program put into its DXF
// record is kept and written back; a part's layer of no layer record draws the same reopened.
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "DescriptionTestSupport.h"
#include "db/AcDbLayerTable.h"
#include "db/file/DrawingFiles.h"
#include "db/file/detail/DrawingFileFormats.h"
#include "db/file/AcDbProxyEntity.h"
#include "display/DisplayList.h"
#include "display/SvgWriter.h"
#include "rx/AcRxDictionary.h"
#include "support/BarProxyFiles.h"
#include "support/FuzzSeeds.h"
#include "win/WinHost.h"

namespace description_file_test {

using concrete_test::DrawingForm;
using concrete_test::FormName;
using concrete_test::ReopenFile;
using concrete_test::SavedFile;
using concrete_test::ExpectSavedBackAsWritten;
using description_test::DescriptionTest;
using description_test::Leader;

constexpr const wchar_t* kDescriptionClasses[] = {
    L"MoShDescription",         L"MoShBarDescription",  L"MoShBarArcDescription", L"MoShBarSideDescription",
    L"MoShBarLineDescription",  L"MoShBarDescriptionPlain", L"MoShDimension",     L"MoShBarRowDimension",
    L"MoShBarArcDimension"};

// For its lifetime MoShDescription.arx cannot be loaded and its classes are not registered.
class DescriptionApplicationMissing : public concrete_test::ApplicationMissing {
 public:
  DescriptionApplicationMissing() : ApplicationMissing(L"MoShDescription.arx", kDescriptionClasses) {}
};

class DescriptionFile : public DescriptionTest {
 protected:
  // A rectangle description of the two bar cuts of the small drawing: two mask rows, two label
  // rows, a leader to each cut, a run and a linked object.
  void build() {
    const concrete_test::SmallDrawing drawing = buildSmallDrawing();
    cuts_[0] = drawing.barCuts[0];
    cuts_[1] = drawing.barCuts[1];
    auto* d = new MoShBarDescription(AcGePoint3d(20.0, 30.0, 0.0), AcGePoint3d(500.0, 0.0, 0.0), 0, cuts_[0],
                                     L"&N&P&S&D1 á &A1 mm", L"second row", false);
    d->addMaskRow(L"&X");
    d->addLeader(Leader(cuts_[1], AcGePoint3d(500.0, 10.0, 0.0), 1));
    d->setXrecordValues(2, 5);
    d->addLinkedObject(drawing.rowCut);
    d->setTextAngle(0.25);
    d->setBaseLines(true);
    d->setVerticalBaseLines(true);
    id_ = appendToModelSpace(d);
    handle_ = id_.handle();
  }

  AcDbObjectId idIn(AcDbDatabase& database, const AcDbHandle& handle) {
    AcDbObjectId id;
    EXPECT_EQ(database.getAcDbObjectId(id, false, handle), Acad::eOk);
    return id;
  }

  // What both forms keep: every field of the description.
  void expectSameDescription(AcDbDatabase& database, DrawingForm form) {
    OpenedObject<MoShBarDescription> read(idIn(database, handle_), AcDb::kForRead);
    ASSERT_TRUE(read) << read.status();
    OpenedObject<MoShBarDescription> written(id_, AcDb::kForRead);
    ASSERT_TRUE(written);
    EXPECT_EQ(read->position(), written->position());
    EXPECT_EQ(read->textDirection(), written->textDirection());
    EXPECT_EQ(read->textSizeVector(), written->textSizeVector());
    EXPECT_TRUE(read->baseLines());
    ASSERT_EQ(read->rowCount(), 4);
    for (int i = 0; i < 4; ++i) EXPECT_STREQ(read->rowAt(i).text(), written->rowAt(i).text()) << "row " << i;
    ASSERT_EQ(read->leaderCount(), 2);
    EXPECT_EQ(read->leaderAt(0, 1)->pointAt(0), AcGePoint3d(500.0, 10.0, 0.0));
    EXPECT_EQ(read->leaderAt(0, 1)->objectId().handle(), cuts_[1].handle());
    EXPECT_EQ(read->maskRowCount(), 2);
    EXPECT_TRUE(read->verticalBaseLines());
    EXPECT_FALSE(read->isCircleBubble());
    Adesk::Int32 first = 0, last = 0;
    EXPECT_TRUE(read->xrecordValues(first, last));
    EXPECT_EQ(first, 2);
    EXPECT_EQ(last, 5);
    ASSERT_EQ(read->linkedObjectIds().length(), 1);
    EXPECT_EQ(read->filedVersion(), form == DrawingForm::kBinary ? 7 : 5);
  }

  AcDbObjectId cuts_[2];
  AcDbObjectId id_;
  AcDbHandle handle_;
};

TEST_F(DescriptionFile, BothFormsReopenWithWhatTheirRecordsHold) {
  build();
  for (const DrawingForm form : {DrawingForm::kDxf, DrawingForm::kBinary}) {
    SCOPED_TRACE(FormName(form));
    const std::string file = SavedFile(*db_, form);
    // A drawing holding a description of every record part, for the fuzz targets' seeds.
    testing_support::keepAsFuzzSeed(form == DrawingForm::kDxf ? "dxf" : "binary", file);
    AcDbDatabase reopened(false);
    ReopenFile(reopened, file, form);
    acdbHostApplicationServices()->setWorkingDatabase(&reopened);
    expectSameDescription(reopened, form);
    EXPECT_EQ(SavedFile(reopened, form), file);
    acdbHostApplicationServices()->setWorkingDatabase(db_.get());
  }
}

TEST_F(DescriptionFile, WithoutTheApplicationTheDescriptionIsAProxyThatSavesBackUnchanged) {
  build();
  for (const DrawingForm form : {DrawingForm::kDxf, DrawingForm::kBinary}) {
    SCOPED_TRACE(FormName(form));
    const std::string file = SavedFile(*db_, form);
    std::string savedBack;
    {
      const DescriptionApplicationMissing missing;
      AcDbDatabase reopened(false);
      ReopenFile(reopened, file, form);
      acdbHostApplicationServices()->setWorkingDatabase(&reopened);
      {
        OpenedObject<AcDbProxyEntity> proxy(idIn(reopened, handle_), AcDb::kForRead);
        ASSERT_TRUE(proxy) << proxy.status();
        EXPECT_STREQ(proxy->originalClassName(), L"MoShBarDescription");
        EXPECT_EQ(proxy->proxyFlags() & 1, 1) << "a proxy that may be erased";
      }
      savedBack = SavedFile(reopened, form);
      {
        OpenedObject<AcDbProxyEntity> proxy(idIn(reopened, handle_), AcDb::kForWrite);
        ASSERT_TRUE(proxy) << proxy.status();
        EXPECT_EQ(proxy->erase(), Acad::eOk);
      }
      acdbHostApplicationServices()->setWorkingDatabase(db_.get());
    }
    ExpectSavedBackAsWritten(savedBack, file, form);
    AcDbDatabase again(false);
    ReopenFile(again, savedBack, form);
    acdbHostApplicationServices()->setWorkingDatabase(&again);
    expectSameDescription(again, form);
    acdbHostApplicationServices()->setWorkingDatabase(db_.get());
  }
}

// One display item of an entity as the pictures compare it.
std::string Shown(const cadhost::gi::DisplayItem& item) {
  std::ostringstream out;
  out << static_cast<int>(item.kind) << " colour " << item.colorIndex << " marker " << item.marker << " text "
      << std::string(item.text.begin(), item.text.end()) << " centre " << item.center.x << "," << item.center.y
      << " radius " << item.radius;
  for (const AcGePoint3d& point : item.points) out << " " << point.x << "," << point.y;
  return out.str();
}

// What the picture of the drawing shows of the entity of the handle.
std::vector<std::string> ShownOf(AcDbDatabase& database, const AcDbHandle& handle) {
  AcDbObjectId id;
  EXPECT_EQ(database.getAcDbObjectId(id, false, handle), Acad::eOk);
  std::vector<std::string> shown;
  for (const cadhost::gi::DisplayItem& item : cadhost::gi::regenerate(&database).items) {
    if (item.entity == id) shown.push_back(Shown(item));
  }
  return shown;
}

// Opened where the application is missing, the description is shown by the graphics it
// recorded when the drawing was saved: the picture is the one the description drew.
TEST_F(DescriptionFile, WithoutTheApplicationThePictureShowsTheRecordedGraphics) {
  build();
  const std::vector<std::string> drawn = ShownOf(*db_, handle_);
  ASSERT_FALSE(drawn.empty());
  for (const DrawingForm form : {DrawingForm::kDxf, DrawingForm::kBinary}) {
    SCOPED_TRACE(FormName(form));
    const std::string file = SavedFile(*db_, form);
    const DescriptionApplicationMissing missing;
    AcDbDatabase reopened(false);
    ReopenFile(reopened, file, form);
    acdbHostApplicationServices()->setWorkingDatabase(&reopened);
    {
      OpenedObject<AcDbProxyEntity> proxy(idIn(reopened, handle_), AcDb::kForRead);
      ASSERT_TRUE(proxy) << proxy.status();
    }
    EXPECT_EQ(ShownOf(reopened, handle_), drawn);
    std::ostringstream svg;
    cadhost::gi::writeSvg(cadhost::gi::regenerate(&reopened), svg);
    EXPECT_NE(svg.str().find("second row"), std::string::npos) << "the second label row";
    acdbHostApplicationServices()->setWorkingDatabase(db_.get());
  }
}

// A layer of the description's parts that names no layer record (here one erased since: DXF
// writes its id as 0, which reads back as none) is drawn as none, in the description's own
// layer: the picture and the colour its mask texts keep are the same once the drawing is saved
// in either form and opened again, and saved again it gives the same bytes.
TEST_F(DescriptionFile, APartLayerOfNoLayerRecordDrawsTheSameOnceReopened) {
  struct Case {
    const char* what;
    bool leader, maskText, labelText;
  };
  const Case cases[] = {
      {"the mask texts' layer", false, true, false},
      {"the label texts' layer", false, false, true},
      {"the leaders' layer", true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    build();
    AcDbObjectId gone;
    {
      AcDbLayerTable* table = nullptr;
      ASSERT_EQ(db_->getLayerTable(table, AcDb::kForWrite), Acad::eOk);
      auto* layer = new AcDbLayerTableRecord();
      layer->setName((std::wstring(L"GONE") + static_cast<wchar_t>(L'A' + (&c - cases))).c_str());
      layer->setColorIndex(3);
      ASSERT_EQ(table->add(gone, layer), Acad::eOk);
      table->close();
      layer->close();
    }
    {
      OpenedObject<MoShBarDescription> d(id_, AcDb::kForWrite);
      ASSERT_TRUE(d);
      d->setLayers(nullptr, c.leader ? &gone : nullptr, c.maskText ? &gone : nullptr, c.labelText ? &gone : nullptr);
    }
    {
      OpenedObject<AcDbLayerTableRecord> layer(gone, AcDb::kForWrite);
      ASSERT_TRUE(layer);
      ASSERT_EQ(layer->erase(), Acad::eOk);
    }
    const std::vector<std::string> drawn = ShownOf(*db_, handle_);
    ASSERT_FALSE(drawn.empty());
    for (const DrawingForm form : {DrawingForm::kDxf, DrawingForm::kBinary}) {
      SCOPED_TRACE(FormName(form));
      const std::string file = SavedFile(*db_, form);
      AcDbDatabase reopened(false);
      ReopenFile(reopened, file, form);
      acdbHostApplicationServices()->setWorkingDatabase(&reopened);
      EXPECT_EQ(ShownOf(reopened, handle_), drawn);
      const std::string again = SavedFile(reopened, form);
      acdbHostApplicationServices()->setWorkingDatabase(db_.get());
      EXPECT_TRUE(again == file) << "opened again, the drawing saves other bytes";
    }
  }
}

// A group of another program after the base's header: the description's reader refuses it (its
// groups come in a fixed order), the drawing file sets it aside, reads the record again without
// it, and writes it back.
TEST_F(DescriptionFile, DxfDrawingFileKeepsAGroupTheDescriptionDoesNotRead) {
  build();
  const std::string file = SavedFile(*db_, DrawingForm::kDxf);
  const std::string marker = "100\nMoShDescription\n";
  std::size_t at = file.find(marker);
  ASSERT_NE(at, std::string::npos);
  at += marker.size();
  const std::size_t lineEnd = file.find('\n', at);
  const std::string codeLine = file.substr(at, lineEnd - at);
  for (int line = 0; line < 4; ++line) at = file.find('\n', at) + 1;
  const std::string foreign = std::string(codeLine.size() - 2, ' ') + "90\n7\n";
  std::string withForeign = file;
  withForeign.insert(at, foreign);

  AcDbDatabase reopened(false);
  ReopenFile(reopened, withForeign, DrawingForm::kDxf);
  acdbHostApplicationServices()->setWorkingDatabase(&reopened);
  expectSameDescription(reopened, DrawingForm::kDxf);
  const std::string savedBack = SavedFile(reopened, DrawingForm::kDxf);
  acdbHostApplicationServices()->setWorkingDatabase(db_.get());
  EXPECT_NE(savedBack.find("\n" + foreign), std::string::npos);
}

// A finite mask height too large to lay out (its length, the bubble and the base segments made
// of it are not finite, which no save writes) is refused at reading in both forms, the DXF
// reader naming the record; one within range opens and saves as it came.
TEST_F(DescriptionFile, AMaskHeightTooLargeToLayOutIsRefusedAtReading) {
  build();
  const std::string file = SavedFile(*db_, DrawingForm::kDxf);
  // The mask height: the first group 10 after the mask text style (340) of the description's part.
  const std::size_t part = file.find("100\nMoShBarDescription\n");
  ASSERT_NE(part, std::string::npos);
  const std::size_t group = file.find(" 10\n", file.find("\n340\n", part)) + 4;
  const std::size_t end = file.find('\n', group);
  const auto withHeight = [&](const char* value) { return std::string(file).replace(group, end - group, value); };

  const std::string inRange = withHeight("1e99");
  AcDbDatabase opened(false);
  ReopenFile(opened, inRange, DrawingForm::kDxf);
  acdbHostApplicationServices()->setWorkingDatabase(&opened);
  const std::string binary = SavedFile(opened, DrawingForm::kBinary);
  EXPECT_EQ(SavedFile(opened, DrawingForm::kDxf).find("\nnan"), std::string::npos);
  acdbHostApplicationServices()->setWorkingDatabase(db_.get());

  {
    SCOPED_TRACE("DXF");
    AcDbDatabase refused(false);
    std::istringstream in(withHeight("1e200"));
    EXPECT_NE(refused.dxfIn(in, L"huge.dxf"), Acad::eOk);
    const std::wstring error = acdbLastDrawingFileError();
    EXPECT_NE(error.find(L"MOSHBARDESCRIPTION"), std::wstring::npos);
    EXPECT_NE(error.find(L"group 10"), std::wstring::npos);
  }
  {
    SCOPED_TRACE("binary");
    // The same height in the binary record, its checksums left as they were (the reader that
    // does not compare them reaches the record).
    const double from = 1e99;
    const double to = 1.2e253;
    std::string damaged = binary;
    // (The mask texts take the height too; each place is changed.)
    const std::string fromBytes(reinterpret_cast<const char*>(&from), sizeof from);
    ASSERT_NE(damaged.find(fromBytes), std::string::npos);
    for (std::size_t at = damaged.find(fromBytes); at != std::string::npos; at = damaged.find(fromBytes, at)) {
      damaged.replace(at, sizeof to, reinterpret_cast<const char*>(&to), sizeof to);
    }
    AcDbDatabase refused(false);
    std::wstring error;
    EXPECT_NE(cadhost::db::file::detail::readBinaryDrawingUnverified(damaged, refused, error), Acad::eOk);
  }
}

// A description whose described cut is erased describes nothing: a DXF save leaves the erased
// cut out (its leaders name no object), so what the description draws for that save is what it
// draws when the saved drawing is opened again, and that drawing saves the same bytes.
TEST_F(DescriptionFile, ADescriptionOfAnErasedCutSavesWhatItReadsBackAs) {
  build();
  for (const AcDbObjectId& cut : cuts_) {
    OpenedObject<AcDbEntity> opened(cut, AcDb::kForWrite);
    ASSERT_TRUE(opened);
    ASSERT_EQ(opened->erase(), Acad::eOk);
  }
  {
    OpenedObject<MoShBarDescription> description(id_, AcDb::kForRead);
    ASSERT_TRUE(description) << "the description went with its cuts";
  }
  const std::string file = SavedFile(*db_, DrawingForm::kDxf);
  AcDbDatabase reopened(false);
  ReopenFile(reopened, file, DrawingForm::kDxf);
  acdbHostApplicationServices()->setWorkingDatabase(&reopened);
  const std::string again = SavedFile(reopened, DrawingForm::kDxf);
  acdbHostApplicationServices()->setWorkingDatabase(db_.get());
  EXPECT_TRUE(again == file) << "opened again, the drawing saves other bytes";
}

}  // namespace description_file_test
