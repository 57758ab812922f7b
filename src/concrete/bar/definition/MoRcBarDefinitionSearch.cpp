// MoRcBarDefinition: the searches of the family's dictionary for a registered definition of the
// same shape: among numbered fixed-length definitions (same first text: 26, other text: 39),
// and among variable definitions whose variants match in the same or the reverse order.
#include <memory>
#include <string>

#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/bar/detail/BarFamily.h"

using namespace bar_detail;

namespace {

// The family's dictionary and an iterator over it. A failed iterator shows its box; its
// status is then 123, like every other dictionary failure.
class FamilyWalk {
 public:
  explicit FamilyWalk(const MoRcBarDefinition& definition) {
    status_ = OpenFamilyDictionary(definition, AcDb::kForRead, dictionary_);
    if (status_ != Acad::eOk) return;
    iterator_.reset(dictionary_->newIterator());
    if (iterator_ == nullptr) {
      ShowDictionaryFailure(L"AcDbDictionaryIterator cannot be created");
      dictionary_.close();
      status_ = status::kEqualSearchStopped;
    }
  }
  Acad::ErrorStatus status() const { return status_; }
  AcDbDictionaryIterator& iterator() { return *iterator_; }

 private:
  OpenedObject<AcDbDictionary> dictionary_;
  std::unique_ptr<AcDbDictionaryIterator> iterator_;
  Acad::ErrorStatus status_ = Acad::eOk;
};

// A plain copy of a definition with variant `index` applied and its geometry refreshed.
std::unique_ptr<MoRcBarDefinition> VariantShape(const MoRcBarDefinition& source, std::size_t index) {
  const AcGeVector3dArray offsets = (*source.variants())[index]->vectors;
  auto copy = std::make_unique<MoRcBarDefinition>(source, source.itemKey());
  copy->clearVariable();
  copy->applyVariantOffsets(&offsets);
  copy->refreshGeometry(/*checkLength=*/Adesk::kTrue, /*keepEnds=*/Adesk::kFalse);
  return copy;
}

// Opens an entry for reading its shape. An entry that its own operation holds open for write
// (the definition whose verified setter made the copy being searched for) is read through a
// notify open, so that the copy meets the definition it was made from.
Acad::ErrorStatus OpenForSearch(OpenedObject<MoRcBarDefinition>& entry, AcDbObjectId id) {
  const Acad::ErrorStatus es = entry.open(id, AcDb::kForRead);
  if (es != Acad::eWasOpenForWrite) return es;
  return entry.open(id, AcDb::kForNotify);
}

bool HasVariants(const MoRcBarDefinition& definition) {
  return definition.variants() != nullptr && !definition.variants()->empty();
}

}  // namespace

Acad::ErrorStatus MoRcBarDefinition::findEqualInDictionary(std::wstring* keyOut, AcDbObjectId* idOut,
                                                           AcGeMatrix3d* transformOut) {
  FamilyWalk walk(*this);
  if (walk.status() != Acad::eOk) return walk.status();
  Acad::ErrorStatus result = Acad::eOk;
  for (AcDbDictionaryIterator& it = walk.iterator(); !it.done(); it.next()) {
    if (it.objectId() == objectId()) continue;
    OpenedObject<MoRcBarDefinition> candidate;
    if (OpenForSearch(candidate, it.objectId()) != Acad::eOk) continue;  // not a bar definition, or not to be opened
    if (!getMatchTransform(candidate.get(), transformOut)) continue;
    if (std::wstring(candidate->itemKey()) == L"0" || candidate->isVariable()) continue;
    if (keyOut != nullptr) *keyOut = candidate->itemKey();
    if (SameText(candidate->firstText(), firstText())) {
      if (idOut != nullptr) *idOut = it.objectId();
      return status::kEqualDefinitionFound;
    }
    result = status::kEqualShapeOtherText;
  }
  return result;
}

Acad::ErrorStatus MoRcBarDefinition::findEqualVariable(std::wstring* keyOut, AcDbObjectId* idOut,
                                                       AcGeMatrix3d* transformOut, Adesk::Boolean* reversedOut) {
  if (reversedOut != nullptr) *reversedOut = Adesk::kFalse;
  if (!isVariable()) return Acad::eInvalidInput;
  FamilyWalk walk(*this);
  if (walk.status() != Acad::eOk) return walk.status();
  for (AcDbDictionaryIterator& it = walk.iterator(); !it.done(); it.next()) {
    if (it.objectId() == objectId()) continue;
    OpenedObject<MoRcBarDefinition> entry;
    if (OpenForSearch(entry, it.objectId()) != Acad::eOk || !entry->isVariable()) continue;
    if (keyOut != nullptr) *keyOut = entry->itemKey();
    if (!isSameShape(entry.get(), /*compareEnds=*/Adesk::kTrue) || !HasVariants(*this) || !HasVariants(*entry)) {
      continue;
    }
    const std::size_t count = variants_->size();
    if (entry->variants()->size() != count) continue;
    bool forward = true;
    bool reverse = true;
    for (std::size_t i = 0; i < count && (forward || reverse); ++i) {
      const std::unique_ptr<MoRcBarDefinition> mine = VariantShape(*this, i);
      if (forward) forward = VariantShape(*entry, i)->getMatchTransform(mine.get(), transformOut);
      if (reverse) reverse = VariantShape(*entry, count - 1 - i)->getMatchTransform(mine.get(), transformOut);
    }
    if (!forward && !reverse) continue;
    if (idOut != nullptr) *idOut = it.objectId();
    if (reversedOut != nullptr) *reversedOut = reverse ? Adesk::kTrue : Adesk::kFalse;
    return status::kEqualDefinitionFound;
  }
  return Acad::eOk;
}
