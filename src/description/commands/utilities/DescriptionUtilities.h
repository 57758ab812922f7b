// The routines every description command shares: whether model space holds anything to
// describe (the readiness check that starts each command), whether it holds a description,
// locked layers, a definition's position number and base definition, a description's described
// objects, and the suspension of running object snaps around a pick.
#pragma once
#include "base/AcArray.h"
#include "base/AcDbObjectId.h"
#include "base/AcDbResbuf.h"

class MoRcBarDefinition;

// The answers of the model-space walk for cuts.
enum class CutsFound { kDatabaseError = -1, kNone = 0, kFound = 1 };

// Whether model space of the working database holds a bar cut of exactly the plain cut class
// (with `plainCuts`; a ring cut does not count) or a bar row cut (with `rowCuts`). A drawing
// that cannot be walked shows message 5621 and the error box, and answers kDatabaseError; an
// entity that does not open ends the walk as kNone after the same message and box.
CutsFound ModelSpaceHasCuts(bool plainCuts, bool rowCuts);
// ModelSpaceHasCuts, with message 5625 when it finds none. A command goes on only on kFound.
CutsFound CheckDescriptionReady(bool plainCuts, bool rowCuts);
// Whether model space holds a bar description (derived classes count); false after the
// message and the error box when it cannot be walked. Named as the export that calls it.
namespace rebar::description {
bool DescriptionExists();
}  // namespace rebar::description

// True when the layer cannot be opened or is locked.
bool IsLayerLocked(const AcDbObjectId* layer);
// The position number of the definition: of its base definition for a variable-length one (read
// through a notify open when the base is open for write), else its own. False when the base
// definition cannot be read.
bool DefinitionItemNumber(MoRcBarDefinition* definition, int& number);
// The base definition of a variable-length definition; the null id for other definitions and
// when it cannot be opened (read, or notify when it is held for write or by the undo replay).
AcDbObjectId BaseDefinitionIdOf(const AcDbObjectId* definition);
// The described objects of the description; false when it cannot be opened for read.
bool DescribedObjectsOf(const AcDbObjectId* description, AcDbObjectIdArray& ids, bool resolve);

// OSMODE carried from SuspendRunningSnaps to RestoreRunningSnaps.
using OsmodeRecord = resbuf;
// The bit of OSMODE that switches running object snaps off while keeping the chosen modes.
inline constexpr short kRunningSnapsOff = 16384;
// Reads OSMODE into the record and sets it with the off bit ("Error in ads_getvar" or
// "Error in ads_setvar" in the error box when the host refuses).
void SuspendRunningSnaps(OsmodeRecord& record);
// Sets OSMODE back: its current value, less the off bit when the saved value had none (so a
// change the user made meanwhile stays, and snaps that were off stay off).
void RestoreRunningSnaps(OsmodeRecord& record);
