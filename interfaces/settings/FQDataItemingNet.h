// FQDataItemingNet: the description style with a rectangular bubble around the position
// number.
#pragma once
#include <cstdint>

#include "interfaces/settings/FQDataIteming.h"

class FQDataItemingNet : public FQDataIteming {
 public:
  static constexpr std::int32_t kVersion = 1;

  FQDataItemingNet();

  // Stream: the complete FQDataIteming block, then marker, version and the fields below.
  bool write(FQFiler& filer) override;
  bool read(FQFiler& filer) override;
  const wchar_t* className() const override { return L"FQDataItemingNet"; }

  bool autoBoxWidth = false;  // the width follows the text; when false it is boxWidth
  bool sizeByFactor = true;   // height is bubbleFactor x number height; when false boxHeight
  double boxWidth = 0.0075;   // fixed width (halved, converted as a text size)
  double bubbleFactor = 1.5;  // size as a multiple of numberTextHeight
  double boxHeight = 0.01;    // fixed height (halved, converted as a text size)

 private:
  template <class Block>
  void fileFields(Block& block);
};
