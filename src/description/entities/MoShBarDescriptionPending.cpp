// MoShBarDescription: the layers.
#include "db/AcDbExtents.h"
#include "db/entities/AcDbText.h"
#include "description/entities/MoShBarDescription.h"
#include "description/entities/MoShBarDescriptionPlain.h"
#include "interfaces/settings/FQDataItemingBar.h"

// ---- the link protocol and the description base ----

// ---- own operations ----

// The bubble layer is the entity's own as well (a plain description's is its label-text layer).
void MoShBarDescription::setLayers(const AcDbObjectId* bubble, const AcDbObjectId* leader,
                                   const AcDbObjectId* maskText, const AcDbObjectId* labelText) {
  assertWriteEnabled();
  if (bubble != nullptr) {
    bubbleLayerId_ = *bubble;
    static_cast<void>(setLayer(*bubble, true, false));
  }
  if (leader != nullptr) leaderLayerId_ = *leader;
  if (maskText != nullptr) maskTextLayerId_ = *maskText;
  if (labelText != nullptr) {
    labelTextLayerId_ = *labelText;
    if (isKindOf(MoShBarDescriptionPlain::desc())) static_cast<void>(setLayer(*labelText, true, false));
  }
}

