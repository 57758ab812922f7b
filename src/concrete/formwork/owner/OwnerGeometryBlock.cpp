// Writing an owner's geometry block and finding the class names in one.
#include "concrete/formwork/owner/OwnerGeometryBlock.h"

#include <cstring>

#include "common/filing/AnsiStringFiling.h"
#include "common/filing/MoRcOwnerDeepCloneFiler.h"
#include "concrete/formwork/owner/OwnerPrivateEntities.h"
#include "rx/AcRxClass.h"

// Files a set of entities through the caller's filer into one byte block, and locates class names
// in such a block. The writer puts the count first, then each entity's name and data, and copies
// the filer's content out at the end. The search works on raw bytes alone, so it relies on names
// being filed with their closing zero.
std::vector<std::size_t> FindEntityClassNames(const std::uint8_t* bytes, std::size_t length) {
  std::vector<std::size_t> offsets;
  if (bytes == nullptr) return offsets;
  std::size_t p = 0;
  while (p < length) {
    const bool candidate = p + 4 <= length && (std::memcmp(bytes + p, "MoSh", 4) == 0 ||
                                               std::memcmp(bytes + p, "AcDb", 4) == 0);
    std::size_t next = p + 1;
    if (candidate) {
      for (const std::string_view name : owner_entities::kClassNames) {
        const std::size_t n = name.size();
        // The zero test stops a name from matching the head of a longer one; "AcDbLine" at p needs
        // 9 bytes left, 8 letters and the zero.
        if (p + n + 1 <= length && std::memcmp(bytes + p, name.data(), n) == 0 && bytes[p + n] == 0) {
          offsets.push_back(p);
          next = p + n + 1;
          break;
        }
      }
    }
    p = next;
  }
  return offsets;
}

std::vector<std::uint8_t> WriteGeometryBlock(const std::vector<std::unique_ptr<AcDbEntity>>& entities,
                                             MoRcOwnerDeepCloneFiler& filer) {
  filer.writeUInt32(static_cast<Adesk::UInt32>(entities.size()));
  for (const std::unique_ptr<AcDbEntity>& entity : entities) {
    const AcRxClass* cls = entity->isA();
    DwgOutAnsiString16(&filer, cls != nullptr ? cls->name() : L"");
    filer.resetCounters();
    entity->dwgOut(&filer);
  }
  // The position at the end gives the length; without the seek back to 0, readBytes would start
  // behind the data.
  filer.seek(0, 2);
  const auto length = static_cast<std::size_t>(filer.tell());
  filer.seek(0, 0);
  std::vector<std::uint8_t> block(length);
  if (length > 0) filer.readBytes(block.data(), length);
  return block;
}
