// The highlight of whole entities: highlight and unhighlight with the null sub-entity path (or
// any path) enter and leave the set tests read, an entity outside a database is refused, and
// the host checks' reset forgets every highlight.
#include "DbTestSupport.h"
#include "db/HighlightedEntities.h"
#include "db/entities/AcDbLine.h"

namespace highlight_test {
namespace {

using HighlightTest = DbTest;

TEST_F(HighlightTest, HighlightAndUnhighlightKeepTheSetOfWholeEntities) {
  const AcDbObjectId first = addEntity(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
  const AcDbObjectId second = addEntity(new AcDbLine(AcGePoint3d(0, 1, 0), AcGePoint3d(1, 1, 0)));
  cadhost::db::clearHighlights();
  AcDbEntity* entity = nullptr;
  ASSERT_EQ(acdbOpenAcDbEntity(entity, second, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(entity->highlight(), Acad::eOk);
  EXPECT_EQ(entity->highlight(kNullSubent, /*highlightAll=*/true), Acad::eOk) << "twice is still one entry";
  entity->close();
  ASSERT_EQ(acdbOpenAcDbEntity(entity, first, AcDb::kForWrite), Acad::eOk);
  EXPECT_EQ(entity->highlight(AcDbFullSubentPath(first, AcDb::kEdgeSubentType, 1)), Acad::eOk)
      << "a sub-entity highlights its entity";
  entity->close();
  ASSERT_EQ(cadhost::db::highlightedEntities().length(), 2);
  EXPECT_EQ(cadhost::db::highlightedEntities()[0], first) << "in id order";

  ASSERT_EQ(acdbOpenAcDbEntity(entity, first, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(entity->unhighlight(), Acad::eOk);
  EXPECT_EQ(entity->unhighlight(), Acad::eOk) << "an entity not highlighted stays so";
  entity->close();
  EXPECT_FALSE(cadhost::db::isHighlighted(first));
  EXPECT_TRUE(cadhost::db::isHighlighted(second));

  cadhost::db::resetHostChecks();
  EXPECT_EQ(cadhost::db::highlightedEntities().length(), 0);
  EXPECT_TRUE(cadhost::db::violations().empty());
}

TEST_F(HighlightTest, AnEntityOutsideADatabaseIsRefused) {
  AcDbLine line(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
  EXPECT_EQ(line.highlight(), Acad::eNotInDatabase);
  EXPECT_EQ(line.unhighlight(), Acad::eNotInDatabase);
  EXPECT_EQ(cadhost::db::highlightedEntities().length(), 0);
}

}  // namespace
}  // namespace highlight_test
