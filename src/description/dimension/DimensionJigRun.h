// The drag of a dimension jig, shared by the row and the arc dimension's jigs: the jig's
// parameters applied and the dialog's keyword set, it drags until the user picks (the dimension,
// given its layer, is appended: eOk and its id) or ends the drag otherwise (180: nothing
// appended). The keyword opens the row-description settings dialog of the dialog library and the
// drag goes on (DialogKeywordJig). A dimension not appended is deleted on every path.
#pragma once
#include "base/AcDbObjectId.h"
#include "common/status/Status.h"
#include "description/support/DialogKeywordJig.h"

// The drag ended without a pick (cancelled, Enter or other input): nothing was made.
constexpr Acad::ErrorStatus kRowJigCancelled = status::kDragEnded;

template <class Jig>
Acad::ErrorStatus RunDimensionJig(Jig& jig, AcDbObjectId& id) {
  id = AcDbObjectId::kNull;
  jig.applyParameters();
  jig.keywords_ = DialogKeywordJig::kDialogKeyword;
  Acad::ErrorStatus result = kRowJigCancelled;
  if (jig.dimension_ != nullptr &&
      jig.dragThroughKeyword(DialogKeywordJig::OtherInput::kEndsTheDrag) == AcEdJig::kNormal) {
    jig.setLayerOnDimension();
    id = jig.append();
    // The drawing owns the dimension from the append on.
    if (!id.isNull()) {
      jig.dimension_ = nullptr;
      result = Acad::eOk;
    }
  }
  delete jig.dimension_;
  jig.dimension_ = nullptr;
  return result;
}
