// acedSSGet: the mode string decides whether the set comes from points and chains given by
// the caller, from the drawing (all, last, previous, implied), or from the user through the
// input queue ("Select objects:").
#include <cwctype>
#include <memory>

#include "db/AcDbBlockTable.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbEntity.h"
#include "ed/AcEdOutput.h"
#include "ed/detail/EditorState.h"
#include "ed/input/AcEdInput.h"
#include "ed/input/AcEdSelectionSets.h"
#include "ed/input/detail/InputState.h"
#include "ed/input/detail/PickGeometry.h"
#include "ed/input/detail/Selecting.h"

namespace cadhost::ed::input::detail {

namespace {

using Kind = InputItem::Kind;

// The selection's own options, typed at "Select objects:".
const KeywordList& selectionKeywords() {
  // Parsed once, on the first call. option() compares the global names with literals, so a keyword
  // added here also needs a branch there, or it ends in the refusal.
  static const KeywordList keywords =
      parseKeywords(L"Window Last Crossing ALL Fence WPolygon CPolygon Add Remove Previous Undo");
  return keywords;
}

// Collects the ids in the order the block iterator gives them, which "Last" relies on. A null id
// or a record that can't be opened gives an empty array.
AcDbObjectIdArray spaceEntities(AcDbObjectId spaceId) {
  AcDbObjectIdArray ids;
  AcDbBlockTableRecord* space = nullptr;
  if (spaceId.isNull() || acdbOpenObject(space, spaceId, AcDb::kForRead) != Acad::eOk) return ids;
  AcDbBlockTableRecordIterator* iterator = nullptr;
  if (space->newIterator(iterator) == Acad::eOk) {
    // Frees the iterator at the end of this block, before the record it walks is closed.
    const std::unique_ptr<AcDbBlockTableRecordIterator> owned(iterator);
    for (; !iterator->done(); iterator->step()) {
      AcDbObjectId id;
      if (iterator->getEntityId(id) == Acad::eOk) ids.append(id);
    }
  }
  space->close();
  return ids;
}

// One interactive selection. run() takes an item from the input queue and hands it to a handler,
// which changes outcome_ through take(). A handler's RTNORM means "ask again"; another code ends
// the loop through finish().
class Selection {
 public:
  explicit Selection(const SelectRequest& request) : request_(request), prompt_(request.prompt) {}

  SelectOutcome run() {
    for (;;) {
      const Taken taken = takeItem(removing_ ? request_.removePrompt : prompt_);
      if (taken.status == TakeStatus::kRefused) return finish(RTREJ);
      // Running out of input counts as a cancel, just like Escape.
      if (taken.status == TakeStatus::kExhausted || taken.item.kind == Kind::kEscape) return finish(RTCAN);
      const InputItem& item = taken.item;
      int code = RTNORM;
      switch (item.kind) {
        case Kind::kEnter:
          // Enter on an empty set gives RTERROR, so finish() leaves the previous selection as it
          // was.
          return finish(outcome_.set.entries.empty() ? RTERROR : RTNORM);
        case Kind::kPick:
          pick(item);
          break;
        case Kind::kPoint:
          // A point that isn't finite never reaches the geometry. When refuse() returns true the
          // selection ends with RTCAN, otherwise the prompt comes again.
          if (const AcGePoint3d point = absolutePoint(item, nullptr); isFinitePoint(point)) {
            code = pointOrWindow(point);
          } else if (refuse(item, L"Invalid point.")) {
            code = RTCAN;
          }
          break;
        case Kind::kText:
          code = option(item);
          break;
        case Kind::kEscape:
        case Kind::kUi:  // taken by the toolkit before a selection; never handed out
          break;
      }
      if (code != RTNORM) return finish(code);
      // Checked once per item, not per entity: a window that catches five entities ends a single
      // selection with all five in the set.
      if (request_.single && !outcome_.set.entries.empty()) return finish(RTNORM);
    }
  }

 private:
  // Moves outcome_ out, so it may be called only once, as the last act of run().
  SelectOutcome finish(int code) {
    outcome_.code = code;
    // Must come before the move below, which takes the set away. Cancelled, refused and empty
    // selections don't replace the previous one.
    if (code == RTNORM) previousSelection() = outcome_.set.ids();
    return std::move(outcome_);
  }

  // Applies hits to the set, adding or removing by the current mode. The method and boundary are
  // stored with each added entity so that its selection record can be written later.
  void take(const std::vector<PickHit>& hits, int method, const std::vector<AcGePoint3d>& boundary) {
    int found = 0;
    // An upper bound: filtered hits and duplicates leave part of it unused.
    if (!removing_) outcome_.set.reserve(outcome_.set.entries.size() + hits.size());
    for (const PickHit& hit : hits) {
      if (request_.filter != nullptr && !request_.filter->matches(hit.entity)) continue;
      // Counts hits that pass the filter, even when add() then drops a duplicate or remove() finds
      // nothing to take out.
      ++found;
      if (removing_) {
        outcome_.set.remove(hit.entity);
        continue;
      }
      SelectedEntity entry{hit.entity, method, hit.marker, hit.point, boundary};
      // A fence entry keeps its own hit point in place of a boundary; appendRecord() writes these
      // points out for a fence.
      if (method == kMethodFence) entry.points = {hit.point};
      outcome_.set.add(entry);
    }
    acutPrintf(L"%d found\n", found);
  }

  // Handles an item that names an entity directly. A null or erased entity reports nothing found
  // and the selection goes on.
  void pick(const InputItem& item) {
    const AcDbObjectId id = pickedEntity(item);
    if (id.isNull() || id.isErased()) {
      acutPrintf(L"0 found\n");
      return;
    }
    PickHit hit{id, item.marker, item.point};
    // The item may lack the point, the marker or both. Only the missing part is filled from the
    // drawn geometry, so what the item did bring is kept.
    if (!item.hasPoint || !item.hasMarker) {
      const PickGeometry geometry;
      if (const auto drawn = geometry.firstPointOf(id)) {
        if (!item.hasPoint) hit.point = drawn->point;
        if (!item.hasMarker) hit.marker = drawn->marker;
      }
    }
    take({hit}, kMethodPick, {});
  }

  // Gives nullopt for anything but a point, including Enter and typed text. The callers turn that
  // into RTCAN, which ends the whole selection and not just this window.
  std::optional<AcGePoint3d> corner(const ACHAR* prompt) {
    const Taken taken = takeItem(prompt);
    if (taken.status != TakeStatus::kItem) return std::nullopt;
    if (taken.item.kind != Kind::kPoint) return std::nullopt;
    const AcGePoint3d point = absolutePoint(taken.item, nullptr);
    inputState().lastPoint = point;
    return point;
  }

  // Points until Enter (at least `minimum`); nullopt when cancelled.
  std::optional<std::vector<AcGePoint3d>> chain(size_t minimum) {
    std::vector<AcGePoint3d> points;
    for (;;) {
      const Taken taken = takeItem(points.empty() ? L"\nFirst point: " : L"\nSpecify endpoint of line or [Undo]: ");
      if (taken.status != TakeStatus::kItem || taken.item.kind == Kind::kEscape) return std::nullopt;
      if (taken.item.kind == Kind::kEnter) break;
      // Index 0 is the only keyword in this list. Undo with no points left does nothing, and the
      // prompt is "First point" again.
      if (taken.item.kind == Kind::kText && matchKeyword(parseKeywords(L"Undo"), taken.item.text) == 0) {
        if (!points.empty()) points.pop_back();
        continue;
      }
      // Other text and entity picks are dropped here, and the loop asks again.
      if (taken.item.kind == Kind::kPoint) points.push_back(absolutePoint(taken.item, nullptr));
    }
    // Too few points is not a cancel: one point for a fence, which needs two, returns an empty
    // chain, and option() carries on with that instead of returning RTCAN.
    if (points.size() < minimum) return std::vector<AcGePoint3d>();
    return points;
  }

  // Records the polygon and its kind in the outcome before the search, so they are kept even when
  // nothing is found.
  int window(const AcGePoint3d& first, const AcGePoint3d& second, bool crossing) {
    const std::vector<AcGePoint3d> polygon = rectangle(first, second);
    const PickGeometry geometry;
    outcome_.lastWindow = polygon;
    outcome_.lastWindowCrossing = crossing;
    take(geometry.inPolygon(polygon, crossing), crossing ? kMethodCrossing : kMethodWindow, polygon);
    return RTNORM;
  }

  int pointOrWindow(const AcGePoint3d& point) {
    inputState().lastPoint = point;
    {
      // The geometry lives only in this block, so it is gone before corner() waits for more input.
      const PickGeometry geometry;
      if (const auto hit = geometry.at(point, pickTolerance())) {
        // A hit settles the point even if the filter then rejects the entity: "0 found" is printed
        // and no window is opened.
        take({*hit}, kMethodPick, {});
        return RTNORM;
      }
    }
    // Nothing there: the point opens a window, a crossing one when dragged to the left.
    const std::optional<AcGePoint3d> second = corner(L"\nSpecify opposite corner: ");
    if (!second) return RTCAN;
    // With the first point at x = 10, a second at x = 4 gives a crossing window and one at x = 15
    // a plain window. Equal x values give a plain window.
    return window(point, *second, second->x < point.x);
  }

  // Handles typed text. The caller's keywords are tried first, so one that matches the same text
  // hides the selection's own option.
  int option(const InputItem& item) {
    const std::wstring& text = item.text;
    if (request_.callback != nullptr) {
      const int index = matchKeyword(request_.keywords, text);
      if (index >= 0) return callback(request_.keywords.global[static_cast<size_t>(index)]);
    }
    const int index = matchKeyword(selectionKeywords(), text);
    // Unmatched text leaves the name empty, which fails each comparison below and reaches the
    // refusal.
    const std::wstring name = index >= 0 ? selectionKeywords().global[static_cast<size_t>(index)] : L"";
    if (name == L"Window" || name == L"Crossing") {
      const auto first = corner(L"\nSpecify first corner: ");
      // The second corner is asked for only after a first one, so the single test below covers a
      // failure of either.
      const auto second = first ? corner(L"\nSpecify opposite corner: ") : std::nullopt;
      if (!second) return RTCAN;
      return window(*first, *second, name == L"Crossing");
    }
    if (name == L"WPolygon" || name == L"CPolygon" || name == L"Fence") {
      // A fence is an open line and needs two points, a polygon three.
      const auto points = chain(name == L"Fence" ? 2 : 3);
      if (!points) return RTCAN;
      const PickGeometry geometry;
      if (name == L"Fence") {
        take(geometry.onFence(*points), kMethodFence, {});
      } else {
        outcome_.lastWindow = *points;
        outcome_.lastWindowCrossing = name == L"CPolygon";
        take(geometry.inPolygon(*points, name == L"CPolygon"), name == L"CPolygon" ? kMethodCrossing : kMethodWindow,
             *points);
      }
      return RTNORM;
    }
    if (name == L"ALL" || name == L"Last" || name == L"Previous") {
      AcDbObjectIdArray ids;
      if (name == L"Previous") {
        ids = previousSelection();
      } else {
        // Only the current space is searched, unlike mode "X" of acedSSGet, which goes through
        // everyEntity().
        ids = currentSpaceEntities();
        if (name == L"Last" && !ids.isEmpty()) {
          // Copied out first, because removeAll() empties the array it comes from.
          const AcDbObjectId last = ids.last();
          ids.removeAll();
          ids.append(last);
        }
      }
      std::vector<PickHit> hits;
      for (const AcDbObjectId& id : ids) {
        if (!id.isErased()) hits.push_back({id, 0, {}});
      }
      // Goes through take(), so in remove mode these options take entities out of the set.
      take(hits, kMethodNone, {});
      return RTNORM;
    }
    if (name == L"Add" || name == L"Remove") {
      // Stays in force for the following items until the other keyword is typed; run() picks its
      // prompt by it.
      removing_ = name == L"Remove";
      return RTNORM;
    }
    if (name == L"Undo") {
      outcome_.set.removeLast();
      return RTNORM;
    }
    const bool stop = refuse(
        item, L"*Invalid selection*\nExpects a point or Window/Last/Crossing/ALL/Fence/WPolygon/CPolygon/Add/Remove/Previous/Undo");
    return stop ? RTCAN : RTNORM;
  }

  // Runs the caller's keyword callback and applies its answer: a string replaces the prompt, an
  // entity name goes through take(), and a selection set name has its entries copied with their
  // methods and points. A null answer changes nothing and the selection continues.
  int callback(const std::wstring& keyword) {
    resbuf* answer = request_.callback(keyword.c_str());
    int code = RTNORM;
    for (const resbuf* rb = answer; rb != nullptr; rb = rb->rbnext) {
      if (rb->restype == RTSTR && rb->resval.rstring != nullptr) {
        // Copied into the member string, since the chain that holds the text is released below.
        prompt_ = rb->resval.rstring;
      } else if (rb->restype == RTENAME) {
        AcDbObjectId id;
        if (acdbGetObjectId(id, rb->resval.rlname) == Acad::eOk && !id.isNull()) take({{id, 0, {}}}, kMethodNone, {});
      } else if (rb->restype == RTPICKS) {
        if (const SelectionSetData* set = findSet(rb->resval.rlname)) {
          for (const SelectedEntity& entry : set->entries) outcome_.set.add(entry);
        }
      } else if (rb->restype == RTCAN) {
        // Only noted here. The loop runs on, so buffers after this one still take effect and the
        // chain is released before the return.
        code = RTCAN;
      }
    }
    acutRelRb(answer);
    return code;
  }

  // A reference, so the request must outlive this object.
  const SelectRequest& request_;
  // A copy of the request's prompt, because a callback may replace it; the remove prompt is read
  // from the request each time.
  std::wstring prompt_;
  bool removing_ = false;
  SelectOutcome outcome_;
};

}  // namespace

SelectOutcome selectInteractively(const SelectRequest& request) { return Selection(request).run(); }

// Gives an empty array when there is no working database.
AcDbObjectIdArray currentSpaceEntities() {
  AcDbDatabase* database = acdbHostApplicationServices()->workingDatabase();
  return database != nullptr ? spaceEntities(database->currentSpaceId()) : AcDbObjectIdArray();
}

}  // namespace cadhost::ed::input::detail

namespace detail = cadhost::ed::input::detail;

namespace {

// The parsed mode string. The defaults, an empty base with no options, stand for a plain
// interactive selection and are what a null string gives.
struct Mode {
  std::wstring base;  // "", "I", "X", "L", "P", "W", "C", "WP", "CP", "F"
  bool single = false;
  bool keywords = false;
  bool prompts = false;
  bool valid = true;
};

// Splits the mode into a base and options. For "_.wp:s" the prefix loop leaves "wp:s", the colon
// is at 2, the base becomes "WP", and the option loop reads "s" and sets single.
Mode parseMode(const ACHAR* text) {
  Mode mode;
  if (text == nullptr) return mode;
  std::wstring_view rest(text);
  while (!rest.empty() && (rest.front() == L'_' || rest.front() == L'.')) rest.remove_prefix(1);
  const size_t colon = rest.find(L':');
  // Without a colon the position is npos, and substr() then takes the whole rest.
  for (const wchar_t c : rest.substr(0, colon)) {
    if (c == L'.') continue;  // point picks only: every mode here picks points anyway
    mode.base.push_back(static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c))));
  }
  static const wchar_t* const kBases[] = {L"", L"I", L"X", L"L", L"P", L"W", L"C", L"WP", L"CP", L"F", L"A"};
  bool known = false;
  for (const wchar_t* base : kBases) known = known || mode.base == base;
  mode.valid = known;
  // Done after the check against the list, so the callers need to know only "X".
  if (mode.base == L"A") mode.base = L"X";  // all
  if (colon == std::wstring_view::npos) return mode;
  rest.remove_prefix(colon);
  while (!rest.empty()) {
    rest.remove_prefix(1);  // ':'
    // Only the first character after a colon counts, and an unknown one is ignored. ":$:K" sets
    // prompts, then keywords. A colon at the very end reads as a null character and sets nothing.
    const wchar_t option = rest.empty() ? L'\0' : static_cast<wchar_t>(std::towupper(static_cast<wint_t>(rest.front())));
    if (option == L'S') mode.single = true;
    if (option == L'K') mode.keywords = true;
    if (option == L'$') mode.prompts = true;
    const size_t next = rest.find(L':');
    if (next == std::wstring_view::npos) break;
    rest.remove_prefix(next);
  }
  return mode;
}

// Reads the points from a result buffer chain and skips buffers of other types. A 2D point gets z
// = 0.
std::vector<AcGePoint3d> chainPoints(const void* chain) {
  std::vector<AcGePoint3d> points;
  for (const resbuf* rb = static_cast<const resbuf*>(chain); rb != nullptr; rb = rb->rbnext) {
    if (rb->restype == RTPOINT || rb->restype == RT3DPOINT) {
      points.emplace_back(rb->resval.rpoint[0], rb->resval.rpoint[1], rb->restype == RT3DPOINT ? rb->resval.rpoint[2] : 0.0);
    }
  }
  return points;
}

// Reads three doubles, so the pointer must not be null; acedSSGet checks that before each call.
AcGePoint3d pointOf(const void* p) {
  const double* values = static_cast<const double*>(p);
  return AcGePoint3d(values[0], values[1], values[2]);
}

// The set from the hits, filtered; RTERROR when nothing is left.
int fromHits(const std::vector<detail::PickHit>& hits, int method, const std::vector<AcGePoint3d>& boundary,
             const detail::SelectionFilter& filter, ads_name set) {
  detail::SelectionSetData data;
  for (const detail::PickHit& hit : hits) {
    if (hit.entity.isNull() || hit.entity.isErased() || !filter.matches(hit.entity)) continue;
    detail::SelectedEntity entry{hit.entity, method, hit.marker, hit.point, boundary};
    if (method == detail::kMethodFence) entry.points = {hit.point};
    data.add(entry);
  }
  // Returns before anything is stored, so the previous selection and the caller's zeroed set name
  // stay as they are.
  if (data.entries.empty()) return RTERROR;
  // The ids must be read before the set is moved into storage.
  detail::previousSelection() = data.ids();
  detail::storeSet(std::move(data), set);
  return RTNORM;
}

std::vector<detail::PickHit> hitsOf(const AcDbObjectIdArray& ids) {
  std::vector<detail::PickHit> hits;
  for (const AcDbObjectId& id : ids) hits.push_back({id, 0, {}});
  return hits;
}

// Lists the model space first, then the paper space. A space that is null or can't be opened is
// skipped and the other is still read.
AcDbObjectIdArray everyEntity() {
  AcDbObjectIdArray ids;
  AcDbDatabase* database = acdbHostApplicationServices()->workingDatabase();
  if (database == nullptr) return ids;
  for (const AcDbObjectId& space : {database->modelSpaceId(), database->paperSpaceId()}) {
    AcDbBlockTableRecord* record = nullptr;
    if (space.isNull() || acdbOpenObject(record, space, AcDb::kForRead) != Acad::eOk) continue;
    AcDbBlockTableRecordIterator* iterator = nullptr;
    if (record->newIterator(iterator) == Acad::eOk) {
      for (; !iterator->done(); iterator->step()) {
        AcDbObjectId id;
        if (iterator->getEntityId(id) == Acad::eOk) ids.append(id);
      }
      delete iterator;
    }
    record->close();
  }
  return ids;
}

}  // namespace

// Modes that need no user are answered first, through fromHits(); what remains falls through to
// the interactive selection. Bad modes and bad filters are turned away before any input is taken.
int acedSSGet(const ACHAR* modeText, const void* pt1, const void* pt2, const resbuf* filterChain, ads_name set) {
  if (set == nullptr) return RTERROR;
  // Zeroed at once, so each failure below leaves a name that stands for no set.
  set[0] = set[1] = 0;
  const Mode mode = parseMode(modeText);
  const std::optional<detail::SelectionFilter> filter = detail::SelectionFilter::parse(filterChain);
  if (!mode.valid || !filter) return RTERROR;
  if (mode.base == L"I") return fromHits(hitsOf(cadhost::ed::detail::editorState().pickFirst), detail::kMethodNone, {}, *filter, set);
  if (mode.base == L"X") return fromHits(hitsOf(everyEntity()), detail::kMethodNone, {}, *filter, set);
  if (mode.base == L"P") return fromHits(hitsOf(detail::previousSelection()), detail::kMethodNone, {}, *filter, set);
  if (mode.base == L"L") {
    const AcDbObjectIdArray ids = detail::currentSpaceEntities();
    std::vector<detail::PickHit> last;
    // The filter is applied to this one entity. If it doesn't match, the result is RTERROR;
    // earlier entities are not tried.
    if (!ids.isEmpty()) last.push_back({ids.last(), 0, {}});
    return fromHits(last, detail::kMethodNone, {}, *filter, set);
  }
  if (mode.base == L"W" || mode.base == L"C") {
    if (pt1 == nullptr || pt2 == nullptr) return RTERROR;
    const std::vector<AcGePoint3d> polygon = detail::rectangle(pointOf(pt1), pointOf(pt2));
    const detail::PickGeometry geometry;
    const bool crossing = mode.base == L"C";
    return fromHits(geometry.inPolygon(polygon, crossing), crossing ? detail::kMethodCrossing : detail::kMethodWindow,
                    polygon, *filter, set);
  }
  if (mode.base == L"WP" || mode.base == L"CP" || mode.base == L"F") {
    const std::vector<AcGePoint3d> points = chainPoints(pt1);
    const detail::PickGeometry geometry;
    if (mode.base == L"F") {
      if (points.size() < 2) return RTERROR;
      return fromHits(geometry.onFence(points), detail::kMethodFence, {}, *filter, set);
    }
    if (points.size() < 3) return RTERROR;
    const bool crossing = mode.base == L"CP";
    return fromHits(geometry.inPolygon(points, crossing), crossing ? detail::kMethodCrossing : detail::kMethodWindow,
                    points, *filter, set);
  }
  // No mode and a point: the entity at the point.
  if (modeText == nullptr && pt1 != nullptr) {
    // This needs a null mode string. An empty but non-null one goes on to prompt the user, even
    // with a point given.
    const detail::PickGeometry geometry;
    const auto hit = geometry.at(pointOf(pt1), detail::pickTolerance());
    if (!hit) return RTERROR;
    return fromHits({*hit}, detail::kMethodPick, {}, *filter, set);
  }
  detail::SelectRequest request;
  request.single = mode.single;
  // Points into the local filter, which lives until this function returns, longer than the request
  // is used.
  request.filter = &*filter;
  if (mode.prompts && pt1 != nullptr) {
    // With ":$" the first argument is an array of two strings, the add and the remove prompt. A
    // null string keeps the request's default.
    const ACHAR* const* prompts = static_cast<const ACHAR* const*>(pt1);
    if (prompts[0] != nullptr) request.prompt = prompts[0];
    if (prompts[1] != nullptr) request.removePrompt = prompts[1];
  }
  if (mode.keywords) {
    // When the prompts take the first argument, the keywords move to the second.
    const void* keywords = mode.prompts ? pt2 : pt1;
    const detail::InitGet init = detail::consumeInitGet();
    // The caller's list wins; a null pointer falls back to the keywords of the consumed
    // initialization.
    request.keywords = detail::parseKeywords(keywords != nullptr ? static_cast<const ACHAR*>(keywords) : init.keywords);
    request.callback = detail::inputState().keywordCallback;
  }
  detail::SelectOutcome outcome = detail::selectInteractively(request);
  // Cancel, refusal and an empty set reach the caller as their own codes, and no set is stored.
  if (outcome.code != RTNORM) return outcome.code;
  detail::storeSet(std::move(outcome.set), set);
  return RTNORM;
}
