// The free-area scan: the row walk over the outline turned into the scan frame, the cells placed
// at each crossing and in the bands above and below, the ring growth, and the turn back.
#include "description/commands/automatic/layout/FreeAreaScan.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "db/AcDbBlockTable.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbEntity.h"
#include "db/entities/AcDbLine.h"
#include "db/entities/AcDbPolyline.h"
#include "description/commands/automatic/layout/CellCentres.h"
#include "description/commands/automatic/layout/CellGrowth.h"
#include "description/commands/automatic/layout/OutlineQueries.h"
#include "ed/AcEdOutput.h"

namespace {

// The tangent angles of the first and last crossing of the latest middle row. They outlive a scan,
// so the first middle row of the next scan is compared with them. At -10 they fail the test for
// angles above 0 in middleRow, which marks them as not set.
double gPreviousFirstAngle = -10.0;
double gPreviousLastAngle = -10.0;

AcGePoint2d Flat(const AcGePoint3d& point) { return AcGePoint2d(point.x, point.y); }
AcGePoint3d Spatial(const AcGePoint2d& point) { return AcGePoint3d(point.x, point.y, 0.0); }

// The bounds may come in either order. A value on a bound is not between them, so cells that only
// share an edge do not count as overlapping.
bool StrictlyBetween(double value, double a, double b) { return std::min(a, b) < value && value < std::max(a, b); }

// The outline read once in the scan frame, with what every area test needs of it.
struct ScanOutline {
  // A copy in the scan frame, owned here. It stays turned when the outline in the drawing is
  // turned back.
  std::unique_ptr<AcDbPolyline> polyline;
  // Worked out once from the copy, because PointInOutline needs them for every point it tests.
  AcGePoint3dArray keyPoints;
};

// The caller owns the clone. The outline is closed again at once, so that RotatePolyline can later
// open it for write.
std::unique_ptr<AcDbPolyline> CopyOfOutline(AcDbObjectId id) {
  AcDbPolyline* outline = nullptr;
  if (acdbOpenObject(outline, id, AcDb::kForRead) != Acad::eOk) return nullptr;
  std::unique_ptr<AcDbPolyline> copy(AcDbPolyline::cast(outline->clone()));
  outline->close();
  return copy;
}

// The crossings of the row at y with the outline, sorted by X.
AcGePoint3dArray RowCrossings(double y, double minX, double maxX, const AcDbPolyline& outline) {
  // The row spans just the width of the extents and both operands are bounded, so every crossing
  // lies between minX and maxX.
  const AcDbLine row(AcGePoint3d(minX, y, 0.0), AcGePoint3d(maxX, y, 0.0));
  AcGePoint3dArray points;
  row.intersectWith(&outline, AcDb::kOnBothOperands, points);
  std::vector<AcGePoint3d> sorted;
  for (int i = 0; i < points.length(); ++i) sorted.push_back(points[i]);
  std::stable_sort(sorted.begin(), sorted.end(), [](const AcGePoint3d& a, const AcGePoint3d& b) { return a.x < b.x; });
  AcGePoint3dArray result;
  for (const AcGePoint3d& p : sorted) result.append(p);
  return result;
}

// The scan of one outline: the row walk and its cell placements.
class RowScan {
 public:
  // The outline and the cells are held by reference and must outlive the scan.
  RowScan(const ScanOutline& outline, const AcDbExtents& extents, double w, double h, CellCentres& cells)
      : outline_(outline), min_(extents.minPoint()), max_(extents.maxPoint()), w_(w), h_(h), cells_(cells) {}

  // Walks down from the top of the box, one cell height at a time. The test comes after the row is
  // scanned, so the walk ends with one row below the box: for a height of 10 and h of 4 the rows
  // lie 0, 4, 8 and 12 below the top, and 12 > 10 stops it.
  void run() {
    for (int i = 0;; ++i) {
      scanRow(i, max_.y - i * h_);
      if (i * h_ > max_.y - min_.y) break;
    }
  }

 private:
  // Without the area test PlaceCell gets no bottom edge, so the cell is taken as it is and
  // lastBottomEdge_ stays untouched.
  int place(const AcGePoint2d& anchor, int vertical, int horizontal, bool areaTest) {
    return PlaceCell(anchor, CellPlacement{w_, h_, vertical, horizontal}, *outline_.polyline, outline_.keyPoints,
                     areaTest ? &lastBottomEdge_ : nullptr, cells_);
  }

  void scanRow(int i, double y) {
    AcGePoint3dArray crossings = RowCrossings(y, min_.x, max_.x, *outline_.polyline);
    // Stays true for a row without crossings and for one whose crossings all lie on the bottom of
    // the box. A single crossing higher up makes it a middle row.
    bool belowRow = true;
    for (int k = 0; k < crossings.length() && belowRow; ++k) belowRow = std::fabs(crossings[k].y - min_.y) <= 1e-10;
    // A row at or below the bottom works from the crossings of the row before it. They are stored
    // again as previous_, so a second such row asks for the same cells, and CellCentres drops the
    // repeats.
    if (belowRow) crossings = previous_;
    double leftOverhang = 0.0;
    double rightOverhang = 0.0;
    if (!previous_.isEmpty() && !crossings.isEmpty()) {
      // Positive when this row reaches further out than the row above it, on the left here and on
      // the right below.
      leftOverhang = previous_.first().x - crossings.first().x;
      rightOverhang = crossings.last().x - previous_.last().x;
    }
    // Must run before previous_ is overwritten, since its first point is still the tip found in
    // row 0.
    if (i == 1 && singlePointRows_ > 0) topCap(leftOverhang, rightOverhang);
    if (i == 0 || belowRow) {
      band(crossings, belowRow);
    } else {
      middleRow(crossings);
    }
    previous_ = crossings;
  }

  // Cells stacked above the single tip of row 0, and columns over the overhangs of row 1.
  void topCap(double leftOverhang, double rightOverhang) {
    // The number of extra layers that make the stack about as high as a cell is wide: w 10 and h 3
    // give floor(3.33) - 1 = 2. Cells at least half as high as they are wide leave nothing to
    // stack, except at exactly half, where m is 1.
    const int m = static_cast<int>(std::floor(w_ / h_)) - 1;
    if (m <= 0) return;
    const AcGePoint2d tip = Flat(previous_.first());
    for (int k = 1; k <= m; ++k) {
      // The tip lies on the top of the box, so these cells are above the whole outline and need no
      // area test. Layer 0 was already placed by band.
      place(AcGePoint2d(tip.x, tip.y + k * h_), 1, 1, false);
      place(AcGePoint2d(tip.x, tip.y + k * h_), 1, -1, false);
    }
    if (leftOverhang > w_) {
      // The cells beside the tip cover the first w, so the columns start one w further out. For w
      // 10 and an overhang of 25, n is 3 and the columns cover from 10 to 40 left of the tip.
      const int n = static_cast<int>(std::ceil(leftOverhang / w_));
      for (int j = 1; j <= n; ++j) {
        for (int k = 0; k <= m; ++k) place(AcGePoint2d(tip.x - (j + 1) * w_, tip.y + k * h_), 1, -1, false);
      }
    }
    if (rightOverhang > w_) {
      const int n = static_cast<int>(std::ceil(rightOverhang / w_));
      for (int j = 1; j <= n; ++j) {
        for (int k = 0; k <= m; ++k) place(AcGePoint2d(tip.x + (j + 1) * w_, tip.y + k * h_), 1, 1, false);
      }
    }
  }

  // Row 0 (a band above) and the row below the outline (a band below, after the downward cells
  // the last middle row asked for).
  void band(const AcGePoint3dArray& crossings, bool belowRow) {
    int dir = 1;
    // Cells of the last middle row no longer matter here; band places its own cells from an empty
    // edge.
    lastBottomEdge_.removeAll();
    if (belowRow) {
      // The crossings are those of the last middle row, in the order of states_. The size check
      // covers a scan that had no middle row, where states_ is empty.
      for (int k = 0; k < crossings.length() && k < static_cast<int>(states_.size()); ++k) {
        if (states_[static_cast<std::size_t>(k)] != 0) {
          place(Flat(crossings[k]), -1, states_[static_cast<std::size_t>(k)], true);
        }
      }
    }
    if (crossings.length() >= 2) {
      const double distance = crossings.first().distanceTo(crossings.last());
      if (distance > 0.0) {
        // The band is centred on the crossings with one spare cell at each end. For a distance of
        // 25 and w 10, n is 3 and the offset 2.5, so the n + 2 = 5 cells run from 12.5 before the
        // first crossing to 12.5 after the last.
        const int n = static_cast<int>(std::ceil(distance / w_));
        const double offset = 0.5 * (n * w_ - distance);
        AcGePoint2d anchor(crossings.first().x - offset - w_, crossings.first().y);
        if (belowRow) {
          dir = -1;
          // The crossings belong to the last middle row, and the outline ends at most one cell
          // height under it. Starting h lower puts the band beneath the outline.
          anchor.y -= h_;
        }
        const int m = static_cast<int>(std::floor(w_ / h_)) - 1;
        for (int row = 0; row <= std::max(m, 0); ++row) {
          for (int j = 0; j < n + 2; ++j) {
            // The anchors step from left to right, so horizontal -1 lays each cell to the right of
            // its anchor.
            place(AcGePoint2d(anchor.x + j * w_, anchor.y + row * dir * h_), dir, -1, true);
          }
        }
      }
    } else if (crossings.length() == 1) {
      // A lone crossing has no width to span and gets one cell on each side. The count tells row 1
      // to build topCap.
      place(Flat(crossings.first()), 1, -1, true);
      place(Flat(crossings.first()), 1, 1, true);
      ++singlePointRows_;
    }
  }

  // Decides for each crossing on which side and in which direction its cell goes. The row holds at
  // least one crossing, since scanRow sends empty rows to band.
  void middleRow(const AcGePoint3dArray& p) {
    const int n = p.length();
    // One entry per stretch of the row: span[k] lies left of crossing k and span[k + 1] right of
    // it. 0 is inside the area, 1 and -1 are outside. A row through a convex outline gives -1, 0,
    // 1.
    std::vector<int> span(static_cast<std::size_t>(n) + 1, 1);
    span[0] = -1;
    for (int k = 1; k < n; ++k) {
      const double d = p[k].distanceTo(p[k - 1]);
      // Two crossings at the same point have no stretch between them, so there is no middle to
      // test.
      if (d == 0.0) {
        span[k] = -1;
        continue;
      }
      const AcGePoint3d middle(p[k - 1].x + d / 2.0, p[k].y, 0.0);
      // A middle on the outline itself answers 2 and counts as outside.
      if (PointInOutline(middle, *outline_.polyline, outline_.keyPoints, 2) == 1) {
        span[k] = 0;
      } else {
        span[k] = span[k - 1] == 1 ? -1 : 1;
      }
    }
    span[n] = 1;

    std::vector<int> states(static_cast<std::size_t>(n), 0);
    for (int k = 0; k < n; ++k) {
      const AcGePoint3d& crossing = p[k];
      const int left = span[k];
      const int right = span[k + 1];
      // The side away from the area: 1 puts the cell left of a crossing that enters it, -1 right
      // of one that leaves it, 2 on both sides of a point that only touches it, and 0 places none.
      // The spans -1, 0, 1 give 1 for the first crossing and -1 for the second.
      int s = 0;
      if ((left == -1 || left == 1) && right == 0) {
        s = 1;
      } else if (left == 0 && (right == 1 || right == -1)) {
        s = -1;
      } else if ((left == 1 && (right == -1 || right == 1)) || (left == -1 && right == 1)) {
        s = 2;
      }
      int extra = 0;
      if (k > 0) {
        const double d = crossing.distanceTo(p[k - 1]);
        // A gap narrower than two cells cannot take one from each side, so only the crossing on
        // its left keeps its cell. In a wider gap extra counts the whole cells left between the
        // two: a gap of 45 with w 10 gives floor(2.5) = 2.
        if (s == 1 && d < 2 * w_) {
          s = 0;
        } else {
          extra = static_cast<int>(std::floor((d - 2 * w_) / w_));
        }
      }
      const double theta = OutlineTangentAngle(crossing, *outline_.polyline);
      // Up or down, whichever way the outline leans away from the cell. With a tangent of 45
      // degrees a cell on the left goes above the row and one on the right below it. A vertical
      // outline gives up on both sides.
      int v = 0;
      if (theta == 0.0 || theta == kScanHalfPi || (0.0 < theta && theta < kScanHalfPi)) {
        v = 1;
      } else if (theta == kScanPi || (kScanHalfPi < theta && theta < kScanPi)) {
        v = -1;
      }
      if (s == -1 && theta != kScanHalfPi) v = -v;
      if (v == 1) s = clearedByLastBottomEdge(crossing, s);
      // Only a vertical outline leaves a state. Its cell goes up, so if the outline ends before
      // the next row, band adds the downward cell at the same crossing.
      states[static_cast<std::size_t>(k)] = theta == kScanHalfPi ? s : 0;

      bool placementSet = false;
      int placedV = 0;
      int placedH = 0;
      int placedResult = -1;
      const AcGePoint2d anchor = Flat(crossing);
      // An angle of 0, which OutlineTangentAngle also answers at a vertex, counts as not set and
      // turns the comparison off.
      const bool previousAnglesSet = gPreviousFirstAngle > 0.0 && gPreviousLastAngle > 0.0;
      // Where the left side has become steeper since the last middle row, a cell is also placed
      // below the crossing.
      if (k == 0 && v == 1 && previousAnglesSet && theta > gPreviousFirstAngle) {
        placedResult = place(anchor, -1, s, true);
        placementSet = true;
        placedV = -1;
        placedH = s;
      }
      // The mirror case on the right: after 135 degrees in the row above, 90 degrees here is
      // smaller and adds a cell below.
      if (k == n - 1 && v == 1 && previousAnglesSet && gPreviousLastAngle > theta) {
        placedResult = place(anchor, -1, s, true);
        placementSet = true;
        placedV = -1;
        placedH = s;
      }
      if (s == 2) {
        place(anchor, v, 1, true);
        place(anchor, v, -1, true);
      } else if (s == 1 || s == -1) {
        // Overwrites what the downward cell recorded, so the fill below follows this cell and its
        // result.
        placedResult = place(anchor, v, s, true);
        placementSet = true;
        placedV = v;
        placedH = s;
        if (s == 1 && extra > 0 && placedResult == 0) {
          // Steps left through the gap behind the cell just placed, and only when that cell passed
          // the area test.
          for (int j = 1; j <= extra; ++j) place(AcGePoint2d(anchor.x - j * w_, anchor.y), v, s, false);
        }
      }
      if (placementSet && placedResult == 0) {
        if (k == 0) {
          const double dx = std::fabs(anchor.x - min_.x);
          if (dx > 2 * w_) {
            // Fills the row out to the side of the box, where the outline reaches further at
            // another height. With w 10 and dx 35, ceil(2.5) = 3 more cells follow the first and
            // end 40 from the crossing, just past the box.
            const int more = static_cast<int>(std::ceil((dx - w_) / w_));
            for (int j = 1; j <= more; ++j) place(AcGePoint2d(anchor.x - j * w_, anchor.y), placedV, placedH, false);
          }
        }
        if (k == n - 1) {
          const double dx = std::fabs(anchor.x - max_.x);
          if (dx > 2 * w_) {
            const int more = static_cast<int>(std::ceil((dx - w_) / w_));
            for (int j = 1; j <= more; ++j) place(AcGePoint2d(anchor.x + j * w_, anchor.y), placedV, placedH, false);
          }
        }
      }
      // Stored only after the comparisons above, which need the angles of the row before.
      if (k == 0) gPreviousFirstAngle = theta;
      if (k == n - 1) gPreviousLastAngle = theta;
    }
    states_ = std::move(states);
  }

  // An upward cell that would reach into the last cell placed downward at this height is given up.
  int clearedByLastBottomEdge(const AcGePoint3d& crossing, int s) const {
    for (int i = 0; i + 1 < lastBottomEdge_.length(); i += 2) {
      // PlaceCell appends the two lower corners one after the other, so the list is read in pairs.
      // The heights are compared exactly.
      const AcGePoint2d& a = lastBottomEdge_[i];
      const AcGePoint2d& b = lastBottomEdge_[i + 1];
      if (a.y != crossing.y || b.y != crossing.y) continue;
      const AcGePoint2d at = Flat(crossing);
      if (StrictlyBetween(crossing.x, a.x, b.x) || StrictlyBetween(crossing.x - s * w_, a.x, b.x) ||
          (at.isEqualTo(a) && at.isEqualTo(b))) {
        s = 0;
      }
    }
    return s;
  }

  const ScanOutline& outline_;
  AcGePoint3d min_;
  AcGePoint3d max_;
  double w_;
  double h_;
  CellCentres& cells_;
  // Filled and emptied by PlaceCell: the lower corners of the last tested cell if that one went
  // down and was accepted, otherwise empty.
  AcGePoint2dArray lastBottomEdge_;
  AcGePoint3dArray previous_;
  // One entry per crossing of the last middle row: the side for a downward cell, or 0 for none.
  std::vector<int> states_;
  int singlePointRows_ = 0;
};

// A green rectangle of w by h around the centre, turned by the angle, in model space.
void DrawCell(const AcGePoint2d& centre, double w, double h, double angle) {
  AcDbDatabase* database = acdbHostApplicationServices()->workingDatabase();
  if (database == nullptr) return;
  auto* rectangle = new AcDbPolyline();
  const AcGePoint2d corners[4] = {{centre.x - w / 2, centre.y - h / 2}, {centre.x + w / 2, centre.y - h / 2},
                                  {centre.x + w / 2, centre.y + h / 2}, {centre.x - w / 2, centre.y + h / 2}};
  // Turned about the origin, not about the centre, just as FindFreeCells turns the centres it
  // returns.
  for (unsigned int i = 0; i < 4; ++i) rectangle->addVertexAt(i, AcGePoint2d(corners[i]).rotateBy(angle));
  rectangle->setClosed(Adesk::kTrue);
  rectangle->setColorIndex(3);
  AcDbBlockTableRecord* space = nullptr;
  AcDbObjectId id;
  if (acdbOpenObject(space, database->modelSpaceId(), AcDb::kForWrite) != Acad::eOk ||
      space->appendAcDbEntity(id, rectangle) != Acad::eOk) {
    // Until it is appended the rectangle belongs to this function and must be deleted. Afterwards
    // the database owns it and it is only closed.
    delete rectangle;
    if (space != nullptr) space->close();
    return;
  }
  rectangle->close();
  space->close();
}

}  // namespace

double PreviousFirstScanAngle() { return gPreviousFirstAngle; }
double PreviousLastScanAngle() { return gPreviousLastAngle; }

void ResetScanAngles() {
  gPreviousFirstAngle = -10.0;
  gPreviousLastAngle = -10.0;
}

int CellClearOfArea(const AcDbPolyline& outline, const AcGePoint3dArray& keyPoints, const AcGePoint2d (&corners)[4]) {
  const AcGePoint2d points[7] = {corners[0],
                                 corners[1],
                                 corners[2],
                                 corners[3],
                                 corners[0] + (corners[1] - corners[0]) / 2.0,
                                 corners[1] + (corners[2] - corners[1]) / 2.0,
                                 corners[2] + (corners[3] - corners[2]) / 2.0};
  for (const AcGePoint2d& point : points) {
    // A point on the outline answers 2 and passes. The anchor corner lies on the outline as a
    // rule, so counting it as inside would refuse such cells.
    if (PointInOutline(Spatial(point), outline, keyPoints, 2) == 1) return -1;
  }
  return 0;
}

int PlaceCell(const AcGePoint2d& anchor, const CellPlacement& placement, const AcDbPolyline& outline,
              const AcGePoint3dArray& keyPoints, AcGePoint2dArray* lastBottomEdge, CellCentres& cells) {
  const double hs = placement.horizontal == -1 ? -1.0 : 1.0;
  const double vs = placement.vertical == -1 ? -1.0 : 1.0;
  const double w = placement.w;
  const double h = placement.h;
  const AcGePoint2d centre(anchor.x - hs * w / 2.0, anchor.y + vs * h / 2.0);
  AcGePoint2d corners[4];
  // From the anchor along the row, then away from it by h, then back: corners 2 and 3 form the
  // edge far from the anchor, which is the lower one for a downward cell.
  corners[0] = anchor;
  corners[1] = corners[0] - AcGeVector2d(hs * w, 0.0);
  corners[2] = corners[1] + AcGeVector2d(0.0, vs * h);
  corners[3] = corners[2] + AcGeVector2d(hs * w, 0.0);
  if (lastBottomEdge != nullptr) {
    int counted = 0;
    for (int c = 0; c < 4; ++c) {
      // The list keeps corners of one height only. The far corners of a new cell lie at another
      // height than its anchor, so an upward cell empties the list and a downward one replaces it.
      if (!lastBottomEdge->isEmpty() && lastBottomEdge->last().y != corners[c].y) lastBottomEdge->removeAll();
      if (vs == -1.0 && c >= 2) {
        bool present = false;
        for (int i = 0; i < lastBottomEdge->length() && !present; ++i) present = (*lastBottomEdge)[i].isEqualTo(corners[c]);
        if (!present) lastBottomEdge->append(corners[c]);
        ++counted;
      }
    }
    if (CellClearOfArea(outline, keyPoints, corners) == -1) {
      if (counted > 1) {
        // A refused cell must not block upward cells in the next row, so its two corners are taken
        // out again.
        for (int i = 0; i < 2 && !lastBottomEdge->isEmpty(); ++i) lastBottomEdge->removeLast();
      }
      return -1;
    }
  }
  // The answer is 0 even when an equal centre was already listed, so callers go on filling beside
  // it.
  cells.add(centre);
  return 0;
}

int FindFreeCells(AcDbObjectId outline, double w, double h, double angle, int needed, AcGePoint2dArray& cells,
                  bool diagnostics) {
  // A cell size or angle that is not a finite positive size would never end the row walk.
  if (!(std::isfinite(w) && w > 0.0 && std::isfinite(h) && h > 0.0 && std::isfinite(angle))) return kScanFailed;
  if (EnsureLightweightPolyline(outline) <= 0) return kScanFailed;
  AcDbExtents extents;
  if (PolylineExtents(outline, extents, angle) < 0) {
    acutPrintf(L"\nError during pline extrems computing");
    return kScanFailed;
  }
  ScanOutline scanOutline;
  // Must come after PolylineExtents, which leaves the outline turned by minus the angle, and
  // before it is turned back. The extents, key points and copy then share one frame.
  scanOutline.polyline = CopyOfOutline(outline);
  CellCentres found;
  if (scanOutline.polyline) {
    scanOutline.keyPoints = OutlineKeyPoints(*scanOutline.polyline);
    RowScan(scanOutline, extents, w, h, found).run();
  }
  RotatePolyline(outline, angle);
  // Growth steps along X and Y, so it has to happen before the centres are turned.
  if (found.count() > 0 && found.count() < needed) GrowCells(found, w, h, needed);
  for (const AcGePoint2d& centre : found.points()) {
    if (diagnostics) DrawCell(centre, w, h, angle);
    // Appended to whatever the caller's array already holds. The centres turn about the origin,
    // like the outline.
    cells.append(AcGePoint2d(centre).rotateBy(angle));
  }
  return kScanDone;
}
