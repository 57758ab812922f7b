// cadhost: starts the host, runs the steps given on the command line in order, and unloads
// every application before it exits.
//   --load NAME     ask the dynamic linker to load an application by name
//   --unload NAME   unload it
//   --class-tree    print the registered class tree
#include <cstdio>
#include <string>
#include <vector>

#include "ClassTree.h"
#include "rx/AcRx.h"
#include "rx/AcRxDynamicLinker.h"
#include "rx/HostLinker.h"
#include "win/WinApi.h"

namespace {

std::string toUtf8(const std::wstring& text) {
  const int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
  if (size <= 0) return {};
  std::string out(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, out.data(), size, nullptr, nullptr);
  out.pop_back();  // the terminator
  return out;
}

std::wstring widen(const std::string& text) { return std::wstring(text.begin(), text.end()); }

int usage() {
  std::fputs("usage: cadhost [--load NAME] [--unload NAME] [--class-tree] ...\n", stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  int status = 0;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--class-tree") {
      std::fputs(toUtf8(cadhost::tool::FormatClassTree()).c_str(), stdout);
    } else if ((arg == "--load" || arg == "--unload") && i + 1 < args.size()) {
      const std::wstring name = widen(args[++i]);
      const bool ok = arg == "--load"
                          ? acrxDynamicLinker->loadApp(name.c_str(), AcadApp::kOnLoadRequest, /*printit=*/true)
                          : acrxDynamicLinker->unloadApp(name.c_str());
      std::printf("%s %s: %s\n", arg == "--load" ? "loaded" : "unloaded", args[i].c_str(), ok ? "ok" : "failed");
      if (!ok) status = 1;
    } else {
      return usage();
    }
  }
  cadhost::rx::unloadAllApps();
  return status;
}
