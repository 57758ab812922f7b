// Helpers of the marker tests: a fresh working drawing with the companion applications loaded,
// the view height that sizes the markers, and a marker drawn through the recording context.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "db/AcDbDatabase.h"
#include "db/AcDbEntity.h"
#include "db/DbHostChecks.h"
#include "display/RecordingDraw.h"
#include "ed/EdHost.h"
#include "ge/AcGePoint3d.h"
#include "support/ConcreteDrawing.h"

namespace markers_test {

class MarkerDrawing : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { concrete_test::LoadConcreteApplications(); }
  void SetUp() override {
    cadhost::db::resetHostChecks();
    savedView_ = cadhost::ed::currentView();
    db_ = std::make_unique<AcDbDatabase>();
    acdbHostApplicationServices()->setWorkingDatabase(db_.get());
  }
  void TearDown() override {
    EXPECT_EQ(cadhost::db::openObjectCount(db_.get()), 0) << "an open was not closed";
    cadhost::db::resetHostChecks();
    cadhost::ed::setCurrentView(savedView_);
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    db_.reset();
  }

  // VIEWSIZE is the current view's height.
  static void setViewSize(double height) {
    cadhost::ed::ViewState view = cadhost::ed::currentView();
    view.height = height;
    cadhost::ed::setCurrentView(view);
  }

  // What the entity draws (world draw, then viewport draw when the world draw declines).
  static std::vector<cadhost::gi::RecordedPrimitive> drawn(AcDbEntity& entity) {
    cadhost::gi::RecordingDraw recording;
    if (!entity.worldDraw(recording.worldDraw())) entity.viewportDraw(recording.viewportDraw());
    return recording.primitives();
  }

  std::unique_ptr<AcDbDatabase> db_;

 private:
  cadhost::ed::ViewState savedView_;
};

using Points = std::vector<AcGePoint3d>;

inline void ExpectPointsNear(const Points& actual, const Points& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(actual[i].x, expected[i].x, 1e-9);
    EXPECT_NEAR(actual[i].y, expected[i].y, 1e-9);
    EXPECT_NEAR(actual[i].z, expected[i].z, 1e-9);
  }
}

}  // namespace markers_test
