// The state of an object as the undo journal keeps it: what its dwgOutFields writes to the undo
// filer, followed by its extended data; and that state read back.
#pragma once
#include <cstdint>
#include <vector>

class AcDbObject;

namespace cadhost::db::detail {

// Files the object through a filer kept for reuse (one for each snapshot taken while another
// one files, as a dwgOutFields may open and change other objects) and hands the bytes back at
// their exact size: a snapshot costs one allocation, however large the object.
std::vector<std::uint8_t> captureUndoState(const AcDbObject& object);

// Reads a state made by captureUndoState back into the object (dwgInFields, then its extended
// data when the fields were read), through a reused filer likewise.
void restoreUndoState(AcDbObject& object, const std::vector<std::uint8_t>& state);

}  // namespace cadhost::db::detail
