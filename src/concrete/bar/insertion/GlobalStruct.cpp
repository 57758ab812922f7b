// The process-wide work record and its insertion records.
#include "concrete/bar/insertion/GlobalStruct.h"

#include "common/state/ProcessState.h"

// Keeps a rotating history of insertions and puts the shared work record back to its starting
// state. The list appends until it holds kCapacity records, then overwrites in place, so slot
// order equals age order only until the first overwrite; newest_ marks where the latest record
// sits. The record's reset empties its arrays through clearWorkingArrays and clears the list as
// well, and is registered as a process-state reset next to the single instance.
void InsertionRecordList::add(const AcGeMatrix3d& placement, Adesk::Int32 number) {
  auto record = std::make_unique<InsertionRecord>(InsertionRecord{placement, number});
  if (count() < kCapacity) {
    records_.push_back(std::move(record));
    newest_ = count() - 1;
    return;
  }
  // With five records newest_ is 4, so the sixth goes to (4 + 1) % 5 = 0 and the seventh to slot
  // 1.
  newest_ = (newest_ + 1) % kCapacity;
  records_[static_cast<std::size_t>(newest_)] = std::move(record);
}

void InsertionRecordList::clear() {
  records_.clear();
  newest_ = -1;
}

const InsertionRecord* InsertionRecordList::at(int index) const {
  if (index < 0 || index >= count()) return nullptr;
  return records_[static_cast<std::size_t>(index)].get();
}

void GlobalStruct::clearWorkingArrays() {
  for (AcGePoint3dArray* points : {&points1, &points2, &points3}) points->setLogicalLength(0);
  for (AcGeVector3dArray* vectors : {&vectors1, &vectors2}) vectors->setLogicalLength(0);
  for (AcGeDoubleArray* values : {&values1, &values2, &values3}) values->setLogicalLength(0);
  integers1.setLogicalLength(0);
  integers3.setLogicalLength(0);
}

void GlobalStruct::reset() {
  objectId = AcDbObjectId::kNull;
  firstPoint = secondPoint = AcGePoint3d();
  clearWorkingArrays();
  integers2.setLogicalLength(0);
  fixedPoints.fill(AcGePoint3d());
  itemNumbers.reset();
  strings.clear();
  vectorA1 = vectorA2 = vectorA3 = AcGeVector3d();
  pointB = AcGePoint3d();
  vectorB1 = vectorB2 = vectorB3 = AcGeVector3d();
  firstMatrix = secondMatrix = thirdMatrix = AcGeMatrix3d();
  insertions.clear();
  view.reset();
  vectorC1 = vectorC2 = AcGeVector3d();
  pointC = AcGePoint3d();
  value = 0;
  tolerance = AcGeTol();
}

namespace {

GlobalStruct gGlobalStruct;

void ResetGlobalStruct() { gGlobalStruct.reset(); }

// Stands below the instance because objects of one file are initialised in order of definition:
// the record exists before its reset is registered.
const ProcessStateRegistration kGlobalStructReset("GlobalStruct", &ResetGlobalStruct);

}  // namespace

GlobalStruct& TheGlobalStruct() { return gGlobalStruct; }
