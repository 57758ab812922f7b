// What every single-description command asks of a picked bar cut: its view class, its
// position number and the first straight segment of its bar; and the pair tests on the two
// parallel lists (cut, bar position) that the commands and the bubble creator keep.
#pragma once
#include "base/AcArray.h"
#include "base/AcDbObjectId.h"
#include "base/AcadErrorStatus.h"
#include "ge/AcGePoint3d.h"

class AcDbEntity;

// The view class of the open cut (the values of rebar::settings::ViewClass): a single cut by
// where its bar's Z axis points in the view (along the view's Z: parallel, across it:
// perpendicular, else general); a row cut by its positions' systems (the first with a system
// decides, a later one pointing otherwise makes it general). A row without any system, or an
// entity that is no cut, leaves the value as it was. Always true.
bool ViewClass(int* viewClass, AcDbEntity* cut);

// The position number of the open cut ("&I" expanded and read as a whole number): eOk, or
// status::kNoItemNumber when it is not positive.
Acad::ErrorStatus ItemNumber(AcDbEntity* cut, int* number);

// The first straight segment of the cut's bar in the view, both ends at z = 0: from vertex 2
// when the bar starts with a hook (an end that is not plain), else from vertex 0, to the next
// vertex, with `endStartsArc` telling whether that vertex starts an arc, when at least two
// vertices follow the first one used; else vertices 0 and 1 (endStartsArc false). Fewer than two vertices: message 5621 and the error box "Too few vertices",
// false; false too when the bar definition does not open.
bool FirstSegment(AcDbEntity* cut, AcGePoint3d* start, AcGePoint3d* end, bool* endStartsArc);

// Whether the pair (cut, position) is held by the two parallel lists.
bool ContainsPair(const AcDbObjectIdArray& cuts, const AcArray<int>& positions, AcDbObjectId cut, int position);
// Appends (cut, p) for each p of the list that the lists do not hold yet.
void AddPairs(AcDbObjectIdArray& cuts, AcArray<int>& positions, AcDbObjectId cut, const AcArray<int>& positionList);
