// MoRcBarRowReference: the texts a row offers to description masks. The bar count, the spacing
// and the bars per unit length come from the sub-rows; the bar's own texts (position number,
// quantities, diameter, length) from the definition, as for a placed bar.
#include <algorithm>
#include <cstddef>
#include <cwchar>

#include "common/status/MaskCodes.h"
#include "common/units/UnitsAndInputs.h"
#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/bar/row/MoRcBarRowReference.h"

namespace {

// The codes the definition answers for the row, as for a placed bar.
bool IsDefinitionCode(int code) {
  switch (code) {
    case kMaskPosition:
    case kMaskQuantity:
    case kMaskSteel:
    case kMaskDiameter:
    case kMaskLength:
    case kMaskFormworkQuantity:
    case kMaskFormworkQuantityBare:
      return true;
    default:
      return false;
  }
}

// Room for the longest text formatted here: two "%f" numbers of the largest double (each
// about 320 characters) and the dash between them.
constexpr std::size_t kFormatRoom = 1024;

// A text formatted in full, before it is handed over.
struct FormattedText {
  wchar_t text[kFormatRoom] = {};
};

// Copies the text into the caller's buffer, cut to the capacity a description hands over
// (MoRcBarDefinition::kPropertyTextCapacity with the NUL).
void HandOver(wchar_t* buffer, const FormattedText& formatted) {
  const std::size_t length = std::min(std::wcslen(formatted.text), MoRcBarDefinition::kPropertyTextCapacity - 1);
  std::wmemcpy(buffer, formatted.text, length);
  buffer[length] = L'\0';
}

}  // namespace

int MoRcBarRowReference::getPropertyText(int maskCode, wchar_t** text) {
  if (IsDefinitionCode(maskCode)) return MoRcBarReference::getPropertyText(maskCode, text);
  if (maskCode != kMaskCount && maskCode != kMaskSpacing && maskCode != kMaskBarsPerLength) {
    return Acad::eInvalidInput;
  }
  wchar_t* buffer = text != nullptr ? *text : nullptr;
  if (buffer == nullptr) return Acad::eInvalidInput;
  assertReadEnabled();

  // The sub-rows as (n, s) pairs; a lone value at the end is no sub-row.
  const int values = subRows_ != nullptr ? subRows_->length() - subRows_->length() % 2 : 0;
  switch (maskCode) {
    case kMaskCount: {
      int bars = 1;
      for (int i = 0; i < values; i += 2) bars += static_cast<int>(subRows_->at(i));
      FormattedText formatted;
      std::swprintf(formatted.text, kFormatRoom, L"%d", bars);
      HandOver(buffer, formatted);
      return Acad::eOk;
    }
    case kMaskSpacing: {  // the smallest spacing, or the smallest and largest
      // A row without sub-rows has no spacing to show.
      if (values == 0) return Acad::eInvalidInput;
      double smallest = subRows_->at(1);
      double largest = smallest;
      for (int i = 3; i < values; i += 2) {
        smallest = std::min(smallest, subRows_->at(i));
        largest = std::max(largest, subRows_->at(i));
      }
      const double unitFactor = UnitsAndInputs().unitFactor();
      FormattedText formatted;
      if (smallest == largest) {
        std::swprintf(formatted.text, kFormatRoom, L"%f", smallest / unitFactor);
      } else {
        std::swprintf(formatted.text, kFormatRoom, L"%f-%f", smallest / unitFactor, largest / unitFactor);
      }
      HandOver(buffer, formatted);
      return Acad::eOk;
    }
    default: {  // kMaskBarsPerLength
      // The mean spacing weighed by the interval counts.
      double intervals = 0.0;
      double covered = 0.0;
      for (int i = 0; i < values; i += 2) {
        intervals += subRows_->at(i);
        covered += subRows_->at(i) * subRows_->at(i + 1);
      }
      if (!(covered > 0.0)) return Acad::eInvalidInput;
      const double meanSpacing = covered / intervals;
      FormattedText formatted;
      std::swprintf(formatted.text, kFormatRoom, L"%.2f", UnitsAndInputs().unitFactor() / meanSpacing);
      HandOver(buffer, formatted);
      return Acad::eOk;
    }
  }
}
