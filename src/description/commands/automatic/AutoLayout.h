// The automatic layout: every picked cut of the chosen categories gets a description. A row
// cut is first offered to the row description; the other cuts get new bar descriptions, held
// by cell items, which are placed in free cells around the outside of the picked area.
#pragma once
#include "base/AcArray.h"
#include "base/AcDbObjectId.h"
#include "base/AcadErrorStatus.h"
#include "ge/AcGePoint3d.h"

struct AutoDescParams;
class MoRcBarCut;

// Describes the cuts of the block's categories in AutoDescSelection. Row descriptions go into
// the drawing as they are made; the cell descriptions only once every one has a cell. Nothing
// to describe shows message 5613 (not when a row description was made); a cell scan that fails
// or finds too few cells ends in the error box and deletes every cell description built.
void PlaceAutoDescriptions(const AutoDescParams* params, AcDbObjectId outline, const AcGePoint3dArray* points,
                           AcDbObjectId bubbleLayer, AcDbObjectId leaderLayer, AcDbObjectId numberLayer,
                           AcDbObjectId textLayer, AcDbObjectId rowDimensionLayer);

// What the layout reads of each category: its masks (view class and variant) and whether its
// new descriptions are bubble-only and boxed, from the current bar-drawing settings.
struct AutoDescCategory {
  int maskViewClass;   // 0: no masks
  bool rowVariant;
  bool bubbleOnly;
  bool boxBubble;
};
// Category 1-6; categories 1 and 4 take their flags from the bar-drawing settings' last four
// fields, the others none.
AutoDescCategory AutoDescCategoryOf(int category);

// Makes the outline invisible; silent when it is gone (null id), the error box "Cannot open
// an object" on another failure.
void HideAreaOutline(AcDbObjectId outline);
// Whether the row cut has fewer bars than `minimum`; false, after the error box, when it does
// not open ("Cannot open an object") or is no row cut ("Wrong object type").
bool RowCutHasFewerBars(AcDbObjectId id, Adesk::Int32 minimum);
// The reference point of the whole open cut; 20092 when it has no bar geometry.
Acad::ErrorStatus BarCutLabelPoint(MoRcBarCut* cut, AcGePoint3d& out);
// One reference point per cut bar of the open row cut (a point met before is not repeated) and
// every bar index.
Acad::ErrorStatus RowCutLabelPoints(MoRcBarCut* cut, AcGePoint3dArray& points, AcArray<Adesk::Int32>& indices);
