// Shapes and values between the base unit and drawing units at a chosen drawing-unit factor,
// the bar setting picked by the concrete settings' selector, and the UCS normal.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "common/units/SettingsAccess.h"
#include "common/units/UnitsAndInputs.h"
#include "concrete/bar/MoRcBarVertex.h"
#include "concrete/bar/MoRcBarVertexArray.h"
#include "concrete/bar/shapes/ShapeAngles.h"
#include "concrete/bar/shapes/UnitScaling.h"
#include "db/AcDbDatabase.h"
#include "interfaces/settings/FQDataConcrete.h"
#include "win/WinHost.h"

namespace {

// Towards the drawing a value is multiplied by the factor, towards the base unit divided by it: at
// 1000, 0.012 becomes 12 and back.
constexpr bool kToDrawing = true;
constexpr bool kToBase = false;

// The drawing-unit factor is `factor` while the object lives.
class UnitFactor {
 public:
  explicit UnitFactor(double factor) {
    // The factor has to be in the record before the units object is built from it. The record is
    // also declared first, so it is destroyed after that object.
    record_.unitFactor = factor;
    units_ = std::make_unique<UnitsAndInputs>(&record_);
  }
  // Reads the factor back through the units object rather than from the record, so a test can
  // check that the record was taken over.
  double current() { return units_->unitFactor(); }

 private:
  UnitSettings record_;
  std::unique_ptr<UnitsAndInputs> units_;
};

TEST(UnitScaling, ValuesPointsAndVectorsBothWays) {
  UnitFactor factor(1000.0);
  ASSERT_EQ(factor.current(), 1000.0) << "the settings module did not take the record";

  double first = 0.012, second = -2.5;
  ScaleValuesByUnits(first, second, kToDrawing);
  EXPECT_DOUBLE_EQ(first, 12.0);
  EXPECT_DOUBLE_EQ(second, -2500.0);
  first = 12.0;
  second = 0.0;
  ScaleValuesByUnits(first, second, kToBase);
  EXPECT_DOUBLE_EQ(first, 0.012);
  EXPECT_EQ(second, 0.0);

  AcGePoint3d point(0.001, -0.002, 0.5);
  ScalePointByUnits(point, kToDrawing);
  EXPECT_TRUE(point.isEqualTo(AcGePoint3d(1, -2, 500))) << "scaled about the origin";
  ScalePointByUnits(point, kToBase);
  EXPECT_TRUE(point.isEqualTo(AcGePoint3d(0.001, -0.002, 0.5)));

  AcGeVector3d vector(0, 0.003, 0);
  ScaleVectorByUnits(vector, kToDrawing);
  EXPECT_TRUE(vector.isEqualTo(AcGeVector3d(0, 3, 0)));

  AcGePoint3dArray points;
  points.append(AcGePoint3d(1, 2, 3));
  points.append(AcGePoint3d(-4, 0, 0));
  ScalePointsByUnits(points, kToBase);
  EXPECT_TRUE(points[0].isEqualTo(AcGePoint3d(0.001, 0.002, 0.003)));
  EXPECT_TRUE(points[1].isEqualTo(AcGePoint3d(-0.004, 0, 0)));
}

TEST(UnitScaling, VerticesScaleTheirPointsAndLengthValueButNotTheBend) {
  UnitFactor factor(1000.0);
  MoRcBarVertexArray vertices;
  // The constructor takes the whole bend and the vertex keeps half of it, hence 0.04 here and 0.02
  // below. The second point is no constructor argument and is set separately.
  vertices.append(new MoRcBarVertex(AcGePoint3d(0.1, 0.2, 0), AcGeVector3d(0, 0.001, 0), /*lengthValue=*/0.02,
                                    /*arcStart=*/Adesk::kFalse, /*secondFlag=*/Adesk::kFalse, /*bend=*/0.04,
                                    /*angleValue=*/0.5));
  vertices.at(0)->secondPoint = AcGePoint3d(0.1, 0.3, 0);
  ScaleVerticesByUnits(vertices, kToDrawing);
  const MoRcBarVertex& vertex = *vertices.at(0);
  EXPECT_TRUE(vertex.point.isEqualTo(AcGePoint3d(100, 200, 0)));
  EXPECT_TRUE(vertex.secondPoint.isEqualTo(AcGePoint3d(100, 300, 0)));
  // The direction is scaled like a length and not kept as a unit vector: 0.001 becomes 1.
  EXPECT_TRUE(vertex.direction.isEqualTo(AcGeVector3d(0, 1, 0)));
  EXPECT_DOUBLE_EQ(vertex.lengthValue, 20.0);
  // Compared exactly, because halving 0.04 is exact and an unscaled value must not change in its
  // last bit.
  EXPECT_EQ(vertex.halfBend, 0.02) << "the half bend is not scaled";
  EXPECT_EQ(vertex.angleValue, 0.5);

  ScaleVerticesByUnits(vertices, kToBase);
  EXPECT_TRUE(vertices.at(0)->point.isEqualTo(AcGePoint3d(0.1, 0.2, 0)));
  EXPECT_DOUBLE_EQ(vertices.at(0)->lengthValue, 0.02);
}

TEST(UnitScaling, AFactorWithoutInverseChangesNothing) {
  // Used blindly, the inverse of 0 would be infinite, that of infinity would turn 12 into 0, and
  // NaN would spread to the results. The scaling towards the drawing needs no inverse, yet it is
  // skipped as well: with a factor of 0 it would wipe both values out.
  for (const double bad : {0.0, std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
    SCOPED_TRACE(bad);
    UnitFactor factor(bad);
    double first = 12.0, second = 3.0;
    ScaleValuesByUnits(first, second, kToBase);
    ScaleValuesByUnits(first, second, kToDrawing);
    EXPECT_EQ(first, 12.0);
    EXPECT_EQ(second, 3.0);
    AcGePoint3d point(1, 2, 3);
    ScalePointByUnits(point, kToBase);
    EXPECT_TRUE(point.isEqualTo(AcGePoint3d(1, 2, 3)));
  }
}

// The current concrete settings hold `selector` in their field 2 while the object lives.
class ConcreteSelector {
 public:
  explicit ConcreteSelector(std::int32_t selector) {
    // The settings are loaded twice: one copy is kept for the destructor, the other gets the new
    // selector, so that the remaining fields are stored back as they were.
    LoadConcreteSettings(&saved_);
    FQDataConcrete changed;
    LoadConcreteSettings(&changed);
    changed.field2 = selector;
    StoreConcreteSettings(&changed);
  }
  ~ConcreteSelector() { StoreConcreteSettings(&saved_); }

 private:
  FQDataConcrete saved_;
};

TEST(UnitScaling, SelectedBarSettingAddsTheBaseLengthInDrawingUnits) {
  // Clears message boxes recorded earlier, so that the check at the end sees just those raised by
  // this test.
  cadhost::win::resetScriptsAndRecords();
  UnitFactor factor(1000.0);
  struct Case {
    std::int32_t selector;
    double expected;  // (picked + 0.01) x 1000 with the default bar settings
  };
  // Selectors 0 and 2 pick 0.02, giving (0.02 + 0.01) x 1000 = 30; 1 and 3 pick 0.015, giving 25.
  // Values outside 0 to 3 pick nothing and leave the base length alone, 10.
  const Case cases[] = {{0, 30.0}, {1, 25.0}, {2, 30.0}, {3, 25.0}, {4, 10.0}, {-1, 10.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.selector);
    // Destroyed at the end of each pass, which puts the original settings back before the next
    // pass saves them.
    const ConcreteSelector selector(c.selector);
    EXPECT_DOUBLE_EQ(SelectedBarSettingInUnits(), c.expected);
  }
  EXPECT_TRUE(cadhost::win::recordedMessageBoxes().empty());
}

TEST(ShapeAngles, UcsNormalIsTheUnitCrossProductOfTheUcsAxes) {
  AcGeVector3d normal(9, 9, 9);
  acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  EXPECT_FALSE(GetUcsNormal(normal));
  EXPECT_TRUE(normal.isEqualTo(AcGeVector3d(9, 9, 9))) << "untouched without a working database";

  auto database = std::make_unique<AcDbDatabase>();
  acdbHostApplicationServices()->setWorkingDatabase(database.get());
  ASSERT_TRUE(GetUcsNormal(normal));
  EXPECT_TRUE(normal.isEqualTo(AcGeVector3d::kZAxis));
  // Axes of length 2 and 3 show that the result is normalised: (0, 2, 0) x (0, 0, 3) = (6, 0, 0),
  // which becomes the X axis. The origin has no influence.
  ASSERT_EQ(database->setUcs(AcGePoint3d(5, 5, 5), AcGeVector3d(0, 2, 0), AcGeVector3d(0, 0, 3)), Acad::eOk);
  ASSERT_TRUE(GetUcsNormal(normal));
  EXPECT_TRUE(normal.isEqualTo(AcGeVector3d::kXAxis)) << "Y × Z, made a unit vector";
  // Detaches the database before its owner destroys it at the end of the scope; the host would
  // otherwise keep a dangling pointer.
  acdbHostApplicationServices()->setWorkingDatabase(nullptr);
}

}  // namespace
