// Inner state of the settings-module stand-in shared by its source files: the log of what
// the module was asked, and the marker of its exported procedures.
#pragma once

#define SETTINGS_EXPORT extern "C" __attribute__((visibility("default")))

namespace settings_stand_in {

// Appends one entry, formatted like swprintf, to the log of calls.
void recordCall(const wchar_t* format, ...);

// Unit factor times drawing scale of the current units record: a size on paper in stored
// form times this is its size in the drawing.
double paperFactor();

// Back to the start state, per area (each defined beside the state it resets).
void resetUnits();
void resetConcrete();
void resetFormwork();

}  // namespace settings_stand_in
