// Values read from a file are checked against what their field can hold: an enumeration's
// values (polyline types, text modes, line weight, visibility, curve type), a spline's
// degree, its counts and weights. A value outside refuses the record (DWG: eFilerError and
// the entity unchanged; DXF: the status with a message naming the group); the setters refuse
// the same values, so what memory holds always files back.
#include <algorithm>
#include <cstring>
#include <optional>
#include <functional>
#include <variant>

#include "EntityTestSupport.h"
#include "gi/AcDbLineWeight.h"
#include "rx/AcRxClass.h"

namespace {

// Both modes are moved off left and baseline so that the DXF output carries groups 72 and 73,
// which the DXF cases look up and change. The caller owns the new entity, as with the other makers
// here.
AcDbText* alignedText() {
  auto* text = new AcDbText(AcGePoint3d(1, 2, 0), L"A", AcDbObjectId(), 2.5);
  text->setHorizontalMode(AcDb::kTextCenter);
  text->setVerticalMode(AcDb::kTextVertMid);
  text->setAlignmentPoint(AcGePoint3d(5, 2, 0));
  return text;
}

AcGePoint3dArray threePoints() {
  AcGePoint3dArray points;
  points.append(AcGePoint3d(0, 0, 0));
  points.append(AcGePoint3d(3, 0, 0));
  points.append(AcGePoint3d(3, 4, 1));
  return points;
}

// The counts agree with each other: 4 control points and degree 3 need 4 + 3 + 1 = 8 knots, and
// there is one weight per control point. The DXF cases break one of these counts at a time, so a
// change here must be carried into their numbers. Weights other than 1 go with the rational flag,
// which puts group 41 in the output.
AcDbSpline* rationalSpline() {
  AcGePoint3dArray controls = threePoints();
  controls.append(AcGePoint3d(5, 5, 0));
  AcGeDoubleArray knots, weights;
  for (double k : {0.0, 0.0, 0.0, 0.0, 1.0, 1.0, 1.0, 1.0}) knots.append(k);
  for (double w : {1.0, 0.5, 0.5, 1.0}) weights.append(w);
  return new AcDbSpline(3, Adesk::kTrue, Adesk::kFalse, Adesk::kFalse, controls, knots, weights);
}

// A line with every common property that has a DXF group off its default.
AcDbLine* styledLine() {
  auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0));
  line->setLineWeight(AcDb::kLnWt025);
  line->setVisibility(AcDb::kInvisible);
  return line;
}

// Both makers use a curve type other than the simple one, so that group 75 is present in the DXF
// output for the curve type cases to change.
AcDb2dPolyline* splinePolyline2d() { return new AcDb2dPolyline(AcDb::k2dCubicSplinePoly, threePoints()); }
AcDb3dPolyline* splinePolyline3d() { return new AcDb3dPolyline(AcDb::k3dQuadSplinePoly, threePoints()); }

// The DWG items of the entity part (owner, layer, linetype, colour, scale, weight,
// visibility) come first; a subclass's own start at index 7.
constexpr std::size_t kWeightItem = 5, kVisibilityItem = 6, kFirstOwnItem = 7;

struct DwgCase {
  const char* name;
  std::function<AcDbEntity*()> make;
  std::size_t item;  // an Int16 item of the entity's DWG fields
  Adesk::Int16 refused;
  Adesk::Int16 accepted;
};

// Most rows pair the first number outside a type with the nearest one inside it, such as 6 and 5
// for the horizontal mode. Line weight 7 is different: it lies between the accepted -3 and 211, so
// a plain range check would let it through. The accepted degrees 1 and 25 do not match the
// spline's 4 control points and 8 knots, so those rows rely on the DWG read testing the degree by
// its range alone.
const DwgCase kDwgCases[] = {
    {"2d polyline type", [] { return splinePolyline2d(); }, kFirstOwnItem, 4, 1},
    {"2d polyline type below", [] { return splinePolyline2d(); }, kFirstOwnItem, -1, 0},
    {"3d polyline type", [] { return splinePolyline3d(); }, kFirstOwnItem, 3, 2},
    {"text horizontal mode", [] { return alignedText(); }, kFirstOwnItem + 10, 6, 5},
    {"text vertical mode", [] { return alignedText(); }, kFirstOwnItem + 11, 4, 3},
    {"line weight", [] { return styledLine(); }, kWeightItem, 7, 211},
    {"line weight below the defaults", [] { return styledLine(); }, kWeightItem, -4, -3},
    {"visibility", [] { return styledLine(); }, kVisibilityItem, 2, 0},
    {"spline degree 0", [] { return rationalSpline(); }, kFirstOwnItem, 0, 1},
    {"spline degree 26", [] { return rationalSpline(); }, kFirstOwnItem, 26, 25},
};

class FiledValueChecksDwgTest : public EntityTest, public ::testing::WithParamInterface<DwgCase> {
 protected:
  // The entity's fields with one Int16 item replaced, read from a file filer into `copy`.
  Acad::ErrorStatus readPatched(const AcDbEntity& source, Adesk::Int16 value, AcDbEntity& copy) {
    // The record is written whole and patched afterwards because the setters would refuse the bad
    // value on a live entity.
    DwgMemoryFiler written;
    source.dwgOutFields(&written);
    const DwgItem& item = written.items().at(GetParam().item);
    // A non-fatal check is used since GoogleTest's ASSERT macros work only in functions returning
    // void, and this one returns a status.
    EXPECT_EQ(item.kind, DwgItemKind::Int16) << GetParam().name;
    std::vector<std::uint8_t> bytes = written.bytes();
    // Two bytes are overwritten in place, so the record keeps its length and every later item
    // stays at its offset. Copying with memcpy also avoids any demand on the alignment of the
    // offset.
    std::memcpy(bytes.data() + item.offset, &value, sizeof value);
    DwgMemoryFiler filer(AcDb::kFileFiler, db_.get());
    filer.assignBytes(bytes.data(), bytes.size());
    return copy.dwgInFields(&filer);
  }
};

TEST_P(FiledValueChecksDwgTest, AValueOutsideItsTypeRefusesTheRecord) {
  std::unique_ptr<AcDbEntity> source(GetParam().make());
  // The copy is made from the source's runtime class, so one test body serves every entity type in
  // the table. It starts with default values, which differ from the source's, so a partly applied
  // record would show.
  std::unique_ptr<AcDbEntity> copy(AcDbEntity::cast(source->isA()->create()));
  const std::vector<std::uint8_t> before = dwgBytes(*copy);
  EXPECT_EQ(readPatched(*source, GetParam().refused, *copy), Acad::eFilerError);
  EXPECT_EQ(dwgBytes(*copy), before) << "a refused record changes nothing";
  // The same copy is read into again, which shows that a refusal leaves the entity able to take a
  // good record. It also proves that the refusal came from the patched value and not from the rest
  // of the record.
  EXPECT_EQ(readPatched(*source, GetParam().accepted, *copy), Acad::eOk) << "the last value of the type is taken";
}

INSTANTIATE_TEST_SUITE_P(Fields, FiledValueChecksDwgTest, ::testing::ValuesIn(kDwgCases),
                         [](const ::testing::TestParamInfo<DwgCase>& info) {
                           std::string name = info.param.name;
                           // GoogleTest allows only letters, digits and underscores in a parameter
                           // name, and the names must be unique within the suite. "2d polyline
                           // type" becomes "2d_polyline_type".
                           std::replace(name.begin(), name.end(), ' ', '_');
                           return name;
                         });

struct DxfCase {
  const char* name;
  std::function<AcDbEntity*()> make;
  int code;                        // the group changed (its first occurrence)
  std::optional<std::int64_t> value;  // its new value; none: the group is dropped
  Acad::ErrorStatus expected;
  const wchar_t* message;          // part of the filer's message
};

// A value outside its type gives eFilerError, while a count that disagrees with the groups present
// gives eBadDxfNumberList. The spline has 8 knots, 4 control points and no fit points, so the
// counts 9, 3 and 1 are each off by one. Group 75 holds DXF's own curve type numbers and not the
// enumeration's, which is why 1 is refused there for a 3d polyline.
const DxfCase kDxfCases[] = {
    {"text horizontal mode", [] { return alignedText(); }, 72, 6, Acad::eFilerError, L"horizontal mode (group 72)"},
    {"text vertical mode", [] { return alignedText(); }, 73, -1, Acad::eFilerError, L"vertical mode (group 73)"},
    {"2d polyline curve type", [] { return splinePolyline2d(); }, 75, 7, Acad::eFilerError, L"curve type (group 75)"},
    {"3d polyline curve type", [] { return splinePolyline3d(); }, 75, 1, Acad::eFilerError, L"curve type (group 75)"},
    {"line weight", [] { return styledLine(); }, 370, 7, Acad::eFilerError, L"line weight (group 370)"},
    {"visibility", [] { return styledLine(); }, 60, 2, Acad::eFilerError, L"visibility (group 60)"},
    {"spline degree", [] { return rationalSpline(); }, 71, 26, Acad::eFilerError, L"degree (group 71)"},
    {"spline knot count", [] { return rationalSpline(); }, 72, 9, Acad::eBadDxfNumberList, L"(group 72)"},
    {"spline control point count", [] { return rationalSpline(); }, 73, 3, Acad::eBadDxfNumberList, L"(group 73)"},
    {"spline fit point count", [] { return rationalSpline(); }, 74, 1, Acad::eBadDxfNumberList, L"(group 74)"},
    {"polyline vertex count",
     [] {
       // Two vertices are stored, so a group 90 of 3 announces one more than the record holds.
       auto* pline = new AcDbPolyline();
       pline->addVertexAt(0, AcGePoint2d(0, 0));
       pline->addVertexAt(1, AcGePoint2d(2, 0));
       return pline;
     },
     90, 3, Acad::eBadDxfNumberList, L"(group 90)"},
    {"spline weight missing", [] { return rationalSpline(); }, 41, std::nullopt, Acad::eBadDxfNumberList,
     L"weights (group 41)"},
};

class FiledValueChecksDxfTest : public EntityTest, public ::testing::WithParamInterface<DxfCase> {};

TEST_P(FiledValueChecksDxfTest, AValueOutsideItsTypeRefusesTheRecordNamingTheGroup) {
  const DxfCase& c = GetParam();
  std::unique_ptr<AcDbEntity> source(c.make());
  std::vector<DxfPair> pairs = dxfPairs(*source);
  // Only the first match is changed. For the weights this drops one of four group 41 entries,
  // leaving three weights for four control points.
  const auto found = std::find_if(pairs.begin(), pairs.end(), [&](const DxfPair& p) { return p.code == c.code; });
  // This must stop the test, because the iterator is dereferenced or erased next and end() allows
  // neither.
  ASSERT_NE(found, pairs.end()) << c.name << ": the source writes the group";
  if (c.value) {
    found->value = *c.value;
  } else {
    pairs.erase(found);
  }
  DxfMemoryFiler filer(AcDb::kFileFiler, db_.get());
  for (const DxfPair& pair : pairs) ASSERT_EQ(filer.appendPair(pair), Acad::eOk);
  std::unique_ptr<AcDbEntity> copy(AcDbEntity::cast(source->isA()->create()));
  EXPECT_EQ(copy->dxfInFields(&filer), c.expected) << c.name;
  // Searching for a part of the message leaves its remaining wording free to change, as long as
  // the field and group are named.
  EXPECT_NE(std::wstring(filer.errorMessage()).find(c.message), std::wstring::npos) << filer.errorMessage();
}

INSTANTIATE_TEST_SUITE_P(Groups, FiledValueChecksDxfTest, ::testing::ValuesIn(kDxfCases),
                         [](const ::testing::TestParamInfo<DxfCase>& info) {
                           std::string name = info.param.name;
                           std::replace(name.begin(), name.end(), ' ', '_');
                           return name;
                         });

using FiledValueSettersTest = EntityTest;

TEST_F(FiledValueSettersTest, SettersRefuseWhatAFileMayNotHold) {
  AcDbLine line;
  AcDbText text;
  AcDb2dPolyline polyline2d;
  AcDb3dPolyline polyline3d;
  AcDbSpline spline;
  struct Case {
    const char* name;
    std::function<Acad::ErrorStatus()> set;
    Acad::ErrorStatus expected;
  };
  // The rows run in order on the shared objects above, and the checks after the loop read the
  // state they leave. Where a field has both a refused and an accepted row, the accepted one comes
  // last, so line weight, horizontal mode and degree end on the accepted value. The casts make
  // enumeration values that have no name, which the setters' parameter types would otherwise rule
  // out.
  const Case cases[] = {
      {"line weight 7", [&] { return line.setLineWeight(7); }, Acad::eInvalidInput},
      {"line weight by default", [&] { return line.setLineWeight(AcDb::kLnWtByLwDefault); }, Acad::eOk},
      {"visibility 2", [&] { return line.setVisibility(static_cast<AcDb::Visibility>(2)); }, Acad::eInvalidInput},
      {"horizontal mode 6",
       [&] { return text.setHorizontalMode(static_cast<AcDb::TextHorzMode>(6)); }, Acad::eInvalidInput},
      {"horizontal mode fit", [&] { return text.setHorizontalMode(AcDb::kTextFit); }, Acad::eOk},
      {"vertical mode 4", [&] { return text.setVerticalMode(static_cast<AcDb::TextVertMode>(4)); }, Acad::eInvalidInput},
      {"2d polyline type 4",
       [&] { return polyline2d.setPolyType(static_cast<AcDb::Poly2dType>(4)); }, Acad::eInvalidInput},
      {"3d polyline type 3",
       [&] { return polyline3d.setPolyType(static_cast<AcDb::Poly3dType>(3)); }, Acad::eInvalidInput},
      {"spline degree 0",
       [&] { return spline.setFitData(threePoints(), 0, 0.0, AcGeVector3d(), AcGeVector3d()); }, Acad::eInvalidInput},
      {"spline degree 25",
       [&] { return spline.setFitData(threePoints(), 25, 0.0, AcGeVector3d(), AcGeVector3d()); }, Acad::eOk},
  };
  for (const Case& c : cases) EXPECT_EQ(c.set(), c.expected) << c.name;
  EXPECT_EQ(line.lineWeight(), AcDb::kLnWtByLwDefault);
  // Visibility, vertical mode and the 2d polyline type had only refused calls, so they must still
  // hold their defaults.
  EXPECT_EQ(line.visibility(), AcDb::kVisible);
  EXPECT_EQ(text.horizontalMode(), AcDb::kTextFit);
  EXPECT_EQ(text.verticalMode(), AcDb::kTextBase);
  EXPECT_EQ(polyline2d.polyType(), AcDb::k2dSimplePoly);
  EXPECT_EQ(spline.degree(), 25);
}

// The type goes out as a group 75 number and must be mapped back to the enumeration on reading, so
// this fails if the two directions disagree.
TEST_F(FiledValueSettersTest, ASplinePolylineOfThreeDimensionsKeepsItsTypeThroughDxf) {
  std::unique_ptr<AcDb3dPolyline> source(splinePolyline3d());
  std::unique_ptr<AcDbEntity> copy = dxfCopy(*source, db_.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(AcDb3dPolyline::cast(copy.get())->polyType(), AcDb::k3dQuadSplinePoly);
}

}  // namespace
