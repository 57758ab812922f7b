// Comparisons of two lists of offset vectors (one per vertex) of variable-length bars: equal
// lists, and lists that differ by one constant shift.
#pragma once
#include "ge/AcGeVector3d.h"

// The vector tolerance of both comparisons.
constexpr double kVectorArrayTolerance = 0.001;

// True when both lists have the same length and every vector of b equals the one of a at the
// same index within 0.001.
bool VectorArraysEqual(const AcGeVector3dArray& a, AcGeVector3dArray b);

// True when both lists have the same length and, for every index i from 1 on, b[i] - b[0]
// equals a[i] - a[0] within 0.001; `offset` then gets b[0] - a[0] (the zero vector for two
// empty lists). False leaves `offset` untouched.
bool VectorArraysOffset(const AcGeVector3dArray& a, AcGeVector3dArray b, AcGeVector3d& offset);
