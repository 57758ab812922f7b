// Regeneration of model space: each entity draws into the recording context (its viewport
// draw only when its world draw answers false), and the record becomes the display list.
#include <exception>
#include <memory>

#include "db/AcDbBlockTable.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbEntity.h"
#include "db/AcDbViewportTable.h"
#include "display/DisplayList.h"

namespace cadhost::gi {

namespace {
// Closes the entity when its drawing ends, also when the drawing throws. A close that throws
// goes on to the caller, unless an exception of the drawing is already on its way: the entity
// then stays open, for the command that ends on that exception to close.
struct EntityCloser {
  explicit EntityCloser(AcDbEntity* opened) : entity(opened), exceptions(std::uncaught_exceptions()) {}
  EntityCloser(const EntityCloser&) = delete;
  EntityCloser& operator=(const EntityCloser&) = delete;
  AcDbEntity* entity;
  int exceptions;
  ~EntityCloser() noexcept(false) {
    try {
      entity->close();
    } catch (...) {
      if (std::uncaught_exceptions() == exceptions) throw;
    }
  }
};

// The "*Active" viewport record that the one viewport draw is made for.
AcDbObjectId activeViewport(AcDbDatabase* database) {
  AcDbObjectId id;
  AcDbViewportTable* viewports = nullptr;
  if (database->getViewportTable(viewports, AcDb::kForRead) != Acad::eOk) return id;
  viewports->getAt(L"*Active", id);
  viewports->close();
  return id;
}
}  // namespace

DisplayList regenerate(AcDbDatabase* database, const RegenOptions& options, RegenStatistics* statistics) {
  RegenStatistics counts;
  DisplayList displayList;
  if (database == nullptr) database = acdbHostApplicationServices()->workingDatabase();
  if (database == nullptr) return displayList;

  AcDbBlockTableRecord* modelSpace = nullptr;
  if (acdbOpenObject(modelSpace, database->modelSpaceId(), AcDb::kForRead) != Acad::eOk) return displayList;
  AcDbBlockTableRecordIterator* iterator = nullptr;
  const Acad::ErrorStatus es = modelSpace->newIterator(iterator);
  modelSpace->close();
  if (es != Acad::eOk) return displayList;
  const std::unique_ptr<AcDbBlockTableRecordIterator> walk(iterator);

  RecordingDraw recording(database);
  recording.setRegenType(options.regenType);
  recording.viewport().setCamera(options.cameraLocation, options.cameraTarget, options.cameraUp);
  recording.setViewportObjectId(activeViewport(database));
  for (walk->start(); !walk->done(); walk->step()) {
    AcDbEntity* entity = nullptr;
    if (walk->getEntity(entity, AcDb::kForRead) != Acad::eOk) {
      ++counts.openFailures;
      continue;
    }
    const EntityCloser closer(entity);
    recording.beginEntity(entity);
    ++counts.entities;
    if (!entity->worldDraw(recording.worldDraw())) {
      ++counts.viewportDraws;
      entity->viewportDraw(recording.viewportDraw());
    }
  }
  appendDisplayItems(recording.primitives(), database, displayList);
  if (statistics != nullptr) *statistics = counts;
  return displayList;
}

}  // namespace cadhost::gi
