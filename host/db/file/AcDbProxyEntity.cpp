// The proxy entity: filing of the kept record and its graphics, their replay, erase
// permission, refused transforms.
#include "db/file/AcDbProxyEntity.h"

#include "db/AcDbDwgFiler.h"
#include "db/file/ProxyGraphicsPlayer.h"
#include "db/file/detail/ProxyDxf.h"
#include "db/file/detail/ProxyDxfHead.h"

ACRX_DEFINE_MEMBERS(AcDbProxyEntity);

AcDbProxyEntity::AcDbProxyEntity() = default;
AcDbProxyEntity::~AcDbProxyEntity() = default;

namespace {

// The bytes left in the filer after its position (0 when it cannot tell).
Adesk::Int64 bytesLeft(AcDbDwgFiler* filer) {
  const Adesk::Int64 here = filer->tell();
  if (filer->seek(0, 2) != Acad::eOk) return 0;
  const Adesk::Int64 left = filer->tell() - here;
  filer->seek(here, 0);
  return left;
}

}  // namespace

Acad::ErrorStatus AcDbProxyEntity::dwgInFields(AcDbDwgFiler* filer) {
  if (const Acad::ErrorStatus es = AcDbEntity::dwgInFields(filer); es != Acad::eOk) return es;
  record_.dwgIn(filer);
  Adesk::UInt32 length = 0;
  filer->readUInt32(&length);
  if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
  // The length is checked against what is left before any memory is sized by it.
  if (static_cast<Adesk::Int64>(length) > bytesLeft(filer)) {
    filer->setFilerStatus(Acad::eFilerError);
    return filer->filerStatus();
  }
  std::vector<std::uint8_t> graphics(length);
  if (filer->readBytes(graphics.data(), length) != Acad::eOk) return filer->filerStatus();
  record_.graphics = std::move(graphics);
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbProxyEntity::dwgOutFields(AcDbDwgFiler* filer) const {
  if (const Acad::ErrorStatus es = AcDbEntity::dwgOutFields(filer); es != Acad::eOk) return es;
  // A record kept as DXF groups names this object's handle and owner in its head (a copy's
  // is its source's).
  const std::optional<cadhost::db::file::ProxyRecord> named = cadhost::db::file::detail::recordNamingItsObject(record_, *this);
  (named ? *named : record_).dwgOut(filer);
  filer->writeUInt32(static_cast<Adesk::UInt32>(record_.graphics.size()));
  filer->writeBytes(record_.graphics.data(), record_.graphics.size());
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

Adesk::Boolean AcDbProxyEntity::subWorldDraw(AcGiWorldDraw* draw) {
  assertReadEnabled();
  if (draw != nullptr) cadhost::db::file::playProxyGraphics(record_.graphics, *draw);
  return Adesk::kTrue;
}

Acad::ErrorStatus AcDbProxyEntity::subErase(Adesk::Boolean erasing) {
  if (erasing && (record_.proxyFlags & cadhost::db::file::kProxyEraseAllowed) == 0) return Acad::eNotApplicable;
  return AcDbEntity::subErase(erasing);
}

Acad::ErrorStatus AcDbProxyEntity::subTransformBy(const AcGeMatrix3d&) { return Acad::eNotApplicable; }
