// Making and copying the private entities of an owner.
//
// A name from a block makes an entity only when it is one of the thirteen and its registered class is a kind of
// AcDbEntity, checked before anything is created (OwnerPrivateEntities.h); anything else counts as not registered.
// Grip-offset and block counts go through src/common/filing/FilingLimits.h before anything is sized, and reading
// stops at the first failed read of the outer stream.
#include "concrete/formwork/owner/OwnerPrivateEntities.h"

#include <algorithm>
#include <cwchar>

#include "db/clone/AcDbDeepCloneFiler.h"
#include "rx/AcRxClass.h"

namespace owner_entities {
namespace {

bool isListedName(const wchar_t* className) {
  const std::size_t length = std::wcslen(className);
  return std::any_of(kClassNames.begin(), kClassNames.end(), [&](std::string_view name) {
    return name.size() == length && std::equal(name.begin(), name.end(), className,
                                               [](char a, wchar_t b) { return static_cast<wchar_t>(a) == b; });
  });
}

// An object of the class when it is an entity; null otherwise (nothing is kept).
std::unique_ptr<AcDbEntity> createEntityOf(const AcRxClass* cls) {
  std::unique_ptr<AcRxObject> made(cls->create());
  auto* entity = dynamic_cast<AcDbEntity*>(made.get());
  if (entity == nullptr) return nullptr;
  made.release();
  return std::unique_ptr<AcDbEntity>(entity);
}

}  // namespace

std::unique_ptr<AcDbEntity> CreatePrivateEntity(const wchar_t* className) {
  if (className == nullptr || !isListedName(className)) return nullptr;
  const AcRxClass* cls = acrxFindClass(className);
  if (cls == nullptr || !cls->isDerivedFrom(AcDbEntity::desc())) return nullptr;
  return createEntityOf(cls);
}

std::unique_ptr<AcDbEntity> CopyEntity(const AcDbEntity& source) {
  const AcRxClass* cls = source.isA();
  if (cls == nullptr) return nullptr;
  std::unique_ptr<AcDbEntity> copy = createEntityOf(cls);
  if (copy == nullptr) return nullptr;
  AcDbDeepCloneFiler filer;
  source.dwgOut(&filer);
  filer.seek(0, 0);
  if (copy->dwgIn(&filer) != Acad::eOk) return nullptr;
  return copy;
}

}  // namespace owner_entities
