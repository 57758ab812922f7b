// MovedVertexIndices: the process-wide list and its reset.
#include "concrete/bar/placed/gripedit/MovedVertexIndices.h"

#include "common/state/ProcessState.h"

namespace {

// Keeps one list for the whole process and hands it out by reference, so callers can empty or
// change it directly; only RecordMovedVertex checks for duplicates.
AcArray<Adesk::Int32> gMoved;

void ResetMovedVertexIndices() { gMoved.setLogicalLength(0); }

const ProcessStateRegistration kMovedVertexIndicesReset("MovedVertexIndices", &ResetMovedVertexIndices);

}  // namespace

AcArray<Adesk::Int32>& MovedVertexIndices() { return gMoved; }

void RecordMovedVertex(int position) {
  if (!gMoved.contains(position)) gMoved.append(position);
}
