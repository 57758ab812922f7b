// A small drawing made of the host's own entities, for the picture tests: the outline of a
// 40 x 30 section (four lines and an arc), a wide closed stirrup and a bent bar (polylines),
// four bars (circles) and two labels (texts), on three coloured layers.
#pragma once
#include "db/AcDbDatabase.h"

namespace sample_drawing {

// Layers: "Outline" colour 7, "Bars" red (1), "Labels" green (3).
// Model space, in this order:
//   lines (0,0)-(40,0), (40,0)-(40,30), (40,30)-(0,30), (0,30)-(0,0)      on Outline
//   arc centre (20,30) radius 5 from 0 to pi                               on Outline
//   closed polyline (4,4) (36,4) (36,26) (4,26), constant width 0.5         on Bars
//   open polyline (8,12) (20,12) bulge 1 to (20,18)                        on Bars
//   circles radius 1 at (6,6) (34,6) (34,24) (6,24)                       on Bars
//   text "P1" at (2,32) height 2.5; text "SECTION A-A" at (10,-5) height 3 on Labels
void build(AcDbDatabase& database);

constexpr int kEntityCount = 13;

}  // namespace sample_drawing
