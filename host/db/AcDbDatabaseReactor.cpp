// The reactors of each database, kept beside it, and the reports that reach them.
#include "db/AcDbDatabaseReactor.h"

#include <algorithm>
#include <cstddef>
#include <map>
#include <vector>

#include "db/AcDbDatabase.h"

namespace cadhost::db::detail {

// Keeps, for each database, an ordered list of raw reactor pointers in one shared table, and
// passes object and database events to them. The report functions below take the database from the
// object and hand a small callback to report(), which calls the reactors one by one. This count is
// the sum of all list lengths, so adding, removing and destroying a database must each keep it in
// step with the table.
std::size_t databaseReactorCount = 0;

namespace {

// Built on the first call, so a reactor added during another unit's static initialization still
// finds a ready table.
std::map<const AcDbDatabase*, std::vector<AcDbDatabaseReactor*>>& reactorTable() {
  static std::map<const AcDbDatabase*, std::vector<AcDbDatabaseReactor*>> table;
  return table;
}

// A copy: a reactor may add or remove reactors while it hears a report.
std::vector<AcDbDatabaseReactor*> reactorsOf(const AcDbDatabase* database) {
  if (databaseReactorCount == 0 || database == nullptr) return {};
  const auto found = reactorTable().find(database);
  return found != reactorTable().end() ? found->second : std::vector<AcDbDatabaseReactor*>{};
}

// Whether the reactor is still added to the database (one removed by an earlier reactor of
// the same report hears no more).
bool stillAdded(const AcDbDatabase* database, AcDbDatabaseReactor* reactor) {
  // Looked up afresh for each reactor, because a callback may have changed the list or dropped it
  // from the table. Only the pointer is compared, so a reactor that was removed and then deleted
  // is not touched.
  const auto found = reactorTable().find(database);
  return found != reactorTable().end() &&
         std::find(found->second.begin(), found->second.end(), reactor) != found->second.end();
}

template <class Report>
void report(const AcDbDatabase* database, Report tell) {
  // With A, B and C listed, if A removes B and adds D, this report goes on to C only; D hears the
  // next one.
  for (AcDbDatabaseReactor* reactor : reactorsOf(database)) {
    if (stillAdded(database, reactor)) tell(*reactor);
  }
}

}  // namespace

void reportAppended(const AcDbObject* object) {
  if (databaseReactorCount == 0) return;
  const AcDbDatabase* database = object->database();
  report(database, [&](AcDbDatabaseReactor& reactor) { reactor.objectAppended(database, object); });
}

void reportModified(const AcDbObject* object) {
  if (databaseReactorCount == 0) return;
  const AcDbDatabase* database = object->database();
  report(database, [&](AcDbDatabaseReactor& reactor) { reactor.objectModified(database, object); });
}

void reportErased(const AcDbObject* object, bool erased) {
  if (databaseReactorCount == 0) return;
  const AcDbDatabase* database = object->database();
  report(database, [&](AcDbDatabaseReactor& reactor) {
    reactor.objectErased(database, object, erased ? Adesk::kTrue : Adesk::kFalse);
  });
}

void reportDatabaseDestroyed(AcDbDatabase* database) {
  if (databaseReactorCount == 0) return;
  report(database, [&](AcDbDatabaseReactor& reactor) { reactor.databaseToBeDestroyed(database); });
  // Searched only after the callbacks, since reactors may remove themselves there and the last one
  // out takes the table entry with it.
  const auto found = reactorTable().find(database);
  if (found == reactorTable().end()) return;
  // Takes off those still listed: with a count of 5 and 3 left here, 2 remain for other databases.
  databaseReactorCount -= found->second.size();
  reactorTable().erase(found);
}

}  // namespace cadhost::db::detail

void acdbAddDatabaseReactor(AcDbDatabase* database, AcDbDatabaseReactor* reactor) {
  if (database == nullptr || reactor == nullptr) return;
  std::vector<AcDbDatabaseReactor*>& reactors = cadhost::db::detail::reactorTable()[database];
  // A list just created by the lookup above is empty, so this return never leaves an empty list
  // behind.
  if (std::find(reactors.begin(), reactors.end(), reactor) != reactors.end()) return;
  reactors.push_back(reactor);
  ++cadhost::db::detail::databaseReactorCount;
}

void acdbRemoveDatabaseReactor(AcDbDatabase* database, AcDbDatabaseReactor* reactor) {
  auto& table = cadhost::db::detail::reactorTable();
  const auto found = table.find(database);
  if (found == table.end()) return;
  auto& reactors = found->second;
  const auto at = std::find(reactors.begin(), reactors.end(), reactor);
  // Leaving before the decrement keeps a repeated removal from wrapping the unsigned count.
  if (at == reactors.end()) return;
  reactors.erase(at);
  --cadhost::db::detail::databaseReactorCount;
  if (reactors.empty()) table.erase(found);
}
