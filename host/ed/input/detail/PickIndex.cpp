// The pick index: outlines of model space drawn one entity at a time, redrawn when what they
// read changes, and a grid of their extents (see PickIndex.h).
#include "ed/input/detail/PickIndex.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "db/AcDbBlockTable.h"
#include "db/AcDbDatabase.h"
#include "db/file/detail/DrawingFileAccess.h"
#include "display/DisplayList.h"
#include "gi/AcGiTextStyle.h"

namespace cadhost::ed::input::detail {

namespace {

// A full circle becomes chords of 5 degrees; an arc gets its 24 chords whatever its sweep.
constexpr int kCircleSegments = 72;
constexpr int kArcSegments = 24;
// An entry over more cells than this is kept apart from the grid.
constexpr std::int64_t kMostCells = 64;
// Cell numbers are held within this distance of zero so that each fits the 32 bits key gives it.
constexpr std::int64_t kCellLimit = std::int64_t{1} << 30;

struct Pt {
  double x, y;
};

// A chain of n points gives n - 1 segments, and a single point gives one of zero length so that it
// can still be picked. Negative markers are stored as 0, which stands for none.
void addChain(PickOutline& outline, const std::vector<Pt>& chain, Adesk::GsMarker marker) {
  for (size_t i = 0; i + 1 < chain.size(); ++i) {
    outline.segments.push_back({chain[i].x, chain[i].y, chain[i + 1].x, chain[i + 1].y, marker < 0 ? 0 : marker});
  }
  if (chain.size() == 1) {
    outline.segments.push_back({chain[0].x, chain[0].y, chain[0].x, chain[0].y, marker < 0 ? 0 : marker});
  }
}

std::vector<Pt> arcPoints(double cx, double cy, double r, double start, double sweep, int count) {
  std::vector<Pt> points;
  // One point more than there are chords, so both ends of the arc are included.
  for (int i = 0; i <= count; ++i) {
    const double a = start + sweep * i / count;
    points.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
  return points;
}

// A polyline item: its segments, arcs of bulged segments sampled; markers per segment.
void addPolyline(PickOutline& outline, const cadhost::gi::DisplayItem& item) {
  const size_t n = item.points.size();
  if (n == 0) return;
  // A closed polyline has one more segment, from the last point back to the first, which the
  // modulo below wraps to.
  const size_t segments = item.closed ? n : n - 1;
  if (segments == 0) {
    addChain(outline, {{item.points[0].x, item.points[0].y}}, item.marker);
    return;
  }
  for (size_t i = 0; i < segments; ++i) {
    const AcGePoint3d& p0 = item.points[i];
    const AcGePoint3d& p1 = item.points[(i + 1) % n];
    // Segments beyond the marker list take the marker of the whole item, and those beyond the
    // bulge list are straight.
    const Adesk::GsMarker marker = i < item.segmentMarkers.size() ? item.segmentMarkers[i] : item.marker;
    const double bulge = i < item.bulges.size() ? item.bulges[i] : 0.0;
    if (std::abs(bulge) < 1e-12) {
      addChain(outline, {{p0.x, p0.y}, {p1.x, p1.y}}, marker);
      continue;
    }
    const double dx = p1.x - p0.x, dy = p1.y - p0.y, chord = std::hypot(dx, dy);
    // Points that coincide span no arc, and the chord is divided by below.
    if (chord < 1e-12) continue;
    // The bulge is the tangent of a quarter of the arc's angle. h is the signed distance from the
    // chord's middle to the centre, to the left of the direction of travel. From 0,0 to 2,0 a
    // bulge of 0.5 gives h 0.75, centre 1,0.75 and radius 1.25.
    const double h = chord * (1.0 - bulge * bulge) / (4.0 * bulge);
    const double cx = (p0.x + p1.x) / 2.0 - dy / chord * h, cy = (p0.y + p1.y) / 2.0 + dx / chord * h;
    const double radius = std::hypot(p0.x - cx, p0.y - cy);
    const double start = std::atan2(p0.y - cy, p0.x - cx);
    // Four times the arctangent gives the signed sweep: a bulge of 1 is a half turn
    // counter-clockwise, and a negative one runs clockwise.
    addChain(outline, arcPoints(cx, cy, radius, start, 4.0 * std::atan(bulge), kArcSegments), marker);
  }
}

// Takes the items an entity's drawing gave into its outline.
void takeItems(cadhost::gi::DisplayList& drawn, PickOutline& outline) {
  for (const cadhost::gi::DisplayItem& item : drawn.items) {
    // Items that name no entity are left out. The list is emptied afterwards, so the next entity
    // drawn into it starts clean.
    if (!item.entity.isNull()) addDisplayItem(outline, item);
  }
  drawn.items.clear();
}

}  // namespace

void addDisplayItem(PickOutline& outline, const cadhost::gi::DisplayItem& item) {
  using Kind = cadhost::gi::DisplayItem::Kind;
  switch (item.kind) {
    case Kind::kPolyline:
      addPolyline(outline, item);
      break;
    case Kind::kCircle:
      addChain(outline, arcPoints(item.center.x, item.center.y, item.radius, 0.0, 2.0 * std::numbers::pi, kCircleSegments),
               item.marker);
      break;
    case Kind::kArc: {
      // An arc from 350 to 10 degrees starts as -340 and becomes 20 once a full turn is added.
      // Equal angles come out as a full circle.
      double sweep = item.endAngle - item.startAngle;
      while (sweep <= 0.0) sweep += 2.0 * std::numbers::pi;
      addChain(outline, arcPoints(item.center.x, item.center.y, item.radius, item.startAngle, sweep, kArcSegments),
               item.marker);
      break;
    }
    case Kind::kText: {
      // The box is estimated from the number of characters, not from the glyphs. It starts at the
      // item's position, reaches below it by the descent, and is turned about that position by the
      // rotation.
      const double width = static_cast<double>(item.text.size()) * AcGiTextStyle::kAdvance * item.height * item.widthFactor;
      const double bottom = -AcGiTextStyle::kDescent * item.height, top = AcGiTextStyle::kAscent * item.height;
      const double c = std::cos(item.rotation), s = std::sin(item.rotation);
      // The first corner is repeated at the end so that the chain closes the box.
      const double corners[5][2] = {{0.0, bottom}, {width, bottom}, {width, top}, {0.0, top}, {0.0, bottom}};
      std::vector<Pt> box;
      for (const auto& k : corners) box.push_back({item.center.x + k[0] * c - k[1] * s, item.center.y + k[0] * s + k[1] * c});
      addChain(outline, box, item.marker);
      break;
    }
  }
}

std::optional<PickOutline> drawnOutline(AcDbObjectId entity) {
  AcDbDatabase* database = acdbHostApplicationServices()->workingDatabase();
  // An id that is null, erased or of another database has no outline here, and callers must expect
  // that.
  if (database == nullptr || entity.isNull() || entity.database() != database || entity.isErased()) return std::nullopt;
  cadhost::gi::DisplayList drawn;
  cadhost::gi::EntityRegeneration regeneration(database, drawn);
  if (!regeneration.draw(entity, database->modelSpaceId())) return std::nullopt;
  PickOutline outline{entity, {}};
  takeItems(drawn, outline);
  return outline;
}

// Records what a drawing opens, and the lists of objects it read whole.
class PickIndex::Reads final : public cadhost::db::OpenRecorder {
 public:
  // An object opened twice is listed twice, which does no harm because drawOne puts the ids into
  // sets.
  void opened(AcDbObjectId id) override { ids.push_back(id); }
  // A list read whole is kept as one shared pointer instead of its ids, so many entities that read
  // the same list share one record in the index.
  void openedAll(const std::shared_ptr<const cadhost::db::ReadList>& list) override {
    if (std::find(lists.begin(), lists.end(), list) == lists.end()) lists.push_back(list);
  }
  void clear() {
    ids.clear();
    lists.clear();
  }
  std::vector<AcDbObjectId> ids;
  std::vector<std::shared_ptr<const cadhost::db::ReadList>> lists;
};

// What the index keeps for one entity of model space. The grid and the wide list hold plain
// pointers to entries, so an entry must be unplaced before it is destroyed, unless those
// containers are cleared along with it.
struct PickIndex::Entry {
  PickOutline outline;
  // The position in model space's list, by which results are put in drawing order.
  size_t ordinal = 0;
  // True while the grid or the wide list points at this entry.
  bool placed = false;
  bool wide = false;
  // The cells it was placed in. unplace walks the same range, so it must stay unchanged while the
  // entry is placed.
  Cell cells{};
  double x0 = 0.0, y0 = 0.0, x1 = 0.0, y1 = 0.0;  // the extents of the segments
  // False when a coordinate is infinite or not a number. The extents then mean nothing, and near
  // hands the entry over for any box.
  bool finite = true;
  std::uint64_t stamp = 0;  // the last query or walk that met it
  std::vector<std::shared_ptr<const cadhost::db::ReadList>> lists;  // the lists its last drawing read
};

PickIndex::PickIndex(AcDbDatabase& database) : database_(database) {}
PickIndex::~PickIndex() = default;

PickIndex& PickIndex::current(AcDbDatabase& database) {
  // The index lives in the database's change listener, so the database's reports of changes reach
  // it directly and the next pick finds it again.
  auto* index = dynamic_cast<PickIndex*>(cadhost::db::changeListener(database));
  if (index == nullptr) {
    std::unique_ptr<PickIndex> made(new PickIndex(database));
    index = made.get();
    cadhost::db::setChangeListener(database, std::move(made));
  }
  // Brought up to date before it is handed out, because near itself draws nothing.
  index->update();
  return *index;
}

void PickIndex::redrawChanged(AcDbDatabase& database) {
  auto* index = dynamic_cast<PickIndex*>(cadhost::db::changeListener(database));
  // Refreshes an index that is already built; with none there, the first pick does the building.
  if (index != nullptr && index->built_) index->update();
}

void PickIndex::objectChanged(AcDbObjectId id) {
  // Changes are only noted here and drawn by the next update. Before a build there is nothing to
  // note, since it draws everything; during one they are kept for the update after it.
  if (!built_ && !building_) return;
  // A change to model space itself may mean entities were added or taken away, so its list is
  // compared again.
  if (id == database_.modelSpaceId()) orderChanged_ = true;
  changed_.insert(id);
}

// Old entries stay in memory until build clears them; the flag alone makes the next update start
// over.
void PickIndex::everythingChanged() { built_ = false; }

std::optional<std::vector<AcDbObjectId>> PickIndex::modelSpaceIds() const {
  std::vector<AcDbObjectId> ids;
  AcDbBlockTableRecord* space = nullptr;
  if (acdbOpenObject(space, database_.modelSpaceId(), AcDb::kForRead) != Acad::eOk) return std::nullopt;
  AcDbBlockTableRecordIterator* iterator = nullptr;
  // Erased entities are listed too. They get an entry and a place in the order, so a change
  // reported for one later finds it.
  const Acad::ErrorStatus es = space->newIterator(iterator, true, /*skipDeleted=*/false);
  space->close();
  if (es != Acad::eOk) return std::nullopt;
  const std::unique_ptr<AcDbBlockTableRecordIterator> walk(iterator);
  for (walk->start(true, false); !walk->done(); walk->step(true, false)) {
    AcDbObjectId id;
    if (walk->getEntityId(id) == Acad::eOk) ids.push_back(id);
  }
  return ids;
}

// Rebuilds, or redraws just what the noted changes touch. The order is synchronised first, because
// that adds new entities to the changed set.
void PickIndex::update() {
  if (!built_) {
    build();
    return;
  }
  if (orderChanged_) resynchronizeOrder();
  // Synchronising drops the whole index when model space cannot be opened; the changes then wait
  // for the next build.
  if (!built_ || changed_.empty()) return;
  // Taken out of the member before drawing, because redraw puts back the ids it could not draw and
  // those must survive for the next update. The clear makes the moved-from set surely empty.
  const std::unordered_set<AcDbObjectId, IdHash> changed = std::move(changed_);
  changed_.clear();
  ++queryStamp_;
  std::vector<Entry*> redrawn;
  // Collects an entry once, however many changes lead to it: the stamp marks it as taken in this
  // walk. Ids without an entry, such as records that entities merely read, are passed over.
  const auto take = [&](AcDbObjectId id) {
    const auto it = entries_.find(id);
    if (it == entries_.end() || it->second->stamp == queryStamp_) return;
    it->second->stamp = queryStamp_;
    redrawn.push_back(it->second.get());
  };
  // A changed object affects its own entry, the entities that opened it while drawing, and those
  // that read a list holding it. One changed record that three entities opened redraws those
  // three.
  for (const AcDbObjectId& id : changed) {
    take(id);
    if (const auto readers = readers_.find(id); readers != readers_.end()) {
      for (const AcDbObjectId& reader : readers->second) take(reader);
    }
    if (const auto lists = listsOf_.find(id); lists != listsOf_.end()) {
      for (const cadhost::db::ReadList* list : lists->second) {
        // listsOf_ names only lists that lists_ holds, as keepLists changes both together, so the
        // lookup cannot fail.
        for (const AcDbObjectId& reader : lists_.at(list).readers) take(reader);
      }
    }
  }
  // The set gives no useful order; drawing goes by position in model space, as in a build.
  std::sort(redrawn.begin(), redrawn.end(), [](const Entry* a, const Entry* b) { return a->ordinal < b->ordinal; });
  redraw(redrawn);
}

// Draws every entity of model space in order through one recording context, as a
// regeneration does, and places the outlines in a grid fitted to their extents.
void PickIndex::build() {
  entries_.clear();
  readers_.clear();
  lists_.clear();
  listsOf_.clear();
  cells_.clear();
  wide_.clear();
  changed_.clear();
  orderChanged_ = false;
  order_.clear();
  // Model space that cannot be read now draws nothing, as in a regeneration; the index is
  // built at the next pick.
  std::optional<std::vector<AcDbObjectId>> ids = modelSpaceIds();
  // built_ stays false on this way out, so near finds an empty index and the next update tries
  // again.
  if (!ids) return;
  order_ = std::move(*ids);
  entries_.reserve(order_.size());
  // The entries in the order drawn, found once.
  std::vector<Entry*> inOrder;
  inOrder.reserve(order_.size());
  for (size_t i = 0; i < order_.size(); ++i) {
    auto& entry = entries_[order_[i]];
    // Entries are allocated one by one, so the pointers kept in inOrder, the grid and the wide
    // list stay valid when the map grows.
    if (entry == nullptr) entry = std::make_unique<Entry>();
    entry->outline.entity = order_[i];
    entry->ordinal = i;
    inOrder.push_back(entry.get());
  }
  building_ = true;
  // Resets the flag also when a drawing throws. built_ is then still false and the next update
  // builds from the start.
  struct BuildingEnds {
    bool& flag;
    ~BuildingEnds() { flag = false; }
  } ends{building_};
  cadhost::gi::DisplayList drawn;
  cadhost::gi::EntityRegeneration regeneration(&database_, drawn);
  Reads recorder;
  for (Entry* entry : inOrder) {
    const AcDbObjectId id = entry->outline.entity;
    // An erased entity keeps its entry without segments, and placing skips such entries.
    if (id.isErased()) continue;
    if (!drawOne(regeneration, drawn, recorder, *entry)) changed_.insert(id);  // tried again at the next pick
  }
  // Runs after the drawing because the cell size is derived from the extents of the outlines.
  fitGrid();
  built_ = true;
}

// Draws one entity, notes what the drawing read, and appends the result to the entry's outline.
// The segments must be empty beforehand: build passes new entries, and redraw clears them. Returns
// false when the entity could not be drawn, which callers answer by marking it changed again.
bool PickIndex::drawOne(cadhost::gi::EntityRegeneration& regeneration, cadhost::gi::DisplayList& drawn,
                        Reads& recorder, Entry& entry) {
  const AcDbObjectId id = entry.outline.entity;
  recorder.clear();
  // Drops items left behind by an earlier drawing that threw before they were taken.
  drawn.items.clear();
  bool opened = false;
  {
    // Recording ends with this block, so what the bookkeeping below does is not counted as read by
    // the entity.
    const cadhost::db::OpenRecording recording(&recorder);
    opened = regeneration.draw(id);
  }
  // Readers are added here and not taken out when a later drawing no longer opens the object. A
  // stale one costs a needless redraw and leaves no outline out of date. The entity's own id is
  // skipped because update looks at that directly.
  for (const AcDbObjectId& read : recorder.ids) {
    if (read != id) readers_[read].insert(id);
  }
  keepLists(entry, std::move(recorder.lists));
  takeItems(drawn, entry.outline);
  return opened;
}

// The entry's drawing read these lists now: it joins the readers of each, a list it read
// before and no longer does loses it, and a list no entry reads leaves.
void PickIndex::keepLists(Entry& entry, std::vector<std::shared_ptr<const cadhost::db::ReadList>> lists) {
  const AcDbObjectId id = entry.outline.entity;
  for (const std::shared_ptr<const cadhost::db::ReadList>& list : lists) {
    auto [kept, added] = lists_.try_emplace(list.get());
    if (added) {
      // Lists are keyed by address. Sharing ownership here keeps the list alive, so its address
      // cannot come to mean another list while it is a key.
      kept->second.ids = list;
      // The way from an id to the lists holding it is written once, when the first reader brings
      // the list in.
      for (const AcDbObjectId& read : *list) listsOf_[read].push_back(list.get());
    }
    kept->second.readers.insert(id);
  }
  // Runs after the joining above, and entry.lists is replaced only at the end, because the old
  // lists are still needed to find what was left behind.
  for (const std::shared_ptr<const cadhost::db::ReadList>& old : entry.lists) {
    if (std::find(lists.begin(), lists.end(), old) != lists.end()) continue;
    const auto kept = lists_.find(old.get());
    if (kept == lists_.end()) continue;
    kept->second.readers.erase(id);
    if (!kept->second.readers.empty()) continue;
    // With its last reader gone the list is taken out of the reverse table before its own record
    // goes; otherwise update would look up a list that is no longer there.
    for (const AcDbObjectId& read : *old) {
      const auto holders = listsOf_.find(read);
      if (holders == listsOf_.end()) continue;
      std::erase(holders->second, old.get());
      if (holders->second.empty()) listsOf_.erase(holders);
    }
    lists_.erase(kept);
  }
  entry.lists = std::move(lists);
}

void PickIndex::redraw(const std::vector<Entry*>& entries) {
  if (entries.empty()) return;
  cadhost::gi::DisplayList drawn;
  cadhost::gi::EntityRegeneration regeneration(&database_, drawn);
  Reads recorder;
  for (size_t i = 0; i < entries.size(); ++i) {
    Entry& entry = *entries[i];
    // Must come before the new outline is placed: place returns at once for an entry still marked
    // as placed, and the grid would keep the old cells.
    unplace(entry);
    entry.outline.segments.clear();
    // An erased entity gives up its lists and stays out of the grid, but its entry and ordinal
    // remain until model space's list drops it.
    if (entry.outline.entity.isErased()) {
      keepLists(entry, {});
      continue;
    }
    bool opened = false;
    try {
      opened = drawOne(regeneration, drawn, recorder, entry);
    } catch (...) {
      // What was not drawn is drawn at the next pick.
      for (size_t j = i; j < entries.size(); ++j) changed_.insert(entries[j]->outline.entity);
      throw;
    }
    if (!opened) changed_.insert(entry.outline.entity);
    place(entry);
  }
  // near tests the whole wide list at every query, so a long one is worth a new cell size. Up to
  // 2048 entries the limit of 256 decides, beyond that an eighth: with 10000 entries the grid is
  // fitted again from 1251 wide ones.
  if (wide_.size() > 256 && wide_.size() * 8 > entries_.size()) fitGrid();  // edits left many entries over many cells
}

// Model space changed its list: entities were appended, or undo took some away. The list is
// compared with the one kept, without a copy; the entries of the ids both share from the start
// stay as they are, and only the rest of each list is looked at.
void PickIndex::resynchronizeOrder() {
  orderChanged_ = false;
  AcDbBlockTableRecord* space = nullptr;
  if (acdbOpenObject(space, database_.modelSpaceId(), AcDb::kForRead) != Acad::eOk) {
    // Nothing is drawn while model space cannot be read; the index is built again after.
    built_ = false;
    entries_.clear();
    readers_.clear();
    lists_.clear();
    listsOf_.clear();
    cells_.clear();
    wide_.clear();
    return;
  }
  // ids below refers into the open record, so the record is closed on leaving the function,
  // whether by return or by exception.
  struct Closes {
    AcDbBlockTableRecord* record;
    ~Closes() { record->close(); }
  } closes{space};
  const std::vector<AcDbObjectId>& ids = AcDbDrawingFileAccess::blockEntities(*space);
  // Counts the common start. If A B C D becomes A C D, only A is shared: C and D get new ordinals
  // and B leaves. If E is appended instead, all four are shared and E alone is looked at.
  size_t same = 0;
  while (same < ids.size() && same < order_.size() && ids[same] == order_[same]) ++same;
  ++queryStamp_;
  for (size_t i = same; i < ids.size(); ++i) {
    auto& entry = entries_[ids[i]];
    if (entry == nullptr) {
      entry = std::make_unique<Entry>();
      entry->outline.entity = ids[i];
      // A new entity is only marked here; update draws it right after.
      changed_.insert(ids[i]);
    }
    entry->ordinal = i;
    // The stamp tells entries still listed from those that are gone, so the loop below keeps one
    // that merely moved.
    entry->stamp = queryStamp_;
  }
  // The old list's rest that the new one no longer holds leaves.
  for (size_t i = same; i < order_.size(); ++i) {
    const auto it = entries_.find(order_[i]);
    if (it == entries_.end() || it->second->stamp == queryStamp_) continue;
    // The grid and the lists let go of the entry before erase destroys it.
    unplace(*it->second);
    keepLists(*it->second, {});
    entries_.erase(it);
  }
  order_.resize(same);
  order_.insert(order_.end(), ids.begin() + static_cast<std::ptrdiff_t>(same), ids.end());
}

// Measures every entry, picks a cell size that suits them, and places them all anew. Outlines that
// are empty or not finite have no say in the size.
void PickIndex::fitGrid() {
  double minX = std::numeric_limits<double>::infinity(), minY = minX, maxX = -minX, maxY = -minX, sizes = 0.0;
  size_t count = 0;
  for (auto& [id, entry] : entries_) {
    measure(*entry);
    if (entry->outline.segments.empty() || !entry->finite) continue;
    minX = std::min(minX, entry->x0);
    minY = std::min(minY, entry->y0);
    maxX = std::max(maxX, entry->x1);
    maxY = std::max(maxY, entry->y1);
    sizes += (entry->x1 - entry->x0) + (entry->y1 - entry->y0);
    ++count;
  }
  cells_.clear();
  wide_.clear();
  // The containers were just emptied, so the marks are reset as well; otherwise placeMeasured
  // would skip these entries.
  for (auto& [id, entry] : entries_) entry->placed = false;
  originX_ = count > 0 ? minX : 0.0;
  originY_ = count > 0 ? minY : 0.0;
  cellSize_ = 1.0;
  if (count > 0) {
    const double n = static_cast<double>(count);
    const double width = maxX - minX, height = maxY - minY, side = std::max(width, height);
    // The lower bound keeps a flat drawing from having no area. With 100 entries in a row 1000
    // long and 0 high it gives 10000, hence cells of 10 and about one entry to a cell.
    const double area = std::max(width * height, side * side / n);
    // The second value is the mean of the entries' widths and heights, so that large entries do
    // not spread over very many small cells.
    const double size = std::max(std::sqrt(area / n), sizes / (2.0 * n));
    // A drawing of one lone point gives size 0; the cell size then stays 1, since cellOf divides
    // by it.
    if (size > 0.0 && std::isfinite(size)) cellSize_ = size;
  }
  for (auto& [id, entry] : entries_) placeMeasured(*entry);
}

// Sets the extents and the finite flag from the segments. Without segments the old extents stay,
// which is harmless because such an entry is not placed.
void PickIndex::measure(Entry& entry) {
  entry.finite = true;
  if (entry.outline.segments.empty()) return;
  const PickSegment& first = entry.outline.segments.front();
  entry.x0 = entry.x1 = first.ax;
  entry.y0 = entry.y1 = first.ay;
  for (const PickSegment& s : entry.outline.segments) {
    for (const double x : {s.ax, s.bx}) {
      entry.x0 = std::min(entry.x0, x);
      entry.x1 = std::max(entry.x1, x);
      entry.finite = entry.finite && std::isfinite(x);
    }
    for (const double y : {s.ay, s.by}) {
      entry.y0 = std::min(entry.y0, y);
      entry.y1 = std::max(entry.y1, y);
      entry.finite = entry.finite && std::isfinite(y);
    }
  }
}

std::int64_t PickIndex::cellOf(double value, double origin) const {
  // Rounds down, not towards zero: with origin 0 and cells of 10, the value 25 falls in cell 2 and
  // -3 in cell -1.
  const double cell = std::floor((value - origin) / cellSize_);
  // Written as a negation so that a value that is not a number is caught here too; converting it
  // to an integer would be undefined.
  if (!(cell > -static_cast<double>(kCellLimit))) return -kCellLimit;
  if (!(cell < static_cast<double>(kCellLimit))) return kCellLimit;
  return static_cast<std::int64_t>(cell);
}

PickIndex::Cell PickIndex::cellsOf(double x0, double y0, double x1, double y1) const {
  return {cellOf(x0, originX_), cellOf(y0, originY_), cellOf(x1, originX_), cellOf(y1, originY_)};
}

std::uint64_t PickIndex::key(std::int64_t x, std::int64_t y) {
  // x fills the upper 32 bits and y the lower. Going through the unsigned 32-bit type keeps a
  // negative y from spilling its sign into x, and cellOf's limits make the keys distinct.
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32) | static_cast<std::uint32_t>(y);
}

// For an outline just drawn; fitGrid has measured already and calls placeMeasured directly.
void PickIndex::place(Entry& entry) {
  if (entry.placed || entry.outline.segments.empty()) return;
  measure(entry);
  placeMeasured(entry);
}

void PickIndex::placeMeasured(Entry& entry) {
  if (entry.placed || entry.outline.segments.empty()) return;
  entry.placed = true;
  entry.cells = cellsOf(entry.x0, entry.y0, entry.x1, entry.y1);
  // Both ends of the range belong to it, hence the added 1.
  const std::int64_t across = entry.cells.x1 - entry.cells.x0 + 1, up = entry.cells.y1 - entry.cells.y0 + 1;
  // An entry over 8 by 8 cells still goes into the grid; one over 9 by 8, or 65 in a row, goes to
  // the wide list.
  entry.wide = !entry.finite || across > kMostCells || up > kMostCells || across * up > kMostCells;
  if (entry.wide) {
    wide_.push_back(&entry);
    return;
  }
  for (std::int64_t x = entry.cells.x0; x <= entry.cells.x1; ++x) {
    for (std::int64_t y = entry.cells.y0; y <= entry.cells.y1; ++y) cells_[key(x, y)].push_back(&entry);
  }
}

void PickIndex::unplace(Entry& entry) {
  if (!entry.placed) return;
  entry.placed = false;
  // Fills the gap with the last pointer instead of shifting the rest. The order within a list
  // carries no meaning, as near sorts by ordinal.
  const auto remove = [&entry](std::vector<Entry*>& list) {
    const auto it = std::find(list.begin(), list.end(), &entry);
    if (it == list.end()) return;
    *it = list.back();
    list.pop_back();
  };
  if (entry.wide) {
    remove(wide_);
    return;
  }
  for (std::int64_t x = entry.cells.x0; x <= entry.cells.x1; ++x) {
    for (std::int64_t y = entry.cells.y0; y <= entry.cells.y1; ++y) {
      const auto cell = cells_.find(key(x, y));
      if (cell == cells_.end()) continue;
      remove(cell->second);
      // Empty cells are dropped because near weighs its search by the number of cells held.
      if (cell->second.empty()) cells_.erase(cell);
    }
  }
}

std::vector<const PickOutline*> PickIndex::near(double x0, double y0, double x1, double y1) const {
  // The margin covers the rounding of the exact tests, which may count a point a hair
  // outside the extents.
  const double reach = std::max({std::abs(x0), std::abs(x1), std::abs(y0), std::abs(y1), std::abs(x1 - x0), std::abs(y1 - y0)});
  // Grows with the coordinates, as rounding does: around 1000000 it is about 0.001.
  const double margin = 1e-9 * (1.0 + reach);
  x0 -= margin;
  y0 -= margin;
  x1 += margin;
  y1 += margin;
  // A fresh stamp for this query, so an entry that lies in several cells is tested once.
  ++queryStamp_;
  std::vector<Entry*> found;
  const bool finiteQuery = std::isfinite(x0) && std::isfinite(y0) && std::isfinite(x1) && std::isfinite(y1);
  const auto test = [&](Entry* entry) {
    if (entry->stamp == queryStamp_) return;
    entry->stamp = queryStamp_;
    // The grid gives only candidates, so the extents are compared here. If the box or the entry is
    // not finite the comparison would mean nothing, and the entry is handed on.
    if (!finiteQuery || !entry->finite || (entry->x1 >= x0 && entry->x0 <= x1 && entry->y1 >= y0 && entry->y0 <= y1)) {
      found.push_back(entry);
    }
  };
  for (Entry* entry : wide_) test(entry);
  const Cell range = cellsOf(x0, y0, x1, y1);
  const double across = static_cast<double>(range.x1 - range.x0 + 1), up = static_cast<double>(range.y1 - range.y0 + 1);
  // Walks whichever is fewer, the cells of the box or those that hold something. A box over 500 by
  // 400 cells against 3000 held ones goes through the 3000.
  if (!finiteQuery || across * up > static_cast<double>(cells_.size())) {
    for (const auto& [cellKey, list] : cells_) {
      for (Entry* entry : list) test(entry);
    }
  } else {
    for (std::int64_t x = range.x0; x <= range.x1; ++x) {
      for (std::int64_t y = range.y0; y <= range.y1; ++y) {
        const auto cell = cells_.find(key(x, y));
        if (cell == cells_.end()) continue;
        for (Entry* entry : cell->second) test(entry);
      }
    }
  }
  // Cells and the wide list are met in no drawing order. Sorting restores it, which lets a later
  // entity win a tie in PickGeometry::at.
  std::sort(found.begin(), found.end(), [](const Entry* a, const Entry* b) { return a->ordinal < b->ordinal; });
  std::vector<const PickOutline*> outlines;
  outlines.reserve(found.size());
  // The pointers lead into the index's own entries, so they are good only until the next update
  // redraws or removes them.
  for (const Entry* entry : found) outlines.push_back(&entry->outline);
  return outlines;
}

}  // namespace cadhost::ed::input::detail
