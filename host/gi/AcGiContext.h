// What a drawing context knows about the drawing it draws for: the database, and whether it
// is plotting. database() is pure; the other queries have the platform's default answers.
#pragma once
#include "rx/AcRxObject.h"

class AcDbDatabase;

class AcGiContext : public AcRxObject {
 public:
  // The database being drawn (the entity's own, or the working database for an entity
  // outside a database).
  virtual AcDbDatabase* database() const = 0;
  // Paper-space output and plot generation: false unless a context says otherwise.
  virtual Adesk::Boolean isPsOut() const { return Adesk::kFalse; }
  virtual Adesk::Boolean isPlotGeneration() const { return Adesk::kFalse; }
  virtual bool isBoundaryClipping() const { return false; }
  // Asks the display not to use its fast move/drag path; no effect by default.
  virtual void disableFastMoveDrag() const {}
  // True while the drawable is drawn nested inside another (block insert, draw()).
  virtual bool isNesting() const { return false; }
};
