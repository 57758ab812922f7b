// Reshaping a bar definition by new vertex points: in place when only the edited bar uses it,
// as a new definition under the next number otherwise; an equal registered shape is reported
// instead; a refused shape warning leaves no trace; a closed shape stays closed on every path.
#include <cmath>

#include "common/units/SettingsAccess.h"
#include "interfaces/settings/FQDataBar.h"
#include "src/concrete/bar/definition/splitting/BarShapeFixture.h"

namespace barshape_test {
namespace {

const std::vector<Corner> kL = {{0, 0}, {1, 0}, {1, 1.5}};
const AcGePoint3dArray kWiderL = [] {
  AcGePoint3dArray points;
  for (const AcGePoint3d& p : {AcGePoint3d(0, 0, 0), AcGePoint3d(1.2, 0, 0), AcGePoint3d(1.2, 1.5, 0)}) {
    points.append(p);
  }
  return points;
}();

// Sets the bar settings' minimal segment length while it lives.
class MinimalSegmentLength {
 public:
  explicit MinimalSegmentLength(double length) : settings_(CurrentDataBar()) {
    if (settings_ != nullptr) {
      previous_ = settings_->minSegmentLength;
      settings_->minSegmentLength = length;
    }
  }
  ~MinimalSegmentLength() {
    if (settings_ != nullptr) settings_->minSegmentLength = previous_;
  }
  MinimalSegmentLength(const MinimalSegmentLength&) = delete;
  MinimalSegmentLength& operator=(const MinimalSegmentLength&) = delete;

 private:
  FQDataBar* settings_;
  double previous_ = 0.0;
};

class ReshapeTest : public BarShapeTest {
 protected:
  // A definition numbered 1 through the corners, with `bars` placed bars in one formwork cut
  // (or each in a cut of its own).
  struct Placed {
    AcDbObjectId definition;
    std::vector<AcDbObjectId> bars;
  };
  Placed placeBars(std::unique_ptr<ShapeBar> bar, int bars, bool cutEach = false) {
    Placed placed{post(std::move(bar)), {}};
    const AcDbObjectId formwork = addFormwork();
    AcDbObjectId cut = addFormworkCut(formwork);
    for (int i = 0; i < bars; ++i) {
      if (cutEach && i > 0) cut = addFormworkCut(formwork);
      placed.bars.push_back(addPlacedBar(placed.definition, cut));
    }
    return placed;
  }
  static Acad::ErrorStatus reshape(AcDbObjectId definition, const AcGePoint3dArray& points, AcDbObjectId edited,
                                   AcDbObjectId* idOut, int mode = 0) {
    OpenedObject<MoRcBarDefinition> opened(definition, AcDb::kForRead);
    EXPECT_TRUE(opened);
    AcGeMatrix3d transform;
    return opened->reshapeByVertices(points, edited, mode, idOut, &transform);
  }
};

TEST_F(ReshapeTest, InPlaceWhenOnlyTheEditedBarUsesIt) {
  const Placed placed = placeBars(BarThrough(kL, L"1"), 1);
  AcDbObjectId made;
  EXPECT_EQ(reshape(placed.definition, kWiderL, placed.bars[0], &made), Acad::eOk);
  EXPECT_NEAR(lengthOf(placed.definition), 2.7, 1e-9);
  EXPECT_EQ(keyOf(placed.definition), L"1");
  EXPECT_EQ(listedNumbers(), (std::set<Adesk::Int32>{1}));
  expectNumbersInStep();
}

TEST_F(ReshapeTest, NewDefinitionUnderTheNextNumberWhenAnotherBarUsesIt) {
  const Placed placed = placeBars(BarThrough(kL, L"1"), 2);
  AcDbObjectId made;
  EXPECT_EQ(reshape(placed.definition, kWiderL, placed.bars[0], &made), status::kNewDefinitionMade);
  EXPECT_EQ(filedUnder(L"2"), made);
  EXPECT_EQ(keyOf(made), L"2");
  EXPECT_NEAR(lengthOf(made), 2.7, 1e-9);
  EXPECT_NEAR(lengthOf(placed.definition), 2.5, 1e-9) << "the shared definition keeps its shape";
  EXPECT_EQ(listedNumbers(), (std::set<Adesk::Int32>{1, 2}));
  expectNumbersInStep();
}

TEST_F(ReshapeTest, EqualRegisteredShapeIsReportedAndNothingChanges) {
  const Placed placed = placeBars(BarThrough(kL, L"1"), 1);
  const AcDbObjectId equal = post({{0, 0}, {1.2, 0}, {1.2, 1.5}}, L"2");
  AcDbObjectId found;
  EXPECT_EQ(reshape(placed.definition, kWiderL, placed.bars[0], &found), static_cast<Acad::ErrorStatus>(26));
  EXPECT_EQ(found, equal);
  EXPECT_NEAR(lengthOf(placed.definition), 2.5, 1e-9);
  expectNumbersInStep();
}

TEST_F(ReshapeTest, SamePointsOrWrongCountChangeNothing) {
  const Placed placed = placeBars(BarThrough(kL, L"1"), 1);
  AcGePoint3dArray same;
  for (const Corner& c : kL) same.append(AcGePoint3d(c.x, c.y, 0));
  EXPECT_EQ(reshape(placed.definition, same, placed.bars[0], nullptr), static_cast<Acad::ErrorStatus>(25));
  AcGePoint3dArray fewer;
  fewer.append(AcGePoint3d::kOrigin);
  EXPECT_EQ(reshape(placed.definition, fewer, placed.bars[0], nullptr), static_cast<Acad::ErrorStatus>(151));
  EXPECT_NEAR(lengthOf(placed.definition), 2.5, 1e-9);
}

// The new shape's first leg (20 cm) is below the bar settings' minimum (30 cm). Refused, the new
// definition is gone with its number, also when its source is variable and placed in two
// formwork cuts (so that it would not erase itself as unused).
struct WarningCase {
  const char* name;
  bool variable;
  int answer;
  Acad::ErrorStatus status;
};

class RefusedWarning : public ReshapeTest, public ::testing::WithParamInterface<WarningCase> {};

TEST_P(RefusedWarning, OnANewDefinitionLeavesNoTrace) {
  const WarningCase& c = GetParam();
  auto bar = BarThrough(kL, L"1");
  if (c.variable) {
    bar->variable_ = 1;
    bar->variants_ = std::make_unique<BarVariantList>();
    bar->variants_->push_back(std::make_unique<BarVariant>(bar->vertices()));
  }
  const Placed placed = placeBars(std::move(bar), 2, /*cutEach=*/true);
  const MinimalSegmentLength minimum(0.3);
  AcGePoint3dArray shortLeg;
  for (const AcGePoint3d& p : {AcGePoint3d(0.8, 0, 0), AcGePoint3d(1, 0, 0), AcGePoint3d(1, 1.5, 0)}) {
    shortLeg.append(p);
  }
  cadhost::win::queueMessageBoxAnswer(c.answer);
  AcDbObjectId made;
  EXPECT_EQ(reshape(placed.definition, shortLeg, placed.bars[0], &made), c.status);
  EXPECT_EQ(cadhost::win::recordedMessageBoxes().size(), 1u) << "asked once";
  const bool kept = c.status == status::kNewDefinitionMade;
  EXPECT_EQ(!filedUnder(L"2").isNull(), kept);
  EXPECT_EQ(listedNumbers(), kept ? (std::set<Adesk::Int32>{1, 2}) : (std::set<Adesk::Int32>{1}));
  EXPECT_NEAR(lengthOf(placed.definition), 2.5, 1e-9);
  expectNumbersInStep();
}

INSTANTIATE_TEST_SUITE_P(Answers, RefusedWarning,
                         ::testing::Values(WarningCase{"PlainRefused", false, IDNO, status::kSegmentShort},
                                           WarningCase{"VariableRefused", true, IDNO, status::kSegmentShort},
                                           WarningCase{"PlainAccepted", false, IDYES,
                                                       status::kNewDefinitionMade}),
                         [](const auto& info) { return std::string(info.param.name); });

// Dragging the last corner of a closed stirrup shared with another bar: the new definition is
// closed too (its first point follows the last).
TEST_F(ReshapeTest, ClosedShapeStaysClosedAsANewDefinition) {
  const Placed placed = placeBars(BarThrough({{0, 0}, {2, 0}, {2, 1}, {0, 1}, {0, 0}}, L"1"), 2);
  AcGePoint3dArray dragged;
  for (const AcGePoint3d& p : {AcGePoint3d(0, 0, 0), AcGePoint3d(2, 0, 0), AcGePoint3d(2, 1, 0),
                               AcGePoint3d(0, 1, 0), AcGePoint3d(0, -0.2, 0)}) {
    dragged.append(p);
  }
  AcDbObjectId made;
  ASSERT_EQ(reshape(placed.definition, dragged, placed.bars[0], &made), status::kNewDefinitionMade);
  OpenedObject<MoRcBarDefinition> definition(made, AcDb::kForRead);
  ASSERT_TRUE(definition);
  const MoRcBarVertexArray& vertices = *definition->vertices();
  EXPECT_TRUE(vertices.at(0)->point.isEqualTo(vertices.at(vertices.length() - 1)->point));
  definition.close();
  EXPECT_NEAR(lengthOf(made), std::hypot(2.0, 0.2) + 1.0 + 2.0 + 1.2, 1e-9);
}

}  // namespace
}  // namespace barshape_test
