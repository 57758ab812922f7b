// The cell items of the automatic layout: each owns a new bar description, built in memory,
// until the description goes into the drawing, and knows the point on the bars it labels.
#pragma once
#include "base/AcArray.h"
#include "base/AcDbObjectId.h"
#include "base/AcadErrorStatus.h"
#include "ge/AcGePoint3d.h"

class MoShBarDescription;

class CellItem {
 public:
  CellItem(const CellItem&) = delete;
  CellItem& operator=(const CellItem&) = delete;
  // Deletes the description unless it went into the drawing.
  virtual ~CellItem();
  // 1 for an item of several bars, 0 for one.
  virtual int isMulti() const = 0;
  // The point the assignment measures from.
  virtual Acad::ErrorStatus point(AcGePoint3d& out) const = 0;

  MoShBarDescription* description() const { return description_; }

 protected:
  CellItem() = default;
  // Takes the new description (its label masks given, null: no label row) and makes it
  // bubble-only as asked.
  void own(MoShBarDescription* description, bool bubbleOnly);
  // A box bubble only when both flags are set.
  static bool CircleBubble(bool bubbleOnly, bool boxBubble) { return !(boxBubble && bubbleOnly); }

  MoShBarDescription* description_ = nullptr;
};

// One described bar: its label point, z 0.
class CellItemSingle : public CellItem {
 public:
  CellItemSingle(const AcGePoint3d& point, Adesk::Int32 barIndex, AcDbObjectId cut, bool bubbleOnly, bool boxBubble,
                 const wchar_t* mask1, const wchar_t* mask2);
  int isMulti() const override { return 0; }
  Acad::ErrorStatus point(AcGePoint3d& out) const override;

 private:
  AcGePoint3d target_;
};

// The bars of a row cut in one description, a leader each; its point is their centroid.
class CellItemMulti : public CellItem {
 public:
  CellItemMulti(const AcGePoint3dArray& points, const AcArray<Adesk::Int32>& barIndices, AcDbObjectId cut,
                bool bubbleOnly, bool boxBubble, const wchar_t* mask1, const wchar_t* mask2);
  int isMulti() const override { return 1; }
  // eNotApplicable without points.
  Acad::ErrorStatus point(AcGePoint3d& out) const override;

 private:
  AcGePoint3dArray targets_;
};
