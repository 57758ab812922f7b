// What the binary form carries of a drawing that came from DXF and that only the DXF writer
// uses: per object, the groups of its record that its class did not read and the link to its
// extension dictionary (a block after the record, flagged in the object's flags); per
// drawing, the symbol tables kept whole (VIEW, UCS, DIMSTYLE; a part of the header). So a
// drawing of other software saved in the binary form and saved again as DXF loses nothing.
//
// Object block: UInt64 extension-dictionary handle (0: none), UInt32 group count, per group
// Int16 code and the value line (UInt32 length, UTF-8 bytes). Tables: UInt32 table count, per
// table its name (UInt32 length, bytes), UInt32 group count and the groups as above, from
// "0 TABLE" up to the record before "0 ENDTAB". All little-endian.
#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "db/detail/ObjectSideData.h"

class AcDbObject;

namespace cadhost::db::file::detail {

struct KeptObjectData {
  std::uint64_t extensionDictionary = 0;  // handle, 0 for none
  std::vector<cadhost::db::detail::KeptDxfGroup> groups;
};

// The object's block; none when it keeps nothing for the file.
std::optional<std::vector<std::uint8_t>> keptObjectBlock(const AcDbObject* object);
// The block read back; none when it is damaged (does not fill its bytes exactly, or holds a
// group the DXF reader would not keep: keptDxfGroupFault of DxfRecordIn.h).
std::optional<KeptObjectData> readKeptObjectBlock(const std::uint8_t* bytes, std::size_t size);

void writeKeptTables(const std::vector<cadhost::db::detail::KeptDxfTable>& tables, std::vector<std::uint8_t>& out);
// None when the bytes are not exactly such tables, each from "0 TABLE" with no other table,
// section or file boundary inside.
std::optional<std::vector<cadhost::db::detail::KeptDxfTable>> readKeptTables(const std::uint8_t* bytes,
                                                                            std::size_t size);

}  // namespace cadhost::db::file::detail
