// FQDataNetDraw: defaults and the stream form (four strings, then eight Int32).
#include "interfaces/settings/FQDataNetDraw.h"

#include "common/settings/RecordBlock.h"

#pragma GCC diagnostic ignored "-Winvalid-offsetof"

using rebar::settings::BlockReader;
using rebar::settings::BlockWriter;
using rebar::settings::CharacterCount;

namespace {
// Sets the default line types and label masks of a record, files it as one block and frees its
// four strings. Writing and reading share fileFields, so both follow the same order.
constexpr wchar_t kDefaultLineType[] = L"CONTINUOUS";
constexpr wchar_t kDefaultLabelMask[] = L"&M &V2 x &H2";
// The terminator is not counted: the mask array holds 13 characters, and 13 - 1 = 12.
static_assert(CharacterCount(kDefaultLineType) == 10 && CharacterCount(kDefaultLabelMask) == 12);
}  // namespace

FQDataNetDraw::FQDataNetDraw() {
  static_assert(rebar::settings::DeclaredInOrder(
      {FQ_OFFSET(FQDataNetDraw, lineType1_), FQ_OFFSET(FQDataNetDraw, lineType2_),
       FQ_OFFSET(FQDataNetDraw, labelMask1_), FQ_OFFSET(FQDataNetDraw, labelMask2_),
       FQ_OFFSET(FQDataNetDraw, fields5to12)}));
  setLineType1(kDefaultLineType);
  setLineType2(kDefaultLineType);
  setLabelMask1(kDefaultLabelMask);
  setLabelMask2(kDefaultLabelMask);
}

FQDataNetDraw::~FQDataNetDraw() {
  releaseString(lineType1_);
  releaseString(lineType2_);
  releaseString(labelMask1_);
  releaseString(labelMask2_);
}

template <class Block>
void FQDataNetDraw::fileFields(Block& block) {
  block.string(lineType1_);
  block.string(lineType2_);
  block.string(labelMask1_);
  block.string(labelMask2_);
  // Filed element by element with no count in front: eight Int32 take 8 x 4 = 32 bytes, so another
  // array length would change the stream form.
  block.value(fields5to12);
}

bool FQDataNetDraw::write(FQFiler& filer) {
  BlockWriter block(filer, kVersion);
  fileFields(block);
  return true;
}

bool FQDataNetDraw::read(FQFiler& filer) {
  // Strings already held, such as the constructor's defaults, are freed as their replacements are
  // read.
  BlockReader block(filer, *this);
  fileFields(block);
  return true;
}
