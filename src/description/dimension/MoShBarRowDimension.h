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

  // ---- what a description's masks ask (MoShBarRowDimensionTexts.cpp) ----
  // Until the dimension's geometry is written these answer from data a test sets: the runs of
  // positions with their spacing, and a count of the requests to gather identical cuts.
  struct PositionRun {
    int first = 0;
    int last = 0;
    double spacing = 0.0;  // in the base unit of lengths
  };
  void setPositionRuns(const AcArray<PositionRun>& runs);
  // Recorded only: the number of requests since the dimension was made.
  void updateIdenticalCuts() override;
  int identicalCutsUpdates() const { return identicalCutsUpdates_; }
  // "<number of cuts>x" for a row dimension of more than one cut.
  bool countPrefix(wchar_t* text, std::size_t capacity) const override;
  // eNotApplicable without cuts, kNoPositionRuns without runs; otherwise the run that holds
  // the first index (else the nearest), the indices kept inside it, and the value: 9 the bars
  // of the run, 3 its spacing ("%f"), 4 its bars per unit length ("%.2f"), others as
  // getPropertyText.
  Acad::ErrorStatus clampToRuns(RunQuery& query, wchar_t* text, std::size_t capacity) override;
  // eNotApplicable without cuts. Otherwise its first cut, opened for read (for notify when it is
  // open for write elsewhere), answers: code 1 with its definition's position number (the base
  // definition's for one of variable length), other codes with its own answer.
  int getPropertyText(int maskCode, wchar_t** text) override;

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
  AcArray<PositionRun> runs_;
  int identicalCutsUpdates_ = 0;
  std::vector<LinkNotice> notices_;
};
