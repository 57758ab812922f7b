// The platform's single-line text: position (the start of the baseline) and alignment
// point in world coordinates, normal, height, rotation (about the normal from its object X
// axis), width factor, oblique angle, string, text style, horizontal and vertical modes.
// Subclassable: drawing, extents and filing are virtual, and the filing works inside another
// record's filer as well. Metrics come from the host's fixed-metric text style model.
#pragma once
#include <string>

#include "db/AcDbEntity.h"
#include "db/entities/detail/FiledOcsPoint.h"
#include "db/entities/detail/Extrusion.h"

namespace AcDb {
enum TextHorzMode { kTextLeft = 0, kTextCenter = 1, kTextRight = 2, kTextAlign = 3, kTextMid = 4, kTextFit = 5 };
enum TextVertMode { kTextBase = 0, kTextBottom = 1, kTextVertMid = 2, kTextTop = 3 };
}  // namespace AcDb

class AcGiTextStyle;

class AcDbText : public AcDbEntity {
 public:
  ACRX_DECLARE_MEMBERS(AcDbText);
  AcDbText();
  AcDbText(const AcGePoint3d& position, const ACHAR* text, AcDbObjectId style = AcDbObjectId(), double height = 0.0,
           double rotation = 0.0);
  ~AcDbText() override;

  AcGePoint3d position() const;
  Acad::ErrorStatus setPosition(const AcGePoint3d& position);
  AcGePoint3d alignmentPoint() const;
  Acad::ErrorStatus setAlignmentPoint(const AcGePoint3d& point);
  // True for left and baseline alignment, where the alignment point is not used.
  Adesk::Boolean isDefaultAlignment() const;
  AcGeVector3d normal() const;
  Acad::ErrorStatus setNormal(const AcGeVector3d& normal);
  double thickness() const;
  Acad::ErrorStatus setThickness(double thickness);
  double oblique() const;
  Acad::ErrorStatus setOblique(double angle);
  double rotation() const;
  Acad::ErrorStatus setRotation(double angle);
  double height() const;
  Acad::ErrorStatus setHeight(double height);
  double widthFactor() const;
  Acad::ErrorStatus setWidthFactor(double factor);
  // A new[] copy the caller deletes; textStringConst the string itself.
  ACHAR* textString() const;
  const ACHAR* textStringConst() const;
  Acad::ErrorStatus setTextString(const ACHAR* text);
  AcDbObjectId textStyle() const;
  Acad::ErrorStatus setTextStyle(AcDbObjectId style);
  AcDb::TextHorzMode horizontalMode() const;
  Acad::ErrorStatus setHorizontalMode(AcDb::TextHorzMode mode);
  AcDb::TextVertMode verticalMode() const;
  Acad::ErrorStatus setVerticalMode(AcDb::TextVertMode mode);
  Adesk::Boolean isMirroredInX() const;
  Acad::ErrorStatus mirrorInX(Adesk::Boolean mirror);
  Adesk::Boolean isMirroredInY() const;
  Acad::ErrorStatus mirrorInY(Adesk::Boolean mirror);

  // Recomputes the position from the alignment point (and, for aligned and fitted text, the
  // height or width factor and the rotation from both points) with the text's measured
  // width. The style is looked up in the given database, else the text's, else the working.
  Acad::ErrorStatus adjustAlignment(const AcDbDatabase* database = nullptr);
  // The four corners of the text's box (baseline-start side first, counter-clockwise).
  Acad::ErrorStatus getBoundingPoints(AcGePoint3dArray& points) const;

  Acad::ErrorStatus getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const override;

  // DWG: position, alignment point (Point3d), normal (Vector3d), thickness, height, rotation,
  //      width factor, oblique (Double), string (String), style (HardPointerId), horizontal
  //      and vertical mode, generation flags (Int16).
  // DXF: 100 AcDbText, 39 thickness unless 0, 10 position (object coordinates), 40 height,
  //      1 string, 50 rotation unless 0, 41 width factor unless 1, 51 oblique unless 0 (angles
  //      in degrees), 7 style name when set, 71 flags unless 0, 72 horizontal mode unless 0,
  //      11 alignment point unless the alignment is the default, 210 normal unless +Z;
  //      100 AcDbText, 73 vertical mode unless 0.
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

 protected:
  // One styled text primitive (size, x scale, oblique of the text; %% codes interpreted).
  Adesk::Boolean subWorldDraw(AcGiWorldDraw* draw) override;
  Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& transform) override;
  Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;
  Acad::ErrorStatus subIntersectWith(const AcDbEntity* other, AcDb::Intersect type, AcGePoint3dArray& points,
                                     Adesk::GsMarker thisMarker, Adesk::GsMarker otherMarker) const override;
  Acad::ErrorStatus subIntersectWith(const AcDbEntity* other, AcDb::Intersect type, const AcGePlane& projPlane,
                                     AcGePoint3dArray& points, Adesk::GsMarker thisMarker,
                                     Adesk::GsMarker otherMarker) const override;
  // Grips: the position, and the alignment point when it is used. Stretch: the same.
  Acad::ErrorStatus subGetGripPoints(AcGePoint3dArray& points, AcDbIntArray& osnapModes,
                                     AcDbIntArray& geomIds) const override;
  Acad::ErrorStatus subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
  Acad::ErrorStatus subGetStretchPoints(AcGePoint3dArray& points) const override;
  Acad::ErrorStatus subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;

 private:
  // The style the text measures and draws with (its own values applied).
  AcGiTextStyle drawStyle(const AcDbDatabase* database) const;
  AcGeVector3d direction() const;

  Adesk::Int16 generationFlags_ = 0;  // 2 mirrored in X, 4 mirrored in Y (first: it fills the entity's last bytes)
  AcGePoint3d position_;
  AcGePoint3d alignment_;
  // The points as a DXF record gave them.
  cadhost::db::entities::FiledOcsPoint dxfPosition_, dxfAlignment_;
  cadhost::db::entities::Extrusion extrusion_;  // the normal and the thickness
  double height_ = 0.0;
  double rotation_ = 0.0;
  double widthFactor_ = 1.0;
  double oblique_ = 0.0;
  std::wstring string_;
  AcDbObjectId style_;
  AcDb::TextHorzMode horizontalMode_ = AcDb::kTextLeft;
  AcDb::TextVertMode verticalMode_ = AcDb::kTextBase;
};
