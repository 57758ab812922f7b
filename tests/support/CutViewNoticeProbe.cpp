// The probe of the cut views' link protocol: set as every view's notice observer when the test
// executable starts, it logs each notice by view and opens a placed bar's notice's bar to say
// whether it was readable then.
#include "support/CutViewNoticeProbe.h"

#include <map>
#include <utility>

#include "common/state/ProcessState.h"
#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/cutview/MoRcCutView.h"
#include "concrete/notices/ConcreteNotices.h"
#include "db/AcDbObject.h"

namespace concrete_test {
namespace {

AcDbObjectId IdOf(const AcDbObject* object) { return object != nullptr ? object->objectId() : AcDbObjectId(); }

class Probe : public MoRcCutView::NoticeObserver {
 public:
  Probe() { MoRcCutView::setNoticeObserver(this); }
  ~Probe() override { MoRcCutView::setNoticeObserver(nullptr); }
  Probe(const Probe&) = delete;
  Probe& operator=(const Probe&) = delete;

  void modified(const MoRcCutView& view, AcDbObject* sender, AcDbVoidPtrArray* context) override {
    CutViewNotice notice;
    notice.kind = CutViewNotice::kModified;
    notice.sender = IdOf(sender);
    if (context != nullptr) {
      notice.withContext = true;
      // A placed bar's notice (sent with its definition as sender): its formwork cut and its id.
      const bool fromDefinition = sender != nullptr && MoRcBarDefinition::cast(sender) != nullptr;
      const PlacedBarNotice* fromPlacedBar = fromDefinition ? NoticeOf<PlacedBarNotice>(context) : nullptr;
      if (fromPlacedBar != nullptr) {
        notice.contextIds = {IdOf(fromPlacedBar->formworkCut()), AcDbObjectId()};
        notice.placedBar = fromPlacedBar->bar();
        AcDbObject* bar = nullptr;
        notice.placedBarReadable = acdbOpenObject(bar, notice.placedBar, AcDb::kForRead) == Acad::eOk;
        if (notice.placedBarReadable) bar->close();
      } else if (const CutAddedNotice* added = NoticeOf<CutAddedNotice>(context)) {
        // The formwork's notice of a new cut.
        notice.contextIds = {AcDbObjectId(), IdOf(added->cut())};
      } else {
        // A list the view does not read as objects: its length only.
        notice.contextIds.assign(static_cast<std::size_t>(context->length()), AcDbObjectId());
      }
    }
    log_[view.objectId()].push_back(std::move(notice));
  }

  void erased(const MoRcCutView& view, AcDbObject* sender, bool erasing) override {
    CutViewNotice notice;
    notice.kind = CutViewNotice::kErased;
    notice.sender = IdOf(sender);
    notice.erasing = erasing;
    log_[view.objectId()].push_back(std::move(notice));
  }

  std::vector<CutViewNotice>& of(AcDbObjectId view) { return log_[view]; }
  void clear() { log_.clear(); }

 private:
  std::map<AcDbObjectId, std::vector<CutViewNotice>> log_;
};

Probe& TheProbe() {
  static Probe probe;
  return probe;
}

void ClearProbe() { TheProbe().clear(); }

// Set when the executable starts, so that the first notice of the first case is logged.
[[maybe_unused]] const Probe& kInstalled = TheProbe();
const ProcessStateRegistration kProbeReset("CutViewNoticeProbe", &ClearProbe);

}  // namespace

const std::vector<CutViewNotice>& CutViewNotices(AcDbObjectId view) { return TheProbe().of(view); }

void ClearCutViewNotices(AcDbObjectId view) { TheProbe().of(view).clear(); }

}  // namespace concrete_test
