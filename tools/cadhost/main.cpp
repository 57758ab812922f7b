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

namespace {

std::string toUtf8(const std::wstring& text) {
  std::string out;
  for (wchar_t wc : text) {
    auto c = static_cast<char32_t>(wc);
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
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
