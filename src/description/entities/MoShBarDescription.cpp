// MoShBarDescription: registration.
#include "description/entities/MoShBarDescription.h"

#include "description/registration/DescriptionClassRegistration.h"

ACRX_DEFINE_MEMBERS(MoShBarDescription);

void MoShBarDescription::rxInit() {
  rebar::description::RegisterConcreteClass(gpDesc, L"MoShBarDescription", L"MoShDescription", 7, &MoShBarDescription::pseudoConstructor);
}
