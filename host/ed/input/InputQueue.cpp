// The input queue: script lines read into items, items pushed at the back or typed at the
// front, and the one take that every prompt goes through.
#include "ed/input/InputQueue.h"

#include "base/detail/AcDbStub.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbEntity.h"
#include "ed/AcEdOutput.h"
#include "ed/input/detail/InputState.h"

namespace cadhost::ed::input {
namespace detail {

// Holds the host's single input state and the paths by which items enter and leave its queue.
// Script lines are parsed into items and appended at the back, while typed characters collect into
// lines that are inserted near the front. Prompts draw through takeItem, which lets the toolkit
// and the wait handler act first, then pops one item and logs it. An item a prompt cannot use goes
// to refuse, which either lets the prompt ask again or ends the script. Nothing here locks, so the
// state belongs to one thread.
InputState& inputState() {
  static InputState state;
  return state;
}

namespace {
// Kept apart from InputState because resetInput replaces that whole object, and the toolkit's
// hooks have to outlive it.
ToolkitHooks& toolkitHooks() {
  static ToolkitHooks hooks;
  return hooks;
}

// Hands the leading UI items to the toolkit; any it leaves are reported and dropped, so that
// a prompt never takes one.
void offerUiItems() {
  InputState& state = inputState();
  // Runs once per offer, before the loop, so the toolkit can take its items through takeUiItem.
  // What still leads the queue afterwards counts as unanswered.
  if (toolkitHooks().beforeTake) toolkitHooks().beforeTake();
  while (!state.queue.empty() && state.queue.front().kind == InputItem::Kind::kUi) {
    // Copied before the pop, since the front reference dies with it and the hook may change the
    // queue.
    const InputItem item = state.queue.front();
    state.queue.pop_front();
    if (toolkitHooks().unanswered) toolkitHooks().unanswered(item);
  }
}
}  // namespace

namespace {
// Clears the waiting flag on every path out of a take.
class WaitingGuard {
 public:
  WaitingGuard() { inputState().waiting = true; }
  ~WaitingGuard() { inputState().waiting = false; }
  // Not copyable: the destructor of a copy would clear the flag while the take is still running.
  WaitingGuard(const WaitingGuard&) = delete;
  WaitingGuard& operator=(const WaitingGuard&) = delete;
};

void record(std::wstring_view prompt, std::wstring answer) {
  InputState& state = inputState();
  // Logged before the listener is called, so a listener that reads promptLog already finds this
  // record there.
  state.log.push_back({std::wstring(prompt), std::move(answer)});
  if (state.promptListener) state.promptListener(state.log.back());
}
}  // namespace

Taken takeItem(std::wstring_view prompt) {
  InputState& state = inputState();
  // A hook or wait handler that prompts while a take is under way lands here. It is refused before
  // anything is popped or logged, so the outer prompt keeps its answer.
  if (state.waiting) return {TakeStatus::kRefused, {}};
  Taken taken;
  {
    const WaitingGuard guard;
    offerUiItems();
    if (state.waitHandler) state.waitHandler();
    // Offered a second time because the wait handler may have typed or pushed UI lines, which
    // would otherwise reach the prompt.
    offerUiItems();
    // Text typed during this wait is now in place. The next typed line starts at the front again
    // instead of behind items that are about to be taken.
    state.typedInsertPosition = 0;
    if (state.queue.empty()) {
      ++state.exhausted;
      record(prompt, L"<none>");
      return taken;
    }
    // The item is copied out, so later changes to the queue, such as the clear in refuse, do not
    // touch what the prompt holds.
    taken.item = state.queue.front();
    state.queue.pop_front();
  }
  taken.status = TakeStatus::kItem;
  record(prompt, describeItem(taken.item));
  return taken;
}

// The result tells the prompt what to do: false means ask again, true means the item came from a
// script line and the prompt must return RTCAN. For an item with origin "drawing.scr:12" the
// refusal is recorded, the rest of the queue is dropped and true is returned.
bool refuse(const InputItem& item, std::wstring_view message) {
  const std::wstring text(message);
  acutPrintf(L"%s\n", text.c_str());
  if (item.origin.empty()) return false;
  InputState& state = inputState();
  state.refusals.push_back({item.origin, describeItem(item), text});
  acutPrintf(L"%s; the script stops here.\n", describe(state.refusals.back()).c_str());
  state.queue.clear();
  // A half-typed line goes too, or its characters would be joined to whatever is typed next.
  state.typedPartial.clear();
  state.typedInsertPosition = 0;
  return true;
}

InitGet consumeInitGet() {
  InitGet taken = std::move(inputState().initGet);
  // Moving does not reset the control bits, so a fresh InitGet is stored. Without it the next
  // prompt would inherit this one's bits.
  inputState().initGet = InitGet{};
  return taken;
}

namespace {
// True for a live entity that the space's block record owns: what a pick on the screen can hit.
bool isEntityOfSpace(AcDbObjectId id, AcDbObjectId space) {
  if (id.isNull() || id.isErased() || space.isNull()) return false;
  const AcDbObject* object = id.stub()->object();
  return object != nullptr && object->isKindOf(AcDbEntity::desc()) && object->ownerId() == space;
}
}  // namespace

// An item that carries an id is answered with it unchecked; only handles are looked up and tested
// against the current space. A null result means the pick failed and refuse has already been told.
AcDbObjectId pickedEntity(const InputItem& item) {
  if (!item.entity.isNull()) return item.entity;
  AcDbDatabase* database = acdbHostApplicationServices()->workingDatabase();
  AcDbObjectId id;
  if (database != nullptr && !item.handle.isNull() &&
      database->getAcDbObjectId(id, /*createIfNotFound=*/false, item.handle) == Acad::eOk &&
      isEntityOfSpace(id, database->currentSpaceId())) {
    return id;
  }
  // A handle names any object of the drawing (its tables, dictionaries, records, entities of
  // other blocks): only what a pick on the screen could hit is handed on. From a script the pick
  // fails its line: what the prompt takes next would otherwise answer a selection the script
  // meant for something else.
  refuse(item, L"#" + item.handle.text() + L" is not an entity of this space");
  return AcDbObjectId();
}

// An offset is added to the base, or to the last point when base is null. With last point
// (10,5,0), "@3,-2" gives (13,3,0).
AcGePoint3d absolutePoint(const InputItem& item, const AcGePoint3d* base) {
  if (!item.relative) return item.point;
  const AcGePoint3d& from = base != nullptr ? *base : inputState().lastPoint;
  return AcGePoint3d(from.x + item.point.x, from.y + item.point.y, from.z + item.point.z);
}

}  // namespace detail

using detail::inputState;

InputItem parseScriptItem(std::wstring_view line) {
  while (!line.empty() && (line.back() == L'\r' || line.back() == L'\n')) line.remove_suffix(1);
  InputItem item;
  // The source is kept after the line end is stripped, and picks and points copy it, so the
  // transcript shows the line as it was written.
  item.source.assign(line);
  if (line.empty()) return item;  // Enter
  // Tested ahead of the other forms so that a UI line is never read as a pick, point or text.
  if (line.starts_with(kUiPrefix)) {
    item.kind = InputItem::Kind::kUi;
    item.text.assign(line.substr(kUiPrefix.size()));
    return item;
  }
  if (line == L"^C" || line == L"\x1b") {
    item.kind = InputItem::Kind::kEscape;
    return item;
  }
  if (line.front() == L'#') {
    std::wstring_view rest = line.substr(1);
    const size_t at = rest.find(L'@');
    // "#2A:3@10,20" splits at '@' into "2A:3" and "10,20", and the first part splits at ':' into
    // handle 2A and marker 3. Without an '@' the count is npos, so the whole rest stays in place.
    std::wstring_view where = at == std::wstring_view::npos ? std::wstring_view() : rest.substr(at + 1);
    rest = rest.substr(0, at);
    const size_t colon = rest.find(L':');
    const std::wstring handleText(rest.substr(0, colon));
    const AcDbHandle handle(handleText.c_str());
    bool valid = !handle.isNull();
    InputItem pick;
    pick.kind = InputItem::Kind::kPick;
    pick.handle = handle;
    pick.source = item.source;
    if (colon != std::wstring_view::npos) {
      const std::optional<double> marker = detail::parseNumber(rest.substr(colon + 1));
      valid = valid && marker.has_value();
      pick.hasMarker = true;
      pick.marker = marker ? static_cast<Adesk::GsMarker>(*marker) : 0;
    }
    if (at != std::wstring_view::npos) {
      bool hasZ = false;
      valid = valid && detail::parsePoint(where, pick.point, hasZ);
      pick.hasPoint = true;
    }
    // A null handle, a bad marker or a bad point does not fail the line: it goes on to be tried as
    // a point and then kept as text.
    if (valid) return pick;
  }
  std::wstring_view coordinates = line;
  InputItem point;
  point.kind = InputItem::Kind::kPoint;
  point.source = item.source;
  // The drag mark is read before the relative mark, so "~@1,2" is a relative drag sample.
  if (!coordinates.empty() && coordinates.front() == L'~') {
    point.motion = true;
    coordinates.remove_prefix(1);
  }
  if (!coordinates.empty() && coordinates.front() == L'@') {
    point.relative = true;
    coordinates.remove_prefix(1);
  }
  if (detail::parsePoint(coordinates, point.point, point.hasZ)) return point;
  // The complete line becomes the text, with any leading '#', '~' or '@' still on it, because the
  // prefixes were removed only from the view used for the point.
  item.kind = InputItem::Kind::kText;
  item.text.assign(line);
  return item;
}

std::wstring describe(const InputItem& item) { return detail::describeItem(item); }

const std::vector<Refusal>& refusals() { return inputState().refusals; }

std::wstring describe(const Refusal& refusal) {
  return refusal.origin + L": \"" + refusal.answer + L"\" was refused: " + refusal.message;
}

void push(const InputItem& item) { inputState().queue.push_back(item); }
void pushScriptLine(std::wstring_view line) { push(parseScriptItem(line)); }

void pushScriptLine(std::wstring_view line, std::wstring_view origin) {
  InputItem item = parseScriptItem(line);
  // The origin is what makes refuse stop the script; the overload without it leaves an item that
  // is simply asked again.
  item.origin = origin;
  push(item);
}

void pushPoint(const AcGePoint3d& point) {
  InputItem item;
  item.kind = InputItem::Kind::kPoint;
  item.point = point;
  item.hasZ = true;
  push(item);
}

void pushDragSample(const AcGePoint3d& point) {
  InputItem item;
  item.kind = InputItem::Kind::kPoint;
  item.point = point;
  item.hasZ = true;
  item.motion = true;
  push(item);
}

// Goes in without parsing: "10,20" pushed here stays text, while the same line through
// pushScriptLine becomes a point.
void pushText(std::wstring_view text) {
  InputItem item;
  item.kind = InputItem::Kind::kText;
  item.text.assign(text);
  push(item);
}

void pushEnter() { push(InputItem{}); }

void pushEscape() {
  InputItem item;
  item.kind = InputItem::Kind::kEscape;
  push(item);
}

void pushPick(AcDbObjectId entity, Adesk::GsMarker marker, std::optional<AcGePoint3d> pickPoint) {
  InputItem item;
  item.kind = InputItem::Kind::kPick;
  item.entity = entity;
  item.hasMarker = true;
  item.marker = marker;
  if (pickPoint) {
    item.hasPoint = true;
    item.point = *pickPoint;
  }
  push(item);
}

namespace {
// Keeps typed items in typing order ahead of scripted ones. With A, B queued, typing X then Y
// inserts at 0 and then at 1, giving X, Y, A, B. The position is capped at the queue's size
// because items may have been taken since the last insert.
void insertTyped(InputItem item) {
  detail::InputState& state = inputState();
  const size_t position = std::min(state.typedInsertPosition, state.queue.size());
  state.queue.insert(state.queue.begin() + static_cast<std::ptrdiff_t>(position), std::move(item));
  state.typedInsertPosition = position + 1;
}
}  // namespace

void typeCharacter(wchar_t character) {
  detail::InputState& state = inputState();
  if (character == 27) {
    // Esc throws away the unfinished line, so its characters cannot lead the next one.
    state.typedPartial.clear();
    InputItem escape;
    escape.kind = InputItem::Kind::kEscape;
    insertTyped(escape);
  } else if (character == L'\n' || character == L'\r') {
    // A finished line follows the script rules, so a typed "#2A" is a pick and "^C" is Esc. Each
    // line-end character counts by itself: "\r\n" after a word gives the word and then an Enter.
    InputItem line = state.typedPartial.empty() ? InputItem{} : parseScriptItem(state.typedPartial);
    if (line.kind == InputItem::Kind::kEnter) line.source.clear();
    state.typedPartial.clear();
    insertTyped(std::move(line));
  } else {
    state.typedPartial.push_back(character);
  }
}

void typeText(std::wstring_view text) {
  for (const wchar_t c : text) typeCharacter(c);
}

std::optional<InputItem> frontItem() {
  if (inputState().queue.empty()) return std::nullopt;
  return inputState().queue.front();
}

std::optional<InputItem> takeUiItem() {
  auto& queue = inputState().queue;
  if (queue.empty() || queue.front().kind != InputItem::Kind::kUi) return std::nullopt;
  InputItem item = std::move(queue.front());
  queue.pop_front();
  // Typed text that a dialog's answer produces goes to the front again.
  inputState().typedInsertPosition = 0;
  return item;
}

void setToolkitHooks(ToolkitHooks hooks) { detail::toolkitHooks() = std::move(hooks); }

size_t pendingCount() { return inputState().queue.size(); }
std::vector<InputItem> pendingItems() { return {inputState().queue.begin(), inputState().queue.end()}; }
// Drops the unfinished typed line along with the items, but leaves the prompt log and the refusals
// as they are.
void clearQueue() {
  inputState().queue.clear();
  inputState().typedPartial.clear();
  inputState().typedInsertPosition = 0;
}

void setWaitHandler(std::function<void()> handler) { inputState().waitHandler = std::move(handler); }

const std::vector<PromptRecord>& promptLog() { return inputState().log; }
void clearPromptLog() { inputState().log.clear(); }
void setPromptListener(std::function<void(const PromptRecord&)> listener) {
  inputState().promptListener = std::move(listener);
}

int exhaustedPrompts() { return inputState().exhausted; }
AcGePoint3d lastPoint() { return inputState().lastPoint; }
void setLastPoint(const AcGePoint3d& point) { inputState().lastPoint = point; }
int redrawCount() { return inputState().redraws; }

void resetInput() { inputState() = detail::InputState(); }

}  // namespace cadhost::ed::input
