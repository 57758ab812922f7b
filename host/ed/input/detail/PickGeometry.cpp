// Picking and window tests on the regenerated display list. Every display item becomes a
// chain of straight segments; the tests then need only points and segments.
#include "ed/input/detail/PickGeometry.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

#include "db/AcDbDatabase.h"
#include "display/DisplayList.h"
#include "ed/detail/EditorState.h"
#include "gi/AcGiTextStyle.h"

namespace cadhost::ed::input::detail {

namespace {

constexpr int kCircleSegments = 72;
constexpr int kArcSegments = 24;

struct Pt {
  double x, y;
};

void addChain(PickGeometry::Outline& outline, const std::vector<Pt>& chain, const std::vector<Adesk::GsMarker>& markers,
              Adesk::GsMarker marker) {
  for (size_t i = 0; i + 1 < chain.size(); ++i) {
    const Adesk::GsMarker m = i < markers.size() ? markers[i] : marker;
    outline.segments.push_back({chain[i].x, chain[i].y, chain[i + 1].x, chain[i + 1].y, m < 0 ? 0 : m});
  }
  if (chain.size() == 1) {
    outline.segments.push_back({chain[0].x, chain[0].y, chain[0].x, chain[0].y, marker < 0 ? 0 : marker});
  }
}

std::vector<Pt> arcPoints(double cx, double cy, double r, double start, double sweep, int count) {
  std::vector<Pt> points;
  for (int i = 0; i <= count; ++i) {
    const double a = start + sweep * i / count;
    points.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
  return points;
}

// A polyline item: its segments, arcs of bulged segments sampled; markers per segment.
void addPolyline(PickGeometry::Outline& outline, const cadhost::gi::DisplayItem& item) {
  const size_t n = item.points.size();
  if (n == 0) return;
  const size_t segments = item.closed ? n : n - 1;
  if (segments == 0) {
    addChain(outline, {{item.points[0].x, item.points[0].y}}, {}, item.marker);
    return;
  }
  for (size_t i = 0; i < segments; ++i) {
    const AcGePoint3d& p0 = item.points[i];
    const AcGePoint3d& p1 = item.points[(i + 1) % n];
    const Adesk::GsMarker marker = i < item.segmentMarkers.size() ? item.segmentMarkers[i] : item.marker;
    const double bulge = i < item.bulges.size() ? item.bulges[i] : 0.0;
    if (std::abs(bulge) < 1e-12) {
      addChain(outline, {{p0.x, p0.y}, {p1.x, p1.y}}, {}, marker);
      continue;
    }
    const double dx = p1.x - p0.x, dy = p1.y - p0.y, chord = std::hypot(dx, dy);
    if (chord < 1e-12) continue;
    const double h = chord * (1.0 - bulge * bulge) / (4.0 * bulge);
    const double cx = (p0.x + p1.x) / 2.0 - dy / chord * h, cy = (p0.y + p1.y) / 2.0 + dx / chord * h;
    const double radius = std::hypot(p0.x - cx, p0.y - cy);
    const double start = std::atan2(p0.y - cy, p0.x - cx);
    addChain(outline, arcPoints(cx, cy, radius, start, 4.0 * std::atan(bulge), kArcSegments), {}, marker);
  }
}

void addItem(PickGeometry::Outline& outline, const cadhost::gi::DisplayItem& item) {
  using Kind = cadhost::gi::DisplayItem::Kind;
  switch (item.kind) {
    case Kind::kPolyline:
      addPolyline(outline, item);
      break;
    case Kind::kCircle:
      addChain(outline, arcPoints(item.center.x, item.center.y, item.radius, 0.0, 2.0 * std::numbers::pi, kCircleSegments),
               {}, item.marker);
      break;
    case Kind::kArc: {
      double sweep = item.endAngle - item.startAngle;
      while (sweep <= 0.0) sweep += 2.0 * std::numbers::pi;
      addChain(outline, arcPoints(item.center.x, item.center.y, item.radius, item.startAngle, sweep, kArcSegments), {},
               item.marker);
      break;
    }
    case Kind::kText: {
      const double width = static_cast<double>(item.text.size()) * AcGiTextStyle::kAdvance * item.height * item.widthFactor;
      const double bottom = -AcGiTextStyle::kDescent * item.height, top = AcGiTextStyle::kAscent * item.height;
      const double c = std::cos(item.rotation), s = std::sin(item.rotation);
      const double corners[5][2] = {{0.0, bottom}, {width, bottom}, {width, top}, {0.0, top}, {0.0, bottom}};
      std::vector<Pt> box;
      for (const auto& k : corners) box.push_back({item.center.x + k[0] * c - k[1] * s, item.center.y + k[0] * s + k[1] * c});
      addChain(outline, box, {}, item.marker);
      break;
    }
  }
}

double distanceToSegment(double px, double py, const PickGeometry::Segment& s) {
  const double dx = s.bx - s.ax, dy = s.by - s.ay;
  const double length2 = dx * dx + dy * dy;
  double t = length2 > 0.0 ? ((px - s.ax) * dx + (py - s.ay) * dy) / length2 : 0.0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(px - (s.ax + t * dx), py - (s.ay + t * dy));
}

bool inside(const std::vector<AcGePoint3d>& polygon, double x, double y) {
  bool in = false;
  const size_t n = polygon.size();
  for (size_t i = 0, j = n - 1; i < n; j = i++) {
    const AcGePoint3d& a = polygon[i];
    const AcGePoint3d& b = polygon[j];
    if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) in = !in;
  }
  return in;
}

// Where two segments cross (touching counts), if they do.
std::optional<Pt> crossing(double ax, double ay, double bx, double by, double cx, double cy, double dx, double dy) {
  const double rx = bx - ax, ry = by - ay, sx = dx - cx, sy = dy - cy;
  const double denominator = rx * sy - ry * sx;
  if (std::abs(denominator) < 1e-15) return std::nullopt;
  const double t = ((cx - ax) * sy - (cy - ay) * sx) / denominator;
  const double u = ((cx - ax) * ry - (cy - ay) * rx) / denominator;
  constexpr double kEps = 1e-12;
  if (t < -kEps || t > 1.0 + kEps || u < -kEps || u > 1.0 + kEps) return std::nullopt;
  return Pt{ax + t * rx, ay + t * ry};
}

}  // namespace

double pickTolerance() {
  const cadhost::ed::detail::EditorState& state = cadhost::ed::detail::editorState();
  const double pixels = state.screenSize.y > 0.0 ? state.screenSize.y : 900.0;
  return std::max(1, static_cast<int>(state.pickbox)) * state.view.height / pixels;
}

PickGeometry::PickGeometry() {
  AcDbDatabase* database = acdbHostApplicationServices()->workingDatabase();
  if (database == nullptr) return;
  const cadhost::gi::DisplayList list = cadhost::gi::regenerate(database);
  std::map<AcDbObjectId, size_t> index;
  for (const cadhost::gi::DisplayItem& item : list.items) {
    if (item.entity.isNull()) continue;
    auto [it, added] = index.emplace(item.entity, outlines_.size());
    if (added) outlines_.push_back({item.entity, {}});
    addItem(outlines_[it->second], item);
  }
}

PickGeometry::~PickGeometry() = default;

std::optional<PickHit> PickGeometry::at(const AcGePoint3d& point, double tolerance) const {
  std::optional<PickHit> best;
  double bestDistance = tolerance;
  for (const Outline& outline : outlines_) {
    for (const Segment& segment : outline.segments) {
      const double d = distanceToSegment(point.x, point.y, segment);
      if (d <= bestDistance) {
        bestDistance = d;
        best = PickHit{outline.entity, segment.marker, point};
      }
    }
  }
  return best;
}

std::vector<PickHit> PickGeometry::inPolygon(const std::vector<AcGePoint3d>& polygon, bool crossingMode) const {
  std::vector<PickHit> hits;
  if (polygon.size() < 3) return hits;
  for (const Outline& outline : outlines_) {
    if (outline.segments.empty()) continue;
    bool all = true;
    std::optional<PickHit> first;
    for (const Segment& s : outline.segments) {
      const bool aIn = inside(polygon, s.ax, s.ay), bIn = inside(polygon, s.bx, s.by);
      all = all && aIn && bIn;
      if (!crossingMode || first) continue;
      if (aIn || bIn) {
        first = PickHit{outline.entity, s.marker, AcGePoint3d(aIn ? s.ax : s.bx, aIn ? s.ay : s.by, 0.0)};
        continue;
      }
      for (size_t i = 0, j = polygon.size() - 1; i < polygon.size() && !first; j = i++) {
        if (const auto p = crossing(s.ax, s.ay, s.bx, s.by, polygon[j].x, polygon[j].y, polygon[i].x, polygon[i].y)) {
          first = PickHit{outline.entity, s.marker, AcGePoint3d(p->x, p->y, 0.0)};
        }
      }
    }
    if (all) {
      const Segment& s = outline.segments.front();
      hits.push_back({outline.entity, s.marker, AcGePoint3d(s.ax, s.ay, 0.0)});
    } else if (crossingMode && first) {
      hits.push_back(*first);
    }
  }
  return hits;
}

std::vector<PickHit> PickGeometry::onFence(const std::vector<AcGePoint3d>& fence) const {
  std::vector<PickHit> hits;
  for (const Outline& outline : outlines_) {
    std::optional<PickHit> first;
    for (size_t k = 0; k + 1 < fence.size() && !first; ++k) {
      for (const Segment& s : outline.segments) {
        if (const auto p = crossing(fence[k].x, fence[k].y, fence[k + 1].x, fence[k + 1].y, s.ax, s.ay, s.bx, s.by)) {
          first = PickHit{outline.entity, s.marker, AcGePoint3d(p->x, p->y, 0.0)};
          break;
        }
      }
    }
    if (first) hits.push_back(*first);
  }
  return hits;
}

std::optional<PickHit> PickGeometry::firstPointOf(AcDbObjectId entity) const {
  for (const Outline& outline : outlines_) {
    if (outline.entity != entity || outline.segments.empty()) continue;
    const Segment& s = outline.segments.front();
    return PickHit{entity, s.marker, AcGePoint3d((s.ax + s.bx) / 2.0, (s.ay + s.by) / 2.0, 0.0)};
  }
  return std::nullopt;
}

std::vector<AcGePoint3d> rectangle(const AcGePoint3d& a, const AcGePoint3d& b) {
  const double x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x), y0 = std::min(a.y, b.y), y1 = std::max(a.y, b.y);
  return {AcGePoint3d(x0, y0, 0.0), AcGePoint3d(x1, y0, 0.0), AcGePoint3d(x1, y1, 0.0), AcGePoint3d(x0, y1, 0.0)};
}

}  // namespace cadhost::ed::input::detail
