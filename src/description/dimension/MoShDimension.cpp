// MoShDimension: registration of the abstract base of the bar-row dimensions.
#include "description/dimension/MoShDimension.h"

#include "description/registration/DescriptionClassRegistration.h"

ACRX_DEFINE_MEMBERS(MoShDimension);

void MoShDimension::rxInit() {
  rebar::description::RegisterAbstractClass(gpDesc, L"MoShDimension", L"MoShEntity");
}

void MoShDimension::stateFlags(bool& first, Adesk::Int32, bool& second) const {
  first = false;
  second = false;
}
