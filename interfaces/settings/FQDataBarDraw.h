// FQDataBarDraw: bar drawing and description settings: the description masks by view class,
// the display options of cut views, the defaults of bar-row dimensions and of the automatic
// descriptions.
#pragma once
#include <array>
#include <cstdint>

#include "interfaces/settings/FQData.h"

class FQDataBarDraw : public FQData {
 public:
  static constexpr std::int32_t kVersion = 2;
  // The version that added rowOptionA and rowOptionB.
  static constexpr std::uint32_t kRowOptionsVersion = 2;
  static constexpr int kMaskCount = 5;

  FQDataBarDraw();
  ~FQDataBarDraw() override;

  bool write(FQFiler& filer) override;
  bool read(FQFiler& filer) override;
  const wchar_t* className() const override { return L"FQDataBarDraw"; }

  // Description masks in the mask notation of the descriptions; a mask may hold a second row
  // after a backslash. mask1..mask3 by view class (1/4, 2/5, 3), mask4 and mask5 for row
  // descriptions (1/4, 2/5); see ViewClass.h. Null allowed.
  const wchar_t* mask1() const { return masks_[0]; }
  const wchar_t* mask2() const { return masks_[1]; }
  const wchar_t* mask3() const { return masks_[2]; }
  const wchar_t* mask4() const { return masks_[3]; }
  const wchar_t* mask5() const { return masks_[4]; }
  // Mask 1..kMaskCount; null for another number.
  const wchar_t* mask(int number) const;
  // Replaces mask 1..kMaskCount (the old one is released; null leaves no mask); another
  // number changes nothing.
  void setMask(int number, const wchar_t* text);

 private:
  std::array<wchar_t*, kMaskCount> masks_{};  // declared first: filed first

 public:
  std::int32_t cutViewFilter = 0;        // 1: such cut views also show suppressed bar cuts
  std::int32_t cutViewHideVertices = 0;  // 0: such cut views show vertices
  std::int32_t cutViewOption1 = 1;       // display options of cut views, taken in the
  std::int32_t cutViewOption2 = 0;       // order option4, option1, option2, option3
  std::int32_t cutViewOption3 = 0;
  std::int32_t cutViewOption4 = 1;
  std::array<bool, 5> fields12to16{true, true, true, true, true};  // carried for the settings module
  std::int32_t rowStyle = 0;             // row style code (0..11) of new bar-row dimensions
  std::int32_t firstMarkKind = 3;        // first mark kind of bar-row dimensions
  std::int32_t secondMarkKind = 4;       // second mark kind of bar-row dimensions
  std::int32_t everyBar = 0;             // 1 sets the every-bar flag of new bar-row dimensions
  std::int32_t textDirectionChoice = 0;  // 0: the jig's first text direction, else the second
  std::int32_t textMode = 1;             // 0 none, 1 length, 2 count x spacing, 3 both
  bool rowOptionA = false;               // copied into new bar-row dimensions (from version 2)
  bool rowOptionB = false;               // copied into new bar-row dimensions (from version 2)
  std::int32_t barPerpFlag = 0;          // automatic description of perpendicular bars
  bool barPerpSingle = false;            //   one description per bar of a bar-row cut
  std::int32_t rowPerpFlag = 0;          // the same for perpendicular rows
  bool rowPerpSingle = false;

 private:
  template <class Block>
  void fileFields(Block& block);
};
