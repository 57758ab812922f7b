// Angles of bar shapes (radians, from the X axis about Z) and the plane they are measured in.
#pragma once
#include "ge/AcGeVector3d.h"

namespace bar_shapes {
// A whole turn as the bar library writes it: 2π cut short, not full precision.
constexpr double kFullTurn = 6.28318530717958;
}  // namespace bar_shapes

// One correction step towards [0, 2π): an angle of a whole turn or more loses one turn,
// otherwise a negative angle gains one. Only one step: 13.0 gives 13.0 - 2π.
void NormalizeAngle(double& angle);

// The working database's UCS X direction × its UCS Y direction as a unit vector. False, and
// `normal` as it was, without a working database or when the two directions are parallel.
bool GetUcsNormal(AcGeVector3d& normal);
