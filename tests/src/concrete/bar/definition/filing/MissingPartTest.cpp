// A drawing's DXF record of a bar definition whose subclass marker MoRcBarDefinition is damaged
// or missing: one left out or under another code is put in by the drawing reader and the record
// reads as it was written; one of another name leaves no part of the definition to read, and
// the record is refused with its handle (read as it stood, the definition would have diameter
// 0 and be saved with end lengths that no reader takes back).
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "db/AcDbDatabase.h"
#include "db/file/DrawingFiles.h"
#include "support/ConcreteDrawing.h"

namespace {

using concrete_test::ConcreteDrawing;

std::string DxfOf(AcDbDatabase& db) {
  std::ostringstream out;
  EXPECT_EQ(db.dxfOut(out), Acad::eOk) << acdbLastDrawingFileError();
  return out.str();
}

std::string BinaryOf(AcDbDatabase& db) {
  std::ostringstream out;
  EXPECT_EQ(db.saveAs(out), Acad::eOk) << acdbLastDrawingFileError();
  return out.str();
}

// Saved in each form, opened again and saved again: the same bytes.
void ExpectSavesIntoWhatOpens(AcDbDatabase& db) {
  for (const bool dxf : {true, false}) {
    SCOPED_TRACE(dxf ? "DXF" : "binary");
    const std::string first = dxf ? DxfOf(db) : BinaryOf(db);
    AcDbDatabase again;
    std::istringstream in(first);
    ASSERT_EQ(dxf ? again.dxfIn(in, L"saved.dxf") : again.readDwgFile(in, L"saved.dwg"), Acad::eOk)
        << acdbLastDrawingFileError();
    EXPECT_TRUE((dxf ? DxfOf(again) : BinaryOf(again)) == first) << "saved again, other bytes";
  }
}

bool AnyWarningHolds(const std::wstring& part) {
  for (const std::wstring& warning : acdbLastDrawingFileWarnings()) {
    if (warning.find(part) != std::wstring::npos) return true;
  }
  return false;
}

enum class Definition { kPlain, kBase };

struct MarkerCase {
  const char* name;
  Definition definition;
  const char* damaged;  // what stands in place of the marker
  bool opens;           // else refused
};

const MarkerCase kMarkerCases[] = {
    {"OfAnotherName", Definition::kPlain, "100\nMoRcBarDefinitXon\n", false},
    {"OfABaseOfAnotherName", Definition::kBase, "100\nMoRcBarDefinitXon\n", false},
    {"UnderAnotherCode", Definition::kPlain, "  1\nMoRcBarDefinition\n", true},
    {"LeftOut", Definition::kPlain, "", true},
    {"LeftOutOfABase", Definition::kBase, "", true},
};

class BarDefinitionMarkerTest : public ConcreteDrawing, public ::testing::WithParamInterface<MarkerCase> {};

TEST_P(BarDefinitionMarkerTest, IsPutInOrTheRecordIsRefused) {
  const MarkerCase& c = GetParam();
  AcDbObjectIdArray members;
  const AcDbObjectId id = c.definition == Definition::kPlain ? addDefinition(1) : addBaseDefinition(2, {3}, members);
  std::string text = DxfOf(*db_);
  const std::wstring handle = id.handle().text();
  const std::string record = "  5\n" + std::string(handle.begin(), handle.end()) + "\n";
  const auto recordAt = text.find(record);
  ASSERT_NE(recordAt, std::string::npos);
  const std::string marker = "100\nMoRcBarDefinition\n";
  const auto markerAt = text.find(marker, recordAt);
  ASSERT_NE(markerAt, std::string::npos);
  text.replace(markerAt, marker.size(), c.damaged);

  AcDbDatabase opened;
  std::istringstream in(text);
  const Acad::ErrorStatus status = opened.dxfIn(in, L"damaged.dxf");
  if (!c.opens) {
    EXPECT_NE(status, Acad::eOk);
    const std::wstring error = acdbLastDrawingFileError();
    EXPECT_NE(error.find(L"(handle " + handle + L")"), std::wstring::npos) << error;
    EXPECT_NE(error.find(L"lacks the bar definition's own groups"), std::wstring::npos) << error;
    return;
  }
  ASSERT_EQ(status, Acad::eOk) << acdbLastDrawingFileError();
  EXPECT_TRUE(AnyWarningHolds(L"the subclass marker MoRcBarDefinition is missing"));
  EXPECT_TRUE(DxfOf(opened) == DxfOf(*db_)) << "the record reads as it was written";
  ExpectSavesIntoWhatOpens(opened);
}

INSTANTIATE_TEST_SUITE_P(Cases, BarDefinitionMarkerTest, ::testing::ValuesIn(kMarkerCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
