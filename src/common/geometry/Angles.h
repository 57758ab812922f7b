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

// The angle brought into [0, full turn] by whole turns (a full turn stays one); the turn is 2 pi
// unless a caller names the value its layout rules were written with. An angle further
// than 1024 turns from 0 is first brought within a turn in one exact step (fmod), so that the
// turn-by-turn steps never run long: beyond 2^53 a subtracted turn no longer changes the value
// and the steps would never end. Nearer angles keep the digits the turn-by-turn steps give. An
// angle that is not finite comes back not finite.
double FoldedAngle(double angle, double fullTurn = 2.0 * 3.14159265358979323846);

}  // namespace rebar
