// The description mask of FQDataBarDraw that each view class takes.
#include "common/settings/ViewClass.h"

#include "interfaces/settings/FQDataBarDraw.h"

namespace rebar::settings {

const wchar_t* DescriptionMask(const FQDataBarDraw& barDraw, std::int32_t viewClass, bool rowDescription) {
  switch (static_cast<ViewClass>(viewClass)) {
    case ViewClass::Perpendicular:
    case ViewClass::RowPerpendicular:
      return rowDescription ? barDraw.mask4() : barDraw.mask1();
    case ViewClass::Parallel:
    case ViewClass::RowParallel:
      return rowDescription ? barDraw.mask5() : barDraw.mask2();
    case ViewClass::General:
      // A general view has one mask for single cuts and rows alike.
      return barDraw.mask3();
  }
  return nullptr;
}

}  // namespace rebar::settings
