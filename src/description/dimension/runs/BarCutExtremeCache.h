// BarCutExtremeCache: the lowest point of a bar of one bar row cut, carried into the cut view,
// kept for one row cut at a time (the current cut). The row-end shifts ask it for position 0 of
// the first and of the last dimensioned cut. Asking for another cut empties it first, and every
// bar-row dimension empties it when it is closed, so the data never outlive the open dimension
// that asked. A repeated question about the current cut opens no object: only the position's
// matrix is applied again.
//
// Process-wide state of the main thread; emptied by the process-state reset too.
#pragma once
#include <optional>
#include <vector>

#include "base/AcDbObjectId.h"
#include "concrete/bar/MoRcBarVertexArray.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePoint3d.h"

class MoRcBarRowCut;

class BarCutExtremeCache {
 public:
  // The lowest point of the bar at `position` of the row cut, in view coordinates; the origin
  // for a null id. The cut and its bar definition are opened for read (or used as their
  // opener holds them, when they are open for write elsewhere).
  static AcGePoint3d lowPointAt(AcDbObjectId cutId, int position);
  // The same for a row cut the caller holds open: it is read instead of opened again.
  static AcGePoint3d lowPointAtCut(MoRcBarRowCut& cut, int position);
  // Empties the cache.
  static void reset();
  // False for a null id; otherwise true, the id becoming the current cut (another cut empties
  // the cache first).
  static bool select(AcDbObjectId cutId);

  // What the cache holds, for tests: the current cut, whether the lowest point is computed,
  // the number of copied vertices and position systems.
  static AcDbObjectId currentCut();
  static bool extremesComputed();
  static int vertexCount();
  static int positionCount();
};
