// The database's table of entries walked in handle order: whatever order the entries came in
// (rising, as files and new objects number them, with handles reserved before their record
// came, falling, shuffled), the walk gives every entry once, by rising handle, and look-ups
// still find each one.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "base/detail/AcDbStub.h"
#include "db/detail/StubTable.h"

namespace {

using cadhost::db::detail::StubTable;

std::vector<Adesk::UInt64> handlesWalked(const StubTable& table) {
  std::vector<Adesk::UInt64> handles;
  for (const AcDbStub* stub : table.inHandleOrder()) handles.push_back(stub->handle().value());
  return handles;
}

TEST(StubTableTest, WalksEntriesByRisingHandleWhateverOrderTheyCameIn) {
  std::mt19937 random(65);
  std::vector<Adesk::UInt64> rising(2000);
  std::iota(rising.begin(), rising.end(), Adesk::UInt64{0x20});
  std::vector<Adesk::UInt64> reservedFirst = rising;  // a few handles named before their record
  std::rotate(reservedFirst.begin(), reservedFirst.begin() + 1990, reservedFirst.end());
  std::swap(reservedFirst[500], reservedFirst[1500]);
  std::vector<Adesk::UInt64> falling(rising.rbegin(), rising.rend());
  std::vector<Adesk::UInt64> shuffled = rising;
  std::shuffle(shuffled.begin(), shuffled.end(), random);
  std::vector<Adesk::UInt64> interleaved;  // two rising runs, one within the other
  for (std::size_t i = 0; i < rising.size(); i += 2) interleaved.push_back(rising[i]);
  for (std::size_t i = 1; i < rising.size(); i += 2) interleaved.push_back(rising[i]);
  const std::vector<std::pair<std::string, std::vector<Adesk::UInt64>>> cases = {
      {"rising", rising},   {"reserved first", reservedFirst}, {"falling", falling},
      {"shuffled", shuffled}, {"interleaved", interleaved},    {"one", {7}}};
  for (const auto& [name, order] : cases) {
    StubTable table;
    for (Adesk::UInt64 handle : order) table.insert(AcDbStub::create(nullptr, 0, AcDbHandle(handle)));
    std::vector<Adesk::UInt64> expected = order;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(handlesWalked(table), expected) << name;
    EXPECT_EQ(handlesWalked(table), expected) << name << ", walked again";
    // Entries that come after a walk join it in their place.
    table.insert(AcDbStub::create(nullptr, 0, AcDbHandle(Adesk::UInt64{3})));
    expected.insert(expected.begin(), 3);
    EXPECT_EQ(handlesWalked(table), expected) << name << ", one more";
    for (Adesk::UInt64 handle : expected) {
      ASSERT_NE(table.find(handle), nullptr) << name << ": handle " << handle;
      EXPECT_EQ(table.find(handle)->handle().value(), handle) << name;
    }
  }
}

}  // namespace
