// The application's exports that switch the dropping of mismatched leaders off and on again:
// the product line's modules call them by name around bulk edits of bars and definitions.
#include "description/support/DescriptionSupport.h"

#define APPLICATION_EXPORT extern "C" __attribute__((visibility("default")))

APPLICATION_EXPORT void SuspendRemoving() { rebar::description::SuspendRemoving(); }

APPLICATION_EXPORT void ResumeRemoving() { rebar::description::ResumeRemoving(); }
