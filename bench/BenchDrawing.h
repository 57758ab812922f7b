// The drawing the file benchmarks save and open: entities in equal parts, cycling line,
// circle, text and closed polyline, laid out on a grid of 1000 columns.
#pragma once
#include <memory>

#include "db/AcDbDatabase.h"

std::unique_ptr<AcDbDatabase> buildBenchDrawing(int entities);
