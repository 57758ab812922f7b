// The drawn outlines of model space kept between picks: each entity's drawing as straight
// segments in world XY (what a regeneration would draw), in a grid of their extents, so that
// a pick or a window tests only the entities near it. The index listens to its database: an
// entity changed, added, erased, unerased or put back by undo is drawn again at the next
// pick, and so is every entity whose drawing opened an object that changed, or read a list of
// objects one of which changed (a list told whole is kept once, however many entities read it,
// so that drawing such an entity again costs what it drew, not the length of its lists). It is
// built at the first pick that needs it, and again after a drawing file was read into the
// database.
// A pick at a point, a window, a crossing, a polygon or a fence tests the entities' outlines as a
// regeneration of model space draws them (arcs and circles as short segments, texts as their
// boxes), in drawing order. The outlines come from the working database's pick index, built at the
// first such pick (one regeneration) and kept after that: the index listens to the database
// (db/DbChangeListener.h), and at the next pick it draws again only the entities that changed, were
// added, erased, unerased or put back by undo, and the entities whose drawing opened an object that
// changed or read a list of objects one of which changed (a cache's answer told as one list,
// noteReads: the index keeps each list once, however many entities read it). When model space's
// list changed (entities appended, or taken away by undo) its ids are read again and compared with
// the ones kept: only the entries past the first difference are looked at. A drawing file read into
// the database, or ISOLINES or the UCS set, builds it again. A pick tests only the entities whose
// extents lie near the point, window or fence (a grid of cells sized from the drawing). A pick by
// name without a point draws only that entity; ALL, Last and Previous draw nothing.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "base/AcDbObjectId.h"
#include "db/DbChangeListener.h"
#include "gi/AcGiEnums.h"

class AcDbDatabase;

namespace cadhost::gi {
struct DisplayItem;
struct DisplayList;
class EntityRegeneration;
}

namespace cadhost::ed::input::detail {

struct IdHash {
  size_t operator()(const AcDbObjectId& id) const noexcept { return std::hash<const void*>()(id.stub()); }
};

struct PickSegment {
  double ax, ay, bx, by;
  Adesk::GsMarker marker;
};

// An entity's drawing as segments, in drawing order (arcs and circles as short segments,
// texts as their boxes).
struct PickOutline {
  AcDbObjectId entity;
  std::vector<PickSegment> segments;
};

// Appends the segments of a display item to the outline.
void addDisplayItem(PickOutline& outline, const cadhost::gi::DisplayItem& item);

// The entity drawn alone, as regeneration draws it; nullopt when it is not a drawn entity
// of model space (erased, elsewhere, or not opened).
std::optional<PickOutline> drawnOutline(AcDbObjectId entity);

class PickIndex final : public cadhost::db::ChangeListener {
 public:
  // The database's index (made and handed to the database the first time), up to date.
  static PickIndex& current(AcDbDatabase& database);
  // What changed since the last pick drawn again, when the database's index has been built
  // (the drawing has been shown); nothing otherwise.
  static void redrawChanged(AcDbDatabase& database);
  ~PickIndex() override;
  PickIndex(const PickIndex&) = delete;
  PickIndex& operator=(const PickIndex&) = delete;

  void objectChanged(AcDbObjectId id) override;
  void everythingChanged() override;

  // The outlines whose extents meet the box (with a margin for rounding), in drawing order.
  std::vector<const PickOutline*> near(double x0, double y0, double x1, double y1) const;

  struct Entry;

 private:
  class Reads;
  explicit PickIndex(AcDbDatabase& database);
  void update();
  void build();
  void resynchronizeOrder();
  void redraw(const std::vector<Entry*>& entries);
  bool drawOne(cadhost::gi::EntityRegeneration& regeneration, cadhost::gi::DisplayList& drawn, Reads& reads, Entry& entry);
  void keepLists(Entry& entry, std::vector<std::shared_ptr<const cadhost::db::ReadList>> lists);
  void fitGrid();
  static void measure(Entry& entry);
  void place(Entry& entry);
  // The same, its extents measured already.
  void placeMeasured(Entry& entry);
  void unplace(Entry& entry);
  std::optional<std::vector<AcDbObjectId>> modelSpaceIds() const;

  struct Cell {
    std::int64_t x0, y0, x1, y1;
  };
  std::int64_t cellOf(double value, double origin) const;
  Cell cellsOf(double x0, double y0, double x1, double y1) const;
  static std::uint64_t key(std::int64_t x, std::int64_t y);

  AcDbDatabase& database_;
  bool built_ = false;
  bool building_ = false;
  bool orderChanged_ = false;
  std::unordered_set<AcDbObjectId, IdHash> changed_;
  // Every id of model space (erased ones too), in order: an entry's ordinal is its place.
  std::vector<AcDbObjectId> order_;
  std::unordered_map<AcDbObjectId, std::unique_ptr<Entry>, IdHash> entries_;
  // Object -> the entities whose drawing opened it.
  std::unordered_map<AcDbObjectId, std::unordered_set<AcDbObjectId, IdHash>, IdHash> readers_;
  // The lists of objects the entities' drawings read whole, with those entities; object -> the
  // lists that hold it. A list leaves when no entity's last drawing read it.
  struct KeptList {
    std::shared_ptr<const cadhost::db::ReadList> ids;
    std::unordered_set<AcDbObjectId, IdHash> readers;
  };
  std::unordered_map<const cadhost::db::ReadList*, KeptList> lists_;
  std::unordered_map<AcDbObjectId, std::vector<const cadhost::db::ReadList*>, IdHash> listsOf_;
  // The grid: cells of cellSize_ from (originX_, originY_); entries over many cells (or
  // with extents that are not finite) are kept apart and always tested.
  double originX_ = 0.0, originY_ = 0.0, cellSize_ = 1.0;
  std::unordered_map<std::uint64_t, std::vector<Entry*>> cells_;
  std::vector<Entry*> wide_;
  mutable std::uint64_t queryStamp_ = 0;
};

}  // namespace cadhost::ed::input::detail
