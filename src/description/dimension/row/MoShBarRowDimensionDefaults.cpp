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
  if (concrete != nullptr) style_.allExtLinesShort = concrete->concreteDim.concreteOption;
  if (barDraw == nullptr) return;
  UnitsAndInputs units;
  style_.endMarkKind = barDraw->firstMarkKind;
  style_.innerMarkKind = barDraw->secondMarkKind;
  style_.textMode = barDraw->textMode;
  style_.rowStyle = barDraw->rowStyle;
  style_.textFollowsLine = barDraw->textDirectionChoice == 0;
  style_.everyBar = barDraw->everyBar == 1;
  if (concrete != nullptr) {
    const FQDataConcreteDim& dim = concrete->concreteDim;
    LoadTextSize(units, dim.textHeight, style_.textHeight);
    if (std::isfinite(dim.widthFactor)) style_.widthFactor = dim.widthFactor;
    style_.textAbove = dim.textSide;
    LoadTextSize(units, dim.textOffset, style_.textOffset);
    LoadTextSize(units, dim.markSize, style_.markSize);
    LoadTextSize(units, dim.dimensionDistance1, style_.extLineBelow);
    LoadTextSize(units, dim.dimensionDistance2, style_.extLineBeyond);
    LoadTextSize(units, dim.dimensionDistance3, style_.extLineGap);
  }
  if (StyleWithoutEveryBar(style_.rowStyle)) style_.everyBar = false;
  if (concrete != nullptr) {
    const FQDataConcreteDim& dim = concrete->concreteDim;
    style_.colours.texts = dim.lineDescriptionValue1;
    style_.colours.line = dim.lineDescriptionValue2;
    style_.colours.marks = dim.lineDescriptionValue3;
    style_.colours.extLines = dim.lineDescriptionValue4;
    AcDbObjectId styleId;
    if (FindTextStyle(dim.textStyle() != nullptr ? dim.textStyle() : L"", styleId)) style_.textStyleId = styleId;
  }
  style_.rowOptionA = barDraw->rowOptionA;
  style_.rowOptionB = barDraw->rowOptionB;
}

void MoShBarRowDimension::storeAsDefaults() {
  UnitsAndInputs units;
  FQDataConcrete record;
  LoadConcreteSettings(&record);
  FQDataBarDraw& barDraw = record.barDraw;
  barDraw.firstMarkKind = style_.endMarkKind;
  barDraw.secondMarkKind = style_.innerMarkKind;
  barDraw.textMode = style_.textMode;
  barDraw.rowStyle = style_.rowStyle;
  barDraw.textDirectionChoice = style_.textFollowsLine ? 0 : 1;
  barDraw.everyBar = style_.everyBar ? 1 : 0;
  FQDataConcreteDim& dim = record.concreteDim;
  SaveTextSize(units, style_.textHeight, dim.textHeight);
  SaveTextSize(units, style_.textOffset, dim.textOffset);
  SaveTextSize(units, style_.markSize, dim.markSize);
  SaveTextSize(units, style_.extLineBelow, dim.dimensionDistance1);
  SaveTextSize(units, style_.extLineBeyond, dim.dimensionDistance2);
  SaveTextSize(units, style_.extLineGap, dim.dimensionDistance3);
  dim.widthFactor = style_.widthFactor;
  dim.textSide = style_.textAbove;
  dim.lineDescriptionValue1 = style_.colours.texts;
  dim.lineDescriptionValue2 = style_.colours.line;
  dim.lineDescriptionValue3 = style_.colours.marks;
  dim.lineDescriptionValue4 = style_.colours.extLines;
  // The name of the style the dimension actually uses; a style that does not open keeps the name.
  if (OpenedObject<AcDbTextStyleTableRecord> style(style_.textStyleId, AcDb::kForRead); style) {
    const ACHAR* name = nullptr;
    if (style->getName(name) == Acad::eOk && name != nullptr) dim.setTextStyle(name);
  }
  StoreConcreteSettings(&record);
}
