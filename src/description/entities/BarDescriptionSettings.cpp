// MoShBarDescription: its look as an itemising settings record (bubble, text heights and width
// factors, text styles, text angle, base segments, end marks). A new description takes a record
// whole with its label mask; an edited one writes its look into a record and takes it back. Every
// length crosses between the record's stored units and drawing units as a text size. The four
// layers are not part of the record.
// A rectangle bubble whose net itemising record is missing keeps its width and height settings.
// Settings records: values that are not finite are not taken; without a drawing no text style is
// looked up; a style id that names no style leaves the record's name as it was.
#include <cmath>
#include <cwchar>
#include <string>

#include "common/units/UnitsAndInputs.h"
#include "db/AcDbDatabase.h"
#include "description/entities/MoShBarDescription.h"
#include "description/support/DescriptionSupport.h"
#include "interfaces/settings/FQDataItemingBar.h"

namespace {

// A stored size in drawing units (left as it is when the settings module cannot convert it).
double Loaded(UnitsAndInputs& units, double value) {
  units.textSizeForLoadingAcad(&value);
  return value;
}

// A drawing size in the record's stored units.
double Saved(UnitsAndInputs& units, double value) {
  units.textSizeForSavingAcad(nullptr, &value);
  return value;
}

// The record's name of the style behind `id`; the name stays when the id names no style.
template <class Setter>
void WriteStyleName(AcDbObjectId id, Setter set) {
  wchar_t* name = nullptr;
  if (!GetTextStyleName(name, id)) return;
  set(name);
  delete[] name;
}

// The id of the style the record names; `id` stays without a drawing to look in.
void ReadStyleName(const wchar_t* name, AcDbObjectId& id) {
  if (acdbHostApplicationServices()->workingDatabase() == nullptr) return;
  AcDbObjectId found;
  if (FindTextStyle(name, found)) id = found;
}

}  // namespace

// One mask row "&I", the label rows of the mask ("\" parts the first from the second), the
// bubble and the number text of the record, the main object, then the record's text settings.
void MoShBarDescription::initFromSettings(const FQDataItemingBar& record, const wchar_t* labelMask,
                                          AcDbObjectId mainObject) {
  clearRows();
  addMaskRow(L"&I");
  if (labelMask != nullptr) {
    const std::wstring mask(labelMask);
    const std::size_t split = mask.find(L'\\');
    if (split == std::wstring::npos) {
      addLabelRow(mask.c_str());
    } else {
      addLabelRow(mask.substr(0, split).c_str());
      addLabelRow(mask.substr(split + 1).c_str());
    }
  }
  UnitsAndInputs units;
  readBubbleFrom(record);
  if (const double height = Loaded(units, record.numberTextHeight); std::isfinite(height)) {
    maskHeight_.set(height, 0.0, 0.0);
  }
  if (std::isfinite(record.numberWidthFactor)) maskWidthFactor_ = record.numberWidthFactor;
  mainObjectId_ = mainObject;
  readTextSettingsFrom(record);
  stateFlag_ = false;
}

void MoShBarDescription::writeSettings(FQDataItemingBar& record, int) const {
  assertReadEnabled();
  writeSettingsTo(record);
}

// Field by field, in the record's order. A fixed bubble is written as mode 1 with the factor
// 1.5, whatever factor the description keeps.
void MoShBarDescription::writeSettingsTo(FQDataItemingBar& record) const {
  assertReadEnabled();
  UnitsAndInputs units;
  record.baseLines = baseLines();
  record.baseLineLength = Saved(units, baseSegmentLength());
  record.verticalBaseLines = verticalBaseLines();
  record.endMarkKind = markKind();
  record.separateEndMarks = separateMarks();
  record.freeEndMark = freeMark();
  record.attachedEndMark = attachedMark();
  record.endMarkSize = Saved(units, markSize());
  record.bubbleDiameter = Saved(units, 2.0 * bubbleRadius());
  if (fixedBubbleSize_) {
    record.bubbleSizeMode = FQDataItemingBar::kFixedBubbleDiameter;
    record.bubbleFactor = 1.5;
  } else {
    record.bubbleSizeMode = 0;
    record.bubbleFactor = bubbleFactor_;
  }
  record.labelGap = Saved(units, labelGap());
  // The record keeps the angle in the world; the description measures it from the UCS X axis.
  record.textAngle = ucsXAxis().angleTo(textDirection(), AcGeVector3d::kZAxis);
  record.textHeight = Saved(units, textSizeVector().length());
  record.numberTextHeight = Saved(units, maskHeight_.length());
  record.widthFactor = widthFactor();
  record.numberWidthFactor = maskWidthFactor_;
  WriteStyleName(textStyleId(), [&record](const wchar_t* name) { record.setTextStyle(name); });
  WriteStyleName(maskTextStyleId_, [&record](const wchar_t* name) { record.setNumberTextStyle(name); });
}

// The record's values in the same order; the leaders keep their own separate-marks value.
// Values that are not finite are not taken.
void MoShBarDescription::readSettingsFrom(const FQDataItemingBar& record) {
  assertWriteEnabled();
  UnitsAndInputs units;
  setBaseLines(record.baseLines);
  static_cast<void>(setBaseSegmentLength(Loaded(units, record.baseLineLength)));
  setVerticalBaseLines(record.verticalBaseLines);
  static_cast<void>(setMarkKind(record.endMarkKind));
  static_cast<void>(setFreeMark(record.freeEndMark));
  static_cast<void>(setAttachedMark(record.attachedEndMark));
  static_cast<void>(setMarkSize(Loaded(units, record.endMarkSize)));
  readBubbleFrom(record);
  static_cast<void>(setLabelGap(Loaded(units, record.labelGap)));
  if (std::isfinite(record.textAngle)) {
    static_cast<void>(setTextDirection(AcGeVector3d::kXAxis.rotatedBy(record.textAngle, AcGeVector3d::kZAxis)));
  }
  static_cast<void>(setTextSizeVector(AcGeVector3d(Loaded(units, record.textHeight), 0.0, 0.0)));
  if (const double height = Loaded(units, record.numberTextHeight); std::isfinite(height)) {
    maskHeight_.set(height, 0.0, 0.0);
  }
  static_cast<void>(setWidthFactor(record.widthFactor));
  if (std::isfinite(record.numberWidthFactor)) maskWidthFactor_ = record.numberWidthFactor;
  AcDbObjectId labelStyle = textStyleId();
  ReadStyleName(record.textStyle(), labelStyle);
  setTextStyleId(labelStyle);
  ReadStyleName(record.numberTextStyle(), maskTextStyleId_);
}

void MoShBarDescription::readBubbleFrom(const FQDataItemingBar& record) {
  if (record.bubbleSizeMode == FQDataItemingBar::kFixedBubbleDiameter) {
    UnitsAndInputs units;
    if (const double radius = Loaded(units, record.bubbleDiameter / 2.0); std::isfinite(radius)) {
      bubbleRadius_ = radius;
    }
    fixedBubbleSize_ = true;
  } else {
    if (std::isfinite(record.bubbleFactor)) bubbleFactor_ = record.bubbleFactor;
    fixedBubbleSize_ = false;
  }
}

double MoShBarDescription::maxTextHeight() const {
  const double label = textSizeVector().length();
  const double number = maskHeight_.length();
  return label > number ? label : number;
}
