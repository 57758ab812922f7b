// Registration arguments shared by the description and dimension classes: DWG version 23,
// proxy flags 1 (erase allowed), the upper-case class name as DXF name and the class name as
// application name; abstract classes give only their name and parent.
#pragma once
#include "rx/AcRxClass.h"

namespace rebar::description {

constexpr int kClassDwgVersion = 23;
constexpr int kClassProxyFlags = 1;  // AcDbProxyEntity::kEraseAllowed

// Registers a concrete class by the shared rule (ClassRegistration.h).
void RegisterConcreteClass(AcRxClass*& descriptor, const ACHAR* name, const ACHAR* parentName,
                           int maintenanceVersion, AcRxPseudoConstructor constructor);
// Registers an abstract class by the shared rule.
void RegisterAbstractClass(AcRxClass*& descriptor, const ACHAR* name, const ACHAR* parentName);

}  // namespace rebar::description
