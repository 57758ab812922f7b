// An object's extended data: xData and setXData, and the extended data part of its filing.
#include <utility>

#include "db/AcDbDatabase.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbObject.h"
#include "db/AcDbRegAppTable.h"
#include "db/detail/AcDbHostAccess.h"
#include "db/detail/XData.h"

using cadhost::db::detail::XData;
using cadhost::db::detail::XDataApplication;

namespace {

// The drawing whose applications and handles a chain names.
AcDbDatabase* drawingOf(const AcDbObject* object) {
  return object->database() != nullptr ? object->database() : acdbHostApplicationServices()->workingDatabase();
}

}  // namespace

resbuf* AcDbObject::xData(const ACHAR* regappName) const {
  assertReadEnabled();
  if (xdata_ == nullptr) return nullptr;
  std::vector<const XDataApplication*> applications;
  if (regappName == nullptr) {
    for (const XDataApplication& app : xdata_->applications()) applications.push_back(&app);
  } else if (const XDataApplication* app = xdata_->find(regappName)) {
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
  if (xdata_ == nullptr) xdata_ = std::make_unique<XData>();
  xdata_->apply(std::move(changes));
  if (xdata_->empty()) xdata_.reset();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbHostAccess::dwgOutXData(const AcDbObject* object, AcDbDwgFiler* filer) {
  return cadhost::db::detail::dwgOutXData(object->xdata_.get(), filer);
}

Acad::ErrorStatus AcDbHostAccess::dwgInXData(AcDbObject* object, AcDbDwgFiler* filer) {
  std::vector<XDataApplication> applications;
  if (const Acad::ErrorStatus es = cadhost::db::detail::dwgInXData(filer, applications); es != Acad::eOk) return es;
  if (applications.empty()) {
    object->xdata_.reset();
    return Acad::eOk;
  }
  if (filer->filerType() == AcDb::kIdXlateFiler && object->database() != nullptr) {
    for (const XDataApplication& app : applications) {
      cadhost::db::registerApplication(object->database(), app.name.c_str());
    }
  }
  if (object->xdata_ == nullptr) object->xdata_ = std::make_unique<XData>();
  object->xdata_->applications() = std::move(applications);
  return Acad::eOk;
}
