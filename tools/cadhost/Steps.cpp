// cadhost's steps: the command line read whole first (nothing runs when a part of it is not
// understood), then each step in order until one fails.
#include "Steps.h"

#include <cstdio>
#include <optional>

#include "ClassTree.h"
#include "CommandLine.h"
#include "DrawingSession.h"
#include "ScriptRunner.h"
#include "ed/EdHost.h"
#include "ed/input/InputQueue.h"
#include "rx/AcRx.h"
#include "rx/AcRxDynamicLinker.h"
#include "win/WinHost.h"

namespace cadhost::tool {

namespace {

std::string toUtf8(const std::wstring& text) { return consoleText(text); }

std::wstring widen(const std::string& text) { return argumentText(text); }

constexpr const char* kUsage =
    "usage: cadhost [--new] [--open FILE] [--load NAME] [--unload NAME] [--script FILE]\n"
    "               [--save FILE] [--svg FILE] [--class-tree] [--help] ...\n";

constexpr const char* kOptions =
    "Steps run in the order given; the first that fails ends the run (exit code 1).\n"
    "  --new           start a new drawing (a step that needs a drawing makes one anyway)\n"
    "  --open FILE     open a drawing: FILE ending in .dxf as DXF, any other as the host's binary form\n"
    "  --load NAME     load an application by its file name from the application folder\n"
    "  --unload NAME   unload an application\n"
    "  --script FILE   run a drawing script (one command-line item a line) and print its transcript\n"
    "  --save FILE     save the drawing: FILE ending in .dxf as DXF, any other extension in the binary form\n"
    "  --svg FILE      render model space as an SVG picture\n"
    "  --class-tree    print the registered runtime classes as a tree\n"
    "  --help          print this help and exit\n";

int usage(const std::string& problem) {
  std::fprintf(stderr, "cadhost: %s\n%s", problem.c_str(), kUsage);
  return kNotUnderstood;
}

// The command line's transcript: each prompt with its answer, what commands print, each
// message box with its text and answer (and whether the script gave that answer), and each
// alert box (it has only OK).
void echoCommandLine() {
  cadhost::ed::setPrintListener([](const std::wstring& text) { std::fputs(toUtf8(text).c_str(), stdout); });
  cadhost::ed::input::setPromptListener([](const cadhost::ed::input::PromptRecord& record) {
    std::wstring prompt = record.prompt;
    while (!prompt.empty() && prompt.front() == L'\n') prompt.erase(0, 1);
    std::fputs(toUtf8(prompt + record.answer + L"\n").c_str(), stdout);
  });
  cadhost::win::setMessageBoxListener([](const cadhost::win::MessageBoxRecord& box) {
    const std::wstring answer = cadhost::win::messageBoxAnswerName(box.answer);
    std::fputs(toUtf8(L"Message box \"" + box.caption + L"\": " + box.text + L"\n  answered " + answer +
                      (box.defaulted ? L" (not answered by the script: the default answer)" : L"") + L"\n")
                   .c_str(),
               stdout);
  });
  cadhost::ed::setAlertListener(
      [](const std::wstring& text) { std::fputs(toUtf8(L"Alert: " + text + L"\n").c_str(), stdout); });
}

void stopEchoing() {
  cadhost::ed::setPrintListener({});
  cadhost::ed::input::setPromptListener({});
  cadhost::win::setMessageBoxListener({});
  cadhost::ed::setAlertListener({});
}

struct Step {
  std::string option;  // "--open", ...
  std::string value;   // its file or name; empty for the options without one
};

bool takesValue(const std::string& arg) {
  return arg == "--load" || arg == "--unload" || arg == "--open" || arg == "--script" || arg == "--save" ||
         arg == "--svg";
}

// The steps of the command line, or none when a part of it is not understood (problem says
// which part).
std::optional<std::vector<Step>> readSteps(const std::vector<std::string>& args, std::string& problem) {
  std::vector<Step> steps;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--class-tree" || arg == "--new" || arg == "--help") {
      steps.push_back({arg, {}});
    } else if (takesValue(arg) && i + 1 < args.size() && args[i + 1].starts_with("--")) {
      // "--save --help" would write the drawing into a file named "--help": an option is no
      // value ("./--help" names such a file).
      problem = arg + " needs a value, not the option \"" + args[i + 1] + "\"";
      return std::nullopt;
    } else if (takesValue(arg) && i + 1 < args.size()) {
      steps.push_back({arg, args[++i]});
    } else if (takesValue(arg)) {
      problem = arg + " needs a value";
      return std::nullopt;
    } else {
      problem = "unknown option \"" + arg + "\"";
      return std::nullopt;
    }
  }
  return steps;
}

// Runs one step; false when it failed.
bool runStep(const Step& step, DrawingSession& drawing) {
  const std::string& option = step.option;
  const std::string& value = step.value;
  std::string error;
  if (option == "--class-tree") {
    std::fputs(toUtf8(FormatClassTree()).c_str(), stdout);
    return true;
  }
  if (option == "--new") {
    drawing.create();
    return true;
  }
  if (option == "--load" || option == "--unload") {
    const std::wstring name = widen(value);
    const bool ok = option == "--load"
                        ? acrxDynamicLinker->loadApp(name.c_str(), AcadApp::kOnLoadRequest, /*printit=*/true)
                        : acrxDynamicLinker->unloadApp(name.c_str());
    std::printf("%s %s: %s\n", option == "--load" ? "loaded" : "unloaded", value.c_str(), ok ? "ok" : "failed");
    return ok;
  }
  if (option == "--open") {
    const bool ok = drawing.open(value, error);
    std::printf("opened %s: %s\n", value.c_str(), ok ? "ok" : error.c_str());
    return ok;
  }
  if (option == "--script") {
    drawing.database();
    echoCommandLine();
    const ScriptRun run = runScriptFile(value);
    stopEchoing();
    if (!run.read) {
      std::printf("script %s: %s\n", value.c_str(), run.error.c_str());
      return false;
    }
    std::string where;
    for (const std::wstring& origin : run.summary.failedAt) where += (where.empty() ? " (at " : ", ") + toUtf8(origin);
    if (!where.empty()) where += ")";
    for (const std::wstring& error : run.scriptErrors) std::printf("script error: %s\n", toUtf8(error).c_str());
    std::printf("script %s: %zu lines, %d commands, %d failed, %d unknown%s, %zu script errors\n", value.c_str(),
                run.items, run.summary.commands, run.summary.failed, run.summary.unknown, where.c_str(),
                run.scriptErrors.size());
    return run.summary.failed == 0 && run.summary.unknown == 0 && run.scriptErrors.empty();
  }
  if (option == "--save") {
    const bool ok = drawing.save(value, error);
    std::printf("saved %s: %s\n", value.c_str(), ok ? "ok" : error.c_str());
    return ok;
  }
  // --svg
  const bool ok = drawing.renderSvg(value, error);
  std::printf("rendered %s: %s\n", value.c_str(), ok ? "ok" : error.c_str());
  return ok;
}

}  // namespace

int runSteps(const std::vector<std::string>& args) {
  // Nothing to do is a command line not understood: the usage says what it takes.
  if (args.empty()) return usage("no step was given (--help tells what each option does)");
  std::string problem;
  const std::optional<std::vector<Step>> steps = readSteps(args, problem);
  if (!steps) return usage(problem);
  // Help is all a command line asking for it does.
  for (const Step& step : *steps) {
    if (step.option != "--help") continue;
    std::fputs(kUsage, stdout);
    std::fputs(kOptions, stdout);
    std::fflush(stdout);
    return kAllStepsDone;
  }
  DrawingSession drawing;
  for (size_t i = 0; i < steps->size(); ++i) {
    if (runStep((*steps)[i], drawing)) continue;
    if (const size_t left = steps->size() - i - 1; left > 0) {
      std::fprintf(stderr, "cadhost: stopped at the failed step (%s); steps not run after it: %zu\n",
                   (*steps)[i].option.c_str(), left);
    }
    std::fflush(stdout);
    return kStepFailed;
  }
  std::fflush(stdout);
  return kAllStepsDone;
}

}  // namespace cadhost::tool
