// MoShBarArcDescription: a bar description of a run of bars laid out along an arc, whose text
// runs along the arc (tangentially) or across it (radially, along the line from the arc's
// centre to the bubble). Its main object is the bar-row dimension of the run: every time its
// bubble is placed the text is turned by the dimension's arc (BarRowDimensionLinks), first for
// the bubble and then once more for the middle of the laid-out text. Its own DWG block follows
// the bar description's record: Int32 23, Int32 1, Boolean radial (records of bar description
// version 5 and later; a newer block version is kept as a proxy). It files nothing of its own
// in DXF: the flag is false after a DXF read.
#pragma once
#include "common/filing/RecordAccess.h"
#include "description/entities/MoShBarDescription.h"

class MoShBarArcDescription : public MoShBarDescription {
 public:
  ACRX_DECLARE_MEMBERS(MoShBarArcDescription);
  // Registers the class (maintenance version 7); called when the application loads.
  static void rxInit();
  static AcRxObject* pseudoConstructor() { return new MoShBarArcDescription(); }
  // Not among the labels a cut lists for its erase notices.
  Kind annotationKind() const override { return Kind::kOther; }
  Kind labelFamily() const override { return Kind::kBarDescription; }

  // The class number and version of its own DWG block; the bar description version from which
  // records carry it.
  static constexpr Adesk::Int32 kArcClassNumber = 23;
  static constexpr Adesk::Int32 kArcClassVersion = 1;
  static constexpr Adesk::Int32 kFirstVersionWithArcBlock = 5;

  // The bar description's default construction; tangential.
  MoShBarArcDescription();
  ~MoShBarArcDescription() override;

  // The bar description's record, then the arc block (reading: a record of bar description
  // version below 5 ends before it; a block version above 1 answers eMakeMeProxy).
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

  // Stores the point with z = 0, then turns the text by the arc of the main object when that
  // is a bar-row dimension drawn as an arc (opened for read, or for notify when it is open
  // elsewhere): for the point, and after a full layout once more for the middle of the
  // laid-out bubble and rows. A radial description of a dimension that is not an arc
  // dimension keeps its text angle.
  void setPosition(const AcGePoint3d& point) override;

  // ---- own operations, in slot order ----
  // True: radial; false: tangential.
  virtual bool arcSide() const;
  virtual void setArcSide(bool radial);
  // Radial when the current bar drawing settings' row text orientation is 1.
  virtual void arcSideFromSettings();

 private:
  template <class Walk, class Self>
  static void fileFields(Walk& walk, Self& self);
  friend struct rebar::filing::RecordAccess;
  // The text angle of the direction from the centre to `point` (turned a quarter turn when
  // tangential).
  void turnTextFrom(const AcGePoint3d& centre, const AcGePoint3d& point);

  bool arcSide_ = false;
};
