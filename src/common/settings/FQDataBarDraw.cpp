// FQDataBarDraw: defaults (the masks in the descriptions' mask notation) and the stream
// form; rowOptionA and rowOptionB came with version 2.
#include "interfaces/settings/FQDataBarDraw.h"

#include "common/settings/RecordBlock.h"

#pragma GCC diagnostic ignored "-Winvalid-offsetof"

using rebar::settings::BlockReader;
using rebar::settings::BlockWriter;
using rebar::settings::CharacterCount;

namespace {
// "&N" count, "&P" diameter sign, "&S" steel, "&D1" diameter, "&B" bars described, "&A1"
// spacing; U+00E1 between diameter and spacing reads "at".
constexpr wchar_t kDefaultMask2[] = L"&N&P&S&D1";
constexpr wchar_t kDefaultMask4[] = L"&B&P&S&D1 \u00e1 &A1 mm";
// Differs from mask 4 only in its first code, "&N" in place of "&B".
constexpr wchar_t kDefaultMask5[] = L"&N&P&S&D1 \u00e1 &A1 mm";
static_assert(CharacterCount(kDefaultMask2) == 9);
// The four codes fill positions 0 to 8 and a space position 9, so the accented letter must be at
// 10. Checking its value as well catches a source file read in the wrong encoding.
static_assert(CharacterCount(kDefaultMask4) == 18 && kDefaultMask4[10] == 0x00E1);
static_assert(CharacterCount(kDefaultMask5) == 18 && kDefaultMask5[10] == 0x00E1);
}  // namespace

FQDataBarDraw::FQDataBarDraw() {
  // Fails the build when the declaration order of the members no longer matches this list, which
  // runs in the same order as fileFields.
  static_assert(rebar::settings::DeclaredInOrder(
      {FQ_OFFSET(FQDataBarDraw, masks_), FQ_OFFSET(FQDataBarDraw, cutViewFilter),
       FQ_OFFSET(FQDataBarDraw, cutViewHideVertices), FQ_OFFSET(FQDataBarDraw, cutViewOption1),
       FQ_OFFSET(FQDataBarDraw, cutViewOption2), FQ_OFFSET(FQDataBarDraw, cutViewOption3),
       FQ_OFFSET(FQDataBarDraw, cutViewOption4), FQ_OFFSET(FQDataBarDraw, fields12to16),
       FQ_OFFSET(FQDataBarDraw, rowStyle), FQ_OFFSET(FQDataBarDraw, firstMarkKind),
       FQ_OFFSET(FQDataBarDraw, secondMarkKind), FQ_OFFSET(FQDataBarDraw, everyBar),
       FQ_OFFSET(FQDataBarDraw, textDirectionChoice), FQ_OFFSET(FQDataBarDraw, textMode),
       FQ_OFFSET(FQDataBarDraw, rowOptionA), FQ_OFFSET(FQDataBarDraw, rowOptionB),
       FQ_OFFSET(FQDataBarDraw, barPerpFlag), FQ_OFFSET(FQDataBarDraw, barPerpSingle),
       FQ_OFFSET(FQDataBarDraw, rowPerpFlag), FQ_OFFSET(FQDataBarDraw, rowPerpSingle)}));
  // The group is passed to the block as one value, so its size must stay at one byte per Boolean.
  static_assert(sizeof(fields12to16) == 5, "five Booleans of one byte");
  // setMask releases what a slot holds before it copies, so the slots must already be null when
  // this body starts.
  setMask(1, L"");
  setMask(2, kDefaultMask2);
  setMask(3, L"");
  setMask(4, kDefaultMask4);
  setMask(5, kDefaultMask5);
}

FQDataBarDraw::~FQDataBarDraw() {
  // The loop variable is a reference to the slot itself, because releaseString sets it to null
  // after freeing.
  for (wchar_t*& mask : masks_) releaseString(mask);
}

// Numbers run from 1 to kMaskCount, so mask(2) reads masks_[1]; any other number gives null. The
// record keeps ownership of the text, and the pointer is good only until that mask is set again or
// the record is destroyed.
const wchar_t* FQDataBarDraw::mask(int number) const {
  if (number < 1 || number > kMaskCount) return nullptr;
  return masks_[static_cast<std::size_t>(number - 1)];
}

// Stores a copy, so the caller keeps its own text; a null text leaves the slot null, and a number
// out of range changes nothing.
void FQDataBarDraw::setMask(int number, const wchar_t* text) {
  if (number < 1 || number > kMaskCount) return;
  replaceString(masks_[static_cast<std::size_t>(number - 1)], text);
}

// Shared by write and read, so a field added here is handled in both directions at once. The masks
// go first, in the order of their numbers.
template <class Block>
void FQDataBarDraw::fileFields(Block& block) {
  for (wchar_t*& mask : masks_) block.string(mask);
  block.value(cutViewFilter);
  block.value(cutViewHideVertices);
  block.value(cutViewOption1);
  block.value(cutViewOption2);
  block.value(cutViewOption3);
  block.value(cutViewOption4);
  block.value(fields12to16);
  block.value(rowStyle);
  block.value(firstMarkKind);
  block.value(secondMarkKind);
  block.value(everyBar);
  block.value(textDirectionChoice);
  block.value(textMode);
  // The two row options stand in the middle of the sequence, so they carry the version they came
  // with; a version 1 record goes from textMode straight to barPerpFlag.
  block.value(rowOptionA, kRowOptionsVersion);
  block.value(rowOptionB, kRowOptionsVersion);
  block.value(barPerpFlag);
  block.value(barPerpSingle);
  block.value(rowPerpFlag);
  block.value(rowPerpSingle);
}

bool FQDataBarDraw::write(FQFiler& filer) {
  BlockWriter block(filer, kVersion);
  fileFields(block);
  return true;
}

bool FQDataBarDraw::read(FQFiler& filer) {
  BlockReader block(filer, *this);
  fileFields(block);
  return true;
}
