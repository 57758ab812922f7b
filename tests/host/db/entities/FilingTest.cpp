// DWG and DXF round trips of every entity class (one table), the real DXF group codes of
// the common entities, ids filed through the filer's id operations, and create() by name.
#include <algorithm>
#include <cmath>
#include <functional>
#include <variant>

#include "EntityTestSupport.h"
#include "db/AcDbSymbolTables.h"
#include "rx/AcRxClass.h"

namespace {

struct EntityCase {
  const char* name;
  std::function<AcDbEntity*()> make;
};

// After the point, the arguments are bulge, start width and end width. The vertices differ in
// widths and bulges, so no single constant width can stand for them. Closing, elevation and a
// downward normal bring in the remaining optional fields.
AcDbPolyline* widePolyline() {
  auto* pline = new AcDbPolyline();
  pline->addVertexAt(0, AcGePoint2d(0, 0), 0.5, 0.1, 0.2);
  pline->addVertexAt(1, AcGePoint2d(10, 0), 0.0, 0.3, 0.3);
  pline->addVertexAt(2, AcGePoint2d(10, 5), -1.0);
  pline->setClosed(Adesk::kTrue);
  pline->setElevation(2.5);
  pline->setNormal(AcGeVector3d(0, 0, -1));
  return pline;
}

// Each row runs through all the FilingTest cases, so a new entity class needs only one row here.
// Fields are set off their defaults where possible, because a field lost in filing would otherwise
// come back as its default and go unnoticed. Each call returns a new entity that the caller owns.
const EntityCase kCases[] = {
    {"line", [] { return new AcDbLine(AcGePoint3d(1, 2, 3), AcGePoint3d(4, 5, 6)); }},
    {"circle", [] { return new AcDbCircle(AcGePoint3d(1, 2, 3), AcGeVector3d(0, 1, 1), 2.5); }},
    {"arc", [] { return new AcDbArc(AcGePoint3d(1, 2, 0), AcGeVector3d(0, 0, -1), 3.0, 0.25, 2.0); }},
    {"ellipse", [] { return new AcDbEllipse(AcGePoint3d(1, 1, 0), AcGeVector3d::kZAxis, AcGeVector3d(4, 0, 0), 0.5, 0.5, 3.0); }},
    {"point", [] { return new AcDbPoint(AcGePoint3d(7, 8, 9)); }},
    {"solid", [] { return new AcDbSolid(AcGePoint3d(0, 0, 0), AcGePoint3d(2, 0, 0), AcGePoint3d(0, 1, 0), AcGePoint3d(2, 1, 0)); }},
    {"text",
     [] {
       // The accented letter and the %%c code must both come back as the same characters, since
       // strings are compared exactly after the round trip.
       auto* text = new AcDbText(AcGePoint3d(1, 2, 0), L"P\u00e4rt %%c12", AcDbObjectId(), 2.5, 0.5);
       text->setHorizontalMode(AcDb::kTextCenter);
       text->setVerticalMode(AcDb::kTextVertMid);
       text->setAlignmentPoint(AcGePoint3d(5, 2, 0));
       text->setWidthFactor(0.8);
       text->setOblique(0.1);
       return text;
     }},
    {"polyline", [] { return widePolyline(); }},
    {"2d polyline",
     [] {
       AcGePoint3dArray points;
       points.append(AcGePoint3d(0, 0, 0));
       points.append(AcGePoint3d(3, 0, 0));
       points.append(AcGePoint3d(3, 4, 0));
       // There is one bulge for each of the three vertices, and only the middle one is curved, so
       // a shift by one position would show.
       AcGeDoubleArray bulges;
       bulges.append(0.0);
       bulges.append(0.5);
       bulges.append(0.0);
       return new AcDb2dPolyline(AcDb::k2dSimplePoly, points, 1.5, Adesk::kTrue, 0.0, 0.0, &bulges);
     }},
    {"3d polyline",
     [] {
       AcGePoint3dArray points;
       points.append(AcGePoint3d(0, 0, 0));
       points.append(AcGePoint3d(1, 2, 3));
       points.append(AcGePoint3d(4, 5, 6));
       return new AcDb3dPolyline(AcDb::k3dSimplePoly, points, Adesk::kTrue);
     }},
    {"spline",
     [] {
       AcGePoint3dArray controls;
       controls.append(AcGePoint3d(0, 0, 0));
       controls.append(AcGePoint3d(1, 2, 0));
       controls.append(AcGePoint3d(3, 2, 0));
       controls.append(AcGePoint3d(4, 0, 0));
       AcGeDoubleArray knots, weights;
       for (double k : {0.0, 0.0, 0.0, 0.0, 1.0, 1.0, 1.0, 1.0}) knots.append(k);
       for (double w : {1.0, 0.5, 0.5, 1.0}) weights.append(w);
       return new AcDbSpline(3, Adesk::kTrue, Adesk::kFalse, Adesk::kFalse, controls, knots, weights);
     }},
};

// Same codes in the same order, values equal (reals and points within 1e-9).
void expectSamePairs(const std::vector<DxfPair>& actual, const std::vector<DxfPair>& expected) {
  // A fatal check here leaves only this helper, not the calling test. It has to come first because
  // the loop indexes both lists by the length of one.
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < actual.size(); ++i) {
    ASSERT_EQ(actual[i].code, expected[i].code) << "group " << i;
    if (const auto* real = std::get_if<double>(&expected[i].value)) {
      // The expected value decides which type is read. If the actual pair holds another type,
      // std::get throws and the test fails.
      EXPECT_NEAR(std::get<double>(actual[i].value), *real, 1e-9) << "code " << expected[i].code;
    } else if (const auto* point = std::get_if<AcGePoint3d>(&expected[i].value)) {
      expectNear(std::get<AcGePoint3d>(actual[i].value), *point);
    } else {
      // Strings, integers and other remaining types have no rounding, so they must match exactly.
      EXPECT_TRUE(actual[i] == expected[i]) << "code " << expected[i].code;
    }
  }
}

class FilingTest : public EntityTest, public ::testing::WithParamInterface<EntityCase> {};

TEST_P(FilingTest, DwgRoundTripKeepsEveryField) {
  std::unique_ptr<AcDbEntity> source(GetParam().make());
  std::unique_ptr<AcDbEntity> copy = dwgCopy(*source, db_.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->isA(), source->isA());
  // DWG stores the values in binary, so the comparison is byte for byte, with no tolerance. The
  // DXF test below allows one because reals there may pass through a conversion, such as radians
  // to degrees.
  EXPECT_EQ(dwgBytes(*copy), dwgBytes(*source));
}

TEST_P(FilingTest, DxfRoundTripKeepsEveryField) {
  std::unique_ptr<AcDbEntity> source(GetParam().make());
  std::unique_ptr<AcDbEntity> copy = dxfCopy(*source, db_.get());
  ASSERT_NE(copy, nullptr);
  expectSamePairs(dxfPairs(*copy), dxfPairs(*source));
}

TEST_P(FilingTest, TruncatedDwgStreamFailsAndLeavesTheEntity) {
  std::unique_ptr<AcDbEntity> source(GetParam().make());
  DwgMemoryFiler written;
  source->dwgOutFields(&written);
  DwgMemoryFiler filer;
  // Only the last byte is missing, so every item but the final one can still be read. A reader
  // that assigned members as it went would have changed almost all of them by then, so values have
  // to be held back until the whole record has been read.
  filer.assignBytes(written.bytes().data(), written.bytes().size() - 1);
  std::unique_ptr<AcDbEntity> copy(AcDbEntity::cast(source->isA()->create()));
  const std::vector<std::uint8_t> before = dwgBytes(*copy);
  EXPECT_NE(copy->dwgInFields(&filer), Acad::eOk);
  EXPECT_EQ(dwgBytes(*copy), before) << "a failed read changes nothing";
}

TEST_P(FilingTest, DxfWithoutItsSubclassMarkerIsABadSequence) {
  std::unique_ptr<AcDbEntity> source(GetParam().make());
  std::vector<DxfPair> pairs = dxfPairs(*source);
  DxfMemoryFiler filer;
  bool dropped = false;
  for (const DxfPair& pair : pairs) {
    // Drop the first subclass marker after the entity's own.
    if (pair.code == 100 && std::get<std::wstring>(pair.value) != L"AcDbEntity" && !dropped) {
      dropped = true;
      continue;
    }
    filer.appendPair(pair);
  }
  std::unique_ptr<AcDbEntity> copy(AcDbEntity::cast(source->isA()->create()));
  EXPECT_EQ(copy->dxfInFields(&filer), Acad::eBadDxfSequence);
}

INSTANTIATE_TEST_SUITE_P(Entities, FilingTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<EntityCase>& info) {
                           std::string name = info.param.name;
                           // GoogleTest accepts no spaces in parameter names, so "2d polyline" is
                           // listed as "2d_polyline".
                           for (char& c : name) {
                             if (c == ' ') c = '_';
                           }
                           return name;
                         });

// Values an entity keeps apart only when they differ from their defaults (a normal and a
// thickness, a polyline's widths) are kept as they were set: a -0.0 is not the default +0.0
// and files as -0.0, whichever other fields the entity has.
struct SignedZeroCase {
  const char* name;
  std::function<AcDbEntity*(double zero)> make;  // the entity with the zero in one such field
};

// Each maker is called once with -0.0 and once with 0.0, and must put the argument only in the
// field named, so that the sign is the sole difference between the two entities.
const SignedZeroCase kSignedZeroCases[] = {
    {"line thickness",
     [](double zero) {
       auto* line = new AcDbLine(AcGePoint3d(1, 2, 3), AcGePoint3d(4, 5, 6));
       line->setThickness(zero);
       return line;
     }},
    {"line normal",
     [](double zero) {
       auto* line = new AcDbLine(AcGePoint3d(1, 2, 3), AcGePoint3d(4, 5, 6));
       // The rest of the normal equals the default Z axis, so a comparison by value would take
       // this for the default and lose the sign.
       line->setNormal(AcGeVector3d(zero, 0.0, 1.0));
       return line;
     }},
    {"circle thickness",
     [](double zero) {
       auto* circle = new AcDbCircle(AcGePoint3d(1, 2, 3), AcGeVector3d::kZAxis, 2.5);
       circle->setThickness(zero);
       return circle;
     }},
    {"text thickness",
     [](double zero) {
       auto* text = new AcDbText(AcGePoint3d(1, 2, 0), L"A", AcDbObjectId(), 2.5);
       text->setThickness(zero);
       return text;
     }},
    {"polyline width",
     [](double zero) {
       auto* pline = new AcDbPolyline();
       pline->addVertexAt(0, AcGePoint2d(0, 0));
       // The zero is the start width of the middle vertex. No width in the polyline differs from 0
       // by value, so only the sign tells that there is something to keep.
       pline->addVertexAt(1, AcGePoint2d(10, 0), 0.0, zero, 0.0);
       pline->addVertexAt(2, AcGePoint2d(10, 5));
       return pline;
     }},
};

class SignedZeroTest : public EntityTest, public ::testing::WithParamInterface<SignedZeroCase> {};

TEST_P(SignedZeroTest, NegativeZeroIsKeptAndFiled) {
  std::unique_ptr<AcDbEntity> negative(GetParam().make(-0.0));
  std::unique_ptr<AcDbEntity> positive(GetParam().make(0.0));
  // The bytes are compared because -0.0 == 0.0 is true in floating point, while the stored sign
  // bit differs. This check covers the setter. The round trip after it covers the filing, and
  // would prove nothing if the sign had been lost already.
  EXPECT_NE(dwgBytes(*negative), dwgBytes(*positive)) << "the -0.0 was dropped";
  std::unique_ptr<AcDbEntity> copy = dwgCopy(*negative, db_.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(dwgBytes(*copy), dwgBytes(*negative));
}

INSTANTIATE_TEST_SUITE_P(Fields, SignedZeroTest, ::testing::ValuesIn(kSignedZeroCases),
                         [](const ::testing::TestParamInfo<SignedZeroCase>& info) {
                           std::string name = info.param.name;
                           for (char& c : name) {
                             if (c == ' ') c = '_';
                           }
                           return name;
                         });

// A point as DXF gives it, in the object coordinates of the entity's normal (a circle's or an
// arc's centre, a text's position and alignment point, a solid's corners), is written back
// bit for bit though the entity holds it in world coordinates (converted back, these would
// give other last digits; a -0.0 would come back as 0.0).
const AcGeVector3d kTilted(0.8944271909999159, 0.0, 0.4472135954999579);
const AcGePoint3d kOcsPoint(5.0, -2.23606797749979, 4.47213595499958);

struct OcsPointCase {
  const char* name;
  std::function<AcDbEntity*()> make;
  // The groups are written by hand and not by an entity, so that the test controls the exact
  // digits the reader receives.
  std::function<void(DxfMemoryFiler&)> fields;  // after the entity's common part
};

AcDb::DxfCode code(int group) { return static_cast<AcDb::DxfCode>(group); }

// An arc's record begins with the circle's part, so both kinds of case share this. The centre
// comes before the normal in group 210, so a reader can convert the centre to world coordinates
// only once the later group is known.
void circleFields(DxfMemoryFiler& filer, const AcGePoint3d& centre, const AcGeVector3d& normal) {
  filer.writeSubclassMarker(L"AcDbCircle");
  filer.writePoint3d(code(10), centre);
  filer.writeDouble(code(40), 2.5);
  filer.writeVector3d(code(210), normal);
}

const OcsPointCase kOcsPointCases[] = {
    {"TiltedCircle", [] { return new AcDbCircle; }, [](DxfMemoryFiler& f) { circleFields(f, kOcsPoint, kTilted); }},
    {"TiltedArc", [] { return new AcDbArc; },
     [](DxfMemoryFiler& f) {
       circleFields(f, kOcsPoint, kTilted);
       f.writeSubclassMarker(L"AcDbArc");
       // Arc angles are given in degrees in DXF, so this arc runs from 30 to 120 degrees.
       f.writeDouble(code(50), 30.0);
       f.writeDouble(code(51), 120.0);
     }},
    {"CircleAtNegativeZero", [] { return new AcDbCircle; },
     [](DxfMemoryFiler& f) { circleFields(f, AcGePoint3d(-0.0, 1.5, -0.0), AcGeVector3d::kZAxis); }},
    {"TiltedText", [] { return new AcDbText; },
     [](DxfMemoryFiler& f) {
       f.writeSubclassMarker(L"AcDbText");
       f.writePoint3d(code(10), kOcsPoint);
       f.writeDouble(code(40), 2.5);
       f.writeString(code(1), L"A");
       // Horizontal mode 1 is centred, which makes the alignment point in group 11 meaningful. A
       // left-aligned baseline text is placed by group 10 alone.
       f.writeInt16(code(72), 1);
       f.writePoint3d(code(11), AcGePoint3d(-1.7320508075688772, 2.23606797749979, 4.47213595499958));
       f.writeVector3d(code(210), kTilted);
       // A DXF text record carries its subclass marker twice, so the second one appears even
       // though no group follows it.
       f.writeSubclassMarker(L"AcDbText");
     }},
    {"TiltedSolid", [] { return new AcDbSolid; },
     [](DxfMemoryFiler& f) {
       // DXF files a solid under the AcDbTrace marker. All four corners share one Z because they
       // lie in a single plane across the normal, and the last has a -0.0 to be kept as well.
       f.writeSubclassMarker(L"AcDbTrace");
       f.writePoint3d(code(10), kOcsPoint);
       f.writePoint3d(code(11), AcGePoint3d(7.0, -2.23606797749979, 4.47213595499958));
       f.writePoint3d(code(12), AcGePoint3d(5.0, 1.7320508075688772, 4.47213595499958));
       f.writePoint3d(code(13), AcGePoint3d(-0.0, 1.7320508075688772, 4.47213595499958));
       f.writeVector3d(code(210), kTilted);
     }},
};

class OcsPointTest : public EntityTest, public ::testing::WithParamInterface<OcsPointCase> {};

TEST_P(OcsPointTest, IsWrittenBackAsItWasRead) {
  DxfMemoryFiler filer(AcDb::kFileFiler, db_.get());
  filer.writeSubclassMarker(L"AcDbEntity");
  // The marker and the layer name are enough for the common entity part. The other common groups
  // are left out and take their defaults.
  filer.writeString(code(8), L"0");
  GetParam().fields(filer);
  // The pairs are kept before reading as the reference to compare with. The filer was filled by
  // write calls, so it must be rewound before the same object can serve as the input.
  const std::vector<DxfPair> written = filer.pairs();
  filer.rewindFiler();
  std::unique_ptr<AcDbEntity> read(GetParam().make());
  ASSERT_EQ(read->dxfInFields(&filer), Acad::eOk);
  const auto pointOf = [](const std::vector<DxfPair>& pairs, int group) {
    const auto at = std::find_if(pairs.begin(), pairs.end(), [&](const DxfPair& p) { return p.code == group; });
    // A missing group gives an empty pair, so end() is never dereferenced.
    return at == pairs.end() ? DxfPair{} : *at;
  };
  const std::vector<DxfPair> again = dxfPairs(*read);
  int points = 0;
  for (const DxfPair& pair : written) {
    // Groups 10 to 13 hold the points. The radius, angles and normal are outside this test's
    // concern.
    if (pair.code < 10 || pair.code > 13) continue;
    ++points;
    EXPECT_TRUE(pointOf(again, pair.code) == pair) << "group " << pair.code << ", bit for bit";
  }
  // Without this the test would pass for a case that wrote no points, since the loop would compare
  // nothing.
  ASSERT_GT(points, 0);
  // Moved, its points are converted from their new world points.
  read->transformBy(AcGeMatrix3d::translation(AcGeVector3d(1.0, 0.0, 0.0)));
  // A stored file point that outlived the move would be written again unchanged and be wrong. For
  // the tilted normal, a step of 1 along world X is about (0, -0.447, 0.894) in object axes, so
  // group 10 goes from (5, -2.236, 4.472) to about (5, -2.683, 5.367).
  EXPECT_FALSE(pointOf(dxfPairs(*read), 10) == pointOf(written, 10));
}

INSTANTIATE_TEST_SUITE_P(Cases, OcsPointTest, ::testing::ValuesIn(kOcsPointCases),
                         [](const auto& info) { return std::string(info.param.name); });

using DxfCodesTest = EntityTest;

TEST_F(DxfCodesTest, LineArcAndPolylineUseTheFormatsGroupCodes) {
  AcDbLine line(AcGePoint3d(1, 2, 0), AcGePoint3d(3, 4, 0));
  std::vector<int> codes;
  for (const DxfPair& pair : dxfPairs(line)) codes.push_back(pair.code);
  // Just the two markers, the layer and the end points are written. Colour, thickness, normal and
  // the like are left out while they hold their defaults.
  EXPECT_EQ(codes, (std::vector<int>{100, 8, 100, 10, 11}));

  AcDbArc arc(AcGePoint3d(0, 0, 0), 2.0, kPi / 2.0, kPi);
  const std::vector<DxfPair> arcPairs = dxfPairs(arc);
  // The eight pairs are marker, layer, circle marker, centre, radius, arc marker and the two
  // angles, which is why the arc's marker sits at index 5 and its angles at 6 and 7.
  ASSERT_EQ(arcPairs.size(), 8u);
  EXPECT_EQ(std::get<std::wstring>(arcPairs[5].value), L"AcDbArc");
  EXPECT_EQ(arcPairs[6].code, 50);
  EXPECT_DOUBLE_EQ(std::get<double>(arcPairs[6].value), 90.0) << "arc angles are written in degrees";
  EXPECT_DOUBLE_EQ(std::get<double>(arcPairs[7].value), 180.0);

  AcDbPolyline pline;
  pline.addVertexAt(0, AcGePoint2d(0, 0), 1.0);
  pline.addVertexAt(1, AcGePoint2d(2, 0));
  pline.setConstantWidth(0.5);
  codes.clear();
  for (const DxfPair& pair : dxfPairs(pline)) codes.push_back(pair.code);
  // The constant width is written once as group 43, in place of widths on each vertex. The first
  // vertex has a bulge, so 42 follows its 10, while the straight second vertex writes only its
  // point.
  EXPECT_EQ(codes, (std::vector<int>{100, 8, 100, 90, 70, 43, 10, 42, 10}));
}

// Angles DXF holds in degrees read back to radians whose degrees are the same digits, so a
// drawing saved as DXF, opened and saved again writes the same text: about one angle in thirty
// converted to degrees and back does not give its degrees again (2.4999999999999982 radians
// gave "143.23944878270572" first, "143.2394487827057" once read back).
TEST_F(DxfCodesTest, AnglesInDegreesReadBackToTheSameDegrees) {
  std::vector<double> angles{2.4999999999999982, 0.035, 0.07, -0.07, 7.0};
  // This adds 898 angles from 0.001 to 6.280 radians, just under a full turn. The values listed by
  // hand add a negative angle and one beyond a full turn.
  for (int k = 1; k < 6283; k += 7) angles.push_back(k * 0.001);
  for (const double angle : angles) {
    // The angle is attached to any failure below, which would otherwise not tell which of the many
    // values caused it.
    SCOPED_TRACE(angle);
    AcDbArc arc(AcGePoint3d(1, 2, 0), 3.0, angle, angle / 3.0);
    AcDbText text(AcGePoint3d(0, 0, 0), L"A", AcDbObjectId(), 1.0, angle);
    // The slant is kept below 1 radian in size so that the setter accepts it for every angle in
    // the list. fmod keeps the sign, so -0.07 stays negative.
    ASSERT_EQ(text.setOblique(std::fmod(angle, 1.0)), Acad::eOk);
    AcDbPoint point(AcGePoint3d(4, 5, 0));
    ASSERT_EQ(point.setEcsRotation(angle), Acad::eOk);
    // The list's type is spelled out because the three pointers have different types, from which
    // none could be deduced.
    for (const AcDbEntity* entity : std::initializer_list<const AcDbEntity*>{&arc, &text, &point}) {
      const std::vector<DxfPair> written = dxfPairs(*entity);
      const std::unique_ptr<AcDbEntity> readBack = dxfCopy(*entity, db_.get());
      ASSERT_NE(readBack, nullptr);
      const std::vector<DxfPair> again = dxfPairs(*readBack);
      ASSERT_EQ(again.size(), written.size());
      for (std::size_t i = 0; i < written.size(); ++i) {
        // The comparison is exact, unlike expectSamePairs, whose 1e-9 would hide a change in the
        // last digits.
        EXPECT_TRUE(again[i] == written[i]) << entity->isA()->name() << ", group " << written[i].code;
      }
    }
  }
}

TEST_F(DxfCodesTest, TextStyleIsFiledAsAnIdInDwgAndByNameInDxf) {
  AcDbTextStyleTable* table = nullptr;
  ASSERT_EQ(db_->getTextStyleTable(table, AcDb::kForWrite), Acad::eOk);
  auto* record = new AcDbTextStyleTableRecord();
  record->setName(L"Notes");
  AcDbObjectId styleId;
  ASSERT_EQ(table->add(styleId, record), Acad::eOk);
  // The table and the record are now owned by the database, so they are closed and not deleted.
  // Both have to be released before the reads below look the style up.
  record->close();
  table->close();

  AcDbText text(AcGePoint3d(0, 0, 0), L"A", styleId, 1.0);
  DwgMemoryFiler filer;
  text.dwgOutFields(&filer);
  int hardPointers = 0;
  for (const DwgItem& item : filer.items()) hardPointers += item.kind == DwgItemKind::HardPointerId ? 1 : 0;
  // The owner is filed under another kind of id and so is not counted.
  EXPECT_EQ(hardPointers, 3) << "layer, linetype and the style all go through the id operations";

  bool named = false;
  // The code is checked first because std::get would throw on pairs that hold no string.
  for (const DxfPair& pair : dxfPairs(text)) named |= pair.code == 7 && std::get<std::wstring>(pair.value) == L"Notes";
  EXPECT_TRUE(named);
  std::unique_ptr<AcDbEntity> copy = dxfCopy(text, db_.get());
  ASSERT_NE(copy, nullptr);
  // DXF holds just the name, so reading has to find "Notes" in the style table of db_ and arrive
  // at the same id.
  EXPECT_EQ(AcDbText::cast(copy.get())->textStyle(), styleId);
}

// No fixture is used, so the classes must be registered without its help. Each created object
// belongs to the caller.
TEST(EntityClassesTest, CreateByClassNameGivesTheClass) {
  for (const ACHAR* name : {L"AcDbArc", L"AcDbCircle", L"AcDbEllipse", L"AcDbLine", L"AcDbPoint", L"AcDbPolyline",
                            L"AcDbSpline", L"AcDbText", L"AcDbSolid", L"AcDb2dPolyline", L"AcDb3dPolyline"}) {
    AcRxClass* cls = acrxFindClass(name);
    ASSERT_NE(cls, nullptr) << "class registered";
    std::unique_ptr<AcRxObject> object(cls->create());
    ASSERT_NE(object, nullptr);
    // Comparing the runtime class catches an entity registered with its base class's factory,
    // which a test with isKindOf alone would miss.
    EXPECT_EQ(object->isA(), cls);
    EXPECT_TRUE(object->isKindOf(AcDbEntity::desc()));
  }
  std::unique_ptr<AcRxObject> pline(AcDbPolyline::desc()->create());
  EXPECT_TRUE(pline->isKindOf(AcDbCurve::desc()));
  EXPECT_EQ(AcDbCurve::desc()->create(), nullptr) << "the curve base is abstract";
}

}  // namespace
