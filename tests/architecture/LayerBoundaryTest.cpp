// The layers hold: every include line under host/, src/, modules/, tools/ and interfaces/ keeps
// to the table declared in cmake/Layers.cmake, the table itself keeps the layers apart and has
// no cycle outside a declared tangle, and tables of made-up include lines and layer tables show
// what the checks refuse and what they let through.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "LayerRules.h"

namespace {

namespace fs = std::filesystem;
using rebar::architecture::describeRefusal;
using rebar::architecture::LayerTable;
using rebar::architecture::quotedInclude;
using rebar::architecture::refusal;

// Include paths are resolved on disk below this root, then made relative to it again before the
// table is asked for their area.
const fs::path kSourceRoot = REBAR_SOURCE_DIR;

// Read on the first call and shared by the tests that judge the declared layers. The made-up cycle
// tables do not go through it, so a change to the declared table cannot alter their results.
const LayerTable& layerTable() {
  static const LayerTable table = LayerTable::read(REBAR_LAYER_TABLE);
  return table;
}

// Searching backwards from position 0 can match only at the start, so the rest of the text is not
// scanned. The prefixes passed in end with a slash where a folder is meant, which keeps
// "src/common/" from matching a folder such as "src/commonplace".
bool startsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

// The extension is compared exactly, with its dot and in lower case; a file without an extension
// is no source and is not checked.
bool isSource(const fs::path& file) {
  static const std::set<std::string> kExtensions = {".h", ".hpp", ".cpp", ".cc", ".inc"};
  return kExtensions.count(file.extension().string()) != 0;
}

// Walks the five top folders and puts each quoted include to the same refusal() that the made-up
// cases below exercise. Failures inside the loops are non-fatal, so one run reports every
// forbidden include and every file without an area.
TEST(LayerBoundary, EveryIncludeKeepsToTheDeclaredLayers) {
  const LayerTable& table = layerTable();
  for (const char* top : {"host", "src", "modules", "tools", "interfaces"}) {
    // Each of the five folders has to exist. A missing one ends the test with its path, where the
    // iterator below would throw and a silent skip would leave a whole layer unchecked.
    ASSERT_TRUE(fs::is_directory(kSourceRoot / top)) << (kSourceRoot / top);
    for (const auto& entry : fs::recursive_directory_iterator(kSourceRoot / top)) {
      if (!entry.is_regular_file() || !isSource(entry.path())) continue;
      // The path from the root with forward slashes on every platform, the form in which the
      // table's areas are written, such as "src/concrete/bar".
      const std::string file = entry.path().lexically_relative(kSourceRoot).generic_string();
      // A new folder has to be entered in the table before its files can be judged. Until then the
      // file is reported once and its includes are left alone, as there is no area to hold them
      // against.
      if (table.areaOfFile(file).empty()) {
        ADD_FAILURE() << file << ": lies in no area of cmake/Layers.cmake";
        continue;
      }
      std::ifstream in(entry.path());
      for (std::string line; std::getline(in, line);) {
        const std::string included = quotedInclude(line);
        // An empty result marks a line that gives no quoted include, which covers nearly all lines
        // of a source.
        if (included.empty()) continue;
        // The compiler looks beside the including file first.
        const fs::path beside = (entry.path().parent_path() / included).lexically_normal();
        // Example: modules/layers/X.cpp includes "LayerStandard.h". If
        // modules/layers/LayerStandard.h exists, its area is handed on as the local one; if not,
        // the empty string says that nothing lies beside. lexically_normal() folds "..", so
        // host/db/../gi/X.h is looked up as host/gi/X.h.
        const std::string localArea =
            fs::is_regular_file(beside) ? table.areaOfFile(beside.lexically_relative(kSourceRoot).generic_string())
                                        : std::string();
        if (const auto reason = refusal(table, file, included, localArea)) {
          ADD_FAILURE() << describeRefusal(file, included, *reason);
        }
      }
    }
  }
}

// Judges the declared table itself, without looking at any source. The include check can only be
// as strict as the table, so an entry that allowed an upward use would let such includes pass
// there unnoticed.
TEST(LayerBoundary, TheTableKeepsTheLayersApart) {
  const LayerTable& table = layerTable();
  // The system's parts, bottom up: shared support, reinforcement and formwork, descriptions.
  const auto systemRank = [](const std::string& area) {
    // A lower rank is a lower part. Areas outside these three folders, such as host/db, get -1 and
    // take no part in the comparison of ranks below.
    if (startsWith(area, "src/common/")) return 0;
    if (startsWith(area, "src/concrete/")) return 1;
    if (startsWith(area, "src/description/")) return 2;
    return -1;
  };
  for (const auto& [area, used] : table.uses()) {
    for (const std::string& other : used) {
      // Each used name must itself be declared, so a misspelt or removed area shows up here.
      EXPECT_TRUE(table.isArea(other)) << area << " uses " << other << ", which is no area";
      // The host and the interface folder may rest on host areas alone. That keeps both usable
      // without the system built on top of them.
      if (startsWith(area, "host/") || area == "interfaces") {
        EXPECT_TRUE(startsWith(other, "host/")) << area << " uses " << other << ", outside the host";
      }
      // This holds for every area, modules and tools included: no module may list another module,
      // nor itself, among the areas it uses.
      EXPECT_FALSE(startsWith(other, "modules/") || startsWith(other, "tools/")) << area << " uses " << other;
      if (systemRank(area) >= 0 && systemRank(other) >= 0) {
        // src/concrete/cuts using src/common/units compares 0 <= 1 and passes; src/common/base
        // using src/concrete/bar compares 1 <= 0 and fails. Equal ranks pass, so the order of
        // areas within one part is left to the cycle check at the end.
        EXPECT_LE(systemRank(other), systemRank(area)) << area << " uses " << other << ", a part above it";
      }
    }
  }
  // The system's parts declare no tangle: each reaches those below it only.
  for (const std::set<std::string>& tangle : table.tangles()) {
    // A declared tangle excuses the cycles within it, so an area of src/ listed in one would
    // escape the cycle check below.
    for (const std::string& area : tangle) {
      EXPECT_FALSE(startsWith(area, "src/")) << area << " lies in a declared tangle";
    }
  }
  // No area reaches itself through the areas it uses, save inside a declared tangle.
  for (const std::vector<std::string>& cycle : table.cycles()) {
    // The names are joined so that each cycle gives one failure showing all its members.
    std::string areas;
    for (const std::string& area : cycle) areas += " " + area;
    ADD_FAILURE() << "these areas reach each other through the areas they use:" << areas;
  }
}

// A small layer table and the cycles it must yield. The lists are compared exactly: names are
// sorted within a cycle whatever way the ring runs, and the cycles follow each other in the same
// order. The ring formwork, cutview, cuts is thus expected as cuts, cutview, formwork.
struct CycleCase {
  const char* what;
  const char* table;  // lines of the layer table
  std::vector<std::vector<std::string>> cycles;
};

// In these tables "area: used used" declares an area with what it uses, and a line starting with
// "~" declares a tangle. When src/concrete/bar and src/concrete/cuts use each other while cuts and
// cutview form a tangle, the cycle leaves the tangle, and all three areas are expected in the
// report. An area that lists itself, or one that is not declared, makes no cycle.
TEST(LayerBoundary, RefusesCyclesAmongAreas) {
  const std::vector<CycleCase> cases = {
      {"the host's areas stacked", "host/base:\nhost/rx: host/base\nhost/db: host/base host/rx\n", {}},
      {"two host areas using each other", "host/base: host/rx\nhost/rx: host/base\n", {{"host/base", "host/rx"}}},
      {"a cycle through three host areas", "host/base: host/db\nhost/rx: host/base\nhost/db: host/rx\n",
       {{"host/base", "host/db", "host/rx"}}},
      {"two parts of the shared support", "src/common/units: src/common/errors\nsrc/common/errors: src/common/units\n",
       {{"src/common/errors", "src/common/units"}}},
      {"bar definitions asking their placed bars",
       "src/concrete/bar: src/concrete/bar/placed\nsrc/concrete/bar/placed: src/concrete/bar\n",
       {{"src/concrete/bar", "src/concrete/bar/placed"}}},
      {"placed bars, rows and definitions in a ring",
       "src/concrete/bar: src/concrete/bar/row\nsrc/concrete/bar/placed: src/concrete/bar\n"
       "src/concrete/bar/row: src/concrete/bar/placed\n",
       {{"src/concrete/bar", "src/concrete/bar/placed", "src/concrete/bar/row"}}},
      {"a cut asking its view, the view its cuts",
       "src/concrete/cuts: src/concrete/cutview\nsrc/concrete/cutview: src/concrete/cuts\n",
       {{"src/concrete/cuts", "src/concrete/cutview"}}},
      {"the reinforcement reaching the descriptions",
       "src/concrete/cuts: src/description/entities\nsrc/description/entities: src/concrete/cuts\n",
       {{"src/concrete/cuts", "src/description/entities"}}},
      {"two separate cycles, each named once",
       "src/common/units: src/common/errors\nsrc/common/errors: src/common/units\n"
       "src/concrete/cuts: src/concrete/cutview\nsrc/concrete/cutview: src/concrete/cuts\n",
       {{"src/common/errors", "src/common/units"}, {"src/concrete/cuts", "src/concrete/cutview"}}},
      {"a cycle inside a declared tangle",
       "src/concrete/cuts: src/concrete/cutview\nsrc/concrete/cutview: src/concrete/cuts\n"
       "~ src/concrete/cuts src/concrete/cutview\n",
       {}},
      {"a cycle leaving the declared tangle",
       "src/concrete/bar: src/concrete/cuts\nsrc/concrete/cuts: src/concrete/cutview src/concrete/bar\n"
       "src/concrete/cutview: src/concrete/cuts\n~ src/concrete/cuts src/concrete/cutview\n",
       {{"src/concrete/bar", "src/concrete/cuts", "src/concrete/cutview"}}},
      {"a tangle spares no other cycle",
       "src/common/units: src/common/errors\nsrc/common/errors: src/common/units\n"
       "~ src/concrete/cuts src/concrete/cutview\n",
       {{"src/common/errors", "src/common/units"}}},
      {"a use of an undeclared area is no cycle", "src/concrete/bar: src/concrete/bar src/concrete/elsewhere\n", {}},
      {"the concrete parts stacked as declared",
       "src/concrete/bar:\nsrc/concrete/bar/placed: src/concrete/bar\n"
       "src/concrete/bar/row: src/concrete/bar src/concrete/bar/placed\n"
       "src/concrete/formwork: src/concrete/bar/placed src/concrete/bar/row\n"
       "src/concrete/cuts: src/concrete/bar/row src/concrete/formwork\n"
       "src/concrete/cutview: src/concrete/cuts src/concrete/formwork\n",
       {}},
      {"a placed bar reaching its owner formwork cut, which lists placed bars",
       "src/concrete/bar/placed: src/concrete/formwork\nsrc/concrete/formwork: src/concrete/bar/placed\n",
       {{"src/concrete/bar/placed", "src/concrete/formwork"}}},
      {"formwork, cuts and views in a ring",
       "src/concrete/formwork: src/concrete/cutview\nsrc/concrete/cuts: src/concrete/formwork\n"
       "src/concrete/cutview: src/concrete/cuts\n",
       {{"src/concrete/cuts", "src/concrete/cutview", "src/concrete/formwork"}}},
      {"the shared support reaching the reinforcement",
       "src/common/base: src/concrete/bar\nsrc/concrete/bar: src/common/base\n",
       {{"src/common/base", "src/concrete/bar"}}},
      {"the descriptions, the reinforcement and the shared support in a ring",
       "src/common/commands: src/description/app\nsrc/concrete/cuts: src/common/commands\n"
       "src/description/app: src/concrete/cuts\n",
       {{"src/common/commands", "src/concrete/cuts", "src/description/app"}}},
  };
  for (const CycleCase& c : cases) {
    // Parsed from memory, so each case stands on its own lines and needs no file.
    std::istringstream text(c.table);
    // Non-fatal and labelled with the case's description, since the lists alone would not tell
    // which table went wrong.
    EXPECT_EQ(LayerTable::parse(text).cycles(), c.cycles) << c.what;
  }
}

// An include line as it would stand in the given file, and whether the layers let it through.
// localArea plays the part of the lookup on disk that the walk over the real tree does; left
// empty, it says that no file lies beside the including one.
struct IncludeCase {
  const char* file;
  const char* line;
  bool allowed;
  const char* localArea = "";  // the area of a file found beside the including one
};

// Runs against the declared table, not a made-up one, so moving an area or changing its uses in
// cmake/Layers.cmake can turn a case here. The files named X need not exist, as only their paths
// are judged. Host headers are written without "host/" and the system's without "src/", while
// interface headers keep their folder.
TEST(LayerBoundary, RefusesIncludesAcrossTheLayers) {
  // The element type and the length are deduced from the entries, which is why each one spells out
  // IncludeCase: plain braces would give the deduction nothing to work on.
  const std::array cases = {
      // Up through the host's layers.
      IncludeCase{"host/ge/X.h", "#include \"db/AcDbObject.h\"", false},
      IncludeCase{"host/gi/X.h", "#include \"db/AcDbEntity.h\"", false},
      IncludeCase{"host/db/X.cpp", "#include \"display/RecordingDraw.h\"", false},
      IncludeCase{"host/rx/X.h", "#include \"db/AcDbCore.h\"", false},
      IncludeCase{"host/base/X.h", "#include \"rx/AcRxObject.h\"", false},
      // Out of the host.
      IncludeCase{"host/db/X.cpp", "#include \"common/base/MoFqEntity.h\"", false},
      IncludeCase{"host/win/X.cpp", "#include \"interfaces/SettingsModule.h\"", false},
      // Modules past the interface folder, the system into modules or up its own parts.
      IncludeCase{"modules/settings/X.cpp", "#include \"common/units/UnitsAndInputs.h\"", false},
      IncludeCase{"modules/summary/X.cpp", "#include \"concrete/bar/definition/MoRcBarDefinition.h\"", false},
      IncludeCase{"modules/registry/X.cpp", "#include \"src/common/wrappers/FqRegistry.h\"", false},
      IncludeCase{"src/concrete/cuts/X.cpp", "#include \"description/registration/DescriptionClassRegistration.h\"",
                  false},
      IncludeCase{"src/common/base/X.cpp", "#include \"concrete/bar/definition/MoRcBarDefinition.h\"", false},
      IncludeCase{"src/common/units/X.cpp", "#include \"modules/settings/StandInState.h\"", false},
      IncludeCase{"src/concrete/X.cpp", "#include \"common/base/MoFqEntity.h\"", false},
      IncludeCase{"interfaces/X.h", "#include \"common/settings/FQFiler.h\"", false},
      IncludeCase{"interfaces/settings/X.h", "#include \"db/AcDbDatabase.h\"", false},
      IncludeCase{"tools/cadhost/X.cpp", "#include \"common/base/MoFqEntity.h\"", false},
      // The host's internals stay in the host.
      IncludeCase{"src/common/geometry/X.cpp", "#include \"db/detail/StubTable.h\"", false},
      // The parts of the reinforcement, bottom up: a bar definition reaches its users only
      // through the interface they register; a placed bar asks its own virtuals, not its row.
      IncludeCase{"src/concrete/bar/X.cpp", "#include \"concrete/bar/placed/MoRcBarReference.h\"", false},
      IncludeCase{"src/concrete/bar/X.cpp", "#include \"concrete/bar/row/MoRcBarRowReference.h\"", false},
      IncludeCase{"src/concrete/bar/variants/X.cpp", "#include \"concrete/formwork/MoRcFormworkCut.h\"", false},
      IncludeCase{"src/concrete/bar/X.cpp", "#include \"concrete/cuts/MoRcBarCut.h\"", false},
      IncludeCase{"src/concrete/bar/X.cpp", "#include \"concrete/cutview/MoRcCutView.h\"", false},
      IncludeCase{"src/concrete/bar/placed/X.cpp", "#include \"concrete/bar/row/MoRcBarRowReference.h\"", false},
      IncludeCase{"src/concrete/geometry/X.cpp", "#include \"concrete/formwork/MoRcFormwork.h\"", false},
      // Placed bars and rows below the formwork, the formwork below the cuts, the cuts below
      // their views: each asks upward through the interface the part above registers.
      IncludeCase{"src/concrete/bar/placed/X.cpp", "#include \"concrete/formwork/MoRcFormworkCut.h\"", false},
      IncludeCase{"src/concrete/bar/placed/X.cpp", "#include \"concrete/cuts/MoRcBarCut.h\"", false},
      IncludeCase{"src/concrete/bar/row/X.cpp", "#include \"concrete/cuts/MoRcBarRowCut.h\"", false},
      IncludeCase{"src/concrete/bar/row/X.cpp", "#include \"concrete/formwork/MoRcFormworkCut.h\"", false},
      IncludeCase{"src/concrete/formwork/X.cpp", "#include \"concrete/cuts/MoRcBarCut.h\"", false},
      IncludeCase{"src/concrete/formwork/X.cpp", "#include \"concrete/cutview/MoRcCutView.h\"", false},
      IncludeCase{"src/concrete/cuts/X.cpp", "#include \"concrete/cutview/MoRcCutView.h\"", false},
      // What the layers let through.
      IncludeCase{"src/concrete/bar/row/X.cpp", "#include \"concrete/bar/placed/MoRcBarReference.h\"", true},
      IncludeCase{"src/concrete/formwork/X.cpp", "#include \"concrete/bar/definition/BarDefinitionUsers.h\"", true},
      IncludeCase{"src/concrete/bar/X.cpp", "#include \"concrete/geometry/MoShPolyline.h\"", true},
      IncludeCase{"src/concrete/bar/row/X.cpp", "#include \"concrete/bar/placed/PlacedBarOwnerCut.h\"", true},
      IncludeCase{"src/concrete/formwork/X.cpp", "#include \"concrete/bar/placed/PlacedBarCuts.h\"", true},
      IncludeCase{"src/concrete/formwork/X.cpp", "#include \"concrete/bar/placed/MoRcBarReference.h\"", true},
      IncludeCase{"src/concrete/cuts/X.cpp", "#include \"concrete/formwork/MoRcFormworkCut.h\"", true},
      IncludeCase{"src/concrete/cutview/X.cpp", "#include \"concrete/cuts/MoRcBarRowCut.h\"", true},
      IncludeCase{"src/concrete/cutview/X.cpp", "#include \"concrete/formwork/MoRcFormwork.h\"", true},
      IncludeCase{"host/db/X.cpp", "#include \"gi/AcGiCommonDraw.h\"", true},
      IncludeCase{"host/gi/X.h", "#include \"base/AcDbObjectId.h\"", true},
      IncludeCase{"host/display/X.cpp", "#include \"db/AcDbEntity.h\"", true},
      IncludeCase{"host/ed/X.cpp", "#include \"rx/detail/WideFormat.h\"", true},
      IncludeCase{"src/concrete/bar/X.cpp", "#include \"common/base/EntityProtocolDefaults.h\"", true},
      IncludeCase{"src/description/support/X.cpp", "#include \"concrete/bar/definition/MoRcBarDefinition.h\"", true},
      IncludeCase{"src/common/units/X.cpp", "#include \"interfaces/SettingsModule.h\"", true},
      IncludeCase{"modules/settings/X.cpp", "#include \"interfaces/settings/FQDataConcrete.h\"", true},
      IncludeCase{"modules/layers/X.cpp", "#include \"LayerStandard.h\"", true, "modules/layers"},
      IncludeCase{"interfaces/X.h", "#include \"win/WinApi.h\"", true},
      IncludeCase{"tools/cadhost/X.cpp", "#include \"display/SvgWriter.h\"", true},
  };
  for (const IncludeCase& c : cases) {
    const std::string included = quotedInclude(c.line);
    // An empty name would mean that the case's own line was not recognised as an include, and the
    // verdict below would then say nothing about the layers.
    ASSERT_FALSE(included.empty()) << c.line;
    const auto reason = refusal(layerTable(), c.file, included, c.localArea);
    // refusal() gives a reason or nothing, so an allowed include is one without a reason. The
    // reason is added to the output to show which rule refused a line that should have passed.
    EXPECT_EQ(!reason.has_value(), c.allowed) << c.file << ": " << c.line << (reason ? " refused: " + *reason : "");
    if (reason) {
      // The walk over the real tree prints this message and nothing else, so it has to carry both
      // the including file and the quoted include for the offending line to be found.
      const std::string message = describeRefusal(c.file, included, *reason);
      EXPECT_NE(message.find(c.file), std::string::npos) << message;
      EXPECT_NE(message.find("\"" + included + "\""), std::string::npos) << message;
    }
  }
}

}  // namespace
