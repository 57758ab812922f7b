// Markers put into model space: each new marker is appended to "*Model_Space" and closed. A
// marker whose append fails is deleted and a null id answered (for a list of crosses, every
// cross made so far is erased and the list is empty).
#pragma once
#include <functional>

#include "base/AcArray.h"
#include "base/AcDbObjectId.h"
#include "base/AdeskTypes.h"
#include "db/AcDbCore.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"

class AcDbEntity;

// The arrow on the layer (sub-entities too, hidden layers refused, the status not checked).
AcDbObjectId AddArrowMarker(const AcGePoint3d& point, const AcGeVector3d& normal, double angle, Adesk::Int16 colour,
                            Adesk::Int32 kind, AcDbObjectId layer);
// The same with the angle of a direction in the plane.
AcDbObjectId AddArrowMarkerDirected(const AcGePoint3d& point, const AcGeVector3d& normal,
                                    const AcGeVector3d& direction, Adesk::Int16 colour, Adesk::Int32 kind,
                                    AcDbObjectId layer);
// The same between two points (kind 3 takes its angle from them).
AcDbObjectId AddArrowMarkerBetween(const AcGePoint3d& first, const AcGePoint3d& second, const AcGeVector3d& normal,
                                   double angle, Adesk::Int16 colour, Adesk::Int32 kind, AcDbObjectId layer);
// The cross on the layer as above, made visible (sub-entities too).
AcDbObjectId AddCrossMarker(const AcGePoint3d& point, const AcGeVector3d& normal, Adesk::Int16 colour, bool rotated,
                            AcDbObjectId layer);

// How a marker is appended: into model space, closed after a successful append; on a failure
// the entity stays the caller's. Answers the status of the append.
using MarkerAppend = std::function<Acad::ErrorStatus(AcDbEntity* marker, AcDbObjectId& id)>;
Acad::ErrorStatus AppendMarkerToModelSpace(AcDbEntity* marker, AcDbObjectId& id);

// One upright cross per point, colour baseColour + the point's index, on no particular layer;
// their ids in order. When an append fails, that cross is deleted, every cross made so far is
// erased and the list is empty. The second form appends through `append`.
AcDbObjectIdArray AddCrossMarkers(const AcGePoint3dArray& points, const AcGeVector3d& normal, Adesk::Int16 baseColour);
AcDbObjectIdArray AddCrossMarkers(const AcGePoint3dArray& points, const AcGeVector3d& normal, Adesk::Int16 baseColour,
                                  const MarkerAppend& append);
