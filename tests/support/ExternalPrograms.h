// Other programs the tests compare the host with: the Python DXF library (ezdxf) and the shell.
#pragma once
#include <filesystem>
#include <optional>
#include <string>

// The first Python that imports ezdxf (Debian's own first: other Pythons on the path may not
// see Debian's packages); empty when there is none.
std::string pythonWithEzdxf();
// Runs the shell command and answers what it printed.
std::string runCommand(const std::string& command);
// Writes the Python script into `folder` and runs it with ezdxf's Python on the drawing:
// what it printed (errors included), or nothing when there is no Python with ezdxf.
std::optional<std::string> runEzdxfScript(const std::filesystem::path& folder, const char* script,
                                          const std::filesystem::path& drawing);
