// A new bar-row dimension registered with its cuts.
#include "description/commands/rowdimension/AttachRowDimension.h"

#include "common/database/OpenedObject.h"
#include "common/errors/AssertionBox.h"
#include "description/dimension/MoShBarRowDimension.h"

namespace {

// Where the failure is reported: the source of the description drags.
constexpr const wchar_t* kSourcePath = L"DragBubble";

}  // namespace

Acad::ErrorStatus AttachRowDimension(AcDbObjectId dimensionId) {
  OpenedObject<MoShBarRowDimension> dimension(dimensionId, AcDb::kForRead);
  if (!dimension) {
    FQ_ASSERTION_BOX(L"Cannot open MoRcBarRowDimension", kSourcePath, kSourcePath);
    return dimension.status();
  }
  dimension->attachToCuts();
  return Acad::eOk;
}
