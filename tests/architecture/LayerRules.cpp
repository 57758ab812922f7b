// The layer table and the rules on one include line.
#include "LayerRules.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <stdexcept>

namespace rebar::architecture {

namespace {

// Turns the text layer table into a map of areas to the areas they may use, plus a list of
// tangles, and judges include lines against it. Parsing fills both members, and the lookups only
// read them. A refusal first maps the including file and the include path to areas, then applies
// the fixed host, module and detail/ rules, and consults the table last. The cycle search walks
// the same map and uses the tangles to drop accepted groups.
bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// Also strips a trailing carriage return, so a table with CRLF line ends parses the same.
std::string trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

// Where an area's include paths start: host areas at host/, the system's at src/, the
// interface folder at the repository root. Modules and tools have none.
std::optional<std::string> includePrefix(const std::string& area) {
  if (startsWith(area, "host/")) return area.substr(5) + "/";
  if (startsWith(area, "src/")) return area.substr(4) + "/";
  if (area == "interfaces") return area + "/";
  return std::nullopt;
}

}  // namespace

LayerTable LayerTable::read(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) throw std::runtime_error("cannot read the layer table " + file.string());
  return parse(in);
}

LayerTable LayerTable::parse(std::istream& in) {
  LayerTable table;
  std::string line;
  while (std::getline(in, line)) {
    const std::string text = trimmed(line);
    if (text.empty() || text[0] == '#') continue;
    // Must come before the colon check, since a tangle line needs no colon and would otherwise
    // throw.
    if (text[0] == '~') {
      std::istringstream names(text.substr(1));
      std::set<std::string>& tangle = table.tangles_.emplace_back();
      for (std::string name; names >> name;) tangle.insert(name);
      continue;
    }
    const auto colon = text.find(':');
    if (colon == std::string::npos) throw std::runtime_error("layer table line without a colon: " + text);
    // Indexing creates the row even when no names follow, so "src/a:" still declares an area. A
    // second line for the same area adds to its set.
    std::set<std::string>& used = table.uses_[trimmed(text.substr(0, colon))];
    std::istringstream names(text.substr(colon + 1));
    for (std::string name; names >> name;) used.insert(name);
  }
  return table;
}

// Looks at direct uses only: if a uses b and b uses c, a may not use c without its own entry. An
// undeclared area may use nothing.
bool LayerTable::mayUse(std::string_view area, std::string_view used) const {
  const auto row = uses_.find(std::string(area));
  return row != uses_.end() && row->second.count(std::string(used)) != 0;
}

std::string LayerTable::areaOfFile(std::string_view path) const {
  std::string best;
  for (const auto& [area, used] : uses_) {
    // The added slash keeps src/db from claiming src/dbx/File.h.
    if (startsWith(path, area + "/") && area.size() > best.size()) best = area;
  }
  return best;
}

std::string LayerTable::areaOfInclude(std::string_view includePath) const {
  std::string best;
  std::size_t bestLength = 0;
  for (const auto& [area, used] : uses_) {
    const auto prefix = includePrefix(area);
    // The longest prefix wins: for common/units/A.h, "common/units/" (13) beats "common/" (7). On
    // equal prefixes the first area in map order stays, so host/db comes before src/db.
    if (prefix && startsWith(includePath, *prefix) && prefix->size() > bestLength) {
      best = area;
      bestLength = prefix->size();
    }
  }
  return best;
}

std::vector<std::vector<std::string>> LayerTable::cycles() const {
  // Tarjan's strongly connected components over the declared uses.
  std::map<std::string, int> index;
  std::map<std::string, int> lowLink;
  std::set<std::string> onStack;
  std::vector<std::string> stack;
  std::vector<std::vector<std::string>> groups;
  int next = 0;
  std::function<void(const std::string&)> visit = [&](const std::string& area) {
    index[area] = lowLink[area] = next++;
    stack.push_back(area);
    onStack.insert(area);
    const auto row = uses_.find(area);
    if (row != uses_.end()) {
      for (const std::string& used : row->second) {
        // Self-uses are skipped, as are names without a row of their own, which cannot lead back
        // to anything.
        if (used == area || uses_.count(used) == 0) continue;
        if (index.count(used) == 0) {
          visit(used);
          lowLink[area] = std::min(lowLink[area], lowLink[used]);
        } else if (onStack.count(used) != 0) {
          // An area already off the stack belongs to a finished group and must not lower this one.
          lowLink[area] = std::min(lowLink[area], index[used]);
        }
      }
    }
    // Only the first visited area of a group keeps its own index. With a and b using each other, a
    // gets 0 and b gets 1; b's low link drops to 0, so b returns here and stays stacked until a
    // pops both.
    if (lowLink[area] != index[area]) return;
    std::vector<std::string> group;
    std::string member;
    do {
      member = stack.back();
      stack.pop_back();
      onStack.erase(member);
      group.push_back(member);
    } while (member != area);
    if (group.size() < 2) return;
    std::sort(group.begin(), group.end());
    // One tangle must hold the whole group: a, b and c are still reported when the tangle lists
    // only a and b. The group is already off the stack, so returning here leaves the search
    // consistent.
    for (const std::set<std::string>& tangle : tangles_) {
      if (std::all_of(group.begin(), group.end(), [&](const std::string& a) { return tangle.count(a) != 0; })) return;
    }
    groups.push_back(group);
  };
  for (const auto& [area, used] : uses_) {
    if (index.count(area) == 0) visit(area);
  }
  std::sort(groups.begin(), groups.end());
  return groups;
}

std::string quotedInclude(std::string_view line) {
  // The anchor lets only blanks precede the #, so an include behind // does not match.
  static const std::regex include(R"(^\s*#\s*include\s*"([^"]+)\")");
  std::match_results<std::string_view::const_iterator> match;
  if (!std::regex_search(line.begin(), line.end(), match, include)) return {};
  return match[1].str();
}

std::optional<std::string> refusal(const LayerTable& table, std::string_view file, std::string_view includePath,
                                   std::string_view localArea) {
  const std::string own = table.areaOfFile(file);
  if (own.empty()) return "the file lies in no area of cmake/Layers.cmake";
  // A local area takes precedence over the one the path's prefix suggests.
  const std::string target = !localArea.empty() ? std::string(localArea) : table.areaOfInclude(includePath);
  if (target.empty()) {
    return "the path starts at no area (include paths start at one: \"db/...\", \"common/units/...\", "
           "\"interfaces/...\")";
  }
  const bool fromHost = startsWith(own, "host/");
  const bool intoHost = startsWith(target, "host/");
  // Tested before the table, so no table row can permit it.
  if (fromHost && !intoHost) return "the host never includes the system, the interface folder or a module (" + target + ")";
  if ((startsWith(own, "src/") || own == "interfaces") && (startsWith(target, "modules/") || startsWith(target, "tools/"))) {
    return "the system and the interface folder never include a module or a tool (" + target + ")";
  }
  if (!fromHost && intoHost && includePath.find("/detail/") != std::string_view::npos) {
    return "the detail/ headers of " + target + " are internal to the host";
  }
  // Files of one area include each other without a table entry.
  if (target == own || table.mayUse(own, target)) return std::nullopt;
  return own + " may not use " + target + " (cmake/Layers.cmake)";
}

std::string describeRefusal(std::string_view file, std::string_view includePath, std::string_view reason) {
  std::string text(file);
  text += ": #include \"";
  text += includePath;
  text += "\": ";
  text += reason;
  return text;
}

}  // namespace rebar::architecture
