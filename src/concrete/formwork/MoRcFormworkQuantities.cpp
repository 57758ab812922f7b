// MoRcFormwork's quantities: the bar count per bar definition with the multiplier, the item
// records in key order, the three level sets and the plain values the companion applications
// keep in it.
//
// Bar counts (barCount, setBarCount, setBarCountFromTotal, removeBarCount, totalBarCount, totalBarCountByItem; the
// counting operations raise the class version to 2), item records in key order, level sets by index (any index but
// 0-2 is the first), the multiplier value41 and the plain values. setBarCountFromTotal answers 3 and stores nothing
// when total / multiplier is no number or does not fit an Int32.
#include <cmath>
#include <limits>
#include <new>

#include "common/database/OpenedObject.h"
#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/bar/numbering/DictionaryLookup.h"
#include "concrete/bar/placed/MoRcBarReference.h"
#include "concrete/formwork/MoRcFormwork.h"

namespace {
// Below this multiplier a total is stored as it is instead of divided.
constexpr double kSmallestDividingMultiplier = 0.00001;

// The set of an index: 0 to 2, any other index the first.
std::size_t LevelSetIndex(Adesk::Int32 index) {
  return index >= 0 && index < MoRcFormwork::kLevelSetCount ? static_cast<std::size_t>(index) : 0;
}
}  // namespace

bool MoRcFormwork::visibilityFlag() const {
  assertReadEnabled();
  return visibilityFlag_;
}

double MoRcFormwork::value41() const {
  assertReadEnabled();
  return multiplier_;
}

void MoRcFormwork::setVisibilityFlag(bool flag) {
  assertWriteEnabled();
  visibilityFlag_ = flag;
}

void MoRcFormwork::setValue41(double multiplier) {
  assertWriteEnabled();
  // NaN never equals itself, so it always counts as a change.
  if (!(multiplier == multiplier_)) multiplierChanged_ = 1;
  multiplier_ = multiplier;
}

void MoRcFormwork::getValues(bool& valuesSet, double& first, double& second, double& third) const {
  assertReadEnabled();
  valuesSet = valuesSet_;
  first = values_[0];
  second = values_[1];
  third = values_[2];
}

void MoRcFormwork::setValues(double first, double second, double third) {
  assertWriteEnabled();
  values_ = {first, second, third};
  valuesSet_ = true;
}

bool MoRcFormwork::getItemRecord(Adesk::Int32 index, FormworkItemRecord& out) const {
  assertReadEnabled();
  if (index < 0 || index >= itemRecordCount()) return false;
  out = itemRecords_[static_cast<std::size_t>(index)];
  return true;
}

bool MoRcFormwork::addItemRecord(const FormworkItemRecord& record) {
  assertWriteEnabled();
  auto position = itemRecords_.begin();
  for (; position != itemRecords_.end(); ++position) {
    if (position->key == record.key) return false;
    if (position->key > record.key) break;
  }
  itemRecords_.insert(position, record);
  return true;
}

bool MoRcFormwork::removeItemRecord(Adesk::Int32 index) {
  assertWriteEnabled();
  if (index < 0 || index >= itemRecordCount()) return false;
  itemRecords_.erase(itemRecords_.begin() + index);
  return true;
}

Adesk::Int32 MoRcFormwork::getLevelSet(Adesk::Int32 index, MoRcFormworkLevelSet& out) const {
  assertReadEnabled();
  const MoRcFormworkLevelSet& source = levelSets_[LevelSetIndex(index)];
  std::vector<MoRcFormworkLevel>& target = out.levels();
  if (target.size() < source.levels().size()) target.resize(source.levels().size());
  target.resize(source.levels().size());
  for (std::size_t i = 0; i < source.levels().size(); ++i) target[i].copyFrom(source.levels()[i]);
  out.flag(source.flag());
  return source.flag();
}

MoRcFormworkLevelSet& MoRcFormwork::levelSet(Adesk::Int32 index) {
  assertWriteEnabled();
  return levelSets_[LevelSetIndex(index)];
}

Adesk::Int32 MoRcFormwork::barCount(AcDbObjectId definition) const {
  assertReadEnabled();
  if (barDefinitionIds_ == nullptr || barCounts_ == nullptr) return 0;
  const int index = barDefinitionIds_->findFrom(definition, 0);
  // A damaged formwork may hold fewer counts than ids: an id without a count counts 0.
  return index >= 0 && index < barCounts_->length() ? barCounts_->at(index) : 0;
}

Acad::ErrorStatus MoRcFormwork::setBarCount(AcDbObjectId definition, Adesk::Int32 count) {
  assertWriteEnabled();
  version_ = kClassVersion;
  if (barDefinitionIds_ == nullptr) barDefinitionIds_.reset(new (std::nothrow) AcDbObjectIdArray());
  if (barCounts_ == nullptr) barCounts_.reset(new (std::nothrow) AcArray<Adesk::Int32>());
  if (barDefinitionIds_ == nullptr || barCounts_ == nullptr) return status::kListNotMade;
  if (barDefinitionIds_->length() != barCounts_->length()) return status::kInconsistent;
  const int index = barDefinitionIds_->findFrom(definition, 0);
  if (index >= 0) {
    barCounts_->at(index) = count;
  } else {
    barDefinitionIds_->append(definition);
    barCounts_->append(count);
  }
  return Acad::eOk;
}

Acad::ErrorStatus MoRcFormwork::setBarCountFromTotal(AcDbObjectId definition, Adesk::Int32 total) {
  assertWriteEnabled();
  if (std::fabs(multiplier_) <= kSmallestDividingMultiplier) return setBarCount(definition, total);
  // A NaN multiplier (setValue41 takes it) or a quotient beyond Int32 has no count to store.
  const double quotient = std::trunc(static_cast<double>(total) / multiplier_);
  if (!(quotient >= static_cast<double>(std::numeric_limits<Adesk::Int32>::min()) &&
        quotient <= static_cast<double>(std::numeric_limits<Adesk::Int32>::max()))) {
    return Acad::eInvalidInput;
  }
  return setBarCount(definition, static_cast<Adesk::Int32>(quotient));
}

Adesk::Int32 MoRcFormwork::removeBarCount(AcDbObjectId definition) {
  assertWriteEnabled();
  version_ = kClassVersion;
  const int ids = barDefinitionIds_ != nullptr ? barDefinitionIds_->length() : 0;
  const int counts = barCounts_ != nullptr ? barCounts_->length() : 0;
  if (ids != counts) return kBarCountListsDiffer;
  const int index = ids > 0 ? barDefinitionIds_->findFrom(definition, 0) : -1;
  if (index < 0) return kBarCountNotListed;
  barDefinitionIds_->removeAt(index);
  barCounts_->removeAt(index);
  return kBarCountRemoved;
}

double MoRcFormwork::totalBarCountByItem(const ACHAR* item) const {
  assertReadEnabled();
  AcDbObjectId definition;
  if (FindBarDefinitionByItem(item, definition) != 0) return -2.0;
  return totalBarCount(definition);
}

double MoRcFormwork::totalBarCount(AcDbObjectId id) const {
  const double multiplier = value41();
  AcDbObjectId definition;
  {
    OpenedObject<AcDbObject> object(id, AcDb::kForRead);
    if (!object) return -2.0;
    if (object->isKindOf(MoRcBarDefinition::desc())) {
      definition = object->objectId();
    } else if (object->isKindOf(MoRcBarReference::desc())) {
      definition = static_cast<MoRcBarReference*>(object.get())->definitionId();
    } else {
      return -1.0;
    }
  }
  return multiplier * barCount(definition);
}
