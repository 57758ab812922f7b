// Blocks of raw bytes in DXF: group 90 with the length, then the bytes in 310 chunks of
// 127 bytes, the last chunk holding the rest.
#pragma once
#include "base/AdeskTypes.h"
#include "db/AcDbDxfFiler.h"

// Bytes per 310 chunk of a block.
constexpr Adesk::UInt32 kBlobChunkBytes = 127;

// Writes the block; a length of 0 is the 90 group alone. Answers the filer's status.
Acad::ErrorStatus DxfOutBlob(AcDbDxfFiler* filer, const void* bytes, Adesk::UInt32 length);

// Reads a block and answers the number of bytes really read.
// - A first group other than 90 is consumed; 0 is answered and `bytes` left alone.
// - Otherwise the old block in `bytes` (malloc'ed, released with free) is freed and `bytes`
//   set to null, unless the length is damaged (negative or above 64 MiB): then the filer's
//   error is set to rebar::filing::kDamagedCount, 0 is answered and `bytes` left alone.
// - Chunks must be 310 groups of exactly 127 bytes (the last one of the remaining length). A
//   chunk that is not ends the block; that group is consumed. `bytes` then holds only the
//   bytes read before it (null when none), so no unfilled memory is handed back.
Adesk::UInt32 DxfInBlob(AcDbDxfFiler* filer, void*& bytes);
