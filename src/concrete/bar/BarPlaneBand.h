// The plane-band test of one bar shape: does the bar, in drawing units, reach into the band
// between two parallel planes widened by half its diameter on each side. The cut view asks it
// (through MoRcBarDefinition::meetsPlaneBand) to find the bars that its cut crosses.
#pragma once
#include "ge/AcGePlane.h"
#include "ge/AcGeVector3d.h"

class MoRcBarDefinition;

// 1 when the shape's second points, scaled by the drawing-unit factor, meet the band between
// `first` moved by -d and `second` moved by +d (d = unit(direction) times half the scaled
// diameter; both planes take the first plane's normal), else 0. A shape whose segments all
// lie parallel to the planes, and a spatial definition that crosses no plane, meet the band
// when the first point lies inside it or within 1e-10 of a plane. 0 for fewer than two points.
int ShapeMeetsPlaneBand(const MoRcBarDefinition& definition, const AcGePlane& first, const AcGePlane& second,
                        const AcGeVector3d& direction);
