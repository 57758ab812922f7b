// Records of host entities whose text alignment or polyline type names no value of its kind
// (found by fuzz/fuzz_record_filers) are refused by the entity's reader as damaged; the entity
// keeps the mode it had and writes again (under the sanitizer a mode outside its kind would
// stop the test there).
#include <functional>
#include <sstream>
#include <string>

#include "EntityTestSupport.h"
#include "db/filer/DxfText.h"
#include "rx/AcRxClass.h"

namespace {

enum class Form { kDwg, kDxf };

struct DamagedRecordCase {
  const char* name;
  const wchar_t* className;
  Form form;
  std::string record;      // DWG: the field bytes; DXF: the groups as text
  const wchar_t* message;  // DXF: a part of the filer's message
  std::function<int(const AcDbEntity&)> mode;  // the mode the record damages
};

std::string zeros(std::size_t count) { return std::string(count, '\0'); }
std::string int16(Adesk::Int16 value) {
  return {static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF)};
}
// The DWG entity part: null owner, layer and linetype (8 bytes each), colour 0, linetype
// scale 0.0, line weight 0, visibility 0.
std::string entityPart() { return zeros(8 + 8 + 8 + 2 + 8 + 2 + 2); }
// A text's DWG fields before its alignments: position, alignment point and normal (3 doubles
// each), thickness, height, rotation, width factor, oblique, an empty string (UInt32 0), a
// null style.
std::string textFieldsBeforeAlignments() { return zeros(3 * 24 + 5 * 8 + 4 + 8); }
int polyline2dType(const AcDbEntity& e) { return AcDb2dPolyline::cast(&e)->polyType(); }
int polyline3dType(const AcDbEntity& e) { return AcDb3dPolyline::cast(&e)->polyType(); }
int horizontalMode(const AcDbEntity& e) { return AcDbText::cast(&e)->horizontalMode(); }
int verticalMode(const AcDbEntity& e) { return AcDbText::cast(&e)->verticalMode(); }

std::string dxfText(const std::string& alignments) {
  return "100\nAcDbEntity\n  8\n0\n100\nAcDbText\n 10\n0.0\n 20\n0.0\n 30\n0.0\n 40\n2.5\n  1\nx\n" + alignments;
}

const DamagedRecordCase kDamagedRecords[] = {
    // type Int16, closed Bool, normal, elevation, thickness, two widths, no vertices (UInt32 0)
    {"Polyline2dType248", L"AcDb2dPolyline", Form::kDwg, entityPart() + int16(248) + zeros(1 + 24 + 4 * 8 + 4), nullptr,
     polyline2dType},
    // type Int16, closed Bool, no vertices (UInt32 0)
    {"Polyline3dType255", L"AcDb3dPolyline", Form::kDwg, entityPart() + int16(255) + zeros(1 + 4), nullptr,
     polyline3dType},
    // horizontal, vertical, generation flags (Int16 each)
    {"TextHorizontalMode26880", L"AcDbText", Form::kDwg,
     entityPart() + textFieldsBeforeAlignments() + int16(0x6900) + int16(0) + int16(0), nullptr, horizontalMode},
    {"TextVerticalMode12288", L"AcDbText", Form::kDwg,
     entityPart() + textFieldsBeforeAlignments() + int16(0) + int16(0x3000) + int16(0), nullptr, verticalMode},
    {"DxfTextHorizontalMode9", L"AcDbText", Form::kDxf, dxfText(" 72\n9\n100\nAcDbText\n"),
     L"horizontal mode (group 72) cannot be 9", horizontalMode},
    {"DxfTextVerticalModeMinus1", L"AcDbText", Form::kDxf, dxfText("100\nAcDbText\n 73\n-1\n"),
     L"vertical mode (group 73) cannot be -1", verticalMode},
};

class DamagedRecordTest : public EntityTest, public ::testing::WithParamInterface<DamagedRecordCase> {};

TEST_P(DamagedRecordTest, IsRefusedAndTheEntityKeepsItsMode) {
  const DamagedRecordCase& c = GetParam();
  const AcRxClass* cls = acrxFindClass(c.className);
  ASSERT_NE(cls, nullptr);
  std::unique_ptr<AcDbEntity> entity(AcDbEntity::cast(cls->create()));
  ASSERT_NE(entity, nullptr);
  const int before = c.mode(*entity);

  if (c.form == Form::kDwg) {
    DwgMemoryFiler filer(AcDb::kFileFiler, db_.get());
    filer.assignBytes(c.record.data(), c.record.size());
    EXPECT_EQ(entity->dwgInFields(&filer), Acad::eFilerError);
  } else {
    DxfMemoryFiler filer(AcDb::kFileFiler, db_.get());
    std::istringstream groups(c.record);
    ASSERT_EQ(readDxfText(groups, filer, db_.get()), Acad::eOk);
    filer.rewindFiler();
    EXPECT_EQ(entity->dxfInFields(&filer), Acad::eFilerError);
    EXPECT_NE(std::wstring(filer.errorMessage()).find(c.message), std::wstring::npos) << filer.errorMessage();
  }
  EXPECT_EQ(c.mode(*entity), before);
  EXPECT_FALSE(dwgBytes(*entity).empty());
  EXPECT_FALSE(dxfPairs(*entity).empty());
}

INSTANTIATE_TEST_SUITE_P(Records, DamagedRecordTest, ::testing::ValuesIn(kDamagedRecords),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
