// Bar shapes and values between the product line's base unit and drawing units. The factor is
// UnitsAndInputs::unitFactor of the current settings, read once per call: to drawing units
// (toDrawingUnits true, the flag 1) multiplies by it, back (the flag 0) by its inverse. A
// factor of 0 or one that is not a finite number has no inverse; then nothing changes.
#pragma once
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"

class MoRcBarVertexArray;

// Every vertex transformed by the scaling about the origin (MoRcBarVertex::transformBy) and
// its length value multiplied by the same number; the half bend stays.
void ScaleVerticesByUnits(MoRcBarVertexArray& vertices, bool toDrawingUnits);
// Every point scaled about the origin.
void ScalePointsByUnits(AcGePoint3dArray& points, bool toDrawingUnits);
// Both values multiplied by the factor or its inverse (0.012 and 12 at a factor of 1000).
void ScaleValuesByUnits(double& first, double& second, bool toDrawingUnits);
void ScalePointByUnits(AcGePoint3d& point, bool toDrawingUnits);
void ScaleVectorByUnits(AcGeVector3d& vector, bool toDrawingUnits);

// One of four lengths of the current bar settings, chosen by the concrete settings' Int32
// field 2 (0 to 3: the bar settings' fields 29, 32, 35 and 38, by default 0.02, 0.015, 0.02
// and 0.015; any other value picks 0), plus the bar settings' field 9 (by default 0.01), in
// drawing units. The settings come through LoadConcreteSettings (its box when the settings
// module is missing; the defaults are used then).
double SelectedBarSettingInUnits();
