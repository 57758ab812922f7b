// Sub-entity paths: a part of an entity (a face, an edge or a vertex, by index) and the chain
// of object ids that leads to the entity through the block references it is seen in. The
// entity protocol turns the selection marker of a pick into paths and paths back into
// markers, and hands out a copy of the entity a path names (AcDbEntity.h).
#pragma once
#include "base/AcArray.h"
#include "base/AcDbObjectId.h"
#include "base/AdeskTypes.h"

namespace AcDb {
// The kinds of sub-entity, with the platform's numbers.
enum SubentType { kNullSubentType = 0, kFaceSubentType = 1, kEdgeSubentType = 2, kVertexSubentType = 3 };
}  // namespace AcDb

class AcDbSubentId {
 public:
  AcDbSubentId() = default;
  AcDbSubentId(AcDb::SubentType type, Adesk::GsMarker index) : type_(type), index_(index) {}

  AcDb::SubentType type() const { return type_; }
  void setType(AcDb::SubentType type) { type_ = type; }
  Adesk::GsMarker index() const { return index_; }
  void setIndex(Adesk::GsMarker index) { index_ = index; }

  bool operator==(const AcDbSubentId& other) const = default;

 private:
  AcDb::SubentType type_ = AcDb::kNullSubentType;
  Adesk::GsMarker index_ = 0;
};

// The ids run from the outermost block reference to the entity itself (the last id); a path
// of an entity seen directly holds its id alone.
class AcDbFullSubentPath {
 public:
  AcDbFullSubentPath() = default;
  AcDbFullSubentPath(AcDbObjectId entity, AcDbSubentId subent) : subentId_(subent) { objectIds_.append(entity); }
  AcDbFullSubentPath(AcDbObjectId entity, AcDb::SubentType type, Adesk::GsMarker index)
      : AcDbFullSubentPath(entity, AcDbSubentId(type, index)) {}
  AcDbFullSubentPath(const AcDbObjectIdArray& objectIds, AcDbSubentId subent)
      : objectIds_(objectIds), subentId_(subent) {}

  AcDbObjectIdArray& objectIds() { return objectIds_; }
  const AcDbObjectIdArray& objectIds() const { return objectIds_; }
  AcDbSubentId& subentId() { return subentId_; }
  const AcDbSubentId& subentId() const { return subentId_; }

  bool operator==(const AcDbFullSubentPath& other) const {
    if (!(subentId_ == other.subentId_) || objectIds_.length() != other.objectIds_.length()) return false;
    for (int i = 0; i < objectIds_.length(); ++i) {
      if (!(objectIds_[i] == other.objectIds_[i])) return false;
    }
    return true;
  }

 private:
  AcDbObjectIdArray objectIds_;
  AcDbSubentId subentId_;
};

using AcDbFullSubentPathArray = AcArray<AcDbFullSubentPath>;

// The path of no sub-entity (a null id and a null sub-entity id): what the highlight protocol
// takes for the whole entity.
inline const AcDbFullSubentPath kNullSubent{};
