// The edit of existing descriptions: one block for all of them in the modal edit dialog of the
// dialog library, whose changes reach every description at once through two callbacks, inside
// one undo group that is taken back when the dialog is cancelled; and the pick of further
// descriptions to edit.
#pragma once
#include "base/AcArray.h"
#include "base/AcDbObjectId.h"

// Edits the descriptions (all plain item-less ones when `itemLess`, else bar descriptions) in
// the edit dialog. Those on locked layers are dropped first (message 6052). True when the
// dialog ended with OK or none is left to edit; false when it was cancelled (the changes taken
// back), cannot be run, or a description does not open (no dialog then).
bool EditDescriptions(const int* viewClass, const AcDbObjectIdArray* descriptions, bool itemLess);

// The callbacks the dialog calls with the list: the label rows from the mask ('\' between the
// two) and the without-leaders state; the four layers by name (a null name leaves its layer).
void ApplyMaskToDescriptions(void* userData, const wchar_t* mask, bool withoutRefLine, bool inCircleOrBox);
void ApplyLayersToDescriptions(void* userData, const wchar_t* bubbleLayer, const wchar_t* leaderLayer,
                               const wchar_t* numberLayer, const wchar_t* textLayer);

// The first object the description describes; null when it does not open or describes none,
// and after the error box "Wrong type of object" for an entity that is no bar description.
AcDbObjectId FirstDescribedObjectId(const AcDbObjectId* description);

// The answers of PickDescriptionForEdit.
namespace edit_pick {
inline constexpr int kDescription = 0;
inline constexpr int kOther = 2;
inline constexpr int kKeyword = 11;
inline constexpr int kCancelled = 180;
}  // namespace edit_pick

// Asks for one entity: kDescription for a bar description, kOther for anything else (the id
// stored in both), kKeyword for Enter or a keyword, kCancelled for Esc, another answer, or an
// entity that does not open.
int PickDescriptionForEdit(const wchar_t* prompt, AcDbObjectId* picked);
