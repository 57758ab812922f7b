// What every fuzz target needs of the host: the application's classes registered once, a
// fault that ends the run with a message libFuzzer keeps, and the checks that hold after
// every input (no open objects left behind, no assertion of the open state broken).
#pragma once
#include <string>
#include <string_view>

class AcDbDatabase;

namespace fuzzing {

// Loads the application by name (it asks for its companions, which register the system's
// classes) from the application folder. Call once, from LLVMFuzzerInitialize.
void startHost();

// Ends the run: the message goes to stderr and abort() makes libFuzzer save the input.
[[noreturn]] void fault(std::string_view what);
[[noreturn]] void fault(std::string_view what, std::wstring_view detail);

// One input's run: starts with no recorded violations, and on leaving checks that none was
// recorded (assertions of the open state, objects still open when their database went).
class InputScope {
 public:
  InputScope();
  ~InputScope();
  InputScope(const InputScope&) = delete;
  InputScope& operator=(const InputScope&) = delete;
};

// The drawing is the working database while the object lives, as an open document's is.
class WorkingDatabase {
 public:
  explicit WorkingDatabase(AcDbDatabase& database);
  ~WorkingDatabase();  // the working database before it is working again
  WorkingDatabase(const WorkingDatabase&) = delete;
  WorkingDatabase& operator=(const WorkingDatabase&) = delete;

 private:
  AcDbDatabase* previous_;
};

// What opens saves into what opens: the drawing is saved in both forms, each saved file is
// opened again (with the checks of a real open) and saved again in its form, and the bytes
// must be the same. A save that fails, a saved file that does not open, or a second save
// that differs from the first is a fault (the first difference is printed before it).
void checkRoundTrips(AcDbDatabase& database);

// One ordinary edit of the drawing that opened, through the standard commands as a script types
// them, chosen from the input's bytes (the same input, the same edit): none, MOVE of everything
// in model space or COPY of it by a varied vector, or ERASE of an entity of one kind (a placed
// bar or row, a formwork cut, a row cut, a description), the one of that kind the bytes pick.
// REBAR_FUZZ_EDIT (none, move, copy, erase-bar, erase-formwork-cut, erase-row-cut,
// erase-description) makes every input get that edit. An object the command leaves open is a
// fault. True when the drawing was edited; the edited drawing then goes through checkRoundTrips: whatever a saved value
// depends on is recomputed before the save or read back as saved.
bool editDrawing(AcDbDatabase& database, std::string_view input);

}  // namespace fuzzing
