// The making of a new cut view from the creation state the companion cut-view application
// sets (CurrentCutViewParams, CutViewCreateMode, PickedFormworkCutIds): the cut plane and the
// view direction found, the view built and its bar cuts made, placed with the jig, its
// section mark made and the view recorded by its formwork.
#pragma once
#include "base/AcDbObjectId.h"
#include "base/AcadErrorStatus.h"
#include "ge/AcGePoint3d.h"

// Writes cutPlane and viewDirection of CurrentCutViewParams from the picked formwork cuts and
// gives the formwork cut that carries the cut plane. One cut: its plane (origin, normal Z) and
// its own view direction. Several: the pair lying farthest apart along the later cut's normal;
// the earlier one's plane, and a direction that reaches the other cut (and goes on by its view
// direction, unless the first cut's own direction is longer); the roles swap once when the
// pair's directions disagree with the vector between them, or when two cuts of different
// directions lie apart along +X, -Y or +Z. The list is emptied on success and when a cut does
// not open; false without cuts, without parameters or when no pair serves (the list kept).
bool PlaneFromPickedFormworkCuts(AcDbObjectId& formworkCut);

// Makes a new cut view (modes 1 and 3 from the picked formwork cuts and the current formwork,
// mode 2 from a new formwork cut between the block's two cut points), lets the user place it
// (not dragged with `givenPoint`; with `keepAngle` the jig starts from base angle 0), makes its
// section mark in mode 2 and records it with its formwork. 0 with the view's id in `viewId`
// when given; the open status of the formwork or the formwork cut, or the cutting's or the
// depth's status, before anything is made; 20092 when the cut plane could not be set or the
// placement was abandoned (the cuts made erased, the view deleted: nothing of it stays).
// eNullObjectPointer without parameters.
Acad::ErrorStatus MakeCutView(const AcGePoint3d* givenPoint, AcDbObjectId* viewId, bool keepAngle);
