// WorkingDatabaseScope: makes a database the working one for a step of the example's build and
// restores the one before when the step ends.
#pragma once
#include "db/AcDbDatabase.h"

namespace example_drawing {

class WorkingDatabaseScope {
 public:
  explicit WorkingDatabaseScope(AcDbDatabase* database)
      : saved_(acdbHostApplicationServices()->workingDatabase()) {
    acdbHostApplicationServices()->setWorkingDatabase(database);
  }
  ~WorkingDatabaseScope() { acdbHostApplicationServices()->setWorkingDatabase(saved_); }
  WorkingDatabaseScope(const WorkingDatabaseScope&) = delete;
  WorkingDatabaseScope& operator=(const WorkingDatabaseScope&) = delete;

 private:
  AcDbDatabase* saved_;
};

}  // namespace example_drawing
