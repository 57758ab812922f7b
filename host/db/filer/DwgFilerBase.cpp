// The DWG filer's shared bodies: runtime class, the current filing version, the default
// controller and reference collection (none by default).
#include "db/AcDbDwgFiler.h"
#include "db/filer/AcDbFilerController.h"
#include "rx/detail/PlatformClasses.h"

ACRX_DEFINE_MEMBERS(AcDbDwgFiler);

namespace {
const cadhost::rx::PlatformClassRegistrar kDwgFilerClass({L"AcDbDwgFiler", L"AcRxObject", nullptr, nullptr});
}  // namespace

AcDbFilerController::~AcDbFilerController() = default;

AcDbFilerController& acdbDefaultFilerController() {
  static AcDbFilerController controller;
  return controller;
}

AcDbDwgFiler::~AcDbDwgFiler() = default;

Acad::ErrorStatus AcDbDwgFiler::dwgVersion(AcDb::DwgVersion& version,
                                           AcDb::MaintenanceReleaseVersion& maintenance) const {
  version = AcDb::kDHL_CURRENT;
  maintenance = AcDb::kMReleaseCurrent;
  return Acad::eOk;
}

AcDbFilerController& AcDbDwgFiler::controller() const { return acdbDefaultFilerController(); }

Acad::ErrorStatus AcDbDwgFiler::addReferences(AcDbObjectIdArray&) { return Acad::eOk; }
