// Regeneration of model space: each entity draws into the recording context (its viewport
// draw only when its world draw answers false), and the record becomes the display list.
#include <exception>
#include <memory>

#include "db/AcDbBlockTable.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbEntity.h"
#include "db/AcDbViewportTable.h"
#include "display/DisplayList.h"
#include "display/detail/DisplayItemsBuilder.h"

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

EntityRegeneration::EntityRegeneration(AcDbDatabase* database, DisplayList& displayList, const RegenOptions& options)
    : database_(database != nullptr ? database : acdbHostApplicationServices()->workingDatabase()),
      recording_(std::make_unique<RecordingDraw>(database_)),
      items_(std::make_unique<detail::DisplayItemsBuilder>(database_, displayList)) {
  recording_->setRegenType(options.regenType);
  recording_->viewport().setCamera(options.cameraLocation, options.cameraTarget, options.cameraUp);
  if (database_ != nullptr) recording_->setViewportObjectId(activeViewport(database_));
}

EntityRegeneration::~EntityRegeneration() = default;

bool EntityRegeneration::draw(AcDbObjectId id, AcDbObjectId requiredOwner) {
  AcDbEntity* entity = nullptr;
  if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk) {
    ++counts_.openFailures;
    return false;
  }
  {
    const EntityCloser closer(entity);
    if (!requiredOwner.isNull() && entity->ownerId() != requiredOwner) return false;
    recording_->beginEntity(entity);
    ++counts_.entities;
    if (!entity->worldDraw(recording_->worldDraw())) {
      ++counts_.viewportDraws;
      entity->viewportDraw(recording_->viewportDraw());
    }
  }
  // After the close, as a whole regeneration builds its list after the last close; the
  // record is emptied for the next entity (its storage is kept).
  items_->append(recording_->primitives());
  recording_->clear();
  return true;
}

DisplayList regenerate(AcDbDatabase* database, const RegenOptions& options, RegenStatistics* statistics) {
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

  EntityRegeneration regeneration(database, displayList, options);
  for (walk->start(); !walk->done(); walk->step()) {
    AcDbObjectId id;
    walk->getEntityId(id);
    regeneration.draw(id);
  }
  if (statistics != nullptr) *statistics = regeneration.statistics();
  return displayList;
}

}  // namespace cadhost::gi
