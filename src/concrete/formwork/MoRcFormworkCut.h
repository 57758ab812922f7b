// MoRcFormworkCut: the section of a formwork at one cutting position: the outline curves of
// the concrete there (the private curves of MoRcOwner), the section's coordinate system and
// depth, its formwork and the list of the placed bars drawn in it (their owner). When it is
// moved, reshaped, erased, hidden or copied it keeps its formwork and its placed bars in step
// (MoRcFormworkCutLinks.cpp). Registered by the companion MoRcFormwork.arx.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/AcArray.h"
#include "common/filing/RecordAccess.h"
#include "concrete/bar/placed/PlacedBarOwnerCut.h"
#include "concrete/formwork/owner/MoRcOwner.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"

class MoRcFormworkCut2d;

class MoRcFormworkCut : public MoRcOwner {
 public:
  ACRX_DECLARE_MEMBERS(MoRcFormworkCut);

  static constexpr int kMaintenanceVersion = 0;
  static constexpr Adesk::UInt32 kClassVersion = 0;
  // The name of the cut the formwork makes while it cuts.
  static constexpr const wchar_t* kTemporaryName = L"MORCTMPCUT";
  static constexpr const wchar_t* kDxfSubclass = L"MoRcFormworkCut";

  // Change flags, gathered from an open for write to the next close; the placed bars follow
  // them (concrete/bar/placed/PlacedBarOwnerCut.h).
  static constexpr Adesk::UInt32 kMovedByTranslation = owner_cut_change::kMovedByTranslation;
  static constexpr Adesk::UInt32 kGripMoved = owner_cut_change::kGripMoved;
  static constexpr Adesk::UInt32 kStretched = owner_cut_change::kStretched;
  static constexpr Adesk::UInt32 kOtherTransform = owner_cut_change::kOtherTransform;

  // Registers the class (parent "MoRcOwner", DWG version 23, maintenance version 0, proxy
  // flags 125, DXF name "MORCFORMWORKCUT", application name "MoRcFormworkCut").
  static void rxInit();
  static void rxUninit();
  // The create callback: a cut without a name, of type 3.
  static AcRxObject* createObject();

  // A cut with the world axes at the origin, the largest finite depth, no formwork and an
  // empty placed-bar list; the name is copied.
  explicit MoRcFormworkCut(const wchar_t* name = nullptr, Adesk::Int32 type = 3);
  ~MoRcFormworkCut() override;

  // ---- records (MoRcFormworkCutFiling.cpp) ----
  // DWG: the owner's record, UInt32 23, UInt32 class version (only 0 is read; 301 otherwise),
  // reference point, X, Y, Z axes, area, depth, the formwork (hard pointer), the type as four
  // raw little-endian bytes, the name (code-page bytes) and the placed bars (soft pointers).
  // Reading keeps only ids of placed bars, proxies and objects of unknown class.
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  // DXF: the owner's groups, 100 "MoRcFormworkCut", the placed bars (90, 330...), 10-13, 40
  // area, 41 depth, 340 formwork, 70 type (16 bits), 1 name (empty without one); no version.
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

  // ---- link protocol ----
  // Does nothing.
  Acad::ErrorStatus modifiedNotify(AcDbObject* sender, AcDbVoidPtrArray* context) override;
  // Keeps the placed-bar list right (the cut raises its open to write, unlocking its locked
  // layer for the time): an erased placed bar leaves the list, an unerased one comes back at
  // the end. A bar definition's notice goes on to every listed placed bar (erased ones
  // included, so that an unerase reaches the bars erased with the definition).
  Acad::ErrorStatus erasedNotify(AcDbObject* sender, Adesk::Boolean erasing) override;
  // The stored formwork id.
  Acad::ErrorStatus formworkId(AcDbObjectId* out) override;
  // Sets the visibility; with sub-entities the listed placed bars follow (their locked layers
  // unlocked for the moment and locked again).
  Acad::ErrorStatus setVisibility(AcDb::Visibility visibility, bool doSubents = true) override;

  // ---- own virtual operations, in slot order ----
  // Stores the four values as given (no normalising, no write check).
  virtual void setCoordinateSystem(const AcGePoint3d& reference, const AcGeVector3d& xAxis, const AcGeVector3d& yAxis,
                                   const AcGeVector3d& zAxis);
  virtual void getCoordinateSystem(AcGePoint3d& reference, AcGeVector3d& xAxis, AcGeVector3d& yAxis,
                                   AcGeVector3d& zAxis) const;
  // Replaces the name by a copy (none for null).
  virtual void setName(const wchar_t* name);
  // The name; null when the cut has none.
  const wchar_t* name() const { return name_ ? name_->c_str() : nullptr; }
  virtual Adesk::Int32 setType(Adesk::Int32 type);
  Adesk::Int32 type() const { return type_; }
  // True when the name is exactly "MORCTMPCUT"; a cut without a name is not temporary.
  virtual bool isTemporary() const;
  virtual void setReinforcementArea(double area);
  double reinforcementArea() const { return reinforcementArea_; }
  // Stores the formwork the cut belongs to (asserts write).
  virtual void setFormworkId(AcDbObjectId formwork);
  // The formwork the cut belongs to.
  virtual AcDbObjectId getFormworkId() const;
  // The depth from a vector parallel to the Z axis (within 0.001): its length, negated when it
  // points along Z. 3 when it is not parallel (nothing changes).
  virtual Acad::ErrorStatus setDepthFromVector(const AcGeVector3d& vector);
  virtual void setDepth(double depth);
  // The vector the depth was set from: Z normalised, reversed and times the depth.
  virtual AcGeVector3d viewDirection() const;
  virtual double depth() const;
  // Normalises the axes and makes the section's system the current UCS; the UCS call's status.
  virtual Acad::ErrorStatus setCurrentUcs();
  // Turns the current view to look along the cut's Z axis at its extents; without force,
  // nothing when the view already looks along Z.
  virtual void setViewToCut(bool force);
  // The owner's conversion of picked curves into outline curves.
  virtual Acad::ErrorStatus appendEntities(const AcDbObjectIdArray& ids, int eraseFlag);
  virtual int entityCount() const;
  // The outline curve at the index (below the count).
  virtual AcDbEntity* entityAt(int index) const;
  // The number of placed-bar ids; 0 without a list.
  virtual int barReferenceCount() const;
  // The placed-bar id at `index` (below the count); null without a list.
  virtual AcDbObjectId barReferenceAt(int index) const;
  // Replaces `out` by a copy of the placed-bar list; `out` stays as it is without a list.
  virtual void getBarReferences(AcDbObjectIdArray& out) const;
  // Lists each id not listed yet (made invisible when the cut is); 3 without a list or for an
  // empty input.
  virtual Acad::ErrorStatus addBarReferences(const AcDbObjectIdArray& ids);
  // Lists one placed bar: 3 when the id is null, the list is absent or the id is listed.
  virtual Acad::ErrorStatus appendBarReference(AcDbObjectId placedBar);
  // Lists an open placed bar without testing whether it is listed; the bar is closed and
  // opened again in its mode (read or write) so that the caller keeps an open object. 3 for a
  // null object or without a list.
  virtual Acad::ErrorStatus appendBarReference(AcDbEntity*& placedBar);
  // Posts the entity to model space and lists it: 3 for null, the append's status when it
  // fails, 0 without a list (nothing listed), 16 when the cut is in no database, else 0.
  virtual Acad::ErrorStatus addNewBarReference(AcDbEntity* entity, AcDbObjectId& newId);
  // Removes a placed bar: 3 for a null id, an absent or empty list or an id not listed.
  virtual Acad::ErrorStatus removeBarReference(AcDbObjectId placedBar);
  // Appends the listed placed bars of the definition to `out`, in list order; answers the
  // number of listed ids (0 without a list).
  virtual int getBarReferencesOfDefinition(AcDbObjectId definition, AcDbObjectIdArray& out) const;
  // The change flags gathered since the open for write.
  virtual Adesk::UInt32 changeFlags() const;
  // Adds change flags: an image that moved the outline's points in the cut's place (grip moved
  // or stretched) tells the cut's close what happened.
  void addChangeFlags(Adesk::UInt32 flags) { changeFlags_ |= flags; }
  // The movement the placed bars are to follow.
  virtual AcGeMatrix3d getMatrix(AcGeMatrix3d& out) const;
  virtual Acad::ErrorStatus explodeAsEntity(AcDbVoidPtrArray& entities) const;
  virtual Acad::ErrorStatus transformByAsEntity(const AcGeMatrix3d& transform);
  // A new image of this cut (scale 1.0, world placement), not in a database: the caller
  // places, scales and posts it (CreateFormworkCut2ds).
  virtual MoRcFormworkCut2d* createCut2d() const;

  // ---- outside the virtual table (cast comes with the class members) ----
  // For a plan cut (Z parallel to world Z) the unsigned angle from world X to the X axis,
  // negative (against the reversed X axis) when Z points down; 0 otherwise.
  double planRotation() const;
  // The box of the outline in the section's axes: its corner and edge vectors.
  void getLocalBox(AcGePoint3d& corner, AcGeVector3d& xEdge, AcGeVector3d& yEdge, AcGeVector3d& zEdge) const;

  // Set by the formwork before it transforms its cuts: the placed bars then follow the whole
  // movement.
  void setMovedWithFormwork(bool moved) { movedWithFormwork_ = moved; }
  bool isJustCloned() const { return justCloned_; }
  // The placed bars added to the list since the last close.
  const AcDbObjectIdArray& pendingBarReferences() const { return pendingBars_; }

 protected:
  // ---- change propagation (MoRcFormworkCutLinks.cpp) ----
  // For write: a fresh snapshot of the outline curves.
  Acad::ErrorStatus subOpen(AcDb::OpenMode mode) override;
  // Deletes the snapshot.
  Acad::ErrorStatus subCancel() override;
  // Tells the formwork and the placed bars that the cut changed (once: a close that the
  // notifications cause answers 0 at once), then the pending bars; drops the snapshot.
  Acad::ErrorStatus subClose() override;
  // The owner's erase, then the placed bars (not for the temporary cut; 87 at a bar on a locked
  // layer) and the formwork are told.
  Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;
  // The owner's copy; a copy of a cut whose formwork is not copied with it joins that formwork
  // and keeps only the placed bars copied with it (not in explode, insert or wblock).
  Acad::ErrorStatus subDeepClone(AcDbObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                 Adesk::Boolean isPrimary = Adesk::kTrue) const override;
  // Moves the section and records the movement its placed bars are to follow.
  Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& transform) override;
  // The offset is kept within the section plane; flag 2 (grips) or 4 (stretch).
  Acad::ErrorStatus subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
  Acad::ErrorStatus subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;

  // ---- view and listing (MoRcFormworkCutView.cpp) ----
  // The owner's listing, then the section's values and the placed bars.
  void subList() const override;
  // 2 when the cut lists placed bars; otherwise the owner's explode.
  Acad::ErrorStatus subExplode(AcDbVoidPtrArray& entities) const override;

 private:
  void freeSnapshot();
  void recordPending(AcDbObjectId placedBar);
  // The matrix from the section's system to the world system.
  AcGeMatrix3d sectionToWorld() const;
  // Removes listed ids that are not placed bars, proxies or of unknown class: at a DWG record,
  // and in either form once a drawing file is read whole (dropForeignBarIdsAfterRead).
  void dropForeignBarIds();
  static void dropForeignBarIdsAfterRead(AcDbObject* object, const std::vector<std::uint8_t>& pictures);
  // A reader's first step: the name, the bar list and the snapshot let go of.
  void letGoOfRecord();
  // The record's fields in order (MoRcFormworkCutFiling.cpp); Self is const for the writers.
  template <class Walk, class Self>
  static void fileFields(Walk& walk, Self& self);
  friend struct rebar::filing::RecordAccess;

  AcGePoint3d reference_;
  AcGeVector3d xAxis_ = AcGeVector3d::kXAxis;
  AcGeVector3d yAxis_ = AcGeVector3d::kYAxis;
  AcGeVector3d zAxis_ = AcGeVector3d::kZAxis;
  std::optional<std::wstring> name_;
  double reinforcementArea_ = 0.0;
  double depth_;
  AcDbHardPointerId formworkId_;
  Adesk::Int32 type_;
  std::unique_ptr<AcDbObjectIdArray> barReferenceIds_;  // null: no list
  Adesk::UInt32 classVersion_ = kClassVersion;

  // Not filed: the state of one open for write.
  std::unique_ptr<AcDbVoidPtrArray> snapshot_;  // owned entities
  Adesk::UInt32 changeFlags_ = 0;
  AcGeMatrix3d lastMove_;
  bool justCloned_ = false;
  bool movedWithFormwork_ = false;
  AcDbObjectIdArray pendingBars_;
  bool closing_ = false;
};
