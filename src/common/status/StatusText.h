// Statuses in words, for what a command prints when it ends without doing what it was asked:
// the status's name and what it means, never a bare number.
#pragma once
#include <string>

#include "base/AcadErrorStatus.h"

namespace status {

// "kViewDeclined (20103): the user declined a cut view that shows no formwork cut" for the
// system's statuses (Status.h), "eNullObjectId (16)" for the host's, "status 12345" else.
std::wstring Describe(Acad::ErrorStatus status);

}  // namespace status
