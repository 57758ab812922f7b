// The id map of a deep clone or wblock clone: one pair per source object (key) with its
// copy (value) and three flags, the clone's context and its source and destination
// databases. Pairs iterate in id order (database, then handle): deterministic.
#pragma once
#include <map>

#include "base/AcDbObjectId.h"
#include "db/AcDbCore.h"
#include "rx/AcRxObject.h"

class AcDbDatabase;

namespace AcDb {
// Why objects are being cloned; the numbers are what callers compare.
enum DeepCloneType : int {
  kDcCopy = 0,
  kDcExplode = 1,
  kDcBlock = 2,
  kDcXrefBind = 3,
  kDcSymTableMerge = 4,
  kDcInsert = 6,
  kDcWblock = 7,
  kDcObjects = 8,
  kDcXrefInsert = 9,
  kDcInsertCopy = 10,
  kDcWblkObjects = 11,
};

// What a wblock clone does with a symbol record whose name the destination already has.
enum DuplicateRecordCloning : int {
  kDrcNotApplicable = 0,
  kDrcIgnore = 1,   // the destination's record is used
  kDrcReplace = 2,  // handled as kDrcIgnore by the host
  kDrcXrefMangleName = 3,
  kDrcMangleName = 4,
  kDrcUnmangleName = 5,
};
}  // namespace AcDb

class AcDbIdPair {
 public:
  AcDbIdPair() = default;
  AcDbIdPair(AcDbObjectId key, AcDbObjectId value, bool isCloned, bool isPrimary = false, bool isOwnerXlated = true)
      : key_(key), value_(value), isCloned_(isCloned), isPrimary_(isPrimary), isOwnerXlated_(isOwnerXlated) {}

  AcDbObjectId key() const { return key_; }
  AcDbObjectId value() const { return value_; }
  bool isCloned() const { return isCloned_; }
  bool isPrimary() const { return isPrimary_; }
  // True when the copy's owner is already the right one; false asks the id translation to
  // translate the source's owner for it.
  bool isOwnerXlated() const { return isOwnerXlated_; }
  void setKey(AcDbObjectId key) { key_ = key; }
  void setValue(AcDbObjectId value) { value_ = value; }
  void setIsCloned(bool isCloned) { isCloned_ = isCloned; }
  void setIsPrimary(bool isPrimary) { isPrimary_ = isPrimary; }
  void setIsOwnerXlated(bool isOwnerXlated) { isOwnerXlated_ = isOwnerXlated; }

 private:
  AcDbObjectId key_;
  AcDbObjectId value_;
  bool isCloned_ = false;
  bool isPrimary_ = false;
  bool isOwnerXlated_ = true;
};

class AcDbIdMapping : public AcRxObject {
 public:
  ACRX_DECLARE_MEMBERS(AcDbIdMapping);
  explicit AcDbIdMapping(AcDb::DeepCloneType context = AcDb::kDcCopy);
  ~AcDbIdMapping() override;

  // Enters the pair under its key, replacing a pair with the same key.
  virtual Acad::ErrorStatus assign(const AcDbIdPair& pair);
  // Looks the pair's key up; on success the pair is filled with the entry. False when the
  // key is not in the map (the pair is left as it was).
  virtual bool compute(AcDbIdPair& pair) const;
  // Replaces the entry of the pair's key; false when there is none.
  virtual bool change(const AcDbIdPair& pair);
  virtual bool del(AcDbObjectId key);

  AcDb::DeepCloneType deepCloneContext() const { return context_; }
  // The host sets the context of the operation (copy, explode, insert, wblock ...).
  void setDeepCloneContext(AcDb::DeepCloneType context) { context_ = context; }
  AcDb::DuplicateRecordCloning duplicateRecordCloning() const { return drc_; }
  void setDuplicateRecordCloning(AcDb::DuplicateRecordCloning drc) { drc_ = drc; }
  Acad::ErrorStatus destDb(AcDbDatabase*& db) const;
  Acad::ErrorStatus setDestDb(AcDbDatabase* db);
  Acad::ErrorStatus origDb(AcDbDatabase*& db) const;
  void setOrigDb(AcDbDatabase* db) { origDb_ = db; }

  // Host: the pairs in id order, and how many there are.
  const std::map<AcDbObjectId, AcDbIdPair>& pairs() const { return pairs_; }
  int size() const { return static_cast<int>(pairs_.size()); }

 private:
  std::map<AcDbObjectId, AcDbIdPair> pairs_;
  AcDb::DeepCloneType context_;
  AcDb::DuplicateRecordCloning drc_ = AcDb::kDrcIgnore;
  AcDbDatabase* origDb_ = nullptr;
  AcDbDatabase* destDb_ = nullptr;
};

// Walks the pairs of a map in id order. The map must not change while it walks.
class AcDbIdMappingIter {
 public:
  explicit AcDbIdMappingIter(const AcDbIdMapping& map);
  virtual ~AcDbIdMappingIter();
  Acad::ErrorStatus iterateOn(const AcDbIdMapping& map);
  void start();
  bool getMap(AcDbIdPair& pair);
  bool next();
  bool done();

 private:
  const AcDbIdMapping* map_;
  std::map<AcDbObjectId, AcDbIdPair>::const_iterator position_;
};
