// The proxies' runtime classes in the class dictionary.
#include "db/file/AcDbProxyEntity.h"
#include "db/file/AcDbProxyObject.h"
#include "rx/detail/PlatformClasses.h"

namespace {

using cadhost::rx::PlatformClassRegistrar;

// Gives each class a plain function whose address the table can hold; the new object is the
// caller's to own.
template <typename T>
AcRxObject* construct() {
  return new T();
}

// Each entry's factory must build the class its first name gives.
const PlatformClassRegistrar kFileClasses[] = {
    PlatformClassRegistrar({L"AcDbProxyObject", L"AcDbObject", &construct<AcDbProxyObject>, L"ACAD_PROXY_OBJECT"}),
    PlatformClassRegistrar({L"AcDbProxyEntity", L"AcDbEntity", &construct<AcDbProxyEntity>, L"ACAD_PROXY_ENTITY"}),
};

}  // namespace
