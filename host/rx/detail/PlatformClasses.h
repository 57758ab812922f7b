// The platform's own runtime classes. Each host area declares its classes with a static
// PlatformClassRegistrar; they enter the class dictionary when the system registry is
// built, or at once when it already stands.
#pragma once
#include "rx/AcRxClass.h"

class AcRxDictionary;

namespace cadhost::rx {

struct PlatformClass {
  const ACHAR* name;
  const ACHAR* parentName;
  AcRxPseudoConstructor constructor;
  const ACHAR* dxfName;
};

struct PlatformClassRegistrar {
  explicit PlatformClassRegistrar(const PlatformClass& cls);
};

void registerPlatformClasses(AcRxDictionary& classes);

// True when the class is one of the platform's own: entered by a PlatformClassRegistrar under
// its name with its pseudo-constructor (a class an application registered is not).
bool isPlatformClass(const AcRxClass* cls);

}  // namespace cadhost::rx
