// The one picking routine of the description commands: the objects under the pick box at a
// picked point, filtered by class and by the caller's test, or what the user typed (a keyword,
// a number, other text, an empty input). With chooseOne, several bars under the box are listed
// in the bar choice dialog of the dialog library and the chosen one is answered.
#pragma once
#include "base/AcArray.h"
#include "base/AcDbObjectId.h"
#include "base/AcadErrorStatus.h"
#include "ge/AcGePoint3d.h"
#include "interfaces/DescriptionCommands.h"

class AcDbEntity;
class AcRxClass;
struct BarListItem;

// The answers of SelectByCrossing.
namespace crossing_result {
inline constexpr int kPicked = 0;            // ids, point and markers set
inline constexpr int kNoRow = 2;             // chooseOne: only main-class objects found, none gave a row
inline constexpr int kFailed = 8;            // system variables, selection set, dialog library or dialog
inline constexpr int kNumber = 10;           // a number was typed (numbers allowed)
inline constexpr int kOtherInput = 11;       // an empty input without restrictOthers, another answer
inline constexpr int kKeyword = 18;          // a keyword, or other text with textEndsPick
inline constexpr int kChoiceCancelled = 127; // the choice dialog was cancelled
inline constexpr int kCancelled = 180;       // the pick was cancelled
inline constexpr int kEmptyInput = 325;      // an empty input with restrictOthers
}  // namespace crossing_result

// Characters of the typedText buffer the callers pass, terminator included: the typed text is
// cut to 499 characters.
inline constexpr int kTypedTextCapacity = description_commands::kTypedTextCapacity;

using CrossingTest = bool (*)(AcDbEntity* entity, void* data);

namespace rebar::description {

// The arguments in the order of the export (the eighth is not read); see crossing_result.
int SelectByCrossing(const wchar_t* prompt, AcDbObjectIdArray* ids, AcGePoint3d* point, CrossingTest test,
                     void* testData, bool chooseOne, AcRxClass* mainClass, bool reserved, bool keepSameItems,
                     const AcArray<AcRxClass*>* otherClasses, const wchar_t* keywords, wchar_t* typedText,
                     AcArray<int>* markers, bool textEndsPick, int* number, int restrictOthers);

}  // namespace rebar::description

// A row of the bar choice list for an open bar cut or placed bar: eOk with the row (owned by
// the caller); status 8 (eNotImplementedYet's number, no row) for anything else; the open
// status of its bar definition when that does not open (no row).
Acad::ErrorStatus GetBarListItem(AcDbEntity* entity, BarListItem** out);
