// The view's index of its cuts by bar against the list it follows: random appends, removals and
// emptying, with erasures of listed objects between the checks of dead ids. What the index names
// for the check of dead ids holds every dead listed id whenever it answers, and the cuts listed
// since the last walk are every listing made since, in order.
#include "concrete/cutview/BarCutIndex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "db/AcDbBlockTable.h"
#include "db/AcDbDatabase.h"
#include "db/DbChangeListener.h"
#include "db/entities/AcDbLine.h"

namespace {

TEST(BarCutIndexTest, NamesEveryDeadCutAndEveryCutListedSinceTheLastWalk) {
  AcDbDatabase database;
  std::vector<AcDbObjectId> ids;
  {
    AcDbBlockTableRecord* space = nullptr;
    ASSERT_EQ(acdbOpenObject(space, database.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    for (int i = 0; i < 16; ++i) {
      auto* line = new AcDbLine(AcGePoint3d(i, 0, 0), AcGePoint3d(i, 1, 0));
      AcDbObjectId id;
      ASSERT_EQ(space->appendAcDbEntity(id, line), Acad::eOk);
      line->close();
      ids.push_back(id);
    }
    space->close();
  }
  const auto setErased = [](AcDbObjectId id, bool erased) {
    AcDbEntity* entity = nullptr;
    ASSERT_EQ(acdbOpenObject(entity, id, AcDb::kForWrite, /*openErased=*/true), Acad::eOk);
    entity->erase(erased);
    entity->close();
  };

  std::mt19937 random(65);
  const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  cut_view::BarCutIndex index;
  std::vector<AcDbObjectId> list;
  std::vector<AcDbObjectId> sinceWalk;  // listings since the last walk, in order
  int partialChecks = 0;
  for (int step = 0; step < 2000; ++step) {
    SCOPED_TRACE(step);
    const AcDbObjectId id = ids[static_cast<std::size_t>(pick(static_cast<int>(ids.size())))];
    switch (pick(8)) {
      case 0:
      case 1:
      case 2:  // listed, once at most (as the view lists its cuts)
        if (std::find(list.begin(), list.end(), id) == list.end()) {
          list.push_back(id);
          index.append(id, AcDbObjectId::kNull);
          sinceWalk.push_back(id);
        }
        break;
      case 3:  // taken from the list
        if (const auto at = std::find(list.begin(), list.end(), id); at != list.end()) {
          list.erase(at);
          index.remove(id);
        }
        break;
      case 4:  // erased or brought back, listed or not
        setErased(id, !id.isErased());
        break;
      case 5: {  // the dead ids checked for and dropped, as the view does
        const std::uint64_t serial = cadhost::db::erasureSerial();
        std::vector<AcDbObjectId> dead;
        for (const AcDbObjectId& listed : list) {
          if (listed.isErased()) dead.push_back(listed);
        }
        if (const auto unchecked = index.uncheckedSince(serial)) {
          ++partialChecks;
          for (const AcDbObjectId& each : dead) {
            EXPECT_NE(std::find(unchecked->begin(), unchecked->end(), each), unchecked->end());
          }
        }
        for (const AcDbObjectId& each : dead) {
          list.erase(std::find(list.begin(), list.end(), each));
          index.remove(each);
        }
        index.markChecked(serial);
        break;
      }
      case 6: {  // walked
        EXPECT_EQ(index.listedSinceWalked(), sinceWalk);
        index.markWalked();
        sinceWalk.clear();
        break;
      }
      default:
        if (pick(20) == 0) {  // emptied
          list.clear();
          index.clear();
          sinceWalk.clear();
        }
        break;
    }
    for (const AcDbObjectId& listed : list) EXPECT_TRUE(index.lists(listed));
  }
  EXPECT_GT(partialChecks, 20) << "the checks of dead ids were mostly partial";
}

}  // namespace
