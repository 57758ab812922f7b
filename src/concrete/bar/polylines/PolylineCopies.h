// Copies of bar paths outside the database: filed copies, the product line's polyline made
// from a platform one, moved and projected copies, and copies appended to model space.
#pragma once
#include "base/AcDbObjectId.h"
#include "base/AcadErrorStatus.h"
#include "base/AdeskTypes.h"
#include "ge/AcGePlane.h"
#include "ge/AcGePoint3d.h"

class AcDbEntity;
class AcDbPolyline;
class AcDb3dPolyline;
class MoShPolyline;

// A new AcDbPolyline filled by filing the source out and in through a deep-clone filer. The
// read's status is answered and the copy is handed back whatever it says (null only when no
// polyline could be created).
Acad::ErrorStatus CopyPolylineByFiling(const AcDbPolyline& source, AcDbPolyline*& copy);

// A new MoShPolyline (converted from a platform record) filled from the source through
// MyAcDbDeepCloneFiler (version 29, maintenance 6): every object id arrives null. The read's
// status; the object is handed back first, whatever the read says.
Acad::ErrorStatus ConvertToMoShPolyline(const AcDbPolyline& source, MoShPolyline*& converted);

// A filed copy moved by (to − from), its length written when `length` is given. eOk without
// anything for no polyline; when no copy can be created, the error box and eOutOfMemory.
Acad::ErrorStatus CopyPolylineMoved(const AcDbPolyline* polyline, const AcGePoint3d& from, const AcGePoint3d& to,
                                    AcDbPolyline*& copy, double* length);

// A simple open 3-D polyline through the source's vertices (the first again when closed),
// moved by (to − from); status::kRefusedOrUnavailable for no polyline.
Acad::ErrorStatus Copy3dPolylineMoved(const AcDb3dPolyline* polyline, const AcGePoint3d& from, const AcGePoint3d& to,
                                      AcDb3dPolyline*& copy);

// A simple open 3-D polyline through the orthogonal projections of the source's vertices on
// the plane; status::kRefusedOrUnavailable for no polyline.
Acad::ErrorStatus Project3dPolylineOnPlane(const AcDb3dPolyline* polyline, const AcGePlane& plane,
                                           AcDb3dPolyline*& projected);

// Translates the entity by (to − from) when that vector has length; eOk, also for none.
Acad::ErrorStatus MoveEntityByPoints(AcDbEntity* entity, const AcGePoint3d& from, const AcGePoint3d& to);

// A copy of a 2-D polyline (filed) or of any other entity taken as a 3-D polyline, coloured
// (sub-entities too) and appended to "*Model_Space" of the working database, closed. Its id;
// null for no entity, an entity of neither kind or any failure.
AcDbObjectId AddPolylineCopyToModelSpace(const AcDbEntity* entity, Adesk::UInt16 colorIndex);

// The filed copy of a 2-D polyline, coloured and appended to "*Model_Space"; its id, null
// for no entity, another kind or any failure.
AcDbObjectId AddPolylineConversionToModelSpace(const AcDbEntity* entity, Adesk::UInt16 colorIndex);
