// AcDbDatabaseReactor: what an application hears of a database's objects while it works: an
// object appended, modified (a write open that changed it ends), erased or unerased, and the
// database about to go. Transient: added to one database (acdbAddDatabaseReactor, the
// platform's AcDbDatabase::addReactor), owned by the application, never filed. The reports reach every reactor in the order they were added.
#pragma once
#include <cstddef>

#include "base/AdeskTypes.h"

class AcDbDatabase;
class AcDbObject;

class AcDbDatabaseReactor {
 public:
  virtual ~AcDbDatabaseReactor() = default;
  // The object was made resident; it is still open for write.
  virtual void objectAppended(const AcDbDatabase* database, const AcDbObject* object) {
    static_cast<void>(database);
    static_cast<void>(object);
  }
  // The last write open of the object ended (closed or downgraded) and it had been changed (an
  // erase included).
  virtual void objectModified(const AcDbDatabase* database, const AcDbObject* object) {
    static_cast<void>(database);
    static_cast<void>(object);
  }
  // The object was erased (`erased` true) or unerased; it is still open for write.
  virtual void objectErased(const AcDbDatabase* database, const AcDbObject* object, Adesk::Boolean erased) {
    static_cast<void>(database);
    static_cast<void>(object);
    static_cast<void>(erased);
  }
  // The database is being destroyed; the reactor is removed from it afterwards.
  virtual void databaseToBeDestroyed(AcDbDatabase* database) { static_cast<void>(database); }
};

// The reactor, owned by the caller, hears the database's reports until it is removed or the
// database goes. Adding it twice adds it once; removing one that was not added does nothing.
void acdbAddDatabaseReactor(AcDbDatabase* database, AcDbDatabaseReactor* reactor);
void acdbRemoveDatabaseReactor(AcDbDatabase* database, AcDbDatabaseReactor* reactor);

namespace cadhost::db::detail {
// How many reactors all databases have: while there are none, a report costs this test.
extern std::size_t databaseReactorCount;
void reportAppended(const AcDbObject* object);
void reportModified(const AcDbObject* object);
void reportErased(const AcDbObject* object, bool erased);
void reportDatabaseDestroyed(AcDbDatabase* database);
}  // namespace cadhost::db::detail
