// Text styles: the fixed-metric measuring model.
#include "gi/AcGiTextStyle.h"

#include <string>

#include "gi/TextCodes.h"

// Holds style values and computes a text box from them by arithmetic alone. Measuring first turns
// the string into the characters it stands for, then multiplies their positions by one common
// advance, so no font is opened and the font names never enter the result. The setters for names
// copy the text, and null is stored as an empty string.
AcGiTextStyle::AcGiTextStyle(AcDbDatabase* database) : database_(database) {}

AcGiTextStyle::AcGiTextStyle(const ACHAR* fontName, const ACHAR* bigFontName, double textSize, double xScale,
                             double obliqueAngle, double trackingPercent, Adesk::Boolean isBackward,
                             Adesk::Boolean isUpsideDown, Adesk::Boolean isVertical, Adesk::Boolean isOverlined,
                             Adesk::Boolean isUnderlined, const ACHAR* styleName)
    : textSize_(textSize),
      xScale_(xScale),
      obliquingAngle_(obliqueAngle),
      trackingPercent_(trackingPercent),
      backward_(isBackward),
      upsideDown_(isUpsideDown),
      vertical_(isVertical),
      underlined_(isUnderlined),
      overlined_(isOverlined) {
  // A null font name ends up empty here, replacing the "txt" default that the other constructor
  // keeps. The database stays null until setDatabase.
  setFileName(fontName);
  setBigFontFileName(bigFontName);
  setStyleName(styleName);
}

AcGiTextStyle::~AcGiTextStyle() = default;

int AcGiTextStyle::loadStyleRec(AcDbDatabase* database) const {
  (void)database;
  return 0;
}

void AcGiTextStyle::extentsBox(const ACHAR* text, Adesk::Boolean penups, int len, Adesk::Boolean raw,
                               AcGePoint2d& extMin, AcGePoint2d& extMax, AcGiWorldDraw* draw) const {
  (void)draw;
  // The length limit cuts the string before codes are read: %%d with len 2 measures as two percent
  // signs.
  const std::wstring characters = cadhost::gi::interpretTextCodes(text, len, raw != Adesk::kFalse);
  size_t first = 0;
  size_t last = characters.size();  // one past the last counted character
  // Trimming runs on interpreted characters, so a space written as %%032 is trimmed too.
  if (!penups) {
    while (first < last && characters[first] == L' ') ++first;
    while (last > first && characters[last - 1] == L' ') --last;
  }
  if (first >= last) {
    extMin.set(0.0, 0.0);
    extMax.set(0.0, 0.0);
    return;
  }
  // A size of 0 (asked per text) and an x scale of 0 measure as 1, so that non-empty text
  // always has a width.
  const double size = textSize_ > 0.0 ? textSize_ : 1.0;
  const double xScale = xScale_ > 0.0 ? xScale_ : 1.0;
  const double tracking = trackingPercent_ > 0.0 ? trackingPercent_ : 1.0;
  const double advance = kAdvance * size * xScale * tracking;
  // Trimmed leading spaces still shift the box. Two spaces, "ab" and one space at size 2 give
  // first 2, last 4 and advance 1.2: x runs from 2.4 to 4.8, y from -0.5 to 2.0.
  extMin.set(static_cast<double>(first) * advance, -kDescent * size);
  extMax.set(static_cast<double>(last) * advance, kAscent * size);
}

AcGePoint2d AcGiTextStyle::extents(const ACHAR* text, Adesk::Boolean penups, int len, Adesk::Boolean raw,
                                   AcGiWorldDraw* draw) const {
  AcGePoint2d extMin;
  AcGePoint2d extMax;
  extentsBox(text, penups, len, raw, extMin, extMax, draw);
  // The subtraction drops that shift, leaving 2.4 by 2.5 in the same example.
  return AcGePoint2d(extMax.x - extMin.x, extMax.y - extMin.y);
}

Acad::ErrorStatus AcGiTextStyle::setFileName(const ACHAR* fontName) {
  fileName_ = fontName != nullptr ? fontName : L"";
  return Acad::eOk;
}
Acad::ErrorStatus AcGiTextStyle::setBigFontFileName(const ACHAR* bigFontName) {
  bigFontFileName_ = bigFontName != nullptr ? bigFontName : L"";
  return Acad::eOk;
}
Acad::ErrorStatus AcGiTextStyle::setStyleName(const ACHAR* styleName) {
  styleName_ = styleName != nullptr ? styleName : L"";
  return Acad::eOk;
}
