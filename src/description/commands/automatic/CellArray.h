// The cell items of one automatic layout: they receive the cells of the free-area scan, are
// assigned a cell each (items of one position and view in one cell joining one description),
// and their descriptions go into the drawing, registered with the cuts they describe.
#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "base/AcDbObjectId.h"
#include "base/AcadErrorStatus.h"
#include "db/AcDbExtents.h"
#include "description/commands/automatic/CellItems.h"
#include "description/commands/automatic/LabelsInTheView.h"
#include "ge/AcGePoint2d.h"

struct SchemeCutParams;
class AcGeVector3d;

// The view key of a bar whose axis, turned into the cut view, is this: 0 when it lies in the
// view, 10000000 along the view's Z axis, 100000000 otherwise (the host's global tolerance).
int ViewKeyOfAxis(const AcGeVector3d& axis);

class CellArray {
 public:
  CellArray() = default;
  CellArray(const CellArray&) = delete;
  CellArray& operator=(const CellArray&) = delete;
  // Deletes the items still held (and their descriptions that are not in the drawing).
  ~CellArray() = default;

  void setLayers(AcDbObjectId bubble, AcDbObjectId leader, AcDbObjectId number, AcDbObjectId text,
                 AcDbObjectId rowDimension);
  void setAngle(double angle) { angle_ = angle; }
  // What already stands round the described cuts: the new labels and their leaders keep off
  // its boxes, no label stands on its lines, and no leader crosses a bar but its own.
  void setSurroundings(ViewSurroundings surroundings) { surroundings_ = std::move(surroundings); }
  // Owns the item from now on.
  void append(CellItem* item) { items_.emplace_back(item); }
  int count() const { return static_cast<int>(items_.size()); }
  CellItem* item(int i) const { return items_[static_cast<std::size_t>(i)].get(); }
  void deleteItems() { items_.clear(); }

  // The largest layout width and height over the items' descriptions (0 without items).
  void maxDescriptionSize(double& w, double& h) const;

  // The cells given, the layers set, every item assigned a cell, and every remaining
  // description added to model space, registered with its cuts, not counted as runs. The bar
  // scheme settings are passed through and not used.
  void placeDescriptions(const AcGePoint2dArray& cells, double w, double h, const SchemeCutParams* schemes);

  // Moves every description into its cell and merges the descriptions of one position and view
  // that share a cell; the merged items are deleted. A label that meets what stands before it
  // (see KeepLabelsApart) moves to the free cell nearest to its bars where it meets nothing,
  // else to the free cell where it meets least; each leader ends where its bar comes nearest to
  // the bubble. eOk, or the first failing status of a key or an item's point (then nothing was
  // moved).
  Acad::ErrorStatus assign();

  // The group key of an item's description: its position number plus the view key of its first
  // described cut at its first leader's bar; a failing status of the description, the cut's
  // open, or eInvalidInput when a row cut has no position system there.
  static Acad::ErrorStatus GroupKey(CellItem& item, int& key);

 private:
  // Adds the merged item's first leader (its cut, bar index and end) to node 0 of the target.
  static void mergeLeader(CellItem& target, CellItem& merged);
  // The labels of the items, in their order, kept off one another and off the surroundings:
  // `cells` per item (no cell: it stays at its label point), `incoming` the cells of the scan.
  void KeepLabelsApart(const std::vector<std::optional<AcGePoint2d>>& cells, const std::vector<AcGePoint2d>& incoming);

  std::vector<std::unique_ptr<CellItem>> items_;
  AcGePoint2dArray cells_;
  AcDbObjectId textLayer_;
  AcDbObjectId leaderLayer_;
  AcDbObjectId bubbleLayer_;
  AcDbObjectId numberLayer_;
  AcDbObjectId rowDimensionLayer_;
  double angle_ = 0.0;
  ViewSurroundings surroundings_;
};
