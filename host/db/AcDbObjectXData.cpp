// An object's extended data (xData and setXData, and the extended data part of its filing)
// and its extension dictionary.
//
// - Extended data (xData, setXData): per application, the groups 1000, 1002 ("{"/"}"), 1003, 1004, 1005 (an id in
//   memory, a handle in chains and files), 1010-1013, 1040-1042, 1070, 1071. setXData checks the whole chain first
//   (every 1001 must name an application registered in the object's drawing, else eRegappIdNotFound (115); a bad
//   group, brace or non-finite number eInvalidInput), then replaces each named application's data where it stands
//   (new ones at the end); a 1001 with nothing after it removes that application's data. Names compare without case
//   and come out as the table spells them. No size limit.
#include <utility>

#include "db/AcDbDatabase.h"
#include "db/AcDbDictionary.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbObject.h"
#include "db/AcDbRegAppTable.h"
#include "db/detail/AcDbHostAccess.h"
#include "db/detail/ObjectSideData.h"

using cadhost::db::detail::ObjectSideData;
using cadhost::db::detail::XDataApplication;

namespace {

// The drawing whose applications and handles a chain names.
AcDbDatabase* drawingOf(const AcDbObject* object) {
  return object->database() != nullptr ? object->database() : acdbHostApplicationServices()->workingDatabase();
}

}  // namespace

resbuf* AcDbObject::xData(const ACHAR* regappName) const {
  assertReadEnabled();
  if (side_ == nullptr) return nullptr;
  std::vector<const XDataApplication*> applications;
  if (regappName == nullptr) {
    for (const XDataApplication& app : side_->xdata.applications()) applications.push_back(&app);
  } else if (const XDataApplication* app = side_->xdata.find(regappName)) {
    applications.push_back(app);
  }
  return cadhost::db::detail::xdataChain(applications);
}

Acad::ErrorStatus AcDbObject::setXData(const resbuf* xdata) {
  std::vector<cadhost::db::detail::XDataChange> changes;
  if (const Acad::ErrorStatus es = cadhost::db::detail::xdataChangesFromChain(xdata, drawingOf(this), changes);
      es != Acad::eOk) {
    return es;
  }
  assertWriteEnabled();
  sideData().xdata.apply(std::move(changes));
  dropSideDataIfEmpty();
  return Acad::eOk;
}

AcDbObjectId AcDbObject::extensionDictionary() const {
  assertReadEnabled();
  return side_ != nullptr ? side_->extensionDictionary : AcDbObjectId();
}

Acad::ErrorStatus AcDbObject::createExtensionDictionary() {
  if (!extensionDictionary().isNull()) return Acad::eOk;
  if (database() == nullptr) return Acad::eNoDatabase;
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  auto* dictionary = new AcDbDictionary();
  AcDbObjectId id;
  if (const Acad::ErrorStatus es = database()->addAcDbObject(id, dictionary); es != Acad::eOk) {
    delete dictionary;
    return es;
  }
  dictionary->setOwnerId(objectId());
  dictionary->close();
  assertWriteEnabled();
  sideData().extensionDictionary = id;
  return Acad::eOk;
}

ObjectSideData& AcDbObject::sideData() {
  if (side_ == nullptr) side_ = std::make_unique<ObjectSideData>();
  return *side_;
}

void AcDbObject::dropSideDataIfEmpty() {
  if (side_ != nullptr && side_->empty()) side_.reset();
}

void AcDbObject::setXDataApplications(std::vector<XDataApplication>&& applications) {
  if (applications.empty() && side_ == nullptr) return;
  sideData().xdata.applications() = std::move(applications);
  dropSideDataIfEmpty();
}

Acad::ErrorStatus AcDbHostAccess::dwgOutXData(const AcDbObject* object, AcDbDwgFiler* filer) {
  return cadhost::db::detail::dwgOutXData(object->side_ != nullptr ? &object->side_->xdata : nullptr, filer);
}

Acad::ErrorStatus AcDbHostAccess::dwgInXData(AcDbObject* object, AcDbDwgFiler* filer) {
  std::vector<XDataApplication> applications;
  if (const Acad::ErrorStatus es = cadhost::db::detail::dwgInXData(filer, applications); es != Acad::eOk) return es;
  if (applications.empty()) {
    object->setXDataApplications({});
    return Acad::eOk;
  }
  if (filer->filerType() == AcDb::kIdXlateFiler && object->database() != nullptr) {
    for (const XDataApplication& app : applications) {
      cadhost::db::registerApplication(object->database(), app.name.c_str());
    }
  }
  object->setXDataApplications(std::move(applications));
  return Acad::eOk;
}
