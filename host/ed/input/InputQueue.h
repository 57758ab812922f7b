// The host's input queue: everything a user would type or click, in order. Every prompt,
// selection and jig sample takes its input from here; tests, drawing scripts and sent
// strings fill it. A prompt that finds the queue empty is cancelled (no user is waiting).
// Before each take the toolkit's hooks (setToolkitHooks) run: the leading UI items go to the
// dialogs, and a UI item left over is reported to the toolkit and dropped, so a prompt never sees
// one. setWaitHandler(fn) runs each time a prompt, selection or jig is about to take an item:
// modeless dialogs do their work there. Text typed then (typeText, typeCharacter, and
// acDocManager->sendStringToExecute) goes to the front of the queue in the order typed: "MORC\n" is
// the keyword MORC, "\n" is Enter, Esc (27) cancels.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/AcDbObjectId.h"
#include "ge/AcGePoint3d.h"

namespace cadhost::ed::input {

struct InputItem {
  enum class Kind {
    kPoint,   // a clicked or typed point
    kText,    // a typed line: command name, keyword, number or string
    kPick,    // an entity picked, with its selection marker and pick point
    kEnter,   // Enter on an empty line (null input)
    kEscape,  // Esc: cancels the prompt
    kUi,      // a dialog, message-box or stand-in answer line for the toolkit; text holds it
              // without the prefix. Prompts never see one: the toolkit takes them first.
  };
  Kind kind = Kind::kEnter;
  AcGePoint3d point;        // kPoint; kPick's pick point when hasPoint
  bool hasZ = false;        // the point was given with a Z value
  bool relative = false;    // "@dx,dy": an offset from the base or last point
  bool motion = false;      // "~x,y": the cursor moved there during a drag, no click
  bool hasPoint = false;    // kPick: a pick point was given
  std::wstring text;        // kText
  AcDbObjectId entity;      // kPick by id (null: by handle in the working database)
  AcDbHandle handle;        // kPick by handle
  bool hasMarker = false;   // kPick: a selection marker was given
  Adesk::GsMarker marker = 0;
  std::wstring source;      // how the item reads in a script, for the transcript
  std::wstring origin;      // where a script line came from ("drawing.scr:12"); empty when typed
};

// Reads one script line (a trailing CR is dropped):
//   ""                 Enter                     "^C"            Esc
//   "x,y" / "x,y,z"    a point                   "@dx,dy[,dz]"   a point relative to the last
//   "~x,y[,z]"         a drag sample (cursor moved, no click)
//   "#2A[:m][@x,y[,z]]" a pick of the entity with handle 2A, marker m, at the point
//   "::click 129 1000" a UI item (kUi): a line that starts with the prefix below, which no
//                      command, keyword or string starts with; the toolkit reads the rest
//   anything else      text (a command, keyword, number or string)
inline constexpr std::wstring_view kUiPrefix = L"::";
InputItem parseScriptItem(std::wstring_view line);
// The item as a script reads it (its source line when it was read from one).
std::wstring describe(const InputItem& item);

// Items go to the back of the queue.
void push(const InputItem& item);
void pushScriptLine(std::wstring_view line);
// The same, with where the line stands ("drawing.scr:12"): a command it names that fails or
// is unknown is reported with it.
void pushScriptLine(std::wstring_view line, std::wstring_view origin);
void pushPoint(const AcGePoint3d& point);
void pushDragSample(const AcGePoint3d& point);
void pushText(std::wstring_view text);
void pushEnter();
void pushEscape();
void pushPick(AcDbObjectId entity, Adesk::GsMarker marker = 0, std::optional<AcGePoint3d> pickPoint = std::nullopt);

// Keyboard input routed to the pending prompt, selection or jig (sent strings, characters
// posted to the document window). It goes to the front of the queue, ahead of scripted
// items, in the order typed: each "\n" or "\r" ends a line (an empty line is Enter), Esc
// (27) cancels. Text after the last line end waits for the rest of its line.
void typeText(std::wstring_view text);
void typeCharacter(wchar_t character);

// The UI items at the front of the queue, for the toolkit: the front item when there is one;
// the front item taken when it is a UI item (nothing otherwise, the queue unchanged).
std::optional<InputItem> frontItem();
std::optional<InputItem> takeUiItem();
// Runs each time a prompt, selection or jig is about to take an item, before the wait
// handler: the toolkit hands the leading UI items to its dialogs there and runs posted
// messages. A UI item still at the front afterwards is taken away and reported to it again
// as unanswered. It stays installed through resetInput (the toolkit installs it once).
struct ToolkitHooks {
  std::function<void()> beforeTake;
  std::function<void(const InputItem&)> unanswered;
};
void setToolkitHooks(ToolkitHooks hooks);

size_t pendingCount();
std::vector<InputItem> pendingItems();
void clearQueue();

// Called each time a prompt is about to take an item, while it waits: modeless dialogs run
// here and may type input or change the drawing. An empty function removes it.
void setWaitHandler(std::function<void()> handler);

// What the prompts showed and what answered them, in order (the command-line transcript).
struct PromptRecord {
  std::wstring prompt;
  std::wstring answer;  // the item as a script reads it; "<none>" when the queue was empty
};
const std::vector<PromptRecord>& promptLog();
void clearPromptLog();
// Called with each prompt and its answer; an empty function removes it.
void setPromptListener(std::function<void(const PromptRecord&)> listener);

// An answer read from a script line that a prompt refused ("Invalid point." …). A person at the
// prompt would be asked again; a script cannot answer, so the refusal fails its line: the
// transcript names the line and the refusal, the queue is emptied (the script stops there, and
// no later line is taken as the answer to the prompt's next question) and the prompt answers
// RTCAN. Items without an origin (typed, or pushed by a program) are asked again as before.
struct Refusal {
  std::wstring origin;   // the script line ("drawing.scr:12")
  std::wstring answer;   // the item as the script reads it
  std::wstring message;  // what the prompt answered ("Invalid point.")
};
// Every refusal since the last reset, in order.
const std::vector<Refusal>& refusals();
// "drawing.scr:12: \"nan,100\" was refused: Invalid point."
std::wstring describe(const Refusal& refusal);

// How many prompts found the queue empty (and were cancelled).
int exhaustedPrompts();
// The last point entered (LASTPOINT).
AcGePoint3d lastPoint();
void setLastPoint(const AcGePoint3d& point);
// How many times acedRedraw was called.
int redrawCount();

// Back to the start state: empty queue and records, no handlers, no pending initget.
void resetInput();

}  // namespace cadhost::ed::input
