// The record steps shared by the drawing readers.
//
// - Strict reading. Every record must be read to its last byte (binary) by its class; anything left is a damaged
//   file. In DXF a group its class does not read is kept instead (below). Counts and lengths are checked against
//   what the file holds before anything is sized by them (the LWPOLYLINE count 90 against its vertices, proxy data
//   sizes, binary record lengths and object counts).
//
// - Record pipeline (detail/RecordPipeline.h), the same steps for both forms, each callable on its own: the class
//   for the record's name (ClassNames: the C++ name in the binary form, the DXF name in DXF), a new object of it
//   (create), placed under the record's handle with its owner (place), read through the form's filer (read:
//   dwgInFields / dxfInFields), a proxy keeping the record when there is no class or its reader answers eMakeMeProxy
//   (makeProxy, with what the file's class list says), and the check that the class read the record to its end
//   (check); run takes them in order, readObject without the proxy (table records). A form hands in a RecordSource
//   (its filer, the record kept whole, the platform part of a proxy) and words the failures in its own terms (line
//   or offset); the DXF reader keeps the record's head (handle, owner, reactors, 67) to itself.
#include "db/file/detail/RecordPipeline.h"

#include "db/AcDbEntity.h"
#include "db/detail/AcDbHostAccess.h"
#include "db/file/AcDbProxyEntity.h"
#include "db/file/AcDbProxyObject.h"
#include "db/file/detail/ClassNames.h"
#include "db/file/detail/DrawingFileAccess.h"
#include "rx/AcRxClass.h"

namespace cadhost::db::file::detail {

bool describeByLoadedClass(ProxyRecord& record) {
  if (record.form != ProxyRecord::Form::kBinary) return false;
  const AcRxClass* loaded = ClassNames::byClassName(record.className);
  if (loaded == nullptr) return false;
  record.dxfName = loaded->dxfName();
  record.appName = loaded->appName();
  record.proxyFlags = loaded->proxyFlags();
  return true;
}

AcDbObject* RecordPipeline::create(const AcRxClass& cls) { return static_cast<AcDbObject*>(cls.create()); }

bool RecordPipeline::place(AcDbObject* object, const RecordPlace& where) {
  AcDbObjectId id;
  if (db_.addAcDbObjectAt(id, object, AcDbHandle(where.handle)) != Acad::eOk) {
    delete object;
    return false;
  }
  AcDbObjectId owner = where.defaultOwner;
  if (where.owner && *where.owner != 0) db_.getAcDbObjectId(owner, /*createIfNotFound=*/true, AcDbHandle(*where.owner));
  AcDbHostAccess::setOwner(object, owner);
  return true;
}

Acad::ErrorStatus RecordPipeline::read(AcDbObject*& object, RecordSource& source) {
  const Acad::ErrorStatus es = source.readFields(*object);
  if (es == Acad::eMakeMeProxy || (es != Acad::eOk && source.setAsideRefusedGroup())) {
    AcDbDrawingFileAccess::discardResident(object);
    object = nullptr;
  } else if (es != Acad::eOk) {
    object->close();
  }
  return es;
}

bool RecordPipeline::check(AcDbObject* object, const RecordSource& source) {
  if (source.readToEnd()) return true;
  object->close();
  return false;
}

AcDbObject* RecordPipeline::makeProxy(RecordSource& source, const FileClass* fileClass, ProxyKind kind,
                                      const RecordPlace& where) {
  bool entity = kind == ProxyKind::kEntity;
  ProxyRecord record = source.keptRecord();
  if (fileClass != nullptr) {
    record.className = fileClass->className;
    record.dxfName = fileClass->dxfName;
    record.appName = fileClass->appName;
    record.proxyFlags = fileClass->proxyFlags;
    if (kind == ProxyKind::kByClassList) entity = fileClass->isEntity;
  }
  describeByLoadedClass(record);
  AcDbObject* proxy = nullptr;
  if (entity) {
    auto* p = new AcDbProxyEntity();
    p->setRecord(std::move(record));
    proxy = p;
  } else {
    auto* p = new AcDbProxyObject();
    p->setRecord(std::move(record));
    proxy = p;
  }
  if (!place(proxy, where)) return nullptr;
  source.readPlatformPart(*proxy, entity);
  return proxy;
}

RecordOutcome RecordPipeline::readObject(AcDbObject* made, const RecordPlace& where, RecordSource& source) {
  using Result = RecordOutcome::Result;
  const AcRxClass* cls = made->isA();
  Acad::ErrorStatus es = Acad::eOk;
  while (true) {
    if (!place(made, where)) return {Result::kHandleTaken};
    es = read(made, source);
    if (es == Acad::eOk || es == Acad::eMakeMeProxy || made != nullptr) break;
    made = create(*cls);  // the group the class refused is aside: read again
    if (made == nullptr) return {Result::kReadFailed, es};
  }
  if (es == Acad::eMakeMeProxy) return {Result::kMakeMeProxy, es};
  if (es != Acad::eOk) return {Result::kReadFailed, es};
  if (!check(made, source)) return {Result::kNotReadToEnd};
  return {Result::kRead, Acad::eOk, made};
}

RecordOutcome RecordPipeline::run(AcDbObject* made, const RecordPlace& where, RecordSource& source,
                                  const FileClass* fileClass, ProxyKind kind) {
  using Result = RecordOutcome::Result;
  if (made != nullptr) {
    const RecordOutcome outcome = readObject(made, where, source);
    if (outcome.result != Result::kMakeMeProxy) return outcome;
  }
  AcDbObject* proxy = makeProxy(source, fileClass, kind, where);
  if (proxy == nullptr) return {Result::kHandleTaken};
  return {Result::kProxy, Acad::eOk, proxy};
}

}  // namespace cadhost::db::file::detail
