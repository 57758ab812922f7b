// OpenObjectCache: the objects a cut view opened for one operation, handed to its bar cuts as
// the second context entry of their update. An object asked for twice is opened once: a read
// open is upgraded when write is asked for; an entity on a locked layer is opened for read,
// its layer unlocked and the open upgraded. Each open answers how it opened, and close with
// that answer undoes exactly that (close and relock, downgrade, or nothing). Whatever is still
// open when the cache goes is closed then.
#pragma once
#include <vector>

#include "base/AcDbObjectId.h"
#include "db/AcDbObject.h"

class AcRxClass;
class MoRcBarReference;

class OpenObjectCache {
 public:
  // How an open reached its object.
  enum HowOpened : int {
    kReused = 0,          // already open in the mode asked for: close does nothing
    kOpened = 1,          // opened now: close closes it
    kUpgraded = 2,        // a read open upgraded: close downgrades it
    kOpenedUnlocked = 3,  // opened with its layer unlocked: close closes it and relocks
  };

  OpenObjectCache() = default;
  ~OpenObjectCache();
  OpenObjectCache(const OpenObjectCache&) = delete;
  OpenObjectCache& operator=(const OpenObjectCache&) = delete;

  // Opens the id as an object of the class (or a class derived from it); eNotThatKindOfClass,
  // nothing kept open, for another class. The host's status when the open fails.
  Acad::ErrorStatus open(AcDbObject*& object, const AcRxClass* objectClass, AcDbObjectId id, AcDb::OpenMode mode,
                         int& howOpened, bool openErased);
  // The same for a placed bar (MoRcBarReference or a bar row).
  Acad::ErrorStatus openBarReference(MoRcBarReference*& bar, AcDbObjectId id, AcDb::OpenMode mode, int& howOpened,
                                     bool openErased);
  // Undoes what the open that answered `howOpened` did; eOk, or the close's status.
  Acad::ErrorStatus close(AcDbObjectId id, int howOpened);
  // How many objects the cache holds open.
  int openCount() const { return static_cast<int>(entries_.size()); }

 private:
  struct Entry {
    AcDbObjectId id;
    AcDbObject* object = nullptr;
    AcDbObjectId unlockedLayer;  // null unless the layer was unlocked for the open
    Adesk::Int32 lockState = 0;
  };
  Entry* find(AcDbObjectId id);
  void closeEntry(const Entry& entry);

  std::vector<Entry> entries_;
};
