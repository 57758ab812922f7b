// MoRcFormwork: one concrete element of the drawing. It lists the cut views that show it and
// keeps, per bar definition, the number of its bars placed in it, together with a multiplier
// of those counts. Registered by the companion MoRcFormwork.arx.
#pragma once
#include <memory>

#include "base/AcArray.h"
#include "common/base/EntityProtocolDefaults.h"
#include "common/base/MoRcEntity.h"

class MoRcFormwork : public EntityProtocolDefaults<MoRcEntity> {
 public:
  ACRX_DECLARE_MEMBERS(MoRcFormwork);

  static constexpr int kDwgVersion = 23;
  static constexpr int kMaintenanceVersion = 2;
  static constexpr int kProxyFlags = 125;
  static constexpr Adesk::UInt32 kClassVersion = 2;

  // Statuses of setBarCount.
  static constexpr Acad::ErrorStatus kListNotMade = static_cast<Acad::ErrorStatus>(337);
  static constexpr Acad::ErrorStatus kListsDiffer = static_cast<Acad::ErrorStatus>(24);

  // Registers the class (parent "MoRcEntity", DWG version 23, maintenance version 2, proxy
  // flags 125, DXF name "MORCFORMWORK", application name "MoRcFormwork"); rxUninit deletes it.
  static void rxInit();
  static void rxUninit();
  static AcRxObject* createObject();

  // A formwork with empty lists, multiplier 1.0 and class version 2.
  MoRcFormwork();
  ~MoRcFormwork() override;

  int queryFlag1(int unused) override;  // 1
  int queryFlag2(int unused) override;  // 1
  // Its own id.
  Acad::ErrorStatus formworkId(AcDbObjectId* out) override;

  // ---- own virtual operations, in slot order ----
  // Lists a formwork cut among the formwork's cuts: 3 when the entity is no formwork cut. A
  // hidden cut is made invisible (with its sub-entities) and listed apart; a cut listed in
  // either list already answers 0 and is not listed again.
  virtual Acad::ErrorStatus addCut(AcDbEntity* cut, bool hidden);
  // Appends a cut view when it is not listed (asserts write).
  virtual void addCutView(AcDbObjectId cutView);
  // Replaces `out` by a copy of the cut-view ids.
  virtual void getCutViews(AcDbObjectIdArray& out) const;
  // The multiplier of the bar counts (DXF group 41).
  virtual double value41() const;
  // Sets the multiplier (asserts write); a different value (or NaN) marks it changed.
  virtual void setValue41(double multiplier);
  // For a bar definition, or a placed bar (then its definition), the stored count of that
  // definition times the multiplier; -2 when the id cannot be opened, -1 when it is neither.
  virtual double barLength(AcDbObjectId id) const;

  // Replaces `out` by a copy of the visible cuts' ids (empty without a list).
  void getCutIds(AcDbObjectIdArray& out) const;

  // ---- bar counts ----
  // The count stored for the definition; 0 when it is not listed.
  Adesk::Int32 barCount(AcDbObjectId definition) const;
  // Stores the count for the definition, replacing its entry or appending one; the class
  // version becomes 2. 337 when a list cannot be made, 24 when the two lists differ in
  // length. Needs the formwork open for write.
  Acad::ErrorStatus setBarCount(AcDbObjectId definition, Adesk::Int32 count);

  Adesk::UInt32 classVersion() const { return version_; }
  bool multiplierChanged() const { return multiplierChanged_ != 0; }

 protected:
  Acad::ErrorStatus subClose() override;
  Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;

 private:
  std::unique_ptr<AcDbObjectIdArray> cutIds_;
  std::unique_ptr<AcDbObjectIdArray> hiddenCutIds_;
  std::unique_ptr<AcDbObjectIdArray> cutViewIds_;
  double multiplier_ = 1.0;
  std::unique_ptr<AcDbObjectIdArray> barDefinitionIds_;
  std::unique_ptr<AcArray<Adesk::Int32>> barCounts_;
  Adesk::UInt8 multiplierChanged_ = 0;
  Adesk::UInt32 version_ = kClassVersion;
};

// Opens the id as a MoRcFormwork (mode read 0, write 1, notify 2). Another class or a failed
// open answers the host's status and leaves `formwork` null.
Acad::ErrorStatus OpenFormwork(AcDbObjectId id, AcDb::OpenMode mode, bool openErased, MoRcFormwork*& formwork);
