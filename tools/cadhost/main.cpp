// cadhost: starts the host, runs the steps given on the command line in order until one
// fails (Steps.h), and unloads every application before it exits. The exit code is 0 when
// every step succeeded, 1 when one failed (the later ones were not run), 2 for a command
// line it does not understand or an empty one (nothing was run; the usage is printed).
//   --new           start a new drawing (a step that needs a drawing makes one anyway)
//   --open FILE     open a drawing (.dxf as DXF, else the binary form)
//   --load NAME     ask the dynamic linker to load an application by name
//   --unload NAME   unload it
//   --script FILE   run a drawing script on the command line (the transcript is printed)
//   --save FILE     save the drawing (.dxf as DXF, any other extension the binary form)
//   --svg FILE      render model space as an SVG picture
//   --class-tree    print the registered class tree
//   --help          print each option with its meaning and exit 0
// Output goes out line by line, so that a run that is stopped keeps its log up to there.
#include <cstdio>
#include <string>
#include <vector>

#include "Steps.h"
#include "rx/HostLinker.h"

int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IOLBF, BUFSIZ);
  const int status = cadhost::tool::runSteps(std::vector<std::string>(argv + 1, argv + argc));
  cadhost::rx::unloadAllApps();
  return status;
}
