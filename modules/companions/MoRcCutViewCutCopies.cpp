// Companion application MoRcCutView: the links of a copied bar cut. A cut is copied without its
// placed bar, still naming the bar, the view and the formwork cut of its source. When a copy
// (COPY, ARRAY) has cloned everything and before the copies' ids are translated, each cut
// cloned in it completes its links (`MoRcBarCut::cloneLinkedObjects`): a cut copied without its
// bar, view and formwork cut gets a copy of the bar that lists it and is listed by the view; a
// cut copied with its view is listed by its bar. So a copied cut belongs to a bar of its own, and
// erasing the copy, which takes its bar, leaves its source's bar. A bar row cut completes its
// own links when it is cloned.
#include "MoRcCutViewCutCopies.h"

#include <utility>
#include <vector>

#include "concrete/cuts/MoRcBarCut.h"
#include "concrete/cuts/MoRcBarRowCut.h"
#include "db/clone/AcDbIdMapping.h"
#include "db/clone/DeepCloneEndHandlers.h"
#include "rx/AcRxClass.h"

namespace {

void LinkCopiedCuts(AcDbIdMapping& idMap) {
  if (idMap.deepCloneContext() != AcDb::kDcCopy) return;
  // The copies first: completing a cut clones its bar into the map.
  std::vector<std::pair<AcDbObjectId, bool>> cuts;
  for (const auto& [source, pair] : idMap.pairs()) {
    if (!pair.isCloned() || pair.value().isNull() || pair.value() == source) continue;
    const AcRxClass* cls = pair.value().objectClass();
    if (cls == nullptr || !cls->isDerivedFrom(MoRcBarCut::desc()) || cls->isDerivedFrom(MoRcBarRowCut::desc())) continue;
    cuts.emplace_back(pair.value(), pair.isPrimary());
  }
  for (const auto& [id, primary] : cuts) {
    MoRcBarCut* cut = nullptr;
    if (acdbOpenObject(cut, id, AcDb::kForWrite) != Acad::eOk) continue;
    AcDbObject* owner = nullptr;
    if (acdbOpenObject(owner, cut->ownerId(), AcDb::kForWrite) == Acad::eOk) {
      cut->cloneLinkedObjects(owner, idMap, primary);
      owner->close();
    }
    cut->close();
  }
}

}  // namespace

void StartLinkingCopiedCuts() { cadhost::db::addDeepCloneEndHandler(&LinkCopiedCuts); }
void StopLinkingCopiedCuts() { cadhost::db::removeDeepCloneEndHandler(&LinkCopiedCuts); }
