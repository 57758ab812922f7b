// MoShBarRowDimension: its parameters taken from the current settings (the bar-drawing record
// and the dimensioning part of the concrete settings) and stored back into them as the new
// defaults. Lengths are paper sizes in the settings and drawing sizes in the dimension: they
// pass through the text-size conversions of the current units.
#include <cmath>

#include "common/database/OpenedObject.h"
#include "common/units/SettingsAccess.h"
#include "common/units/UnitsAndInputs.h"
#include "db/AcDbTextStyleTable.h"
#include "description/dimension/MoShBarRowDimension.h"
#include "description/support/DescriptionSupport.h"
#include "interfaces/settings/FQDataBarDraw.h"
#include "interfaces/settings/FQDataConcrete.h"

namespace {

// The row styles that never dimension every bar.
bool StyleWithoutEveryBar(Adesk::Int32 rowStyle) { return rowStyle == 8 || rowStyle == 9; }

// A paper size of the settings as a drawing size; a value that does not convert to a finite
// number leaves the member as it was.
void LoadTextSize(UnitsAndInputs& units, double paperSize, double& member) {
  double value = paperSize;
  if (units.textSizeForLoadingAcad(&value) && std::isfinite(value)) member = value;
}

// A drawing size of the dimension as a paper size of the settings; one that does not convert
// to a finite number leaves the settings' value.
void SaveTextSize(UnitsAndInputs& units, double drawingSize, double& field) {
  double value = drawingSize;
  if (units.textSizeForSavingAcad(nullptr, &value) && std::isfinite(value)) field = value;
}

}  // namespace

void MoShBarRowDimension::loadDefaults() {
  const FQDataBarDraw* barDraw = CurrentDataBarDraw();
  const FQDataConcrete* concrete = CurrentDataConcrete();
  // The dimensioning option is taken even without a bar-drawing record.
  if (concrete != nullptr) concreteOption_ = concrete->concreteDim.concreteOption;
  if (barDraw == nullptr) return;
  UnitsAndInputs units;
  endMarkKind_ = barDraw->firstMarkKind;
  innerMarkKind_ = barDraw->secondMarkKind;
  textMode_ = barDraw->textMode;
  rowStyle_ = barDraw->rowStyle;
  textFollowsLine_ = barDraw->textDirectionChoice == 0;
  everyBar_ = barDraw->everyBar == 1;
  if (concrete != nullptr) {
    const FQDataConcreteDim& dim = concrete->concreteDim;
    LoadTextSize(units, dim.textHeight, textHeight_);
    if (std::isfinite(dim.widthFactor)) widthFactor_ = dim.widthFactor;
    textAbove_ = dim.textSide;
    LoadTextSize(units, dim.textOffset, textOffset_);
    LoadTextSize(units, dim.markSize, markSize_);
    LoadTextSize(units, dim.dimensionDistance1, extLineBelow_);
    LoadTextSize(units, dim.dimensionDistance2, extLineBeyond_);
    LoadTextSize(units, dim.dimensionDistance3, extLineGap_);
  }
  if (StyleWithoutEveryBar(rowStyle_)) everyBar_ = false;
  if (concrete != nullptr) {
    const FQDataConcreteDim& dim = concrete->concreteDim;
    lineDescValue1_ = dim.lineDescriptionValue1;
    lineDescValue2_ = dim.lineDescriptionValue2;
    lineDescValue3_ = dim.lineDescriptionValue3;
    lineDescValue4_ = dim.lineDescriptionValue4;
    AcDbObjectId styleId;
    if (FindTextStyle(dim.textStyle() != nullptr ? dim.textStyle() : L"", styleId)) textStyleId_ = styleId;
  }
  rowDrawFlag1_ = barDraw->rowOptionA;
  rowDrawFlag2_ = barDraw->rowOptionB;
}

void MoShBarRowDimension::storeAsDefaults() {
  UnitsAndInputs units;
  FQDataConcrete record;
  LoadConcreteSettings(&record);
  FQDataBarDraw& barDraw = record.barDraw;
  barDraw.firstMarkKind = endMarkKind_;
  barDraw.secondMarkKind = innerMarkKind_;
  barDraw.textMode = textMode_;
  barDraw.rowStyle = rowStyle_;
  barDraw.textDirectionChoice = textFollowsLine_ ? 0 : 1;
  barDraw.everyBar = everyBar_ ? 1 : 0;
  FQDataConcreteDim& dim = record.concreteDim;
  SaveTextSize(units, textHeight_, dim.textHeight);
  SaveTextSize(units, textOffset_, dim.textOffset);
  SaveTextSize(units, markSize_, dim.markSize);
  SaveTextSize(units, extLineBelow_, dim.dimensionDistance1);
  SaveTextSize(units, extLineBeyond_, dim.dimensionDistance2);
  SaveTextSize(units, extLineGap_, dim.dimensionDistance3);
  dim.widthFactor = widthFactor_;
  dim.textSide = textAbove_;
  dim.lineDescriptionValue1 = lineDescValue1_;
  dim.lineDescriptionValue2 = lineDescValue2_;
  dim.lineDescriptionValue3 = lineDescValue3_;
  dim.lineDescriptionValue4 = lineDescValue4_;
  // The name of the style the dimension actually uses; a style that does not open keeps the name.
  if (OpenedObject<AcDbTextStyleTableRecord> style(textStyleId_, AcDb::kForRead); style) {
    const ACHAR* name = nullptr;
    if (style->getName(name) == Acad::eOk && name != nullptr) dim.setTextStyle(name);
  }
  StoreConcreteSettings(&record);
}
