// Inner state of the settings-module stand-in shared by its source files: the log of what
// the module was asked, and the marker of its exported procedures.
#pragma once

#include <string>

#define SETTINGS_EXPORT extern "C" __attribute__((visibility("default")))

struct UnitSettings;

namespace settings_stand_in {

// Appends one entry, formatted like swprintf, to the log of calls.
void recordCall(const wchar_t* format, ...);

// Unit factor times drawing scale of the current units record: a size on paper in stored
// form times this is its size in the drawing.
double paperFactor();

// The module's own record takes the working drawing's scale when another drawing is working
// or the drawing's scale changed since it last looked (DrawingScale.cpp).
void followWorkingDrawing(UnitSettings& own);
// A scale the drawing script gives ("20"): refused with a message on the command line unless
// it is a finite number above 0 whose texts stay finite (the record and the drawing keep the
// scale they had); else kept in the working drawing and in the record. True when taken.
bool setDrawingScale(UnitSettings& own, const std::wstring& given);

// Back to the start state, per area (each defined beside the state it resets).
void resetUnits();
void resetConcrete();
void resetFormwork();
void resetFollowedDrawing();

}  // namespace settings_stand_in
