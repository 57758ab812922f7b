// Helpers of the geometry entity tests: the classes registered by their companion, a
// read of the typed values a DWG memory filer logged, and round trips through the filers.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "db/AcDbEntity.h"
#include "db/filer/DwgMemoryFiler.h"
#include "db/filer/DxfMemoryFiler.h"
#include "support/ConcreteDrawing.h"

namespace geometry_test {

class GeometryEntities : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { concrete_test::LoadConcreteApplications(); }
};

// The value a logged item holds in the filer's bytes.
template <class T>
T valueAt(const DwgMemoryFiler& filer, const DwgItem& item) {
  T value{};
  std::memcpy(&value, filer.bytes().data() + item.offset, sizeof value);
  return value;
}

// The last `count` logged items.
inline std::vector<DwgItem> lastItems(const DwgMemoryFiler& filer, std::size_t count) {
  const auto& items = filer.items();
  return std::vector<DwgItem>(items.end() - static_cast<std::ptrdiff_t>(count), items.end());
}

inline std::vector<DwgItemKind> kindsOf(const std::vector<DwgItem>& items) {
  std::vector<DwgItemKind> kinds;
  for (const DwgItem& item : items) kinds.push_back(item.kind);
  return kinds;
}

// Writes the entity's fields and reads them into a fresh entity of the class.
template <class T>
std::unique_ptr<T> dwgRoundTrip(const T& source, Acad::ErrorStatus& status,
                                AcDb::FilerType type = AcDb::kFileFiler) {
  DwgMemoryFiler filer(type);
  source.dwgOutFields(&filer);
  filer.rewind();
  auto copy = std::make_unique<T>();
  status = copy->dwgInFields(&filer);
  return copy;
}

// The bytes of the entity's fields.
template <class T>
std::vector<std::uint8_t> dwgBytes(const T& entity, AcDb::FilerType type = AcDb::kFileFiler) {
  DwgMemoryFiler filer(type);
  entity.dwgOutFields(&filer);
  return filer.bytes();
}

template <class T>
std::unique_ptr<T> dxfRoundTrip(const T& source, Acad::ErrorStatus& status) {
  DxfMemoryFiler filer;
  source.dxfOutFields(&filer);
  filer.rewindFiler();
  auto copy = std::make_unique<T>();
  status = copy->dxfInFields(&filer);
  return copy;
}

// A filer holding the platform entity's groups of a fresh entity, then the given groups.
template <class T>
void fillWithPlatformPart(DxfMemoryFiler& filer) {
  T empty;
  empty.AcDbEntity::dxfOutFields(&filer);
}

// Deletes the entities of an explosion on scope exit.
struct ExplodedEntities {
  AcDbVoidPtrArray entities;
  ~ExplodedEntities() {
    for (void* entity : entities) delete static_cast<AcDbEntity*>(entity);
  }
};

}  // namespace geometry_test
