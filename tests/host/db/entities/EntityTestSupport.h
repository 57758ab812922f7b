// Shared spans of the entity tests: a fixture with a fresh drawing as the working database,
// and round trips of an entity through the DWG and DXF memory filers.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "db/AcDbDatabase.h"
#include "db/DbHostChecks.h"
#include "db/entities/AcDbEntities.h"
#include "db/filer/DwgMemoryFiler.h"
#include "db/filer/DxfMemoryFiler.h"

constexpr double kPi = 3.14159265358979323846;

class EntityTest : public ::testing::Test {
 protected:
  void SetUp() override {
    cadhost::db::resetHostChecks();
    db_ = std::make_unique<AcDbDatabase>();
    acdbHostApplicationServices()->setWorkingDatabase(db_.get());
  }
  void TearDown() override {
    EXPECT_EQ(cadhost::db::openObjectCount(db_.get()), 0) << "an open was not closed";
    db_.reset();
    cadhost::db::resetHostChecks();
  }
  std::unique_ptr<AcDbDatabase> db_;
};

// The entity written whole (class name and fields) and read into a new object made from its
// class descriptor; null when reading fails.
std::unique_ptr<AcDbEntity> dwgCopy(const AcDbEntity& source, AcDbDatabase* database);
// The entity's DXF fields written and read into a new object of its class.
std::unique_ptr<AcDbEntity> dxfCopy(const AcDbEntity& source, AcDbDatabase* database);
// The DWG field bytes and DXF groups, for comparing two entities field by field.
std::vector<std::uint8_t> dwgBytes(const AcDbEntity& entity);
std::vector<DxfPair> dxfPairs(const AcDbEntity& entity);

inline void expectNear(const AcGePoint3d& actual, const AcGePoint3d& expected, double tol = 1e-9) {
  EXPECT_NEAR(actual.x, expected.x, tol);
  EXPECT_NEAR(actual.y, expected.y, tol);
  EXPECT_NEAR(actual.z, expected.z, tol);
}
