// The proxy entity: filing of the kept record, erase permission, refused transforms.
#include "db/file/AcDbProxyEntity.h"

#include "db/AcDbDwgFiler.h"
#include "db/file/detail/ProxyDxf.h"

ACRX_DEFINE_MEMBERS(AcDbProxyEntity);

AcDbProxyEntity::AcDbProxyEntity() = default;
AcDbProxyEntity::~AcDbProxyEntity() = default;

Acad::ErrorStatus AcDbProxyEntity::dwgInFields(AcDbDwgFiler* filer) {
  if (const Acad::ErrorStatus es = AcDbEntity::dwgInFields(filer); es != Acad::eOk) return es;
  record_.dwgIn(filer);
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbProxyEntity::dwgOutFields(AcDbDwgFiler* filer) const {
  if (const Acad::ErrorStatus es = AcDbEntity::dwgOutFields(filer); es != Acad::eOk) return es;
  record_.dwgOut(filer);
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbProxyEntity::dxfInFields(AcDbDxfFiler* filer) {
  if (const Acad::ErrorStatus es = AcDbEntity::dxfInFields(filer); es != Acad::eOk) return es;
  return cadhost::db::file::detail::readProxyDxf(filer, record_, L"AcDbProxyEntity");
}

Acad::ErrorStatus AcDbProxyEntity::dxfOutFields(AcDbDxfFiler* filer) const {
  if (const Acad::ErrorStatus es = AcDbEntity::dxfOutFields(filer); es != Acad::eOk) return es;
  return cadhost::db::file::detail::writeProxyDxf(filer, record_, L"AcDbProxyEntity", 498, /*entity=*/true);
}

Acad::ErrorStatus AcDbProxyEntity::subErase(Adesk::Boolean erasing) {
  if (erasing && (record_.proxyFlags & cadhost::db::file::kProxyEraseAllowed) == 0) return Acad::eNotApplicable;
  return AcDbEntity::subErase(erasing);
}

Acad::ErrorStatus AcDbProxyEntity::subTransformBy(const AcGeMatrix3d&) { return Acad::eNotApplicable; }
