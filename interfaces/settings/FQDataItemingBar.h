// FQDataItemingBar: the description style with a circular bubble around the position number.
#pragma once
#include <cstdint>

#include "interfaces/settings/FQDataIteming.h"

class FQDataItemingBar : public FQDataIteming {
 public:
  static constexpr std::int32_t kVersion = 1;
  // bubbleSizeMode value that gives the bubble the fixed diameter bubbleDiameter.
  static constexpr std::int32_t kFixedBubbleDiameter = 1;

  FQDataItemingBar();

  // Stream: the complete FQDataIteming block, then marker, version and the fields below.
  bool write(FQFiler& filer) override;
  bool read(FQFiler& filer) override;
  const wchar_t* className() const override { return L"FQDataItemingBar"; }

  std::int32_t bubbleSizeMode = 0;  // 1: fixed diameter; otherwise bubbleFactor x number height
  double bubbleFactor = 1.5;        // bubble size as a multiple of numberTextHeight
  double bubbleDiameter = 0.01;     // fixed diameter (halved to the radius, a text size)

 private:
  template <class Block>
  void fileFields(Block& block);
};
