// WorkingDefinitionGuard: closes the definition a grip or stretch edit opened for write when
// the edit ends, on every path (a dragged copy's private definition stays with the bar).
#pragma once
#include "concrete/bar/placed/MoRcBarReference.h"

class WorkingDefinitionGuard {
 public:
  explicit WorkingDefinitionGuard(MoRcBarReference& bar) : bar_(bar) {}
  ~WorkingDefinitionGuard() { bar_.closeWorkingDefinition(); }
  WorkingDefinitionGuard(const WorkingDefinitionGuard&) = delete;
  WorkingDefinitionGuard& operator=(const WorkingDefinitionGuard&) = delete;

 private:
  MoRcBarReference& bar_;
};
