// The parameter block of the modeless row-description dialog, shared by the dialog library
// (which fills it) and the row-description creator with its jigs (which read it). The dialog
// sets `changed` on every change; the dragging jig applies the choices at its next cursor
// sample and clears it. The block begins with the fields the jigs read, in this order.
#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>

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

// The layout both sides read: the flags first, then the two choices, nothing between them.
static_assert(std::is_standard_layout_v<RowDescParams>);
static_assert(sizeof(bool) == 1 && sizeof(std::int32_t) == 4);
static_assert(offsetof(RowDescParams, changed) == 0);
static_assert(offsetof(RowDescParams, suppressFirstExtLine) == 1);
static_assert(offsetof(RowDescParams, suppressLastExtLine) == 2);
static_assert(offsetof(RowDescParams, layout) == 4);
static_assert(offsetof(RowDescParams, distance) == 8);
static_assert(sizeof(RowDescParams) == 12);
