// Bounds for counts read from a drawing stream. A damaged count must not make a reader
// allocate or loop without end: counts above these limits are refused with kDamagedCount.
#pragma once
#include <optional>

#include "base/AdeskTypes.h"
#include "db/AcDbCore.h"
#include "db/AcDbDwgFiler.h"

namespace rebar::filing {

// Largest code-page string or byte block a reader accepts (64 MiB).
constexpr Adesk::UInt32 kMaxFiledBytes = 64u * 1024u * 1024u;
// Largest id list a reader accepts (16 M ids).
constexpr Adesk::UInt32 kMaxFiledIds = 16u * 1024u * 1024u;
// Status a reader sets on the filer and answers when a count is out of bounds; the
// caller's value is left as it was.
constexpr Acad::ErrorStatus kDamagedCount = Acad::eFilerError;

// Bytes between the filer's position and the end of its stream, when the filer can tell
// (it seeks and tells in bytes); empty otherwise. The position and status are kept.
std::optional<Adesk::UInt64> BytesLeft(AcDbDwgFiler* filer);

// True when `count` bytes may be read: within kMaxFiledBytes and, when known, within the
// bytes left in the stream.
bool ByteCountFits(AcDbDwgFiler* filer, Adesk::UInt64 count);

}  // namespace rebar::filing
