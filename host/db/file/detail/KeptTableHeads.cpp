// The heads of the tables kept whole, completed (see KeptTableHeads.h).
#include "db/file/detail/KeptTableHeads.h"

#include <algorithm>
#include <string>
#include <vector>

#include "base/TextCodec.h"
#include "db/AcDbDatabase.h"

namespace cadhost::db::file::detail {

bool giveKeptTableHandles(cadhost::db::detail::KeptDxfTable& table, const std::function<Adesk::UInt64()>& newHandleOf) {
  using cadhost::db::detail::KeptDxfGroup;
  std::vector<KeptDxfGroup>& groups = table.groups;
  auto at = [&groups](std::size_t i) { return groups.begin() + static_cast<std::ptrdiff_t>(i); };
  // The end of a head from `from` on: the next "0" group, or a subclass marker with `toMarker`.
  auto headEnd = [&groups](std::size_t from, bool toMarker) {
    std::size_t end = from;
    while (end < groups.size() && groups[end].code != 0 && !(toMarker && groups[end].code == 100)) ++end;
    return end;
  };
  auto holds = [&](std::size_t from, std::size_t end, int code) {
    return std::any_of(at(from), at(end), [code](const KeptDxfGroup& g) { return g.code == code; });
  };
  bool exhausted = false;
  auto newHandle = [&newHandleOf, &exhausted] {
    const Adesk::UInt64 handle = newHandleOf();
    exhausted = exhausted || handle >= AcDbDatabase::kLastSeed;
    return cadhost::base::toUtf8(AcDbHandle(handle).text(), cadhost::base::Utf8Form::kKeepSurrogates);
  };
  // The table's head: "0 TABLE", "2 <name>", then its groups up to its first record; what it
  // lacks goes after its name and the handle and owner it has.
  constexpr std::size_t kAfterName = 2;
  const std::size_t tableEnd = headEnd(kAfterName, /*toMarker=*/false);
  const auto given = std::find_if(at(kAfterName), at(tableEnd), [](const KeptDxfGroup& g) { return g.code == 5; });
  const std::string tableHandle = given != at(tableEnd) ? given->value : newHandle();
  std::vector<KeptDxfGroup> missing;
  if (given == at(tableEnd)) missing.push_back({5, tableHandle});
  if (!holds(kAfterName, tableEnd, 330)) missing.push_back({330, "0"});
  if (!holds(kAfterName, tableEnd, 100)) missing.push_back({100, "AcDbSymbolTable"});
  std::size_t insertAt = kAfterName;
  while (insertAt < tableEnd && (groups[insertAt].code == 5 || groups[insertAt].code == 330)) ++insertAt;
  groups.insert(at(insertAt), missing.begin(), missing.end());
  // Each record: "0 <name>", then its head up to its first subclass marker.
  const int handleCode = table.name == "DIMSTYLE" ? 105 : 5;
  for (std::size_t i = tableEnd + missing.size(); i < groups.size(); ++i) {
    if (groups[i].code != 0) continue;
    const std::size_t from = i + 1;
    const std::size_t end = headEnd(from, /*toMarker=*/true);
    std::vector<KeptDxfGroup> head;
    // (A DIMSTYLE's group 5 is its arrow block's name.)
    const bool handled = holds(from, end, handleCode) || (handleCode == 5 && holds(from, end, 105));
    if (!handled) head.push_back({handleCode, newHandle()});
    if (!holds(from, end, 330)) head.push_back({330, tableHandle});
    groups.insert(at(from), head.begin(), head.end());
  }
  return !exhausted;
}

}  // namespace cadhost::db::file::detail
