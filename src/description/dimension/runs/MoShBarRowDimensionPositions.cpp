// MoShBarRowDimension: the bar positions of the dimensioned row or cuts: the geometry prepared
// before drawing (text style, length scale, row-end shifts), the axis along which the row
// advances, the points and shown flags of the dimensioned positions, the grouping of a row's
// positions into straight, fanned and arc pieces, and the point of one position.
//
// The shown flags are kept by position: entry p belongs to position p (the row cut's position
// for a row, the index in the cut list for separate cuts); a position beyond the list counts
// as shown. A dimension without cuts reads nothing and fails as for a cut that cannot be opened.
#include <algorithm>
#include <optional>
#include <vector>

#include "common/database/DatabaseUtilities.h"
#include "common/database/OpenedObject.h"
#include "common/errors/AssertionBox.h"
#include "common/units/UnitsAndInputs.h"
#include "concrete/bar/row/MoRcBarRowReference.h"
#include "concrete/cuts/MoRcBarRowCut.h"
#include "db/AcDbDatabase.h"
#include "db/TextStyleRecords.h"
#include "ap/AcTransactionManager.h"
#include "description/dimension/MoShBarRowDimension.h"
#include "ge/AcGeLine3d.h"

namespace {

constexpr const wchar_t* kSourcePath = L"description/dimension/runs/MoShBarRowDimensionPositions.cpp";

// An object opened for read, or, when its opener holds it for write or undo, borrowed: opened
// for notify, that open closed at once, and the object used through the pointer while its
// opener keeps it open. Only an object opened here is closed.
class BorrowedRead {
 public:
  explicit BorrowedRead(AcDbObjectId id) {
    status_ = acdbOpenObject(object_, id, AcDb::kForRead);
    if (status_ == Acad::eOk) {
      owned_ = true;
      return;
    }
    object_ = nullptr;
    if (status_ != Acad::eWasOpenForWrite && status_ != Acad::eWasOpenForUndo) return;
    AcDbObject* notified = nullptr;
    if (acdbOpenObject(notified, id, AcDb::kForNotify) != Acad::eOk) return;
    notified->close();
    object_ = notified;
    status_ = Acad::eOk;
  }
  ~BorrowedRead() {
    if (owned_ && object_ != nullptr) object_->close();
  }
  BorrowedRead(const BorrowedRead&) = delete;
  BorrowedRead& operator=(const BorrowedRead&) = delete;

  explicit operator bool() const { return object_ != nullptr; }
  AcDbObject* get() const { return object_; }
  Acad::ErrorStatus status() const { return status_; }

 private:
  AcDbObject* object_ = nullptr;
  bool owned_ = false;
  Acad::ErrorStatus status_ = Acad::eNullObjectId;
};

// A transaction of the current document, ended on every path.
class DocumentTransaction {
 public:
  DocumentTransaction() : manager_(CurrentTransactionManager()) {
    if (manager_ != nullptr) transaction_ = manager_->startTransaction();
  }
  ~DocumentTransaction() {
    if (transaction_ != nullptr) static_cast<void>(manager_->endTransaction());
  }
  DocumentTransaction(const DocumentTransaction&) = delete;
  DocumentTransaction& operator=(const DocumentTransaction&) = delete;

  explicit operator bool() const { return transaction_ != nullptr; }
  // The object for read through the transaction; null when it cannot be had.
  AcDbObject* read(AcDbObjectId id) const {
    AcDbObject* object = nullptr;
    return transaction_->getObject(object, id, AcDb::kForRead) == Acad::eOk ? object : nullptr;
  }

 private:
  AcTransactionManager* manager_ = nullptr;
  AcTransaction* transaction_ = nullptr;
};

// The factor from drawn to real lengths of a scaling: 1 / the length the X axis takes, 1 when
// it takes none.
double LengthScaleOf(const AcGeMatrix3d& scaling) {
  const double length = (scaling * AcGeVector3d::kXAxis).length();
  return length != 0.0 ? 1.0 / length : 1.0;
}

AcGePoint3d Flat(AcGePoint3d point) {
  point.z = 0.0;
  return point;
}

AcGeVector3d Flat(AcGeVector3d vector) {
  vector.z = 0.0;
  return vector;
}

// The position systems of a row copied, so that they outlive the cut's open.
using Systems = std::vector<std::optional<AcGeMatrix3d>>;

Systems CopySystems(const MoRcBarRowCut& row) {
  AcArray<AcGeMatrix3d*> systems;
  row.positionSystems(systems);
  Systems copied;
  for (const AcGeMatrix3d* system : systems) copied.push_back(system != nullptr ? std::optional(*system) : std::nullopt);
  return copied;
}

// The grouping of a row's positions into pieces: the bounds, whether each piece is a fan and
// whether it is an arc.
class PieceSearch {
 public:
  PieceSearch(const Systems& systems, const AcGeTol& tight, const AcGeTol& loose)
      : systems_(systems), tight_(tight), loose_(loose) {}

  bool present(int i) const {
    return i >= 0 && i < static_cast<int>(systems_.size()) && systems_[static_cast<std::size_t>(i)].has_value();
  }
  const AcGeMatrix3d& at(int i) const { return *systems_[static_cast<std::size_t>(i)]; }
  AcGePoint3d point(int i) const { return Flat(at(i) * AcGePoint3d::kOrigin); }
  AcGeVector3d axisX(int i) const { return Flat(at(i) * AcGeVector3d::kXAxis); }
  // The reference axis u of the piece starting at s, carried by the system of position i.
  AcGeVector3d reference(int i, const AcGeVector3d& u) const { return Flat(at(i) * u); }

  // The end of the piece that starts at s (the index at which the walk stopped).
  int walkParallel(int s, const AcGeVector3d& u, bool& arc) const {
    const AcGePoint3d q0 = point(s);
    const AcGeVector3d w0 = reference(s, u);
    AcGeVector3d v;
    bool straight = true;
    int i = s + 1;
    for (; present(i); ++i) {
      const AcGePoint3d qi = point(i);
      if (!reference(i, u).isParallelTo(w0, tight_)) break;
      if (i == s + 1) {
        v = q0 - qi;
        continue;
      }
      if (i == s + 2) {
        straight = (q0 - qi).isParallelTo(v, tight_);
        continue;
      }
      if (straight) {
        if (!(q0 - qi).isParallelTo(v, tight_)) break;
      } else if (!onCircle(point(i - 3), point(i - 2), point(i - 1), qi)) {
        break;
      }
    }
    arc = !straight && i > s + 2;
    return i;
  }

  int walkFan(int s, const AcGeVector3d& u) const {
    const AcGePoint3d q0 = point(s);
    const AcGeVector3d w0 = reference(s, u);
    const AcGeLine3d startLine(q0, w0);
    std::optional<AcGePoint3d> centre;
    int i = s + 1;
    for (; present(i); ++i) {
      const AcGeVector3d wi = reference(i, u);
      if (!wi.isParallelTo(w0, tight_)) {
        AcGePoint3d crossing;
        if (!startLine.intersectWith(AcGeLine3d(point(i), wi), crossing)) break;
        if (!centre) {
          centre = crossing;
        } else if (!crossing.isEqualTo(*centre, loose_)) {
          break;
        }
        continue;
      }
      // A bar parallel to the first is passed only between bars that meet at the centre.
      if (!centre) break;
      if (present(i + 1)) {
        const AcGeVector3d next = reference(i + 1, u);
        AcGePoint3d crossing;
        const bool meetsCentre = !next.isParallelTo(w0) &&
                                 startLine.intersectWith(AcGeLine3d(point(i + 1), next), crossing) &&
                                 crossing.isEqualTo(*centre, loose_);
        if (!meetsCentre) break;
      }
    }
    return i;
  }

 private:
  // Whether p lies on the full circle through a, b and c.
  static bool onCircle(const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& c, const AcGePoint3d& p) {
    const AcGeCircArc3d arc(a, b, c);
    if (!(arc.radius() > 0.0)) return false;
    const AcGeCircArc3d circle(arc.center(), arc.normal(), arc.radius());
    return circle.isOn(p);
  }

  const Systems& systems_;
  AcGeTol tight_;
  AcGeTol loose_;
};

// The way the bars of a row advance in the view, flattened: from the first to the last position
// of first..last that has a system; the zero vector when fewer than two have one.
AcGeVector3d RowAdvance(const AcGeMatrix3d& view, const AcArray<AcGeMatrix3d*>& systems, Adesk::Int32 first,
                        Adesk::Int32 last) {
  std::optional<AcGePoint3d> from;
  AcGePoint3d to;
  for (Adesk::Int32 i = std::max(first, 0); i <= last && i < systems.length(); ++i) {
    if (systems[i] == nullptr) continue;
    const AcGePoint3d point = (view * *systems[i]) * AcGePoint3d::kOrigin;
    if (!from) from = point;
    to = point;
  }
  if (!from) return AcGeVector3d();
  AcGeVector3d advance = to - *from;
  advance.z = 0.0;
  return advance.isZeroLength() ? AcGeVector3d() : advance.normal();
}

}  // namespace

void MoShBarRowDimension::prepareTextStyle() {
  AcDbObjectId styleId = style_.textStyleId;
  if (styleId.isNull()) {
    if (const AcDbDatabase* database = acdbHostApplicationServices()->workingDatabase()) styleId = database->textstyle();
  }
  if (!styleId.isNull()) static_cast<void>(fromAcDbTextStyle(textLayout_.drawingStyle, styleId));
  textLayout_.drawingStyle.setXScale(style_.widthFactor);
  textLayout_.drawingStyle.setTextSize(style_.textHeight);
}

Acad::ErrorStatus MoShBarRowDimension::prepareGeometry() {
  prepareTextStyle();
  lineGeometry_.lengthScale = 1.0;
  lineGeometry_.startShift = AcGeVector3d();
  lineGeometry_.endShift = AcGeVector3d();
  caches_.reachesRowEnd = false;
  if (runs_.cutIds.isEmpty()) return Acad::eNullObjectId;
  BorrowedRead cut(runs_.cutIds[0]);
  if (!cut) return cut.status();
  if (runs_.isRow) {
    MoRcBarRowCut* row = MoRcBarRowCut::cast(cut.get());
    if (row == nullptr) return Acad::eNotThatKindOfClass;
    const AcGeMatrix3d view = row->viewTransform();
    lineGeometry_.lengthScale = LengthScaleOf(row->scaleTransform());
    computeEndShifts(row, view);
    AcArray<AcGeMatrix3d*> systems;
    row->positionSystems(systems);
    caches_.reachesRowEnd = systems.length() == runs_.lastIndex + 1;
    return Acad::eOk;
  }
  const MoRcBarCut* barCut = MoRcBarCut::cast(cut.get());
  if (barCut == nullptr) return Acad::eNotThatKindOfClass;
  lineGeometry_.lengthScale = LengthScaleOf(barCut->scaleTransform());
  return Acad::eOk;
}

void MoShBarRowDimension::refreshBarAxis() {
  if (runs_.cutIds.isEmpty()) return;
  BorrowedRead cut(runs_.cutIds[0]);
  if (!cut) return;
  AcGeVector3d axis = AcGeVector3d::kZAxis;
  if (const MoRcBarRowCut* row = MoRcBarRowCut::cast(cut.get())) {
    AcArray<AcGeMatrix3d*> systems;
    row->positionSystems(systems);
    if (runs_.firstIndex >= 0 && runs_.firstIndex < systems.length() && systems[runs_.firstIndex] != nullptr) {
      axis = (row->viewTransform() * *systems[runs_.firstIndex]) * axis;
      axis.z = 0.0;
      // The first bar's Z axis is the way a row of bars set side by side across their own plane
      // advances (links, stirrups). A row that advances within its bars' plane (the bars of a
      // wall, seen end-on or lying in the view) has that axis square to its advance, or
      // without length in the view: its axis is then the way its bars advance, so that the
      // dimension line stands off the bars where it is dragged.
      const AcGeVector3d advance = RowAdvance(row->viewTransform(), systems, runs_.firstIndex, runs_.lastIndex);
      if (!advance.isZeroLength() && (axis.isZeroLength() || axis.isPerpendicularTo(advance))) axis = advance;
    }
  } else if (MoRcBarCut* barCut = MoRcBarCut::cast(cut.get())) {
    AcGeVector3d direction;
    int source = caches_.firstCutViewKind;
    axis = barCut->viewDirection(direction, source);
    caches_.firstCutViewKind = source;
  } else {
    return;
  }
  axis.z = 0.0;
  lineGeometry_.barAxis = axis.isZeroLength() ? AcGeVector3d::kXAxis : axis.normal();
}

bool MoShBarRowDimension::computeBarPoints() {
  caches_.positionPoints.setLogicalLength(0);
  if (runs_.cutIds.isEmpty()) {
    FQ_ASSERTION_BOX(L"Empty array", kSourcePath, kSourcePath);
    return false;
  }
  if (!runs_.isRow) {
    // Flags by position from 0 (a cut that cannot be opened counts as shown); points of the
    // dimensioned cuts that open.
    runs_.positionFlags.setLogicalLength(0);
    for (int i = 0; i <= runs_.lastIndex && i < runs_.cutIds.length(); ++i) {
      BorrowedRead cut(runs_.cutIds[i]);
      const MoRcBarCut* barCut = cut ? MoRcBarCut::cast(cut.get()) : nullptr;
      runs_.positionFlags.append(barCut == nullptr || barCut->visibility() == AcDb::kVisible ? 1 : 0);
      if (barCut != nullptr && i >= runs_.firstIndex) caches_.positionPoints.append(barCut->totalTransform() * AcGePoint3d::kOrigin);
    }
    return true;
  }
  // While undo runs the row is read directly, without a transaction and without the cut-point shift.
  if (caches_.undoAtOpenOrClose) {
    OpenedObject<MoRcBarRowCut> row(runs_.cutIds[0], AcDb::kForRead);
    if (!row) return true;
    if (row->barReferenceId().isNull()) return false;
    OpenedObject<MoRcBarRowReference> reference(row->barReferenceId(), AcDb::kForRead);
    if (!reference) return true;
    collectRowPoints(*row, *reference, AcGeVector3d());
    return true;
  }
  DocumentTransaction transaction;
  if (!transaction) return false;
  const MoRcBarRowCut* row = MoRcBarRowCut::cast(transaction.read(runs_.cutIds[0]));
  if (row == nullptr || row->barReferenceId().isNull()) return false;
  const MoRcBarRowReference* reference = MoRcBarRowReference::cast(transaction.read(row->barReferenceId()));
  if (reference == nullptr) return false;
  AcGeVector3d shift;
  row->cutPointShiftInView(shift);
  collectRowPoints(*row, *reference, shift);
  return true;
}

void MoShBarRowDimension::collectRowPoints(const MoRcBarRowCut& row, const MoRcBarRowReference& reference,
                                           const AcGeVector3d& shift) {
  caches_.positionPoints.setLogicalLength(0);
  runs_.positionFlags.setLogicalLength(0);
  // The row cut's flags of positions 0..last, 1 where it keeps none.
  const AcArray<Adesk::Int32>& flags = row.positionFlags();
  for (int p = 0; p <= runs_.lastIndex; ++p) runs_.positionFlags.append(p < flags.length() ? flags[p] : 1);
  AcArray<AcGeMatrix3d*> systems;
  row.positionSystems(systems);
  const AcGeMatrix3d view = row.viewTransform();
  for (int i = std::max(runs_.firstIndex, 0); i <= runs_.lastIndex && i < systems.length(); ++i) {
    if (systems[i] == nullptr && i != runs_.firstIndex && i != runs_.lastIndex) continue;
    AcGeMatrix3d placement;
    if (reference.placementMatrix(i, placement, nullptr, nullptr, nullptr, nullptr) != Acad::eOk) continue;
    caches_.positionPoints.append((view * placement) * AcGePoint3d::kOrigin + shift);
  }
}

void MoShBarRowDimension::computePositions() {
  if (!runs_.isRow) return;
  caches_.positionPoints.setLogicalLength(0);
  if (runs_.cutIds.isEmpty()) return;
  Systems systems;
  {
    BorrowedRead cut(runs_.cutIds[0]);
    const MoRcBarRowCut* row = cut ? MoRcBarRowCut::cast(cut.get()) : nullptr;
    if (row == nullptr) return;
    systems = CopySystems(*row);
  }
  const AcGeTol tight(1e-5, 1e-5);
  double looseValue = 1e-5;
  UnitsAndInputs units;
  static_cast<void>(units.sizeForLoading(&looseValue));
  const AcGeTol loose(looseValue, looseValue);
  const PieceSearch search(systems, tight, loose);
  const int count = static_cast<int>(systems.size());

  int lowest = 0;
  int highest = 0;
  for (int i = 0; i < count; ++i) {
    if (!search.present(i)) continue;
    if (!search.present(lowest)) lowest = i;
    highest = i;
  }

  std::vector<int> bounds{lowest};
  std::vector<int> fans;
  std::vector<int> arcs;
  bool fanMode = false;
  while (true) {
    const int s = bounds.back();
    if (!search.present(s) || !search.present(s + 1)) break;
    // The bar's own axis to follow: Y when its X axis stands along the drawing's Z axis.
    const bool xAlongZ = (search.at(s) * AcGeVector3d::kXAxis).isParallelTo(AcGeVector3d::kZAxis);
    const AcGeVector3d u = xAlongZ ? AcGeVector3d::kYAxis : AcGeVector3d::kXAxis;
    bool arc = false;
    int e = fanMode ? search.walkFan(s, u) : search.walkParallel(s, u, arc);
    if (e == s + 1) {
      if (fanMode) break;
      fanMode = true;
      continue;
    }
    if (arc && e - s < 4) {
      --e;
      arc = false;
    }
    bounds.push_back(e - 1);
    fans.push_back(fanMode ? 1 : 0);
    arcs.push_back(arc ? 1 : 0);
    fanMode = false;
  }
  if (std::find(fans.begin(), fans.end(), 1) == fans.end()) {
    bounds = {lowest, highest};
    fans = {0};
    arcs = {0};
  }
  for (std::size_t k = 1; k < bounds.size(); ++k) {
    if (bounds[k] - bounds[k - 1] > 1 && bounds[k - 1] <= runs_.firstIndex && runs_.firstIndex < bounds[k]) {
      runs_.firstIndex = bounds[k - 1];
      runs_.lastIndex = bounds[k];
    }
  }
  if (runs_.firstIndex < lowest) runs_.firstIndex = lowest;
  if (runs_.lastIndex > highest) runs_.lastIndex = highest;

  caches_.rangeBroken = 0;
  if (runs_.lastIndex - runs_.firstIndex > 1 && runs_.firstIndex >= 0 && runs_.lastIndex < count && search.present(runs_.firstIndex) &&
      search.present(runs_.firstIndex + 1)) {
    const AcGeVector3d x0 = search.axisX(runs_.firstIndex);
    const AcGePoint3d q0 = search.point(runs_.firstIndex);
    const AcGeVector3d d = search.point(runs_.firstIndex + 1) - q0;
    if (!x0.isZeroLength(loose) && !d.isZeroLength(loose)) {
      int i = runs_.firstIndex + 2;
      for (; i <= runs_.lastIndex && search.present(i); ++i) {
        if (!search.axisX(i).isCodirectionalTo(x0, tight)) break;
        if (runs_.uniformBars && !(search.point(i) - q0).isCodirectionalTo(d)) break;
      }
      if (i <= runs_.lastIndex && !style_.everyBar) caches_.rangeBroken = 1;
    }
  }
}

bool MoShBarRowDimension::positionPoint(AcGePoint3d& point, const AcArray<Adesk::Int32>&, Adesk::Int32 index,
                                        const AcGeMatrix3d& viewTransform,
                                        const AcArray<AcGeMatrix3d*>& systems) const {
  if (!runs_.isRow) return false;
  // The point of a position that has a system; an index outside the systems, or an absent
  // entry, has none.
  auto pointAt = [&](int position, AcGePoint3d& out) {
    if (position < 0 || position >= systems.length() || systems[position] == nullptr) return false;
    out = (viewTransform * *systems[position]) * AcGePoint3d::kOrigin;
    return true;
  };
  const PositionMark* mark = nullptr;
  for (const PositionMark& candidate : lineGeometry_.positionMarks) {
    if (candidate.index == index) {
      mark = &candidate;
      break;
    }
  }
  if (mark == nullptr || mark->atBar || index == runs_.firstIndex || index == runs_.lastIndex) {
    const int position = index == -1 ? 0 : index == -2 ? systems.length() - 1 : index;
    return pointAt(position, point);
  }
  const int before = mark->before ? index - 1 : index;
  AcGePoint3d first;
  AcGePoint3d second;
  if (!pointAt(before, first) || !pointAt(before + 1, second)) return false;
  point = first + (second - first) * 0.5;
  return true;
}

void MoShBarRowDimension::runEndAdjustments(const AcArray<Adesk::Int32>& runIndices,
                                            AcArray<Adesk::Int32>& adjustments) const {
  adjustments.setLogicalLength(0);
  std::optional<BorrowedRead> cut;
  const MoRcBarRowCut* row = nullptr;
  if (runs_.isRow && !runs_.cutIds.isEmpty()) {
    cut.emplace(runs_.cutIds[0]);
    row = *cut ? MoRcBarRowCut::cast(cut->get()) : nullptr;
  }
  if (row == nullptr) {
    for (int k = 0; k < runIndices.length(); ++k) adjustments.append(0);
    return;
  }
  const AcGeMatrix3d view = row->viewTransform();
  AcArray<AcGeMatrix3d*> systems;
  row->positionSystems(systems);
  for (int k = 0; k < runIndices.length(); ++k) {
    const Adesk::Int32 boundary = k == 0 ? 0 : classifyBoundary(runIndices, k, view, systems);
    adjustments.append(boundary == 3 ? 1 : boundary == 4 ? -1 : 0);
  }
}

bool MoShBarRowDimension::shiftsAsSegments(bool force) const {
  return (force || showsShifts()) && (style_.everyBar || (style_.rowOptionA && style_.rowOptionB));
}
