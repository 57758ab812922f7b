// Everything the editor offers to applications, in one include.
#pragma once
#include "ed/AcEdOutput.h"
#include "ed/AcEdSelection.h"
#include "ed/AcEdSystemVariables.h"
#include "ed/AcEdView.h"
#include "ed/commands/AcEdCommand.h"
#include "ed/input/AcEdInput.h"
#include "ed/input/AcEdSelectionSets.h"
#include "ed/jig/AcEdJig.h"
