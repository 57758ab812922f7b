// Text styles from and to the text-style table records of a database.
//
// - Text styles and their records (TextStyleRecords.h): fromAcDbTextStyle(style, id or name) reads size, x scale,
//   oblique angle, font file and name from a text-style record (the last record read is kept while the change serial
//   stays, its reads told to a recorder). toAcDbTextStyle(style, id) finds or makes the record in the style's
//   database (else the working one): a named style updates or adds the record of its name; an unnamed one reuses the
//   first record with the same size, x scale, oblique angle and font, or adds "GITEXTSTYLE1", "GITEXTSTYLE2", … and
//   takes that name. AcDbText draws with the style of its record this way; fromDrawnTextStyle(style, id, database)
//   takes the database's current style for an id that names no text-style record, as for none.
#include "db/TextStyleRecords.h"

#include <cstdint>
#include <string>

#include "db/AcDbDatabase.h"
#include "db/AcDbTextStyleTable.h"
#include "db/DbChangeListener.h"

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

// Drawing texts reads the same record again and again (every text of a regeneration): the
// last record read is kept while no database tells of a change, and its next read is told to
// whoever records the reads of a drawing, as the open would have been.
Acad::ErrorStatus fromAcDbTextStyle(AcGiTextStyle& style, const AcDbObjectId& styleId) {
  struct LastRead {
    std::uint64_t changes = 0;
    AcDbObjectId id;
    double textSize = 0.0;
    double xScale = 0.0;
    double obliquingAngle = 0.0;
    std::wstring fileName;
    std::wstring name;
  };
  static LastRead last;
  if (styleId.isNull()) return Acad::eNullObjectId;
  const std::uint64_t changes = cadhost::db::changeSerial();
  if (last.id != styleId || last.changes != changes) {
    AcDbTextStyleTableRecord* record = nullptr;
    const Acad::ErrorStatus es = acdbOpenObject(record, styleId, AcDb::kForRead);
    if (es != Acad::eOk) return es;
    last.id = AcDbObjectId();  // kept only once it is read whole
    last.textSize = record->textSize();
    last.xScale = record->xScale();
    last.obliquingAngle = record->obliquingAngle();
    last.fileName = record->fileName();
    record->getName(last.name);
    record->close();
    last.id = styleId;
    last.changes = changes;
  } else {
    cadhost::db::noteRead(styleId);
  }
  style.setTextSize(last.textSize);
  style.setXScale(last.xScale);
  style.setObliquingAngle(last.obliquingAngle);
  style.setFileName(last.fileName.c_str());
  style.setStyleName(last.name.c_str());
  style.setDatabase(styleId.database());
  return Acad::eOk;
}

Acad::ErrorStatus fromDrawnTextStyle(AcGiTextStyle& style, const AcDbObjectId& styleId,
                                     const AcDbDatabase* database) {
  if (!styleId.isNull() && fromAcDbTextStyle(style, styleId) == Acad::eOk) return Acad::eOk;
  if (database == nullptr) return Acad::eNullObjectId;
  return fromAcDbTextStyle(style, database->textstyle());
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
