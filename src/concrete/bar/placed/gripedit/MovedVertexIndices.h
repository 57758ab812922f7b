// MovedVertexIndices: the vertices that the last grip move of a plain bar changed, as
// positions in its point list (arc middles counted), each once, in the order of their change.
// Emptied at the start of every grip move; the bar row reads it right after its base call.
#pragma once
#include "base/AcArray.h"
#include "base/AdeskTypes.h"

AcArray<Adesk::Int32>& MovedVertexIndices();
// Appends the position unless it is listed already.
void RecordMovedVertex(int position);
