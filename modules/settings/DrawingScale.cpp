// The drawing's scale, kept in the drawing (interfaces/DrawingSettings.h): the module's own
// units record follows the working drawing's scale, and a scale the drawing script gives is
// checked, then kept in the drawing and in the record together.
#include <cmath>
#include <cstdint>
#include <cwchar>
#include <memory>
#include <optional>
#include <string>

#include "StandInState.h"
#include "base/AcDbResbuf.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbDictionary.h"
#include "db/AcDbXrecord.h"
#include "db/DbChangeListener.h"
#include "ed/AcEdOutput.h"
#include "interfaces/DrawingSettings.h"
#include "interfaces/UnitSettings.h"

namespace {

using drawing_settings::kDrawingScaleCode;
using drawing_settings::kDrawingSettingsKey;

// Closes an object opened here, however the work ends.
struct Closer {
  void operator()(AcDbObject* object) const {
    if (object != nullptr) object->close();
  }
};
template <class T>
using Opened = std::unique_ptr<T, Closer>;

template <class T>
Opened<T> OpenAs(AcDbObjectId id, AcDb::OpenMode mode, Acad::ErrorStatus& status) {
  T* object = nullptr;
  status = acdbOpenObject(object, id, mode);
  return Opened<T>(status == Acad::eOk ? object : nullptr);
}

struct ChainDeleter {
  void operator()(resbuf* chain) const { acutRelRb(chain); }
};

// The scale a drawing may hold at the unit factor: a finite number above 0 whose texts stay
// within what a drawing keeps.
bool Acceptable(double scale, double unitFactor) {
  const double factor = unitFactor > 0.0 ? unitFactor : 1.0;
  return std::isfinite(scale) && scale > 0.0 && scale * factor <= drawing_settings::kLargestPaperFactor;
}

// What the drawing holds, read from its record.
struct Stored {
  double scale = 1.0;  // 1 without a record, or with one whose scale is not acceptable
  AcDbObjectId record;
};

// The drawing's scale; none when the named-object dictionary or the record cannot be read now
// (open for write by another), so that the caller asks again later.
std::optional<Stored> ReadStored(AcDbDatabase& database, double unitFactor) {
  Acad::ErrorStatus status = Acad::eOk;
  Opened<AcDbDictionary> names = OpenAs<AcDbDictionary>(database.namedObjectsDictionaryId(), AcDb::kForRead, status);
  if (!names) return std::nullopt;
  Stored stored;
  if (names->getAt(kDrawingSettingsKey, stored.record) != Acad::eOk) return stored;
  names.reset();
  Opened<AcDbXrecord> record = OpenAs<AcDbXrecord>(stored.record, AcDb::kForRead, status);
  if (status == Acad::eNotThatKindOfClass) return stored;
  if (!record) return std::nullopt;
  resbuf* head = nullptr;
  record->rbChain(&head);
  const std::unique_ptr<resbuf, ChainDeleter> chain(head);
  for (const resbuf* item = head; item != nullptr; item = item->rbnext) {
    if (item->restype != kDrawingScaleCode) continue;
    if (Acceptable(item->resval.rreal, unitFactor)) stored.scale = item->resval.rreal;
    break;
  }
  return stored;
}

// Keeps the scale in the drawing's record, made when the drawing has none.
bool Store(AcDbDatabase& database, double scale) {
  resbuf* head = acutBuildList(kDrawingScaleCode, scale, 0);
  const std::unique_ptr<resbuf, ChainDeleter> chain(head);
  if (head == nullptr) return false;
  Acad::ErrorStatus status = Acad::eOk;
  Opened<AcDbDictionary> names = OpenAs<AcDbDictionary>(database.namedObjectsDictionaryId(), AcDb::kForWrite, status);
  if (!names) return false;
  AcDbObjectId id;
  if (names->getAt(kDrawingSettingsKey, id) == Acad::eOk) {
    names.reset();
    Opened<AcDbXrecord> record = OpenAs<AcDbXrecord>(id, AcDb::kForWrite, status);
    return record && record->setFromRbChain(*head) == Acad::eOk;
  }
  auto* made = new AcDbXrecord();
  if (made->setFromRbChain(*head) != Acad::eOk || names->setAt(kDrawingSettingsKey, made, id) != Acad::eOk) {
    delete made;
    return false;
  }
  made->close();
  return true;
}

// The drawing the own record followed last, and what it held then.
struct Followed {
  AcDbDatabase* database = nullptr;
  std::uint64_t serial = 0;
  Stored stored;
};
std::optional<Followed> gFollowed;

// True when nothing the drawing's scale is read from (its named-object dictionary, its record)
// has changed since the drawing was last followed.
bool Unchanged(AcDbDatabase& database) {
  if (!gFollowed || gFollowed->database != &database) return false;
  if (gFollowed->serial == cadhost::db::changeSerial()) return true;
  const AcDbObjectId names = database.namedObjectsDictionaryId();
  const AcDbObjectId record = gFollowed->stored.record;
  bool touched = false;
  const bool journal = cadhost::db::changesSince(gFollowed->serial, [&](AcDbObjectId id) {
    if (id == names || (!record.isNull() && id == record)) touched = true;
  });
  return journal && !touched;
}

std::wstring ScaleText(double scale) {
  wchar_t text[64] = {};
  std::swprintf(text, 64, L"%.15g", scale);
  return text;
}

}  // namespace

namespace settings_stand_in {

void followWorkingDrawing(UnitSettings& own) {
  AcDbDatabase* database = acdbHostApplicationServices()->workingDatabase();
  if (database == nullptr) return;
  const std::uint64_t now = cadhost::db::changeSerial();
  if (Unchanged(*database)) {
    gFollowed->serial = now;
    return;
  }
  const std::optional<Stored> stored = ReadStored(*database, own.unitFactor);
  if (!stored) return;
  // The record takes the drawing's scale when another drawing is working or the drawing's
  // scale changed (a drawing read into it, an undo); a scale set on the record itself stays
  // while the drawing's does.
  if (!gFollowed || gFollowed->database != database || gFollowed->stored.scale != stored->scale) {
    own.drawingScale = stored->scale;
  }
  gFollowed = Followed{database, now, *stored};
}

bool setDrawingScale(UnitSettings& own, const std::wstring& given) {
  double scale = 0.0;
  wchar_t* end = nullptr;
  scale = std::wcstod(given.c_str(), &end);
  const bool number = !given.empty() && end != given.c_str() && *end == L'\0';
  AcDbDatabase* database = acdbHostApplicationServices()->workingDatabase();
  if (!number || !Acceptable(scale, own.unitFactor)) {
    acutPrintf(L"\nThe drawing scale \"%s\" is refused: a number above 0 is needed, small enough that the texts "
               L"it sizes stay finite. The drawing stays at 1:%s.\n",
               given.c_str(), ScaleText(own.drawingScale).c_str());
    return false;
  }
  if (database != nullptr) {
    followWorkingDrawing(own);
    const bool kept = (gFollowed && gFollowed->database == database && gFollowed->stored.scale == scale) ||
                      Store(*database, scale);
    if (!kept) {
      acutPrintf(L"\nThe drawing scale %s could not be kept in the drawing. The drawing stays at 1:%s.\n",
                 ScaleText(scale).c_str(), ScaleText(own.drawingScale).c_str());
      return false;
    }
    gFollowed.reset();
    followWorkingDrawing(own);
  }
  own.drawingScale = scale;
  return true;
}

void resetFollowedDrawing() { gFollowed.reset(); }

}  // namespace settings_stand_in
