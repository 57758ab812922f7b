// Explode capture's draw context: wiring of its geometry, traits and context.
#include "common/explode/FQExplodeDraw.h"

FQExplodeDraw::FQExplodeDraw(AcDbVoidPtrArray& output) : geometry_(&traits_, &output) {}

double FQExplodeDraw::deviation(const AcGiDeviationType, const AcGePoint3d&) const { return 1.0; }
