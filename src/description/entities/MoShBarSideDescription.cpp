// MoShBarSideDescription: registration.
#include "description/entities/MoShBarSideDescription.h"

#include "description/registration/DescriptionClassRegistration.h"

ACRX_DEFINE_MEMBERS(MoShBarSideDescription);

void MoShBarSideDescription::rxInit() {
  rebar::description::RegisterConcreteClass(gpDesc, L"MoShBarSideDescription", L"MoShBarDescription", 2, &MoShBarSideDescription::pseudoConstructor);
}
