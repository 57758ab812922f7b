// The index of where a list first holds an id against a walk of the list: random lists of a few
// ids (repeats and null among them) that grow, are emptied, shortened and refilled or lose an
// entry from the middle (the index told); every answer is the walk's.
#include "common/database/FirstPlaceIndex.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <random>
#include <vector>

#include "db/AcDbBlockTable.h"
#include "db/AcDbDatabase.h"
#include "db/entities/AcDbLine.h"

namespace {

std::optional<std::size_t> Walk(const std::vector<AcDbObjectId>& list, AcDbObjectId id) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i] == id) return i;
  }
  return std::nullopt;
}

TEST(FirstPlaceIndexTest, AnswersAsAWalkOfTheListWhateverHappensToIt) {
  AcDbDatabase database;
  std::vector<AcDbObjectId> ids(1);  // the null id first
  {
    AcDbBlockTableRecord* space = nullptr;
    ASSERT_EQ(acdbOpenObject(space, database.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    for (int i = 0; i < 12; ++i) {
      auto* line = new AcDbLine(AcGePoint3d(i, 0, 0), AcGePoint3d(i, 1, 0));
      AcDbObjectId id;
      ASSERT_EQ(space->appendAcDbEntity(id, line), Acad::eOk);
      line->close();
      ids.push_back(id);
    }
    space->close();
  }
  std::mt19937 random(65);
  const auto pick = [&](std::size_t n) { return static_cast<std::size_t>(random() % n); };
  std::vector<AcDbObjectId> list;
  FirstPlaceIndex index;
  const auto keyOf = [&list](std::size_t i) { return list[i]; };
  for (int step = 0; step < 5000; ++step) {
    SCOPED_TRACE(step);
    switch (pick(40)) {
      case 0:  // emptied
        list.clear();
        index.forget();
        break;
      case 1:  // shortened and refilled with other ids
        list.resize(pick(list.size() + 1));
        index.forget();
        for (std::size_t n = pick(4); n > 0; --n) list.push_back(ids[pick(ids.size())]);
        break;
      case 2:  // an entry taken from the middle, told
        if (!list.empty()) {
          list.erase(list.begin() + static_cast<std::ptrdiff_t>(pick(list.size())));
          index.forget();
        }
        break;
      default:
        list.push_back(ids[pick(ids.size())]);
        break;
    }
    const AcDbObjectId asked = ids[pick(ids.size())];
    EXPECT_EQ(index.find(asked, list.size(), keyOf), Walk(list, asked));
  }
}

}  // namespace
