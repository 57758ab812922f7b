// Variable-length bars: a plain bar definition turned into a member of a variable-length set
// (a base definition filed under the set's number in "MORC_BAR_DICT", a yard definition per
// length in "MORC_YARD_DICT"), and a reshaped placed bar of such a set moved onto a new member.
#pragma once
#include "base/AcDbObjectId.h"
#include "base/AdeskTypes.h"

class MoRcBarDefinition;

namespace variable_bar {
constexpr int kMade = 1;
constexpr int kFailed = -1;
// The number is held by a definition that is not a base definition of the source's diameter
// and grade.
constexpr int kNumberOfAnotherSet = -2;
}  // namespace variable_bar

// Makes a yard definition of the kind that matches `source` (open; not changed) under the
// next yard number (the key "0" when number is 0; gaps are never reused), links it to a base
// definition and adds it to that set with `count`.
// With makeBase a new base definition is made from the source under `number` (taking the
// factor when FactorRuleApplies): for a number above 0 the base definitions of the source's
// diameter and grade are offered through "SelectQDPosNum" unless `number` is one of them, and
// a chosen other set is used instead (its factor set by the same rule; `number` becomes its
// number); the new base is posted refusing a taken number: taken, the base filed there is
// used when it is one of the source's diameter and grade; an equal set found by the posting is
// used instead (`number` becomes its number). The new base definition is deleted exactly once
// on every path that does not post it. Without makeBase the definition filed under `number`
// is the base. yardId and baseId receive the ids. variable_bar::kMade, kFailed or
// kNumberOfAnotherSet. The yard list's MoRcException 15000/15001 pass to the caller.
int MakeVariableBarDefinitions(MoRcBarDefinition& source, Adesk::Int32& number, AcDbObjectId& yardId,
                               AcDbObjectId& baseId, bool makeBase, double factor, Adesk::Int32 count);

