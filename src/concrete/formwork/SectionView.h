// Turning the current view to a section: the view looks along the section's Z axis at the
// centre of the given extents, twisted so that the section's X axis runs across the screen.
#pragma once
#include "db/AcDbExtents.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"

// What a section view is sized by.
enum class SectionViewSize {
  // 1.1 times the maximum corner of the extents in the section's axes; when both are 0, 1.1
  // times the minimum corner's (unsigned).
  kMaximumOrMinimumCorner,
  // 1.1 times the maximum corner of the extents in the section's axes, whatever it is.
  kMaximumCorner,
};

// Without force, nothing when the current view already looks along Z. The extents are in
// drawing coordinates.
void TurnViewToSection(const AcGePoint3d& origin, const AcGeVector3d& xAxis, const AcGeVector3d& yAxis,
                       const AcGeVector3d& zAxis, AcDbExtents extents, bool force, SectionViewSize size);
