// MoShBarDescriptionPlain: a bar description of text only: one or two label rows expanded over
// all of its described bar cuts at once (makeString), without a bubble or leaders. Its
// described cuts are the bar description's linked objects (filed in its record, which is the
// bar description's without a block of its own); the first of them is its main object. It
// lives as long as one of its cuts: the erase of the last one erases it.
#pragma once
#include "description/entities/MoShBarDescription.h"
#include "description/parts/MaskCodes.h"

class MoShBarDescriptionPlain : public MoShBarDescription {
 public:
  ACRX_DECLARE_MEMBERS(MoShBarDescriptionPlain);
  // Registers the class (maintenance version 7); called when the application loads.
  static void rxInit();
  static AcRxObject* pseudoConstructor() { return new MoShBarDescriptionPlain(); }
  // Not among the labels a cut lists for its erase notices.
  Kind annotationKind() const override { return Kind::kOther; }
  Kind labelFamily() const override { return Kind::kBarDescription; }

  // The bar description's default construction, then its defaults once more.
  MoShBarDescriptionPlain();
  ~MoShBarDescriptionPlain() override;

  // ---- the link protocol ----
  // Open for write. Only an erase: the first occurrence of the sender among the described
  // cuts goes, and the description erases itself when none is left. An unerase brings nothing
  // back (UNDO restores the list from the description's own undo record).
  Acad::ErrorStatus erasedNotify(AcDbObject* sender, Adesk::Boolean erasing) override;
  // Not applicable (2) for every code: the description has no value of its own.
  int getPropertyText(int maskCode, wchar_t** text) override;

  // ---- the description base's operations ----
  // Leaves the list as the caller set it.
  void viewIdsOfFirstObject(AcDbObjectIdArray& ids) const override;
  // With at most one laid-out row the insertion point; otherwise the insertion point moved
  // across the text to row i: by the part of (row i - insertion point) along row 0 - row 1.
  AcGePoint3d textRowPosition(int i) const override;
  // The list becomes a copy of the described cuts; `resolve` is not used.
  void describedObjectIds(AcDbObjectIdArray& ids, bool resolve) override;

  // ---- the bar description's operations ----
  // Leaves the id as the caller set it.
  void formworkId(AcDbObjectId& out) const override;
  // Each described cut that opens for write as a bar cut lists the description; the others are
  // passed over. eOk.
  Acad::ErrorStatus registerWithObjects() override;
  // -1, eOk.
  Acad::ErrorStatus positionNumber(Adesk::Int32& number) override;
  // No leaders and no bubble are drawn.
  void drawLeaders(AcGiWorldDraw* draw, int& marker) override;
  void drawBubble(AcGiWorldDraw* draw, int& marker) override;
  // One grip: the insertion point.
  void gripPoints(AcGePoint3dArray& points) const override;

  // ---- own operations, in slot order ----
  // The described cuts become a copy of the list.
  virtual void setDescribedIds(const AcDbObjectIdArray& ids);
  // The mask expanded over all described cuts (makeString).
  virtual void makeLabel(const wchar_t* mask, OwnedText& text);

 protected:
  // The description base's snap: the laid-out rows' positions.
  Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker marker, const AcGePoint3d& pickPoint,
                                      const AcGePoint3d& lastPoint, const AcGeMatrix3d& viewTransform,
                                      AcGePoint3dArray& snapPoints, AcDbIntArray& geomIds) const override;
  // The bar description's explode; eOk whatever it answered.
  Acad::ErrorStatus subExplode(AcDbVoidPtrArray& entities) const override;
  // Grip 0 among the indices moves the insertion point by the offset (z 0); others nothing.
  Acad::ErrorStatus subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
  // The grips of the same indices.
  Acad::ErrorStatus subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
  // No extents: eNotApplicable.
  Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;
};
