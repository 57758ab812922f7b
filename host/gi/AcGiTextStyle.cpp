// Text styles: the fixed-metric measuring model, and the exchange with the database's
// text-style table records.
#include "gi/AcGiTextStyle.h"

#include <string>

#include "db/AcDbDatabase.h"
#include "db/AcDbTextStyleTable.h"
#include "gi/TextCodes.h"

namespace {

AcDbDatabase* styleDatabase(const AcGiTextStyle& style) {
  return style.database() != nullptr ? style.database() : acdbHostApplicationServices()->workingDatabase();
}

void copyToRecord(const AcGiTextStyle& style, AcDbTextStyleTableRecord* record) {
  record->setTextSize(style.textSize());
  record->setXScale(style.xScale());
  record->setObliquingAngle(style.obliquingAngle());
  record->setFileName(style.fileName());
}

bool recordMatches(const AcGiTextStyle& style, const AcDbTextStyleTableRecord* record) {
  return record->textSize() == style.textSize() && record->xScale() == style.xScale() &&
         record->obliquingAngle() == style.obliquingAngle() && std::wstring(record->fileName()) == style.fileName();
}

// The record of the name, updated from the style, or a new one added to the table.
Acad::ErrorStatus writeNamedRecord(AcDbDatabase* database, const AcGiTextStyle& style, const std::wstring& name,
                                   AcDbObjectId& styleId) {
  AcDbTextStyleTable* table = nullptr;
  Acad::ErrorStatus es = database->getTextStyleTable(table, AcDb::kForRead);
  if (es != Acad::eOk) return es;
  AcDbObjectId existing;
  if (table->getAt(name.c_str(), existing) == Acad::eOk) {
    table->close();
    AcDbTextStyleTableRecord* record = nullptr;
    es = acdbOpenObject(record, existing, AcDb::kForWrite);
    if (es != Acad::eOk) return es;
    copyToRecord(style, record);
    record->close();
    styleId = existing;
    return Acad::eOk;
  }
  es = table->upgradeOpen();
  if (es != Acad::eOk) {
    table->close();
    return es;
  }
  auto* record = new AcDbTextStyleTableRecord();
  record->setName(name.c_str());
  copyToRecord(style, record);
  es = table->add(styleId, record);
  if (es != Acad::eOk) {
    delete record;
    table->close();
    return es;
  }
  record->close();
  table->close();
  return Acad::eOk;
}

}  // namespace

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
  const std::wstring characters = cadhost::gi::interpretTextCodes(text, len, raw != Adesk::kFalse);
  size_t first = 0;
  size_t last = characters.size();  // one past the last counted character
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
  extMin.set(static_cast<double>(first) * advance, -kDescent * size);
  extMax.set(static_cast<double>(last) * advance, kAscent * size);
}

AcGePoint2d AcGiTextStyle::extents(const ACHAR* text, Adesk::Boolean penups, int len, Adesk::Boolean raw,
                                   AcGiWorldDraw* draw) const {
  AcGePoint2d extMin;
  AcGePoint2d extMax;
  extentsBox(text, penups, len, raw, extMin, extMax, draw);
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

Acad::ErrorStatus fromAcDbTextStyle(AcGiTextStyle& style, const AcDbObjectId& styleId) {
  if (styleId.isNull()) return Acad::eNullObjectId;
  AcDbTextStyleTableRecord* record = nullptr;
  const Acad::ErrorStatus es = acdbOpenObject(record, styleId, AcDb::kForRead);
  if (es != Acad::eOk) return es;
  style.setTextSize(record->textSize());
  style.setXScale(record->xScale());
  style.setObliquingAngle(record->obliquingAngle());
  style.setFileName(record->fileName());
  std::wstring name;
  record->getName(name);
  style.setStyleName(name.c_str());
  style.setDatabase(styleId.database());
  record->close();
  return Acad::eOk;
}

Acad::ErrorStatus fromAcDbTextStyle(AcGiTextStyle& style, const ACHAR* styleName) {
  AcDbDatabase* database = styleDatabase(style);
  if (database == nullptr) return Acad::eNullObjectPointer;
  if (styleName == nullptr) return Acad::eInvalidInput;
  AcDbTextStyleTable* table = nullptr;
  Acad::ErrorStatus es = database->getTextStyleTable(table, AcDb::kForRead);
  if (es != Acad::eOk) return es;
  AcDbObjectId id;
  es = table->getAt(styleName, id);
  table->close();
  if (es != Acad::eOk) return es;
  return fromAcDbTextStyle(style, id);
}

Acad::ErrorStatus toAcDbTextStyle(AcGiTextStyle& style, const ACHAR* styleName, AcDbObjectId& styleId) {
  AcDbDatabase* database = styleDatabase(style);
  if (database == nullptr) return Acad::eNullObjectPointer;
  if (styleName == nullptr || styleName[0] == L'\0') return Acad::eInvalidInput;
  const Acad::ErrorStatus es = writeNamedRecord(database, style, styleName, styleId);
  if (es == Acad::eOk) style.setStyleName(styleName);
  return es;
}

Acad::ErrorStatus toAcDbTextStyle(AcGiTextStyle& style, AcDbObjectId& styleId) {
  AcDbDatabase* database = styleDatabase(style);
  if (database == nullptr) return Acad::eNullObjectPointer;
  if (style.styleName()[0] != L'\0') return writeNamedRecord(database, style, style.styleName(), styleId);

  // No name: reuse a record with the same values, else add the first free generated name.
  AcDbTextStyleTable* table = nullptr;
  Acad::ErrorStatus es = database->getTextStyleTable(table, AcDb::kForRead);
  if (es != Acad::eOk) return es;
  AcDbTextStyleTableIterator* iterator = nullptr;
  es = table->newIterator(iterator);
  if (es != Acad::eOk) {
    table->close();
    return es;
  }
  AcDbObjectId match;
  for (; !iterator->done() && match.isNull(); iterator->step()) {
    AcDbTextStyleTableRecord* record = nullptr;
    if (iterator->getRecord(record, AcDb::kForRead) != Acad::eOk) continue;
    if (recordMatches(style, record)) iterator->getRecordId(match);
    record->close();
  }
  delete iterator;
  std::wstring name;
  if (match.isNull()) {
    for (int n = 1;; ++n) {
      name = L"GITEXTSTYLE" + std::to_wstring(n);
      if (!table->has(name.c_str())) break;
    }
  }
  table->close();
  if (!match.isNull()) {
    styleId = match;
    return fromAcDbTextStyle(style, match);
  }
  es = writeNamedRecord(database, style, name, styleId);
  if (es == Acad::eOk) style.setStyleName(name.c_str());
  return es;
}

Acad::ErrorStatus toAcDbTextStyle(AcGiTextStyle& style) {
  AcDbObjectId ignored;
  return toAcDbTextStyle(style, ignored);
}
