// ConcreteNotices: every notice that placed bars, bar definitions, bar rows, bar cuts, cut views
// and formworks send one another (and the labels of the cuts) through the link protocol,
// modifiedNotify(sender, context), each with its payload as a type. A sender makes the notice
// for the time it tells its partners; a receiver asks NoticeOf<Notice>(context). Each notice's
// entries keep the order the product line's receivers read, given beside each class.
#pragma once
#include <vector>

#include "base/AcDbObjectId.h"
#include "base/AdeskTypes.h"
#include "common/base/TypedNotice.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePlane.h"
#include "ge/AcGeVector3d.h"

class AcDbEntity;
class AcDbObject;
struct CutElementRecord;
class OpenObjectCache;

// A bar definition changed; it tells each bar cut of its placed bars, with the formwork cut
// that owns the placed bar. Entries: {formwork cut}.
class DefinitionChangeNotice : public TypedNotice {
 public:
  static constexpr NoticeKind kKind{};
  explicit DefinitionChangeNotice(AcDbObject* formworkCut) : TypedNotice(&kKind), formworkCut_(formworkCut) {
    append(formworkCut);
  }
  AcDbObject* formworkCut() const { return formworkCut_; }

 private:
  AcDbObject* formworkCut_;
};

// A formwork cut changed (moved, grip-moved, stretched); its close tells its placed bars, with
// copies of its outline curves as they were before the change (none when it kept no copies).
// The curves stay the cut's. Entries: {curve...}.
class OwnerCutChangeNotice : public TypedNotice {
 public:
  static constexpr NoticeKind kKind{};
  // `curves` holds the entities as MoRcOwner::copyEntities lists them.
  explicit OwnerCutChangeNotice(const AcDbVoidPtrArray& curves) : TypedNotice(&kKind) {
    for (void* curve : curves) {
      append(curve);
      outlineBefore_.push_back(static_cast<const AcDbEntity*>(curve));
    }
  }
  const std::vector<const AcDbEntity*>& outlineBefore() const { return outlineBefore_; }

 private:
  std::vector<const AcDbEntity*> outlineBefore_;
};

// A placed bar changed; it tells the cut views of its formwork (with its definition as sender),
// and a view passes the notice on to its cut of the bar. Entries: {formwork cut, &bar id}.
class PlacedBarNotice : public TypedNotice {
 public:
  static constexpr NoticeKind kKind{};
  PlacedBarNotice(AcDbObject* formworkCut, AcDbObjectId bar)
      : TypedNotice(&kKind), formworkCut_(formworkCut), bar_(bar) {
    append(formworkCut);
    append(&bar_);
  }
  AcDbObject* formworkCut() const { return formworkCut_; }
  AcDbObjectId bar() const { return bar_; }

 private:
  AcDbObject* formworkCut_;
  AcDbObjectId bar_;
};

// A placed bar's owner changed; the bar tells its cuts, with the new owner (null for none).
// Entries: {owner}.
class OwnerChangeNotice : public TypedNotice {
 public:
  static constexpr NoticeKind kKind{};
  explicit OwnerChangeNotice(AcDbEntity* owner) : TypedNotice(&kKind), owner_(owner) { append(owner); }
  AcDbEntity* owner() const { return owner_; }

 private:
  AcDbEntity* owner_;
};

// A bar cut was shown (non-zero) or hidden (0); it tells its descriptions.
// Entries: {null, &shown value}.
class CutShownNotice : public TypedNotice {
 public:
  static constexpr NoticeKind kKind{};
  explicit CutShownNotice(Adesk::Int32 shown) : TypedNotice(&kKind), shown_(shown) {
    append(nullptr);
    append(&shown_);
  }
  Adesk::Int32 shown() const { return shown_; }

 private:
  Adesk::Int32 shown_;
};

// What a label labels moved: a bar cut transformed in its view, or a bar row moved (the
// movement seen in the view of each of its cuts). The labels hear the movement first with this
// notice, then once more without one. Entries: {&movement}.
class MovedNotice : public TypedNotice {
 public:
  static constexpr NoticeKind kKind{};
  explicit MovedNotice(const AcGeMatrix3d& movement) : TypedNotice(&kKind), movement_(movement) {
    append(&movement_);
  }
  const AcGeMatrix3d& movement() const { return movement_; }

 private:
  AcGeMatrix3d movement_;
};

// A cut view recorded a change of one of its elements (a placed bar or a bar row) and tells the
// element's bar cut, with the record and the cache through which the cut opens the element.
// Entries: {&record, &cache}.
class ElementChangeNotice : public TypedNotice {
 public:
  static constexpr NoticeKind kKind{};
  ElementChangeNotice(const CutElementRecord& record, OpenObjectCache& cache)
      : TypedNotice(&kKind), record_(record), cache_(cache) {
    append(const_cast<CutElementRecord*>(&record));
    append(&cache);
  }
  const CutElementRecord& record() const { return record_; }
  OpenObjectCache& cache() const { return cache_; }

 private:
  const CutElementRecord& record_;
  OpenObjectCache& cache_;
};

// A formwork gained a cut; it tells its cut views. Entries: {null, cut}.
class CutAddedNotice : public TypedNotice {
 public:
  static constexpr NoticeKind kKind{};
  explicit CutAddedNotice(AcDbEntity* cut) : TypedNotice(&kKind), cut_(cut) {
    append(nullptr);
    append(cut);
  }
  AcDbEntity* cut() const { return cut_; }

 private:
  AcDbEntity* cut_;
};

// A section mark was moved or edited: the cut plane and the view direction it now defines for
// its view, in model coordinates. Entries: {&plane, &direction}.
class CutPlaneNotice : public TypedNotice {
 public:
  static constexpr NoticeKind kKind{};
  CutPlaneNotice(const AcGePlane& plane, const AcGeVector3d& direction)
      : TypedNotice(&kKind), plane_(plane), direction_(direction) {
    append(&plane_);
    append(&direction_);
  }
  const AcGePlane& plane() const { return plane_; }
  const AcGeVector3d& direction() const { return direction_; }

 private:
  AcGePlane plane_;
  AcGeVector3d direction_;
};
