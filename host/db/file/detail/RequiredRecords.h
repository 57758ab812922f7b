// The records every drawing holds and both file forms need to read a drawing back: the roots
// (named-object dictionary and the tables) and the two spaces' block records. The binary
// reader refuses a file without them; a save refuses a drawing that would be such a file.
#pragma once
#include <optional>
#include <string>

class AcDbDatabase;

namespace cadhost::db::file::detail {

// Why the drawing cannot be read back: the first required record that is missing, erased or
// of another class ("the block table (handle 1) is erased"); nullopt when all are there. A
// null id counts as missing only with `nullIsMissing` (the DXF reader completes a drawing
// whose file names no such record, but not one whose record was erased).
std::optional<std::wstring> unreadableBecause(AcDbDatabase& db, bool nullIsMissing);

}  // namespace cadhost::db::file::detail
