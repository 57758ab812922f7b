// Drawing scripts: a text file of command-line input, one item per line (a command name, a
// point "x,y[,z]", a keyword, an empty line for Enter; see ed/input/InputQueue.h for picks,
// drag samples and Esc). The lines go into the input queue and the command line runs them.
#pragma once
#include <string>
#include <vector>

#include "ed/commands/CommandLine.h"

namespace cadhost::tool {

struct ScriptRun {
  bool read = false;   // the file could be read
  std::string error;   // why not
  size_t items = 0;    // lines given to the command line (comments left out)
  cadhost::ed::commands::CommandLineSummary summary;
  // The run's script errors: the dialog toolkit's ("drawing.scr:12: ::click 142 9: …") and an
  // answer a prompt refused, which ended the script at its line ("drawing.scr:14: \"nan\" was
  // refused: Invalid angle.").
  std::vector<std::wstring> scriptErrors;
};

// Reads a script: UTF-8 (a byte-order mark is skipped), lines ended by LF or CR LF. Lines
// beginning with ";" are comments. A last line without its end counts as a line unless
// it is empty.
// A folder, or a file that cannot be read, is refused with error saying why.
bool readScript(const std::string& path, std::vector<std::wstring>& lines, std::string& error);
// The same, with each line's number in the file (1 for the first; comments are counted).
bool readScript(const std::string& path, std::vector<std::wstring>& lines, std::vector<size_t>& numbers,
                std::string& error);
// The same from text already in memory (UTF-8).
std::vector<std::wstring> scriptLines(const std::string& utf8);

// Queues the lines and runs the command line until they are used up.
ScriptRun runScript(const std::vector<std::wstring>& lines);
// The same, each line given its origin "<name>:<number>": a command that fails or is unknown
// is reported with the line it stood on (summary.failedAt).
ScriptRun runScript(const std::vector<std::wstring>& lines, const std::vector<size_t>& numbers, const std::string& name);
// Reads the file and runs it, lines named by the path as given.
ScriptRun runScriptFile(const std::string& path);

}  // namespace cadhost::tool
