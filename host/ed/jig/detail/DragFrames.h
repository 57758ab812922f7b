// Drawing a drag frame: entities drawn through a recording context with isDragging() true,
// optionally under a model transform (command drags show the selection where it would go).
#pragma once
#include <vector>

#include "base/AcDbObjectId.h"
#include "ed/jig/JigHost.h"
#include "ge/AcGeMatrix3d.h"

class AcDbEntity;

namespace cadhost::ed::jig::detail {

// Draws the entities (not resident, or open for read by the caller) into one frame.
std::vector<cadhost::gi::RecordedPrimitive> drawFrame(const std::vector<const AcDbEntity*>& entities,
                                                      const AcGeMatrix3d& transform = AcGeMatrix3d::kIdentity);
// Opens each id for read, draws it and closes it.
std::vector<cadhost::gi::RecordedPrimitive> drawFrame(const AcDbObjectIdArray& ids, const AcGeMatrix3d& transform);

void addDragRecord(DragRecord record);

}  // namespace cadhost::ed::jig::detail
