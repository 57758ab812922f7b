// Process-wide angle constants: pi as the geometry library measures the angle from +X to -X,
// and the limits of text directions that descriptions and dimensions turn by pi so that
// text stays readable.
#pragma once

namespace rebar {

// The angle from the X axis to its negation (the double nearest pi).
extern const double kPi;

// A text direction whose angle lies between TextFlipAngle and TextFlipAngleEnd is turned by
// pi; the shifted pair is the same range turned by -90 degrees.
extern const double TextFlipAngle;            // 120.5 degrees
extern const double TextFlipAngleEnd;         // 300.5 degrees
extern const double TextFlipAngleShifted;     // 30.5 degrees
extern const double TextFlipAngleShiftedEnd;  // 210.5 degrees

}  // namespace rebar
