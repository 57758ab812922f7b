// The cross: its shell and the four chord arcs of its arm ends, upright and turned, and its
// snaps.
#include <gtest/gtest.h>

#include <cmath>

#include "MarkersFixture.h"
#include "concrete/bar/markers/MoLwCross.h"

namespace {

using markers_test::ExpectPointsNear;
using markers_test::MarkerDrawing;
using markers_test::Points;

class CrossMarker : public MarkerDrawing {};

TEST_F(CrossMarker, DrawsThreeFilledFacesAndFourChordArcsUprightOrTurned) {
  setViewSize(700);  // arms 10 long, 2 wide
  const AcGePoint3d centre(5, 5, 0);
  const double d = 10.5 / std::sqrt(2.0);  // an arm end's middle on a diagonal
  struct Case {
    const char* what;
    bool rotated;
    // Each arc's middle point, in the order left, top, bottom, right of the upright cross.
    std::vector<AcGePoint3d> middles;
    // The upright cross's left arm end (P0) after the turn.
    AcGePoint3d leftCorner;
  };
  const Case cases[] = {
      {"upright: a +", false, {{-5.5, 5, 0}, {5, 15.5, 0}, {5, -5.5, 0}, {15.5, 5, 0}}, {-5, 6, 0}},
      {"rotated: an x", true,
       {{5 - d, 5 - d, 0}, {5 - d, 5 + d, 0}, {5 + d, 5 - d, 0}, {5 + d, 5 + d, 0}},
       {5 + (-10 - 1) / std::sqrt(2.0), 5 + (-10 + 1) / std::sqrt(2.0), 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MoLwCross cross(centre, AcGeVector3d::kZAxis, 4, c.rotated);
    const auto primitives = drawn(cross);
    ASSERT_EQ(primitives.size(), 5u);
    const auto& shell = primitives.front();
    ASSERT_EQ(shell.kind, cadhost::gi::PrimitiveKind::kShell);
    ASSERT_EQ(shell.points.size(), 16u);
    EXPECT_EQ(shell.faceList, (std::vector<Adesk::Int32>{4, 0, 1, 3, 2, 4, 4, 5, 6, 7, 4, 8, 9, 11, 10}));
    EXPECT_EQ(shell.faceColors, std::vector<short>(3, 4));
    EXPECT_EQ(shell.traits.fillType, kAcGiFillAlways);
    ExpectPointsNear(Points{shell.points[0]}, Points{c.leftCorner});
    // The arcs close each arm end by its chord: from one corner through the middle to the other.
    const int corners[4][2] = {{0, 1}, {4, 7}, {5, 6}, {10, 11}};
    for (int arc = 0; arc < 4; ++arc) {
      SCOPED_TRACE(arc);
      const auto& drawnArc = primitives[static_cast<std::size_t>(arc) + 1];
      ASSERT_EQ(drawnArc.kind, cadhost::gi::PrimitiveKind::kCircularArcThreePoints);
      EXPECT_EQ(drawnArc.arcType, kAcGiArcChord);
      ExpectPointsNear(drawnArc.points, Points{shell.points[static_cast<std::size_t>(corners[arc][0])],
                                         c.middles[static_cast<std::size_t>(arc)],
                                         shell.points[static_cast<std::size_t>(corners[arc][1])]});
    }
    EXPECT_DOUBLE_EQ(cross.size(), 10.0);
  }
}

TEST_F(CrossMarker, SnapsToItsCentreForThePointModesAndAnswersInvalidInputForEveryMode) {
  const AcGePoint3d centre(3, 4, 0);
  MoLwCross cross(centre, AcGeVector3d::kZAxis, 1, true);
  const struct {
    AcDb::OsnapMode mode;
    bool givesCentre;
  } cases[] = {
      {AcDb::kOsModeEnd, true},      {AcDb::kOsModeMid, true},   {AcDb::kOsModeCen, true},
      {AcDb::kOsModeNode, true},     {AcDb::kOsModeQuad, true},  {AcDb::kOsModeIntersec, false},
      {AcDb::kOsModeIns, true},      {AcDb::kOsModePerp, false}, {AcDb::kOsModeTan, false},
      {AcDb::kOsModeNear, true},     {AcDb::kOsModeApint, false}, {AcDb::kOsModePar, false},
      {AcDb::kOsModeStart, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    AcGePoint3dArray points;
    AcDbIntArray geomIds;
    EXPECT_EQ(cross.getOsnapPoints(c.mode, 0, AcGePoint3d(9, 9, 0), AcGePoint3d::kOrigin, AcGeMatrix3d(), points,
                                   geomIds),
              Acad::eInvalidInput);
    ASSERT_EQ(points.length(), c.givesCentre ? 1 : 0);
    if (c.givesCentre) {
      EXPECT_EQ(points[0], centre);
    }
  }
}

}  // namespace
