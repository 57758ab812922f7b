// FQDataItemingBar: the base's block, then a block of the circular-bubble fields.
#include "interfaces/settings/FQDataItemingBar.h"

#include "common/settings/RecordBlock.h"

#pragma GCC diagnostic ignored "-Winvalid-offsetof"

using rebar::settings::BlockReader;
using rebar::settings::BlockWriter;

// Adds a second block, with its own marker and version, behind the one the base record files.
// write and read must both run the base first: the reader ignores the marker, so only the order
// tells the blocks apart.
FQDataItemingBar::FQDataItemingBar() {
  static_assert(rebar::settings::DeclaredInOrder(
      {FQ_OFFSET(FQDataItemingBar, labelGap), FQ_OFFSET(FQDataItemingBar, bubbleSizeMode),
       FQ_OFFSET(FQDataItemingBar, bubbleFactor), FQ_OFFSET(FQDataItemingBar, bubbleDiameter)}));
}

template <class Block>
void FQDataItemingBar::fileFields(Block& block) {
  block.value(bubbleSizeMode);
  block.value(bubbleFactor);
  block.value(bubbleDiameter);
}

bool FQDataItemingBar::write(FQFiler& filer) {
  FQDataIteming::write(filer);
  // The constructor writes the header at once, so it has to follow the base's write.
  BlockWriter block(filer, kVersion);
  fileFields(block);
  return true;
}

bool FQDataItemingBar::read(FQFiler& filer) {
  FQDataIteming::read(filer);
  BlockReader block(filer, *this);
  fileFields(block);
  return true;
}
