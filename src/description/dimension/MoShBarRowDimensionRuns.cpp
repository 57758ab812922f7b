// MoShBarRowDimension: the runs of its positions (the run index list). Until they are built
// the dimension has no runs: the lists stay empty and one description is not asked for.
#include "description/dimension/MoShBarRowDimension.h"

void MoShBarRowDimension::positionIndices(AcArray<Adesk::Int32>& list, bool) { list.setLogicalLength(0); }

bool MoShBarRowDimension::collectRuns(AcArray<Adesk::Int32>& list, AcGeDoubleArray*, bool, bool) {
  list.setLogicalLength(0);
  return false;
}

bool MoShBarRowDimension::needsSingleDescription() const { return false; }
