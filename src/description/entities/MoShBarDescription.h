// MoShBarDescription: the description of one bar position or a group of equal bars: a bubble with
// the position number, text rows from masks and leaders to the described bar cuts.
//
// Until the description's own work is written it keeps the ids of the bar cuts it describes,
// registers with each of them (MoRcBarCut::addDescriptionId), tells them when it is erased or
// unerased (their erasedNotify, with itself as sender), and records every notice it receives
// (notices()). It files only its base part; its deep clone is the platform's.
#pragma once
#include <vector>

#include "common/base/CutAnnotation.h"
#include "common/base/LinkNotices.h"
#include "description/entities/MoShDescription.h"

class MoShBarDescription : public MoShDescription, public CutAnnotation {
 public:
  ACRX_DECLARE_MEMBERS(MoShBarDescription);
  // Registers the class (maintenance version 7); called when the application loads.
  static void rxInit();
  static AcRxObject* pseudoConstructor() { return new MoShBarDescription(); }

  // Lists the bar cut (once) and registers with it; the cut's answer (its open status when it
  // does not open). Asserts write.
  Acad::ErrorStatus attachToCut(AcDbObjectId cut);
  // The described cuts, in the order they were attached.
  const AcDbObjectIdArray& cutIds() const { return cutIds_; }

  // ---- as the label of its cuts ----
  // A description of exactly this class; the classes derived from it are other labels.
  Kind annotationKind() const override { return Kind::kBarDescription; }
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
  // The platform's erase, then each described cut that opens for write hears of it.
  Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;

 private:
  AcDbObjectIdArray cutIds_;
  std::vector<LinkNotice> notices_;
};
