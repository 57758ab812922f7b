// The mask language: a description's text rows are masks (MaskCodes.h) expanded against one
// described object at a time. Each code asks the object, and failing that the description,
// for its value text (MoFqEntity::getPropertyText into a buffer of 500 characters); numbers are
// formatted by the code's unit digit and the drawing's unit settings. A label of several bar
// cuts and the editable mask items build on it (LabelOfSeveralCuts.cpp).
#pragma once
#include <cstddef>
#include <string>

#include "base/AcArray.h"
#include "base/AcDbObjectId.h"
#include "description/parts/MaskCodes.h"
#include "description/parts/MaskItem.h"
#include "ge/AcGePoint3d.h"

class AcDbObject;
class MoRcBarCut;
class MoShDescription;

// Characters of the buffer a value text is built in, its closing NUL included; a longer
// value is cut.
inline constexpr std::size_t kMaskValueCapacity = 500;

// One code whose value was written into an expansion: where the value stands in the text.
struct MaskCodeSpan {
  Adesk::Int32 code = 0;
  Adesk::Int32 digit = 0;  // the unit digit, 0 for a code without one
  std::size_t start = 0;   // index of the value's first character
  std::size_t end = 0;     // index of its last character (start + length - 1)
};
using MaskCodeSpans = AcArray<MaskCodeSpan>;

// ---- numbers (MaskNumbers.cpp) ----

// How the drawing's units are set up for lengths: kind 0 for a unit scale of exactly 1, 1 for
// exactly 1000, 2 for any other; the decimals base is the units' decimal places.
struct MaskUnits {
  int kind = 0;
  int decimals = 0;
};
// The current drawing's, through a units facade made without a settings record.
MaskUnits CurrentMaskUnits();
int UnitKindOfScale(double unitScale);

// Converts a length in metres by the unit digit (1 millimetres, 2 metres, 3 inches, 4
// centimetres; another digit leaves it) and answers it. With a text, writes it with the
// decimals the digit, the unit kind and the decimals base give, "." as the decimal point
// whatever the locale, trailing zeros and a trailing point removed; a converted value beyond
// 1e10 in magnitude (or not finite) is written as 0.
double ConvertLength(double value, int digit, int unitKind, int decimals, std::wstring* text = nullptr);

// Formats a value text in place for its code: a range "a-b" (a "-" after the first
// character) formats each side's first word and keeps one of them when they agree; lengths
// (codes 3, 7, 8) through ConvertLength; bars per unit length (4) without trailing zeros;
// quantities (5, 10, 11) rounded up past 1e-6 to a whole number; other codes unchanged. An
// empty length or quantity becomes 0.
void FormatCodeValue(std::wstring& text, int code, int digit, int unitKind, int decimals);

// The number at the start of a value text (leading blanks passed over), read with "." as the
// point; 0 when it holds none.
double ReadMaskNumber(const std::wstring& text);
// The number written with that many decimals and "." as the point.
std::wstring MaskNumberText(double value, int decimals);

// ---- expansion (MaskLanguage.cpp) ----

// Appends the expansion of the mask for the open object to `output`. `description` (may be
// null) shows the text; `spans` (may be null) receives one span per value written;
// `prefixOnlyWithCounts` lets a bar-row dimension put its count prefix only before a mask
// with "&B" or "&F". A code without a value shows "?".
void ExpandMask(const wchar_t* mask, OwnedText& output, AcDbObject* object, MoShDescription* description,
                MaskCodeSpans* spans, bool prefixOnlyWithCounts);
// The same for the object behind the id, opened for read (erased ones too) or, when that
// fails, for notify. A null mask does nothing; a null id or an object that cannot be opened
// leaves a copy of the mask itself in `output`.
void ExpandMaskForObject(const wchar_t* mask, OwnedText& output, AcDbObjectId objectId,
                         MoShDescription* description, MaskCodeSpans* spans, bool prefixOnlyWithCounts);

// "&N" of a bar cut from the per-cut counts of the bars a description stands for. As runs:
// equal neighbours as "<how many>x<count>", single counts as they are, joined by "+" ("?" for
// none). Otherwise: n equal counts above 0 as "n" followed by "x<count>" when the count is
// above 1 (the count itself for one cut); differing counts or zeros as their sum; no counts as
// the common count.
std::wstring DescribedBarsCountText(const AcArray<int>& perCutCounts, unsigned commonCount, bool runs);

// The position number of the bar cut's definition (the base definition's for a definition of
// variable length) into `text`: 0; 2 when a definition cannot be opened.
int PositionNumberOfCut(MoRcBarCut& cut, std::wstring& text);

// Removes every point closer than 1e-5 to an earlier one; the count left.
int DedupePoints(AcGePoint3dArray& points);

// ---- labels of several cuts and mask items (LabelOfSeveralCuts.cpp) ----

// The label of the bar cuts for the mask: the cuts sorted into groups of equal bars (by text
// when the mask holds "&A", "&T" or "&L", else by diameter and name), the mask expanded once
// per group with the group's summed count and bars per unit length in place, the groups
// joined by " + ". Nothing (the output as it was) for no ids or an empty mask; an id that is
// not a bar cut leaves no output at all; a definition that cannot be opened ends the label
// with the groups made so far.
void makeString(const wchar_t* mask, OwnedText& output, const AcDbObjectIdArray& ids, MoShDescription* description);

// Appends one item per code of the mask evaluated for the open object (the diameter sign with
// the value "@"; literal text and other code-0 texts give none); with onlyMissing only the
// codes without a value.
void ListMaskItems(bool onlyMissing, const wchar_t* mask, MaskItemList& items, AcDbObject* object,
                   MoShDescription* description);
// The same for the object behind the id, opened for read (erased ones too); nothing for a null
// mask or id, or an object that cannot be opened.
void ListMaskItemsForObject(bool onlyMissing, const wchar_t* mask, MaskItemList& items, AcDbObjectId objectId,
                            MoShDescription* description);

// The name of the code for the user: the resource string 6300-6310 ("MoRcConcrete.fqr",
// loaded and freed around the call); empty when it cannot be loaded.
std::wstring MaskCodeLabel(int code);
