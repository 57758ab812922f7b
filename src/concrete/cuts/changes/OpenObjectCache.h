// OpenObjectCache: the objects opened for one piece of work that reaches an object along several
// paths (a cut view bringing its cuts up to date, the batch at the end of a command), handed to
// the bar cuts as the second context entry of their update. An object asked for again is handed
// out as it is held, its open upgraded when write is asked of a read or notify open; an entity on
// a locked layer is opened with its layer unlocked for as long as it stays open. Every open
// answers how it reached the object, and the close given that answer undoes exactly that open, so
// that opens and closes pair up: only the outermost close closes the object and relocks its
// layer. Whatever is still open when the cache goes, or at closeAll, is closed in first-open order.
#pragma once
#include <vector>

#include "base/AcDbObjectId.h"
#include "db/AcDbObject.h"

class AcRxClass;
class MoFqEntity;
class MoRcBarCut;
class MoRcBarDefinition;
class MoRcBarReference;
class MoRcEntity;
class MoRcFormworkCut;

// One object the cache holds open. A plain value; two entries are the same when their ids are.
struct OpenObjectEntry {
  AcDbObject* object = nullptr;  // the platform's; closed by the cache
  AcDbObjectId id;
  Adesk::Int32 mode = AcDb::kForRead;  // how the cache holds it now: 0 read, 1 write, 2 notify
  bool openErased = false;             // the erased-objects flag of the first open
  Adesk::Int32 howOpened = 0;          // 1 after the first open; 3, 4 or 5 after an upgrade
  Adesk::Int32 wasWritable = 0;        // from the upgrade from notify, handed back to its downgrade
  Adesk::Int32 lockState = 0;          // what CheckLockLayer answered when it unlocked `layerId`
  AcDbObjectId layerId;                // the layer unlocked for the open; null when none was

  bool sameId(const OpenObjectEntry& other) const { return id == other.id; }
};

class OpenObjectCache {
 public:
  // How an open reached its object; close with it undoes that open.
  enum HowOpened : int {
    kFirstOpen = 1,            // opened now (on a locked layer: with its layer unlocked): close closes it
    kReused = 2,               // already held as asked: close does nothing
    kUpgraded = 3,             // a read open upgraded: close downgrades it
    kUpgradedWhileWritten = 4,  // the upgrade found the object open for write elsewhere: close marks it read
    kUpgradedFromNotify = 5,   // a notify open upgraded: close downgrades it to notify
  };

  OpenObjectCache() = default;
  ~OpenObjectCache() { closeAll(); }
  OpenObjectCache(const OpenObjectCache&) = delete;
  OpenObjectCache& operator=(const OpenObjectCache&) = delete;

  // Opens the id as an object of the class (or one derived from it; any object for a null
  // class), in the mode, erased objects too when `openErased` (on the first open). Answers
  // eInvalidInput for an id that is not valid, eNotThatKindOfClass for another class (nothing
  // handed out), eOnLockedLayer when an entity on a locked layer cannot be made writable (its
  // layer locked again), an upgrade answering eWasOpenForWrite as success, else the platform's
  // status. `howOpened` is 0 when nothing was opened.
  Acad::ErrorStatus open(AcDbObject*& object, const AcRxClass* objectClass, AcDbObjectId id, AcDb::OpenMode mode,
                         int& howOpened, bool openErased = false);

  // The same for one class each.
  Acad::ErrorStatus openBarReference(MoRcBarReference*& bar, AcDbObjectId id, AcDb::OpenMode mode, int& howOpened,
                                     bool openErased = false);
  Acad::ErrorStatus openBarCut(MoRcBarCut*& cut, AcDbObjectId id, AcDb::OpenMode mode, int& howOpened,
                               bool openErased = false);
  Acad::ErrorStatus openFormworkCut(MoRcFormworkCut*& cut, AcDbObjectId id, AcDb::OpenMode mode, int& howOpened,
                                    bool openErased = false);
  Acad::ErrorStatus openObject(AcDbObject*& object, AcDbObjectId id, AcDb::OpenMode mode, int& howOpened,
                               bool openErased = false);
  Acad::ErrorStatus openEntity(MoFqEntity*& entity, AcDbObjectId id, AcDb::OpenMode mode, int& howOpened,
                               bool openErased = false);
  Acad::ErrorStatus openBarDefinition(MoRcBarDefinition*& definition, AcDbObjectId id, AcDb::OpenMode mode,
                                      int& howOpened, bool openErased = false);
  // A cut view (the class the cut views registered; eNotThatKindOfClass while none is).
  Acad::ErrorStatus openCutView(MoRcEntity*& view, AcDbObjectId id, AcDb::OpenMode mode, int& howOpened,
                                bool openErased = false);
  // A label whose annotation kind (common/base/CutAnnotation.h) is a bar description, or a bar-row
  // dimension; another object answers eNotThatKindOfClass with its open undone.
  Acad::ErrorStatus openBarDescription(MoFqEntity*& description, AcDbObjectId id, AcDb::OpenMode mode,
                                       int& howOpened, bool openErased = false);
  Acad::ErrorStatus openBarRowDimension(MoFqEntity*& dimension, AcDbObjectId id, AcDb::OpenMode mode,
                                        int& howOpened, bool openErased = false);

  // Undoes the open that answered `howOpened`: 1 closes the object, relocks its layer and
  // forgets it (the close's status); 3 downgrades a write hold to read; 4 marks it read (the
  // object stays writable for whoever holds it so); 5 downgrades it to notify with the kept
  // "was writable" word; 2 and others nothing. eKeyNotFound for an id the cache does not hold.
  Acad::ErrorStatus close(AcDbObjectId id, int howOpened);
  // Closes the object whatever opens are still paired with it (an upgrade from notify given
  // back first), relocks its layer and forgets it; eKeyNotFound for an id the cache does not
  // hold.
  Acad::ErrorStatus closeAndForget(AcDbObjectId id);
  // closeAndForget for every entry, in first-open order; the cache is empty afterwards.
  void closeAll();

  // The entry of the id, or null.
  const OpenObjectEntry* entry(AcDbObjectId id) const;
  // How many objects the cache holds open.
  int openCount() const { return static_cast<int>(entries_.size()); }

 private:
  template <class T>
  Acad::ErrorStatus openAs(T*& typed, const AcRxClass* objectClass, AcDbObjectId id, AcDb::OpenMode mode,
                           int& howOpened, bool openErased);
  Acad::ErrorStatus reuse(OpenObjectEntry& held, AcDb::OpenMode mode, int& howOpened);
  Acad::ErrorStatus openUnlocked(OpenObjectEntry& entry, const AcRxClass* objectClass);
  OpenObjectEntry* find(AcDbObjectId id);
  static Acad::ErrorStatus closeEntry(OpenObjectEntry& entry);

  std::vector<OpenObjectEntry> entries_;
};
