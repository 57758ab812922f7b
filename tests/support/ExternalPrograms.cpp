// Finding ezdxf's Python and running shell commands for the tests.
#include "support/ExternalPrograms.h"

#include <cstdio>
#include <cstdlib>

// Looks for an interpreter that can import ezdxf and runs a check script with it through the
// shell: runEzdxfScript asks pythonWithEzdxf first, then hands the command line to runCommand,
// which gathers the output.
std::string pythonWithEzdxf() {
  for (const char* python : {"/usr/bin/python3", "python3"}) {
    const std::string probe = std::string(python) + " -c \"import ezdxf\" >/dev/null 2>&1";
    if (std::system(probe.c_str()) == 0) return python;
  }
  return {};
}

std::string runCommand(const std::string& command) {
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return output;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) output += buffer;
  pclose(pipe);
  return output;
}

std::optional<std::string> runEzdxfScript(const std::filesystem::path& folder, const char* script,
                                          const std::filesystem::path& drawing) {
  const std::string python = pythonWithEzdxf();
  if (python.empty()) return std::nullopt;
  const auto scriptPath = folder / "check.py";
  std::FILE* out = std::fopen(scriptPath.c_str(), "w");
  if (out == nullptr) return std::string("the script could not be written");
  std::fputs(script, out);
  // Closed before the run, so that the buffered script text is in the file when Python reads it.
  std::fclose(out);
  // The pipe carries standard output only; 2>&1 brings a Python traceback into the answer too.
  return runCommand(python + " " + scriptPath.string() + " " + drawing.string() + " 2>&1");
}
