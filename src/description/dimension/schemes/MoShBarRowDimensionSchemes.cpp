// MoShBarRowDimension: the last step of the refresh after an edit. The shown flags move over
// to the new range, every dimensioned row cut gets them, and the bar-summary module redraws each
// folded bar scheme at the next shown position of the new range.
//
// The carried-over shown flags map a position with its product taken in 64 bits and clamp before the integer is
// made; an old range of one position maps every index onto the new first. The bar-summary library is bound by its bare
// file name: the host takes it from the application folder only, never from the working folder.
#include <cstdint>

#include "common/database/BorrowedForWrite.h"
#include "common/errors/AssertionBox.h"
#include "common/errors/Messages.h"
#include "common/status/MessageNumbers.h"
#include "common/wrappers/SchemeCutParams.h"
#include "concrete/cuts/MoRcBarRowCut.h"
#include "description/dimension/MoShBarRowDimension.h"
#include "interfaces/BarModuleProcedures.h"
#include "rx/AcRxDynamicLinker.h"
#include "win/WinApi.h"

namespace {

constexpr const wchar_t* kSourcePath = L"description/dimension/schemes/MoShBarRowDimensionSchemes.cpp";
constexpr const wchar_t* kSummaryApplication = L"MoRcBarSummary";

}  // namespace

void MoShBarRowDimension::refreshCutsAndSchemes(Adesk::Int32 first0, Adesk::Int32 last0) {
  assertWriteEnabled();
  if (runs_.positionFlags.isEmpty()) return;
  AcArray<Adesk::Int32> flags;
  if (first0 == runs_.firstIndex && last0 == runs_.lastIndex) {
    flags = runs_.positionFlags;
  } else {
    clearedRangeFlags(flags);
    remapShownFlags(flags, first0, last0);
  }

  for (const AcDbObjectId& id : runs_.cutIds) {
    if (id.isNull()) continue;
    const BorrowedForWrite<AcDbObject> cut(id, /*alsoWhileUndoHolds=*/true);
    if (cut.get() == nullptr) continue;
    MoRcBarRowCut* row = MoRcBarRowCut::cast(cut.get());
    // A dimension over separate cuts: nothing is written and no scheme refreshed.
    if (row == nullptr) return;
    row->setPositionFlags(&flags);
  }

  if (!links_.schemeIds.isEmpty()) {
    acrxDynamicLinker->loadApp(kSummaryApplication, AcadApp::kOnLoadRequest, /*printit=*/true, /*asCmd=*/false);
    // Bound by its bare file name: the host takes it from the application folder only. The
    // library stays loaded; each refresh loads it once more.
    HMODULE library = LoadLibraryW(bar_summary_application::kFileName);
    if (library == nullptr) {
      ShowError(message::kModuleMissing);
      return;
    }
    const auto fold = reinterpret_cast<bar_summary_application::DroopScheme2CutProc>(
        GetProcAddress(library, bar_summary_application::kDroopScheme2CutName));
    if (fold == nullptr) {
      FQ_ASSERTION_BOX(L"Cannot obtain a proc address", kSourcePath, kSourcePath);
      FreeLibrary(library);
      return;
    }
    AcArray<Adesk::Int32> shown = flags;
    for (const Adesk::Int32 p : runs_.addedPositions) {
      if (p >= 0 && p < shown.length()) shown[p] = 1;
    }
    SchemeCutParams settings{};
    ReadSchemeCutParams(&settings);
    AcGePoint3d base = lineGeometry_.barPoints.isEmpty() ? AcGePoint3d::kOrigin : lineGeometry_.barPoints[0];
    base += lineGeometry_.offsetDirection * lineGeometry_.offsetDistance;
    AcGePoint3d second = base + lineGeometry_.barAxis;
    const AcDbObjectId firstCut = runs_.cutIds.isEmpty() ? AcDbObjectId::kNull : runs_.cutIds[0];
    const AcDbObjectId self = objectId();
    Adesk::Int32 start = 0;
    for (int k = 0; k < links_.schemeIds.length(); ++k) {
      Adesk::Int32 index = -1;
      for (Adesk::Int32 i = start; i < shown.length(); ++i) {
        if (shown[i] == 1) {
          index = i;
          start = i + 1;
          break;
        }
      }
      AcDbObjectId scheme = links_.schemeIds[k];
      fold(&firstCut, &base, &second, index, &settings, &self, &scheme);
      links_.schemeIds[k] = scheme;
    }
  }
  runs_.positionFlags = flags;
}

void MoShBarRowDimension::remapShownFlags(AcArray<Adesk::Int32>& flags, Adesk::Int32 first0, Adesk::Int32 last0) {
  const Adesk::Int32 first = runs_.firstIndex;
  const Adesk::Int32 last = runs_.lastIndex;
  // The old range laid onto the new one; an old range of one position maps onto the first.
  // The product is taken in 64 bits, so that a long range cannot overflow it.
  const auto map = [&](Adesk::Int32 x) -> Adesk::Int32 {
    if (last0 == first0) return first;
    const std::int64_t product = static_cast<std::int64_t>(last - first) * (static_cast<std::int64_t>(x) - first0);
    const double mapped = static_cast<double>(first) + static_cast<double>(product) / static_cast<double>(last0 - first0);
    const double low = first < last ? first : last;
    const double high = first < last ? last : first;
    if (!(mapped >= low)) return static_cast<Adesk::Int32>(low);
    if (mapped > high) return static_cast<Adesk::Int32>(high);
    return static_cast<Adesk::Int32>(mapped);
  };
  bool hiddenSeen = false;
  for (Adesk::Int32 i = first0; i <= last0 && i < runs_.positionFlags.length(); ++i) {
    if (i < 0) continue;
    if (runs_.positionFlags[i] != 0) {
      const Adesk::Int32 target = map(i);
      if (target >= 0 && target < flags.length()) flags[target] = 1;
    } else {
      hiddenSeen = true;
    }
  }
  if (!hiddenSeen) {
    for (Adesk::Int32 i = first; i <= last; ++i) {
      if (i >= 0 && i < flags.length()) flags[i] = 1;
    }
  }
  for (Adesk::Int32& p : runs_.addedPositions) p = map(p);
}
