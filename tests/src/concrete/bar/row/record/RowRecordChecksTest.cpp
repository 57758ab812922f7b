// What the row's readers refuse beside its field list: a placed bar's part that was not read
// (its marker damaged or missing, or another subclass before the row's), sub-rows that cannot
// be right, and a path block holding a value that is not finite. Each is refused (eFilerError),
// in DXF with the reason as the filer's message; sound records of the same kind still read.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "RowRecordFixture.h"

namespace rowrecord_test {
namespace record_checks_test {

using Row = MoRcBarRowReference;

constexpr double kInfinity = std::numeric_limits<double>::infinity();

enum class PlacedBarPart { kSound, kMarkerRenamed, kMarkerLeftOut, kOtherSubclassAfter };

// The placed bar's part of an empty row as `part` leaves it, the row's marker, one row group
// and the embedded path.
DxfMemoryFiler RecordWithPlacedBarPart(PlacedBarPart part) {
  DxfMemoryFiler placed;
  MoRcBarRowReference base;
  base.MoRcBarReference::dxfOutFields(&placed);
  DxfMemoryFiler filer;
  for (const DxfPair& pair : placed.pairs()) {
    const auto* text = std::get_if<std::wstring>(&pair.value);
    const bool marker = pair.code == 100 && text != nullptr && *text == L"MoRcBarReference";
    if (marker && part == PlacedBarPart::kMarkerLeftOut) continue;
    filer.appendPair(marker && part == PlacedBarPart::kMarkerRenamed ? DxfPair{100, std::wstring(L"=MoRcBarReference")}
                                                                     : pair);
  }
  if (part == PlacedBarPart::kOtherSubclassAfter) filer.appendPair({100, std::wstring(L"SomeOtherSubclass")});
  filer.writeSubclassMarker(L"MoRcBarRowReference");
  filer.appendPair({42, 900.0});
  filer.writeEmbeddedObjectStart();
  AcDbPolyline().dxfOutFields(&filer);
  filer.rewindFiler();
  return filer;
}

TEST_F(RowRecord, DxfRecordWhosePlacedBarPartWasNotReadIsRefused) {
  struct Case {
    const char* what;
    PlacedBarPart part;
    Acad::ErrorStatus status;
  };
  const Case cases[] = {
      {"sound", PlacedBarPart::kSound, Acad::eOk},
      {"the placed bar's marker renamed", PlacedBarPart::kMarkerRenamed, Acad::eFilerError},
      {"the placed bar's marker left out", PlacedBarPart::kMarkerLeftOut, Acad::eFilerError},
      {"another subclass before the row's", PlacedBarPart::kOtherSubclassAfter, Acad::eFilerError},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DxfMemoryFiler in = RecordWithPlacedBarPart(c.part);
    Row row;
    EXPECT_EQ(row.dxfInFields(&in), c.status);
    if (c.status == Acad::eOk) {
      EXPECT_EQ(row.rowLength(), 900.0);
    } else {
      EXPECT_NE(std::wstring(in.errorMessage()).find(L"placed bar's part"), std::wstring::npos);
    }
  }
}

// A count of intervals is never below 0, and a sub-row of intervals has a spacing above 0;
// the checks take both forms alike.
TEST_F(RowRecord, SubRowsThatCannotBeRightAreRefusedInBothForms) {
  struct Case {
    const char* what;
    std::vector<double> subRows;
    Acad::ErrorStatus status;
  };
  const Case cases[] = {
      {"sound", {3.0, 100.0, 2.0, 150.0}, Acad::eOk},
      {"a fraction of an interval", {2.5, 100.0}, Acad::eOk},
      {"a sub-row of no intervals", {0.0, 0.0, 2.0, 150.0}, Acad::eOk},
      {"ten million intervals", {1e7, 1.0}, Acad::eOk},
      {"a count of -5 with spacing 0", {3.0, 100.0, -5.0, 0.0}, Acad::eFilerError},
      {"a count of -5", {-5.0, 100.0}, Acad::eFilerError},
      {"intervals of spacing 0", {4.0, 0.0}, Acad::eFilerError},
      {"a negative spacing", {2.0, -100.0}, Acad::eFilerError},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RowFields fields;
    fields.subRows = c.subRows;
    {
      SCOPED_TRACE("DWG");
      DwgMemoryFiler in;
      WriteDwgRecord(in, fields);
      in.rewind();
      Row row;
      EXPECT_EQ(row.dwgInFields(&in), c.status);
    }
    {
      SCOPED_TRACE("DXF");
      DxfMemoryFiler in;
      WriteDxfRecord(in, fields);
      in.rewindFiler();
      Row row;
      EXPECT_EQ(row.dxfInFields(&in), c.status);
      if (c.status != Acad::eOk) {
        EXPECT_NE(std::wstring(in.errorMessage()).find(L"groups 40"), std::wstring::npos);
      }
    }
  }
}

// The DWG reader's own values are checked by the file's filer; the sub-rows and the path block
// read through a filer that does not check them are checked by the row.
TEST_F(RowRecord, DwgValuesThatAreNotFiniteAreRefused) {
  struct Case {
    const char* what;
    RowFields fields;
  };
  RowFields spacing;
  spacing.subRows = {3.0, kInfinity};
  RowFields count;
  count.subRows = {std::numeric_limits<double>::quiet_NaN(), 100.0};
  RowFields vertex;
  vertex.path[1].x = kInfinity;
  RowFields bulge;
  bulge.path[0].z = std::numeric_limits<double>::quiet_NaN();
  const Case cases[] = {
      {"a spacing", spacing}, {"a count", count}, {"a path vertex", vertex}, {"a path bulge", bulge}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DwgMemoryFiler in;
    WriteDwgRecord(in, c.fields);
    in.rewind();
    Row row;
    EXPECT_EQ(row.dwgInFields(&in), Acad::eFilerError);
  }
}

}  // namespace record_checks_test
}  // namespace rowrecord_test
