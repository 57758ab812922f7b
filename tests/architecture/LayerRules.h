// The layer rules the boundary test applies: the table of areas and what each may use (read
// from the file CMake writes from cmake/Layers.cmake), which area a file or an include path
// belongs to, and why an include line is refused.
#pragma once
#include <filesystem>
#include <istream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace rebar::architecture {

class LayerTable {
 public:
  // Reads "area: used areas" lines and "~ areas" lines (a tangle: areas that may reach each
  // other); '#' starts a comment line. Throws std::runtime_error when the file cannot be read
  // or a line is neither.
  static LayerTable read(const std::filesystem::path& file);
  static LayerTable parse(std::istream& in);

  const std::map<std::string, std::set<std::string>>& uses() const { return uses_; }
  const std::vector<std::set<std::string>>& tangles() const { return tangles_; }
  bool isArea(std::string_view area) const { return uses_.count(std::string(area)) != 0; }
  bool mayUse(std::string_view area, std::string_view used) const;

  // The declared area a repository-relative path lies in: the longest area that is one of its
  // folders; empty when none.
  std::string areaOfFile(std::string_view path) const;
  // The area an include path starts at: a host area's "db/…", the system's "common/units/…",
  // the interface folder's "interfaces/…". Modules and tools have no include paths of their
  // own. Empty when the path starts at no area.
  std::string areaOfInclude(std::string_view includePath) const;

  // The areas that reach themselves through the areas they use, each group of areas that
  // reach each other once (sorted), save a group that lies whole in one declared tangle.
  std::vector<std::vector<std::string>> cycles() const;

 private:
  std::map<std::string, std::set<std::string>> uses_;
  std::vector<std::set<std::string>> tangles_;
};

// The path between the quotes of a line `#include "…"`; empty for any other line (system
// headers in angle brackets included).
std::string quotedInclude(std::string_view line);

// Why the file may not include the path, or nothing when it may. `localArea` is the area of
// the file the include names relative to the including file's folder, when that file exists
// (the compiler looks there first); empty otherwise.
std::optional<std::string> refusal(const LayerTable& table, std::string_view file, std::string_view includePath,
                                   std::string_view localArea = {});

// One line naming the file, the include and the reason: what the test reports.
std::string describeRefusal(std::string_view file, std::string_view includePath, std::string_view reason);

}  // namespace rebar::architecture
