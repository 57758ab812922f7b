// Small helpers over the host's arrays that the bar cuts use when they compare and trim their
// computed chains: equality of two point arrays, removal of one matching point, and filling an
// int array with one value. Points are compared under the global tolerance.
#pragma once
#include "base/AcArray.h"
#include "ge/AcGePoint3d.h"

// True when both arrays have the same length and their points are equal in order under the
// global tolerance (two empty arrays are equal).
bool PointArraysEqual(const AcGePoint3dArray& first, const AcGePoint3dArray& second);

// Removes the first point at or after `startIndex` that equals `point` under the global
// tolerance; true when one was removed. A negative start counts as 0; a start at or past the
// end removes nothing.
bool RemoveMatchingPoint(AcGePoint3dArray& points, const AcGePoint3d& point, int startIndex);

// Sets every element of `values` to `value`; the length stays.
void FillIntArray(AcDbIntArray& values, int value);
