// MoRcBarRowReference: the row exploded into single placed bars, and its stretch.
#include <new>

#include "common/database/DatabaseUtilities.h"
#include "common/database/OpenedObject.h"
#include "concrete/bar/row/MoRcBarRowReference.h"
#include "ed/AcEdOutput.h"

namespace {

constexpr const wchar_t* kSourceFile = L"MoRcBarRowReferenceExplode.cpp";

Acad::ErrorStatus Failed(const wchar_t* step, int bar, Acad::ErrorStatus status) {
  acutPrintf(L"-> Failed (%s): %s of bar %d, status %d.\n", kSourceFile, step, bar, static_cast<int>(status));
  return status;
}

}  // namespace

Acad::ErrorStatus MoRcBarRowReference::subExplode(AcDbVoidPtrArray& entities) const {
  assertReadEnabled();
  auto* self = const_cast<MoRcBarRowReference*>(this);
  const int count = barCount(0);
  for (int i = 0; i < count; ++i) {
    AcGeMatrix3d matrix;
    AcGePoint3d origin;
    AcGeVector3d x, y, z;
    if (const Acad::ErrorStatus status = placementMatrix(i, matrix, &origin, &x, &y, &z); status != Acad::eOk) {
      return Failed(L"the placement", i, status);
    }
    auto* bar = new (std::nothrow) MoRcBarReference(*this, origin, x, y, z);
    if (bar == nullptr) return Failed(L"the making", i, Acad::eOutOfMemory);
    // The owner cut posts the bar to model space and lists it; without the owner the bar goes
    // to model space alone.
    AcDbObjectId barId;
    Acad::ErrorStatus status = self->postToOwner(bar, barId);
    if (bar->objectId().isNull()) {
      status = AppendToCurrentSpace(bar, &barId, L"*Model_Space", /*closeEntity=*/true, /*useOpenRecord=*/false);
      if (status != Acad::eOk) {
        delete bar;
        return Failed(L"the append", i, status);
      }
    }
    barId = bar->objectId();
    entities.append(bar);
    OpenedObject<MoRcBarReference> posted(barId, AcDb::kForWrite);
    if (posted) posted->notifyCutViews(AcDbObjectId::kNull);
  }
  return Acad::eOk;
}
