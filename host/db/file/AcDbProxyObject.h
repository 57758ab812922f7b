// A proxy object: a non-graphical record of a drawing file that this host cannot read,
// kept whole (see ProxyRecord) and written back unchanged when the drawing is saved. The
// record's proxy flags decide what may be done with it: erase only with the erase bit.
#pragma once
#include "db/AcDbObject.h"
#include "db/file/ProxyRecord.h"

class AcDbProxyObject : public AcDbObject {
 public:
  ACRX_DECLARE_MEMBERS(AcDbProxyObject);
  AcDbProxyObject();
  ~AcDbProxyObject() override;

  int proxyFlags() const { return record_.proxyFlags; }
  // The class the record belongs to, as the file named it.
  const ACHAR* originalClassName() const { return record_.className.c_str(); }
  const ACHAR* originalDxfName() const { return record_.dxfName.c_str(); }
  const ACHAR* applicationDescription() const { return record_.appName.c_str(); }
  const cadhost::db::file::ProxyRecord& record() const { return record_; }
  // The file readers set the record; it is not changed afterwards.
  void setRecord(cadhost::db::file::ProxyRecord record) { record_ = std::move(record); }

  // The object part, then the kept record (ProxyRecord::dwgOut).
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  // 100 AcDbProxyObject, 90 499, 91 class number, 95 0, 70 form (0 binary, 1 DXF),
  // 93 data size in bits, 310 chunks of the kept data, 94 0.
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

 protected:
  // Refused (eNotApplicable) unless the erase bit is set.
  Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;

 private:
  cadhost::db::file::ProxyRecord record_;
};
