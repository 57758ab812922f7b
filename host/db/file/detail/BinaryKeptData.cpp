#include "db/file/detail/BinaryKeptData.h"

#include <algorithm>

#include "db/AcDbObject.h"
#include "db/detail/AcDbHostAccess.h"
#include "db/file/detail/DxfRecordIn.h"
#include "db/file/detail/DxfTables.h"
#include "db/file/detail/GraphicsBytes.h"
#include "db/file/detail/HandleRange.h"

namespace cadhost::db::file::detail {

namespace {

using cadhost::db::detail::KeptDxfGroup;
using cadhost::db::detail::KeptDxfTable;

constexpr int kHighestKeptGroupCode = 1071;
constexpr std::size_t kSmallestKeptGroup = 2 + 4;  // code and value length

void writeKeptGroups(GraphicsBytesOut& out, const std::vector<KeptDxfGroup>& groups) {
  out.integer(static_cast<std::uint32_t>(groups.size()));
  for (const KeptDxfGroup& g : groups) {
    out.integer(static_cast<std::int16_t>(g.code));
    out.raw(g.value);
  }
}

// The groups, each code from lowestCode to the highest a DXF file has.
std::vector<KeptDxfGroup> readKeptGroups(GraphicsBytesIn& in, int lowestCode) {
  const auto count = in.integer<std::uint32_t>();
  std::vector<KeptDxfGroup> groups;
  if (!in.fits(count, kSmallestKeptGroup)) return groups;
  groups.reserve(count);
  for (std::uint32_t i = 0; i < count && !in.failed(); ++i) {
    KeptDxfGroup g;
    g.code = in.integer<std::int16_t>();
    g.value = in.raw();
    if (g.code < lowestCode || g.code > kHighestKeptGroupCode) in.fail();
    groups.push_back(std::move(g));
  }
  return groups;
}

bool isTableBoundary(const KeptDxfGroup& g) { return isDxfTableBoundary(g.code, g.value); }

}  // namespace

std::optional<std::vector<std::uint8_t>> keptObjectBlock(const AcDbObject* object) {
  const std::vector<KeptDxfGroup>* groups = AcDbHostAccess::keptDxfGroups(object);
  const AcDbObjectId dictionary = object->extensionDictionary();
  const bool linked = !dictionary.isNull() && dictionary.isValid() && !dictionary.isErased();
  if (groups == nullptr && !linked) return std::nullopt;
  std::vector<std::uint8_t> bytes;
  GraphicsBytesOut out(bytes);
  out.integer(static_cast<std::uint64_t>(linked ? dictionary.handle().value() : 0));
  writeKeptGroups(out, groups != nullptr ? *groups : std::vector<KeptDxfGroup>());
  return bytes;
}

std::optional<KeptObjectData> readKeptObjectBlock(const std::uint8_t* bytes, std::size_t size) {
  GraphicsBytesIn in(bytes, size);
  KeptObjectData data;
  data.extensionDictionary = in.integer<std::uint64_t>();
  data.groups = readKeptGroups(in, /*lowestCode=*/1);  // code 0 begins the next record
  if (in.failed() || !in.atEnd()) return std::nullopt;
  // As the DXF reader keeps them: else the DXF written from the block would not read.
  for (const KeptDxfGroup& g : data.groups) {
    if (keptDxfGroupFault(g.code, g.value)) return std::nullopt;
  }
  return data;
}

void writeKeptTables(const std::vector<KeptDxfTable>& tables, std::vector<std::uint8_t>& out) {
  GraphicsBytesOut bytes(out);
  bytes.integer(static_cast<std::uint32_t>(tables.size()));
  for (const KeptDxfTable& table : tables) {
    bytes.raw(table.name);
    writeKeptGroups(bytes, table.groups);
  }
}

std::optional<std::vector<KeptDxfTable>> readKeptTables(const std::uint8_t* bytes, std::size_t size) {
  GraphicsBytesIn in(bytes, size);
  const auto count = in.integer<std::uint32_t>();
  std::vector<KeptDxfTable> tables;
  if (!in.fits(count, 4 + 4)) return std::nullopt;
  for (std::uint32_t i = 0; i < count && !in.failed(); ++i) {
    KeptDxfTable table;
    table.name = in.raw();
    table.groups = readKeptGroups(in, /*lowestCode=*/0);
    // Framed as the DXF reader keeps a table: 0 TABLE, then its name under 2 (the name the
    // DXF writer places it by, which the DXF reader takes from that group), no boundary after.
    const bool framed = table.groups.size() >= 2 && table.groups.front() == KeptDxfGroup{0, "TABLE"} &&
                        table.groups[1] == KeptDxfGroup{2, table.name} &&
                        std::none_of(table.groups.begin() + 1, table.groups.end(), isTableBoundary);
    if (!framed) in.fail();
    // A record's handle beyond the last a file's records may hold (HandleRange.h), which the
    // DXF reader would refuse.
    for (const KeptDxfGroup& g : table.groups) {
      Adesk::UInt64 handle = 0;
      if ((g.code == 5 || g.code == 105) && parseDxfHandle(g.value, handle) && !isFileHandle(handle)) in.fail();
    }
    tables.push_back(std::move(table));
  }
  if (in.failed() || !in.atEnd()) return std::nullopt;
  return tables;
}

}  // namespace cadhost::db::file::detail
