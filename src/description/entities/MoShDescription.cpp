// MoShDescription: registration and the link-protocol answers shared by all descriptions.
#include "description/entities/MoShDescription.h"

#include "description/registration/DescriptionClassRegistration.h"

ACRX_DEFINE_MEMBERS(MoShDescription);

void MoShDescription::rxInit() {
  rebar::description::RegisterAbstractClass(gpDesc, L"MoShDescription", L"MoShEntity");
}

int MoShDescription::queryFlag1(int) { return 1; }
int MoShDescription::queryFlag2(int) { return 1; }
