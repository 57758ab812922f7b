// Which bars form the row and into which segments it falls: plain cuts picked, confirmed and
// ordered along the row as one straight segment; the positions of a row cut walked into
// segments of parallel bars (straight, or curved when their positions lie on an arc) and of
// bars radiating from one point.
#include <algorithm>
#include <vector>

#include "common/database/OpenedObject.h"
#include "common/errors/AssertionBox.h"
#include "common/errors/Messages.h"
#include "common/geometry/VectorHelpers.h"
#include "common/state/ProcessState.h"
#include "common/status/MessageNumbers.h"
#include "common/units/UnitsAndInputs.h"
#include "concrete/bar/MoRcBarVertexArray.h"
#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/bar/variants/MoRcBarYardDefinition.h"
#include "concrete/cuts/MoRcBarCut.h"
#include "concrete/cuts/MoRcBarRowCut.h"
#include "db/AcDbSubentId.h"
#include "description/commands/rowdescription/RowDescCreator.h"
#include "description/commands/utilities/CommandStrings.h"
#include "description/commands/utilities/DescriptionUtilities.h"
#include "description/support/DescriptionSupport.h"
#include "ed/AcEdOutput.h"
#include "ed/input/AcEdSelectionSets.h"
#include "ge/AcGeCircArc3d.h"
#include "ge/AcGeLine3d.h"

namespace {

constexpr const wchar_t* kSourcePath = L"RowDescCreator";
// The tolerance of equal points and vectors when cuts of one bar are matched.
constexpr double kMatchTolerance = 0.01;
// The flags a prompt is loaded with (the string library loaded for the call and freed).
constexpr int kPromptFlags = 3;
// The row question, a text of its own.
constexpr const wchar_t* kRowQuestion = L"Zvýrazněné pruty popsat jako řadu?";

// Comparisons between bars are made in the plane of the view, so the depth is dropped first. The
// parameter is a copy, and the caller's point keeps its z.
AcGePoint3d Flat(AcGePoint3d point) {
  point.z = 0.0;
  return point;
}

AcGeVector3d Flat(AcGeVector3d vector) {
  vector.z = 0.0;
  return vector;
}

// The matrix that takes a cut's bar into the view, its bar definition (the base of a yard
// definition when asked) and the definition's start direction u and its normal v in the view.
struct CutFrame {
  AcDbObjectId definition;
  AcGeVector3d u = AcGeVector3d::kXAxis;
  AcGeVector3d v = AcGeVector3d::kYAxis;
};

// Two cuts belong to one row when their frames agree, so everything is brought into the view
// before it is compared. When the definition cannot be opened, u and v start from the X and Y axes
// and are still transformed.
CutFrame FrameOf(MoRcBarCut& cut, bool yardDefinition) {
  CutFrame frame;
  // The right-hand factor acts first: the bar goes through its own transform and then into the
  // view.
  const AcGeMatrix3d matrix = cut.viewTransform() * cut.totalTransform();
  frame.definition = cut.barDefinitionId();
  {
    OpenedObject<MoRcBarDefinition> definition(frame.definition, AcDb::kForRead);
    if (definition) {
      definition->startDirection(frame.u, 0);
      // The normal is built before the transform, so a mirrored cut shows: mirroring about u
      // leaves u as it was but turns v round. For u = (1,0,0), v is (0,1,0).
      frame.v = AcGeVector3d::kZAxis.crossProduct(frame.u);
    }
  }
  frame.u.transformBy(matrix);
  frame.v.transformBy(matrix);
  // Replaced last, because the definition opened above is the cut's own and not its base.
  if (yardDefinition) frame.definition = BaseDefinitionIdOf(&frame.definition);
  return frame;
}

// The row direction the cuts are sorted along: set by each sort, zero at load and after the
// process-state reset.
AcGeVector3d gSortDirection = AcGeVector3d::kIdentity;

void ResetSortDirection() { gSortDirection = AcGeVector3d::kIdentity; }

// Constructed at load, this object hands the reset function to the process state; no code here
// reads it afterwards.
const ProcessStateRegistration kSortDirectionRegistration("RowSortDirection", &ResetSortDirection);

}  // namespace

// The reference is to the variable itself, so a later sortCuts or reset changes what a holder of
// it sees.
const AcGeVector3d& RowSortDirection() { return gSortDirection; }

// Only the rotation part matters, as a vector ignores translation. With the identity matrix the
// axis stays (0,0,1), parallel to the view direction, and the answer is false; a quarter turn
// about X lays it along Y and the answer is true.
bool IsBarAxisInViewPlane(const AcGeMatrix3d& matrix, bool quiet) {
  AcGeVector3d axis = AcGeVector3d::kZAxis;
  axis.transformBy(matrix);
  if (axis.isPerpendicularTo(AcGeVector3d::kZAxis, PointTolerance())) return true;
  if (!quiet) ShowError(message::kBarNotSeenLengthwise, kMessageExclamation);
  return false;
}

// The first cut is the pattern: each selected cut is compared with its frame and appended in
// selection order, leaving the order along the row to sortCuts. A selection without any match
// still gives eOk, with the list unchanged.
Acad::ErrorStatus CRowDescCreator::pickMatchingCuts() {
  if (cuts_.isEmpty()) return status::kRefusedOrUnavailable;
  if (const auto prompt = LoadCommandString(message::kPickFurtherRowCuts, kPromptFlags)) {
    acutPrintf(L"%s", prompt->c_str());
  }
  // A one-link filter on group code 0, the entity type. Zero initialisation leaves the next
  // pointer null, which ends the chain.
  resbuf filter{};
  filter.restype = 0;
  filter.resval.rstring = const_cast<wchar_t*>(L"MORCBARCUT");
  ads_name set{};
  // A cancelled and an empty selection both end here, before there is a set to free. From here on
  // each way out has to free the set.
  if (acedSSGet(nullptr, nullptr, nullptr, &filter, set) != RTNORM) return status::kRefusedOrUnavailable;
  CutFrame first;
  {
    OpenedObject<MoRcBarCut> cut(cuts_[0], AcDb::kForRead);
    if (!cut) {
      FQ_ASSERTION_BOX(L"Cannot open the first MoRcBarCut", kSourcePath, kSourcePath);
      acedSSFree(set);
      return cut.status();
    }
    first = FrameOf(*cut, yardDefinition_);
  }
  const AcGeTol tolerance(kMatchTolerance, kMatchTolerance);
  Adesk::Int32 length = 0;
  acedSSLength(set, &length);
  for (Adesk::Int32 i = 0; i < length; ++i) {
    ads_name entity{};
    AcDbObjectId id;
    // The pattern is skipped when it is selected again, otherwise it would stand in the row twice.
    if (acedSSName(set, i, entity) != RTNORM || acdbGetObjectId(id, entity) != Acad::eOk || id == cuts_[0]) continue;
    OpenedObject<MoRcBarCut> cut(id, AcDb::kForRead);
    if (!cut) continue;
    const CutFrame frame = FrameOf(*cut, yardDefinition_);
    // All three must agree: same definition, same direction, same side. For directions of length 1
    // the tolerance of 0.01 admits a turn of about half a degree: 0.5 degrees differ by 0.0087 and
    // match, 1 degree differs by 0.0175 and does not.
    if (frame.definition == first.definition && frame.u.isEqualTo(first.u, tolerance) &&
        frame.v.isEqualTo(first.v, tolerance)) {
      cuts_.append(id);
    }
  }
  acedSSFree(set);
  return Acad::eOk;
}

Acad::ErrorStatus CRowDescCreator::confirmRow() {
  const auto highlight = [this](bool on) {
    for (const AcDbObjectId& id : cuts_) {
      OpenedObject<MoRcBarCut> cut(id, AcDb::kForRead);
      if (!cut) {
        FQ_ASSERTION_BOX(L"Cannot open MoRcBarCut", kSourcePath, kSourcePath);
        continue;
      }
      if (on) {
        cut->highlight(kNullSubent, /*highlightAll=*/false);
      } else {
        cut->unhighlight(kNullSubent, /*highlightAll=*/false);
      }
    }
  };
  highlight(true);
  const int answer = ShowMessage(kRowQuestion, kMessageYesNo);
  // Switched off before the answer is looked at, so that a refused row does not stay highlighted.
  highlight(false);
  return answer == IDYES ? Acad::eOk : status::kRefusedOrUnavailable;
}

// Collects one flattened origin per cut with its index in the old list, sorts these records and
// rebuilds the list from them. A cut that cannot be opened gets no record and so drops out of the
// row.
void CRowDescCreator::sortCuts() {
  struct CutPosition {
    AcGePoint3d point;
    int index;
  };
  std::vector<CutPosition> records;
  records.reserve(static_cast<std::size_t>(cuts_.length()));
  // An alias of the file's variable, so the direction remains available through RowSortDirection
  // after the sort. If no cut can be opened, the previous direction stays.
  AcGeVector3d& direction = gSortDirection;
  bool haveDirection = false;
  for (int i = 0; i < cuts_.length(); ++i) {
    OpenedObject<MoRcBarCut> cut(cuts_[i], AcDb::kForRead);
    if (!cut) continue;
    if (!haveDirection) {
      int directionCase = 0;
      cut->viewDirection(direction, directionCase);
      haveDirection = true;
    }
    records.push_back({Flat(AcGePoint3d(AcGePoint3d::kOrigin).transformBy(cut->totalTransform())), i});
  }
  // The cut lying furthest along the first cut's view direction comes first; cuts at the same
  // place along it keep their order.
  std::stable_sort(records.begin(), records.end(), [&](const CutPosition& a, const CutPosition& b) {
    // Only the distance along the direction counts, not the offset across it. With direction
    // (1,0,0), a at x = 500 and b at x = 200, the projection is (-300,0,0) and its dot product
    // negative, so a comes first. Equal places answer false both ways, as the sort's ordering
    // requires.
    const AcGeVector3d along = ProjectVector(b.point - a.point, direction);
    if (along.isZeroLength()) return false;
    return along.dotProduct(direction) < 0.0;
  });
  AcDbObjectIdArray sorted;
  for (const CutPosition& record : records) sorted.append(cuts_[record.index]);
  cuts_ = sorted;
}

// Sorts first, because the boundaries are indexes into the sorted list. Five cuts give the
// boundaries 0 and 4, both ends included; at least one cut is needed, since the last index is the
// length minus one.
Acad::ErrorStatus CRowDescCreator::singleSegment() {
  sortCuts();
  boundaries_.clear();
  radial_.clear();
  curved_.clear();
  boundaries_.push_back(0);
  boundaries_.push_back(cuts_.length() - 1);
  radial_.push_back(false);
  curved_.push_back(false);
  return Acad::eOk;
}

bool CRowDescCreator::isStraightBar() const {
  if (cuts_.isEmpty()) return false;
  OpenedObject<MoRcBarRowCut> cut(cuts_[0], AcDb::kForRead);
  if (!cut) return false;
  OpenedObject<MoRcBarDefinition> definition(cut->barDefinitionId(), AcDb::kForRead);
  if (!definition) return false;
  MoRcBarVertexArray vertices;
  definition->getShapeCopy(vertices, nullptr, nullptr, nullptr, nullptr, nullptr);
  return vertices.length() == 2;
}

// Copies out what the splitting needs, so that the walk over the positions works without the cut
// being open. The corners are those of the bar shape in its own coordinates; each position system
// and the view matrix are applied to them later.
Acad::ErrorStatus CRowDescCreator::readRowCut(AcDbObjectId rowCutId, AcGePoint3d& lower, AcGePoint3d& upper,
                                              AcGeMatrix3d& view, PositionSystems& positions) {
  OpenedObject<MoRcBarRowCut> cut(rowCutId, AcDb::kForRead);
  if (!cut) {
    FQ_ASSERTION_BOX(L"Cannot open MoRcBarRowCut", kSourcePath, kSourcePath);
    return cut.status();
  }
  MoRcBarVertexArray vertices;
  {
    OpenedObject<MoRcBarDefinition> definition(cut->barDefinitionId(), AcDb::kForRead);
    if (!definition) {
      FQ_ASSERTION_BOX(L"Cannot open MoRcBarDefinition", kSourcePath, kSourcePath);
      return definition.status();
    }
    notVariable_ = !definition->isVariable();
    definition->getShapeCopy(vertices, nullptr, nullptr, nullptr, nullptr, nullptr);
  }
  AcGeVector3d shift;
  cut->cutPointShiftInView(shift);
  // This flag lies outside the creator, and each row cut read overwrites it.
  SetRowCutShifted(shift.length() > 1e-4);
  view = cut->viewTransform();
  AcArray<AcGeMatrix3d*> systems;
  cut->positionSystems(systems);
  positions.clear();
  positions.reserve(static_cast<std::size_t>(systems.length()));
  for (int i = 0; i < systems.length(); ++i) {
    // A position that is not cut keeps an empty slot instead of being left out, so an index in
    // this list remains the position number that the boundaries store.
    positions.push_back(systems[i] != nullptr ? std::optional<AcGeMatrix3d>(*systems[i]) : std::nullopt);
  }
  cut.close();
  VertexExtents2d(vertices, lower, upper);
  return Acad::eOk;
}

// Expects the boundaries to be empty, as splitRow leaves them. With the first two positions not
// cut and the third cut, the walk starts from boundary 2.
bool CRowDescCreator::firstCutPosition(const PositionSystems& positions) {
  for (std::size_t i = 0; i < positions.size(); ++i) {
    if (positions[i]) {
      boundaries_.push_back(static_cast<Adesk::Int32>(i));
      return true;
    }
  }
  return false;
}

// Starts at the last boundary and takes following bars while they fit: in straight mode those
// parallel to the start bar with origins on a line or arc, otherwise those whose lines meet the
// start bar's line in one common point. The lists grow only when the result is 1, so a failed
// attempt in one mode can be followed by the other from the same bar.
int CRowDescCreator::extendSegment(const AcGePoint3d& lower, const AcGePoint3d& upper, const AcGeMatrix3d& view,
                                   const PositionSystems& positions, bool straightMode, bool quietViewCheck) {
  const int count = static_cast<int>(positions.size());
  const int s = boundaries_.back();
  // The walk does not jump over gaps: an uncut position after the boundary ends the row just as
  // the last position does.
  if (s >= count - 1 || !positions[static_cast<std::size_t>(s) + 1]) return -1;
  const auto system = [&](int i) { return view * *positions[static_cast<std::size_t>(i)]; };
  const bool straightBar = isStraightBar();
  // A quiet run tests every bar it looks at, straight ones included, without a message. An
  // interactive run lets straight bars pass untested and reports a bent bar that fails.
  const auto seenLengthwise = [&](const AcGeMatrix3d& matrix) {
    if (quietViewCheck && !IsBarAxisInViewPlane(matrix, /*quiet=*/true)) return false;
    if (!straightBar && !IsBarAxisInViewPlane(matrix, quietViewCheck)) return false;
    return true;
  };
  const AcGeMatrix3d start = system(s);
  if (!seenLengthwise(start)) return -2;
  double loadTolerance = 1e-5;
  UnitsAndInputs units;
  static_cast<void>(units.sizeForLoading(&loadTolerance));
  const AcGeTol tolerance(loadTolerance, loadTolerance);
  const AcGeTol pointTolerance = PointTolerance();

  const AcGePoint3d a = Flat(AcGePoint3d(lower).transformBy(start));
  const AcGePoint3d b = Flat(AcGePoint3d(upper).transformBy(start));
  const AcGePoint3d e = Flat(AcGePoint3d(AcGePoint3d::kOrigin).transformBy(start));
  AcGeVector3d startX = AcGeVector3d::kXAxis;
  startX.transformBy(start);
  // The bar's own X axis serves as a substitute direction, unless it points along the view
  // direction; flattening would then reduce it to nothing, and Y is taken.
  const AcGeVector3d referenceAxis = startX.isParallelTo(AcGeVector3d::kZAxis, pointTolerance) ? AcGeVector3d::kYAxis
                                                                                                 : AcGeVector3d::kXAxis;
  AcGeVector3d d = b - a;
  // The diagonal of the shape's extents normally gives the direction of the bar. When its ends
  // coincide in the view it has no direction there, and the reference axis replaces it.
  const bool alongReference = d.isZeroLength(pointTolerance);
  if (alongReference) d = Flat(AcGeVector3d(referenceAxis).transformBy(start));
  // Has to make the same choice between diagonal and axis as was made for the start bar, or unlike
  // directions would be compared.
  const auto directionAt = [&](const AcGeMatrix3d& matrix) {
    const AcGeVector3d own = alongReference ? referenceAxis : upper - lower;
    return Flat(AcGeVector3d(own).transformBy(matrix));
  };
  const AcGeLine3d startLine(a, d);

  int accepted = 0;
  int last = s;
  bool curved = false;
  AcGeVector3d chord;
  std::vector<AcGePoint3d> placed{e};
  std::optional<AcGePoint3d> centre;
  for (int i = s + 1; i < count && positions[static_cast<std::size_t>(i)]; ++i) {
    const AcGeMatrix3d p = system(i);
    if (!seenLengthwise(p)) return -2;
    const AcGePoint3d o = Flat(AcGePoint3d(lower).transformBy(p));
    const AcGeVector3d di = directionAt(p);
    if (straightMode) {
      if (!di.isParallelTo(d, pointTolerance)) break;
      const AcGePoint3d t = Flat(AcGePoint3d(AcGePoint3d::kOrigin).transformBy(p));
      // The second bar may lie anywhere and fixes the chord; the third decides between line and
      // arc. Origins (0,0), (100,0), (200,0) stay straight, while a third at (200,50) makes the
      // segment curved, and each later origin must then lie on the circle through the three before
      // it.
      if (accepted == 0) {
        chord = e - t;
      } else if (accepted == 1) {
        curved = !(e - t).isParallelTo(chord, pointTolerance);
      } else if (curved) {
        const std::size_t n = placed.size();
        const AcGeCircArc3d circle(placed[n - 3], placed[n - 2], placed[n - 1]);
        // The arc through three points ends at the third, and the new origin is expected beyond
        // it, so the test uses the full circle.
        const AcGeCircArc3d whole(circle.center(), AcGeVector3d::kZAxis, circle.radius());
        if (!whole.isOn(t)) break;
      } else if (!(e - t).isParallelTo(chord, pointTolerance)) {
        break;
      }
      placed.push_back(t);
    } else if (di.isParallelTo(d)) {
      // A bar parallel to the start bar has no single meeting point with its line, as happens half
      // a turn round the centre. It can be judged only once a centre is known, so it cannot be the
      // first bar added.
      if (!centre) break;
      // With no following bar to consult, the parallel bar is accepted as it is.
      const bool lastOfRow = i == count - 1 || !positions[static_cast<std::size_t>(i) + 1];
      if (!lastOfRow) {
        const AcGeMatrix3d next = system(i + 1);
        const AcGeVector3d nextDirection = directionAt(next);
        AcGePoint3d meeting;
        // The next bar vouches for the parallel one: it must itself be inclined to the start bar
        // and meet its line at the known centre.
        if (nextDirection.isParallelTo(d) ||
            !startLine.intersectWith(AcGeLine3d(Flat(AcGePoint3d(lower).transformBy(next)), nextDirection), meeting,
                                     tolerance) ||
            !meeting.isEqualTo(*centre, tolerance)) {
          break;
        }
      }
    } else {
      AcGePoint3d meeting;
      if (!startLine.intersectWith(AcGeLine3d(o, di), meeting, tolerance)) break;
      // The first inclined bar fixes the centre and later ones must meet there. The lines are
      // unbounded, so the centre may lie beyond the ends of the bars.
      if (!centre) {
        centre = meeting;
      } else if (!meeting.isEqualTo(*centre, tolerance)) {
        break;
      }
    }
    ++accepted;
    last = i;
  }
  if (accepted == 0) return 0;
  // A segment marked curved has at least two added bars, so this means exactly two. From start 0
  // the last index goes back from 2 to 1, and bar 2 is left for the next segment.
  if (curved && accepted < 3) {
    // Too few bars to lie on an arc: the last is given back and the segment is straight.
    --last;
    curved = false;
  }
  // The three lists grow together: entry k of the two flag lists describes the bars from boundary
  // k to boundary k + 1. The bar at a boundary closes one segment and begins the next.
  boundaries_.push_back(last);
  radial_.push_back(!straightMode);
  curved_.push_back(curved);
  return 1;
}

// Alternates a straight and a radial attempt, each from the boundary the previous one left, until
// the row ends or neither takes a bar.
Acad::ErrorStatus CRowDescCreator::splitRow(bool quiet) {
  if (!isRowCut_) return status::kNothingDone;
  AcGePoint3d lower;
  AcGePoint3d upper;
  AcGeMatrix3d view;
  PositionSystems positions;
  if (const Acad::ErrorStatus read = readRowCut(cuts_[0], lower, upper, view, positions); read != Acad::eOk) {
    return read;
  }
  boundaries_.clear();
  radial_.clear();
  curved_.clear();
  if (!firstCutPosition(positions)) return status::kRefusedOrUnavailable;
  longestStraight_ = 0;
  longestRadial_ = 0;
  const auto countLastSegment = [this] {
    if (static_cast<int>(boundaries_.size()) < 2) return;
    // Both boundary bars belong to the segment, hence the added one: boundaries 2 and 6 hold five
    // bars. Counting the same segment again leaves the maximum as it was.
    const Adesk::Int32 bars = boundaries_.back() - boundaries_[boundaries_.size() - 2] + 1;
    Adesk::Int32& longest = radial_.back() ? longestRadial_ : longestStraight_;
    longest = std::max(longest, bars);
  };
  int result = 0;
  do {
    const int segmentsBefore = static_cast<int>(boundaries_.size());
    result = extendSegment(lower, upper, view, positions, /*straightMode=*/true, quiet);
    countLastSegment();
    if (result >= 0) {
      result = extendSegment(lower, upper, view, positions, /*straightMode=*/false, quiet);
      // A quiet run stops at its first radial segment, so bars after it are not in the boundaries.
      if (quiet && std::ranges::find(radial_, true) != radial_.end()) {
        // The automatic creation compares the radial segment just appended with its minimum.
        countLastSegment();
        return Acad::eOk;
      }
    }
    // Neither mode took a bar: the walk ends here rather than trying the same bar again.
    if (result >= 0 && static_cast<int>(boundaries_.size()) == segmentsBefore) result = -1;
  } while (result >= 0);
  // Segments found before the refused bar are still in the lists, so callers must go by the status
  // and not by the lists.
  if (result == -2) return status::kRefusedOrUnavailable;
  if (static_cast<int>(boundaries_.size()) > 1) {
    // A row without any radial segment becomes one straight segment: boundaries 0, 3, 7 shrink to
    // 0, 7 and the curved marks go too. A single radial segment is enough to keep the whole
    // division.
    if (static_cast<int>(boundaries_.size()) > 2 && std::ranges::find(radial_, true) == radial_.end()) {
      const Adesk::Int32 first = boundaries_.front();
      const Adesk::Int32 lastBoundary = boundaries_.back();
      boundaries_.clear();
      boundaries_.push_back(first);
      boundaries_.push_back(lastBoundary);
      radial_.clear();
      radial_.push_back(false);
      curved_.clear();
      curved_.push_back(false);
    }
    return Acad::eOk;
  }
  // Reached with only the starting boundary in the list, for instance when the row has a single
  // cut position.
  if (!quiet) ShowError(message::kNoSegmentToDescribe, kMessageExclamation);
  return status::kRefusedOrUnavailable;
}
