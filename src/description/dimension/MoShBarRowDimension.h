// MoShBarRowDimension: the dimension of a row of bar cuts: count, spacing and length, with
// optional row descriptions.
//
// Until the dimension's own work is written it holds what the bar cuts read of it (through
// BarRowDimensionLinks): whether it measures a bar row, the ids of the cuts it measures, of
// its folded schemes, one position flag per measured cut and the row descriptions linked with
// it (each with the position it labels). It registers with each of its
// cuts (MoRcBarCut::addDimensionId), tells them when it is erased or unerased and records
// every notice it receives (notices()). It files only its base part.
#pragma once
#include <vector>

#include "common/base/BarRowDimensionLinks.h"
#include "common/base/CutAnnotation.h"
#include "common/base/LinkNotices.h"
#include "description/dimension/MoShDimension.h"

class MoShBarRowDimension : public MoShDimension, public BarRowDimensionLinks, public CutAnnotation {
 public:
  ACRX_DECLARE_MEMBERS(MoShBarRowDimension);
  // Registers the class (maintenance version 12); called when the application loads.
  static void rxInit();
  static AcRxObject* pseudoConstructor() { return new MoShBarRowDimension(); }

  int queryFlag1(int unused) override;
  int queryFlag2(int unused) override;

  // ---- what the bar cuts read ----
  bool isRow() const override { return row_; }
  void cutIds(AcDbObjectIdArray& out) const override;
  void positionFlags(AcArray<Adesk::Int32>& out) const override;
  // Appends the ids of the folded schemes.
  void schemeIds(AcDbObjectIdArray& out) const override;
  // Replaces the measured cuts by the list (taken over); asserts write.
  void setCutIds(AcDbObjectIdArray cutIds) override;

  // The row descriptions linked with the dimension, each with the position index it labels.
  void descriptionIds(AcDbObjectIdArray& out, AcArray<Adesk::Int32>* positions = nullptr) const override;
  // Links a row description labelling position `position`; asserts write.
  void addDescriptionId(AcDbObjectId description, Adesk::Int32 position);

  void setRow(bool row);
  void setSchemeIds(const AcDbObjectIdArray& schemeIds);
  void setPositionFlags(const AcArray<Adesk::Int32>& flags);

  // Registers with each measured cut (MoRcBarCut::addDimensionId); the first status that is
  // not 0 (a cut that does not open answers its open status), else 0.
  Acad::ErrorStatus registerWithCuts();

  // ---- as the label of its cuts ----
  // A dimension of exactly this class; the classes derived from it are other labels.
  Kind annotationKind() const override { return Kind::kBarRowDimension; }
  // Both come in through the link protocol and are recorded there.
  void labelledChanged(AcDbObject* labelled, AcDbVoidPtrArray* notice) override { modifiedNotify(labelled, notice); }
  void labelledErased(AcDbObject* labelled, bool erasing) override {
    erasedNotify(labelled, erasing ? Adesk::kTrue : Adesk::kFalse);
  }

  Acad::ErrorStatus modifiedNotify(AcDbObject* sender, AcDbVoidPtrArray* context) override;
  Acad::ErrorStatus erasedNotify(AcDbObject* sender, Adesk::Boolean erasing) override;
  const std::vector<LinkNotice>& notices() const { return notices_; }
  void clearNotices() { notices_.clear(); }

 protected:
  // The platform's erase, then each measured cut that opens for write hears of it.
  Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;
  // The platform's deep clone; the copy takes the row flag and the lists (measured cuts,
  // folded schemes, position flags), which the record does not file yet.
  Acad::ErrorStatus subDeepClone(AcDbObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                 Adesk::Boolean isPrimary = Adesk::kTrue) const override;

 private:
  bool row_ = false;
  AcDbObjectIdArray cutIds_;
  AcDbObjectIdArray schemeIds_;
  AcArray<Adesk::Int32> positionFlags_;
  AcDbObjectIdArray descriptionIds_;
  AcArray<Adesk::Int32> descriptionPositions_;
  std::vector<LinkNotice> notices_;
};
