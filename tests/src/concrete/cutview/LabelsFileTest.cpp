// Drawings holding a section mark and a scale label in both file forms: reopened, both come back
// as they were; opened where the companion MoRcCutView.arx is missing, they are proxies that save
// back byte for byte (in DXF all but the CLASSES section), the label's proxy drawing the label;
// a group the mark's record does not hold is kept by the DXF drawing file; a label whose text
// style names no text-style record saves the same picture once reopened; a mark read from a
// drawing whose linetype table holds CONTINUOUS only once the file is read whole draws it as the
// DXF saved from it reads back.
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "common/database/OpenedObject.h"
#include "concrete/cutview/MoRcCutViewMark.h"
#include "concrete/cutview/MoRcCutViewScale.h"
#include "db/AcDbSymbolTables.h"
#include "db/AcDbTextStyleTable.h"
#include "CutViewApplicationMissing.h"
#include "CutViewLabelsSupport.h"
#include "db/file/AcDbProxyEntity.h"
#include "db/file/detail/DrawingFileAccess.h"
#include "db/file/detail/DrawingFileFormats.h"
#include "display/DisplayList.h"
#include "rx/AcRxDictionary.h"
#include "support/BarProxyFiles.h"
#include "win/WinHost.h"

namespace cut_view_labels_file_test {
namespace {

using concrete_test::DrawingForm;
using concrete_test::FormName;
using concrete_test::ReopenFile;
using concrete_test::SavedFile;
using concrete_test::ExpectSavedBackAsWritten;

using cut_view_test::CutViewApplicationMissing;

class LabelsFile : public cut_view_labels::CutViewLabels {
 protected:
  void build() {
    MoRcCutViewMark::Settings settings;
    settings.startPoint = AcGePoint3d(0, 0, 0);
    settings.endPoint = AcGePoint3d(30, 40, 0);
    settings.viewDirection = AcGeVector3d(4, -3, 0);
    settings.linetypeName = L"DASHED";
    settings.arrowKind = 3;
    settings.arrowSize = 4.0;
    settings.text = L"A";
    settings.textStyleName = L"Standard";
    settings.textHeight = 2.0;
    settings.textWidthFactor = 1.0;
    settings.textOrientation = 2;
    auto* mark = new MoRcCutViewMark(settings);
    mark->setDisplayFlags(true, true, true);
    mark_ = appendToModelSpace(mark);
    scale_ = appendToModelSpace(new MoRcCutViewScale(AcGePoint3d(50, 0, 0), L"M", 0.5, AcDbObjectId(), 2.0, 0.0));
    markHandle_ = mark_.handle();
    scaleHandle_ = scale_.handle();
  }

  AcDbObjectId idIn(AcDbDatabase& database, const AcDbHandle& handle) {
    AcDbObjectId id;
    EXPECT_EQ(database.getAcDbObjectId(id, false, handle), Acad::eOk);
    return id;
  }

  void expectSameLabels(AcDbDatabase& database) {
    OpenedObject<MoRcCutViewMark> mark(idIn(database, markHandle_), AcDb::kForRead);
    ASSERT_TRUE(mark) << mark.status();
    EXPECT_EQ(mark->text(), L"A");
    EXPECT_EQ(mark->arrowKind(), 3);
    EXPECT_EQ(mark->viewDirection(), AcGeVector3d(4, -3, 0));
    EXPECT_TRUE(mark->displayFlags());
    OpenedObject<MoRcCutViewMark> original(mark_, AcDb::kForRead);
    ASSERT_TRUE(original);
    EXPECT_EQ(mark->startTextPosition(), original->startTextPosition());
    OpenedObject<MoRcCutViewScale> scale(idIn(database, scaleHandle_), AcDb::kForRead);
    ASSERT_TRUE(scale) << scale.status();
    EXPECT_EQ(scale->viewScale(), 0.5);
    EXPECT_STREQ(scale->textStringConst(), L"M");
  }

  AcDbObjectId mark_, scale_;
  AcDbHandle markHandle_, scaleHandle_;
};

TEST_F(LabelsFile, BothFormsReopenWithTheSameLabels) {
  build();
  for (const DrawingForm form : {DrawingForm::kDxf, DrawingForm::kBinary}) {
    SCOPED_TRACE(FormName(form));
    const std::string file = SavedFile(*db_, form);
    AcDbDatabase reopened(false);
    ReopenFile(reopened, file, form);
    acdbHostApplicationServices()->setWorkingDatabase(&reopened);
    expectSameLabels(reopened);
    EXPECT_EQ(SavedFile(reopened, form), file);
    acdbHostApplicationServices()->setWorkingDatabase(db_.get());
  }
}

TEST_F(LabelsFile, WithoutTheCutViewApplicationTheLabelsAreProxiesThatSaveBackUnchanged) {
  build();
  for (const DrawingForm form : {DrawingForm::kDxf, DrawingForm::kBinary}) {
    SCOPED_TRACE(FormName(form));
    const std::string file = SavedFile(*db_, form);
    std::string savedBack;
    {
      const CutViewApplicationMissing missing;
      AcDbDatabase reopened(false);
      ReopenFile(reopened, file, form);
      acdbHostApplicationServices()->setWorkingDatabase(&reopened);
      for (const auto& [handle, name] : {std::pair{markHandle_, L"MoRcCutViewMark"}, std::pair{scaleHandle_, L"MoRcCutViewScale"}}) {
        OpenedObject<AcDbProxyEntity> proxy(idIn(reopened, handle), AcDb::kForRead);
        ASSERT_TRUE(proxy) << proxy.status();
        EXPECT_STREQ(proxy->originalClassName(), name);
        EXPECT_EQ(proxy->proxyFlags(), 125);
      }
      // The proxies draw what the mark (its letter at both ends) and the label drew when the
      // drawing was saved.
      std::vector<std::wstring> texts;
      for (const cadhost::gi::DisplayItem& item : cadhost::gi::regenerate(&reopened).items) {
        if (item.kind == cadhost::gi::DisplayItem::Kind::kText) texts.push_back(item.text);
      }
      EXPECT_EQ(texts, (std::vector<std::wstring>{L"A", L"A", L"M 1:2"}));
      savedBack = SavedFile(reopened, form);
      acdbHostApplicationServices()->setWorkingDatabase(db_.get());
    }
    ExpectSavedBackAsWritten(savedBack, file, form);
    AcDbDatabase again(false);
    ReopenFile(again, savedBack, form);
    acdbHostApplicationServices()->setWorkingDatabase(&again);
    expectSameLabels(again);
    acdbHostApplicationServices()->setWorkingDatabase(db_.get());
  }
}

// A scale label whose text style names no text-style record (a record of another table, or
// one erased since) draws in the drawing's current text style, as one without a style does:
// DXF names no style for it, and the drawing saved in either form opens again and saves the
// same picture, byte for byte.
TEST_F(LabelsFile, ALabelWhoseStyleNamesNoTextStyleSavesTheSamePictureOnceReopened) {
  struct Case {
    const char* name;
    bool erasedStyle;
  };
  for (const Case& c : {Case{"a record of another table", false}, Case{"an erased text style", true}}) {
    SCOPED_TRACE(c.name);
    build();
    AcDbObjectId style = db_->layerZero();
    if (c.erasedStyle) {
      AcDbTextStyleTable* table = nullptr;
      ASSERT_EQ(db_->getTextStyleTable(table, AcDb::kForWrite), Acad::eOk);
      auto* record = new AcDbTextStyleTableRecord();
      record->setName(L"GONE");
      record->setObliquingAngle(0.5);
      ASSERT_EQ(table->add(style, record), Acad::eOk);
      table->close();
      ASSERT_EQ(record->erase(), Acad::eOk);
      record->close();
    }
    {
      OpenedObject<MoRcCutViewScale> scale(scale_, AcDb::kForWrite);
      ASSERT_TRUE(scale);
      ASSERT_EQ(scale->setTextStyle(style), Acad::eOk);
    }
    for (const DrawingForm form : {DrawingForm::kDxf, DrawingForm::kBinary}) {
      SCOPED_TRACE(FormName(form));
      const std::string file = SavedFile(*db_, form);
      AcDbDatabase reopened(false);
      ReopenFile(reopened, file, form);
      acdbHostApplicationServices()->setWorkingDatabase(&reopened);
      expectSameLabels(reopened);
      const std::string again = SavedFile(reopened, form);
      acdbHostApplicationServices()->setWorkingDatabase(db_.get());
      EXPECT_TRUE(again == file) << "opened again, the drawing saves another picture of the label";
    }
  }
}

// A group the mark's record does not hold, between its header and its first id: the drawing
// file reads the mark without it, keeps it and writes it back.
TEST_F(LabelsFile, DxfDrawingFileKeepsAGroupTheMarkDoesNotRead) {
  build();
  const std::string file = SavedFile(*db_, DrawingForm::kDxf);
  const std::string marker = "100\nMoRcCutViewMark\n";
  std::size_t at = file.find(marker);
  ASSERT_NE(at, std::string::npos);
  at += marker.size();
  // Past the two header groups (four lines): the code line of the first header group, as
  // the writer formats codes, gives the foreign group's form.
  std::size_t lineEnd = file.find('\n', at);
  const std::string codeLine = file.substr(at, lineEnd - at);
  for (int line = 0; line < 4; ++line) at = file.find('\n', at) + 1;
  const std::string foreignCode = std::string(codeLine.size() - 2, ' ') + "71";
  const std::string foreign = foreignCode + "\n7\n";
  std::string withForeign = file;
  withForeign.insert(at, foreign);

  AcDbDatabase reopened(false);
  ReopenFile(reopened, withForeign, DrawingForm::kDxf);
  acdbHostApplicationServices()->setWorkingDatabase(&reopened);
  expectSameLabels(reopened);
  const std::string savedBack = SavedFile(reopened, DrawingForm::kDxf);
  acdbHostApplicationServices()->setWorkingDatabase(db_.get());
  EXPECT_NE(savedBack.find("\n" + foreign), std::string::npos);
}

// A little-endian integer of `size` bytes, as the binary form files it.
std::string FiledInteger(std::uint64_t value, std::size_t size) {
  std::string bytes;
  for (std::size_t i = 0; i < size; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
  return bytes;
}

// A name as the binary form files it: UInt32 length, then UTF-16 units.
std::string FiledName(const std::string& name) {
  std::string bytes = FiledInteger(name.size(), 4);
  for (const char c : name) {
    bytes += c;
    bytes += '\0';
  }
  return bytes;
}

// The DXF text without the LTYPE record of that name.
std::string WithoutLinetype(const std::string& dxf, const std::string& name) {
  const std::size_t named = dxf.find("\n  2\n" + name + "\n", dxf.find("\nLTYPE\n"));
  const std::size_t begin = dxf.rfind("  0\nLTYPE\n", named);
  const std::size_t end = dxf.find("  0\n", named);
  if (named == std::string::npos || begin == std::string::npos || end == std::string::npos) return dxf;
  return dxf.substr(0, begin) + dxf.substr(end);
}

// A drawing whose linetype table holds CONTINUOUS only once the file is read whole, after the
// mark's record was read: a binary drawing whose linetype table's list names, in place of
// CONTINUOUS, a handle no record holds or a record of another table (the reader puts the record
// back at the list's end), or a DXF drawing without BYLAYER and CONTINUOUS (the reader completes
// it). The mark draws its cut line in CONTINUOUS as the drawing holds it then, as it draws once
// the DXF saved from it is opened again: saved again, that DXF is the same bytes.
TEST_F(LabelsFile, AMarkReadBeforeItsLinetypeJoinsItsTableDrawsIt) {
  build();
  struct Case {
    const char* name;
    DrawingForm form;
    std::uint64_t entry;  // what the binary list names in place of CONTINUOUS
  };
  const Case cases[] = {
      {"a handle no record holds in the binary list", DrawingForm::kBinary, 0xFFFFFFFE0D},
      {"a layer in the binary list", DrawingForm::kBinary, db_->layerZero().handle().value()},
      {"a DXF drawing completed", DrawingForm::kDxf, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string bytes = SavedFile(*db_, c.form);
    AcDbDatabase opened;
    if (c.form == DrawingForm::kDxf) {
      bytes = WithoutLinetype(WithoutLinetype(bytes, "BYLAYER"), "CONTINUOUS");
      ReopenFile(opened, bytes, c.form);
    } else {
      // The table's record: its class name, owner, the list's count, then the list.
      const std::string tableClass = FiledName("AcDbLinetypeTable");
      const auto table = bytes.rfind(tableClass);
      ASSERT_NE(table, std::string::npos);
      const auto entry = bytes.find(FiledInteger(continuousId_.handle().value(), 8), table + tableClass.size() + 12);
      ASSERT_NE(entry, std::string::npos) << "the list's entry";
      bytes.replace(entry, 8, FiledInteger(c.entry, 8));
      AcDbDatabase read(/*buildDefaultDrawing=*/false);
      std::wstring error;
      ASSERT_EQ(cadhost::db::file::detail::readBinaryDrawingUnverified(bytes, read, error), Acad::eOk)
          << std::string(error.begin(), error.end());
      AcDbDrawingFileAccess::replaceContents(opened, read);
    }
    acdbHostApplicationServices()->setWorkingDatabase(&opened);
    const std::string dxf = SavedFile(opened, DrawingForm::kDxf);
    AcDbDatabase again(false);
    ReopenFile(again, dxf, DrawingForm::kDxf);
    acdbHostApplicationServices()->setWorkingDatabase(&again);
    EXPECT_TRUE(SavedFile(again, DrawingForm::kDxf) == dxf) << "opened again, the drawing saves another picture of the mark";
    acdbHostApplicationServices()->setWorkingDatabase(db_.get());
  }
}

}  // namespace
}  // namespace cut_view_labels_file_test
