// Shared parts of the explode-capture tests: a drawing as the working database with a
// layer and a linetype, and an output list whose entities the fixture frees.
#pragma once
#include <gtest/gtest.h>

#include "base/AcArray.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbEntity.h"
#include "rx/AcRxClass.h"

class ExplodeTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The i-th built entity as the class it must be (null, and a test failure, otherwise).
  template <class T>
  T* built(int i) {
    if (i >= output_.length()) {
      ADD_FAILURE() << "only " << output_.length() << " entities were built";
      return nullptr;
    }
    T* entity = T::cast(static_cast<AcDbEntity*>(output_[i]));
    EXPECT_NE(entity, nullptr) << "entity " << i << " is not a " << T::desc()->name();
    return entity;
  }

  AcDbDatabase database_;
  AcDbObjectId layer_;     // "Bars", red
  AcDbObjectId linetype_;  // "Dashed"
  AcDbVoidPtrArray output_;
};
