// The leaders drawn: the polyline of each leader with its end mark, the start of each leader at
// its node, and the node array's own drawing of its nodes.
#include <cwchar>
#include <vector>

#include "description/parts/MoShRefLine.h"
#include "description/parts/MoShRefLineNode.h"
#include "description/parts/MoShRefLineNodeArray.h"
#include "description/parts/StoreGeomAndText.h"
#include "ed/AcEdOutput.h"
#include "gi/AcGiCommonDraw.h"
#include "gi/AcGiGeometry.h"
#include "gi/AcGiSubEntityTraits.h"

namespace {

// The end marks.
constexpr Adesk::Int32 kTick = 1;
constexpr Adesk::Int32 kOpenArrow = 2;
constexpr Adesk::Int32 kFilledArrow = 3;
constexpr Adesk::Int32 kCircle = 4;
constexpr Adesk::Int32 kDot = 5;

// Three quarters of a half turn (135 degrees): each arrow stroke leaves the end at 45 degrees to
// the leader, the two strokes enclosing a right angle.
constexpr double kStrokeTurn = 3.0 * 3.14159265358979323846 / 4.0;

// Draws the mark of `kind` at the end `end` of a leader running along `along` (unit), `size`
// long, under the selection marker already set.
void DrawEndMark(AcGiWorldDraw* draw, Adesk::Int32 kind, const AcGePoint3d& end, const AcGeVector3d& along,
                 double size) {
  AcGiGeometry& geometry = *draw->rawGeometry();
  const AcGeVector3d stroke = along * size;
  const AcGePoint3d left = end + stroke.rotatedBy(kStrokeTurn, AcGeVector3d::kZAxis);
  const AcGePoint3d right = end + stroke.rotatedBy(-kStrokeTurn, AcGeVector3d::kZAxis);
  const AcGePoint3d arrow[3] = {left, end, right};
  switch (kind) {
    case kTick: {
      const AcGePoint3d tick[2] = {end, left};
      geometry.polyline(2, tick);
      break;
    }
    case kOpenArrow:
      geometry.polyline(3, arrow);
      break;
    case kFilledArrow:
    case kDot: {
      AcGiSubEntityTraits& traits = draw->subEntityTraits();
      const AcGiFillType fill = traits.fillType();
      traits.setFillType(kAcGiFillAlways);
      if (kind == kFilledArrow) {
        geometry.polygon(3, arrow);
      } else {
        geometry.circle(end + along * (size / 2.0), size / 2.0, AcGeVector3d::kZAxis);
      }
      traits.setFillType(fill);
      break;
    }
    case kCircle:
      geometry.circle(end + along * (size / 2.0), size / 2.0, AcGeVector3d::kZAxis);
      break;
    default:
      break;
  }
}

}  // namespace

void MoShRefLine::draw(AcGiWorldDraw* draw, Adesk::Int32 attachedKind, Adesk::Int32 freeKind, double markSize,
                       const AcGePoint3d& start, int& marker) {
  if (!relative_) snapToCut();
  std::vector<AcGePoint3d> line;
  line.reserve(static_cast<std::size_t>(pointCount()) + 1);
  line.push_back(start);
  for (const AcGePoint3d& point : points_) line.push_back(point);
  if (line.size() < 2) return;

  const Adesk::Int32 kind = attached_ ? attachedKind : freeKind;
  const AcGeVector3d last = line.back() - line[line.size() - 2];
  const AcGeVector3d along = last.normal();
  // A circle or a dot is drawn beyond the line's end: the line stops at its outline when the
  // last segment is long enough, else keeps its end and the circle lies beyond, touching it.
  if ((kind == kCircle || kind == kDot) && last.length() / markSize >= 0.5) line.back() -= along * (markSize / 2.0);

  draw->subEntityTraits().setSelectionMarker(++marker);
  draw->rawGeometry()->polyline(static_cast<Adesk::UInt32>(line.size()), line.data());
  DrawEndMark(draw, kind, line.back(), along, markSize);
}

void MoShRefLineNode::draw(AcGiWorldDraw* draw, Adesk::Int32 attachedKind, Adesk::Int32 freeKind, double markSize,
                           const LeaderOrigin& origin, int& marker) {
  for (int i = 0; i < leaderCount(); ++i) {
    MoShRefLine& leader = leaderAt(i);
    try {
      const AcGePoint3d end = leader.pointCount() > 0 ? leader.pointAt(0) : origin.centre;
      leader.draw(draw, attachedKind, freeKind, markSize, origin.startFor(end), marker);
    } catch (...) {
      acutPrintf(L"\nLine: %d", i);
      throw;
    }
  }
}

void MoShRefLineNodeArray::nodeMarks(Adesk::Int32& attachedKind, Adesk::Int32& freeKind) const {
  attachedKind = separateMarks_ ? attachedMark_ : markKind_;
  freeKind = separateMarks_ ? freeMark_ : markKind_;
}

// A node without a base segment while base lines are on starts its leaders on the bubble, as
// it does with base lines off.
LeaderOrigin MoShRefLineNodeArray::nodeOrigin(int i, const StoreGeomAndText& layout, bool baseLines,
                                              const LeaderOrigin& bubble) const {
  if (baseLines && i >= 0 && i < layout.geometryCount() && layout.geometryAt(i) != nullptr) {
    return LeaderOrigin(layout.geometryAt(i)->endPoint());
  }
  return bubble;
}

void MoShRefLineNodeArray::draw(AcGiWorldDraw* draw, const StoreGeomAndText& layout, bool baseLines,
                                const AcGePoint3d& centre, double radius, int& marker) {
  Adesk::Int32 attachedKind = 0;
  Adesk::Int32 freeKind = 0;
  nodeMarks(attachedKind, freeKind);
  const LeaderOrigin bubble(centre, radius);
  for (int i = 0; i < nodeCount(); ++i) {
    MoShRefLineNode* node = nodeAt(i);
    if (node == nullptr) continue;
    try {
      if (i < layout.geometryCount() && layout.geometryAt(i) != nullptr) {
        const AcGePoint3d base[2] = {layout.geometryAt(i)->startPoint(), layout.geometryAt(i)->endPoint()};
        draw->rawGeometry()->polyline(2, base);
      }
      node->draw(draw, attachedKind, freeKind, markSize_, nodeOrigin(i, layout, baseLines, bubble), marker);
    } catch (...) {
      wchar_t message[32];
      std::swprintf(message, sizeof(message) / sizeof(message[0]), L"Node: %d\n", i);
      acedAlert(message);
    }
  }
}
