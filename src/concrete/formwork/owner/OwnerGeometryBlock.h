// The geometry block in which an owner files its private entities: UInt32 m, then per
// entity its class name (UInt16 byte count with the terminating zero, the code-page bytes and
// the zero) and the entity's whole-object filing through MoRcOwnerDeepCloneFiler (every id
// one zero byte). Layer and linetype of each entity travel outside the block, in the owner's
// record.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "db/AcDbEntity.h"

class MoRcOwnerDeepCloneFiler;

// The byte offsets of the class names in a block: every position p is tried in turn; where
// the four bytes are "MoSh" or "AcDb", the names of owner_entities::kClassNames are tried in
// their order, each needing its bytes and a zero byte within the block; the first match is
// listed and the scan goes on after its zero byte, else at p + 1. The scan does not follow
// the record structure, so bytes inside an entity's data can add an offset.
std::vector<std::size_t> FindEntityClassNames(const std::uint8_t* bytes, std::size_t length);

// Writes the block into the (empty) filer and hands back its bytes.
std::vector<std::uint8_t> WriteGeometryBlock(const std::vector<std::unique_ptr<AcDbEntity>>& entities,
                                             MoRcOwnerDeepCloneFiler& filer);
