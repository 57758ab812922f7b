// The users of the bar definitions as the cut views, the top part of the concrete classes,
// answer them: the owner formwork cuts and their placed bars and rows, the formworks that count
// the bars, and the bar cuts in the formworks' cut views. Registered when the library is loaded.
#include <algorithm>
#include <cwchar>

#include "ap/AcApDocManager.h"
#include "common/database/OpenedObject.h"
#include "common/wrappers/FormworkAccessors.h"
#include "concrete/bar/definition/BarDefinitionUsers.h"
#include "concrete/bar/BlockEntityWalker.h"
#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/bar/detail/OpenedObject.h"
#include "concrete/bar/placed/MoRcBarReference.h"
#include "concrete/bar/row/MoRcBarRowReference.h"
#include "common/database/OpenForReadOrNotify.h"
#include "concrete/cuts/MoRcBarCut.h"
#include "concrete/cutview/MoRcCutView.h"
#include "concrete/formwork/MoRcFormwork.h"
#include "concrete/notices/ConcreteNotices.h"
#include "concrete/formwork/MoRcFormworkCut.h"
#include "db/AcDbEntity.h"
#include "rx/AcRxClass.h"

namespace {

// Kind 11 counts placed bars without the formwork multiplier.
constexpr int kKindWithoutMultiplier = 11;

// A null filter lets every formwork through, while an empty one lets none through.
bool passesFilter(const AcDbObjectIdArray* filter, AcDbObjectId formwork) {
  return filter == nullptr || filter->contains(formwork);
}

// The bar-cut ids of a cut view; empty when the view does not open.
AcDbObjectIdArray BarCutsOfView(AcDbObjectId viewId) {
  AcDbObjectIdArray cuts;
  const OpenedObject<MoRcCutView> view(viewId, AcDb::kForRead);
  if (view) view->barCutIds(cuts);
  return cuts;
}

// Opens the id for read; an object held open for write or by the undo replay elsewhere is
// opened for notify instead. Any other failure leaves the guard empty.
template <class T>
void OpenForReadOrNotifyQuietly(bar_detail::OpenedObject<T>& opened, AcDbObjectId id) {
  const Acad::ErrorStatus status = opened.open(id, AcDb::kForRead);
  if (status == Acad::eWasOpenForWrite || status == Acad::eWasOpenForUndo) opened.open(id, AcDb::kForNotify);
}

class FormworkDefinitionUsers final : public BarDefinitionUsers {
 public:
  // Goes from each owner cut to its formwork, on to that formwork's cut views and their bar cuts,
  // and calls `modifiedNotify` directly on those of this definition. An owner, formwork or cut
  // that does not open is passed over and the rest are still told. Two owners in one formwork lead
  // to the same views, so a cut there is told once for each owner, with that owner in the notice.
  void tellBarCutsChanged(MoRcBarDefinition& definition, const AcDbObjectIdArray& owners) override {
    for (int i = 0; i < owners.length(); ++i) {
      const OpenedObject<MoRcFormworkCut> owner(owners[i], AcDb::kForRead);
      if (!owner) continue;
      const OpenedObject<MoRcFormwork> formwork(owner->getFormworkId(), AcDb::kForRead);
      if (!formwork) continue;
      AcDbObjectIdArray views;
      formwork->getCutViews(views);
      for (int v = 0; v < views.length(); ++v) {
        const AcDbObjectIdArray cuts = BarCutsOfView(views[v]);
        for (int c = 0; c < cuts.length(); ++c) {
          const OpenedObject<MoRcBarCut> cut(cuts[c], AcDb::kForWrite);
          if (!cut || cut->barDefinitionId() != definition.objectId()) continue;
          // The notice carries the owner's pointer, so the owner guard has to stay open until the
          // cut has handled it.
          DefinitionChangeNotice notice(owner.get());
          // The cut may open the definition itself while it follows it.
          const bar_detail::ReadOnlyWhile readOnly(&definition);
          cut->modifiedNotify(&definition, &notice);
        }
      }
    }
  }

  // Works in two passes: the views of all owners are gathered first, then their bar cuts are
  // changed. The inner blocks close each owner and formwork before the next object is opened, so
  // none of them is still held when the cuts are upgraded to write.
  void setBarCutVisibility(AcDbObjectId definition, const AcDbObjectIdArray& owners,
                           AcDb::Visibility visibility) override {
    AcDbObjectIdArray views;
    for (int i = 0; i < owners.length(); ++i) {
      AcDbObjectId formworkId;
      {
        const OpenedObject<MoRcFormworkCut> owner(owners[i], AcDb::kForRead);
        if (!owner) continue;
        formworkId = owner->getFormworkId();
      }
      AcDbObjectIdArray formworkViews;
      {
        const OpenedObject<MoRcFormwork> formwork(formworkId, AcDb::kForRead);
        if (!formwork) continue;
        formwork->getCutViews(formworkViews);
      }
      for (int v = 0; v < formworkViews.length(); ++v) {
        // Owners in the same formwork give the same views. With two owners in a formwork of three
        // views, the list ends with three entries, not six, and each cut list is walked once.
        if (!views.contains(formworkViews[v])) views.append(formworkViews[v]);
      }
    }
    for (int v = 0; v < views.length(); ++v) {
      const AcDbObjectIdArray cuts = BarCutsOfView(views[v]);
      for (int c = 0; c < cuts.length(); ++c) {
        // Read is enough to compare the definition, so cuts of other definitions are not opened
        // for write. Only a match is upgraded.
        const OpenedObject<MoRcBarCut> cut(cuts[c], AcDb::kForRead);
        if (!cut || cut->barDefinitionId() != definition) continue;
        const Acad::ErrorStatus upgraded = cut->upgradeOpen();
        // eWasOpenForWrite counts as success here because the cut is then already writable.
        if (upgraded == Acad::eOk || upgraded == Acad::eWasOpenForWrite) {
          cut->setVisibility(visibility, /*doSubents=*/true);
        }
      }
    }
  }

  // The formworks are collected before the first one is changed, so the document is locked only
  // after the walk and no write happens during it. Each formwork's count for `definition` is then
  // set from its count for `other` alone; the former count of `definition` is not added in.
  void takeOverBarCounts(AcDbObjectId definition, AcDbObjectId other) override {
    AcDbObjectIdArray formworks;
    for (BlockEntityWalker walker; !walker.done(); walker.step()) {
      AcDbObjectId id;
      // The loop header does the stepping, so the id is read without moving the walker; stepping
      // here as well would pass over entities.
      if (walker.entityId(id, /*stepAfter=*/false) != Acad::eOk || id.isNull()) continue;
      // Entities of other classes fail the typed open and are passed over.
      if (OpenedObject<MoRcFormwork>(id, AcDb::kForNotify)) formworks.append(id);
    }
    AcApDocument* document = acDocManager->curDocument();
    // A refused lock does not end the call. The loop still runs, and a formwork that does not open
    // for write is left as it is.
    const bool locked =
        acDocManager->lockDocument(document, AcAp::kWrite, nullptr, nullptr, /*prompt=*/true) == Acad::eOk;
    for (int i = 0; i < formworks.length(); ++i) {
      const OpenedObject<MoRcFormwork> formwork(formworks[i], AcDb::kForWrite);
      if (formwork) formwork->setBarCount(definition, formwork->barCount(other));
    }
    // Only a lock that was taken is given back.
    if (locked) acDocManager->unlockDocument(document);
  }

  // Adds up two sources that must not overlap: the formworks' own totals, then the owner cuts of
  // formworks that gave no total. If formwork A answers 12, and B answers 0 but has two owner cuts
  // worth 3 and 4, the result is 12 + 3 + 4 = 19. Objects that do not open add nothing, and the
  // status is eOk in every case.
  Acad::ErrorStatus sumOverFormworks(MoRcBarDefinition& definition, int kind, double* quantity,
                                     const AcDbObjectIdArray* filter) override {
    double total = 0.0;
    AcDbObjectIdArray countedFormworks;
    for (BlockEntityWalker walker; !walker.done(); walker.step()) {
      AcDbObjectId id;
      if (walker.entityId(id, /*stepAfter=*/false) != Acad::eOk || id.isNull()) continue;
      {
        // This open only tests the class and the filter. Its block ends before OpenFormwork opens
        // the same id again as a formwork.
        OpenedObject<AcDbEntity> entity(id, AcDb::kForRead);
        if (!entity || !entity->isKindOf(MoRcFormwork::desc()) || !passesFilter(filter, id)) continue;
      }
      MoRcFormwork* formwork = nullptr;
      Acad::ErrorStatus status = OpenFormwork(id, AcDb::kForRead, false, formwork);
      // Open elsewhere in another mode: read it through a notify open.
      if (status == Acad::eWasOpenForWrite || status == Acad::eWasOpenForUndo) {
        status = OpenFormwork(id, AcDb::kForNotify, false, formwork);
      }
      if (status != Acad::eOk) continue;
      const double formworkQuantity = formwork->totalBarCount(definition.objectId());
      // OpenFormwork hands back a plain pointer without a guard, so every path after a successful
      // open has to reach this close.
      formwork->close();
      // A formwork with a total of zero is left out of the counted list on purpose of the second
      // loop: its owner cuts are then summed there instead.
      if (formworkQuantity > 0.0) {
        countedFormworks.append(id);
        total += formworkQuantity;
      }
    }
    AcDbObjectIdArray owners;
    definition.getOwners(owners);
    for (int i = 0; i < owners.length(); ++i) {
      OpenedObject<MoRcFormworkCut> owner(owners.at(i), AcDb::kForRead);
      if (!owner) continue;
      const AcDbObjectId formwork = owner->getFormworkId();
      // The bars of a counted formwork are already in `total`; adding its owner cuts too would
      // count them twice.
      if (countedFormworks.contains(formwork) || !passesFilter(filter, formwork)) continue;
      double ownerSum = 0.0;
      // The filter was applied to this formwork just above, so null is passed on. An owner whose
      // quantity fails adds nothing.
      if (definition.ownerQuantity(kind, owner.get(), &ownerSum, nullptr) == Acad::eOk) total += ownerSum;
    }
    if (quantity != nullptr) *quantity = total;
    return Acad::eOk;
  }

  Acad::ErrorStatus ownerQuantityById(MoRcBarDefinition& definition, int kind, AcDbObjectId owner, double* quantity,
                                      const AcDbObjectIdArray* filter) override {
    OpenedObject<MoRcFormworkCut> cut(owner, AcDb::kForRead);
    // The status of the failed open is returned and `quantity` is left untouched.
    if (!cut) return cut.status();
    return definition.ownerQuantity(kind, cut.get(), quantity, filter);
  }

  // Sums the bar counts of the owner's placed bars of this definition, each times the formwork's
  // multiplier. With bars of 4 and 5 and a multiplier of 3 the result is 27, or 9 for kind 11. A
  // formwork outside the filter is no error: it gives 0 and eOk. A null owner or a formwork that
  // does not open returns an error without setting `quantity`.
  Acad::ErrorStatus ownerQuantity(const MoRcBarDefinition& definition, int kind, MoRcFormworkCut* owner,
                                  double* quantity, const AcDbObjectIdArray* filter) override {
    if (owner == nullptr) return Acad::eNullObjectPointer;
    const AcDbObjectId formworkId = owner->getFormworkId();
    if (!passesFilter(filter, formworkId)) {
      if (quantity != nullptr) *quantity = 0.0;
      return Acad::eOk;
    }
    double multiplier = 1.0;
    {
      MoRcFormwork* formwork = nullptr;
      // Opened for kind 11 too, so a formwork that cannot be read fails the call whatever the
      // kind.
      const Acad::ErrorStatus status = OpenFormwork(formworkId, AcDb::kForRead, false, formwork);
      if (status != Acad::eOk) return status;
      if (kind != kKindWithoutMultiplier) multiplier = formwork->value41();
      formwork->close();
    }
    double sum = 0.0;
    const int count = owner->barReferenceCount();
    for (int i = 0; i < count; ++i) {
      const AcDbObjectId barId = owner->barReferenceAt(i);
      if (barId.isNull()) continue;
      OpenedObject<MoRcBarReference> bar(barId, AcDb::kForRead);
      // An owner cut can hold bars of several definitions, so each bar is asked for its own. A bar
      // that does not open is left out of the sum.
      if (!bar || bar->definitionId() != definition.objectId()) continue;
      sum += bar->barCount(0) * multiplier;
    }
    if (quantity != nullptr) *quantity = sum;
    return Acad::eOk;
  }

  // Appends one position list for each placed row of the definition, in the order of the owners
  // and of the bars within them. `out` is not cleared first, and single bars add no entry.
  void rowPositionLists(AcDbObjectId definition, const AcDbObjectIdArray& owners,
                        std::vector<AcArray<Adesk::Int32>>& out) override {
    for (int o = 0; o < owners.length(); ++o) {
      if (owners.at(o).isNull()) continue;
      bar_detail::OpenedObject<MoRcFormworkCut> cut;
      OpenForReadOrNotifyQuietly(cut, owners.at(o));
      if (!cut) continue;
      AcDbObjectIdArray bars;
      cut->getBarReferences(bars);
      for (int b = 0; b < bars.length(); ++b) {
        if (bars.at(b).isNull()) continue;
        bar_detail::OpenedObject<MoRcBarReference> bar;
        OpenForReadOrNotifyQuietly(bar, bars.at(b));
        if (!bar || !bar->isBarRow() || bar->definitionId() != definition) continue;
        AcArray<Adesk::Int32> positions;
        // The cast relies on the isBarRow test above; without it a single bar would be treated as
        // a row.
        static_cast<MoRcBarRowReference*>(bar.get())->positionList(positions);
        out.push_back(positions);
      }
    }
  }

  // Gathers the distinct bar ids of all owners first and opens each bar once afterwards, when the
  // owners are closed again. Matches are appended to `out` in the order they were first met,
  // without clearing it or comparing with what it already holds.
  void placedBarsOf(AcDbObjectId definition, const AcDbObjectIdArray& owners, AcDbObjectIdArray& out) override {
    AcDbObjectIdArray bars;
    for (int o = 0; o < owners.length(); ++o) {
      bar_detail::OpenedObject<MoRcFormworkCut> owner(owners.at(o), AcDb::kForRead);
      if (!owner) continue;
      for (int k = 0; k < owner->barReferenceCount(); ++k) {
        const AcDbObjectId bar = owner->barReferenceAt(k);
        if (!bar.isNull() && !bars.contains(bar)) bars.append(bar);
      }
    }
    for (int k = 0; k < bars.length(); ++k) {
      bar_detail::OpenedObject<MoRcBarReference> bar(bars.at(k), AcDb::kForRead);
      if (bar && bar->definitionId() == definition) out.append(bars.at(k));
    }
  }

  // Leaves the choice by definition to each owner cut and opens no bar itself. Unlike
  // `placedBarsOf`, it does not look for repeated ids across owners.
  void collectPlacedBars(AcDbObjectId definition, const AcDbObjectIdArray& owners, AcDbObjectIdArray& out) override {
    for (int i = 0; i < owners.length(); ++i) {
      const OpenedObject<MoRcFormworkCut> owner(owners[i], AcDb::kForRead);
      if (owner) owner->getBarReferencesOfDefinition(definition, out);
    }
  }

  // A selected bar cut stands for the placed bar it was made from; for any other object the given
  // id comes back unchanged.
  AcDbObjectId placedBarOfSelected(const AcDbObject& object, AcDbObjectId id) override {
    const MoRcBarCut* cut = MoRcBarCut::cast(&object);
    return cut != nullptr ? cut->barReferenceId() : id;
  }

  bool isPlacedBar(const AcRxObject* object) override {
    // The class descriptor is tested along with the object, so isKindOf is not called with a null
    // class.
    const AcRxClass* placed = MoRcBarReference::desc();
    return object != nullptr && placed != nullptr && object->isKindOf(placed);
  }

  AcDbObjectId definitionOfPlacedBar(const AcDbObject& object) override {
    const MoRcBarReference* bar = MoRcBarReference::cast(&object);
    return bar != nullptr ? bar->definitionId() : AcDbObjectId::kNull;
  }

  AcDbObjectId ownerCutOfPlacedBar(const AcDbObject& object) override {
    const MoRcBarReference* bar = MoRcBarReference::cast(&object);
    return bar != nullptr ? bar->ownerCutId() : AcDbObjectId::kNull;
  }

  // `count` is written only when the owner opens; on false it keeps the caller's value.
  bool placedBarCountOfOwner(AcDbObjectId ownerId, int& count) override {
    const OpenedObject<MoRcFormworkCut> owner(ownerId, AcDb::kForRead);
    if (!owner) return false;
    count = owner->barReferenceCount();
    return true;
  }

  AcDbObjectIdArray modelSpaceFormworks() override {
    AcDbObjectIdArray formworks;
    for (BlockEntityWalker walker; !walker.done(); walker.step()) {
      AcDbObjectId id;
      if (walker.entityId(id, /*stepAfter=*/false) != Acad::eOk || id.isNull()) continue;
      const OpenedObject<AcDbEntity> entity(id, AcDb::kForRead);
      // The entity is opened by its general class and then tested, so classes derived from
      // MoRcFormwork are listed too.
      if (entity && entity->isKindOf(MoRcFormwork::desc())) formworks.append(id);
    }
    return formworks;
  }

  // On false neither `bars` nor `multiplier` has been touched. `multiplier` may be null when the
  // caller needs only the bars.
  bool placedBarsOfFormwork(AcDbObjectId formworkId, AcDbObjectIdArray& bars, double* multiplier) override {
    OpenedObject<MoRcFormwork> formwork;
    if (OpenForReadOrNotify(formwork, formworkId) != Acad::eOk) return false;
    formwork->getBarReferences(bars);
    if (multiplier != nullptr) *multiplier = formwork->value41();
    return true;
  }

  bool readPlacedBar(AcDbObjectId barId, AcDbObjectId& definition, AcDbObjectId& layer,
                     Adesk::Int32& bars) override {
    OpenedObject<MoRcBarReference> bar;
    // The three results are set only after this open succeeds, so a false answer leaves them as
    // they were.
    if (OpenForReadOrNotify(bar, barId) != Acad::eOk) return false;
    definition = bar->definitionId();
    layer = bar->layerId();
    bars = bar->barCount(0);
    return true;
  }

  bool formworkNameOfCut(AcDbObjectId cut, std::wstring& name) override {
    OpenedObject<MoRcFormworkCut> owner(cut, AcDb::kForRead);
    if (!owner) return false;
    const AcDbObjectId formworkId = owner->getFormworkId();
    // The formwork id is copied out first, then the cut is closed so that it is not held while its
    // formwork is opened.
    owner.close();
    OpenedObject<MoRcFormwork> formwork(formworkId, AcDb::kForRead);
    if (!formwork) return false;
    // A null name becomes an empty string, since a std::wstring must not be assigned from a null
    // pointer.
    name = formwork->name() != nullptr ? formwork->name() : L"";
    return true;
  }

  // Goes from the current formwork to its active cut and copies that cut's name. On false the
  // buffer is not written, not even a terminator.
  bool activeCutName(wchar_t* buffer, std::size_t capacity) override {
    if (buffer == nullptr || capacity == 0) return false;
    AcDbObjectId cutId;
    {
      const OpenedObject<MoRcFormwork> formwork(ActualFormwork(), AcDb::kForRead);
      if (!formwork) return false;
      cutId = formwork->activeCutId();
    }
    const OpenedObject<MoRcFormworkCut> cut(cutId, AcDb::kForRead);
    if (!cut || cut->name() == nullptr) return false;
    // One place is kept for the terminator. A name of 10 characters with a capacity of 8 is cut to
    // 7, and the zero goes to buffer[7]; with a capacity of 1 only the zero is written. The zero
    // capacity refused at the top would make this subtraction wrap around.
    const std::size_t length = std::min(std::wcslen(cut->name()), capacity - 1);
    std::wmemcpy(buffer, cut->name(), length);
    buffer[length] = L'\0';
    return true;
  }
};

// Has to stay above the registration, which takes its address while the library's static objects
// are being initialised.
FormworkDefinitionUsers gUsers;
const BarDefinitionUsersRegistration kRegistration(&gUsers);

}  // namespace
