// MoRcCutView: the element-name xdata and its label text, the naming of views and their
// titles, and the small helpers of the views' labels (texts of the concrete resource library,
// text styles by name, typed opens, owned drawables).
//
// The element-name xdata ("MORC_CUTVIEW_ELEM": name under 1000, the label's handle under 1005; 126 without it; the
// name copied bounded), elementLabelText (the formwork's value as a length, through "RozmerProNacteniC", when 20
// characters are free), nextViewName and CutViewNameWeight (in doubles: a long name weighs infinity, a tie keeps the
// earlier name), makeTitleText, LoadConcreteString ("MoRcConcrete.fqr" loaded for the call, LoadLibraryBeside),
// TextStyleIdByName (15, the table's status, 22 for a shape file), DeleteDrawables and the typed opens of images,
// marks, texts and scale labels.
#include <algorithm>
#include <cmath>
#include <cwchar>
#include <memory>

#include "common/database/OpenedObject.h"
#include "common/errors/ResourceStrings.h"
#include "common/status/Status.h"
#include "common/units/UnitsAndInputs.h"
#include "concrete/cutview/MoRcCutView.h"
#include "concrete/cutview/MoRcCutViewMark.h"
#include "concrete/cutview/MoRcCutViewScale.h"
#include "concrete/formwork/MoRcFormwork.h"
#include "concrete/formwork/MoRcFormworkCut2d.h"
#include "db/AcDbBlockTable.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbTextStyleTable.h"
#include "db/entities/AcDbText.h"

namespace {

// Characters an element-name label keeps free for the formwork's value.
constexpr std::size_t kValueRoom = 20;
// Characters of the shared buffer of LoadConcreteString, with its terminator.
constexpr std::size_t kConcreteStringCapacity = 1000;

// Copies at most capacity - 1 characters of `text` into `buffer` and ends it (nothing for a
// capacity of 0).
void CopyBounded(const wchar_t* text, wchar_t* buffer, std::size_t capacity) {
  if (buffer == nullptr || capacity == 0) return;
  std::size_t length = 0;
  if (text != nullptr) {
    while (length + 1 < capacity && text[length] != L'\0') ++length;
    std::copy(text, text + length, buffer);
  }
  buffer[length] = L'\0';
}

}  // namespace

Acad::ErrorStatus MoRcCutView::readElementXData(wchar_t* name, std::size_t length, AcDbObjectId* labelId) const {
  if (labelId != nullptr) *labelId = AcDbObjectId::kNull;
  resbuf* chain = xData(kElementXDataApp);
  if (chain == nullptr) return status::kNoSuchXData;
  const wchar_t* elementName = nullptr;
  const wchar_t* handle = nullptr;
  for (const resbuf* item = chain; item != nullptr; item = item->rbnext) {
    if (item->restype == AcDb::kDxfXdAsciiString && elementName == nullptr) elementName = item->resval.rstring;
    if (item->restype == AcDb::kDxfXdHandle && handle == nullptr) handle = item->resval.rstring;
  }
  CopyBounded(elementName != nullptr ? elementName : L"", name, length);
  if (labelId != nullptr && handle != nullptr) {
    AcDbDatabase* db = database() != nullptr ? database() : acdbHostApplicationServices()->workingDatabase();
    const AcDbHandle labelHandle(handle);
    AcDbObjectId id;
    if (db != nullptr && !labelHandle.isNull() && db->getAcDbObjectId(id, false, labelHandle) == Acad::eOk) {
      *labelId = id;
    }
  }
  acutRelRb(chain);
  return Acad::eOk;
}

Acad::ErrorStatus MoRcCutView::writeElementXData(const wchar_t* elementName, AcDbObjectId labelId) {
  assertWriteEnabled();
  const std::unique_ptr<resbuf, int (*)(resbuf*)> chain(
      elementName != nullptr
          ? acutBuildList(AcDb::kDxfRegAppName, kElementXDataApp, AcDb::kDxfXdAsciiString, elementName,
                          AcDb::kDxfXdHandle, labelId.isNull() ? L"0" : labelId.handle().text().c_str(), 0)
          : acutBuildList(AcDb::kDxfRegAppName, kElementXDataApp, 0),
      &acutRelRb);
  setXData(chain.get());
  return Acad::eOk;
}

Acad::ErrorStatus MoRcCutView::elementLabelText(const wchar_t* elementName, wchar_t* buffer,
                                                std::size_t length) const {
  double value = 0.0;
  Acad::ErrorStatus status = Acad::eOk;
  {
    OpenedObject<MoRcFormwork> formwork(formworkId_, AcDb::kForRead);
    status = formwork.status();
    if (formwork) value = formwork->value41();
  }
  CopyBounded(elementName, buffer, length);
  if (buffer == nullptr || length == 0) return status;
  const std::size_t used = std::wcslen(buffer);
  if (used + kValueRoom < length) {
    buffer[used] = L' ';
    buffer[used + 1] = L'\0';
    UnitsAndInputs units;
    units.lengthText(&value, buffer + used + 1, -4, -1, length - used - 1);
  }
  return status;
}

double CutViewNameWeight(const wchar_t* name) {
  if (name == nullptr) return 0.0;
  const std::size_t length = std::wcslen(name);
  double weight = 0.0;
  for (std::size_t position = 0; position < length; ++position) {
    const double digit = static_cast<double>(name[position]) - 33.0;
    weight += std::trunc(digit * std::pow(94.0, static_cast<double>(length - 1 - position)));
  }
  return weight;
}

std::wstring MoRcCutView::nextViewName() {
  std::wstring current = L"0";
  double currentWeight = CutViewNameWeight(current.c_str());
  AcDbDatabase* database = acdbHostApplicationServices()->workingDatabase();
  OpenedObject<AcDbBlockTableRecord> space;
  if (database != nullptr) space.open(database->modelSpaceId(), AcDb::kForRead);
  AcDbBlockTableRecordIterator* rawIterator = nullptr;
  if (space && space->newIterator(rawIterator) == Acad::eOk && rawIterator != nullptr) {
    const std::unique_ptr<AcDbBlockTableRecordIterator> entities(rawIterator);
    for (; !entities->done(); entities->step()) {
      AcDbObjectId id;
      if (entities->getEntityId(id) != Acad::eOk) continue;
      OpenedObject<MoRcCutView> view(id, AcDb::kForRead);
      if (!view || view->name() == nullptr) continue;
      const double weight = CutViewNameWeight(view->name());
      if (weight > currentWeight) {
        current = view->name();
        currentWeight = weight;
      }
    }
  }
  if (current.size() > kMaxNameLength) current.resize(kMaxNameLength);
  if (!current.empty()) current.back() = static_cast<wchar_t>(current.back() + 1);
  return current;
}

void MoRcCutView::makeTitleText(const wchar_t* name) {
  const std::wstring n = name != nullptr ? name : L"";
  switch (labelFlag_) {
    case 1: titleText_ = n + L" - " + n; break;
    case 2: titleText_ = n + L"-" + n; break;
    case 3: titleText_ = n; break;
    default: titleText_ = std::wstring(); break;
  }
}

const wchar_t* LoadConcreteString(int number) {
  static wchar_t buffer[kConcreteStringCapacity];
  HMODULE library = LoadLibraryBeside(kConcreteResourceLibrary);
  if (library == nullptr) {
    CopyBounded(L"Library 'Concrete.fqr' not found", buffer, kConcreteStringCapacity);
    return buffer;
  }
  if (LoadStringW(library, static_cast<UINT>(number), buffer, static_cast<int>(kConcreteStringCapacity)) <= 0) {
    buffer[0] = L'\0';
  }
  FreeLibrary(library);
  return buffer;
}

Acad::ErrorStatus TextStyleIdByName(AcDbObjectId& id, const wchar_t* styleName, AcDbDatabase* database) {
  if (database == nullptr) return Acad::eNullObjectPointer;
  OpenedObject<AcDbTextStyleTable> table(database->textStyleTableId(), AcDb::kForRead);
  if (!table) return table.status();
  AcDbTextStyleTableRecord* style = nullptr;
  if (const Acad::ErrorStatus status = table->getAt(styleName != nullptr ? styleName : L"", style, AcDb::kForRead);
      status != Acad::eOk) {
    return status;
  }
  const bool shapeFile = style->isShapeFile();
  const AcDbObjectId found = style->objectId();
  style->close();
  // A shape file is no text style to write with.
  if (shapeFile) return Acad::eKeyNotFound;
  id = found;
  return Acad::eOk;
}

void DeleteDrawables(std::vector<AcDbEntity*>& drawables) {
  for (AcDbEntity* drawable : drawables) delete drawable;
  drawables.clear();
}

Acad::ErrorStatus OpenFormworkCutImage(MoRcFormworkCut2d*& image, AcDbObjectId id, AcDb::OpenMode mode,
                                       bool openErased) {
  return acdbOpenObject(image, id, mode, openErased);
}

Acad::ErrorStatus OpenText(AcDbText*& text, AcDbObjectId id, AcDb::OpenMode mode, bool openErased) {
  return acdbOpenObject(text, id, mode, openErased);
}

Acad::ErrorStatus OpenCutViewMark(MoRcCutViewMark*& mark, AcDbObjectId id, AcDb::OpenMode mode, bool openErased) {
  return acdbOpenObject(mark, id, mode, openErased);
}

Acad::ErrorStatus OpenCutViewScale(MoRcCutViewScale*& scale, AcDbObjectId id, AcDb::OpenMode mode,
                                   bool openErased) {
  return acdbOpenObject(scale, id, mode, openErased);
}
