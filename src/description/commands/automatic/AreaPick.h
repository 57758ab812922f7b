// The area pick of the automatic description: the user draws a rectangle or a polygon around
// part of a cut view, shown by a transient outline while it is picked; the bar cuts inside or
// crossing the area are sorted into the process-wide AutoDescSelection.
#pragma once
#include "base/AcDbObjectId.h"
#include "base/AcDbResbuf.h"
#include "ge/AcGePoint3d.h"

// The transient outline of the picked area: a polyline of model space from the first update
// on, erased when the outline goes (inside the command's undo group).
class EntityToDraw {
 public:
  EntityToDraw() = default;
  // Erases the polyline; the alert "Chyba" when it cannot be opened.
  virtual ~EntityToDraw();
  EntityToDraw(const EntityToDraw&) = delete;
  EntityToDraw& operator=(const EntityToDraw&) = delete;

  // Makes the polyline on the first call, then gives it a vertex per point (its X and Y, z 0,
  // bulge 0) and, when closed, the first point again at the end; shown highlighted. False,
  // after the alert "Chyba", when it cannot be made or opened.
  bool update(const AcGePoint3dArray& points, bool closed);
  // Highlights the polyline; the alert "Chyba" when it cannot be opened.
  void show() const;
  // The polyline; null before the first update.
  AcDbObjectId id() const { return polyline_; }

 private:
  AcDbObjectId polyline_;
};

// Asks for the area: a first point, then a rectangle's corner, or (keyword "Polygon") further
// points with "Zpět" taking the last one back and Enter closing an area of three points or
// more. The points (user coordinates) go into `points`; the crossing selection through them is
// sorted into AutoDescSelection. False when the pick was cancelled or a string of its prompts
// is missing, and after message 5598 when the selection fails.
bool PickDescriptionArea(EntityToDraw& outline, AcGePoint3dArray& points);

// A chain of RTPOINT buffers, one per point in order, for a polygon selection; the caller
// releases it with acutRelRb. Null for no points.
resbuf* AreaPointList(const AcGePoint3dArray& points);
