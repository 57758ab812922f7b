// The text entity: properties, alignment with the fixed-metric style model, drawing,
// extents, transforms and grips. Filing: AcDbTextFiling.cpp.
//
// - Text metrics come from the fixed-metric model of AcGiTextStyle: adjustAlignment and the extents use it, so
//   layouts are deterministic.
#include "db/entities/AcDbText.h"

#include <cmath>
#include <cstring>

#include "db/AcDbDatabase.h"
#include "db/TextStyleRecords.h"
#include "db/entities/detail/CurvePath.h"
#include "db/entities/detail/EntityHelpers.h"
#include "ge/AcGePlane.h"
#include "gi/AcGiCommonDraw.h"
#include "gi/AcGiTextStyle.h"

using namespace cadhost::db::entities;

ACRX_DEFINE_MEMBERS(AcDbText);

AcDbText::AcDbText() = default;
// Both points start at the given position, so a new text is consistent with its default left and
// baseline alignment. A null string becomes an empty one, since std::wstring cannot be built from
// null.
AcDbText::AcDbText(const AcGePoint3d& position, const ACHAR* text, AcDbObjectId style, double height, double rotation)
    : position_(position), alignment_(position), height_(height), rotation_(rotation), string_(text ? text : L""),
      style_(style) {}
AcDbText::~AcDbText() = default;

AcGePoint3d AcDbText::position() const { return position_; }
// Stores the point only. With any alignment other than left, baseline, aligned or fitted, the next
// adjustAlignment recomputes the position from the alignment point and overwrites this value.
Acad::ErrorStatus AcDbText::setPosition(const AcGePoint3d& position) {
  assertWriteEnabled();
  position_ = position;
  return Acad::eOk;
}
AcGePoint3d AcDbText::alignmentPoint() const { return alignment_; }
Acad::ErrorStatus AcDbText::setAlignmentPoint(const AcGePoint3d& point) {
  assertWriteEnabled();
  alignment_ = point;
  return Acad::eOk;
}
// Both modes must be at their defaults: left with top, for instance, still uses the alignment
// point.
Adesk::Boolean AcDbText::isDefaultAlignment() const {
  return horizontalMode_ == AcDb::kTextLeft && verticalMode_ == AcDb::kTextBase ? Adesk::kTrue : Adesk::kFalse;
}
AcGeVector3d AcDbText::normal() const { return extrusion_.normal(); }
// The two points are in world coordinates and stay put, but direction() is derived from the
// normal, so changing it also turns the baseline.
Acad::ErrorStatus AcDbText::setNormal(const AcGeVector3d& normal) {
  assertWriteEnabled();
  extrusion_.setNormal(unitNormal(normal));
  return Acad::eOk;
}
double AcDbText::thickness() const { return extrusion_.thickness(); }
Acad::ErrorStatus AcDbText::setThickness(double thickness) {
  assertWriteEnabled();
  extrusion_.setThickness(thickness);
  return Acad::eOk;
}
double AcDbText::oblique() const { return oblique_; }
Acad::ErrorStatus AcDbText::setOblique(double angle) {
  assertWriteEnabled();
  oblique_ = angle;
  return Acad::eOk;
}
double AcDbText::rotation() const { return rotation_; }
Acad::ErrorStatus AcDbText::setRotation(double angle) {
  assertWriteEnabled();
  rotation_ = angle;
  return Acad::eOk;
}
double AcDbText::height() const { return height_; }
// Zero is accepted, and is the constructor's default. A negative height is refused before
// assertWriteEnabled, so a rejected call changes nothing.
Acad::ErrorStatus AcDbText::setHeight(double height) {
  if (height < 0.0) return Acad::eInvalidInput;
  assertWriteEnabled();
  height_ = height;
  return Acad::eOk;
}
double AcDbText::widthFactor() const { return widthFactor_; }
// Unlike the height, zero is refused here as well as negative values.
Acad::ErrorStatus AcDbText::setWidthFactor(double factor) {
  if (factor <= 0.0) return Acad::eInvalidInput;
  assertWriteEnabled();
  widthFactor_ = factor;
  return Acad::eOk;
}
// The extra element carries the terminating null, which wmemcpy copies along with the characters.
ACHAR* AcDbText::textString() const {
  auto* copy = new ACHAR[string_.size() + 1];
  std::wmemcpy(copy, string_.c_str(), string_.size() + 1);
  return copy;
}
// The pointer is into string_, so it must not be used after the string is changed or the text
// destroyed.
const ACHAR* AcDbText::textStringConst() const { return string_.c_str(); }
Acad::ErrorStatus AcDbText::setTextString(const ACHAR* text) {
  assertWriteEnabled();
  string_ = text != nullptr ? text : L"";
  return Acad::eOk;
}
AcDbObjectId AcDbText::textStyle() const { return style_; }
Acad::ErrorStatus AcDbText::setTextStyle(AcDbObjectId style) {
  assertWriteEnabled();
  style_ = style;
  return Acad::eOk;
}
AcDb::TextHorzMode AcDbText::horizontalMode() const { return horizontalMode_; }
// Changes the mode without moving anything; adjustAlignment has to follow for the layout to match.
// The same holds for setVerticalMode.
Acad::ErrorStatus AcDbText::setHorizontalMode(AcDb::TextHorzMode mode) {
  if (!isHorizontalMode(mode)) return Acad::eInvalidInput;
  assertWriteEnabled();
  horizontalMode_ = mode;
  return Acad::eOk;
}
AcDb::TextVertMode AcDbText::verticalMode() const { return verticalMode_; }
Acad::ErrorStatus AcDbText::setVerticalMode(AcDb::TextVertMode mode) {
  if (!isVerticalMode(mode)) return Acad::eInvalidInput;
  assertWriteEnabled();
  verticalMode_ = mode;
  return Acad::eOk;
}
Adesk::Boolean AcDbText::isMirroredInX() const { return (generationFlags_ & 2) != 0 ? Adesk::kTrue : Adesk::kFalse; }
// Changes one bit and keeps the others: flags 6 become 4 when this mirror is cleared. The cast is
// needed because the bit operators promote to int.
Acad::ErrorStatus AcDbText::mirrorInX(Adesk::Boolean mirror) {
  assertWriteEnabled();
  generationFlags_ = static_cast<Adesk::Int16>(mirror ? generationFlags_ | 2 : generationFlags_ & ~2);
  return Acad::eOk;
}
Adesk::Boolean AcDbText::isMirroredInY() const { return (generationFlags_ & 4) != 0 ? Adesk::kTrue : Adesk::kFalse; }
Acad::ErrorStatus AcDbText::mirrorInY(Adesk::Boolean mirror) {
  assertWriteEnabled();
  generationFlags_ = static_cast<Adesk::Int16>(mirror ? generationFlags_ | 4 : generationFlags_ & ~4);
  return Acad::eOk;
}

// Computed from the normal and rotation on every call, so it cannot drift from them.
AcGeVector3d AcDbText::direction() const { return ocsDirection(extrusion_.normal(), rotation_); }

// Shared by measuring and drawing, so adjustAlignment, the box and the drawn text agree on the
// style. The database tried first is the argument, then the text's own, then the working one.
AcGiTextStyle AcDbText::drawStyle(const AcDbDatabase* database) const {
  AcDbDatabase* db = const_cast<AcDbDatabase*>(database);
  if (db == nullptr) db = this->database();
  if (db == nullptr) db = acdbHostApplicationServices()->workingDatabase();
  AcGiTextStyle style(db);
  fromDrawnTextStyle(style, style_, db);
  // Set after the style record is loaded, so that the text's own size, width factor and oblique
  // hold whatever the record supplies.
  style.setTextSize(height_);
  style.setXScale(widthFactor_);
  style.setObliquingAngle(oblique_);
  return style;
}

// Default alignment returns before assertWriteEnabled, because nothing would change. Otherwise the
// width is measured with the current height and width factor, so set those, the string and the
// style first.
Acad::ErrorStatus AcDbText::adjustAlignment(const AcDbDatabase* database) {
  if (isDefaultAlignment()) return Acad::eOk;
  assertWriteEnabled();
  AcGiTextStyle style = drawStyle(database);
  const double width = style.extents(string_.c_str(), Adesk::kFalse, -1, Adesk::kFalse).x;
  if (horizontalMode_ == AcDb::kTextAlign || horizontalMode_ == AcDb::kTextFit) {
    // The part along the normal is dropped to keep the baseline in the text's plane: with normal
    // +Z, a span of (3, 4, 5) becomes (3, 4, 0), length 5. Coincident points or a zero width leave
    // the text as it was, since there would be no direction or a division by zero.
    const AcGeVector3d span = (alignment_ - position_).orthoProject(extrusion_.normal());
    if (span.isZeroLength() || width <= 0.0) return Acad::eOk;
    rotation_ = ocsAngle(extrusion_.normal(), span);
    // Aligned text fills the span by changing its height, fitted text by changing its width
    // factor. With a span of 5 and a measured width of 4, a height of 2 becomes 2.5, or a width
    // factor of 1 becomes 1.25. The position stays as the start point.
    if (horizontalMode_ == AcDb::kTextAlign) {
      height_ *= span.length() / width;
    } else {
      widthFactor_ *= span.length() / width;
    }
    return Acad::eOk;
  }
  // dx and dy lead from the alignment point back to the baseline start. A right-aligned text 10
  // wide has dx -10, a centered one -5.
  double dx = 0.0;
  if (horizontalMode_ == AcDb::kTextCenter || horizontalMode_ == AcDb::kTextMid) dx = -width / 2.0;
  if (horizontalMode_ == AcDb::kTextRight) dx = -width;
  double dy = 0.0;
  // The horizontal middle mode centers vertically too and takes precedence over the vertical mode.
  // Bottom raises the baseline by the descent, top lowers it by the ascent, and baseline leaves dy
  // at 0.
  if (horizontalMode_ == AcDb::kTextMid || verticalMode_ == AcDb::kTextVertMid) {
    dy = -height_ * AcGiTextStyle::kAscent / 2.0;
  } else if (verticalMode_ == AcDb::kTextBottom) {
    dy = height_ * AcGiTextStyle::kDescent;
  } else if (verticalMode_ == AcDb::kTextTop) {
    dy = -height_ * AcGiTextStyle::kAscent;
  }
  // The offsets are measured in the text's own axes, so they are applied along the rotated
  // baseline and its perpendicular. With normal +Z and no rotation these are world X and Y.
  const AcGeVector3d along = direction();
  const AcGeVector3d up = extrusion_.normal().crossProduct(along).normal();
  position_ = alignment_ + along * dx + up * dy;
  return Acad::eOk;
}

// Appends to the array without clearing it, and reports eOk for an empty string too;
// subGetGeomExtents makes that check itself.
Acad::ErrorStatus AcDbText::getBoundingPoints(AcGePoint3dArray& points) const {
  AcGePoint2d low, high;
  drawStyle(nullptr).extentsBox(string_.c_str(), Adesk::kTrue, -1, Adesk::kFalse, low, high);
  const AcGeVector3d along = direction();
  const AcGeVector3d up = extrusion_.normal().crossProduct(along).normal();
  points.append(position_ + along * low.x + up * low.y);
  points.append(position_ + along * high.x + up * low.y);
  points.append(position_ + along * high.x + up * high.y);
  points.append(position_ + along * low.x + up * high.y);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbText::getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const {
  plane.set(position_, extrusion_.normal());
  planarity = AcDb::kPlanar;
  return Acad::eOk;
}

// Only position_ places the text, so a changed alignment shows up only once adjustAlignment has
// updated it. Without a context or its database, drawStyle falls back to the text's own.
Adesk::Boolean AcDbText::subWorldDraw(AcGiWorldDraw* draw) {
  const AcGiTextStyle style = drawStyle(draw->context() != nullptr ? draw->context()->database() : nullptr);
  draw->geometry().text(position_, extrusion_.normal(), direction(), string_.c_str(), -1, Adesk::kFalse, style);
  return Adesk::kTrue;
}

// Other transforms are refused because a single height and rotation cannot express skew or unequal
// scaling. The width factor is a ratio and stays: scaling by 2 turns height 2.5 into 5 and doubles
// the thickness.
Acad::ErrorStatus AcDbText::subTransformBy(const AcGeMatrix3d& transform) {
  if (!transform.isUniScaledOrtho()) return Acad::eNotApplicable;
  assertWriteEnabled();
  // The direction must be taken before the normal changes, because the rotation is then measured
  // again from the new normal's object X axis.
  const AcGeVector3d along = AcGeVector3d(direction()).transformBy(transform);
  position_.transformBy(transform);
  alignment_.transformBy(transform);
  extrusion_.setNormal(unitNormal(AcGeVector3d(extrusion_.normal()).transformBy(transform)));
  rotation_ = ocsAngle(extrusion_.normal(), along);
  height_ *= transform.scale();
  extrusion_.setThickness(extrusion_.thickness() * transform.scale());
  return Acad::eOk;
}

// The caller's extents are written only on success; an empty string has no box to report.
Acad::ErrorStatus AcDbText::subGetGeomExtents(AcDbExtents& extents) const {
  if (string_.empty()) return Acad::eInvalidExtents;
  AcGePoint3dArray corners;
  getBoundingPoints(corners);
  AcDbExtents box;
  for (int i = 0; i < corners.length(); ++i) box.addPoint(corners[i]);
  extents = box;
  return Acad::eOk;
}

// The two overloads differ only in the projection plane, passed as null here.
Acad::ErrorStatus AcDbText::subIntersectWith(const AcDbEntity* other, AcDb::Intersect type, AcGePoint3dArray& points,
                                             Adesk::GsMarker thisMarker, Adesk::GsMarker otherMarker) const {
  return intersectEntities(this, other, type, nullptr, points, thisMarker, otherMarker);
}
Acad::ErrorStatus AcDbText::subIntersectWith(const AcDbEntity* other, AcDb::Intersect type, const AcGePlane& projPlane,
                                             AcGePoint3dArray& points, Adesk::GsMarker thisMarker,
                                             Adesk::GsMarker otherMarker) const {
  return intersectEntities(this, other, type, &projPlane, points, thisMarker, otherMarker);
}

Acad::ErrorStatus AcDbText::subGetGripPoints(AcGePoint3dArray& points, AcDbIntArray&, AcDbIntArray&) const {
  return subGetStretchPoints(points);
}
Acad::ErrorStatus AcDbText::subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) {
  return subMoveStretchPointsAt(indices, offset);
}
// Index 0 is the position and index 1 the alignment point; subMoveStretchPointsAt relies on this
// order, and the grips forward to the same pair.
Acad::ErrorStatus AcDbText::subGetStretchPoints(AcGePoint3dArray& points) const {
  points.append(position_);
  if (!isDefaultAlignment()) points.append(alignment_);
  return Acad::eOk;
}
// Either point carries the other with it, which keeps the layout between them intact without
// measuring again. Index 1 is ignored under default alignment, where that point is not offered.
Acad::ErrorStatus AcDbText::subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) {
  assertWriteEnabled();
  for (int i = 0; i < indices.length(); ++i) {
    if (indices[i] == 0 || (indices[i] == 1 && !isDefaultAlignment())) {
      position_ += offset;
      alignment_ += offset;
    }
  }
  return Acad::eOk;
}
