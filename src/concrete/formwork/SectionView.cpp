// Turning the current view to a section (formwork cuts and their images).
#include "concrete/formwork/SectionView.h"

#include <cmath>

#include "common/database/DatabaseUtilities.h"
#include "db/AcDbViewTableRecord.h"
#include "db/AcDbViewportTable.h"
#include "ed/AcEdView.h"
#include "ge/AcGeLine3d.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePlane.h"

namespace {

// The matrix that writes drawing coordinates in the section's axes.
AcGeMatrix3d WorldToSection(const AcGePoint3d& origin, const AcGeVector3d& x, const AcGeVector3d& y,
                            const AcGeVector3d& z) {
  AcGeMatrix3d matrix;
  // The section's origin goes to (0,0,0) and its axes to the world axes, so the point origin + 2x
  // comes out as (2,0,0).
  matrix.setToAlignCoordSys(origin, x, y, z, AcGePoint3d::kOrigin, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis,
                            AcGeVector3d::kZAxis);
  return matrix;
}

}  // namespace

void TurnViewToSection(const AcGePoint3d& origin, const AcGeVector3d& xAxis, const AcGeVector3d& yAxis,
                       const AcGeVector3d& zAxis, AcDbExtents extents, bool force, SectionViewSize size) {
  if (!force) {
    AcDbViewportTableRecord current;
    CopyActiveViewport(&current);
    // Only the same direction counts; a view from the opposite side is still turned.
    if (current.viewDirection().isCodirectionalTo(zAxis)) return;
  }
  // Taken before the next line transforms the extents in place, because the centre is needed in
  // drawing coordinates further down.
  const AcGePoint3d centre = extents.minPoint() + (extents.maxPoint() - extents.minPoint()) * 0.5;
  extents.transformBy(WorldToSection(origin, xAxis, yAxis, zAxis));
  // A maximum corner at (10, 5) in section axes gives a view of 11 by 5.5.
  double width = 1.1 * extents.maxPoint().x;
  double height = 1.1 * extents.maxPoint().y;
  // Extents from (-20, -10) to (0, 0) would give an empty view; here they give 22 by 11.
  if (size == SectionViewSize::kMaximumOrMinimumCorner && width == 0.0 && height == 0.0) {
    width = std::fabs(1.1 * extents.minPoint().x);
    height = std::fabs(1.1 * extents.minPoint().y);
  }
  // Rotates about the world origin, not the section's, because the target set below is the world
  // origin and the centre point is measured from it.
  const AcGePoint3d rotated = WorldToSection(AcGePoint3d::kOrigin, xAxis, yAxis, zAxis) * centre;
  AcDbViewTableRecord view;
  view.setViewDirection(zAxis);
  view.setWidth(width);
  view.setHeight(height);
  view.setPerspectiveEnabled(false);
  view.setTarget(AcGePoint3d::kOrigin);
  view.setCenterPoint(AcGePoint2d(rotated.x, rotated.y));
  // The twist: from the line where the section plane meets the world XY plane to the X axis.
  const AcGePlane worldPlane(AcGePoint3d::kOrigin, AcGeVector3d::kZAxis);
  const AcGePlane sectionPlane(origin, xAxis, yAxis);
  AcGeLine3d meeting;
  double twist = 0.0;
  // A section parallel to the world XY plane has no meeting line, and the twist stays 0.
  if (worldPlane.intersectWith(sectionPlane, meeting)) twist = meeting.direction().angleTo(xAxis, -zAxis);
  view.setViewTwist(twist);
  acedSetCurrentView(&view, nullptr);
}
