// MoShBarRowDimension: registration.
#include "description/dimension/MoShBarRowDimension.h"

#include "description/registration/DescriptionClassRegistration.h"

ACRX_DEFINE_MEMBERS(MoShBarRowDimension);

void MoShBarRowDimension::rxInit() {
  rebar::description::RegisterConcreteClass(gpDesc, L"MoShBarRowDimension", L"MoShDimension", 12, &MoShBarRowDimension::pseudoConstructor);
}

int MoShBarRowDimension::queryFlag1(int) { return 1; }
int MoShBarRowDimension::queryFlag2(int) { return 1; }
