// The steps a drawing reader takes for each record, whatever the form: a new object of the
// record's class (found by name through ClassNames), placed under the record's handle and
// owner, read through the form's filer, a proxy when the class cannot read it, and the check
// that the class read the record to its end. Each step can be called on its own; run() takes
// them in order. The forms differ only in their RecordSource (the filer, the record kept
// whole) and in how their messages name a place (line or offset), which stays with them.
#pragma once
#include <optional>
#include <string>

#include "db/AcDbDatabase.h"
#include "db/file/ProxyRecord.h"

class AcRxClass;

namespace cadhost::db::file::detail {

// A class as a file's class list describes it (DXF CLASSES, the binary form's class list).
struct FileClass {
  std::wstring className, dxfName, appName;
  Adesk::Int32 proxyFlags = 0;
  bool isEntity = false;
};

// Where a record's object goes.
struct RecordPlace {
  Adesk::UInt64 handle = 0;
  // The owner's handle when the record names it apart from its fields (DXF group 330; 0
  // names none). Otherwise the object gets defaultOwner, and a form whose fields hold the
  // owner (the binary form) sets it when the fields are read.
  std::optional<Adesk::UInt64> owner;
  AcDbObjectId defaultOwner;
};

// The form's side of one record.
class RecordSource {
 public:
  // The record's fields into the object through the form's filer, from their start.
  virtual Acad::ErrorStatus readFields(AcDbObject& object) = 0;
  // True when the fields just read were the whole record.
  virtual bool readToEnd() const = 0;
  // The record whole, as a proxy keeps it: its form, and what the record names itself.
  virtual ProxyRecord keptRecord() const = 0;
  // The platform's part into a proxy (an entity's common properties; the binary form's owner)
  // where the record has it in the usual place.
  virtual void readPlatformPart(AcDbObject& proxy, bool entity) = 0;
  // After the class's reader answered a failure: true when the form found the group the
  // class refused and set it aside (the record is then read again by a new object without
  // it). A form that cannot tell answers false.
  virtual bool setAsideRefusedGroup() { return false; }

 protected:
  ~RecordSource() = default;
};

// What became of a record.
struct RecordOutcome {
  enum class Result {
    kRead,           // object: read by its class, open for write
    kProxy,          // object: a proxy keeping the record, open for write
    kMakeMeProxy,    // the class's reader asked for a proxy and none was made (object null)
    kHandleTaken,    // the record's handle is used already
    kReadFailed,     // status: what the class's reader answered
    kNotReadToEnd,   // the class left part of the record unread
  };
  Result result = Result::kRead;
  Acad::ErrorStatus status = Acad::eOk;
  AcDbObject* object = nullptr;  // the caller closes it
};

// A binary record's class, when this host has it loaded (its reader asked for a proxy), is
// described by the class itself: the proxy keeping the record takes the class's DXF name,
// application and proxy flags, whatever a file's class list says (it describes the classes
// that are not loaded). So the proxy carries the same names whichever form it was read from.
// False, the record unchanged, for a record of another form or of a class not loaded.
bool describeByLoadedClass(ProxyRecord& record);

// Whether a proxy is an entity: where a DXF record stands says it (ENTITIES and BLOCKS hold
// entities, OBJECTS objects), so that records of one name in both sections (one CLASSES entry,
// flagged as an entity class if any is one) read back as they were read; the binary form, which
// has no sections, goes by the entry of the file's class list.
enum class ProxyKind { kEntity, kObject, kByClassList };

class RecordPipeline {
 public:
  explicit RecordPipeline(AcDbDatabase& db) : db_(db) {}

  // A new object of the class; null when the class makes no AcDbObject.
  static AcDbObject* create(const AcRxClass& cls);
  // Makes the object resident under the handle, open for write, and gives it its owner (a
  // handle named before its record comes is reserved). False when the handle is taken: the
  // object is deleted.
  bool place(AcDbObject* object, const RecordPlace& where);
  // Reads the placed object through the form's filer and answers its reader's status. On
  // eMakeMeProxy, and on a failure over a group the form set aside, the object is discarded
  // and set to null (its handle is free again); on any other failure it is closed.
  Acad::ErrorStatus read(AcDbObject*& object, RecordSource& source);
  // True when the class read the record to its end; otherwise the object is closed.
  bool check(AcDbObject* object, const RecordSource& source);
  // A proxy keeping the record whole, with what the file's class list says of its class (of
  // the kind given; the names of a loaded class its own,
  // describeByLoadedClass), placed like any object and with its platform part read. Null when
  // the handle is taken.
  AcDbObject* makeProxy(RecordSource& source, const FileClass* fileClass, ProxyKind kind, const RecordPlace& where);

  // Place, read and check in order: kRead, kMakeMeProxy, or a failure. A record whose class
  // refused a group the form set aside is read again, by a new object of the class.
  RecordOutcome readObject(AcDbObject* made, const RecordPlace& where, RecordSource& source);
  // Every step: the object made of the record's class (null when no class makes it: a proxy
  // at once) is placed, read and checked, and a proxy stands in for it when its reader asks.
  RecordOutcome run(AcDbObject* made, const RecordPlace& where, RecordSource& source, const FileClass* fileClass,
                    ProxyKind kind);

 private:
  AcDbDatabase& db_;
};

}  // namespace cadhost::db::file::detail
