// What a drawing keeps of the settings module's units: the drawing's scale lives in the drawing,
// as the product line keeps its settings with each drawing, so that a drawing opened again is
// at the scale it was saved at. An xrecord in the named-object dictionary under
// kDrawingSettingsKey whose group kDrawingScaleCode (a real) holds the scale (20 for 1:20); a
// drawing without it is at 1:1.
#pragma once

namespace drawing_settings {

constexpr const wchar_t* kDrawingSettingsKey = L"FQ_DRAWING_SETTINGS";
constexpr short kDrawingScaleCode = 40;

// A size on paper of one metre drawn at the scale (unit factor times drawing scale) must stay
// within this many drawing units: beyond it the texts and bubbles the scale sizes leave the
// range a drawing keeps for them (a description's sizes), and their layouts the finite numbers.
constexpr double kLargestPaperFactor = 1e100;

}  // namespace drawing_settings
