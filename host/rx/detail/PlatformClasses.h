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

}  // namespace cadhost::rx
