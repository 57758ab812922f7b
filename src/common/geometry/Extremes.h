// The extreme points of point chains: the farthest pair of a list, the segments at the
// farthest pair, the ends of a segment ordered from a point, and the merge of two chains'
// extremes along one line. Each answers false (and writes nothing) for empty input.
#pragma once
#include "base/AcArray.h"
#include "ge/AcGePoint3d.h"

// The pair of points farthest apart (i <= j, a point paired with itself included, so a single
// point gives (0, 0)); ties keep the first pair met in the order i, then j. False for an
// empty list.
bool FarthestPointPair(const AcGePoint3dArray& points, int& firstIndex, AcGePoint3d& firstPoint, int& secondIndex,
                       AcGePoint3d& secondPoint);

// For a chain of points with one value per segment (segment k runs from point k to k + 1):
// the farthest pair of points, and at each of the two the adjacent segment with the smallest
// value (every point equal to it under the global tolerance takes part). False when the counts
// do not fit (points != values + 1) or the list is empty; also false when a segment index was
// not found, the two points and the index that was found being written then.
bool FarthestPairSegments(const AcGePoint3dArray& points, const AcGeDoubleArray& segmentValues, int& firstSegment,
                          AcGePoint3d& firstPoint, int& secondSegment, AcGePoint3d& secondPoint);

// When p lies off the segment a-b (|a - b| + 1e-5 < |p - a| + |p - b|): the end nearer to p
// and the other one, and true. False, with the outputs untouched, when p lies on it.
bool OrderEndsFromPoint(const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& p, AcGePoint3d& nearer,
                        AcGePoint3d& farther);

// Merges the extreme points of two chains that lie along one line into one list of at most
// four points ordered along the line, each with the tag its chain gave it. The output lists
// are cleared first (unless both chains are empty, or a tag list is shorter than its chain:
// false, nothing written).
bool MergeExtremes(const AcGePoint3dArray& firstChain, const AcDbIntArray& firstTags,
                   const AcGePoint3dArray& secondChain, const AcDbIntArray& secondTags, AcGePoint3dArray& points,
                   AcDbIntArray& tags);
