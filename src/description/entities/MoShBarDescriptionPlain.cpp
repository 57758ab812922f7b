// MoShBarDescriptionPlain: registration.
#include "description/entities/MoShBarDescriptionPlain.h"

#include "description/registration/DescriptionClassRegistration.h"

ACRX_DEFINE_MEMBERS(MoShBarDescriptionPlain);

void MoShBarDescriptionPlain::rxInit() {
  rebar::description::RegisterConcreteClass(gpDesc, L"MoShBarDescriptionPlain", L"MoShBarDescription", 7, &MoShBarDescriptionPlain::pseudoConstructor);
}
