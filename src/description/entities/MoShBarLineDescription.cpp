// MoShBarLineDescription: registration.
#include "description/entities/MoShBarLineDescription.h"

#include "description/registration/DescriptionClassRegistration.h"

ACRX_DEFINE_MEMBERS(MoShBarLineDescription);

void MoShBarLineDescription::rxInit() {
  rebar::description::RegisterConcreteClass(gpDesc, L"MoShBarLineDescription", L"MoShBarDescription", 3, &MoShBarLineDescription::pseudoConstructor);
}
