// FQDataIteming: defaults and the stream form (strings first, then the fields in order).
#include "interfaces/settings/FQDataIteming.h"

#include "common/settings/RecordBlock.h"

#pragma GCC diagnostic ignored "-Winvalid-offsetof"

using rebar::settings::BlockReader;
using rebar::settings::BlockWriter;

namespace {
// Gives a settings record its default text styles, files it as one block and frees its strings at
// the end. write and read both run fileFields, so a single list fixes the stream order and the
// walker passed in decides the direction.
constexpr wchar_t kDefaultTextStyle[] = L"STANDARD";
static_assert(rebar::settings::CharacterCount(kDefaultTextStyle) == 8);
}  // namespace

FQDataIteming::FQDataIteming() {
  // Strictly ascending offsets are checked at compile time, so reordering the members stops the
  // build. The strings are declared last, although the stream has them first.
  static_assert(rebar::settings::DeclaredInOrder(
      {FQ_OFFSET(FQDataIteming, numberTextHeight), FQ_OFFSET(FQDataIteming, numberWidthFactor),
       FQ_OFFSET(FQDataIteming, textHeight), FQ_OFFSET(FQDataIteming, widthFactor),
       FQ_OFFSET(FQDataIteming, separateEndMarks), FQ_OFFSET(FQDataIteming, endMarkKind),
       FQ_OFFSET(FQDataIteming, attachedEndMark), FQ_OFFSET(FQDataIteming, freeEndMark),
       FQ_OFFSET(FQDataIteming, endMarkSize), FQ_OFFSET(FQDataIteming, baseLines),
       FQ_OFFSET(FQDataIteming, verticalBaseLines), FQ_OFFSET(FQDataIteming, baseLineLength),
       FQ_OFFSET(FQDataIteming, textAngle), FQ_OFFSET(FQDataIteming, labelGap),
       FQ_OFFSET(FQDataIteming, numberTextStyle_), FQ_OFFSET(FQDataIteming, textStyle_)}));
  setNumberTextStyle(kDefaultTextStyle);
  setTextStyle(kDefaultTextStyle);
}

FQDataIteming::~FQDataIteming() {
  releaseString(numberTextStyle_);
  releaseString(textStyle_);
}

// Changing the order here changes the stream form, and blocks filed earlier would load into the
// wrong fields.
template <class Block>
void FQDataIteming::fileFields(Block& block) {
  block.string(numberTextStyle_);
  block.string(textStyle_);
  block.value(numberTextHeight);
  block.value(numberWidthFactor);
  block.value(textHeight);
  block.value(widthFactor);
  block.value(separateEndMarks);
  block.value(endMarkKind);
  block.value(attachedEndMark);
  block.value(freeEndMark);
  block.value(endMarkSize);
  block.value(baseLines);
  block.value(verticalBaseLines);
  block.value(baseLineLength);
  block.value(textAngle);
  block.value(labelGap);
}

bool FQDataIteming::write(FQFiler& filer) {
  BlockWriter block(filer, kVersion);
  fileFields(block);
  return true;
}

bool FQDataIteming::read(FQFiler& filer) {
  // The reader takes the record too, because it frees each old string through it before reading
  // the new one; a string filed with count 0 ends up null.
  BlockReader block(filer, *this);
  fileFields(block);
  return true;
}
