// Other programs the tests compare the host with: the Python DXF library (ezdxf) and the shell.
#pragma once
#include <string>

// The first Python that imports ezdxf (Debian's own first: other Pythons on the path may not
// see Debian's packages); empty when there is none.
std::string pythonWithEzdxf();
// Runs the shell command and answers what it printed.
std::string runCommand(const std::string& command);
