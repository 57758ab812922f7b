// FQDataItemingNet: the base's block, then a block of the rectangular-bubble fields.
#include "interfaces/settings/FQDataItemingNet.h"

#include "common/settings/RecordBlock.h"

#pragma GCC diagnostic ignored "-Winvalid-offsetof"

using rebar::settings::BlockReader;
using rebar::settings::BlockWriter;

// Files the base record's block and then one of its own for the added box and bubble fields, each
// block carrying its own version. The same field list serves both directions, and the base goes
// first in both.
FQDataItemingNet::FQDataItemingNet() {
  static_assert(rebar::settings::DeclaredInOrder(
      {FQ_OFFSET(FQDataItemingNet, labelGap), FQ_OFFSET(FQDataItemingNet, autoBoxWidth),
       FQ_OFFSET(FQDataItemingNet, sizeByFactor), FQ_OFFSET(FQDataItemingNet, boxWidth),
       FQ_OFFSET(FQDataItemingNet, bubbleFactor), FQ_OFFSET(FQDataItemingNet, boxHeight)}));
}

template <class Block>
void FQDataItemingNet::fileFields(Block& block) {
  block.value(autoBoxWidth);
  block.value(sizeByFactor);
  block.value(boxWidth);
  block.value(bubbleFactor);
  block.value(boxHeight);
}

bool FQDataItemingNet::write(FQFiler& filer) {
  FQDataIteming::write(filer);
  BlockWriter block(filer, kVersion);
  fileFields(block);
  return true;
}

bool FQDataItemingNet::read(FQFiler& filer) {
  FQDataIteming::read(filer);
  // Made only after the base has consumed its block, because the constructor itself reads marker
  // and version at the filer's current position.
  BlockReader block(filer, *this);
  fileFields(block);
  return true;
}
