// The row's definition opened for read with its shape as stored, for the operations that
// place the shape's vertices themselves; a failure shows the row's warning box.
#pragma once
#include "base/AcadErrorStatus.h"
#include "common/database/OpenedObject.h"
#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/bar/MoRcBarVertexArray.h"

class MoRcBarRowReference;

namespace row_shape {

// Opens the row's definition for read into `definition` and appends copies of its shape
// vertices (MoRcBarReference::getShapeVertices, not scaled) to `vertices`. When the definition
// does not open or has no vertices, the warning box shows the status's text with `line` of the
// row's source and the class name as caption, and the status is answered.
Acad::ErrorStatus OpenShapeOrShowBox(const MoRcBarRowReference& row, OpenedObject<MoRcBarDefinition>& definition,
                                     MoRcBarVertexArray& vertices, int line);

}  // namespace row_shape
