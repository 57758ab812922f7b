// The system's statuses by name and meaning, one row a status of Status.h (every name of it
// has its row: tests/architecture/StatusWordsTest.cpp).
#include "common/status/StatusText.h"

#include "common/status/Status.h"

namespace status {

namespace {

// Turns a status number into a sentence that a command can print. A constant table pairs each of
// the system's statuses with its name and a short meaning, and Describe scans it from the top. A
// number found there is answered from the table alone, so the host is asked only about numbers the
// table lacks. When the host has no name for it either, the bare number is printed after a neutral
// word. Nothing is stored between calls.
struct StatusWords {
  Acad::ErrorStatus status;
  const wchar_t* name;
  const wchar_t* meaning;
};

// The order of the rows matters where two names share a number, because the scan stops at the
// first match. Number 5 belongs to kStationNotFinite and kNoItemNumber and prints as
// kStationNotFinite; number 8 prints as kWouldOpenClosedShape, not kFoldingUnavailable. Moving
// such rows changes what the user reads. A status added to Status.h needs a row here, otherwise
// its text falls through to the host's wording or to the plain number.
constexpr StatusWords kWords[] = {
    {kNothingDone, L"kNothingDone", L"the operation did nothing"},
    {kPathNotPlanar, L"kPathNotPlanar", L"a row's path does not lie in one plane"},
    {kStationNotFinite, L"kStationNotFinite", L"a station along a row's path is not a finite number"},
    {kNoItemNumber, L"kNoItemNumber", L"a picked cut whose position number is not positive: it gives no description"},
    {kWouldOpenClosedShape, L"kWouldOpenClosedShape", L"vertex flags that would open a closed shape"},
    {kFoldingUnavailable, L"kFoldingUnavailable",
     L"the bar-summary application or its folding procedure is missing"},
    {kNoMoreEntities, L"kNoMoreEntities", L"a walk over a block's entities has passed its last entity"},
    {kNotAPolyline, L"kNotAPolyline", L"a boundary that is not a polyline"},
    {kKeyTaken, L"kKeyTaken", L"a definition posted under a key whose entry exists"},
    {kInconsistent, L"kInconsistent", L"what was given does not agree with what is there"},
    {kNothingToChange, L"kNothingToChange", L"a reshape or change that leaves everything as it was"},
    {kEqualDefinitionFound, L"kEqualDefinitionFound", L"an equal registered definition exists"},
    {kTooFewVertices, L"kTooFewVertices", L"fewer vertices than the shape needs, or more than its limit"},
    {kNoNamedObjectEntry, L"kNoNamedObjectEntry", L"the named-object dictionary has no entry of that name"},
    {kEqualShapeOtherText, L"kEqualShapeOtherText", L"only definitions with the same shape but another first text"},
    {kNamedObjectsUnavailable, L"kNamedObjectsUnavailable", L"the named-object dictionary could not be opened"},
    {kConsecutiveArcs, L"kConsecutiveArcs", L"two arcs start at consecutive vertices"},
    {kNewDefinitionMade, L"kNewDefinitionMade", L"a new bar definition was made and registered"},
    {kEqualSearchStopped, L"kEqualSearchStopped", L"the search for an equal definition stopped"},
    {kNoDatabaseToSearch, L"kNoDatabaseToSearch", L"no database to look in"},
    {kNoSuchXData, L"kNoSuchXData", L"the object carries no extended data of that application"},
    {kEntryMissing, L"kEntryMissing", L"a dictionary, list or table lacks the entry asked for"},
    {kOutOfRange, L"kOutOfRange", L"an index out of range"},
    {kNoPositionRuns, L"kNoPositionRuns", L"a bar-row dimension has no runs of positions"},
    {kDragEnded, L"kDragEnded", L"a drag ended without a pick: nothing was made"},
    {kClosureContradicts, L"kClosureContradicts", L"a closure code that contradicts the shape"},
    {kListNotMade, L"kListNotMade", L"the bar-count list could not be made"},
    {kRefusedOrUnavailable, L"kRefusedOrUnavailable",
     L"refused or not available: a bad or missing argument, an object that does not exist or cannot be opened, "
     L"or a warning the user declined"},
    {kTooLong, L"kTooLong", L"the total length is above the maximal bar length"},
    {kSegmentShort, L"kSegmentShort", L"a segment is shorter than the settings' minimum"},
    {kRingWarning, L"kRingWarning", L"the ring classes' warning"},
    {kNoRingAxis, L"kNoRingAxis", L"a vertex whose ring has no axis"},
    {kNewKeyTaken, L"kNewKeyTaken", L"the new number is taken"},
    {kOldKeyUnused, L"kOldKeyUnused", L"the old number is not in use"},
    {kKeyTakenByVariable, L"kKeyTakenByVariable", L"the number is taken by a variable definition of the same shape"},
    {kPlaneNotAlongView, L"kPlaneNotAlongView", L"the cut plane's normal is not parallel to the view direction"},
    {kNothingToShow, L"kNothingToShow", L"the cut view would show no formwork cut and no bar"},
    {kViewDeclined, L"kViewDeclined", L"the user declined a cut view that shows no formwork cut"},
    {kAlreadyVariable, L"kAlreadyVariable", L"the definition is variable already"},
    {kSinglePoint, L"kSinglePoint", L"a segment walk met a single point"},
    {kSpacingTooSmall, L"kSpacingTooSmall", L"a row's spacing below its least value"},
    {kSpacingTooLarge, L"kSpacingTooLarge", L"a row's spacing above its greatest value"},
    {kAlreadyListed, L"kAlreadyListed", L"the id is already listed"},
    {kNotListed, L"kNotListed", L"the id is not listed"},
    {kSegmentTooShortForBends, L"kSegmentTooShortForBends", L"a segment too short for the bends at its ends"},
};

}  // namespace

// Works in three steps, from the most to the least specific text, and gives a non-empty answer for
// any number. For 20106 the scan reaches the kSpacingTooSmall row and builds "kSpacingTooSmall
// (20106): a row's spacing below its least value".
std::wstring Describe(Acad::ErrorStatus status) {
  // Made once up front because all three forms of the answer contain it.
  const std::wstring number = std::to_wstring(static_cast<int>(status));
  for (const StatusWords& words : kWords) {
    if (words.status == status) return std::wstring(words.name) + L" (" + number + L"): " + words.meaning;
  }
  // Held as a wide string so that the comparison below looks at the characters and not at
  // pointers.
  const std::wstring hostName = acadErrorStatusText(status);
  // The host's text for a number it does not know must match this literal exactly. With any other
  // wording that text would be printed as if it were a name, and the last line would not be
  // reached.
  if (hostName != L"Unknown status") return hostName + L" (" + number + L")";
  return L"status " + number;
}

}  // namespace status
