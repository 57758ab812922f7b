// What the mask language asks of the description that shows a text. Until the description
// classes hold their leaders, run values and choice of runs, every description answers as no
// description does: nothing described, no runs, no run values, no count code.
#include "description/entities/MaskDescriptionQueries.h"

#include "description/entities/MoShBarDescription.h"

DescribedBarsOfDescription DescribedBarsOf(MoShDescription* description) {
  static_cast<void>(description);
  return DescribedBarsOfDescription();
}

bool DescriptionCountsAsRuns(const MoShDescription* description) {
  static_cast<void>(description);
  return false;
}

std::optional<DescribedRun> DescribedRunOf(const MoShDescription* description) {
  static_cast<void>(description);
  return std::nullopt;
}

bool DescriptionHasBarCountCode(const MoShDescription* description) {
  static_cast<void>(description);
  return false;
}

bool IsBarDescription(const MoShDescription* description) { return MoShBarDescription::cast(description) != nullptr; }
