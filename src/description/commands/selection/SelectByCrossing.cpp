// The selection by crossing: the point-or-text input, the pick box, the filters and the bar
// choice dialog.
#include "description/commands/selection/SelectByCrossing.h"

#include <algorithm>
#include <cwchar>
#include <memory>
#include <vector>

#include "common/errors/AssertionBox.h"
#include "common/errors/Messages.h"
#include "common/status/MessageNumbers.h"
#include "common/units/UnitsAndInputs.h"
#include "db/AcDbEntity.h"
#include "description/commands/selection/SelectAcrossJig.h"
#include "description/commands/utilities/DescriptionUtilities.h"
#include "description/entities/MoShDescription.h"
#include "ed/AcEdOutput.h"
#include "ed/AcEdSystemVariables.h"
#include "ed/AcEdView.h"
#include "ed/input/AcEdSelectionSets.h"
#include "interfaces/BarListItem.h"
#include "interfaces/DescriptionDialogs.h"
#include "win/WinApi.h"

namespace {

namespace result = crossing_result;
constexpr const wchar_t* kSourcePath = L"SelectByCrossing";
// GetBarListItem answers this for an entity that is neither a bar cut nor a placed bar. The
// gathering loop must tell it from an open failure, which drops the entity with an error box.
constexpr Acad::ErrorStatus kNoRowStatus = static_cast<Acad::ErrorStatus>(8);
// The pick box's half size in a layout, in drawing metres (times the unit factor).
constexpr double kLayoutHalfBox = 0.02;

struct PointOrText {
  RCSelAcrossPtJig::Status status;
  AcGePoint3d point;
  std::wstring text;
};

// One run of the jig, with running snaps off around it.
PointOrText AskPointOrText(const wchar_t* prompt, const wchar_t* keywords, int* number, wchar_t* typedText) {
  // Numbers are recognised only when the caller gives somewhere to put them; without that, a typed
  // 12 ends as other text.
  RCSelAcrossPtJig jig(number != nullptr);
  jig.setKeywords(keywords);
  OsmodeRecord snaps{};
  // No return may come between this call and RestoreRunningSnaps, or the user's snaps would stay
  // suspended.
  SuspendRunningSnaps(snaps);
  jig.setDispPrompt(prompt);
  jig.drag();
  RestoreRunningSnaps(snaps);
  PointOrText answer{jig.status(), jig.lastPoint(), jig.resultText()};
  // Leading digits are enough, so "12abc" gives 12. Only a positive value is stored; zero or text
  // without leading digits leaves the caller's number as it was.
  const long typedNumber = std::wcstol(answer.text.c_str(), nullptr, 10);
  if (typedNumber > 0 && number != nullptr) *number = static_cast<int>(typedNumber);
  if (typedText != nullptr &&
      (answer.status == RCSelAcrossPtJig::kKeyword || answer.status == RCSelAcrossPtJig::kOtherText)) {
    // The callers' buffer holds kTypedTextCapacity characters: the text is cut to fit.
    const std::size_t copied = std::min(answer.text.size(), static_cast<std::size_t>(kTypedTextCapacity - 1));
    std::wmemcpy(typedText, answer.text.c_str(), copied);
    // wmemcpy copies no terminator, so it is set here; the cut above keeps one place free for it.
    typedText[copied] = L'\0';
  }
  return answer;
}

// The half size of the pick box in drawing units; nothing when a system variable cannot be read.
std::optional<double> PickBoxHalfSize() {
  resbuf pickbox{}, viewsize{}, screensize{};
  if (acedGetVar(L"PICKBOX", &pickbox) != RTNORM || acedGetVar(L"VIEWSIZE", &viewsize) != RTNORM ||
      acedGetVar(L"SCREENSIZE", &screensize) != RTNORM) {
    return std::nullopt;
  }
  // PICKBOX is in pixels, and VIEWSIZE over the screen's pixel height gives drawing units per
  // pixel. With a view 100 units high on 1000 pixels, a pick box of 5 gives 100 * 5 / 1000 = 0.5.
  double half = viewsize.resval.rreal * pickbox.resval.rint / screensize.resval.rpoint[1];
  resbuf tilemode{};
  // TILEMODE 0 means a layout is current. The box then no longer follows the zoom: a unit factor
  // of 1000 gives 20 units. If the variable cannot be read, the zoom-dependent size stands.
  if (acedGetVar(L"TILEMODE", &tilemode) == RTNORM && tilemode.resval.rint == 0) {
    UnitsAndInputs units;
    half = kLayoutHalfBox * units.unitFactor();
  }
  return half;
}

// The graphics-system marker of the entity's selection record: the fourth entry, when short.
std::optional<int> SelectionMarker(const ads_name set, Adesk::Int32 index) {
  resbuf* record = nullptr;
  if (acedSSNameX(&record, set, index) != RTNORM || record == nullptr) return std::nullopt;
  std::optional<int> marker;
  const resbuf* entry = record;
  // Three links on from the first entry is the fourth; a shorter chain ends at null and gives no
  // marker.
  for (int i = 0; i < 3 && entry != nullptr; ++i) entry = entry->rbnext;
  if (entry != nullptr && entry->restype == RTSHORT) marker = entry->resval.rint;
  // The chain belongs to the caller of acedSSNameX and is released only after the marker has been
  // copied out of it.
  acutRelRb(record);
  return marker;
}

// A null list accepts nothing and null entries are passed over. Classes derived from a listed one
// match too.
bool IsOneOf(AcDbEntity* entity, const AcArray<AcRxClass*>* classes) {
  if (classes == nullptr) return false;
  for (AcRxClass* candidate : *classes) {
    if (candidate != nullptr && entity->isKindOf(candidate)) return true;
  }
  return false;
}

// The rows listed and the ids and markers gathered for one pick.
struct Gathered {
  // rows, rowIds and rowMarkers grow together, so the index the dialog returns is valid in all
  // three.
  std::vector<std::unique_ptr<BarListItem>> rows;
  // The id and marker that gave each row.
  AcDbObjectIdArray rowIds;
  AcArray<int> rowMarkers;
  // Can be longer than rows, because objects that give no row may be gathered here too.
  AcDbObjectIdArray ids;
  AcArray<int> markers;
  // Cleared by the first object outside the main class, even if a later filter drops that object.
  bool allOfMainClass = true;

  bool listsNumber(int itemNumber) const {
    return std::any_of(rows.begin(), rows.end(), [&](const auto& row) { return row->itemNumber == itemNumber; });
  }
};

// The choice dialog of the dialog library: the chosen row's index, -1 when cancelled, nothing
// on failure.
std::optional<int> ChooseRow(std::vector<std::unique_ptr<BarListItem>>& rows) {
  HMODULE library = LoadLibraryW(description_dialogs::kDialogLibraryFileName);
  if (library == nullptr) {
    ShowError(message::kModuleMissing, kMessageStop);
    return std::nullopt;
  }
  auto choose = reinterpret_cast<description_dialogs::BarSelectDialogProc>(
      GetProcAddress(library, description_dialogs::kBarSelectDialogName));
  if (choose == nullptr) {
    ShowError(message::kExportMissing, kMessageStop);
    FreeLibrary(library);
    return std::nullopt;
  }
  std::vector<BarListItem*> pointers;
  // The dialog gets borrowed pointers in the order of rows, which keeps ownership; its answer can
  // therefore index rows directly.
  for (auto& row : rows) pointers.push_back(row.get());
  // Starting at -1 makes an accepting answer without an index fail the range check below.
  int chosen = -1;
  const int answer = choose(adsw_acadMainWnd(), pointers.data(), static_cast<int>(pointers.size()), &chosen);
  // The procedure pointer is dead once the library is released, so this follows the call.
  FreeLibrary(library);
  // 1 accepts and 0 cancels. Another answer, or 1 with an index outside the rows, counts as a
  // failure.
  if (answer == 1 && chosen >= 0 && chosen < static_cast<int>(rows.size())) return chosen;
  if (answer == 0) return -1;
  return std::nullopt;
}

void StorePoint(AcGePoint3d* out, AcGePoint3d ucsPoint) {
  if (out == nullptr) return;
  // Flattened before the conversion, so the stored world point lies in the XY plane of the current
  // UCS, not of the world.
  ucsPoint.z = 0.0;
  ads_point from = {ucsPoint.x, ucsPoint.y, ucsPoint.z};
  ads_point to = {0.0, 0.0, 0.0};
  acdbUcs2Wcs(from, to, Adesk::kFalse);
  *out = AcGePoint3d(to[0], to[1], to[2]);
}

}  // namespace

namespace rebar::description {

// Each pass asks for input, then gathers what passes the filters under the box; typed input
// returns at once. Passes repeat until something is gathered, and only then is the choice between
// several rows made.
int SelectByCrossing(const wchar_t* prompt, AcDbObjectIdArray* ids, AcGePoint3d* point, CrossingTest test,
                     void* testData, bool chooseOne, AcRxClass* mainClass, bool, bool keepSameItems,
                     const AcArray<AcRxClass*>* otherClasses, const wchar_t* keywords, wchar_t* typedText,
                     AcArray<int>* markers, bool textEndsPick, int* number, int restrictOthers) {
  // A repeated pass starts with no rows or ids, since a row is never added without its id.
  Gathered gathered;
  AcGePoint3d ucsPoint;
  for (;;) {
    PointOrText answer;
    do {
      answer = AskPointOrText(prompt != nullptr ? prompt : L"", keywords != nullptr ? keywords : L"", number,
                              typedText);
    } while (answer.status == RCSelAcrossPtJig::kOtherText && !textEndsPick);
    switch (answer.status) {
      case RCSelAcrossPtJig::kCancelled:
        return result::kCancelled;
      case RCSelAcrossPtJig::kEmptyInput:
        return restrictOthers != 0 ? result::kEmptyInput : result::kOtherInput;
      case RCSelAcrossPtJig::kOtherText:
      case RCSelAcrossPtJig::kKeyword:
        return result::kKeyword;
      case RCSelAcrossPtJig::kNumber:
        return result::kNumber;
      case RCSelAcrossPtJig::kPoint:
        break;
    }
    ads_point world = {answer.point.x, answer.point.y, answer.point.z};
    ads_point ucs = {0.0, 0.0, 0.0};
    // acedSSGet takes its corners in the UCS, so the jig's world point is converted before the box
    // is built around it.
    acdbWcs2Ucs(world, ucs, Adesk::kFalse);
    ucsPoint = AcGePoint3d(ucs[0], ucs[1], ucs[2]);
    const std::optional<double> half = PickBoxHalfSize();
    if (!half) return result::kFailed;
    ads_point lower = {ucsPoint.x - *half, ucsPoint.y - *half, ucsPoint.z - *half};
    ads_point upper = {ucsPoint.x + *half, ucsPoint.y + *half, ucsPoint.z + *half};
    ads_name set{};
    // A crossing window also takes objects that only touch the box. The underscore keeps the
    // option independent of the program's language.
    if (acedSSGet(L"_C", lower, upper, nullptr, set) != RTNORM) continue;  // nothing under the box
    Adesk::Int32 length = 0;
    if (acedSSLength(set, &length) != RTNORM) {
      acedSSFree(set);
      return result::kFailed;
    }
    for (Adesk::Int32 i = 0; i < length; ++i) {
      ads_name name{};
      AcDbObjectId id;
      if (acedSSName(set, i, name) != RTNORM || acdbGetObjectId(id, name) != Acad::eOk) {
        FQ_ASSERTION_BOX(L"Cannot get objectId from ads_name", kSourcePath, kSourcePath);
        continue;
      }
      AcDbEntity* entity = nullptr;
      if (acdbOpenAcDbEntity(entity, id, AcDb::kForRead) != Acad::eOk) continue;
      // Closes the entity on each way out of this pass of the loop, including every continue
      // below.
      const std::unique_ptr<AcDbEntity, void (*)(AcDbEntity*)> closer(entity, [](AcDbEntity* e) { e->close(); });
      // Main-class objects skip both tests inside. Others must be of a listed class and, with a
      // positive restrictOthers, also a description. With a null mainClass everything takes the
      // second path.
      if (mainClass == nullptr || !entity->isKindOf(mainClass)) {
        gathered.allOfMainClass = false;
        if (!IsOneOf(entity, otherClasses)) continue;
        if (restrictOthers > 0 && !entity->isKindOf(MoShDescription::desc())) continue;
      }
      if (test != nullptr && !test(entity, testData)) continue;
      std::optional<int> marker;
      if (markers != nullptr) {
        marker = SelectionMarker(set, i);
        // Dropping an object without a marker keeps ids and markers in step when the caller wants
        // markers.
        if (!marker) continue;
      }
      if (chooseOne) {
        BarListItem* made = nullptr;
        const Acad::ErrorStatus status = GetBarListItem(entity, &made);
        if (status == Acad::eOk) {
          std::unique_ptr<BarListItem> row(made);
          // Of two bars with position number 7 only the first in the set is kept; the second adds
          // neither a row nor an id.
          if (!keepSameItems && gathered.listsNumber(row->itemNumber)) continue;
          gathered.rows.push_back(std::move(row));
          gathered.rowIds.append(id);
          gathered.rowMarkers.append(marker.value_or(0));
        } else if (status == kNoRowStatus) {
          // An object without a row is gathered only while no row exists yet.
          if (!gathered.rows.empty()) continue;
        } else {
          FQ_ASSERTION_BOX(L"Error in GetBarListItem", kSourcePath, kSourcePath);
          continue;
        }
      }
      gathered.ids.append(id);
      if (marker) gathered.markers.append(*marker);
    }
    acedSSFree(set);
    // When the filters dropped everything, the user is asked again.
    if (!gathered.ids.isEmpty()) break;
  }

  // Gathered objects of another class are still a valid pick without a row, so they fall through
  // to the next branch.
  if (chooseOne && gathered.rows.empty() && gathered.allOfMainClass) return result::kNoRow;
  if (!chooseOne || gathered.rows.size() <= 1) {
    if (ids != nullptr) *ids = gathered.ids;
    // Only the first marker is handed out, even for several ids. It is appended to the caller's
    // array, whereas ids is overwritten.
    if (markers != nullptr && !gathered.markers.isEmpty()) markers->append(gathered.markers[0]);
    StorePoint(point, ucsPoint);
    return result::kPicked;
  }
  const std::optional<int> chosen = ChooseRow(gathered.rows);
  if (!chosen) return result::kFailed;
  // ids, point and markers are still untouched here, as on the failure above.
  if (*chosen < 0) return result::kChoiceCancelled;
  const int index = *chosen;
  if (ids != nullptr) {
    ids->removeAll();
    ids->append(gathered.rowIds[index]);
  }
  if (markers != nullptr) markers->append(gathered.rowMarkers[index]);
  StorePoint(point, ucsPoint);
  return result::kPicked;
}

}  // namespace rebar::description
