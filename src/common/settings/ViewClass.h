// View classes that the description functions give a picked bar cut, by its orientation to
// the cut plane, and the description mask of FQDataBarDraw each of them takes.
#pragma once
#include <cstdint>

class FQDataBarDraw;

namespace rebar::settings {

enum class ViewClass : std::int32_t {
  Perpendicular = 1,     // bar cut seen perpendicular to the cut plane
  Parallel = 2,          // bar cut seen parallel to it
  General = 3,           // any other direction
  RowPerpendicular = 4,  // bar-row cut seen perpendicular
  RowParallel = 5,       // bar-row cut seen parallel
};

// The mask for a view class: mask1 for 1 and 4, mask2 for 2 and 5, mask3 for 3; for a row
// description mask4 for 1 and 4, mask5 for 2 and 5 and mask3 for 3. Null for an unknown view
// class and where the mask itself is null.
const wchar_t* DescriptionMask(const FQDataBarDraw& barDraw, std::int32_t viewClass, bool rowDescription);

}  // namespace rebar::settings
