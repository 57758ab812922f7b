// All of the drawing interface in one include: enumerations, colours, traits, geometry,
// contexts, viewports, drawables, text styles and primitive data.
#pragma once
#include "gi/AcCmEntityColor.h"
#include "gi/AcGiCommonDraw.h"
#include "gi/AcGiContext.h"
#include "gi/AcGiDrawable.h"
#include "gi/AcGiEnums.h"
#include "gi/AcGiGeometry.h"
#include "gi/AcGiPrimitiveData.h"
#include "gi/AcGiSubEntityTraits.h"
#include "gi/AcGiTextStyle.h"
#include "gi/AcGiViewport.h"
