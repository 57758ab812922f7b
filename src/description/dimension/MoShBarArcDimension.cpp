// MoShBarArcDimension: registration.
#include "description/dimension/MoShBarArcDimension.h"

#include "description/registration/DescriptionClassRegistration.h"

// Registers the arc dimension with the ObjectARX runtime as a child of the row dimension, and
// answers both flag queries with 0 whatever the argument.
ACRX_DEFINE_MEMBERS(MoShBarArcDimension);

void MoShBarArcDimension::rxInit() {
  rebar::description::RegisterConcreteClass(gpDesc, L"MoShBarArcDimension", L"MoShBarRowDimension", 3, &MoShBarArcDimension::pseudoConstructor);
}

int MoShBarArcDimension::queryFlag1(int) { return 0; }
int MoShBarArcDimension::queryFlag2(int) { return 0; }
