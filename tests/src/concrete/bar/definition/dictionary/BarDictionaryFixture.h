// Shared set-up of the dictionary-registration tests: the concrete drawing with its companion
// applications, straight definitions of chosen length posted through postToDictionary, readers
// of the dictionary and the list of used numbers, and the one check that the three places of
// a position number (item key, dictionary entry, "ITEMS") agree.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "support/ConcreteDrawing.h"
#include "concrete/bar/definition/MoRcBarDefinition.h"

namespace bardict_test {

// A definition whose variants and flags a test may arrange.
class ArrangedDefinition : public MoRcBarDefinition {
 public:
  using MoRcBarDefinition::MoRcBarDefinition;
  using MoRcBarDefinition::ownerIds_;
  using MoRcBarDefinition::summaryIds_;
  using MoRcBarDefinition::variable_;
  using MoRcBarDefinition::variants_;
};

// A straight bar of `length` along X, diameter 10, not yet in a drawing.
std::unique_ptr<ArrangedDefinition> StraightDefinition(const wchar_t* key, double length,
                                                       const wchar_t* steelText = L"10 505,S220");

struct Posting {
  Acad::ErrorStatus status;
  AcDbObjectId id;  // null when the definition did not enter the drawing
  std::wstring keyOut;
  AcDbObjectId idOut;
};

class BarDictionaryTest : public concrete_test::ConcreteDrawing {
 protected:
  // Replaces the drawing by a new empty one (for tables whose rows each need their own).
  void freshDrawing();

  // Posts the definition (which the drawing takes over, or which is deleted when it stays
  // outside) and closes it.
  Posting post(std::unique_ptr<ArrangedDefinition> definition, bool checkTaken = false);
  Posting post(const wchar_t* key, double length, bool checkTaken = false) {
    return post(StraightDefinition(key, length), checkTaken);
  }

  // The numbers of "ITEMS", in list order.
  std::set<Adesk::Int32> listedNumbers() const;
  // The object filed under the key in "MORC_BAR_DICT" (null when none).
  AcDbObjectId filedUnder(const wchar_t* key) const;
  static std::wstring keyOf(AcDbObjectId definition);

  // The three places of every position number agree: each bar definition filed in
  // "MORC_BAR_DICT" is filed under its own item key, a numbered one has its number listed in
  // "ITEMS", and "ITEMS" lists no number that no filed definition holds.
  void expectNumbersInStep() const;
};

}  // namespace bardict_test
