// The drawing every drawing-file benchmark works on: a model space of lines, circles, texts
// and closed polylines in equal parts, laid out on a grid, so the warm benchmarks and the
// cold comparison measure the same file.
#pragma once
#include <memory>

class AcDbDatabase;

namespace rebar::bench {

// The entity count of the standard drawing.
constexpr int kStandardEntities = 100000;

// A new drawing holding `entities` model-space entities, cycling line, circle, text, closed
// polyline.
std::unique_ptr<AcDbDatabase> buildStandardDrawing(int entities = kStandardEntities);

}  // namespace rebar::bench
