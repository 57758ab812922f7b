// A bar description as the concrete classes' tests use it: one leader ending on a bar cut,
// registered with the cut as the system registers one, that records every notice it receives
// before it reacts as a bar description does; and a bar-row dimension that records the same
// way. The tests read what the cuts told them.
#pragma once
#include <memory>
#include <vector>

#include "common/base/LinkNotices.h"
#include "common/database/OpenedObject.h"
#include "concrete/notices/ConcreteNotices.h"
#include "description/dimension/MoShBarRowDimension.h"
#include "description/entities/MoShBarDescription.h"
#include "description/parts/MoShRefLine.h"
#include "description/parts/MoShRefLineNode.h"

namespace rebar_test {

class RecordingDescription : public MoShBarDescription {
 public:
  Acad::ErrorStatus modifiedNotify(AcDbObject* sender, AcDbVoidPtrArray* context) override {
    LinkNotice notice = ModifiedNotice(sender, context);
    // A cut shown or hidden: the value it was given.
    if (const CutShownNotice* shown = NoticeOf<CutShownNotice>(context)) {
      notice.hasShownValue = true;
      notice.shownValue = shown->shown();
    }
    notices_.push_back(notice);
    return MoShBarDescription::modifiedNotify(sender, context);
  }
  Acad::ErrorStatus erasedNotify(AcDbObject* sender, Adesk::Boolean erasing) override {
    notices_.push_back(ErasedNotice(sender, erasing != 0));
    return MoShBarDescription::erasedNotify(sender, erasing);
  }
  const std::vector<LinkNotice>& notices() const { return notices_; }
  void clearNotices() { notices_.clear(); }

 private:
  std::vector<LinkNotice> notices_;
};

// A bar-row dimension that records every notice it receives before it reacts as a bar-row
// dimension does.
class RecordingDimension : public MoShBarRowDimension {
 public:
  Acad::ErrorStatus modifiedNotify(AcDbObject* sender, AcDbVoidPtrArray* context) override {
    LinkNotice notice = ModifiedNotice(sender, context);
    if (const CutShownNotice* shown = NoticeOf<CutShownNotice>(context)) {
      notice.hasShownValue = true;
      notice.shownValue = shown->shown();
    }
    notices_.push_back(notice);
    return MoShBarRowDimension::modifiedNotify(sender, context);
  }
  Acad::ErrorStatus erasedNotify(AcDbObject* sender, Adesk::Boolean erasing) override {
    notices_.push_back(ErasedNotice(sender, erasing != 0));
    return MoShBarRowDimension::erasedNotify(sender, erasing);
  }
  const std::vector<LinkNotice>& notices() const { return notices_; }
  void clearNotices() { notices_.clear(); }

 private:
  std::vector<LinkNotice> notices_;
};

// What a recording annotation received: its own record, none for one that does not record.
inline const std::vector<LinkNotice>& RecordedNotices(const MoShBarDescription& description) {
  static const std::vector<LinkNotice> kNone;
  const auto* recording = dynamic_cast<const RecordingDescription*>(&description);
  return recording != nullptr ? recording->notices() : kNone;
}
inline const std::vector<LinkNotice>& RecordedNotices(const MoShBarRowDimension& dimension) {
  static const std::vector<LinkNotice> kNone;
  const auto* recording = dynamic_cast<const RecordingDimension*>(&dimension);
  return recording != nullptr ? recording->notices() : kNone;
}

// A recording description (or another bar description) at `position` with one leader from
// `leaderEnd` to bar 0 of the cut, not yet in a drawing.
template <class Description = RecordingDescription>
Description* NewLeaderDescription(AcDbObjectId cut, const AcGePoint3d& leaderEnd = AcGePoint3d::kOrigin,
                                  const AcGePoint3d& position = AcGePoint3d(-500, 500, 0)) {
  auto* description = new Description();
  description->setPosition(position);
  auto leader = std::make_unique<MoShRefLine>();
  static_cast<void>(leader->appendPoint(leaderEnd));
  leader->setObjectId(cut);
  leader->setIndex(0);
  auto node = std::make_unique<MoShRefLineNode>();
  node->appendLeader(std::move(leader));
  description->appendNode(std::move(node));
  return description;
}

// Registers the description in the drawing with the cuts of its leaders; their answer.
inline Acad::ErrorStatus RegisterDescription(AcDbObjectId description) {
  OpenedObject<MoShBarDescription> opened(description, AcDb::kForWrite);
  if (!opened) return opened.status();
  return opened->registerWithObjects();
}

}  // namespace rebar_test
