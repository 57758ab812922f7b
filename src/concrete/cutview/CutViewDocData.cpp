// CutViewDocData: the batch's operations at the start and end of commands, and its processing.
#include "concrete/cutview/CutViewDocData.h"

#include <cwchar>

#include "common/base/BarRowDimensionLinks.h"
#include "common/base/CutAnnotation.h"
#include "common/base/MoFqEntity.h"
#include "common/commands/CommandContext.h"
#include "common/database/OpenedObject.h"
#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/bar/placed/MoRcBarReference.h"
#include "concrete/cuts/MoRcBarCut.h"
#include "concrete/cutview/MoRcCutView.h"
#include "interfaces/CutViewBatchProcedures.h"
#include "win/WinApi.h"

namespace {

// A null name counts as another command; the comparison is exact, so a name that differs only in
// case does not match.
bool IsInsertBars(const wchar_t* commandName) {
  return commandName != nullptr && std::wcscmp(commandName, CutViewDocData::kInsertBarsCommand) == 0;
}

// Appends a valid id the list does not hold yet; its index, else -1.
int AppendOnce(AcDbObjectIdArray& ids, FirstPlaceIndex& places, AcDbObjectId id) {
  // Refused before the look-up, so these lists never take in an invalid id; callers cannot tell
  // this -1 from the one for an id already listed.
  if (!id.isValid()) return -1;
  const auto idAt = [&ids](std::size_t i) { return ids[static_cast<int>(i)]; };
  if (places.find(id, static_cast<std::size_t>(ids.length()), idAt)) return -1;
  return ids.append(id);
}

// The notice of the target, found or appended, records the element with its flag.
int NoticeFor(std::vector<EraseNotice>& notices, FirstPlaceIndex& places, AcDbObjectId target,
              AcDbObjectId element, Adesk::Int32 erased) {
  // An erased element that names no bar or view ends here without a notice, which is why callers
  // need not check the target first.
  if (!target.isValid()) return -1;
  // A valid target is the key of the notices of the same (valid) id.
  const std::optional<std::size_t> found =
      places.find(target, notices.size(), [&notices](std::size_t i) { return notices[i].targetId; });
  // For a new target the index is the size before the append: with three notices held, an unknown
  // target gets index 3, and emplace_back puts its notice there.
  const std::size_t index = found ? *found : notices.size();
  if (!found) notices.emplace_back(target);
  notices[index].setElement(element, erased);
  return static_cast<int>(index);
}

// An open through the cache closed through it again, with the answer of its own open.
template <class T>
class Cached {
 public:
  // Nothing is opened yet. The cache is held by reference and must outlive this object, whose
  // destructor closes through it.
  Cached(OpenObjectCache& cache, AcDbObjectId id) : cache_(cache), id_(id) {}
  // A copy would hold the same open, and the two destructors would close it twice.
  Cached(const Cached&) = delete;
  Cached& operator=(const Cached&) = delete;
  ~Cached() { close(); }

  // The callable does the actual cache open and fills in the object and how it was opened. Call it
  // once per close: a second open would overwrite howOpened_, and the first open could no longer
  // be given back.
  template <class Open>
  bool open(Open openIt) {
    status_ = openIt(object_, howOpened_);
    // A failed open must leave the pointer null, because close() takes a non-null pointer to mean
    // there is an open to give back.
    if (status_ != Acad::eOk) object_ = nullptr;
    return object_ != nullptr;
  }
  void close() {
    // The cache gets back the same howOpened_ value its open wrote, so the close matches that
    // open.
    if (object_ != nullptr) cache_.close(id_, howOpened_);
    // Makes a second close harmless: after an explicit close() the destructor finds null and does
    // nothing.
    object_ = nullptr;
  }
  T* get() const { return object_; }
  T* operator->() const { return object_; }
  Acad::ErrorStatus status() const { return status_; }

 private:
  OpenObjectCache& cache_;
  AcDbObjectId id_;
  T* object_ = nullptr;
  int howOpened_ = 0;
  Acad::ErrorStatus status_ = Acad::eOk;
};

}  // namespace

// ---- the erasure set ----

ErasureSet::ErasureSet(const ErasureSet& other)
    : head(other.head),
      viewIds(other.viewIds),
      erasedElements(other.erasedElements),
      annotationNotices(other.annotationNotices),
      descriptionIds(other.descriptionIds),
      barReferencesToErase(other.barReferencesToErase),
      barReferenceNotices(other.barReferenceNotices) {}

ErasureSet& ErasureSet::operator=(const ErasureSet& other) {
  if (this == &other) return *this;
  head = other.head;
  viewIds = other.viewIds;
  erasedElements = other.erasedElements;
  annotationNotices = other.annotationNotices;
  descriptionIds = other.descriptionIds;
  barReferencesToErase = other.barReferencesToErase;
  barReferenceNotices = other.barReferenceNotices;
  // The places are reset, not copied or kept: those found so far refer to positions in the lists
  // just replaced.
  places_ = Places();
  return *this;
}

int ErasureSet::addViewId(AcDbObjectId id) { return AppendOnce(viewIds, places_.views, id); }
int ErasureSet::addBarReferenceToErase(AcDbObjectId id) {
  return AppendOnce(barReferencesToErase, places_.barReferencesToErase, id);
}

void ErasureSet::addDescriptionIds(const AcDbObjectIdArray& ids) {
  for (const AcDbObjectId& id : ids) AppendOnce(descriptionIds, places_.descriptions, id);
}

// The pointer goes into the erasedElements vector itself, so it must not be kept across a
// recordElement call, whose append may move the entries.
ErasedElement* ErasureSet::entryOf(AcDbObjectId elementId) {
  const std::optional<std::size_t> found = places_.elements.find(
      elementId, erasedElements.size(), [this](std::size_t i) { return erasedElements[i].elementId; });
  return found ? &erasedElements[*found] : nullptr;
}

int ErasureSet::recordElement(const ErasedElement& element) {
  // Entries are the same element when both ids are null or both valid and equal: an id that
  // is neither matches no entry.
  const bool keyed = element.elementId.isNull() || element.elementId.isValid();
  if (ErasedElement* entry = keyed ? entryOf(element.elementId) : nullptr) {
    // Only the flag is renewed; the command name and view id recorded first stay, and
    // sortErasedElements decides by that command name.
    entry->erased = element.erased;
    // The distance from the start of the vector is the index: for the third entry it gives 2.
    return static_cast<int>(entry - erasedElements.data());
  }
  erasedElements.push_back(element);
  return static_cast<int>(erasedElements.size() - 1);
}

int ErasureSet::noticeForAnnotation(AcDbObjectId target, AcDbObjectId element, Adesk::Int32 erased) {
  return NoticeFor(annotationNotices, places_.annotationNotices, target, element, erased);
}
int ErasureSet::noticeForBarReference(AcDbObjectId target, AcDbObjectId element, Adesk::Int32 erased) {
  return NoticeFor(barReferenceNotices, places_.barReferenceNotices, target, element, erased);
}
int ErasureSet::noticeForCutView(AcDbObjectId target, AcDbObjectId element, Adesk::Int32 erased) {
  return NoticeFor(viewNotices, places_.viewNotices, target, element, erased);
}

void ErasureSet::clear() {
  // Reset together with the lists below, since remembered positions mean nothing once those are
  // empty.
  places_ = Places();
  viewIds.removeAll();
  erasedElements.clear();
  annotationNotices.clear();
  descriptionIds.removeAll();
  barReferencesToErase.removeAll();
  barReferenceNotices.clear();
  viewNotices.clear();
}

// ---- commands ----

void CutViewDocData::beginCommand(const wchar_t* commandName) {
  if (!IsInsertBars(commandName)) return;
  ++insertBarsDepth;
  // Each start of the command begins a fresh list, so endCommand handles only the bars touched
  // since the latest start.
  touchedBarReferenceIds.removeAll();
}

void CutViewDocData::endCommand(const wchar_t* commandName) {
  if (!IsInsertBars(commandName)) return;
  // Set to zero, not counted down: after two starts without an end between them, a single end
  // takes the depth from 2 to 0.
  insertBarsDepth = 0;
  raiseSuspend();
  // The placed bar's own close brings its cuts and views up to date.
  const AcDbObjectIdArray touched = touchedBarReferenceIds;
  for (const AcDbObjectId& id : touched) {
    // Opened only to be closed again at the end of this loop pass; a bar that does not open is
    // passed over.
    OpenedObject<MoRcBarReference> bar(id, AcDb::kForWrite);
  }
  touchedBarReferenceIds.removeAll();
  lowerSuspend();
}

void CutViewDocData::refreshDescriptions() {
  raiseSuspend();
  const AcDbObjectIdArray cuts = staleDescriptionCutIds;
  for (const AcDbObjectId& cutId : cuts) {
    OpenedObject<MoRcBarCut> cut(cutId, AcDb::kForRead);
    // The cut stays open for read through the inner loop, because every label refreshes itself
    // from it.
    if (!cut || cut->descriptionIds() == nullptr) continue;
    const AcDbObjectIdArray descriptions = *cut->descriptionIds();
    for (const AcDbObjectId& descriptionId : descriptions) {
      MoFqEntity* description = nullptr;
      int howOpened = 0;
      if (openCache.openBarDescription(description, descriptionId, AcDb::kForWrite, howOpened) != Acad::eOk) continue;
      // An entity that is not a CutAnnotation is left unchanged but still closed below, since its
      // open succeeded.
      if (auto* label = dynamic_cast<CutAnnotation*>(description)) label->refreshFromLabelled(cut.get());
      openCache.close(descriptionId, howOpened);
    }
  }
  // The whole list goes, including cuts that did not open, so these are not tried again unless
  // they are added anew.
  staleDescriptionCutIds.removeAll();
  staleDescriptionCutPlaces_.forget();
  lowerSuspend();
}

bool CutViewDocData::recordChangedBar(AcDbObjectId id, const std::wstring& commandName, bool transformed) {
  // The first record of a bar wins: a later call for the same id returns false, and its command
  // name and transformed flag are dropped.
  if (changedObjectPlaces_.find(id, changedObjects.size(), [this](std::size_t i) { return changedObjects[i].objectId; })) {
    return false;
  }
  changedObjects.emplace_back(id, commandName, static_cast<Adesk::UInt8>(transformed ? 1 : 0));
  return true;
}

bool CutViewDocData::addStaleDescriptionCut(AcDbObjectId cutId) {
  // Index 0 is a successful append as well, hence the comparison with zero; false means the id was
  // invalid or already listed.
  return AppendOnce(staleDescriptionCutIds, staleDescriptionCutPlaces_, cutId) >= 0;
}

// ---- processing ----

void CutViewDocData::processChanges() {
  // The order below matters: the first pass picks the bars to erase, their other cuts then join
  // erasedElements, and only after that can collectNotices see the full list. An early return
  // would skip lowerSuspend and leave the suspension raised.
  raiseSuspend();
  addOwnersToDefinitions();
  applyToViews();
  sortErasedElements();
  addCutsOfErasedBars();
  collectNotices();
  // Labels get their notices before the bars are erased, the bars that stay and the views
  // afterwards.
  for (const EraseNotice& notice : erasures.annotationNotices) notice.deliver(openCache);
  eraseBarReferences();
  for (const EraseNotice& notice : erasures.barReferenceNotices) notice.deliver(openCache);
  for (const EraseNotice& notice : erasures.viewNotices) notice.deliver(openCache);
  erasures.clear();
  openCache.closeAll();
  lowerSuspend();
}

// Each changed placed bar's bar definition lists the bar's formwork cut among its owners.
void CutViewDocData::addOwnersToDefinitions() {
  // The records are only read here; applyToViews still needs them and empties the list itself.
  for (const CutElementRecord& record : changedObjects) {
    AcDbObjectId definitionId, ownerId;
    {
      Cached<MoRcBarReference> bar(openCache, record.objectId);
      if (!bar.open([&](MoRcBarReference*& out, int& how) {
            return openCache.openBarReference(out, record.objectId, AcDb::kForRead, how);
          })) {
        continue;
      }
      definitionId = bar->definitionId();
      ownerId = bar->ownerCutId();
    }
    if (!definitionId.isValid() || !ownerId.isValid()) continue;
    MoRcBarDefinition* definition = nullptr;
    int howOpened = 0;
    // Read access is enough to check the owners, so a definition that already lists the formwork
    // cut is never opened for write here.
    if (openCache.openBarDefinition(definition, definitionId, AcDb::kForRead, howOpened) != Acad::eOk) continue;
    AcDbObjectIdArray owners;
    definition->getOwners(owners);
    if (!owners.contains(ownerId)) {
      // The write open through the cache upgrades the read hold; its close gives it back.
      MoRcBarDefinition* writable = nullptr;
      int howUpgraded = 0;
      if (openCache.openBarDefinition(writable, definitionId, AcDb::kForWrite, howUpgraded) == Acad::eOk) {
        writable->addOwner(ownerId);
        openCache.close(definitionId, howUpgraded);
      }
    }
    // Gives back the read open with its own howOpened, after the inner write open has been closed
    // with howUpgraded.
    openCache.close(definitionId, howOpened);
  }
}

void CutViewDocData::applyToViews() {
  const AcDbObjectIdArray views = changedViewIds;
  for (const AcDbObjectId& viewId : views) {
    MoRcEntity* entity = nullptr;
    int howOpened = 0;
    // Opened for read: the view writes itself only where the changes change it.
    if (openCache.openCutView(entity, viewId, AcDb::kForRead, howOpened) != Acad::eOk) continue;
    // The view receives this whole object and can read changedObjects from it, so the records may
    // be cleared only after the last view.
    if (auto* view = MoRcCutView::cast(entity)) view->applyChanges(*this);
    openCache.close(viewId, howOpened);
  }
  changedViewIds.removeAll();
  changedObjects.clear();
  changedObjectPlaces_.forget();
}

// The first pass: each erased cut's placed bar is told, or, for a cut the user erased with
// "ERASE" outside a view that takes part itself, erased with it.
void CutViewDocData::sortErasedElements() {
  // Taken by reference because the view id read from the cut is stored back into the entry.
  for (ErasedElement& element : erasures.erasedElements) {
    AcDbObjectId barId;
    {
      Cached<MoRcBarCut> cut(openCache, element.elementId);
      if (!cut.open([&](MoRcBarCut*& out, int& how) {
            // The cut is normally erased by now, and openErased lets its bar and view still be
            // read.
            return openCache.openBarCut(out, element.elementId, AcDb::kForRead, how, /*openErased=*/true);
          })) {
        continue;
      }
      barId = cut->barReferenceId();
      element.viewId = cut->cutViewId();
    }
    // Example: a cut removed by "ERASE" in a view missing from viewIds sends its bar to
    // barReferencesToErase. If the view is in viewIds, or another command removed the cut, the bar
    // stays and gets a notice.
    if (erasures.viewIds.contains(element.viewId) || !CommandContext::Named(element.commandName).is(Command::kErase)) {
      erasures.noticeForBarReference(barId, element.elementId, element.erased);
    } else {
      // Two erased cuts of one bar add it once, as the list refuses duplicates.
      erasures.addBarReferenceToErase(barId);
    }
  }
}

// The other cuts of a placed bar that goes are treated as erased too.
void CutViewDocData::addCutsOfErasedBars() {
  const AcDbObjectIdArray bars = erasures.barReferencesToErase;
  for (const AcDbObjectId& barId : bars) {
    AcDbObjectIdArray cuts;
    {
      Cached<MoRcBarReference> bar(openCache, barId);
      if (!bar.open([&](MoRcBarReference*& out, int& how) {
            return openCache.openBarReference(out, barId, AcDb::kForRead, how);
          })) {
        continue;
      }
      // The list is copied so that the bar can be closed before its cuts are recorded.
      if (const AcDbObjectIdArray* listed = bar->cutIds()) cuts = *listed;
    }
    for (const AcDbObjectId& cutId : cuts) {
      // For a bar with cuts A, B and C of which the user erased A, A's entry stays in place while
      // B and C are appended. They come after the first pass, so they cause no notice to the bar,
      // but the second pass handles them.
      if (cutId.isValid()) erasures.recordElement(ErasedElement(cutId));
    }
  }
}

// The second pass: the descriptions and bar-row dimensions that label an erased cut, and the
// views of the cuts, each get one notice listing their elements.
void CutViewDocData::collectNotices() {
  // Nothing in this loop appends to erasedElements, so the reference to the entry and the pointers
  // from entryOf stay good.
  for (std::size_t i = 0; i < erasures.erasedElements.size(); ++i) {
    ErasedElement& element = erasures.erasedElements[i];
    AcDbObjectIdArray descriptions, dimensions;
    {
      Cached<MoRcBarCut> cut(openCache, element.elementId);
      if (!cut.open([&](MoRcBarCut*& out, int& how) {
            return openCache.openBarCut(out, element.elementId, AcDb::kForRead, how, /*openErased=*/true);
          })) {
        continue;
      }
      // Read again because entries added by addCutsOfErasedBars did not go through the first pass
      // and have no view id from it.
      element.viewId = cut->cutViewId();
      if (cut->descriptionIds() != nullptr) descriptions = *cut->descriptionIds();
      if (cut->dimensionIds() != nullptr) dimensions = *cut->dimensionIds();
    }
    erasures.addDescriptionIds(descriptions);
    // Each label is told once per element it labels, whichever cut led to it.
    for (const AcDbObjectId& descriptionId : descriptions) {
      AcDbObjectIdArray described;
      {
        Cached<MoFqEntity> description(openCache, descriptionId);
        if (!description.open([&](MoFqEntity*& out, int& how) {
              return openCache.openBarDescription(out, descriptionId, AcDb::kForRead, how);
            })) {
          continue;
        }
        if (auto* label = dynamic_cast<CutAnnotation*>(description.get())) label->labelledObjectIds(described);
      }
      for (const AcDbObjectId& id : described) {
        // Labelled ids without an entry are skipped. A description of A, B and D with A and B
        // erased gets one notice naming A and B; reaching it again through B finds that same
        // notice.
        if (const ErasedElement* entry = erasures.entryOf(id)) {
          erasures.noticeForAnnotation(descriptionId, entry->elementId, entry->erased);
        }
      }
    }
    for (const AcDbObjectId& dimensionId : dimensions) {
      AcDbObjectIdArray measured;
      {
        Cached<MoFqEntity> dimension(openCache, dimensionId);
        if (!dimension.open([&](MoFqEntity*& out, int& how) {
              return openCache.openBarRowDimension(out, dimensionId, AcDb::kForRead, how);
            })) {
          continue;
        }
        if (auto* links = dynamic_cast<BarRowDimensionLinks*>(dimension.get())) links->cutIds(measured);
      }
      for (const AcDbObjectId& id : measured) {
        if (const ErasedElement* entry = erasures.entryOf(id)) {
          erasures.noticeForAnnotation(dimensionId, entry->elementId, entry->erased);
        }
      }
    }
    // A view listed in viewIds takes part in the erasure itself and is not told about its own
    // cuts.
    if (!erasures.viewIds.contains(element.viewId)) {
      erasures.noticeForCutView(element.viewId, element.elementId, element.erased);
    }
  }
}

void CutViewDocData::eraseBarReferences() {
  for (const AcDbObjectId& barId : erasures.barReferencesToErase) {
    // Declared inside the loop, so each bar is closed before the next is opened; one that does not
    // open for write is left as it is.
    Cached<MoRcBarReference> bar(openCache, barId);
    if (bar.open([&](MoRcBarReference*& out, int& how) {
          return openCache.openBarReference(out, barId, AcDb::kForWrite, how);
        })) {
      bar->erase();
    }
  }
}

Adesk::Int32 UngetObjectDocData(void* data, std::intptr_t value) {
  // GetModuleHandleW finds only a module already loaded in the process and adds no reference to
  // it, so there is nothing to free afterwards.
  const HMODULE module = GetModuleHandleW(cut_view_module::kFileName);
  if (module == nullptr) return kNoCutViewModule;
  const auto unget = reinterpret_cast<cut_view_module::UngetObjectDocDataProc>(
      GetProcAddress(module, cut_view_module::kUngetObjectDocDataName));
  // A module without this export gives the same result as an absent one, so callers have a single
  // value to check for.
  if (unget == nullptr) return kNoCutViewModule;
  return unget(data, value);
}
