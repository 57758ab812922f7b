// The named view record: its class entry and its DXF section (the view groups are shared
// with the viewport record, the width travels as the aspect in group 41).
#include "db/AcDbViewTableRecord.h"

#include "db/AcDbDxfFiler.h"
#include "db/detail/DxfGroupLoop.h"
#include "rx/detail/PlatformClasses.h"

ACRX_DEFINE_MEMBERS(AcDbViewTableRecord);

namespace {
AcRxObject* constructView() { return new AcDbViewTableRecord(); }
const cadhost::rx::PlatformClassRegistrar kViewRecordClass(
    {L"AcDbViewTableRecord", L"AcDbAbstractViewTableRecord", &constructView, L"VIEW"});
}  // namespace

AcDbViewTableRecord::AcDbViewTableRecord() = default;
AcDbViewTableRecord::~AcDbViewTableRecord() = default;

Acad::ErrorStatus AcDbViewTableRecord::dxfInFields(AcDbDxfFiler* filer) {
  if (const Acad::ErrorStatus es = AcDbSymbolTableRecord::dxfInFields(filer); es != Acad::eOk) return es;
  if (!filer->atSubclassData(L"AcDbViewTableRecord")) return filer->filerStatus();
  double aspect = width() / (height() != 0.0 ? height() : 1.0);
  const Acad::ErrorStatus es = cadhost::db::detail::readDxfSection(filer, [this, &aspect](const resbuf& item) {
    if (item.restype == 2) return dxfInNameGroup(item);
    if (item.restype == 70) return true;
    return dxfInViewGroup(item, aspect);
  });
  setWidth(height() * aspect);
  return es;
}

Acad::ErrorStatus AcDbViewTableRecord::dxfOutFields(AcDbDxfFiler* filer) const {
  if (const Acad::ErrorStatus es = AcDbSymbolTableRecord::dxfOutFields(filer); es != Acad::eOk) return es;
  filer->writeSubclassMarker(L"AcDbViewTableRecord");
  dxfOutName(filer);
  return dxfOutView(filer);
}
