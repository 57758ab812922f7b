// Round trips of entities through the memory filers.
#include "EntityTestSupport.h"

#include "rx/AcRxClass.h"

// Writes an entity into a memory filer, rewinds it so that reading begins at the first item, and
// fills a new object created from the source's own class. The last two functions stop after
// writing and return the raw fields, without checking the status.
std::unique_ptr<AcDbEntity> dwgCopy(const AcDbEntity& source, AcDbDatabase* database) {
  DwgMemoryFiler filer(AcDb::kCopyFiler, database);
  if (source.dwgOut(&filer) != Acad::eOk) return nullptr;
  filer.rewind();
  std::unique_ptr<AcDbEntity> copy(AcDbEntity::cast(source.isA()->create()));
  if (!copy || copy->dwgIn(&filer) != Acad::eOk) return nullptr;
  return copy;
}

std::unique_ptr<AcDbEntity> dxfCopy(const AcDbEntity& source, AcDbDatabase* database) {
  DxfMemoryFiler filer(AcDb::kFileFiler, database);
  if (source.dxfOutFields(&filer) != Acad::eOk) return nullptr;
  filer.rewindFiler();
  std::unique_ptr<AcDbEntity> copy(AcDbEntity::cast(source.isA()->create()));
  if (!copy || copy->dxfInFields(&filer) != Acad::eOk) return nullptr;
  // A leftover group marks the calling test as failed, but the copy is still returned.
  EXPECT_TRUE(filer.atEOF()) << "every group is read";
  return copy;
}

std::vector<std::uint8_t> dwgBytes(const AcDbEntity& entity) {
  DwgMemoryFiler filer;
  entity.dwgOutFields(&filer);
  return filer.bytes();
}

std::vector<DxfPair> dxfPairs(const AcDbEntity& entity) {
  DxfMemoryFiler filer;
  entity.dxfOutFields(&filer);
  return filer.pairs();
}
