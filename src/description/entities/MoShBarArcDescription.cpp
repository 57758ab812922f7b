// MoShBarArcDescription: registration.
#include "description/entities/MoShBarArcDescription.h"

#include "description/registration/DescriptionClassRegistration.h"

ACRX_DEFINE_MEMBERS(MoShBarArcDescription);

void MoShBarArcDescription::rxInit() {
  rebar::description::RegisterConcreteClass(gpDesc, L"MoShBarArcDescription", L"MoShBarDescription", 7, &MoShBarArcDescription::pseudoConstructor);
}
