// Host-check records of the database: violations, open objects, injected failures.
//
// - Assertions never stop the caller; a violation is recorded with the class name and handle. An object outside a
//   database is always enabled. assertWriteEnabled marks the object modified and hands it to the undo journal
//   (undo/; skipped while ids are in flux).
#include "db/DbHostChecks.h"
#include "db/HighlightedEntities.h"

#include <algorithm>
#include <map>
#include <vector>

#include "db/AcDbDatabase.h"
#include "db/DbChangeListener.h"
#include "base/detail/AcDbStub.h"
#include "db/detail/AcDbHostAccess.h"
#include "db/detail/HostCheckLog.h"

namespace cadhost::db {
namespace {

struct CheckState {
  std::vector<Violation> violations;
  std::map<AcDbObjectId, Acad::ErrorStatus> injectedOpenStatuses;
  bool dictionaryIteratorFails = false;
  AcDbObjectIdArray graphicsUpdates;
};

CheckState& state() {
  static CheckState* instance = new CheckState();
  return *instance;
}

}  // namespace

const std::vector<Violation>& violations() { return state().violations; }
void clearViolations() { state().violations.clear(); }

AcDbObjectIdArray openObjects(const AcDbDatabase* database) {
  AcDbObjectIdArray result;
  if (database == nullptr) return result;
  std::vector<AcDbObjectId> ids;
  detail::objectsOpenNow().forEach([&](const AcDbObject* object) {
    const AcDbObjectId id = object->objectId();
    if (!id.isNull() && id.database() == database && id.stub()->object() == object) ids.push_back(id);
  });
  std::sort(ids.begin(), ids.end(), [](const AcDbObjectId& a, const AcDbObjectId& b) { return a.handle() < b.handle(); });
  for (const AcDbObjectId& id : ids) result.append(id);
  return result;
}

int openObjectCount(const AcDbDatabase* database) { return openObjects(database).length(); }

int opensAnswered(AcDbObjectId id) {
  return id.stub() != nullptr ? static_cast<int>(id.stub()->opensAnswered()) : 0;
}

int closeObjectsLeftOpen(const AcDbDatabase* database, const AcDbObjectIdArray& openBefore) {
  int closed = 0;
  const AcDbObjectIdArray open = openObjects(database);
  // Latest handles first: objects a command made are closed before the ones it found.
  for (int i = open.length() - 1; i >= 0; --i) {
    if (openBefore.contains(open[i])) continue;
    AcDbObject* object = open[i].stub()->object();
    while (object != nullptr && AcDbHostAccess::isOpen(object)) {
      try {
        object->close();
      } catch (...) {
        if (AcDbHostAccess::isOpen(object)) AcDbHostAccess::endLatestOpenWithoutHooks(object);
      }
      ++closed;
    }
  }
  return closed;
}

// An injected failure changes what an open of the object answers: a cache that read it is told.
void injectOpenStatus(AcDbObjectId id, Acad::ErrorStatus status) {
  state().injectedOpenStatuses[id] = status;
  detail::notifyChanged(id.database(), id);
}
void clearInjectedOpenStatuses() {
  const std::map<AcDbObjectId, Acad::ErrorStatus> cleared = std::move(state().injectedOpenStatuses);
  state().injectedOpenStatuses.clear();
  for (const auto& [id, status] : cleared) detail::notifyChanged(id.database(), id);
}
void setDictionaryIteratorFailure(bool fail) { state().dictionaryIteratorFails = fail; }
bool dictionaryIteratorFailure() { return state().dictionaryIteratorFails; }

const AcDbObjectIdArray& graphicsUpdates() { return state().graphicsUpdates; }
void clearGraphicsUpdates() { state().graphicsUpdates.removeAll(); }

void resetHostChecks() {
  clearViolations();
  clearGraphicsUpdates();
  clearInjectedOpenStatuses();
  setDictionaryIteratorFailure(false);
  clearHighlights();
}

namespace detail {
void recordViolation(Violation violation) { state().violations.push_back(std::move(violation)); }
void recordGraphicsUpdate(AcDbObjectId id) { state().graphicsUpdates.append(id); }
void recordOpenAnswered(AcDbObjectId id) { id.stub()->countOpenAnswered(); }
Acad::ErrorStatus injectedOpenStatus(AcDbObjectId id) {
  auto it = state().injectedOpenStatuses.find(id);
  return it == state().injectedOpenStatuses.end() ? Acad::eOk : it->second;
}
}  // namespace detail

}  // namespace cadhost::db
