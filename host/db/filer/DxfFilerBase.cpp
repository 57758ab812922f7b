// The DXF filer's shared bodies: runtime class, the error kept with its message, the current
// filing version, and the subclass and embedded-object markers.
#include "db/AcDbDxfFiler.h"

#include <cstdarg>

#include "rx/detail/WideFormat.h"
#include "rx/detail/PlatformClasses.h"

ACRX_DEFINE_MEMBERS(AcDbDxfFiler);

namespace {
const cadhost::rx::PlatformClassRegistrar kDxfFilerClass({L"AcDbDxfFiler", L"AcRxObject", nullptr, nullptr});
}  // namespace

AcDbDxfFiler::~AcDbDxfFiler() = default;

Acad::ErrorStatus AcDbDxfFiler::setError(Acad::ErrorStatus status, const ACHAR* format, ...) {
  va_list args;
  va_start(args, format);
  errorMessage_ = cadhost::rx::formatWide(format, args);
  va_end(args);
  setFilerStatus(status);
  return filerStatus();
}

// Without a status: the message is kept, and a filer that holds no failure yet gets the
// general filer error so that its readers stop.
Acad::ErrorStatus AcDbDxfFiler::setError(const ACHAR* format, ...) {
  va_list args;
  va_start(args, format);
  errorMessage_ = cadhost::rx::formatWide(format, args);
  va_end(args);
  if (filerStatus() == Acad::eOk) setFilerStatus(Acad::eFilerError);
  return filerStatus();
}

const ACHAR* AcDbDxfFiler::errorMessage() const { return errorMessage_.c_str(); }

Acad::ErrorStatus AcDbDxfFiler::dwgVersion(AcDb::DwgVersion& version,
                                           AcDb::MaintenanceReleaseVersion& maintenance) const {
  version = AcDb::kDHL_CURRENT;
  maintenance = AcDb::kMReleaseCurrent;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbDxfFiler::writeSubclassMarker(const ACHAR* className) {
  return writeString(AcDb::kDxfSubclass, className);
}

Acad::ErrorStatus AcDbDxfFiler::writeEmbeddedObjectStart() {
  return writeString(AcDb::kDxfEmbeddedObjectStart, L"Embedded Object");
}
