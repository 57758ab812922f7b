// The shared functions of the description module: counting the bars that a description
// stands for, the rounding tolerance of the current units, small list and text utilities,
// text-style lookup, the test whether an explode runs, the check of a bar length against the
// concrete settings, the label-height override of the bar-row dimensions and the switch that
// suspends the dropping of mismatched leaders (the two process-wide values here).
#pragma once
#include <optional>

#include "base/AcArray.h"
#include "base/AcDbObjectId.h"
#include "common/units/SettingsAccess.h"
#include "concrete/bar/MoRcBarVertexArray.h"
#include "ge/AcGePoint3d.h"

class AcDbObject;

// ---- lists and texts (ListsAndTexts.cpp) ----

// Inserts value before the first element greater than it (after all equal elements), so an
// ascending list stays ascending. Answers the list.
AcArray<int>& InsertSorted(AcArray<int>& list, int value);

// The smallest and largest x and y of the vertices' second points, with z = 0; an empty
// list gives two origin points.
void VertexExtents2d(const MoRcBarVertexArray& vertices, AcGePoint3d& lowerLeft, AcGePoint3d& upperRight);

// When the text contains '.', removes the zeros at its end and then a '.' left at the end
// ("2.500" -> "2.5", "3.000" -> "3", "0.000" -> "0") and answers the address of its new
// terminating NUL. Without '.' (or for null) the text is left as it is and null is answered.
wchar_t* TrimTrailingZeros(wchar_t* text);

// ---- listing (ListingLines.cpp) ----

// One line of a LIST, indented as a bar's listing: "\n" fourteen blanks, then "label : text",
// the text's control codes read as the screen shows them ("%%c" the diameter sign).
void ListLine(const wchar_t* label, const wchar_t* text);
// A LIST line naming the objects by handle as a pick takes them ("Describes : #25 #2A"); null
// ids are left out, and a list without any reads "none".
void ListObjects(const wchar_t* label, const AcDbObjectIdArray& ids);

// ---- units and settings (UnitChecks.cpp) ----

// The length below which two lengths count as equal in the current units: 0.005, or with a
// current units record of positive unit scale 1 / unit scale times 0.1 per decimal place (at
// most five), converted from its stored form into drawing units.
double RoundingTolerance();

// CheckBarLength, the bar length against the current concrete settings, lives with the
// settings accessors (common/units/SettingsAccess.h), so that placed bars and rows check
// their spacings with it too.

// ---- text styles (TextStyles.cpp) ----

// The name of the text-style record behind the id, as a new[] copy the caller frees
// (delete[]): true. Another kind of object shows the assertion box "Bad object type" and
// answers false; an object that cannot be opened answers false.
bool GetTextStyleName(wchar_t*& name, const AcDbObjectId& textStyleId);

// The id of the named style in the working database's text-style table: true. A name that
// is not there gives the database's current text style (TEXTSTYLE), true. The assertion box
// and false when there is no working database, the table cannot be opened, or the lookup
// fails otherwise.
bool FindTextStyle(const wchar_t* name, AcDbObjectId& id);

// ---- running commands (RunningCommands.cpp) ----

// CMDACTIVE can be read and an ordinary (bit 1) or a transparent (bit 2) command runs.
bool IsCommandActive();

// While a command runs: the outermost running command of CMDNAMES (cut at the first
// apostrophe, leading '_' and '.' skipped) is "EXPLODE" when checkExplode is set, or
// "MoRcDrawingExplode" when checkDrawingExplode is set, compared without case. False when no
// command runs or CMDNAMES cannot be read.
bool IsExplodeRunning(bool checkExplode, bool checkDrawingExplode);

// ---- described bars (DescribedBars.cpp) ----

// How many bars the described bar cuts stand for. Cuts of one bar definition that lie on top
// of each other in their cut view (further positions of the same row, or other cuts with the
// same placement) are drawn as one and counted with it. cutIds and rowIndices go in step (a
// row index of -1 for a cut that is not in a row); null ids are passed over. commonCount is
// the count shared by every cut, 0 when they differ. perCutCounts, when given, receives one
// count per group of cuts; when expectedCount is above 0 and it does not hold that many
// entries, it may be rebuilt from the row indices. countEveryCut counts a cut again even
// when an earlier cut found it identical. False, with the lists as gathered so far, for a cut
// or cut view that cannot be examined (a cut in no cut view, or in two, shows the assertion
// box "Cannot get a cutView"). `described` is not used.
bool CountDescribedBars(const AcDbObject* described, unsigned& commonCount, const AcDbObjectIdArray& cutIds,
                        const AcArray<int>& rowIndices, AcArray<int>* perCutCounts, bool countEveryCut,
                        int expectedCount);

// ---- suspended dropping of mismatched leaders (RemovalSuspension.cpp) ----

// While the switch is on, a bar description told of a change or an erase of one of its bar
// cuts keeps the leaders to that cut even when its cuts no longer share one bar definition.
// Off when the library is loaded and after the process-state reset. The application exports
// the two setters under the same names (without the namespace) for the product line's
// modules, which bracket bulk edits with them.
namespace rebar::description {
void SuspendRemoving();
void ResumeRemoving();
bool IsRemovingSuspended();
}  // namespace rebar::description

// ---- the label-height override (LabelHeights.cpp) ----

// While a bar-row dimension makes its row descriptions anew it gives them the heights of the
// descriptions it had: a description that takes its text settings keeps the directions of its
// height vectors and takes these lengths.
struct LabelHeightOverride {
  double labelHeight = 0.0;
  double numberHeight = 0.0;
};
// The override in force; none when it is not.
std::optional<LabelHeightOverride> ActiveLabelHeightOverride();
// Puts the heights in force until ClearLabelHeightOverride (or the process-state reset).
void SetLabelHeightOverride(double labelHeight, double numberHeight);
void ClearLabelHeightOverride();
// The heights a bar-row dimension last found on its descriptions when it refreshed itself: they
// stay after the override ends and are replaced only by the next refresh that finds a bar
// description (both 0 until then, and again after the process-state reset).
LabelHeightOverride KeptLabelHeights();
void KeepLabelHeights(double labelHeight, double numberHeight);

// ---- the dialog library's keyword actions (DialogLibraryCalls.cpp) ----

// Each loads the dialog library MoShDescription.dll by name, calls its export
// OnModelessMaskButton or OnRowDescParams without arguments and frees the library again. A
// library that cannot be loaded shows message 5068, a missing export message 5024 (the library
// freed). CallOnModelessMaskButton is the description jig's default keyword action; the
// row-description creator hands the jig CallOnRowDescParams, which the jig recognises by its
// address.
void CallOnModelessMaskButton();
void CallOnRowDescParams();
