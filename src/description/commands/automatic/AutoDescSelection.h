// The bar cuts the automatic description picked, sorted into six categories, with the position
// numbers each category holds and how many of its cuts carry each, and the cuts the user took
// out again with the category they came from. One instance per process.
#pragma once
#include <array>

#include "base/AcArray.h"
#include "base/AcDbObjectId.h"

class AutoDescSelection {
 public:
  static constexpr int kCategories = 6;
  // Which categories a count or collection covers, category 1 first.
  using Chosen = std::array<bool, kCategories>;

  // The process-wide instance: empty at load and after the process-state reset.
  static AutoDescSelection& instance();

  void clear();
  // Adds the id with its position number to the category (1-6); another category adds nothing.
  void add(int category, AcDbObjectId id, int number);

  int countIds(const Chosen& chosen) const;
  // The distinct position numbers over the chosen categories.
  int countItemNumbers(const Chosen& chosen) const;
  // Appends the ids of the chosen categories, category 1 first.
  void collectIds(AcDbObjectIdArray& out, const Chosen& chosen) const;

  // Takes the cut out of the first category that holds it, remembering that category; false
  // when the cut or its bar definition cannot be read or no category holds it.
  bool takeOut(AcDbObjectId id);
  // Puts a cut taken out back into its former category; false when it was never taken out or
  // cannot be read.
  bool putBack(AcDbObjectId id);

  const AcDbObjectIdArray& ids(int category) const { return ids_[category - 1]; }
  const AcArray<int>& numbers(int category) const { return numbers_[category - 1]; }
  const AcArray<int>& counts(int category) const { return counts_[category - 1]; }
  const AcDbObjectIdArray& takenOut() const { return takenOut_; }
  const AcArray<int>& takenOutCategories() const { return takenOutCategories_; }

 private:
  std::array<AcDbObjectIdArray, kCategories> ids_;
  AcDbObjectIdArray takenOut_;
  std::array<AcArray<int>, kCategories> numbers_;
  std::array<AcArray<int>, kCategories> counts_;
  AcArray<int> takenOutCategories_;
};
