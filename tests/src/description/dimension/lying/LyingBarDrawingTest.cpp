// The drawers of a dimension over lying bars: the texts at their positions (with the text
// offsets a grip gave), the marks by their codes (a symmetric pair once, an arrow pair twice),
// the extension lines and the pieces of the dimension line, each in its colour and the colour in
// effect before put back.
#include <string>
#include <vector>

#include "description/dimension/drawing/DimensionMarks.h"
#include "gi/AcGiSubEntityTraits.h"
#include "src/description/dimension/lying/LyingTestSupport.h"

namespace lying_drawing_test {
namespace {

using cadhost::gi::PrimitiveKind;
using cadhost::gi::RecordedPrimitive;
using lying_testing::Lying;
using lying_testing::LyingDimension;

// The colour in force before a drawer runs. It differs from the four colours below, so a primitive
// left in it is missed by inColour and a drawer that fails to put it back is caught in drawWith.
constexpr Adesk::UInt16 kBefore = 200;
// The four parts get four different colours, so that a primitive's colour alone tells which part
// of the dimension it belongs to.
constexpr Adesk::Int32 kTextColour = 11;
constexpr Adesk::Int32 kLineColour = 12;
constexpr Adesk::Int32 kMarkColour = 13;
constexpr Adesk::Int32 kExtColour = 14;

// Each test fills the lying records of a dimension by hand or through buildLyingTexts, runs one
// drawer through drawWith, and then picks the recorded primitives apart by colour.
class LyingBarDrawingTest : public lying_testing::LyingTest {
 protected:
  // Three bars at 0, 150 and 300 along +X. The mark size of 10 must stay equal to the size passed
  // in primitivesOfOneMark, since the mark counts are compared with what that draws.
  std::unique_ptr<LyingDimension> coloured() {
    auto dimension = Lying({0, 150, 300});
    StyleOf(*dimension).colours.texts = kTextColour;
    StyleOf(*dimension).colours.line = kLineColour;
    StyleOf(*dimension).colours.marks = kMarkColour;
    StyleOf(*dimension).colours.extLines = kExtColour;
    StyleOf(*dimension).markSize = 10.0;
    return dimension;
  }
  // Runs one drawer on a fresh record with the colour kBefore in force; it is in force after.
  template <class Drawer>
  void drawWith(Drawer drawer) {
    // The record is shared by all cases of a test, so what the case before drew has to go first or
    // the counts would add up.
    recording_.clear();
    recording_.worldDraw()->subEntityTraits().setColor(kBefore);
    drawer(recording_.worldDraw());
    EXPECT_EQ(recording_.traits().color, kBefore);
  }
  // The pointers lead into recording_, so they hold only until the next drawWith clears it.
  std::vector<const RecordedPrimitive*> inColour(Adesk::Int32 colour) const {
    std::vector<const RecordedPrimitive*> found;
    for (const RecordedPrimitive& primitive : recording_.primitives()) {
      if (primitive.traits.color == colour) found.push_back(&primitive);
    }
    return found;
  }
  // The primitives one mark of the kind is drawn with.
  std::size_t primitivesOfOneMark(Adesk::Int32 kind) {
    // A record of its own leaves recording_ untouched, which the caller still examines after
    // asking for this number.
    cadhost::gi::RecordingDraw single;
    DrawDimensionMark(*single.worldDraw(), AcGePoint3d::kOrigin, AcGeVector3d::kXAxis, kind, 10.0, kMarkColour,
                      false);
    return single.primitives().size();
  }

  cadhost::gi::RecordingDraw recording_;
};

// Code 1 takes the inner mark kind, code 2 the end mark kind and 0 stands for no mark. With codes
// 2 and 2 and end kind 3 the mark is drawn twice, once for each direction; with codes 1 and 1 and
// inner kind 5 it is drawn once. When an inner kind 4 meets an end kind 2, kind 2 alone is left.
TEST_F(LyingBarDrawingTest, MarksByTheirCodes) {
  const struct {
    const char* name;
    Adesk::Int32 codeA, codeB;
    Adesk::Int32 innerKind, endKind;
    Adesk::Int32 drawnKind;
    std::size_t marks;
  } cases[] = {
      {"no codes: no mark", 0, 0, 3, 3, 3, 0},
      {"two end arrows: both", 2, 2, 4, 3, 3, 2},
      {"two inner dots: one", 1, 1, 5, 3, 5, 1},
      {"two ticks: one", 2, 2, 3, 6, 6, 1},
      {"an inner dot and an end arrow: the arrow alone", 1, 2, 4, 2, 2, 1},
      {"an end half arrow alone", 2, 0, 4, 1, 1, 1},
      {"an inner open dot as mark B", 0, 1, 4, 3, 4, 1},
      {"a kind without a mark", 1, 1, 9, 3, 9, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto dimension = coloured();
    StyleOf(*dimension).innerMarkKind = c.innerKind;
    StyleOf(*dimension).endMarkKind = c.endKind;
    LyingDimension::LineRecord record;
    // The inner and end kinds differ in every case that draws a mark, so a code that took the
    // wrong kind would not go unnoticed where the two kinds need different numbers of primitives.
    record.markCodeA = c.codeA;
    record.markCodeB = c.codeB;
    record.markPoint = AcGePoint3d(150, 0, 0);
    // The two sides of the mark point look away from each other along the line, as they do between
    // two neighbouring ranges.
    record.directionA = -AcGeVector3d::kXAxis;
    record.directionB = AcGeVector3d::kXAxis;
    record.hasExtLine = true;
    record.extLineStart = AcGePoint3d(150, -5, 0);
    // The extension line is stored as a start and a vector, not as two points: from y -5 a vector
    // of 7 ends at y 2, which is the second point expected below.
    record.extLineVector = AcGeVector3d(0, 7, 0);
    CachesOf(*dimension).lyingMarks = {record};
    drawWith([&](AcGiCommonDraw* draw) { dimension->drawLyingMarks(draw); });
    // Marks are counted in primitives because one mark may take several. For kind 9 the expected
    // count is 0 whatever primitivesOfOneMark returns.
    EXPECT_EQ(inColour(kMarkColour).size(), c.marks * primitivesOfOneMark(c.drawnKind));
    // The extension line follows the marks, in its own colour, whatever the marks were.
    const auto lines = inColour(kExtColour);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]->kind, PrimitiveKind::kPolyline);
    EXPECT_EQ(lines[0]->points, (std::vector<AcGePoint3d>{AcGePoint3d(150, -5, 0), AcGePoint3d(150, 2, 0)}));
    EXPECT_EQ(&recording_.primitives().back(), lines[0]);
  }
}

TEST_F(LyingBarDrawingTest, ZeroLengthPiecesAndExtensionLinesDrawNothing) {
  const auto dimension = coloured();
  // The two records fail for different reasons: this one has its flag set but no vector, the next
  // has a vector of length 7 but its flag cleared. Either condition alone must keep the extension
  // line away.
  LyingDimension::LineRecord flat;
  flat.hasExtLine = true;
  flat.extLineStart = AcGePoint3d(0, -5, 0);
  LyingDimension::LineRecord off = flat;
  off.hasExtLine = false;
  off.extLineVector = AcGeVector3d(0, 7, 0);
  CachesOf(*dimension).lyingMarks = {flat, off};
  drawWith([&](AcGiCommonDraw* draw) { dimension->drawLyingMarks(draw); });
  EXPECT_TRUE(recording_.primitives().empty());

  LyingDimension::PointTriple piece;
  // A piece runs from its first point to its third. Were the middle point taken too, the line
  // would bend through (99, 99) and the two expected points would not match.
  piece.points[0] = AcGePoint3d(0, 0, 0);
  piece.points[1] = AcGePoint3d(99, 99, 0);  // not used
  piece.points[2] = AcGePoint3d(300, 0, 0);
  LyingDimension::PointTriple point;
  // First and third point coincide, so this piece has no length; of the two pieces one primitive
  // remains.
  point.points[0] = point.points[2] = AcGePoint3d(150, 0, 0);
  CachesOf(*dimension).lyingLines = {piece, point};
  // Texts centred on the line leave it whole.
  StyleOf(*dimension).textAbove = false;
  drawWith([&](AcGiCommonDraw* draw) { dimension->drawLyingLines(draw); });
  const auto lines = inColour(kLineColour);
  ASSERT_EQ(recording_.primitives().size(), 1u);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]->points, (std::vector<AcGePoint3d>{AcGePoint3d(0, 0, 0), AcGePoint3d(300, 0, 0)}));
  // The line goes out as a plain polyline, without a normal and without a marker for its segments.
  EXPECT_FALSE(lines[0]->hasNormal);
  EXPECT_EQ(lines[0]->baseMarker, -1);
}

TEST_F(LyingBarDrawingTest, TextsAtTheirPositionsMovedByTheTextOffsetsThereAre) {
  const auto dimension = coloured();
  StyleOf(*dimension).textMode = 1;
  dimension->buildLyingTexts();
  ASSERT_EQ(CachesOf(*dimension).lyingTexts.size(), 1u);
  // Taken as a copy, not a reference: the push_back calls below may move the vector's storage.
  LyingDimension::TextRecord second = CachesOf(*dimension).lyingTexts.front();
  second.setText(L"second");
  LyingDimension::TextRecord none = second;
  // A record without a text. It stays in the list behind the other two, and the drawer has to pass
  // over it.
  none.setText(nullptr);
  CachesOf(*dimension).lyingTexts.push_back(second);
  CachesOf(*dimension).lyingTexts.push_back(none);
  // The second record is a copy of the first, so both texts share this position and any difference
  // between them comes from the offsets.
  const AcGePoint3d at = CachesOf(*dimension).lyingTexts.front().position;
  // Offsets are matched to texts by index. With the single offset (0, 40, 0) the first text moves
  // up 40 and the second stays; with four offsets the first two are used and the others have no
  // text to move.
  const struct {
    const char* name;
    std::vector<AcGeVector3d> offsets;
    AcGeVector3d first, later;
  } cases[] = {
      {"no offsets", {}, AcGeVector3d(), AcGeVector3d()},
      {"one offset: the first text alone", {AcGeVector3d(0, 40, 0)}, AcGeVector3d(0, 40, 0), AcGeVector3d()},
      {"extra offsets ignored", {AcGeVector3d(1, 0, 0), AcGeVector3d(0, 2, 0), AcGeVector3d(5, 5, 0),
                                 AcGeVector3d(9, 9, 0)},
       AcGeVector3d(1, 0, 0), AcGeVector3d(0, 2, 0)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The dimension is kept from case to case, so the offsets of the case before are dropped. The
    // stored positions are not reset, which also shows that drawing leaves them alone: an offset
    // written back would still be there in the next case.
    TextLayoutOf(*dimension).extraOffsets.setLogicalLength(0);
    for (const AcGeVector3d& offset : c.offsets) TextLayoutOf(*dimension).extraOffsets.append(offset);
    drawWith([&](AcGiCommonDraw* draw) { dimension->drawLyingTexts(draw); });
    const auto texts = inColour(kTextColour);
    // Three records, two primitives: the one without a text adds nothing, not even an empty text.
    ASSERT_EQ(recording_.primitives().size(), 2u);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0]->kind, PrimitiveKind::kStyledText);
    EXPECT_EQ(texts[0]->text, L"300");
    EXPECT_EQ(texts[0]->center, at + c.first);
    EXPECT_EQ(texts[1]->text, L"second");
    EXPECT_EQ(texts[1]->center, at + c.later);
    EXPECT_EQ(texts[0]->direction, AcGeVector3d::kXAxis);
    EXPECT_EQ(texts[0]->normal, AcGeVector3d::kZAxis);
    // In the AcGi text call a length of -1 means that the string runs to its terminating null, and
    // raw false leaves the %% codes to be interpreted.
    EXPECT_EQ(texts[0]->length, -1);
    EXPECT_FALSE(texts[0]->raw);
  }
}

}  // namespace
}  // namespace lying_drawing_test
