// cadhost: starts the host, runs the steps given on the command line in order, and unloads
// every application before it exits.
//   --new           start a new drawing (a step that needs a drawing makes one anyway)
//   --open FILE     open a drawing (.dxf as DXF, else the binary form)
//   --load NAME     ask the dynamic linker to load an application by name
//   --unload NAME   unload it
//   --script FILE   run a drawing script on the command line (the transcript is printed)
//   --save FILE     save the drawing (.dxf as DXF, else the binary form)
//   --svg FILE      render model space as an SVG picture
//   --class-tree    print the registered class tree
#include <cstdio>
#include <string>
#include <vector>

#include "ClassTree.h"
#include "CommandLine.h"
#include "DrawingSession.h"
#include "ScriptRunner.h"
#include "ed/EdHost.h"
#include "ed/input/InputQueue.h"
#include "rx/AcRx.h"
#include "rx/AcRxDynamicLinker.h"
#include "rx/HostLinker.h"

namespace {

std::string toUtf8(const std::wstring& text) { return cadhost::tool::consoleText(text); }

std::wstring widen(const std::string& text) { return cadhost::tool::argumentText(text); }

int usage() {
  std::fputs(
      "usage: cadhost [--new] [--open FILE] [--load NAME] [--unload NAME] [--script FILE]\n"
      "               [--save FILE] [--svg FILE] [--class-tree] ...\n",
      stderr);
  return 2;
}

// The command line's transcript: each prompt with its answer, and what commands print.
void echoCommandLine() {
  cadhost::ed::setPrintListener([](const std::wstring& text) { std::fputs(toUtf8(text).c_str(), stdout); });
  cadhost::ed::input::setPromptListener([](const cadhost::ed::input::PromptRecord& record) {
    std::wstring prompt = record.prompt;
    while (!prompt.empty() && prompt.front() == L'\n') prompt.erase(0, 1);
    std::fputs(toUtf8(prompt + record.answer + L"\n").c_str(), stdout);
  });
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  int status = 0;
  {
    cadhost::tool::DrawingSession drawing;
    for (size_t i = 0; i < args.size(); ++i) {
      const std::string& arg = args[i];
      const bool hasValue = i + 1 < args.size();
      std::string error;
      if (arg == "--class-tree") {
        std::fputs(toUtf8(cadhost::tool::FormatClassTree()).c_str(), stdout);
      } else if (arg == "--new") {
        drawing.create();
      } else if ((arg == "--load" || arg == "--unload") && hasValue) {
        const std::wstring name = widen(args[++i]);
        const bool ok = arg == "--load"
                            ? acrxDynamicLinker->loadApp(name.c_str(), AcadApp::kOnLoadRequest, /*printit=*/true)
                            : acrxDynamicLinker->unloadApp(name.c_str());
        std::printf("%s %s: %s\n", arg == "--load" ? "loaded" : "unloaded", args[i].c_str(), ok ? "ok" : "failed");
        if (!ok) status = 1;
      } else if (arg == "--open" && hasValue) {
        const std::string& path = args[++i];
        const bool ok = drawing.open(path, error);
        std::printf("opened %s: %s\n", path.c_str(), ok ? "ok" : error.c_str());
        if (!ok) status = 1;
      } else if (arg == "--script" && hasValue) {
        const std::string& path = args[++i];
        drawing.database();
        echoCommandLine();
        const cadhost::tool::ScriptRun run = cadhost::tool::runScriptFile(path);
        cadhost::ed::setPrintListener({});
        cadhost::ed::input::setPromptListener({});
        if (!run.read) {
          std::printf("script %s: %s\n", path.c_str(), run.error.c_str());
          status = 1;
        } else {
          std::printf("script %s: %zu lines, %d commands, %d failed, %d unknown\n", path.c_str(), run.items,
                      run.summary.commands, run.summary.failed, run.summary.unknown);
          if (run.summary.failed > 0 || run.summary.unknown > 0) status = 1;
        }
      } else if (arg == "--save" && hasValue) {
        const std::string& path = args[++i];
        const bool ok = drawing.save(path, error);
        std::printf("saved %s: %s\n", path.c_str(), ok ? "ok" : error.c_str());
        if (!ok) status = 1;
      } else if (arg == "--svg" && hasValue) {
        const std::string& path = args[++i];
        const bool ok = drawing.renderSvg(path, error);
        std::printf("rendered %s: %s\n", path.c_str(), ok ? "ok" : error.c_str());
        if (!ok) status = 1;
      } else {
        return usage();
      }
    }
  }
  cadhost::rx::unloadAllApps();
  return status;
}
