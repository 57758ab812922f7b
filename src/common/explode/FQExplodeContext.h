// The context of explode capture: the drawing it draws for is the working database; the
// other queries keep the platform's default answers.
#pragma once
#include "gi/AcGiContext.h"

class FQExplodeContext : public AcGiContext {
 public:
  // acdbHostApplicationServices()->workingDatabase() at the time of the call.
  AcDbDatabase* database() const override;
};
