// The proxy object: filing of the kept record and the erase permission.
#include "db/file/AcDbProxyObject.h"

#include "db/AcDbDwgFiler.h"
#include "db/file/detail/ProxyDxf.h"
#include "db/file/detail/ProxyDxfHead.h"

ACRX_DEFINE_MEMBERS(AcDbProxyObject);

AcDbProxyObject::AcDbProxyObject() = default;
AcDbProxyObject::~AcDbProxyObject() = default;

Acad::ErrorStatus AcDbProxyObject::dwgInFields(AcDbDwgFiler* filer) {
  if (const Acad::ErrorStatus es = AcDbObject::dwgInFields(filer); es != Acad::eOk) return es;
  record_.dwgIn(filer);
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbProxyObject::dwgOutFields(AcDbDwgFiler* filer) const {
  if (const Acad::ErrorStatus es = AcDbObject::dwgOutFields(filer); es != Acad::eOk) return es;
  // A record kept as DXF groups names this object's handle and owner in its head (a copy's
  // is its source's).
  const std::optional<cadhost::db::file::ProxyRecord> named = cadhost::db::file::detail::recordNamingItsObject(record_, *this);
  (named ? *named : record_).dwgOut(filer);
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbProxyObject::dxfInFields(AcDbDxfFiler* filer) {
  if (const Acad::ErrorStatus es = AcDbObject::dxfInFields(filer); es != Acad::eOk) return es;
  return cadhost::db::file::detail::readProxyDxf(filer, record_, L"AcDbProxyObject");
}

Acad::ErrorStatus AcDbProxyObject::dxfOutFields(AcDbDxfFiler* filer) const {
  if (const Acad::ErrorStatus es = AcDbObject::dxfOutFields(filer); es != Acad::eOk) return es;
  return cadhost::db::file::detail::writeProxyDxf(filer, record_, L"AcDbProxyObject", 499, /*entity=*/false);
}

Acad::ErrorStatus AcDbProxyObject::subErase(Adesk::Boolean erasing) {
  if (erasing && (record_.proxyFlags & cadhost::db::file::kProxyEraseAllowed) == 0) return Acad::eNotApplicable;
  return AcDbObject::subErase(erasing);
}
