// Blocks of raw bytes in DXF.
#include "common/filing/BlobFiling.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "base/AcDbResbuf.h"
#include "common/filing/FilingLimits.h"

Acad::ErrorStatus DxfOutBlob(AcDbDxfFiler* filer, const void* bytes, Adesk::UInt32 length) {
  if (bytes == nullptr) length = 0;  // a missing block is filed as an empty one
  filer->writeInt32(AcDb::kDxfInt32, static_cast<Adesk::Int32>(length));
  const auto* source = static_cast<const char*>(bytes);
  char chunk[kBlobChunkBytes];
  for (Adesk::UInt32 offset = 0; offset < length; offset += kBlobChunkBytes) {
    const Adesk::UInt32 size = std::min(kBlobChunkBytes, length - offset);
    std::memcpy(chunk, source + offset, size);
    filer->writeBinaryChunk(AcDb::kDxfBinaryChunk, ads_binary{static_cast<short>(size), chunk});
  }
  return filer->filerStatus();
}

Adesk::UInt32 DxfInBlob(AcDbDxfFiler* filer, void*& bytes) {
  resbuf item{};
  if (filer->readItem(&item) != Acad::eOk || item.restype != AcDb::kDxfInt32) return 0;
  const Adesk::Int32 filedLength = item.resval.rlong;
  if (filedLength < 0 || static_cast<Adesk::UInt32>(filedLength) > rebar::filing::kMaxFiledBytes) {
    filer->setError(rebar::filing::kDamagedCount, L"\nError: byte block length %d out of range",
                    filedLength);
    return 0;
  }
  std::free(bytes);
  bytes = nullptr;
  const auto length = static_cast<Adesk::UInt32>(filedLength);

  // The chunks are gathered first and the caller's block is made from what really arrived:
  // a block cut short by a wrong group never carries unfilled bytes.
  std::vector<char> received;
  while (received.size() < length) {
    const Adesk::UInt32 expected =
        std::min(kBlobChunkBytes, length - static_cast<Adesk::UInt32>(received.size()));
    if (filer->readItem(&item) != Acad::eOk) break;
    // Only a chunk of exactly the expected size is taken, so a longer one cannot overflow.
    if (item.restype != AcDb::kDxfBinaryChunk || item.resval.rbinary.clen < 0 ||
        static_cast<Adesk::UInt32>(item.resval.rbinary.clen) != expected ||
        item.resval.rbinary.buf == nullptr) {
      break;
    }
    received.insert(received.end(), item.resval.rbinary.buf, item.resval.rbinary.buf + expected);
  }
  if (received.empty()) return 0;
  void* block = std::malloc(received.size());
  if (block == nullptr) {
    filer->setError(Acad::eOutOfMemory, L"\nError: no memory for a byte block");
    return 0;
  }
  std::memcpy(block, received.data(), received.size());
  bytes = block;
  return static_cast<Adesk::UInt32>(received.size());
}
