// FQDataBar: defaults and the stream form (four strings, then the values in order).
#include "interfaces/settings/FQDataBar.h"

#include "common/settings/RecordBlock.h"

#pragma GCC diagnostic ignored "-Winvalid-offsetof"

using rebar::settings::BlockReader;
using rebar::settings::BlockWriter;
using rebar::settings::CharacterCount;

namespace {
// Gives the bar settings their default steel names and moves the record to and from a stream.
// Writing and reading both run through the one fileFields template, with a BlockWriter or a
// BlockReader as its argument, so the two directions cannot differ in field order. The four
// strings are owned by the record and released in its destructor.
constexpr wchar_t kSteelName1[] = L"10 505";
constexpr wchar_t kSteelName2[] = L"S220";
constexpr wchar_t kSteelName3[] = L"BSt420";
// The counts leave out the terminating null but include the space, so "10 505" counts 6.
static_assert(CharacterCount(kSteelName1) == 6 && CharacterCount(kSteelName2) == 4 &&
              CharacterCount(kSteelName3) == 6);
}  // namespace

FQDataBar::FQDataBar() {
  // Checked at compile time: moving a member in the class without adapting this list stops the
  // build. Inside a member function the check may name members whatever their access.
  static_assert(rebar::settings::DeclaredInOrder(
      {FQ_OFFSET(FQDataBar, steelName1_), FQ_OFFSET(FQDataBar, steelName2_),
       FQ_OFFSET(FQDataBar, steelName3_), FQ_OFFSET(FQDataBar, field4_), FQ_OFFSET(FQDataBar, field5),
       FQ_OFFSET(FQDataBar, field6), FQ_OFFSET(FQDataBar, field7), FQ_OFFSET(FQDataBar, field8),
       FQ_OFFSET(FQDataBar, fields9to11), FQ_OFFSET(FQDataBar, field12), FQ_OFFSET(FQDataBar, field13),
       FQ_OFFSET(FQDataBar, field14), FQ_OFFSET(FQDataBar, fields15to23),
       FQ_OFFSET(FQDataBar, minSegmentLength), FQ_OFFSET(FQDataBar, minBarLength),
       FQ_OFFSET(FQDataBar, minLengthFactor), FQ_OFFSET(FQDataBar, maxBarLength),
       FQ_OFFSET(FQDataBar, fields28to39)}));
  setSteelName1(kSteelName1);
  setSteelName2(kSteelName2);
  setSteelName3(kSteelName3);
  setField4(L"");
}

FQDataBar::~FQDataBar() {
  // releaseString also nulls the slot, and freeing a null slot does nothing, so unset strings need
  // no test.
  releaseString(steelName1_);
  releaseString(steelName2_);
  releaseString(steelName3_);
  releaseString(field4_);
}

// The order of these calls is the stream layout; a changed order would misread records already
// stored.
template <class Block>
void FQDataBar::fileFields(Block& block) {
  block.string(steelName1_);
  block.string(steelName2_);
  block.string(steelName3_);
  block.string(field4_);
  block.value(field5);
  block.value(field6);
  block.value(field7);
  block.value(field8);
  block.value(fields9to11);
  block.value(field12);
  block.value(field13);
  block.value(field14);
  block.value(fields15to23);
  block.value(minSegmentLength);
  block.value(minBarLength);
  block.value(minLengthFactor);
  block.value(maxBarLength);
  block.value(fields28to39);
}

bool FQDataBar::write(FQFiler& filer) {
  BlockWriter block(filer, kVersion);
  fileFields(block);
  return true;
}

bool FQDataBar::read(FQFiler& filer) {
  BlockReader block(filer, *this);
  fileFields(block);
  return true;
}
