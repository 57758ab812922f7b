// The deep-clone and wblock-clone filers: the memory stream plus the owned-object report.
#include "db/clone/AcDbDeepCloneFiler.h"

#include <algorithm>

#include "rx/detail/PlatformClasses.h"

// Notes ownership ids as the base class streams them, then hands them out one at a time through a
// cursor. Cloning code writes a source into the filer, rewinds, reads the copy from the same bytes
// and then drains the ids to clone what the source owns. Rewinding the stream leaves the cursor
// alone, so the ids can be drained once per filer.
ACRX_DEFINE_MEMBERS(AcDbDeepCloneFiler);
ACRX_DEFINE_MEMBERS(AcDbWblockCloneFiler);

namespace {
const cadhost::rx::PlatformClassRegistrar kDeepCloneFilerClass({L"AcDbDeepCloneFiler", L"AcDbDwgFiler", nullptr, nullptr});
const cadhost::rx::PlatformClassRegistrar kWblockCloneFilerClass(
    {L"AcDbWblockCloneFiler", L"AcDbDeepCloneFiler", nullptr, nullptr});
}  // namespace

AcDbDeepCloneFiler::AcDbDeepCloneFiler() : DwgMemoryFiler(AcDb::kDeepCloneFiler) {}
AcDbDeepCloneFiler::AcDbDeepCloneFiler(AcDb::FilerType type) : DwgMemoryFiler(type) {}
AcDbDeepCloneFiler::~AcDbDeepCloneFiler() = default;

void AcDbDeepCloneFiler::noteOwned(const AcDbObjectId& id) {
  // An object written twice is reported once.
  if (!id.isNull() && std::find(owned_.begin(), owned_.end(), id) == owned_.end()) owned_.push_back(id);
}

Acad::ErrorStatus AcDbDeepCloneFiler::writeHardOwnershipId(const AcDbHardOwnershipId& id) {
  // The base writes first and the id is noted on success, so a failed write adds nothing to the
  // report.
  const Acad::ErrorStatus es = DwgMemoryFiler::writeHardOwnershipId(id);
  if (es == Acad::eOk) noteOwned(id);
  return es;
}

Acad::ErrorStatus AcDbDeepCloneFiler::writeSoftOwnershipId(const AcDbSoftOwnershipId& id) {
  const Acad::ErrorStatus es = DwgMemoryFiler::writeSoftOwnershipId(id);
  if (es == Acad::eOk) noteOwned(id);
  return es;
}

bool AcDbDeepCloneFiler::getNextOwnedObject(AcDbObjectId& id) {
  if (next_ >= owned_.size()) {
    id.setNull();
    return false;
  }
  // With two ids noted, successive calls give the first, the second, then false with a null id.
  id = owned_[next_++];
  return true;
}

bool AcDbDeepCloneFiler::moreOwnedObjects() const { return next_ < owned_.size(); }

AcDbWblockCloneFiler::AcDbWblockCloneFiler() : AcDbDeepCloneFiler(AcDb::kWblockCloneFiler) {}
AcDbWblockCloneFiler::~AcDbWblockCloneFiler() = default;

namespace cadhost::db {
bool readsDrawingFile(const AcDbDwgFiler* filer) {
  if (filer == nullptr) return false;
  if (filer->filerType() == AcDb::kFileFiler) return true;
  // The cast also accepts a wblock clone filer, which derives from this class.
  const auto* stream = dynamic_cast<const AcDbDeepCloneFiler*>(filer);
  return stream != nullptr && stream->readsDrawingFile();
}
}  // namespace cadhost::db
