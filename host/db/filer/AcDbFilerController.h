// The filer controller: the object a filer hands to readers that want to ask about the
// filing in progress. Every filer answers one process-wide default controller unless a
// special filer supplies its own.
#pragma once

class AcDbFilerController {
 public:
  AcDbFilerController() = default;
  AcDbFilerController(const AcDbFilerController&) = delete;
  AcDbFilerController& operator=(const AcDbFilerController&) = delete;
  virtual ~AcDbFilerController();
};

// The controller that filers answer by default; lives as long as the process.
AcDbFilerController& acdbDefaultFilerController();
