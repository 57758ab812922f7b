// Guide curves set the way the row's callers set them, written and read back in both record
// forms: a closed 3-D track comes back open with its first point repeated, and a 2-D polyline
// that a row switched to 3-D curves still holds is filed by its vertices rather than lost.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "RowVarFixture.h"

namespace rowvar_test {
namespace set_curves_record_test {

using Row = MoRcBarRowVarReference;

enum class Form { kDwg, kDxf };

std::unique_ptr<Row> ReadBack(const Row& row, Form form) {
  auto copy = std::make_unique<Row>();
  if (form == Form::kDwg) {
    DwgMemoryFiler filer;
    EXPECT_EQ(row.dwgOutFields(&filer), Acad::eOk);
    filer.rewind();
    EXPECT_EQ(copy->dwgInFields(&filer), Acad::eOk);
  } else {
    DxfMemoryFiler filer;
    EXPECT_EQ(row.dxfOutFields(&filer), Acad::eOk);
    filer.rewindFiler();
    EXPECT_EQ(copy->dxfInFields(&filer), Acad::eOk);
  }
  return copy;
}

Acad::ErrorStatus SetCurves(Row& row, const std::vector<const AcDbCurve*>& curves,
                            const std::vector<Adesk::Int32>& codes, bool threeD) {
  AcDbVoidPtrArray entries;
  for (const AcDbCurve* curve : curves) entries.append(const_cast<AcDbCurve*>(curve));
  AcArray<Adesk::Int32> codeList;
  for (const Adesk::Int32 code : codes) codeList.append(code);
  return row.setBarShapes(entries, codeList, threeD);
}

TEST_F(RowVar, TracksSetOnTheRowReadBackOpenWithAClosedTracksFirstPointRepeated) {
  const Entry square{0, {{0, 0, 0}, {0, 500, 10}, {-40, 500, 20}, {-40, 0, 30}}, true};
  const Entry open{1, {{0, 0, 5}, {1000, 200, 5}}, false};
  const std::unique_ptr<AcDbCurve> squareCurve = CurveOf(square, 1);
  const std::unique_ptr<AcDbCurve> openCurve = CurveOf(open, 1);
  for (const Form form : {Form::kDwg, Form::kDxf}) {
    SCOPED_TRACE(form == Form::kDwg ? "DWG" : "DXF");
    auto row = newVarRow();
    ASSERT_EQ(SetCurves(*row, {squareCurve.get(), openCurve.get()}, {0, 1}, true), Acad::eOk);

    // Every closed entry (the square and the filler copied from it) comes back open with its
    // first point once more at the end.
    Guides expected = GuidesOf(*row);
    for (std::vector<Entry>* list : {&expected.first, &expected.second}) {
      for (Entry& entry : *list) {
        if (!entry.closed) continue;
        entry.points.push_back(entry.points.front());
        entry.closed = false;
      }
    }
    const Guides readBack = GuidesOf(*ReadBack(*row, form));
    EXPECT_EQ(readBack, expected);
    Entry opened = square;
    opened.points.push_back(square.points.front());
    opened.closed = false;
    ASSERT_FALSE(readBack.first.empty());
    EXPECT_EQ(readBack.first[0], opened);
  }
}

TEST_F(RowVar, APlanePolylineAmongTracksIsFiledByItsVertices) {
  const Entry boundary{0, {{0, 0, 0}, {0, 500, 0}}, false};
  const Entry track{1, {{1000, 0, 5}, {1000, 500, 50}}, false};
  const std::unique_ptr<AcDbCurve> boundaryCurve = CurveOf(boundary, 0);
  const std::unique_ptr<AcDbCurve> trackCurve = CurveOf(track, 1);
  for (const Form form : {Form::kDwg, Form::kDxf}) {
    SCOPED_TRACE(form == Form::kDwg ? "DWG" : "DXF");
    auto row = newVarRow();
    // The 2-D boundary comes first, so the row holds it as a 2-D polyline before the track
    // switches it to 3-D curves.
    ASSERT_EQ(SetCurves(*row, {boundaryCurve.get(), trackCurve.get()}, {0, 1}, false), Acad::eOk);
    ASSERT_EQ(row->shapeVersion(), 1);
    ASSERT_NE(AcDbPolyline::cast(static_cast<const AcDbCurve*>(row->firstCurves()[0])), nullptr);

    const std::unique_ptr<Row> copy = ReadBack(*row, form);
    ASSERT_EQ(copy->firstCurves().length(), 2);
    const Entry first = EntryOf(static_cast<const AcDbCurve*>(copy->firstCurves()[0]), copy->firstCodes()[0]);
    EXPECT_EQ(first, boundary) << "the plane polyline's vertices as a track";
    const Entry second = EntryOf(static_cast<const AcDbCurve*>(copy->secondCurves()[1]), copy->secondCodes()[1]);
    EXPECT_EQ(second, track);
  }
}

}  // namespace set_curves_record_test
}  // namespace rowvar_test
