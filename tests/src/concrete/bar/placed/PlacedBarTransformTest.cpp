// The placed bar's transforms and rotations: uniform scaling refused outside the drawing-units
// conversion, every accepted transform reported to the owner unless one notice is to be
// skipped (a bar row reports nothing there), the rotation about an axis against the UCS
// normal, and the axes labels are drawn with, in and across the owner cut's plane and for a
// bar of a row.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/database/OpenedObject.h"
#include "concrete/bar/placed/MoRcBarReference.h"
#include "concrete/bar/placed/WithinTolerance.h"
#include "concrete/bar/row/MoRcBarRowReference.h"
#include "concrete/formwork/MoRcFormworkCut.h"
#include "ed/EdHost.h"
#include "support/ConcreteDrawing.h"

namespace concrete_test {
namespace placed_transform_test {

using PlacedBarTransform = ConcreteDrawing;

// π/2 to double precision. Its cosine comes out near 6e-17 instead of zero, which is why turned
// points and axes are compared with a tolerance below.
constexpr double kQuarterTurn = 1.5707963267948966;
// The full turn of the bar library: 2π cut after 14 decimals.
constexpr double kLibraryFullTurn = 6.28318530717958;

// Records the notices a transform gives instead of passing them on.
template <class Bar>
class NoticedBar : public Bar {
 public:
  using Bar::Bar;
  using Bar::setSkipNextNotify;
  // Overrides the virtual hook that a transform reports through. Returning eOk lets the transform
  // finish normally although the bars in these tests have no owner to tell.
  Acad::ErrorStatus ownerChanged(AcDbEntity* entity, bool toCuts) override {
    notices.push_back({entity, toCuts});
    return Acad::eOk;
  }
  struct Notice {
    // The tests only compare this with null; the recorder does not own the entity.
    AcDbEntity* entity;
    bool toCuts;
  };
  std::vector<Notice> notices;
};
using NoticedPlacedBar = NoticedBar<MoRcBarReference>;

// Uses the default tolerance, because a rotation by a rounded quarter turn leaves tiny remainders
// where the expected coordinate is exactly 0. Tests with whole-number moves and scalings compare
// with EXPECT_EQ instead.
bool Near(const AcGePoint3d& a, const AcGePoint3d& b) { return a.isEqualTo(b, AcGeTol()); }
bool Near(const AcGeVector3d& a, const AcGeVector3d& b) { return a.isEqualTo(b, AcGeTol()); }

// Relies on a new AcGeMatrix3d being the identity, so only the three scale factors need setting.
// Diagonal(-1, 1, 1) mirrors across the YZ plane, and Diagonal(3, 1, 1) stretches along X only.
AcGeMatrix3d Diagonal(double x, double y, double z) {
  AcGeMatrix3d matrix;
  matrix(0, 0) = x;
  matrix(1, 1) = y;
  matrix(2, 2) = z;
  return matrix;
}

// Sets CMDNAMES for the scope.
class RunningCommand {
 public:
  // The destructor sets an empty name instead of restoring the earlier one, so these scopes must
  // not be nested: the inner one would clear the name the outer one still needs.
  explicit RunningCommand(const wchar_t* names) { cadhost::ed::setCommandNames(names); }
  ~RunningCommand() { cadhost::ed::setCommandNames(L""); }
};

// Each case builds a fresh bar at (10,20,0), transforms it under the given command name and checks
// status, point, axes, draw scale and notices together, so a refusal that had already moved the
// bar or told the owner would show up.
TEST_F(PlacedBarTransform, UniformScalingIsRefusedOutsideTheUnitsConversion) {
  const AcGePoint3d insertion(10.0, 20.0, 0.0);
  struct Case {
    const char* what;
    const wchar_t* command;
    AcGeMatrix3d transform;
    Acad::ErrorStatus status;
    AcGePoint3d insertion;
    AcGeVector3d x;  // Y and Z checked to be unit vectors
  };
  // Refused cases expect the untouched insertion point: scaling by 0.5 about (10,0,0) would have
  // given (10,10,0), but (10,20,0) must remain. Accepted ones give the mapped point, such as
  // (10,20,0) to (-20,10,0) for the quarter turn. The nested command name shows that a CMDNAMES
  // value merely starting with the units command is not enough to allow the scaling.
  const Case cases[] = {
      {"move", L"MOVE", AcGeMatrix3d::translation(AcGeVector3d(5, 0, 0)), Acad::eOk, AcGePoint3d(15, 20, 0),
       AcGeVector3d::kXAxis},
      {"scale 2", L"SCALE", AcGeMatrix3d::scaling(2.0), Acad::eNotImplementedYet, insertion, AcGeVector3d::kXAxis},
      {"scale 0.5 about a point", L"SCALE", AcGeMatrix3d::scaling(0.5, AcGePoint3d(10, 0, 0)),
       Acad::eNotImplementedYet, insertion, AcGeVector3d::kXAxis},
      {"scale 2 with no command", L"", AcGeMatrix3d::scaling(2.0), Acad::eNotImplementedYet, insertion,
       AcGeVector3d::kXAxis},
      {"scale 2 in the units conversion", L"AECDWGUNITSSETUP", AcGeMatrix3d::scaling(2.0), Acad::eOk,
       AcGePoint3d(20, 40, 0), AcGeVector3d::kXAxis},
      {"scale 2 in a command nested in it", L"AECDWGUNITSSETUP'ZOOM", AcGeMatrix3d::scaling(2.0),
       Acad::eNotImplementedYet, insertion, AcGeVector3d::kXAxis},
      {"mirror", L"MIRROR", Diagonal(-1, 1, 1), Acad::eOk, AcGePoint3d(-10, 20, 0), -AcGeVector3d::kXAxis},
      {"stretched in one direction", L"", Diagonal(3, 1, 1), Acad::eOk, AcGePoint3d(30, 20, 0), AcGeVector3d::kXAxis},
      {"rotate", L"ROTATE", AcGeMatrix3d::rotation(kQuarterTurn, AcGeVector3d::kZAxis), Acad::eOk,
       AcGePoint3d(-20, 10, 0), AcGeVector3d::kYAxis},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Must be set before transformBy, which decides by the running command, and it stays set until
    // the end of this pass of the loop.
    RunningCommand command(c.command);
    NoticedPlacedBar bar(insertion, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis, AcGeVector3d::kZAxis,
                         AcDbObjectId::kNull, AcDbObjectId::kNull, nullptr, 1.5);
    EXPECT_EQ(bar.transformBy(c.transform), c.status);
    AcGePoint3d at;
    bar.position(at, 0);
    EXPECT_TRUE(Near(at, c.insertion)) << at.x << "," << at.y << "," << at.z;
    AcGeVector3d x, y, z;
    bar.getAxes(x, y, z, 0);
    // The X axis is compared in direction and length. The stretch by 3 turns it into (3,0,0) and
    // the units conversion into (2,0,0), so both cases pass only if the axes are brought back to
    // unit length.
    EXPECT_TRUE(Near(x, c.x));
    EXPECT_TRUE(WithinTolerance(y.length(), 1.0, 1e-12));
    EXPECT_TRUE(WithinTolerance(z.length(), 1.0, 1e-12));
    EXPECT_EQ(bar.drawScale(), 1.5) << "a transform never changes the draw scale";
    const bool accepted = c.status == Acad::eOk;
    // ASSERT rather than EXPECT, because notices[0] is read next and would be out of range in an
    // empty list.
    ASSERT_EQ(bar.notices.size(), accepted ? 1u : 0u) << "the owner is told of every accepted transform";
    if (accepted) {
      EXPECT_EQ(bar.notices[0].entity, nullptr);
      EXPECT_FALSE(bar.notices[0].toCuts) << "the cut views and the owner, not the cuts";
    }
  }
}

// The flag is good for one transform: the first move clears it and records nothing, the second is
// reported as usual. Skipping concerns the notice alone, so both moves of 1 add up to x = 2.
TEST_F(PlacedBarTransform, SkippedNoticeSwallowsOneTransformOnly) {
  NoticedPlacedBar bar(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis, AcGeVector3d::kZAxis,
                       AcDbObjectId::kNull, AcDbObjectId::kNull, nullptr, 1.0);
  bar.setSkipNextNotify(true);
  const AcGeMatrix3d move = AcGeMatrix3d::translation(AcGeVector3d(1, 0, 0));
  EXPECT_EQ(bar.transformBy(move), Acad::eOk);
  EXPECT_TRUE(bar.notices.empty());
  EXPECT_FALSE(bar.skipsNextNotify());
  EXPECT_EQ(bar.transformBy(move), Acad::eOk);
  EXPECT_EQ(bar.notices.size(), 1u);
  AcGePoint3d at;
  bar.position(at, 0);
  EXPECT_EQ(at, AcGePoint3d(2, 0, 0)) << "both transforms moved the bar";
}

TEST_F(PlacedBarTransform, BarRowMovesButLeavesTheNoticesToItself) {
  // The same recorder is wrapped around the row class, so an empty list means the row's
  // transformBy never reached ownerChanged.
  NoticedBar<MoRcBarRowReference> row;
  EXPECT_EQ(row.transformBy(AcGeMatrix3d::translation(AcGeVector3d(0, 3, 0))), Acad::eOk);
  EXPECT_TRUE(row.notices.empty());
  AcGePoint3d at;
  // The qualified name picks the base class version of position without virtual dispatch, so the
  // check reads the point held by the bar part of the row. No path is needed for that.
  row.MoRcBarReference::position(at, -1);
  EXPECT_EQ(at, AcGePoint3d(0, 3, 0));
}

// The matrix scales by 4 with no command running, which transformBy would refuse with
// eNotImplementedYet; transformPlacement accepts it. The point goes from x = 1 to x = 4.
TEST_F(PlacedBarTransform, TransformPlacementTakesAScaleOtherThanZeroAndTellsNobody) {
  struct Case {
    double scale;
    double drawScale;
  };
  // The draw scale comes from the argument and not from the matrix: 0 keeps the earlier 1.5, 2
  // replaces it, and -1 is taken over with its sign.
  for (const Case c : {Case{0.0, 1.5}, Case{2.0, 2.0}, Case{-1.0, -1.0}}) {
    SCOPED_TRACE(c.scale);
    NoticedPlacedBar bar(AcGePoint3d(1, 0, 0), AcGeVector3d::kXAxis, AcGeVector3d::kYAxis, AcGeVector3d::kZAxis,
                         AcDbObjectId::kNull, AcDbObjectId::kNull, nullptr, 1.5);
    EXPECT_EQ(bar.transformPlacement(AcGeMatrix3d::scaling(4.0), c.scale), Acad::eOk);
    EXPECT_EQ(bar.drawScale(), c.drawScale);
    AcGePoint3d at;
    bar.position(at, 0);
    EXPECT_EQ(at, AcGePoint3d(4, 0, 0));
    AcGeVector3d x, y, z;
    bar.getAxes(x, y, z, 0);
    EXPECT_EQ(x, AcGeVector3d::kXAxis) << "axes stay unit vectors";
    EXPECT_TRUE(bar.notices.empty());
  }
}

TEST_F(PlacedBarTransform, RotateByTurnsPointAndAxes) {
  MoRcBarReference bar(AcGePoint3d(2, 1, 0), AcGeVector3d::kXAxis, AcGeVector3d::kYAxis, AcGeVector3d::kZAxis,
                       AcDbObjectId::kNull, AcDbObjectId::kNull, nullptr, 1.0);
  // The point lies (1,0,0) from the centre (1,1,0). The quarter turn makes that (0,1,0), so the
  // point lands on (1,2,0), while the axes turn without regard to the centre.
  EXPECT_EQ(bar.rotateBy(kQuarterTurn, AcGeVector3d::kZAxis, AcGePoint3d(1, 1, 0)), Acad::eOk);
  AcGePoint3d at;
  bar.position(at, 0);
  EXPECT_TRUE(Near(at, AcGePoint3d(1, 2, 0)));
  AcGeVector3d x, y, z;
  bar.getAxes(x, y, z, 0);
  EXPECT_TRUE(Near(x, AcGeVector3d::kYAxis));
  EXPECT_TRUE(Near(y, -AcGeVector3d::kXAxis));
  EXPECT_TRUE(Near(z, AcGeVector3d::kZAxis));
}

TEST_F(PlacedBarTransform, RotateAroundAnAxisOppositeToTheUcsNormalUsesTheRestOfAFullTurn) {
  const AcGePoint3d point(3, 0, 0);
  const AcGePoint3d centre(1, 0, 0);
  struct Case {
    const char* what;
    AcGeVector3d ucsY;  // UCS X is the world X axis
    AcGeVector3d axis;
    double angle;  // the angle used
  };
  // The UCS normal is UCS X cross UCS Y, so a UCS Y of -Y makes it point down and puts the upward
  // axis against it. Only an opposite axis changes the angle; one at right angles to the normal
  // keeps the quarter turn.
  const Case cases[] = {
      {"axis along the UCS normal", AcGeVector3d::kYAxis, AcGeVector3d::kZAxis, kQuarterTurn},
      {"axis against the UCS normal", AcGeVector3d::kYAxis, -AcGeVector3d::kZAxis, kLibraryFullTurn - kQuarterTurn},
      {"UCS seen from below, axis up", -AcGeVector3d::kYAxis, AcGeVector3d::kZAxis, kLibraryFullTurn - kQuarterTurn},
      {"axis across the UCS normal", AcGeVector3d::kYAxis, AcGeVector3d::kYAxis, kQuarterTurn},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(db_->setUcs(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis, c.ucsY), Acad::eOk);
    MoRcBarReference bar(AcGePoint3d(9, 9, 9), AcGeVector3d::kXAxis, AcGeVector3d::kYAxis, AcGeVector3d::kZAxis,
                         AcDbObjectId::kNull, AcDbObjectId::kNull, nullptr, 1.0);
    // The bar is built at (9,9,9) to show that its old insertion point plays no part: the new
    // position is the passed point turned about the centre. In the first case (3,0,0) about
    // (1,0,0) becomes (1,2,0); in the third, three quarters of a turn about +Z give (1,-2,0).
    EXPECT_EQ(bar.rotateAroundAxis(kQuarterTurn, c.axis, point, centre, /*apply=*/false), Acad::eOk);
    // Compared exactly, so the method has to subtract from the same shortened full turn. With 2π
    // at full precision the angle would differ by about 6e-15 and the check would fail.
    EXPECT_EQ(bar.rotationAngle(), c.angle) << "the angle is stored for the draw";
    EXPECT_TRUE(bar.rotationPending());
    EXPECT_EQ(bar.rotationAxis(), c.axis);
    AcGePoint3d expected = point;
    expected.rotateBy(c.angle, c.axis, centre);
    AcGePoint3d at;
    bar.position(at, 0);
    EXPECT_TRUE(Near(at, expected)) << "the point turns about the axis through the centre";
    AcGeVector3d x, y, z;
    bar.getAxes(x, y, z, 0);
    EXPECT_EQ(x, AcGeVector3d::kXAxis) << "not applied: the axes wait for the draw";
  }
  // With the UCS normal opposite, the turn of the point is the same as about the normal.
  ASSERT_EQ(db_->setUcs(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis), Acad::eOk);
  MoRcBarReference up(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis, AcGeVector3d::kZAxis,
                      AcDbObjectId::kNull, AcDbObjectId::kNull, nullptr, 1.0);
  MoRcBarReference down(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis, AcGeVector3d::kZAxis,
                        AcDbObjectId::kNull, AcDbObjectId::kNull, nullptr, 1.0);
  // The UCS normal is +Z again, so this bar turns by the quarter about +Z and the other by the
  // remaining three quarters about -Z; both bring (3,0,0) to (1,2,0).
  up.rotateAroundAxis(kQuarterTurn, AcGeVector3d::kZAxis, point, centre, false);
  down.rotateAroundAxis(kQuarterTurn, -AcGeVector3d::kZAxis, point, centre, false);
  AcGePoint3d upAt, downAt;
  up.position(upAt, 0);
  down.position(downAt, 0);
  EXPECT_TRUE(Near(upAt, AcGePoint3d(1, 2, 0)));
  // The shortened full turn leaves an error of about 6e-15 radians, which at radius 2 is some
  // 1e-14 in position. The wider tolerance keeps the check well clear of it.
  EXPECT_TRUE(downAt.isEqualTo(upAt, AcGeTol(1e-9, 1e-9)));
}

TEST_F(PlacedBarTransform, RotateAroundAxisAppliedInTheDrawingTurnsTheAxes) {
  // Unlike the bars above, this one has a definition and is in model space, because here the
  // rotation is applied at once instead of being left for the draw.
  const AcDbObjectId bar = appendToModelSpace(new MoRcBarReference(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis,
                                                                   AcGeVector3d::kYAxis, AcGeVector3d::kZAxis,
                                                                   AcDbObjectId::kNull, addDefinition(1), nullptr, 1.0));
  OpenedObject<MoRcBarReference> opened(bar, AcDb::kForWrite);
  ASSERT_TRUE(opened);
  EXPECT_EQ(opened->rotateAroundAxis(kQuarterTurn, AcGeVector3d::kZAxis, AcGePoint3d(1, 0, 0), AcGePoint3d::kOrigin,
                                     /*apply=*/true),
            Acad::eOk);
  AcGeVector3d x, y, z;
  opened->getAxes(x, y, z, 0);
  EXPECT_TRUE(Near(x, AcGeVector3d::kYAxis));
  // The turn now sits in the axes, so the stored angle has to be back at 0; an angle left over
  // would stand for a rotation still to be made.
  EXPECT_EQ(opened->rotationAngle(), 0.0);
  AcGePoint3d at;
  opened->position(at, 0);
  EXPECT_TRUE(Near(at, AcGePoint3d(0, 1, 0)));
}

class PlacedBarDrawingAxes : public ConcreteDrawing {
 protected:
  // A formwork cut whose coordinate system has the given axes.
  AcDbObjectId addCut(const AcGeVector3d& x, const AcGeVector3d& y, const AcGeVector3d& z) {
    const AcDbObjectId cut = addFormworkCut(addFormwork());
    OpenedObject<MoRcFormworkCut> opened(cut, AcDb::kForWrite);
    // EXPECT with a separate test of the guard, because gtest's ASSERT macros return without a
    // value and cannot be used in a function that returns an id.
    EXPECT_TRUE(opened);
    if (opened) opened->setCoordinateSystem(AcGePoint3d(5, 5, 5), x, y, z);
    return cut;
  }
};

// The cut's axes are turned a quarter from the world's, so its X and Y cannot be mistaken for the
// bar's own.
TEST_F(PlacedBarDrawingAxes, OwnersAxesInItsPlaneTheBarsOwnAcrossIt) {
  const AcGeVector3d cutX(0, 1, 0);
  const AcGeVector3d cutY(-1, 0, 0);
  const AcGeVector3d cutZ(0, 0, 1);
  struct Case {
    const char* what;
    bool withOwner;
    AcGeVector3d barX, barY;
    bool fromOwner;
  };
  // What decides is the bar's Z axis, X cross Y, against the cut's Z. Here X cross Y is +Z and X
  // cross -Y is -Z, both parallel to it, so the cut's axes are used. X cross Z is -Y, at right
  // angles to it, so the bar keeps its own.
  const Case cases[] = {
      {"in the plane", true, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis, true},
      {"in the plane, turned over", true, AcGeVector3d::kXAxis, -AcGeVector3d::kYAxis, true},
      {"across the plane", true, AcGeVector3d::kXAxis, AcGeVector3d::kZAxis, false},
      {"without an owner", false, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const AcDbObjectId cut = c.withOwner ? addCut(cutX, cutY, cutZ) : AcDbObjectId::kNull;
    MoRcBarReference bar(AcGePoint3d::kOrigin, c.barX, c.barY, c.barX.crossProduct(c.barY), cut, addDefinition(1),
                         nullptr, 1.0);
    AcGeVector3d x, y, z;
    // Starts as the opposite of the expected answer, so a call that leaves the flag unset fails
    // the check.
    bool fromOwner = !c.fromOwner;
    bar.getDrawingAxes(x, y, z, fromOwner, 0);
    EXPECT_EQ(fromOwner, c.fromOwner);
    AcGeVector3d ownX, ownY, ownZ;
    bar.getAxes(ownX, ownY, ownZ, 0);
    EXPECT_EQ(x, c.fromOwner ? cutX : ownX);
    EXPECT_EQ(y, c.fromOwner ? cutY : ownY);
    EXPECT_EQ(z, c.fromOwner ? cutZ : ownZ);
  }
}

// A row of 4 bars 400 apart along a path that turns left after 1000; its bars stand across
// the owner cut's plane (their Z axis is horizontal).
class PlacedBarRowAxes : public PlacedBarDrawingAxes {
 protected:
  // Returns a bare pointer that the caller passes to appendToModelSpace. Settings a test wants to
  // change, such as the offsets, are made on it before that.
  MoRcBarRowReference* newRow(AcDbObjectId owner, Adesk::UInt8 kind) {
    auto* row = new MoRcBarRowReference(addDefinition(1), owner);
    row->setFixedAngle(-1.0);  // the bars follow the path
    row->setAxes(AcGeVector3d::kXAxis, AcGeVector3d::kZAxis, -AcGeVector3d::kYAxis, 0);
    AcGeDoubleArray subRow;
    // The number of spacings comes first, then their size: 3 spacings of 400 make 4 bars.
    subRow.append(3.0);
    subRow.append(400.0);
    row->appendSubRowValues(subRow);
    AcGePoint3dArray path;
    path.append(AcGePoint3d(0, 0, 0));
    path.append(AcGePoint3d(1000, 0, 0));
    path.append(AcGePoint3d(1000, 1000, 0));
    EXPECT_EQ(row->setPathFromPoints(path, AcGeVector3d::kXAxis, AcGeVector3d::kZAxis), Acad::eOk);
    // The first bar stands 100 from the start of the path, so the stations are 100, 500, 900 and
    // 1300. The last lies 300 beyond the corner at 1000, at (1000,300,0).
    row->setOffsets(100.0, 0.0);
    row->setPlacement(kind, AcGePoint3d::kOrigin);
    return row;
  }
};

TEST_F(PlacedBarRowAxes, EachBarOfARowHasTheAxesOfItsStation) {
  const AcDbObjectId row =
      appendToModelSpace(newRow(addCut(AcGeVector3d::kXAxis, AcGeVector3d::kYAxis, AcGeVector3d::kZAxis),
                                MoRcBarRowReference::kAlongPath));
  OpenedObject<MoRcBarRowReference> opened(row, AcDb::kForRead);
  ASSERT_TRUE(opened);
  struct Case {
    int bar;
    AcGeVector3d x, y, z;
  };
  // On the second leg the axes are those of the first turned a quarter about world Z: X becomes Y,
  // the upright Y axis stays, and -Y becomes X. Bar 2 at station 900 is still before the corner.
  const Case cases[] = {
      {0, AcGeVector3d::kXAxis, AcGeVector3d::kZAxis, -AcGeVector3d::kYAxis},  // station 100 on the first leg
      {2, AcGeVector3d::kXAxis, AcGeVector3d::kZAxis, -AcGeVector3d::kYAxis},  // station 900
      {3, AcGeVector3d::kYAxis, AcGeVector3d::kZAxis, AcGeVector3d::kXAxis},   // station 1300, turned left
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bar);
    AcGeVector3d x, y, z;
    // Set to true beforehand, since the row does have an owner cut and the call must clear the
    // flag: the bars' Z axis is horizontal and the cut's is vertical.
    bool fromOwner = true;
    opened->getDrawingAxes(x, y, z, fromOwner, c.bar);
    EXPECT_FALSE(fromOwner);
    EXPECT_TRUE(Near(x, c.x));
    EXPECT_TRUE(Near(y, c.y));
    EXPECT_TRUE(Near(z, c.z));
  }
}

TEST_F(PlacedBarRowAxes, UnturnedBarsStandWithTheirOriginOnTheirStation) {
  const AcDbObjectId row = appendToModelSpace(newRow(AcDbObjectId::kNull, MoRcBarRowReference::kUnturned));
  OpenedObject<MoRcBarRowReference> opened(row, AcDb::kForRead);
  ASSERT_TRUE(opened);
  struct Case {
    int bar;
    AcGePoint3d origin;
  };
  // The row as a whole stands at its first station.
  for (const Case c : {Case{-1, AcGePoint3d(100, 0, 0)}, Case{0, AcGePoint3d(100, 0, 0)},
                       Case{3, AcGePoint3d(1000, 300, 0)}}) {
    SCOPED_TRACE(c.bar);
    AcGeMatrix3d matrix;
    AcGePoint3d origin;
    AcGeVector3d x, y, z;
    ASSERT_EQ(opened->placementMatrix(c.bar, matrix, &origin, &x, &y, &z), Acad::eOk);
    EXPECT_TRUE(Near(origin, c.origin));
    // This matters for bar 3, which is past the corner: a row placed along the path would have its
    // X axis along world Y there.
    EXPECT_TRUE(Near(x, AcGeVector3d::kXAxis)) << "not turned";
    EXPECT_TRUE(Near(matrix * AcGePoint3d::kOrigin, c.origin));
    // The short overload returns the matrix directly and has to agree with the one that reports a
    // status, for the whole row (-1) as well as for single bars.
    EXPECT_EQ(opened->placementMatrix(c.bar), matrix);
  }
  AcGeMatrix3d last;
  // An index beyond the end is taken as the last bar instead of being an error, and null may be
  // passed for the outputs that are not wanted.
  ASSERT_EQ(opened->placementMatrix(9, last, nullptr, nullptr, nullptr, nullptr), Acad::eOk);
  EXPECT_TRUE(Near(last * AcGePoint3d::kOrigin, AcGePoint3d(1000, 300, 0))) << "a row of 4 bars ends with bar 3";
}

TEST_F(PlacedBarRowAxes, RowStartingBeyondItsPathHasNoBarPlacements) {
  MoRcBarRowReference* row = newRow(AcDbObjectId::kNull, MoRcBarRowReference::kUnturned);
  // Replaces the offset of 100 set by newRow. The path is 1000 + 1000 = 2000 long, so a start at
  // 5000 leaves no station on it, not even for bar 0.
  row->setOffsets(5000.0, 0.0);
  const AcDbObjectId id = appendToModelSpace(row);
  OpenedObject<MoRcBarRowReference> opened(id, AcDb::kForRead);
  ASSERT_TRUE(opened);
  AcGeMatrix3d matrix;
  EXPECT_NE(opened->placementMatrix(0, matrix, nullptr, nullptr, nullptr, nullptr), Acad::eOk);
}

TEST_F(PlacedBarRowAxes, RowWithoutAPathHasNoBarPlacements) {
  MoRcBarRowReference row(addDefinition(1), AcDbObjectId::kNull);
  AcGeMatrix3d matrix;
  EXPECT_EQ(row.placementMatrix(0, matrix, nullptr, nullptr, nullptr, nullptr), static_cast<Acad::ErrorStatus>(3));
  // The short overload has no status to return, so without a path it falls back to the base class
  // placement. The qualified call on the right avoids the row's own version, which would only
  // compare the result with itself.
  EXPECT_EQ(row.placementMatrix(0), row.MoRcBarReference::placementMatrix(0)) << "the row's own placement instead";
}

}  // namespace placed_transform_test
}  // namespace concrete_test
