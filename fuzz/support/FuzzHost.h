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
  ~WorkingDatabase();
  WorkingDatabase(const WorkingDatabase&) = delete;
  WorkingDatabase& operator=(const WorkingDatabase&) = delete;
};

// A drawing that opened must save in both forms: a failure of either is a fault.
void saveInBothForms(AcDbDatabase& database);

}  // namespace fuzzing
