// The entity of the bar-summary stand-in, "MoRcBarSummary" (parent "MoRcEntity"): the folded
// scheme of one bar cut. It keeps two description masks of 200 characters and the mode that
// makes one of them the active one, a flag word, the cut it was folded from, the bar
// description of its labels and the corner of its outline; it files them in DWG and DXF, draws
// a small rectangle, and records the notices and edits it receives (module state, read by the
// tests through the exports of MoRcBarSummary.cpp).
#pragma once
#include <cstddef>

#include "common/base/BarSummaryMasks.h"
#include "common/base/BarSummaryReplacements.h"
#include "common/base/EntityProtocolDefaults.h"
#include "common/base/MoRcEntity.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePoint3d.h"

class MoRcBarSummary : public EntityProtocolDefaults<MoRcEntity>,
                       public BarSummaryReplacements,
                       public BarSummaryMasks {
 public:
  ACRX_DECLARE_MEMBERS(MoRcBarSummary);
  static AcRxObject* createObject();

  static constexpr const ACHAR* kDxfSubclass = L"MoRcBarSummary";
  static constexpr Adesk::UInt32 kRecordVersion = 1;
  // Width and height of the outline drawn from the corner.
  static constexpr double kOutlineWidth = 20.0;
  static constexpr double kOutlineHeight = 10.0;

  int queryFlag1(int) override { return 1; }
  int queryFlag2(int) override { return 1; }
  Acad::ErrorStatus modifiedNotify(AcDbObject* sender, AcDbVoidPtrArray* context) override;
  Acad::ErrorStatus erasedNotify(AcDbObject* sender, Adesk::Boolean erasing) override;
  Acad::ErrorStatus objectsReplaced(AcDbObjectId replaced, const AcDbObjectIdArray& newIds) override;

  AcDbObjectId cutId() const override;
  void setFlags(Adesk::Int32 bits) override;
  const wchar_t* currentMask() const override;
  bool setMask(const wchar_t* text) override;
  AcDbObjectId labelDescription() const override;

  Acad::ErrorStatus setVisibility(AcDb::Visibility visibility, bool doSubents = true) override;

  // DWG: MoRcEntity's part, then version 1, the mode, the flag word, both masks, the cut, the
  // label description and the corner. A later version is refused (eMakeMeProxy).
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  // DXF: MoRcEntity's part, the subclass marker, then 70 mode, 90 flags, 1 and 3 the masks, 330
  // the cut, 340 the label description, 10 the corner; groups of other codes are passed over.
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

  // Test-only state, set and read through the exports.
  void setMode(Adesk::Int32 mode);
  void setCutId(AcDbObjectId cutId);
  void setLabelDescription(AcDbObjectId description);
  void setCorner(const AcGePoint3d& corner);
  Adesk::Int32 mode() const { return mode_; }
  Adesk::Int32 flags() const { return flags_; }
  const wchar_t* mask(std::size_t index) const { return masks_[index != 0 ? 1 : 0]; }
  const AcGePoint3d& corner() const { return corner_; }

 protected:
  Acad::ErrorStatus subClose() override;
  Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;
  Adesk::Boolean subWorldDraw(AcGiWorldDraw* draw) override;
  Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& transform) override;
  Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;

 private:
  std::size_t activeMask() const { return mode_ != 0 ? 1 : 0; }

  wchar_t masks_[2][kMaskCapacity] = {};
  Adesk::Int32 mode_ = 0;
  Adesk::Int32 flags_ = 0;
  AcDbObjectId cutId_;
  AcDbObjectId labelDescription_;
  AcGePoint3d corner_;
};

namespace bar_summary_stand_in {

// What a summary received: 0 modifiedNotify, 1 erasedNotify (sender, erasing, context given);
// 2 erase or unerase (erasing), 3 setVisibility (flag: visible), 4 transformBy (the matrix);
// `summary` is the summary's own id.
struct Notice {
  int kind = 0;
  AcDbObjectId sender;
  bool flag = false;
  bool withContext = false;
  AcDbObjectId summary;
  AcGeMatrix3d transform;
};

void Record(const Notice& notice);

}  // namespace bar_summary_stand_in
