// The system's statuses: every number the system returns beside 0 and the statuses the host
// names for what they mean (Acad::eInvalidInput 3, eNullObjectPointer 15, eNullObjectId 16,
// ePointNotOnEntity 155, eMakeMeProxy 301 for a record newer than this system, …). One name a
// number; the numbers are those the product line's drawings, settings and modules know, so
// they never change. The product line's own statuses start at 20092.
#pragma once
#include "base/AcadErrorStatus.h"

namespace status {

constexpr Acad::ErrorStatus Code(int number) { return static_cast<Acad::ErrorStatus>(number); }

// ---- numbers below the product line's own range ----
// The operation did nothing: a move that left the bars where they were, an oblique view that
// shows no grips, a fit asked of a shape with arcs, an object of another class than asked
// (nothing loaded), a described object without formwork cut (nothing counted).
constexpr Acad::ErrorStatus kNothingDone = Code(1);
// A row's path does not lie in one plane.
constexpr Acad::ErrorStatus kPathNotPlanar = Code(4);
// A station along a row's path is not a finite number.
constexpr Acad::ErrorStatus kStationNotFinite = Code(5);
// The same number from a picked cut whose position number is not positive: it gives no
// description.
constexpr Acad::ErrorStatus kNoItemNumber = Code(5);
// Vertex flags that would open a closed shape.
constexpr Acad::ErrorStatus kWouldOpenClosedShape = Code(8);
// The same number from the row description's folding of bar schemes: the bar-summary
// application or its folding procedure is missing.
constexpr Acad::ErrorStatus kFoldingUnavailable = Code(8);
// A walk over a block's entities has passed its last entity.
constexpr Acad::ErrorStatus kNoMoreEntities = Code(11);
// A boundary that is not a polyline.
constexpr Acad::ErrorStatus kNotAPolyline = Code(21);
// A definition posted under a key whose entry exists.
constexpr Acad::ErrorStatus kKeyTaken = Code(23);
// What was given does not agree with what is there: a vertex lies back on the segment before
// the previous one, a segment that the shape does not have, bar-count lists of different
// lengths.
constexpr Acad::ErrorStatus kInconsistent = Code(24);
// A reshape or change that leaves everything as it was.
constexpr Acad::ErrorStatus kNothingToChange = Code(25);
// An equal registered definition (or set) exists; the shape went to it, its key, id and
// transform handed back.
constexpr Acad::ErrorStatus kEqualDefinitionFound = Code(26);
// No vertex list, or fewer than two vertices; or a generated shape that would need more
// vertices than its limit.
constexpr Acad::ErrorStatus kTooFewVertices = Code(30);
// The named-object dictionary has no entry of the name asked for.
constexpr Acad::ErrorStatus kNoNamedObjectEntry = Code(32);
// Only definitions with the same shape but another first text are registered.
constexpr Acad::ErrorStatus kEqualShapeOtherText = Code(39);
// The named-object dictionary could not be opened.
constexpr Acad::ErrorStatus kNamedObjectsUnavailable = Code(44);
// Two arcs start at consecutive vertices.
constexpr Acad::ErrorStatus kConsecutiveArcs = Code(97);
// A new bar definition was made and registered; its id handed back.
constexpr Acad::ErrorStatus kNewDefinitionMade = Code(110);
// The search for an equal definition stopped: a dictionary failure was shown, or the user
// cancelled the question on an equal set.
constexpr Acad::ErrorStatus kEqualSearchStopped = Code(123);
// No database to look in.
constexpr Acad::ErrorStatus kNoDatabaseToSearch = Code(124);
// A dictionary, list or table lacks the entry asked for.
constexpr Acad::ErrorStatus kEntryMissing = Code(137);
// An index out of range: an empty list, a count that differs from the vertex count.
constexpr Acad::ErrorStatus kOutOfRange = Code(151);
// A bar-row dimension has no runs of positions to answer for.
constexpr Acad::ErrorStatus kNoPositionRuns = Code(153);
// A drag ended without a pick (cancelled, Enter or other input): nothing was made.
constexpr Acad::ErrorStatus kDragEnded = Code(180);
// A closure code that contradicts the shape.
constexpr Acad::ErrorStatus kClosureContradicts = Code(292);
// An object carries no extended data of the application asked for (a cut view without its
// element name).
constexpr Acad::ErrorStatus kNoSuchXData = Code(126);
// The bar-count list could not be made.
constexpr Acad::ErrorStatus kListNotMade = Code(337);

// ---- the product line's own statuses ----
// Refused or not available: a bad or missing argument, a variant, segment or object that does
// not exist or cannot be opened, a definition placed nowhere, a warning the user declined.
constexpr Acad::ErrorStatus kRefusedOrUnavailable = Code(20092);
// Shape warnings the user may accept (bits 0, 1 and 2 of a definition's warning mask): the
// total length above the maximal bar length, a segment shorter than the settings' minimum,
// the ring classes' warning.
constexpr Acad::ErrorStatus kTooLong = Code(20093);
constexpr Acad::ErrorStatus kSegmentShort = Code(20094);
constexpr Acad::ErrorStatus kRingWarning = Code(20095);
// A vertex whose incoming and outgoing directions cancel: its ring has no axis.
constexpr Acad::ErrorStatus kNoRingAxis = Code(20096);
// Renumbering: the new number is taken; the old number is not in use.
constexpr Acad::ErrorStatus kNewKeyTaken = Code(20098);
constexpr Acad::ErrorStatus kOldKeyUnused = Code(20099);
// The key is taken by a variable definition of the same shape.
constexpr Acad::ErrorStatus kKeyTakenByVariable = Code(20100);
// A cut view's plane whose normal is not parallel to the view direction.
constexpr Acad::ErrorStatus kPlaneNotAlongView = Code(20101);
// A cut view that would show nothing: no formwork cut and no bar between its planes.
constexpr Acad::ErrorStatus kNothingToShow = Code(20102);
// The user declined a cut view that shows no formwork cut.
constexpr Acad::ErrorStatus kViewDeclined = Code(20103);
// The definition is variable already.
constexpr Acad::ErrorStatus kAlreadyVariable = Code(20104);
// A segment walk met a single point.
constexpr Acad::ErrorStatus kSinglePoint = Code(20105);
// A row's spacing below its least or above its greatest value.
constexpr Acad::ErrorStatus kSpacingTooSmall = Code(20106);
constexpr Acad::ErrorStatus kSpacingTooLarge = Code(20107);
// An id (a bar summary, a describer) is already listed; is not listed.
constexpr Acad::ErrorStatus kAlreadyListed = Code(20108);
constexpr Acad::ErrorStatus kNotListed = Code(20109);
// A segment too short for the bends at its ends (never asked; counts as a refusal).
constexpr Acad::ErrorStatus kSegmentTooShortForBends = Code(20110);

}  // namespace status
