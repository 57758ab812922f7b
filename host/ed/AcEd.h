// Everything the editor offers to applications, in one include.
#pragma once
#include "ed/AcEdOutput.h"
#include "ed/AcEdSelection.h"
#include "ed/AcEdSystemVariables.h"
#include "ed/AcEdView.h"
