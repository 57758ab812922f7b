// The record steps shared by the drawing readers.
#include "db/file/detail/RecordPipeline.h"

#include "db/AcDbEntity.h"
#include "db/detail/AcDbHostAccess.h"
#include "db/file/AcDbProxyEntity.h"
#include "db/file/AcDbProxyObject.h"
#include "db/file/detail/DrawingFileAccess.h"
#include "rx/AcRxClass.h"

namespace cadhost::db::file::detail {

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

AcDbObject* RecordPipeline::makeProxy(RecordSource& source, const FileClass* fileClass, bool entity,
                                      const RecordPlace& where) {
  ProxyRecord record = source.keptRecord();
  if (fileClass != nullptr) {
    record.className = fileClass->className;
    record.dxfName = fileClass->dxfName;
    record.appName = fileClass->appName;
    record.proxyFlags = fileClass->proxyFlags;
    entity = entity || fileClass->isEntity;
  }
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
                                  const FileClass* fileClass, bool entity) {
  using Result = RecordOutcome::Result;
  if (made != nullptr) {
    const RecordOutcome outcome = readObject(made, where, source);
    if (outcome.result != Result::kMakeMeProxy) return outcome;
  }
  AcDbObject* proxy = makeProxy(source, fileClass, entity, where);
  if (proxy == nullptr) return {Result::kHandleTaken};
  return {Result::kProxy, Acad::eOk, proxy};
}

}  // namespace cadhost::db::file::detail
