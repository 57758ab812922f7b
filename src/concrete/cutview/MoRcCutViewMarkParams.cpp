// MoRcCutViewMark: its look taken from the cut-view parameter block.
#include "concrete/cutview/CutViewParams.h"
#include "concrete/cutview/MoRcCutViewMark.h"

void MoRcCutViewMark::applyParameters(const CutViewParams& params) {
  assertWriteEnabled();
  setDisplayFlags(params.markShown != 0, params.markShowArrows != 0, params.markShowTexts != 0);
  wholeLine_ = params.markWholeLine != 0 ? 1 : 0;
  linetypeName_ = ParamsText(params.markLinetype);
  const std::wstring layerName = ParamsText(params.markLayer);
  setLayerName(layerName.c_str());
  lineWidth_ = params.markLineWidth;
  endPieceLength_ = params.markEndPieceLength;
  arrowSize_ = params.markArrowSize;
  textOrientation_ = params.markTextOrientation;
  textStyleName_ = ParamsText(params.markTextStyleName);
  textHeight_ = params.markTextHeight;
  textWidthFactor_ = params.markTextWidthFactor;
  // The arrow kind is the commands' choice of the moment, not the edited block's.
  if (const CutViewParams* options = CutViewOptionParams()) arrowKind_ = options->markArrowKind;
  resolveLinetypes();
  computeGeometry(true);
}
