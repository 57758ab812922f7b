// The set of open objects answers as a plain set would through growing, erasing in any order
// (an erase moves later members of a run back, which must stay findable) and shrinking.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <random>
#include <set>
#include <vector>

#include "db/detail/OpenObjectSet.h"

namespace {

using cadhost::db::detail::OpenObjectSet;

// Addresses only (never dereferenced), 16 bytes apart as objects are.
std::vector<const AcDbObject*> spacedAddresses(std::size_t count) {
  static std::vector<std::byte> storage;
  storage.assign(count * 16, std::byte{0});
  std::vector<const AcDbObject*> result;
  for (std::size_t i = 0; i < count; ++i) {
    result.push_back(reinterpret_cast<const AcDbObject*>(storage.data() + 16 * i));
  }
  return result;
}

void expectSameAsModel(const OpenObjectSet& set, const std::set<const AcDbObject*>& model,
                       const std::vector<const AcDbObject*>& all, const char* when) {
  ASSERT_EQ(set.size(), model.size()) << when;
  for (const AcDbObject* object : all) ASSERT_EQ(set.contains(object), model.count(object) == 1) << when;
  std::set<const AcDbObject*> walked;
  set.forEach([&](const AcDbObject* object) { walked.insert(object); });
  ASSERT_EQ(walked, model) << when;
}

enum class ClosingOrder { kAsOpened, kReversed, kShuffled };

TEST(OpenObjectSetTest, ManyOpenThenClosedInEachOrder) {
  struct Case {
    const char* name;
    std::size_t count;
    ClosingOrder order;
  };
  const Case cases[] = {
      {"a few, closed as opened", 5, ClosingOrder::kAsOpened},
      {"a few, closed last first", 5, ClosingOrder::kReversed},
      {"thousands, closed as opened", 5000, ClosingOrder::kAsOpened},
      {"thousands, closed last first", 5000, ClosingOrder::kReversed},
      {"thousands, closed shuffled", 5000, ClosingOrder::kShuffled},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<const AcDbObject*> all = spacedAddresses(c.count);
    OpenObjectSet set;
    std::set<const AcDbObject*> model;
    for (const AcDbObject* object : all) {
      set.insert(object);
      model.insert(object);
    }
    set.insert(all.front());  // already in: nothing changes
    expectSameAsModel(set, model, all, "all open");
    std::vector<const AcDbObject*> closing = all;
    if (c.order == ClosingOrder::kReversed) std::reverse(closing.begin(), closing.end());
    if (c.order == ClosingOrder::kShuffled) std::shuffle(closing.begin(), closing.end(), std::mt19937(7));
    for (std::size_t i = 0; i < closing.size(); ++i) {
      set.erase(closing[i]);
      model.erase(closing[i]);
      if (i % 499 == 0 || model.size() < 70) expectSameAsModel(set, model, all, "closing");
    }
    set.erase(all.front());  // not in: nothing changes
    expectSameAsModel(set, model, all, "all closed");
  }
}

TEST(OpenObjectSetTest, OpensAndClosesInterleavedAnswerAsASet) {
  const std::vector<const AcDbObject*> all = spacedAddresses(3000);
  OpenObjectSet set;
  std::set<const AcDbObject*> model;
  std::mt19937 random(11);
  // Phases that grow the set and phases that empty it, so that it grows and shrinks again.
  for (int phase = 0; phase < 6; ++phase) {
    const int opensIn100 = phase % 2 == 0 ? 80 : 20;
    for (int step = 0; step < 6000; ++step) {
      const AcDbObject* object = all[random() % all.size()];
      if (static_cast<int>(random() % 100) < opensIn100) {
        set.insert(object);
        model.insert(object);
      } else {
        set.erase(object);
        model.erase(object);
      }
    }
    expectSameAsModel(set, model, all, phase % 2 == 0 ? "after growing" : "after shrinking");
  }
}

}  // namespace
