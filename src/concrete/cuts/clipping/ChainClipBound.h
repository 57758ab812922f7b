// The bound of a cut's chain clipping: clipping a chain at the cut and depth planes inserts
// the crossings, at most a few per vertex of the chain it was given (two planes, an arc
// crossing each at most twice). A chain that grows beyond the bound (geometry that keeps
// giving crossings, from values no drawing holds) stops growing there, and the recompute
// that asked for the clipping answers kClippingBound instead of using it.
#pragma once
#include "db/AcDbCore.h"

namespace chain_clip_bound {

inline constexpr Acad::ErrorStatus kClippingBound = Acad::eOutOfMemory;  // the chain would not fit

// The most vertices a chain of `count` vertices may hold once clipped.
inline int MostVerticesAfterClipping(int count) { return 12 * count + 16; }

// Set by a clipping that stopped at the bound; the recompute takes (and clears) it.
inline bool& StoppedAtBound() {
  thread_local bool stopped = false;
  return stopped;
}

}  // namespace chain_clip_bound
