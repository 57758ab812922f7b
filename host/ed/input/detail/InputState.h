// The input queue's process-wide state and the one place where prompts take an item: the
// wait handler runs first, the prompt and its answer are recorded, an empty queue cancels.
#pragma once
#include <deque>
#include <map>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ed/input/AcEdSelectionSets.h"
#include "ed/input/InputQueue.h"
#include "ed/input/detail/SelectionSetStore.h"

namespace cadhost::ed::input::detail {

struct InitGet {
  int bits = 0;
  std::wstring keywords;
};

struct InputState {
  std::deque<InputItem> queue;
  size_t typedInsertPosition = 0;  // where the next typed item goes (after those typed before)
  std::wstring typedPartial;       // typed text still waiting for its line end
  std::function<void()> waitHandler;
  bool waiting = false;            // a prompt is taking an item
  std::vector<PromptRecord> log;
  std::function<void(const PromptRecord&)> promptListener;
  int exhausted = 0;
  std::vector<Refusal> refusals;
  InitGet initGet;
  std::optional<std::wstring> lastInput;  // for acedGetInput
  AcGePoint3d lastPoint;
  int redraws = 0;

  std::map<Adesk::Int64, SelectionSetData> sets;  // by the first member of the name
  Adesk::Int64 nextSetNumber = 1;
  AcDbObjectIdArray previousSelection;  // its entities only: all that "Previous" takes of it
  AcEdSSGetKwordCallback keywordCallback = nullptr;
};

InputState& inputState();

enum class TakeStatus { kItem, kExhausted, kRefused };
struct Taken {
  TakeStatus status = TakeStatus::kExhausted;
  InputItem item;
};
// Takes the next item for a prompt: RTREJ-worthy kRefused while another prompt waits.
Taken takeItem(std::wstring_view prompt);

// A prompt refuses the item it took: the message (one or more lines, without the last line end)
// is printed. An item read from a script line fails that line (see Refusal in InputQueue.h): true
// then, and the prompt answers RTCAN; false when the prompt asks again.
bool refuse(const InputItem& item, std::wstring_view message);

// The acedInitGet settings for this prompt; they are cleared by taking them.
InitGet consumeInitGet();

// The entity a pick names: its id, or the live entity of the working database's current space
// its handle names; else null, and "#<handle> is not an entity of this space" is printed.
AcDbObjectId pickedEntity(const InputItem& item);
// An item's point, relative ones offset from the base (or the last point).
AcGePoint3d absolutePoint(const InputItem& item, const AcGePoint3d* base);

// Numbers as scripts write them: "." decimals, optional sign and exponent, whatever the
// process locale; surrounding spaces ignored.
std::optional<double> parseNumber(std::wstring_view text);
std::optional<int> parseInteger(std::wstring_view text);
// "x,y" or "x,y,z" (hasZ tells which).
bool parsePoint(std::wstring_view text, AcGePoint3d& point, bool& hasZ);
std::wstring formatNumber(double value);
// Degrees as typed at an angle prompt, in radians; nullopt when the radians are not finite (a
// typed 1e308 is a number, its radians are not) or so large that neighbouring doubles lie more
// than a degree apart (beyond 2^47 radians: a typed 1e20 names no direction).
std::optional<double> typedAngle(double degrees);
// True when every coordinate is a finite number: what a prompt hands on.
bool isFinitePoint(const AcGePoint3d& point);
std::wstring describeItem(const InputItem& item);

}  // namespace cadhost::ed::input::detail
