// A proxy entity: a graphical record of a drawing file that this host cannot read, kept
// whole (see ProxyRecord) and written back unchanged. It keeps its place in its block and
// its common entity properties, draws the proxy graphics saved with the record (replayed,
// ProxyGraphicsPlayer.h; nothing when there are none or they are refused), and honours the
// record's proxy flags: erase only with the erase bit; transforms are refused, since the
// kept data cannot follow them.
#pragma once
#include "db/AcDbEntity.h"
#include "db/file/ProxyRecord.h"

class AcDbProxyEntity : public AcDbEntity {
 public:
  ACRX_DECLARE_MEMBERS(AcDbProxyEntity);
  AcDbProxyEntity();
  ~AcDbProxyEntity() override;

  int proxyFlags() const { return record_.proxyFlags; }
  const ACHAR* originalClassName() const { return record_.className.c_str(); }
  const ACHAR* originalDxfName() const { return record_.dxfName.c_str(); }
  const ACHAR* applicationDescription() const { return record_.appName.c_str(); }
  const cadhost::db::file::ProxyRecord& record() const { return record_; }
  void setRecord(cadhost::db::file::ProxyRecord record) { record_ = std::move(record); }
  // The proxy graphics kept with the record (empty: none).
  const std::vector<std::uint8_t>& proxyGraphics() const { return record_.graphics; }
  void setProxyGraphics(std::vector<std::uint8_t> graphics) { record_.graphics = std::move(graphics); }

  // The entity part, the kept record (ProxyRecord::dwgOut), then UInt32 length and the bytes
  // of the proxy graphics.
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  // The entity part, then 100 AcDbProxyEntity, 90 498, 91 class number, 92 graphics size in
  // bytes and 310 chunks of them, 95 0, 70 form, 93 data size in bits, 310 chunks of the kept
  // data, 94 0.
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

 protected:
  // Replays the proxy graphics; answers true (nothing to draw per viewport).
  Adesk::Boolean subWorldDraw(AcGiWorldDraw* draw) override;
  Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;
  Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& transform) override;

 private:
  cadhost::db::file::ProxyRecord record_;
};
