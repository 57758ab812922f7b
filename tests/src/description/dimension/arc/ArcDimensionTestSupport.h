// What the arc dimension's tests share: a drawing with a row cut whose bars the test places
// about a centre (radially, or seen end-on on a circle), and an arc dimension with its record
// open to the test. Lengths convert one to one and print with three decimals.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "common/database/OpenedObject.h"
#include "concrete/cuts/MoRcBarRowCut.h"
#include "description/dimension/MoShBarArcDimension.h"
#include "display/RecordingDraw.h"
#include "src/description/dimension/RowCutTestSupport.h"

namespace arc_dimension_testing {

constexpr double kPi = 3.14159265358979323846;

inline double Degrees(double degrees) { return degrees * kPi / 180.0; }

// An arc dimension with its record, its own members and its drawing steps open to the test.
class ArcRecord : public MoShBarArcDimension {
 public:
  using MoShBarArcDimension::MoShBarArcDimension;
  using MoShBarArcDimension::arcCenter_;
  using MoShBarArcDimension::arcRadius_;
  using MoShBarArcDimension::counterClockwise_;
  using MoShBarArcDimension::pointPositions_;
  using MoShBarArcDimension::subGetGeomExtents;
  using MoShBarArcDimension::subGetGripPoints;
  using MoShBarArcDimension::subGetOsnapPoints;
  using MoShBarArcDimension::subMoveGripPointsAt;

  // The texts of the dimension in order.
  std::vector<std::wstring> textList() const {
    std::vector<std::wstring> list;
    const DescStringArray& rows = textLayout().rows;
    for (int i = 0; i < rows.count(); ++i) list.emplace_back(rows.at(i).text() != nullptr ? rows.at(i).text() : L"");
    return list;
  }
};

// A record member of an arc dimension the platform made, named through ArcRecord.
template <class T>
T& ArcMember(MoShBarArcDimension& dimension, T MoShBarArcDimension::*member) {
  return dimension.*member;
}

class ArcDimensionTest : public row_cut_testing::RowCutTest {
 protected:
  // A row cut of bars laid radially about `centre` at the angles (degrees; NaN: no system
  // there), each from `inner` to `inner + length` from the centre.
  AcDbObjectId radialCut(const std::vector<double>& angles, double inner, double length,
                         const AcGePoint3d& centre = AcGePoint3d(0, 0, 0)) {
    return placedCut(angles, [&](double angle) {
      const AcGeVector3d out(std::cos(Degrees(angle)), std::sin(Degrees(angle)), 0.0);
      AcGeMatrix3d system;
      // The definition's bar runs 1000 along X: scaled to `length` along the ray.
      system.setCoordSystem(centre + out * inner, out * (length / 1000.0),
                            AcGeVector3d(-out.y, out.x, 0.0), AcGeVector3d::kZAxis);
      return system;
    });
  }
  // A row cut of bars seen end-on (running along the view direction) on a circle of `radius`.
  AcGeMatrix3d endOnSystem(double angle, double radius, const AcGePoint3d& centre) {
    const AcGeVector3d out(std::cos(Degrees(angle)), std::sin(Degrees(angle)), 0.0);
    AcGeMatrix3d system;
    system.setCoordSystem(centre + out * radius, AcGeVector3d::kZAxis, out, AcGeVector3d(-out.y, out.x, 0.0));
    return system;
  }
  AcDbObjectId endOnCut(const std::vector<double>& angles, double radius,
                        const AcGePoint3d& centre = AcGePoint3d(0, 0, 0)) {
    return placedCut(angles, [&](double angle) { return endOnSystem(angle, radius, centre); });
  }
  template <class System>
  AcDbObjectId placedCut(const std::vector<double>& angles, System system) {
    const int count = static_cast<int>(angles.size());
    row_ = addBarRow(definition_, formworkCut_, count);
    const AcDbObjectId cut = addRowCut(view_, row_, count);
    std::vector<AcGeMatrix3d> matrices;
    for (const double angle : angles) matrices.push_back(std::isnan(angle) ? AcGeMatrix3d() : system(angle));
    AcArray<AcGeMatrix3d*> systems;
    for (std::size_t i = 0; i < angles.size(); ++i) systems.append(std::isnan(angles[i]) ? nullptr : &matrices[i]);
    OpenedObject<MoRcBarRowCut> opened(cut, AcDb::kForWrite);
    EXPECT_TRUE(opened);
    if (opened) opened->setPositionSystems(systems);
    return cut;
  }
  // `count` angles `step` apart from `start`.
  static std::vector<double> Angles(double start, double step, int count) {
    std::vector<double> angles;
    for (int i = 0; i < count; ++i) angles.push_back(start + step * i);
    return angles;
  }
  // An arc dimension of positions first..last of the cut, not in a database.
  static std::unique_ptr<ArcRecord> ArcOver(AcDbObjectId cut, Adesk::Int32 first, Adesk::Int32 last) {
    AcDbObjectIdArray ids;
    ids.append(cut);
    return std::make_unique<ArcRecord>(
        MoShBarArcDimension::CreationParams{.isRow = true, .uniformBars = true, .cutIds = ids, .first = first, .last = last});
  }
};

}  // namespace arc_dimension_testing
