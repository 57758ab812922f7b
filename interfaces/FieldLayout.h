// The layout check of a block that crosses a module boundary by pointer: both sides compile the
// same header, so a field moved, inserted or widened on one side only is caught where the block
// is declared. A block whose byte offsets both sides fix asserts them directly (SchemeCutParams);
// one whose text fields are wchar_t (4 bytes here) asserts its field order with this check.
#pragma once
#include <cstddef>

namespace interface_layout {

constexpr std::size_t AlignedOffset(std::size_t offset, std::size_t alignment) {
  return (offset + alignment - 1) / alignment * alignment;
}

}  // namespace interface_layout

// `field` lies at the first place of its alignment after `previous`.
#define INTERFACE_FIELD_FOLLOWS(Block, field, previous)                                                   \
  static_assert(offsetof(Block, field) ==                                                                  \
                    interface_layout::AlignedOffset(offsetof(Block, previous) + sizeof(Block::previous),  \
                                                    alignof(decltype(Block::field))),                     \
                #Block "::" #field " follows " #previous)
