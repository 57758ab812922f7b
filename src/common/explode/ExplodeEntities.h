// Builders shared by the drawing contexts that turn primitives into new entities (explode
// capture and the bar draw target): the filled disc, and angles in an entity's object plane.
#pragma once
#include "db/entities/AcDbPolyline.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"

// A filled disc as the platform draws one: a closed lightweight polyline of two vertices half
// a radius to either side of the centre, (x + r/2, y) then (x - r/2, y) in the plane of the
// normal, both with bulge 1 and width r, at the centre's elevation in that plane. The centre
// is in world coordinates; for a normal along +Z the plane coordinates are the world ones. A
// zero normal is taken as +Z. The caller owns the new polyline.
AcDbPolyline* NewFilledDisc(const AcGePoint3d& center, double radius, const AcGeVector3d& normal);

// The angle of a direction about the normal, measured from the X axis of the normal's object
// coordinate system (the arbitrary-axis rule), in [0, 2pi): the angle arcs and texts with that
// normal store. For a normal along +Z it is the angle from world X about +Z; along -Z it is
// pi minus the world angle.
double AngleInObjectPlane(const AcGeVector3d& direction, const AcGeVector3d& normal);
