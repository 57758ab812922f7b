// MoShEllipse's drawing: nothing in the world drawing, a polyline in each viewport whose
// segment count follows the ellipse's size on screen, and a polyline of twentieths of a turn
// for the proxy graphics. Both approximations store their angular step in the entity.
#include <algorithm>
#include <cmath>
#include <vector>

#include "concrete/geometry/GeometryFamily.h"
#include "concrete/geometry/MoShEllipse.h"
#include "ge/AcGePoint2d.h"
#include "gi/AcGiCommonDraw.h"
#include "gi/AcGiGeometry.h"
#include "gi/AcGiSubEntityTraits.h"
#include "gi/AcGiViewport.h"

using formwork_geometry::kFullTurn;

namespace {
// Angles this close count as equal, and a sweep this close to a whole turn as the whole turn:
// such an ellipse is drawn as the full ellipse, as its grips and its conversion treat it.
constexpr double kAngleTolerance = 1e-8;

bool sweepsWholeTurn(double startAngle, double endAngle) {
  const double sweep = std::fabs(endAngle - startAngle);
  return sweep < kAngleTolerance || std::fabs(sweep - kFullTurn) < kAngleTolerance;
}
}  // namespace

Adesk::Boolean MoShEllipse::subWorldDraw(AcGiWorldDraw* draw) {
  assertReadEnabled();
  return draw->regenAbort();
}

int MoShEllipse::viewportSegmentCount(double pixelDensity, double longerAxis, bool dragging, int regenType) {
  const double size = pixelDensity * longerAxis;
  if (!std::isfinite(size)) return 0;
  double segments = 0.0;
  if (dragging) {
    segments = 6.0 * std::pow(std::max(size / 4.0, 6.0), 0.3);
  } else if (regenType >= kAcGiStandardDisplay && regenType <= kAcGiSaveWorldDrawForProxy) {
    segments = 4.0 * std::pow(std::max(size, 6.0), 0.6);
  } else {
    return 0;
  }
  return static_cast<int>(std::min(segments, static_cast<double>(kMaxViewportSegments)));
}

void MoShEllipse::subViewportDraw(AcGiViewportDraw* draw) {
  assertReadEnabled();
  if (draw->regenAbort()) return;
  AcGePoint2d pixels;
  draw->viewport().getNumPixelsInUnitSquare(AcGePoint3d(1.0, 1.0, 0.0), pixels, true);
  const double density = std::min(pixels.x, pixels.y);
  const int segments = viewportSegmentCount(density, longerAxis().length(), draw->isDragging() != 0,
                                            static_cast<int>(draw->regenType()));
  if (segments <= 0) return;
  drawViewportPolyline(draw, segments);
}

void MoShEllipse::drawViewportPolyline(AcGiViewportDraw* draw, int segments) {
  const bool whole = sweepsWholeTurn(startAngle_, endAngle_);
  double sweep = endAngle_ - startAngle_;
  if (sweep < 0.0) sweep += kFullTurn;
  if (whole) sweep = kFullTurn;
  const double step = sweep / segments;
  drawingStep_ = step;
  if (startAngle_ > kFullTurn) startAngle_ -= kFullTurn;
  if (endAngle_ > kFullTurn) endAngle_ -= kFullTurn;
  double span = endAngle_ - startAngle_;
  if (span < 0.0) span += kFullTurn;
  std::vector<AcGePoint3d> points;
  points.reserve(static_cast<std::size_t>(segments) + 1);
  for (int j = 0; j < segments; ++j) {
    double angle = startAngle_ + j * step;
    if (angle > kFullTurn) angle -= kFullTurn;
    double along = angle - startAngle_;
    if (along < 0.0) along += kFullTurn;
    if (whole || std::fabs(angle - startAngle_) < 1e-6 || (along > 0.0 && along < span)) {
      points.push_back(pointAt(angle));
    }
  }
  points.push_back(whole ? pointAt(startAngle_) : pointAt(endAngle_));
  draw->geometry().polyline(static_cast<Adesk::UInt32>(points.size()), points.data(), nullptr, -1);
}

void MoShEllipse::saveAs(AcGiWorldDraw* draw, AcDb::SaveType) {
  assertReadEnabled();
  drawSavePolyline(draw, 20);
}

void MoShEllipse::drawSavePolyline(AcGiWorldDraw* draw, int segments) {
  draw->subEntityTraits().setLineType(linetypeId());
  draw->subEntityTraits().setLineTypeScale(linetypeScale());
  const bool whole = sweepsWholeTurn(startAngle_, endAngle_);
  const double step = kFullTurn / segments;
  drawingStep_ = step;
  std::vector<AcGePoint3d> points;
  for (int j = 0; j < segments; ++j) {
    const double angle = startAngle_ + j * step;
    if (whole || std::fabs(angle - startAngle_) < 1e-6 || (startAngle_ < angle && angle < endAngle_)) {
      points.push_back(pointAt(angle));
    }
  }
  points.push_back(whole ? pointAt(startAngle_) : pointAt(endAngle_));
  draw->geometry().polyline(static_cast<Adesk::UInt32>(points.size()), points.data(), nullptr, -1);
}
