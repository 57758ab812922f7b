// What the mask language asks of the description that shows a text: its own operations, asked
// of a bar description where only a bar description has them.
#include "description/entities/MaskDescriptionQueries.h"

#include "description/entities/MaskLanguage.h"
#include "description/entities/MoShBarDescription.h"

DescribedBarsOfDescription DescribedBarsOf(MoShDescription* description) {
  DescribedBarsOfDescription described;
  if (description == nullptr) return described;
  description->describedObjectIds(described.ids, /*resolve=*/true);
  // An erased object is counted as the drawing saved and opened again counts it: as no object.
  for (AcDbObjectId& id : described.ids) {
    if (id.isErased()) id = AcDbObjectId();
  }
  description->leaderBarIndices(described.barIndices);
  if (const MoShBarDescription* bar = MoShBarDescription::cast(description)) {
    AcGePoint3dArray ends;
    bar->leaderEndPoints(ends);
    described.distinctEndPoints = DedupePoints(ends);
  }
  return described;
}

bool DescriptionCountsAsRuns(const MoShDescription* description) {
  const MoShBarDescription* bar = MoShBarDescription::cast(description);
  return bar != nullptr && bar->countsAsRuns();
}

std::optional<DescribedRun> DescribedRunOf(const MoShDescription* description) {
  const MoShBarDescription* bar = MoShBarDescription::cast(description);
  Adesk::Int32 first = 0;
  Adesk::Int32 last = 0;
  if (bar == nullptr || !bar->xrecordValues(first, last)) return std::nullopt;
  return DescribedRun{first, last};
}

bool DescriptionHasBarCountCode(const MoShDescription* description) {
  const MoShBarDescription* bar = MoShBarDescription::cast(description);
  return bar != nullptr && bar->hasBarCountCode();
}

bool IsBarDescription(const MoShDescription* description) { return MoShBarDescription::cast(description) != nullptr; }
