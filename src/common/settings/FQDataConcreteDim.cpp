// FQDataConcreteDim: defaults and the stream form; concreteOption came with version 2.
#include "interfaces/settings/FQDataConcreteDim.h"

#include "common/settings/RecordBlock.h"

#pragma GCC diagnostic ignored "-Winvalid-offsetof"

using rebar::settings::BlockReader;
using rebar::settings::BlockWriter;

namespace {
// Supplies the default text style for concrete dimensions and moves the record to and from a
// stream. The constructor sets the one string the record owns and the destructor releases it. Both
// stream directions pass through fileFields, which fixes the field order once for writer and
// reader.
constexpr wchar_t kDefaultTextStyle[] = L"STANDARD";
// Counted without the terminating null.
static_assert(rebar::settings::CharacterCount(kDefaultTextStyle) == 8);
}  // namespace

FQDataConcreteDim::FQDataConcreteDim() {
  // A compile-time check that the members are still declared in the order listed, the same order
  // fileFields uses.
  static_assert(rebar::settings::DeclaredInOrder(
      {FQ_OFFSET(FQDataConcreteDim, textStyle_), FQ_OFFSET(FQDataConcreteDim, textHeight),
       FQ_OFFSET(FQDataConcreteDim, widthFactor), FQ_OFFSET(FQDataConcreteDim, textOffset),
       FQ_OFFSET(FQDataConcreteDim, markSize), FQ_OFFSET(FQDataConcreteDim, dimensionDistance1),
       FQ_OFFSET(FQDataConcreteDim, dimensionDistance2), FQ_OFFSET(FQDataConcreteDim, dimensionDistance3),
       FQ_OFFSET(FQDataConcreteDim, lineDescriptionValue1),
       FQ_OFFSET(FQDataConcreteDim, lineDescriptionValue2),
       FQ_OFFSET(FQDataConcreteDim, lineDescriptionValue3),
       FQ_OFFSET(FQDataConcreteDim, lineDescriptionValue4), FQ_OFFSET(FQDataConcreteDim, textSide),
       FQ_OFFSET(FQDataConcreteDim, concreteOption)}));
  setTextStyle(kDefaultTextStyle);
}

FQDataConcreteDim::~FQDataConcreteDim() { releaseString(textStyle_); }

// The position of each call is part of the stored form, so existing calls must keep their order.
template <class Block>
void FQDataConcreteDim::fileFields(Block& block) {
  block.string(textStyle_);
  block.value(textHeight);
  block.value(widthFactor);
  block.value(textOffset);
  block.value(markSize);
  block.value(dimensionDistance1);
  block.value(dimensionDistance2);
  block.value(dimensionDistance3);
  block.value(lineDescriptionValue1);
  block.value(lineDescriptionValue2);
  block.value(lineDescriptionValue3);
  block.value(lineDescriptionValue4);
  block.value(textSide);
  // Tagged with its version because records of version 1 end at textSide.
  block.value(concreteOption, kConcreteOptionVersion);
}

bool FQDataConcreteDim::write(FQFiler& filer) {
  // The block is stamped with the current kVersion, so writing always produces the newest form.
  BlockWriter block(filer, kVersion);
  fileFields(block);
  return true;
}

bool FQDataConcreteDim::read(FQFiler& filer) {
  BlockReader block(filer, *this);
  fileFields(block);
  return true;
}
