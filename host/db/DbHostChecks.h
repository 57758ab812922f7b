// What the database lets tests observe and inject: assertions the open state did not allow,
// objects left open, and failures forced onto opens and dictionary iterators.
#pragma once
#include <string>
#include <vector>

#include "base/AcArray.h"
#include "base/AcDbObjectId.h"
#include "db/AcDbCore.h"

class AcDbDatabase;

namespace cadhost::db {

struct Violation {
  enum class Kind {
    kReadNotEnabled,    // assertReadEnabled on an object that is not open
    kWriteNotEnabled,   // assertWriteEnabled without a write open
    kNotifyNotEnabled,  // assertNotifyEnabled without a notify open
    kCloseWhenNotOpen,  // close or cancel of an object that is not open
    kOpenAtDestroy,     // the object was still open when its database was destroyed
  };
  Kind kind;
  std::wstring className;  // empty when the class is not registered
  AcDbHandle handle;
  bool operator==(const Violation&) const = default;
};

// Recorded in order; an assertion never stops the caller.
const std::vector<Violation>& violations();
void clearViolations();

// Objects of the database that are open now (any mode), in handle order.
int openObjectCount(const AcDbDatabase* database);
AcDbObjectIdArray openObjects(const AcDbDatabase* database);

// How many opens (any mode) of the id have succeeded since its object joined the database;
// a test takes the difference around the work it checks (a cache that opens nothing).
int opensAnswered(AcDbObjectId id);

// Closes every object of the database that is open now and was not in `openBefore` (the
// objects a command left open when an exception ended it), each as often as it is open; a
// close whose hook throws ends the open without it. Answers how many opens were ended.
int closeObjectsLeftOpen(const AcDbDatabase* database, const AcDbObjectIdArray& openBefore);

// Every open of the id answers the status (and opens nothing) until cleared.
void injectOpenStatus(AcDbObjectId id, Acad::ErrorStatus status);
void clearInjectedOpenStatuses();
// While set, AcDbDictionary::newIterator answers null.
void setDictionaryIteratorFailure(bool fail);
bool dictionaryIteratorFailure();

// The objects whose write session ended with their graphics marked modified
// (AcDbEntity::recordGraphicsModified), one entry per such session, in order.
const AcDbObjectIdArray& graphicsUpdates();
void clearGraphicsUpdates();

// Clears the violations, the graphics updates and every injected failure.
void resetHostChecks();

}  // namespace cadhost::db
