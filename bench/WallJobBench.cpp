// The wall job, the main job, in one warmed-up process: the wall drawing (examples/wall.dxf)
// opened, its script (examples/wall.scr: two sections at 1:20 made with MORCMAKECUTVIEW, five rows
// described and dimensioned with MORCRDC, the horizontal section described with MORCAUC, two bars
// with MORCMUC) run on it, the drawing saved as DXF and in the binary form and the sheet rendered
// as SVG, as scripts/run-main.sh runs it in a fresh process. Its goal: under 2 s on one core.
// - WallJobScript: opening the drawing and running the script.
// - WallJob: the whole job, the saves and the picture included.
// The dialogs keep their settings in a registry of their own, emptied before every run, so that
// each run meets the dialogs as the first one does.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "DrawingSession.h"
#include "ScriptRunner.h"
#include "ed/EdHost.h"
#include "rx/AcRxDynamicLinker.h"

namespace {

const std::filesystem::path kExamples = std::filesystem::path(REBAR_EXAMPLES_FOLDER);

// The run's folder: the registry of the dialogs' settings and the files the job writes.
std::filesystem::path RunFolder() {
  static const std::filesystem::path folder = [] {
    std::filesystem::path made = std::filesystem::temp_directory_path() / "rebar_bench_wall_job";
    std::filesystem::create_directories(made);
    ::setenv("REBAR_USER_CONFIG_DIR", (made / "config").c_str(), /*overwrite=*/1);
    return made;
  }();
  return folder;
}

bool LoadApplications() {
  for (const wchar_t* name : {L"MoShDescription.arx", L"MoRcDescCommands.arx"}) {
    if (!acrxDynamicLinker->loadApp(name, AcadApp::kOnLoadRequest, /*printit=*/false)) return false;
  }
  return true;
}

// One run of the job; with `whole` the saves and the picture too. False when a step failed.
bool RunWallJob(bool whole) {
  cadhost::ed::resetScriptsAndRecords();
  std::filesystem::remove_all(RunFolder() / "config");
  cadhost::tool::DrawingSession session;
  std::string error;
  if (!session.open((kExamples / "wall.dxf").string(), error)) return false;
  const cadhost::tool::ScriptRun run = cadhost::tool::runScriptFile((kExamples / "wall.scr").string());
  if (!run.read || run.summary.failed != 0 || run.summary.unknown != 0) return false;
  if (!whole) return true;
  const std::filesystem::path folder = RunFolder();
  return session.save((folder / "wall.dxf").string(), error) && session.save((folder / "wall.dwg").string(), error) &&
         session.renderSvg((folder / "wall.svg").string(), error);
}

void WallJobRuns(benchmark::State& state, bool whole) {
  RunFolder();
  if (!LoadApplications()) {
    state.SkipWithError("the applications do not load");
    return;
  }
  for (auto _ : state) {
    if (!RunWallJob(whole)) {
      state.SkipWithError("a step of the wall job failed");
      break;
    }
  }
  cadhost::ed::resetScriptsAndRecords();
}

void WallJobScript(benchmark::State& state) { WallJobRuns(state, /*whole=*/false); }
void WallJob(benchmark::State& state) { WallJobRuns(state, /*whole=*/true); }

}  // namespace

BENCHMARK(WallJobScript)->Unit(benchmark::kMillisecond);
BENCHMARK(WallJob)->Unit(benchmark::kMillisecond);
