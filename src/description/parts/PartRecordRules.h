// The entry-point rules of the records a description files inside its own (its text rows and
// its leaders' nodes): no base part and no open checks; the DXF readers read their groups in a
// fixed order, refuse a group of another code with the code expected, and answer eOk over a
// failed filer, whose status stands for them.
#pragma once
#include "common/filing/RecordBase.h"

namespace rebar::description {

inline constexpr rebar::filing::RecordRules kPartRecordRules{
    .checks = rebar::filing::kNoOpenChecks,
    .dxfReading = rebar::filing::DxfReading::kInOrder,
    .inOrder = rebar::filing::kExpectingOrder,
    .dxfAnswer = rebar::filing::DxfAnswer::kFilerFailureStands};

}  // namespace rebar::description
