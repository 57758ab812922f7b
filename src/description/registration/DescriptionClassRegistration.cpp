// Registration of the description and dimension classes with their shared arguments.
#include "description/registration/DescriptionClassRegistration.h"

#include <cwctype>
#include <string>

#include "common/base/ClassRegistration.h"

namespace rebar::description {

namespace {
std::wstring upperCase(const ACHAR* name) {
  std::wstring text(name);
  // Each character is mapped on its own under the current C locale, so MoRcBarCut gives
  // MORCBARCUT.
  for (wchar_t& c : text) c = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c)));
  return text;
}
}  // namespace

void RegisterConcreteClass(AcRxClass*& descriptor, const ACHAR* name, const ACHAR* parentName,
                           int maintenanceVersion, AcRxPseudoConstructor constructor) {
  RegisterClassOnce(descriptor, name, [&] {
    // The string is local to the callback and must outlive the newAcRxClass call that takes its
    // c_str().
    const std::wstring dxfName = upperCase(name);
    return newAcRxClass(name, parentName, kClassDwgVersion, maintenanceVersion, kClassProxyFlags,
                        constructor, dxfName.c_str(), name);
  });
}

void RegisterAbstractClass(AcRxClass*& descriptor, const ACHAR* name, const ACHAR* parentName) {
  // With no pseudo-constructor the class can serve as a parent in isKindOf and cast, but its
  // descriptor cannot create objects.
  RegisterClassOnce(descriptor, name, [&] { return newAcRxClass(name, parentName); });
}

}  // namespace rebar::description
