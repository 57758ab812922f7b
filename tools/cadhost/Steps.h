// The steps cadhost takes from its command line, in order: each prints one line saying how
// it went, and the first that fails ends the run, so that a drawing that did not open is
// never saved over its file.
#pragma once
#include <string>
#include <vector>

namespace cadhost::tool {

// Exit codes of a run.
inline constexpr int kAllStepsDone = 0;
inline constexpr int kStepFailed = 1;      // the steps after it were not run
inline constexpr int kNotUnderstood = 2;   // the command line: no step was run

// Runs the steps the arguments give (argv without the program's name); the drawing the
// steps worked on is closed before it returns.
int runSteps(const std::vector<std::string>& args);

}  // namespace cadhost::tool
