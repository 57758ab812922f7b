// CountDescribedBars: how many bars the bar cuts of a description stand for. A cut counts
// the bars drawn on top of it in its cut view: the other positions of its own row with the
// same placement, and the other cuts of the same bar definition with the same placement.
#include <algorithm>

#include "common/database/OpenedObject.h"
#include "common/errors/AssertionBox.h"
#include "common/units/UnitsAndInputs.h"
#include "concrete/cuts/MoRcBarCut.h"
#include "concrete/cuts/MoRcBarRowCut.h"
#include "concrete/cutview/MoRcCutView.h"
#include "description/support/DescriptionSupport.h"
#include "ge/AcGeTol.h"

namespace {

constexpr const wchar_t* kSourcePath = L"description/support/DescribedBars.cpp";
// The own row's positions coincide within this many bar diameters (in drawing units).
constexpr double kRowToleranceInDiameters = 0.8;
constexpr Acad::ErrorStatus kNoSingleCutView = Acad::eNotThatKindOfClass;  // 46

// Where a placement puts the bar in the view: the origin flattened into the view's plane
// and the two axes of the bar's section.
struct ViewPlacement {
  AcGePoint3d point;
  AcGeVector3d xAxis = AcGeVector3d::kXAxis;
  AcGeVector3d yAxis = AcGeVector3d::kYAxis;
};

ViewPlacement PlacementOf(const AcGeMatrix3d& matrix) {
  ViewPlacement placement;
  placement.point = matrix * AcGePoint3d::kOrigin;
  placement.point.z = 0.0;
  placement.xAxis = matrix * AcGeVector3d::kXAxis;
  placement.yAxis = matrix * AcGeVector3d::kYAxis;
  return placement;
}

int CountNull(const AcArray<AcGeMatrix3d*>& systems) {
  int count = 0;
  for (const AcGeMatrix3d* system : systems) count += system == nullptr ? 1 : 0;
  return count;
}

// The per-cut count of a row cut at row index k: the positions of its own row that lie where
// position k lies (or the first position that has a system, when k has none), plus its
// positions without a system when any does. `placement` receives where position k lies.
int CountOwnRow(const MoRcBarRowCut& cut, int k, double tolerance, ViewPlacement& placement) {
  const AcGeMatrix3d view = cut.viewTransform();
  AcArray<AcGeMatrix3d*> systems;
  cut.positionSystems(systems);
  if (k < 0 || k >= systems.length() || systems[k] == nullptr) {
    k = -1;
    for (int j = 0; j < systems.length() && k < 0; ++j) {
      if (systems[j] != nullptr) k = j;
    }
  }
  if (k < 0) return 1;  // no position has a system
  placement = PlacementOf(view * *systems[k]);
  const AcGeTol tol(tolerance, tolerance);
  int count = 0;
  for (const AcGeMatrix3d* system : systems) {
    if (system == nullptr) continue;
    const ViewPlacement other = PlacementOf(view * *system);
    if (other.point.isEqualTo(placement.point, tol) && other.xAxis.isEqualTo(placement.xAxis, tol) &&
        other.yAxis.isEqualTo(placement.yAxis, tol)) {
      ++count;
    }
  }
  if (count > 0) count += CountNull(systems);
  return count;
}

// The bars of another cut of the same definition that lie where `placement` lies: for a row
// cut its matching positions (plus its positions without a system when any matches), for a
// single cut 1 when it matches.
int CountCoveringBars(MoRcBarCut& other, const ViewPlacement& placement) {
  if (const MoRcBarRowCut* row = MoRcBarRowCut::cast(&other)) {
    const AcGeMatrix3d view = row->viewTransform();
    AcArray<AcGeMatrix3d*> systems;
    row->positionSystems(systems);
    int matches = 0;
    for (const AcGeMatrix3d* system : systems) {
      if (system == nullptr) continue;
      const ViewPlacement position = PlacementOf(view * *system);
      if (position.point.isEqualTo(placement.point) && position.xAxis.isParallelTo(placement.xAxis) &&
          position.yAxis.isParallelTo(placement.yAxis)) {
        ++matches;
      }
    }
    if (matches > 0) matches += CountNull(systems);
    return matches;
  }
  const ViewPlacement single = PlacementOf(other.totalTransform());
  const bool matches = single.point.isEqualTo(placement.point) && single.xAxis.isEqualTo(placement.xAxis) &&
                       (single.yAxis.isEqualTo(placement.yAxis) || single.yAxis.isEqualTo(-placement.yAxis));
  return matches ? 1 : 0;
}

// The per-cut count of one described cut at row index k. Appends to `identical` the other
// cuts of its view that lie on top of it.
Acad::ErrorStatus CountCut(AcDbObjectId cutId, int k, int& count, AcGePoint3d& viewPoint,
                           AcDbObjectIdArray& identical) {
  AcDbObjectId definitionId;
  ViewPlacement placement;
  AcDbObjectIdArray views;
  {
    OpenedObject<MoRcBarCut> cut(cutId, AcDb::kForRead);
    if (!cut) return cut.status();
    definitionId = cut->barDefinitionId();
    UnitsAndInputs units;
    const double tolerance = kRowToleranceInDiameters * units.unitFactor() * cut->barDiameter();
    if (const MoRcBarRowCut* row = MoRcBarRowCut::cast(cut.get())) {
      count = CountOwnRow(*row, k, tolerance, placement);
    } else {
      count = 1;
      placement = PlacementOf(cut->totalTransform());
    }
    cut->appendViewIds(views);
  }
  // A null entry names no view.
  for (int i = views.length() - 1; i >= 0; --i) {
    if (views[i].isNull()) views.removeAt(i);
  }
  if (views.length() != 1) {
    FQ_ASSERTION_BOX(L"Cannot get a cutView", kSourcePath, kSourcePath);
    return kNoSingleCutView;
  }

  AcDbObjectIdArray viewCuts;
  {
    OpenedObject<MoRcCutView> view(views[0], AcDb::kForRead);
    if (!view) return view.status();
    view->barCutIds(viewCuts);
  }
  for (const AcDbObjectId& otherId : viewCuts) {
    if (otherId == cutId || otherId.isNull() || !otherId.isValid()) continue;
    OpenedObject<MoRcBarCut> other(otherId, AcDb::kForRead);
    if (other.status() == Acad::eWasErased) continue;
    if (!other) return other.status();
    if (other->barDefinitionId() != definitionId) continue;
    const int covering = CountCoveringBars(*other.get(), placement);
    if (covering > 0) {
      count += covering;
      identical.append(otherId);
    }
  }
  viewPoint = placement.point;
  return Acad::eOk;
}

void AppendMissing(AcDbObjectIdArray& list, const AcDbObjectIdArray& ids) {
  for (const AcDbObjectId& id : ids) {
    if (!list.contains(id)) list.append(id);
  }
}

// The per-cut counts rebuilt from the row indices: the number of cuts at each row position
// that has any, or one entry for everything when some cuts are in no row.
void RebuildFromRowIndices(AcArray<int>& perCutCounts, const AcArray<int>& rowIndices) {
  AcArray<int> rebuilt;
  for (int v = 0; v < rowIndices.length(); ++v) {
    int cuts = 0;
    for (const int index : rowIndices) cuts += index == v ? 1 : 0;
    if (cuts > 0) rebuilt.append(cuts);
  }
  int outsideRows = 0;
  for (const int index : rowIndices) outsideRows += index == -1 ? 1 : 0;
  if (outsideRows > 0) {
    int sum = outsideRows;
    for (const int count : rebuilt) sum += count;
    rebuilt.removeAll();
    rebuilt.append(sum);
  }
  perCutCounts = rebuilt;
}

}  // namespace

bool CountDescribedBars(const AcDbObject* described, unsigned& commonCount, const AcDbObjectIdArray& cutIds,
                        const AcArray<int>& rowIndices, AcArray<int>* perCutCounts, bool countEveryCut,
                        int expectedCount) {
  (void)described;
  commonCount = 1;
  AcDbObjectIdArray identical;
  AcDbObjectIdArray seen;
  if (perCutCounts != nullptr) perCutCounts->removeAll();
  AcGePoint3d previousPoint;
  int previousCount = 0;
  bool first = true;
  bool countsDiffer = false;

  for (int i = 0; i < cutIds.length() && i < rowIndices.length(); ++i) {
    const AcDbObjectId cutId = cutIds[i];
    if (cutId.isNull()) continue;
    const bool wasSeen = seen.contains(cutId);
    // A cut passed over carries the previous cut's count and view point.
    int count = previousCount;
    AcGePoint3d viewPoint = previousPoint;
    if (!wasSeen || countEveryCut) {
      if (CountCut(cutId, rowIndices[i], count, viewPoint, identical) != Acad::eOk) return false;
    }
    const bool newGroup = !wasSeen || (i > 0 && !viewPoint.isEqualTo(previousPoint));
    AppendMissing(seen, identical);
    previousPoint = viewPoint;
    previousCount = count;
    if (perCutCounts != nullptr && newGroup) perCutCounts->append(count);
    if (first) {
      commonCount = static_cast<unsigned>(count);
      first = false;
    } else if (countsDiffer || commonCount != static_cast<unsigned>(count)) {
      commonCount = 0;
      countsDiffer = true;
    }
  }

  if (perCutCounts != nullptr && expectedCount > 0 && !rowIndices.isEmpty() &&
      perCutCounts->length() != expectedCount) {
    int greatest = 0;
    for (const int index : rowIndices) greatest = std::max(greatest, index);
    if (perCutCounts->length() != greatest + 1) RebuildFromRowIndices(*perCutCounts, rowIndices);
  }
  return true;
}
