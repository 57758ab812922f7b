// What the mask language asks of the description that shows a text: the objects it describes
// with the bar index of each leader and its distinct leader end points (for counting bars),
// whether it writes counts as runs, the run of a bar-row dimension it labels and whether its
// label counts bars. A null description answers as no description.
#pragma once
#include <optional>

#include "base/AcArray.h"
#include "base/AcDbObjectId.h"

class MoShDescription;

struct DescribedBarsOfDescription {
  AcDbObjectIdArray ids;       // the described objects, resolved
  AcArray<int> barIndices;     // the bar index of every leader
  int distinctEndPoints = 0;   // of a bar description's leaders, points within 1e-5 taken once
};
DescribedBarsOfDescription DescribedBarsOf(MoShDescription* description);

// A bar description's own choice of writing counts of several cuts as runs.
bool DescriptionCountsAsRuns(const MoShDescription* description);

// The first and last position index of the dimension run a bar description labels, when it
// carries them.
struct DescribedRun {
  int first = 0;
  int last = 0;
};
std::optional<DescribedRun> DescribedRunOf(const MoShDescription* description);

// Whether the bar description's label counts bars.
bool DescriptionHasBarCountCode(const MoShDescription* description);

// Whether the description is a bar description (the answers above need one).
bool IsBarDescription(const MoShDescription* description);
