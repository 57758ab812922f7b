// The parameter block of the modeless row-description dialog, shared by the dialog library
// (which fills it) and the row-description creator with its jigs (which read it). The dialog
// sets `changed` on every change; the dragging jig applies the choices at its next cursor
// sample and clears it. The block begins with the fields the jigs read, in this order.
#pragma once
#include <cstdint>

struct RowDescParams {
  // Set by the dialog on every change, cleared by the jig that applied the choices.
  bool changed = false;
  // The first and the last extension line are not drawn.
  bool suppressFirstExtLine = false;
  bool suppressLastExtLine = false;
  // Which of the dialog's three layouts: 0 projected on the row's direction, 1 measured along
  // the bars' own axes, 2 as 1 with the bars taken as not uniform.
  std::int32_t layout = 0;
  // Where distances between bars are measured: 0 minimal, 1 middle, 2 maximal.
  std::int32_t distance = 0;
};
