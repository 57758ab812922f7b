// Turning a selection set into (cut, bar position) pairs from the host's description of how
// each entity was selected: a picked, windowed, crossed or fenced bar row cut gives the bars
// the pick, window, crossing or fence met; a single cut gives position -1.
#pragma once
#include "base/AcArray.h"
#include "base/AcDbObjectId.h"
#include "base/AcDbResbuf.h"
#include "base/AcadErrorStatus.h"
#include "ge/AcGePoint3d.h"

// Appends the pairs of every bar cut of the selection (of the position number when given);
// entities that are no bar cuts or of another number are left out. False only when the set's
// length cannot be read.
bool CollectCutsFromSelection(const ads_name selection, AcDbObjectIdArray* cuts, AcArray<int>* positions,
                              const int* itemNumber);

// The positions of one selected entity, from its selection record `entry`: eOk with them,
// status::kNothingDone when it is no bar cut, kRefusedOrUnavailable when it has another
// position number, an unknown selection method or a malformed record; the open status when it
// does not open (read, or notify while it is held for write).
Acad::ErrorStatus GetBarsFromRow(const resbuf* entry, AcDbObjectId entity, AcArray<int>* positions,
                                 const int* itemNumber);

// The point readers of a selection record (each answers eOk, status::kNoMoreEntities when the
// list ends, kRefusedOrUnavailable for a malformed record). A point off the drawing plane is
// moved along its view direction onto z = 0.
Acad::ErrorStatus PickPointOf(const resbuf* entry, AcGePoint3d& point);
Acad::ErrorStatus PolygonPointsOf(const resbuf* entry, AcGePoint3dArray& points);
Acad::ErrorStatus FencePointsOf(const resbuf* entry, AcGePoint3dArray& points);
