// MoRcFormwork: one concrete element of the drawing. It owns nothing geometric of its own but
// ties together the formwork cuts that show its sections, the cut views that show it, a box
// around it, its name (unique in the drawing), its concrete class, the number of bars of each
// bar definition placed in it, a list of item records and three level sets. Registered by the
// companion MoRcFormwork.arx.
//
// The work is split by concern: MoRcFormwork.cpp (registration, data, lists, plain values),
// MoRcFormworkFiling.cpp (DWG and DXF records), MoRcFormworkQuantities.cpp (bar counts, item
// records, level sets), FormworkNames.h (the drawing's list of formwork names),
// MoRcFormworkCuts.cpp (its cuts and cut views, activation, notices, erase and close),
// MoRcFormworkCutting.cpp (new cuts across a template cut, the current cut),
// MoRcFormworkBox.cpp (the box, its drawing, snaps and extents) and MoRcFormworkEdit.cpp
// (transform, visibility, deep clone).
#pragma once
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/AcArray.h"
#include "common/base/MoRcEntity.h"
#include "common/filing/RecordAccess.h"
#include "common/status/Status.h"
#include "concrete/formwork/FormworkItemRecord.h"
#include "concrete/formwork/MoRcFormworkLevel.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"

class MoRcFormworkCut;

class MoRcFormwork : public MoRcEntity {
 public:
  ACRX_DECLARE_MEMBERS(MoRcFormwork);

  static constexpr int kDwgVersion = 23;
  static constexpr int kMaintenanceVersion = 2;
  static constexpr int kProxyFlags = 125;
  // The class version of new formworks; records of a later version are kept as proxies.
  static constexpr Adesk::UInt32 kClassVersion = 2;
  static constexpr const ACHAR* kDxfSubclass = L"MoRcFormwork";
  static constexpr int kLevelSetCount = 3;
  static constexpr int kCornerCount = 8;
  static constexpr int kSpecialCutCount = 3;

  // Answers of removeBarCount.
  static constexpr Adesk::Int32 kBarCountRemoved = -3;
  static constexpr Adesk::Int32 kBarCountNotListed = -2;
  static constexpr Adesk::Int32 kBarCountListsDiffer = -1;

  // Registers the class (parent "MoRcEntity", DWG version 23, maintenance version 2, proxy
  // flags 125, DXF name "MORCFORMWORK", application name "MoRcFormwork"); rxUninit deletes it.
  static void rxInit();
  static void rxUninit();
  // A formwork of depth 0 without a name.
  static AcRxObject* createObject();

  // A formwork with empty lists, multiplier 1.0 and class version 2. With a name, the name is
  // registered in the working drawing's name list; a name that cannot be registered throws
  // MoRcException 15002 and the formwork is not made.
  explicit MoRcFormwork(double depth = 0.0, const ACHAR* name = nullptr);
  ~MoRcFormwork() override;

  Acad::ErrorStatus audit(AcDbAuditInfo* info) override;  // 0
  // The records (MoRcFormworkFiling.cpp). Readers answer 301 for a newer class version or a
  // newer item record in DWG, 52 without the DXF subclass marker, and a filer error for a
  // damaged count.
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

  // Draws the box through worldDraw (proxy graphics).
  void saveAs(AcGiWorldDraw* draw, AcDb::SaveType saveType) override;
  // With sub-entities and a visibility other than its own: hiding saves each visible cut's
  // visibility and hides it, showing gives each its saved visibility back (locked layers are
  // unlocked for the change and locked again); then the formwork's own visibility.
  Acad::ErrorStatus setVisibility(AcDb::Visibility visibility, bool doSubents = true) override;

  int queryFlag1(int unused) override;  // 1
  int queryFlag2(int unused) override;  // 1
  // Nothing while its ids are in flux. A changed cut (a MoRcFormworkCut sender without a
  // context) is passed on to every cut view, the cut as sender.
  Acad::ErrorStatus modifiedNotify(AcDbObject* sender, AcDbVoidPtrArray* context) override;
  // An erased visible cut leaves the visible list and the special and active cuts; an unerased
  // cut listed nowhere comes back as visible. An erased cut view ("MoRcCutView") leaves the
  // cut-view list, an unerased one comes back.
  Acad::ErrorStatus erasedNotify(AcDbObject* sender, Adesk::Boolean erasing) override;
  // Its own id.
  Acad::ErrorStatus formworkId(AcDbObjectId* out) override;

  // ---- own virtual operations, in slot order ----
  // Related entities (repeats allowed); their extents enlarge the box.
  virtual void addRelatedIds(const AcDbObjectIdArray& ids);
  virtual void addRelatedId(AcDbObjectId id);
  virtual Adesk::Int32 relatedCount() const;
  virtual AcDbObjectId relatedAt(Adesk::Int32 index) const;
  // Lists a formwork cut: 3 when the entity is no formwork cut. A hidden cut is made invisible
  // (with its sub-entities) and listed apart; a visible cut first gets a name that no other
  // visible cut bears (without case, by NextCutName). A cut listed already answers 0 and is not
  // listed again. The cut views are told of a new cut (cutAdded).
  virtual Acad::ErrorStatus addCut(AcDbEntity* cut, bool hidden);
  // The same for an id: the cut is opened for write for it; 3 when it cannot be.
  virtual Acad::ErrorStatus addCutById(AcDbObjectId cut, bool hidden);
  // The visible cuts: their number (0 without a list) and the id at an index below it.
  virtual Adesk::Int32 cutCount() const;
  virtual AcDbObjectId cutAt(Adesk::Int32 index) const;
  // Appends a cut view when it is not listed (asserts write).
  virtual void addCutView(AcDbObjectId cutView);
  // Removes a cut view when it is listed (asserts write).
  virtual void removeCutView(AcDbObjectId cutView);
  // Replaces `out` by a copy of the cut-view ids.
  virtual void getCutViews(AcDbObjectIdArray& out) const;
  // Replaces `out` by the placed bars of the visible cuts, each valid id once, keeping only
  // those whose owner cut is a visible cut of this formwork (or that cannot be opened as
  // placed bars).
  virtual void getBarReferences(AcDbObjectIdArray& out) const;
  // The depth: the extent of the element behind a single cut.
  virtual void setValue(double depth);
  virtual double value() const;
  // Drops the current name (it stays registered). With a name, registers it and keeps a copy;
  // a name that cannot be registered throws MoRcException 15002 and leaves the formwork
  // without a name. Needs the formwork open for write.
  virtual void setName(const ACHAR* name);
  // A text replaces the concrete class with a copy; null leaves it.
  virtual void setConcreteClass(const ACHAR* concreteClass);
  // Cutting (MoRcFormworkCutting.cpp). The new cut stands across the template cut along the
  // line through p1 and p2, projected onto the template's plane; its outline is the section of
  // the stored box by the new plane, trimmed along the line unless wholeSection and throughBox
  // are both set (at the user's points with throughBox, else where the line meets the
  // template's outline). The line ends at the template's outline, and with throughBox at the
  // box edges too; a line that meets neither is moved through the box's middle and tried once
  // more (attempt counts the tries: above 1 answers 3), the cut made then being moved back
  // along the one axis of the largest offset. The cut is appended to model space under
  // "MORCTMPCUT", then named by message 5020 of "MoRcConcrete.fqr" unless temporaryName (at
  // most 50 characters; the name stays "MORCTMPCUT" without the message), and gets this
  // formwork and its visibility. p1 and p2 come back as the ends of the cut line. 3 for
  // coinciding points, axes that cannot be made or a line that meets nothing; the append's
  // status when the cut cannot be appended (the cut is deleted). Needs the formwork open for
  // write; the template stays open as the caller opened it.
  virtual Acad::ErrorStatus makeCut(MoRcFormworkCut* templateCut, AcGePoint3d& p1, AcGePoint3d& p2,
                                    AcDbObjectId& newCut, bool wholeSection, bool throughBox, bool temporaryName,
                                    int attempt);
  // remakeCut with the visible cut at the index: 3 without cuts or for an index not below
  // cutCount, the open's status when that cut cannot be opened.
  virtual Acad::ErrorStatus remakeCutAt(Adesk::Int32 index, AcGePoint3d& p1, AcGePoint3d& p2);
  // Cuts across the template (whole section, through the box, named) and makes the new cut the
  // current cut in place of the previous one, which is erased (none on failure). 3 when the
  // template cannot be opened or is no formwork cut.
  virtual Acad::ErrorStatus remakeCut(AcDbObjectId templateCut, AcGePoint3d& p1, AcGePoint3d& p2);
  // Erases the current cut; 0 when there is none.
  virtual Acad::ErrorStatus eraseCurrentCut();
  // A new cut of the element across the template (null: the active cut), listed at once as
  // visible or, with `hidden`, as hidden, a hidden cut keeping the name "MORCTMPCUT". 3 when
  // the template cannot be opened or is no formwork cut.
  virtual Acad::ErrorStatus makeCutAtView(AcGePoint3d& p1, AcGePoint3d& p2, AcDbObjectId& newCut,
                                          AcDbObjectId templateCut, bool wholeSection, bool throughBox, bool hidden);
  // The current cut opened for read (the caller closes it); null without one.
  virtual MoRcFormworkCut* openCurrentCut() const;
  // The current cut: the temporary cut of the last remakeCut, not filed.
  virtual AcDbObjectId currentCutId(AcDbObjectId* out = nullptr) const;
  // Adds a line across the current cut through the point (projected onto the cut's plane along
  // its Z axis; the caller's point changes) in the direction the last cutting left: from the
  // first to the second point where that line meets the cut's outline. 3 without a current
  // cut; 0 when the line meets the outline less than twice (nothing added); otherwise the
  // status of opening the cut for write.
  virtual Acad::ErrorStatus makeOutlineAt(AcGePoint3d& point);
  // The box corners, recomputed first (updateBox).
  virtual void getCorners(AcGePoint3d corners[kCornerCount]) const;
  // With a mode other than 2, the current cut's system becomes the current UCS and the view
  // turns to it (forced with mode 1). True when the current cut could be opened.
  virtual bool refreshCurrentCut(int mode);
  // Shows a visible cut as the first, second or third special cut and makes it the active
  // cut. Mode 2 leaves UCS and view alone, mode 1 forces the view, any other mode turns the
  // view unless it already looks along the cut. False unless the cut is listed as visible
  // and opens. The ...At forms take the visible cut at an index.
  virtual bool activateCut(AcDbObjectId cut, int mode);
  virtual bool activateCutAt(Adesk::Int32 index, int mode);
  virtual bool activateCut2(AcDbObjectId cut, int mode);
  virtual bool activateCut2At(Adesk::Int32 index, int mode);
  virtual bool activateCut3(AcDbObjectId cut, int mode);
  virtual bool activateCut3At(Adesk::Int32 index, int mode);
  // The same view work, setting only the active cut.
  virtual bool setActiveCut(AcDbObjectId cut, int mode);
  // The stored special and active cut ids.
  virtual AcDbObjectId specialCutId(AcDbObjectId* out = nullptr) const;
  virtual AcDbObjectId specialCutId2(AcDbObjectId* out = nullptr) const;
  virtual AcDbObjectId specialCutId3(AcDbObjectId* out = nullptr) const;
  virtual AcDbObjectId activeCutId(AcDbObjectId* out = nullptr) const;
  // Takes two arguments and does nothing.
  virtual void emptyHook(void* first, void* second);
  // Tells every cut view of a new cut (context: none, the cut), the formwork as sender.
  virtual void cutAdded(AcDbEntity* cut);
  // Plain values (MoRcFormworkQuantities.cpp).
  virtual bool visibilityFlag() const;
  // The multiplier of the bar counts (DXF group 41).
  virtual double value41() const;
  virtual void setVisibilityFlag(bool flag);
  // Sets the multiplier (asserts write); a different value (or NaN) marks it changed.
  virtual void setValue41(double multiplier);
  // The values-set flag and the three values.
  virtual void getValues(bool& valuesSet, double& first, double& second, double& third) const;
  // Sets the three values and the values-set flag.
  virtual void setValues(double first, double second, double third);
  // Item records, kept ascending by key, each key at most once.
  virtual bool getItemRecord(Adesk::Int32 index, FormworkItemRecord& out) const;
  virtual bool addItemRecord(const FormworkItemRecord& record);
  virtual bool removeItemRecord(Adesk::Int32 index);
  // Level sets 0 to 2; any other index means the first set. getLevelSet copies the levels and
  // the flag of the set into `out` and answers the flag; levelSet is the set itself.
  virtual Adesk::Int32 getLevelSet(Adesk::Int32 index, MoRcFormworkLevelSet& out) const;
  virtual MoRcFormworkLevelSet& levelSet(Adesk::Int32 index);
  // Stores total / multiplier, truncated toward zero, for the definition (the total itself
  // when |multiplier| <= 0.00001). 3 when that quotient is no number or does not fit an Int32
  // (nothing is stored then); otherwise as setBarCount.
  virtual Acad::ErrorStatus setBarCountFromTotal(AcDbObjectId definition, Adesk::Int32 total);
  // -3 when the id and its count were removed, -2 when the id is not listed, -1 when the two
  // lists differ in length. The class version becomes 2.
  virtual Adesk::Int32 removeBarCount(AcDbObjectId definition);
  // totalBarCount of the definition filed under the position number; -2 when there is none.
  virtual double totalBarCountByItem(const ACHAR* item) const;
  // For a bar definition, or a placed bar (then its definition), the stored count of that
  // definition times the multiplier; -2 when the id cannot be opened, -1 when it is neither.
  virtual double totalBarCount(AcDbObjectId id) const;
  // Frees the six lists (leaving them absent), the name, the concrete class and the item
  // records. The corners, cut ids, values, saved visibility and level sets stay.
  virtual void clearLists();

  // ---- bar counts (not virtual) ----
  // The count stored for the definition; 0 when it is not listed.
  Adesk::Int32 barCount(AcDbObjectId definition) const;
  // Stores the count for the definition, replacing its entry or appending one; the class
  // version becomes 2. 337 when a list cannot be made, 24 when the two lists differ in
  // length. Needs the formwork open for write.
  Acad::ErrorStatus setBarCount(AcDbObjectId definition, Adesk::Int32 count);

  // ---- cuts (not virtual) ----
  // Replaces `out` by a copy of the visible cuts' ids.
  void getCutIds(AcDbObjectIdArray& out) const;
  // True when a visible cut bears the name, compared without case.
  bool hasCutNamed(const ACHAR* name) const;
  // Recomputes the corners from the first visible cut's system: the extents of the visible
  // cuts, then those of the related entities or, with at most one cut, `depth` behind it.
  // Without a visible cut that opens the corners stay.
  void updateBox() const;

  // ---- plain access ----
  // The name and the concrete class; null when there is none.
  const ACHAR* name() const;
  const ACHAR* concreteClass() const;
  Adesk::UInt32 classVersion() const { return version_; }
  bool multiplierChanged() const { return multiplierChanged_ != 0; }
  Adesk::Int32 itemRecordCount() const { return static_cast<Adesk::Int32>(itemRecords_.size()); }
  // The stored corners, as last computed or read.
  const std::array<AcGePoint3d, kCornerCount>& storedCorners() const { return corners_; }
  // The visible cuts, hidden cuts, related entities and cut views; null when absent.
  const AcDbObjectIdArray* cutIdList() const { return cutIds_.get(); }
  const AcDbObjectIdArray* hiddenCutIdList() const { return hiddenCutIds_.get(); }
  const AcDbObjectIdArray* relatedIdList() const { return relatedIds_.get(); }
  const AcDbObjectIdArray* cutViewIdList() const { return cutViewIds_.get(); }
  // The visibility each visible cut had while the formwork is hidden.
  const std::vector<Adesk::Int32>& savedCutVisibility() const { return savedCutVisibility_; }
  // The direction of the lines across the current cut, left by the last cutting; not filed.
  const AcGeVector3d& outlineDirection() const { return outlineDirection_; }

 protected:
  // The twelve box edges, after updateBox for a formwork in a drawing; nothing per viewport.
  Adesk::Boolean subWorldDraw(AcGiWorldDraw* draw) override;
  void subViewportDraw(AcGiViewportDraw* draw) override;
  // After a change, every cut whose formwork id differs gets this formwork's id.
  Acad::ErrorStatus subClose() override;
  // After the platform's erase, a named formwork frees its name when erased and registers it
  // again when unerased (MoRcException 15002 when it cannot); under ERASE it erases its cuts
  // and cut views too and empties their lists.
  Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;
  // A copy with its cuts, the related entities and cut views of the operation (all cut views
  // under MORCCOPYALL) and a free name (MoRcException 15002 when it cannot be registered).
  Acad::ErrorStatus subDeepClone(AcDbObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                 Adesk::Boolean isPrimary = Adesk::kTrue) const override;
  // The platform's listing, then the name and the concrete class.
  void subList() const override;
  // End points: the corners; midpoints: of the box edges; projected onto the current cut's
  // plane when there is one. 3 for any other mode.
  Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker marker, const AcGePoint3d& pickPoint,
                                      const AcGePoint3d& lastPoint, const AcGeMatrix3d& viewTransform,
                                      AcGePoint3dArray& snapPoints, AcDbIntArray& geomIds) const override;
  // In a drawing: moves the cuts that the operation does not move itself (no visible cut under
  // SCALE and AECDWGUNITSSETUP); outside one: the corners.
  Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& transform) override;
  Acad::ErrorStatus subExplode(AcDbVoidPtrArray& entities) const override;  // 2
  // No grips and no stretch points: 1.
  Acad::ErrorStatus subGetGripPoints(AcGePoint3dArray& points, AcDbIntArray& osnapModes,
                                     AcDbIntArray& geomIds) const override;
  Acad::ErrorStatus subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
  Acad::ErrorStatus subGetStretchPoints(AcGePoint3dArray& points) const override;
  Acad::ErrorStatus subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
  // The eight corners after updateBox.
  Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;

  // Shows the cut as special cut `slot` (0-2; -1: none) and active cut.
  bool activate(AcDbObjectId cut, int slot, int mode);
  // Draws the twelve box edges.
  void drawBox(AcGiWorldDraw* draw) const;

  // The DXF item block: UInt32 k, then k record images.
  std::vector<unsigned char> itemBlock() const;
  // Appends the records of an item block of `length` bytes: at most (length - 4) / 96, none
  // when it is shorter than 4 bytes, whatever its first 4 bytes claim.
  void appendItemBlock(const unsigned char* bytes, std::size_t length);
  // Creates every list that is absent, empty.
  void createMissingLists();
  // The DWG and DXF records' fields, listed once (MoRcFormworkFiling.cpp,
  // common/filing/RecordFields.h); Self is const for the writers.
  template <class Walk, class Self>
  static void fileFields(Walk& walk, Self& self);
  friend struct rebar::filing::RecordAccess;

  std::unique_ptr<AcDbObjectIdArray> cutIds_;
  std::unique_ptr<AcDbObjectIdArray> hiddenCutIds_;
  std::unique_ptr<AcDbObjectIdArray> relatedIds_;
  std::unique_ptr<AcDbObjectIdArray> cutViewIds_;
  double depth_ = 0.0;
  // Derived from the cuts by updateBox, also while the formwork is open for read.
  mutable std::array<AcGePoint3d, kCornerCount> corners_{};
  AcDbObjectId currentCutId_;  // not filed
  std::array<AcDbObjectId, kSpecialCutCount> specialCutIds_{};
  AcDbObjectId activeCutId_;
  AcGeVector3d outlineDirection_;  // not filed
  std::optional<std::wstring> name_;
  std::optional<std::wstring> concreteClass_;
  bool visibilityFlag_ = true;
  double multiplier_ = 1.0;
  std::array<double, 3> values_{};
  bool valuesSet_ = false;
  std::vector<FormworkItemRecord> itemRecords_;
  std::vector<Adesk::Int32> savedCutVisibility_;
  std::array<MoRcFormworkLevelSet, kLevelSetCount> levelSets_;
  std::unique_ptr<AcDbObjectIdArray> barDefinitionIds_;
  std::unique_ptr<AcArray<Adesk::Int32>> barCounts_;
  Adesk::UInt8 multiplierChanged_ = 0;  // not filed
  Adesk::UInt32 version_ = kClassVersion;
};

// True when the host's current selection holds a formwork, or holds formwork cuts and every
// visible cut of each of their formworks; false without either.
bool IsFormworkSelectionComplete();

// Opens the id as a MoRcFormwork (mode read 0, write 1, notify 2). Another class or a failed
// open answers the host's status and leaves `formwork` null.
Acad::ErrorStatus OpenFormwork(AcDbObjectId id, AcDb::OpenMode mode, bool openErased, MoRcFormwork*& formwork);
