// AutoDescParams: the parameter block of the automatic description, which the application
// MoShDescription.arx keeps in the command's stack frame and hands by pointer to the dialog
// library's AutoDescDialog and back through GetNumbersForDialog. Both sides read it at these
// byte offsets (56 bytes, no text fields); the block starts with every field zero and no
// scheme settings.
#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>

struct SchemeCutParams;

struct AutoDescParams {
  // The categories of the picked bar cuts that get descriptions (the dialog's choice).
  bool BarPerp = false;    // 1: single cuts of view class 1
  bool BarPara = false;    // 2: single cuts of view class 2
  bool BarArb = false;     // 3: single cuts of view class 3 (general position)
  bool RowPerp = false;    // 4: row cuts of view class 4
  bool RowPara = false;    // 5: row cuts of view class 5
  bool Category6 = false;  // 6: never chosen by this system
  // The counts GetNumbersForDialog fills for the dialog.
  std::int32_t BarCount = 0;    // cuts in the chosen categories 1-5
  std::int32_t BarCount6 = 0;   // cuts in category 6 when it is chosen, else 0
  std::int32_t ItemCount = 0;   // distinct position numbers over the chosen categories 1-5
  std::int32_t ItemCount6 = 0;  // distinct position numbers of category 6 when chosen, else 0
  // The layout's options.
  std::int32_t MinBars = 0;                    // fewest bars of a straight run described as a row
  double Angle = 0.0;                          // direction of the description texts, radians
  ::SchemeCutParams* SchemeCutParams = nullptr;  // the bar-scheme settings the command read
  bool DroopBar = false;                       // fold the bar schemes into the cut
  bool DroopStyle = false;                     // the current row style is 8 (folding possible)
};

static_assert(std::is_standard_layout_v<AutoDescParams>);
static_assert(sizeof(bool) == 1 && sizeof(void*) == 8 && sizeof(double) == 8);
static_assert(offsetof(AutoDescParams, BarPerp) == 0);
static_assert(offsetof(AutoDescParams, BarPara) == 1);
static_assert(offsetof(AutoDescParams, BarArb) == 2);
static_assert(offsetof(AutoDescParams, RowPerp) == 3);
static_assert(offsetof(AutoDescParams, RowPara) == 4);
static_assert(offsetof(AutoDescParams, Category6) == 5);
static_assert(offsetof(AutoDescParams, BarCount) == 8);
static_assert(offsetof(AutoDescParams, BarCount6) == 12);
static_assert(offsetof(AutoDescParams, ItemCount) == 16);
static_assert(offsetof(AutoDescParams, ItemCount6) == 20);
static_assert(offsetof(AutoDescParams, MinBars) == 24);
static_assert(offsetof(AutoDescParams, Angle) == 32);
static_assert(offsetof(AutoDescParams, SchemeCutParams) == 40);
static_assert(offsetof(AutoDescParams, DroopBar) == 48);
static_assert(offsetof(AutoDescParams, DroopStyle) == 49);
static_assert(sizeof(AutoDescParams) == 56);
