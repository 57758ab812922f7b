// Copies of single entities (clone, transformed copy), the refusal of a class's create() that
// reaches their failure, and the audit information an audit fills.
#include <gtest/gtest.h>

#include <memory>

#include "db/AcDbAuditInfo.h"
#include "db/entities/AcDbLine.h"
#include "ge/AcGeMatrix3d.h"
#include "rx/AcRxClass.h"
#include "rx/CreateRefusal.h"

namespace {

// Checks copies of a line that is in no database, and the counters and messages of the audit
// information. Each copy test starts from sampleLine(), whose colour and linetype scale are set so
// that a copy losing its fields would be noticed.
std::unique_ptr<AcDbLine> sampleLine() {
  auto line = std::make_unique<AcDbLine>(AcGePoint3d(1, 2, 3), AcGePoint3d(4, 6, 3));
  line->setColorIndex(5);
  line->setLinetypeScale(2.5);
  return line;
}

TEST(EntityCopies, CloneIsANewObjectOfTheClassWithTheSameFields) {
  const auto line = sampleLine();
  // clone() hands over a new object typed as AcRxObject, so the caller has to own it and cast it
  // back to the line class.
  std::unique_ptr<AcRxObject> made(line->clone());
  auto* copy = AcDbLine::cast(made.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, line.get());
  EXPECT_EQ(copy->startPoint(), line->startPoint());
  EXPECT_EQ(copy->endPoint(), line->endPoint());
  EXPECT_EQ(copy->colorIndex(), 5);
  EXPECT_EQ(copy->linetypeScale(), 2.5);
  EXPECT_TRUE(copy->objectId().isNull());
}

TEST(EntityCopies, TransformedCopyLeavesTheSourceAndMovesTheCopy) {
  const auto line = sampleLine();
  AcDbEntity* copy = nullptr;
  ASSERT_EQ(line->getTransformedCopy(AcGeMatrix3d::translation(AcGeVector3d(10, 0, 0)), copy), Acad::eOk);
  // The copy comes out through the reference and belongs to the caller. Its start x is 1 + 10 =
  // 11.
  std::unique_ptr<AcDbEntity> owned(copy);
  auto* moved = AcDbLine::cast(copy);
  ASSERT_NE(moved, nullptr);
  EXPECT_EQ(moved->startPoint(), AcGePoint3d(11, 2, 3));
  EXPECT_EQ(line->startPoint(), AcGePoint3d(1, 2, 3));
}

TEST(EntityCopies, RefusedCreateMakesCloneAndTransformedCopyFail) {
  const auto line = sampleLine();
  {
    // The refusal lasts only as long as this block; the create() after it has to work again.
    cadhost::rx::ScopedCreateRefusal refusal(AcDbLine::desc());
    EXPECT_EQ(AcDbLine::desc()->create(), nullptr);
    EXPECT_EQ(line->clone(), nullptr);
    // Starting from a non-null pointer shows that a failed call clears it.
    AcDbEntity* copy = line.get();
    EXPECT_EQ(line->getTransformedCopy(AcGeMatrix3d(), copy), Acad::eOutOfMemory);
    EXPECT_EQ(copy, nullptr);
  }
  std::unique_ptr<AcRxObject> made(AcDbLine::desc()->create());
  EXPECT_NE(made, nullptr);
}

TEST(AuditInfo, CountsAndKeepsTheMessagesInOrder) {
  AcDbAuditInfo info(/*fixErrors=*/true);
  EXPECT_TRUE(info.fixErrors());
  info.errorsFound(2);
  info.errorsFixed(1);
  info.errorsFound(1);
  info.printError(L"Name", L"0.000", L"is zero", nullptr);
  info.printError(L"Other", L"1", L"check", L"default");
  // The count is 2 + 1 = 3. It comes from errorsFound() alone, as the two printed messages add
  // nothing to it.
  EXPECT_EQ(info.numErrors(), 3);
  EXPECT_EQ(info.numFixes(), 1);
  ASSERT_EQ(info.messages().size(), 2u);
  // The null default value is kept as an empty string.
  EXPECT_EQ(info.messages()[0], (AcDbAuditInfo::Message{L"Name", L"0.000", L"is zero", L""}));
  EXPECT_EQ(info.messages()[1].defaultValue, L"default");
}

}  // namespace
