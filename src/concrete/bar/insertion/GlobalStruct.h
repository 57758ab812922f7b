// GlobalStruct: the process-wide work record of the bar library. Every insertion of a bar
// definition by position number writes its placement here (the third matrix and a record in
// the rotating list of the last five insertions) and empties the working arrays. One instance
// lives from the load of the library to its unload; ResetProcessState() puts it back as made.
#pragma once
#include <array>
#include <memory>
#include <vector>

#include "base/AcArray.h"
#include "base/AcDbObjectId.h"
#include "base/AdeskTypes.h"
#include "common/strings/FQSStrings.h"
#include "concrete/bar/numbering/ItemNumberList.h"
#include "db/AcDbViewTableRecord.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeTol.h"
#include "ge/AcGeVector3d.h"

// One insertion: where the definition was placed and the number it ended under.
struct InsertionRecord {
  AcGeMatrix3d placement;
  Adesk::Int32 number = 0;
};

// The last insertions, at most kCapacity: while the list is not full a new record is appended;
// once full, the record after the newest (after the last comes the first), which is the
// oldest, is replaced. Owns its records.
class InsertionRecordList {
 public:
  static constexpr int kCapacity = 5;

  void add(const AcGeMatrix3d& placement, Adesk::Int32 number);
  void clear();
  int count() const { return static_cast<int>(records_.size()); }
  // The record at a slot of the list; null outside it.
  const InsertionRecord* at(int index) const;
  // The slot of the newest record; -1 while the list is empty.
  int newestIndex() const { return newest_; }

 private:
  std::vector<std::unique_ptr<InsertionRecord>> records_;
  int newest_ = -1;
};

class GlobalStruct {
 public:
  GlobalStruct() = default;
  virtual ~GlobalStruct() = default;
  GlobalStruct(const GlobalStruct&) = delete;
  GlobalStruct& operator=(const GlobalStruct&) = delete;

  // Empties the eleven working arrays, all but the second Int32 array, after an insertion.
  void clearWorkingArrays();
  // Back to the state of a new record: every member as constructed, the owned number list
  // released, the insertion records deleted.
  void reset();

  // Members in the order of the record.
  AcDbObjectId objectId;
  AcGePoint3d firstPoint;
  AcGePoint3d secondPoint;
  AcGePoint3dArray points1;
  AcGePoint3dArray points2;
  AcGePoint3dArray points3;
  AcGeVector3dArray vectors1;
  AcGeVector3dArray vectors2;
  AcGeDoubleArray values1;
  AcGeDoubleArray values2;
  AcGeDoubleArray values3;
  AcArray<Adesk::Int32> integers1;
  AcArray<Adesk::Int32> integers2;  // kept by clearWorkingArrays
  AcArray<Adesk::Int32> integers3;
  std::array<AcGePoint3d, 20> fixedPoints{};
  std::unique_ptr<ItemNumberList> itemNumbers;  // null at start
  FQSStrings strings;
  AcGeVector3d vectorA1, vectorA2, vectorA3;
  AcGePoint3d pointB;
  AcGeVector3d vectorB1, vectorB2, vectorB3;
  AcGeMatrix3d firstMatrix;
  AcGeMatrix3d secondMatrix;
  AcGeMatrix3d thirdMatrix;  // the placement of the last insertion
  InsertionRecordList insertions;
  std::unique_ptr<AcDbViewTableRecord> view;  // made by whoever needs it; none at start
  AcGeVector3d vectorC1, vectorC2;
  AcGePoint3d pointC;
  Adesk::Int32 value = 0;
  AcGeTol tolerance;
};

// The process-wide instance (made when the library is loaded, destroyed when it is unloaded).
GlobalStruct& TheGlobalStruct();
