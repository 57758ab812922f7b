// Editing several bar descriptions or bar-row dimensions at once in the edit module
// MoRcEdit.dll: the values the selected objects share are gathered into the module's block
// (what differs marked), the module's dialog edits the block and, when accepted, every value
// that is set is written back into each object.
#pragma once
#include "base/AcArray.h"
#include "base/AcDbObjectId.h"
#include "interfaces/DescriptionEditParams.h"

class MoShBarDescription;

// The exports EditBarDescription and EditBarRowDimension. A missing edit module shows the error
// box "Cannot load MoRcEdit.dll", a missing dialog "Cannot obtain a proc address"; nothing changes
// then. Null lists are ignored.
void EditBarDescriptions(const AcDbObjectIdArray* descriptions);
void EditBarRowDimensions(const AcDbObjectIdArray* dimensions);

// ---- bar descriptions (BubbleEdit.cpp) ----

// Fills the block from the descriptions in order (those that do not open are passed over) and
// lists each one's view class, in step with `read` (the ids read).
void CollectBubbleEditParams(BubbleEditParams& params, const AcDbObjectIdArray& descriptions,
                             AcDbObjectIdArray& read, AcArray<int>& viewClasses);
// The current itemising settings, with the text styles, label gap and bubble values that all the
// descriptions share in place of the bar record's.
void CollectItemingSettings(const AcDbObjectIdArray& descriptions, FQDataItemingBar& bar, FQDataItemingNet& net);
// Writes the accepted block into each description (`read` and `viewClasses` as collected): the
// layers that are set (through MakeLayerUniversal of MoRcFormwork.arx; without it no layer
// changes), the itemising records when the module asked for them, the mask of its view class
// when the accepted or the sent block has one, its without-leaders state.
void ApplyBubbleEditParams(const BubbleEditParams& accepted, const BubbleEditParams& sent,
                           const AcDbObjectIdArray& read, const AcArray<int>& viewClasses,
                           const FQDataItemingBar& bar, const FQDataItemingNet& net);
// Replaces the label rows of the description open for write by the mask's parts ('\' between
// them).
void SetLabelRowsFromMask(MoShBarDescription* description, const wchar_t* mask);
// The view class of the open description from what it describes: that of its first bar cut; a
// bar-row dimension gives 5 when its bars lie along the view, else 4; another class found later
// gives 3, and so does none.
int DescriptionViewClass(MoShBarDescription* description);
// The name of the layer table record (cut to `capacity` characters): false for a null id, a
// record that does not open ("Cannot open an object") or another kind of object ("Bad object
// type").
bool LayerNameOfId(AcDbObjectId layer, wchar_t* name, int capacity);
// Replaces the name by the layer standard's keyword of the name and kind, when it has one.
void LayerKeyword(wchar_t* name, int capacity, short kind);

// ---- bar-row dimensions (RowDimensionEdit.cpp) ----

// Fills the block from the dimensions in order; false at once when one does not open.
bool CollectRowDimEditParams(RowDimEditParams& params, const AcDbObjectIdArray& dimensions);
// Writes every value of the accepted block that is set into each dimension that opens for write.
void ApplyRowDimEditParams(const RowDimEditParams& params, const AcDbObjectIdArray& dimensions);
