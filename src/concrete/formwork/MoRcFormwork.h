// MoRcFormwork: one concrete element of the drawing. It owns nothing geometric of its own but
// ties together the formwork cuts that show its sections, the cut views that show it, a box
// around it, its name (unique in the drawing), its concrete class, the number of bars of each
// bar definition placed in it, a list of item records and three level sets. Registered by the
// companion MoRcFormwork.arx.
//
// The work is split by concern: MoRcFormwork.cpp (registration, data, lists, plain values),
// MoRcFormworkFiling.cpp (DWG and DXF records), MoRcFormworkQuantities.cpp (bar counts, item
// records, level sets), FormworkNames.h (the drawing's list of formwork names).
#pragma once
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/AcArray.h"
#include "common/base/EntityProtocolDefaults.h"
#include "common/base/MoRcEntity.h"
#include "concrete/formwork/FormworkItemRecord.h"
#include "concrete/formwork/MoRcFormworkLevel.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"

class MoRcFormwork : public EntityProtocolDefaults<MoRcEntity> {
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

  // Statuses of the bar-count setters.
  static constexpr Acad::ErrorStatus kListNotMade = static_cast<Acad::ErrorStatus>(337);
  static constexpr Acad::ErrorStatus kListsDiffer = static_cast<Acad::ErrorStatus>(24);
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

  int queryFlag1(int unused) override;  // 1
  int queryFlag2(int unused) override;  // 1
  // Its own id.
  Acad::ErrorStatus formworkId(AcDbObjectId* out) override;

  // ---- own virtual operations, in slot order ----
  // Related entities (repeats allowed); their extents enlarge the box.
  virtual void addRelatedIds(const AcDbObjectIdArray& ids);
  virtual void addRelatedId(AcDbObjectId id);
  virtual Adesk::Int32 relatedCount() const;
  virtual AcDbObjectId relatedAt(Adesk::Int32 index) const;
  // The visible cuts: their number (0 without a list) and the id at an index below it.
  virtual Adesk::Int32 cutCount() const;
  virtual AcDbObjectId cutAt(Adesk::Int32 index) const;
  // Appends a cut view when it is not listed (asserts write).
  virtual void addCutView(AcDbObjectId cutView);
  // Removes a cut view when it is listed (asserts write).
  virtual void removeCutView(AcDbObjectId cutView);
  // Replaces `out` by a copy of the cut-view ids.
  virtual void getCutViews(AcDbObjectIdArray& out) const;
  // The depth: the extent of the element behind a single cut.
  virtual void setValue(double depth);
  virtual double value() const;
  // Drops the current name (it stays registered). With a name, registers it and keeps a copy;
  // a name that cannot be registered throws MoRcException 15002 and leaves the formwork
  // without a name. Needs the formwork open for write.
  virtual void setName(const ACHAR* name);
  // A text replaces the concrete class with a copy; null leaves it.
  virtual void setConcreteClass(const ACHAR* concreteClass);
  // The stored special and active cut ids.
  virtual AcDbObjectId specialCutId(AcDbObjectId* out = nullptr) const;
  virtual AcDbObjectId specialCutId2(AcDbObjectId* out = nullptr) const;
  virtual AcDbObjectId specialCutId3(AcDbObjectId* out = nullptr) const;
  virtual AcDbObjectId activeCutId(AcDbObjectId* out = nullptr) const;
  // Takes two arguments and does nothing.
  virtual void emptyHook(void* first, void* second);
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

 protected:
  Acad::ErrorStatus subClose() override;
  // After the platform's erase, a named formwork frees its name when erased and registers it
  // again when unerased (MoRcException 15002 when it cannot).
  Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;

  // The DXF item block: UInt32 k, then k record images.
  std::vector<unsigned char> itemBlock() const;
  // Appends the records of an item block of `length` bytes: at most (length - 4) / 96, none
  // when it is shorter than 4 bytes, whatever its first 4 bytes claim.
  void appendItemBlock(const unsigned char* bytes, std::size_t length);
  // Creates every list that is absent, empty.
  void createMissingLists();

  std::unique_ptr<AcDbObjectIdArray> cutIds_;
  std::unique_ptr<AcDbObjectIdArray> hiddenCutIds_;
  std::unique_ptr<AcDbObjectIdArray> relatedIds_;
  std::unique_ptr<AcDbObjectIdArray> cutViewIds_;
  double depth_ = 0.0;
  std::array<AcGePoint3d, kCornerCount> corners_{};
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

// Opens the id as a MoRcFormwork (mode read 0, write 1, notify 2). Another class or a failed
// open answers the host's status and leaves `formwork` null.
Acad::ErrorStatus OpenFormwork(AcDbObjectId id, AcDb::OpenMode mode, bool openErased, MoRcFormwork*& formwork);
