// The layers hold: every include line under host/, src/, modules/, tools/ and interfaces/ keeps
// to the table declared in cmake/Layers.cmake, the table itself keeps the layers apart, and a
// table of made-up include lines shows what the check refuses and what it lets through.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "LayerRules.h"

namespace {

namespace fs = std::filesystem;
using rebar::architecture::describeRefusal;
using rebar::architecture::LayerTable;
using rebar::architecture::quotedInclude;
using rebar::architecture::refusal;

const fs::path kSourceRoot = REBAR_SOURCE_DIR;

const LayerTable& layerTable() {
  static const LayerTable table = LayerTable::read(REBAR_LAYER_TABLE);
  return table;
}

bool startsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

bool isSource(const fs::path& file) {
  static const std::set<std::string> kExtensions = {".h", ".hpp", ".cpp", ".cc", ".inc"};
  return kExtensions.count(file.extension().string()) != 0;
}

TEST(LayerBoundary, EveryIncludeKeepsToTheDeclaredLayers) {
  const LayerTable& table = layerTable();
  for (const char* top : {"host", "src", "modules", "tools", "interfaces"}) {
    ASSERT_TRUE(fs::is_directory(kSourceRoot / top)) << (kSourceRoot / top);
    for (const auto& entry : fs::recursive_directory_iterator(kSourceRoot / top)) {
      if (!entry.is_regular_file() || !isSource(entry.path())) continue;
      const std::string file = entry.path().lexically_relative(kSourceRoot).generic_string();
      if (table.areaOfFile(file).empty()) {
        ADD_FAILURE() << file << ": lies in no area of cmake/Layers.cmake";
        continue;
      }
      std::ifstream in(entry.path());
      for (std::string line; std::getline(in, line);) {
        const std::string included = quotedInclude(line);
        if (included.empty()) continue;
        // The compiler looks beside the including file first.
        const fs::path beside = (entry.path().parent_path() / included).lexically_normal();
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

TEST(LayerBoundary, TheTableKeepsTheLayersApart) {
  const LayerTable& table = layerTable();
  // The system's parts, bottom up: shared support, reinforcement and formwork, descriptions.
  const auto systemRank = [](const std::string& area) {
    if (startsWith(area, "src/common/")) return 0;
    if (startsWith(area, "src/concrete/")) return 1;
    if (startsWith(area, "src/description/")) return 2;
    return -1;
  };
  for (const auto& [area, used] : table.uses()) {
    for (const std::string& other : used) {
      EXPECT_TRUE(table.isArea(other)) << area << " uses " << other << ", which is no area";
      if (startsWith(area, "host/") || area == "interfaces") {
        EXPECT_TRUE(startsWith(other, "host/")) << area << " uses " << other << ", outside the host";
      }
      EXPECT_FALSE(startsWith(other, "modules/") || startsWith(other, "tools/")) << area << " uses " << other;
      if (systemRank(area) >= 0 && systemRank(other) >= 0) {
        EXPECT_LE(systemRank(other), systemRank(area)) << area << " uses " << other << ", a part above it";
      }
    }
  }
  // The host's areas stack: no area reaches itself through the areas it uses.
  std::map<std::string, int> state;  // 1 on the current path, 2 done
  std::function<void(const std::string&, std::vector<std::string>&)> visit = [&](const std::string& area,
                                                                                  std::vector<std::string>& path) {
    path.push_back(area);
    state[area] = 1;
    for (const std::string& other : table.uses().at(area)) {
      if (!startsWith(other, "host/") || !table.isArea(other)) continue;
      if (state[other] == 1) {
        std::string cycle;
        for (const std::string& step : path) cycle += step + " -> ";
        ADD_FAILURE() << "the host's layers form a cycle: " << cycle << other;
      } else if (state[other] == 0) {
        visit(other, path);
      }
    }
    state[area] = 2;
    path.pop_back();
  };
  for (const auto& [area, used] : table.uses()) {
    std::vector<std::string> path;
    if (startsWith(area, "host/") && state[area] == 0) visit(area, path);
  }
}

struct IncludeCase {
  const char* file;
  const char* line;
  bool allowed;
  const char* localArea = "";  // the area of a file found beside the including one
};

TEST(LayerBoundary, RefusesIncludesAcrossTheLayers) {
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
      IncludeCase{"modules/summary/X.cpp", "#include \"concrete/bar/MoRcBarDefinition.h\"", false},
      IncludeCase{"modules/registry/X.cpp", "#include \"src/common/wrappers/FqRegistry.h\"", false},
      IncludeCase{"src/concrete/cuts/X.cpp", "#include \"description/registration/DescriptionClassRegistration.h\"",
                  false},
      IncludeCase{"src/common/base/X.cpp", "#include \"concrete/bar/MoRcBarDefinition.h\"", false},
      IncludeCase{"src/common/units/X.cpp", "#include \"modules/settings/StandInState.h\"", false},
      IncludeCase{"src/concrete/X.cpp", "#include \"common/base/MoFqEntity.h\"", false},
      IncludeCase{"interfaces/X.h", "#include \"common/settings/FQFiler.h\"", false},
      IncludeCase{"interfaces/settings/X.h", "#include \"db/AcDbDatabase.h\"", false},
      IncludeCase{"tools/cadhost/X.cpp", "#include \"common/base/MoFqEntity.h\"", false},
      // The host's internals stay in the host.
      IncludeCase{"src/common/geometry/X.cpp", "#include \"db/detail/StubTable.h\"", false},
      // What the layers let through.
      IncludeCase{"host/db/X.cpp", "#include \"gi/AcGiCommonDraw.h\"", true},
      IncludeCase{"host/gi/X.h", "#include \"base/AcDbObjectId.h\"", true},
      IncludeCase{"host/display/X.cpp", "#include \"db/AcDbEntity.h\"", true},
      IncludeCase{"host/ed/X.cpp", "#include \"rx/detail/WideFormat.h\"", true},
      IncludeCase{"src/concrete/bar/X.cpp", "#include \"common/base/EntityProtocolDefaults.h\"", true},
      IncludeCase{"src/description/support/X.cpp", "#include \"concrete/bar/MoRcBarDefinition.h\"", true},
      IncludeCase{"src/common/units/X.cpp", "#include \"interfaces/SettingsModule.h\"", true},
      IncludeCase{"modules/settings/X.cpp", "#include \"interfaces/settings/FQDataConcrete.h\"", true},
      IncludeCase{"modules/layers/X.cpp", "#include \"LayerStandard.h\"", true, "modules/layers"},
      IncludeCase{"interfaces/X.h", "#include \"win/WinApi.h\"", true},
      IncludeCase{"tools/cadhost/X.cpp", "#include \"display/SvgWriter.h\"", true},
  };
  for (const IncludeCase& c : cases) {
    const std::string included = quotedInclude(c.line);
    ASSERT_FALSE(included.empty()) << c.line;
    const auto reason = refusal(layerTable(), c.file, included, c.localArea);
    EXPECT_EQ(!reason.has_value(), c.allowed) << c.file << ": " << c.line << (reason ? " refused: " + *reason : "");
    if (reason) {
      const std::string message = describeRefusal(c.file, included, *reason);
      EXPECT_NE(message.find(c.file), std::string::npos) << message;
      EXPECT_NE(message.find("\"" + included + "\""), std::string::npos) << message;
    }
  }
}

}  // namespace
