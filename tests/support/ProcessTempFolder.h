// A folder under the system's temporary folder named for the test and the test process, so
// that test runs side by side (two checkouts, a run and a single case) never write into or
// remove each other's files.
#pragma once
#include <filesystem>
#include <string>
#include <string_view>

#include <unistd.h>

namespace rebar_test {

inline std::filesystem::path processTempFolder(std::string_view name) {
  return std::filesystem::temp_directory_path() / (std::string(name) + "-" + std::to_string(::getpid()));
}

}  // namespace rebar_test
