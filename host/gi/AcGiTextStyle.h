// A text style for drawing and measuring text: size, x scale (width factor), oblique angle,
// tracking, font file and flags. Measuring uses the host's fixed-metric font model: the same
// string and style always give the same box, whatever font is named.
// Whatever font a style names, every character advances 0.6 × size × x scale × tracking; the box
// reaches 1.0 × size above the baseline and 0.25 × size below it, for every string.
// extentsBox(text, penups, len, raw, min, max) answers the box relative to the insertion point: x
// from the first to the end of the last measured character; with penups false, leading and trailing
// spaces are not counted. len -1 measures to the terminator, otherwise at most len characters. With
// raw false the %% codes count as what they stand for: %%d, %%p, %%c, %%% and %%nnn one character,
// %%u and %%o none. extents answers (width, height). A size of 0 (asked per text) and an x scale of
// 0 measure as 1, so non-empty text always has a width; an empty or, without pen-ups, all-blank
// string gives a zero box. The oblique angle and vertical text do not change the box. The same
// string and style always give the same box.
// loadStyleRec answers 0.
#pragma once
#include <string>

#include "base/AcadErrorStatus.h"
#include "ge/AcGePoint2d.h"

class AcDbDatabase;
class AcGiWorldDraw;

class AcGiTextStyle {
 public:
  // Model constants: every character advances kAdvance x size x xScale; the box reaches
  // kAscent x size above the baseline and kDescent x size below it.
  static constexpr double kAdvance = 0.6;
  static constexpr double kAscent = 1.0;
  static constexpr double kDescent = 0.25;

  // A style without a database: size 0 (asked per text), x scale 1, no oblique, font
  // "txt". The database, when given, is where loadStyleRec and toAcDbTextStyle look.
  explicit AcGiTextStyle(AcDbDatabase* database = nullptr);
  AcGiTextStyle(const ACHAR* fontName, const ACHAR* bigFontName, double textSize, double xScale,
                double obliqueAngle, double trackingPercent, Adesk::Boolean isBackward, Adesk::Boolean isUpsideDown,
                Adesk::Boolean isVertical, Adesk::Boolean isOverlined, Adesk::Boolean isUnderlined,
                const ACHAR* styleName = nullptr);
  virtual ~AcGiTextStyle();
  AcGiTextStyle(const AcGiTextStyle&) = default;
  AcGiTextStyle& operator=(const AcGiTextStyle&) = default;

  // Prepares the font for measuring and drawing; the fixed-metric model needs nothing, so
  // it answers 0 (loaded) always.
  int loadStyleRec(AcDbDatabase* database = nullptr) const;

  // Measures the first len characters (-1: up to the terminator). With penups false the
  // pen-up moves of leading and trailing spaces are not counted. With raw false the %%
  // control codes count as the characters they stand for (%%d %%p %%c %%% one each, %%u
  // %%o none). extents answers (width, height) of the box; extentsBox its corners relative
  // to the insertion point (baseline start). An empty measured string gives a zero box.
  AcGePoint2d extents(const ACHAR* text, Adesk::Boolean penups, int len, Adesk::Boolean raw,
                      AcGiWorldDraw* draw = nullptr) const;
  void extentsBox(const ACHAR* text, Adesk::Boolean penups, int len, Adesk::Boolean raw, AcGePoint2d& extMin,
                  AcGePoint2d& extMax, AcGiWorldDraw* draw = nullptr) const;

  // Style values.
  void setTextSize(double size) { textSize_ = size; }
  double textSize() const { return textSize_; }
  void setXScale(double scale) { xScale_ = scale; }
  double xScale() const { return xScale_; }
  void setObliquingAngle(double angle) { obliquingAngle_ = angle; }
  double obliquingAngle() const { return obliquingAngle_; }
  // Extra spacing between characters as a fraction of the advance (1.0 = none).
  void setTrackingPercent(double percent) { trackingPercent_ = percent; }
  double trackingPercent() const { return trackingPercent_; }
  void setBackward(Adesk::Boolean backward) { backward_ = backward; }
  Adesk::Boolean isBackward() const { return backward_; }
  void setUpsideDown(Adesk::Boolean upsideDown) { upsideDown_ = upsideDown; }
  Adesk::Boolean isUpsideDown() const { return upsideDown_; }
  void setVertical(Adesk::Boolean vertical) { vertical_ = vertical; }
  Adesk::Boolean isVertical() const { return vertical_; }
  void setUnderlined(Adesk::Boolean underlined) { underlined_ = underlined; }
  Adesk::Boolean isUnderlined() const { return underlined_; }
  void setOverlined(Adesk::Boolean overlined) { overlined_ = overlined; }
  Adesk::Boolean isOverlined() const { return overlined_; }
  Acad::ErrorStatus setFileName(const ACHAR* fontName);
  const ACHAR* fileName() const { return fileName_.c_str(); }
  Acad::ErrorStatus setBigFontFileName(const ACHAR* bigFontName);
  const ACHAR* bigFontFileName() const { return bigFontFileName_.c_str(); }
  Acad::ErrorStatus setStyleName(const ACHAR* styleName);
  const ACHAR* styleName() const { return styleName_.c_str(); }
  AcDbDatabase* database() const { return database_; }
  void setDatabase(AcDbDatabase* database) { database_ = database; }

 private:
  AcDbDatabase* database_ = nullptr;
  double textSize_ = 0.0;
  double xScale_ = 1.0;
  double obliquingAngle_ = 0.0;
  double trackingPercent_ = 1.0;
  Adesk::Boolean backward_ = Adesk::kFalse;
  Adesk::Boolean upsideDown_ = Adesk::kFalse;
  Adesk::Boolean vertical_ = Adesk::kFalse;
  Adesk::Boolean underlined_ = Adesk::kFalse;
  Adesk::Boolean overlined_ = Adesk::kFalse;
  std::wstring fileName_ = L"txt";
  std::wstring bigFontFileName_;
  std::wstring styleName_;
};
