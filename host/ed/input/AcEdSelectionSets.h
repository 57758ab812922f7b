// Selection sets: acedSSGet with its modes (implied, window, crossing, polygons, fence, all,
// last, previous, a pick at a point, and the interactive selection read from the input
// queue), filters, a keyword callback, and the named sets with their selection records.
#pragma once
#include "base/AcDbResbuf.h"

// Selects into a new set named by `set` (free it with acedSSFree). RTNORM with at least one
// entity; RTERROR when nothing was selected or the mode is not known; RTCAN on Esc or when
// the input queue runs out; RTREJ while another prompt waits. Modes ("_" prefix optional):
//   null          pt1 null: interactive; pt1 a point: the entity at that point
//   "I" / "I."    the pick-first set           "X"       every entity of the drawing
//   "L"           the last entity drawn         "P"       the previous selection
//   "W" / "C"     window / crossing with corners pt1 and pt2 (ads_point)
//   "WP" / "CP"   window / crossing polygon through the RTPOINT/RT3DPOINT chain pt1
//   "F"           fence along the chain pt1
//   ":S" one pick or window only, ":D" duplicates (a set never holds one twice), ":K" the
//   keyword list is pt1 (else acedInitGet's) and typed keywords go to the keyword callback,
//   ":$" pt1 holds two prompts (const ACHAR* [2]: select, remove); other ":" options ignored.
// The filter (may be null) is a chain of group 0 or RTDXF0 (DXF names, "," lists and "*" wildcards,
// without case), 8 (layer names, likewise), 62 (colour) and -4 "<OR" "OR>" "<AND" "AND>"
// "<NOT" "NOT>"; any other group code answers RTERROR.
int acedSSGet(const ACHAR* mode, const void* pt1, const void* pt2, const resbuf* filter, ads_name set);

int acedSSLength(const ads_name set, Adesk::Int32* length);
// The entity at the index (selection order): RTNORM, RTERROR past the end or for no set.
int acedSSName(const ads_name set, Adesk::Int32 index, ads_name entity);
// How the entity at the index was selected (index -1: every entity, one after the other),
// a new chain the caller frees with acutRelRb. Per entity:
//   RTLB, RTSHORT method (0 none, 1 pick, 2 window/window polygon, 3 crossing/crossing
//   polygon, 4 fence), RTENAME entity, RTSHORT selection marker, then
//   pick:     point entry (after 6 entries: RTLB, RTSHORT 0, ...), RTLE
//   window:   RTSHORT polygon id (-1), RTLE, RTLB, RTSHORT -1, a point entry per corner, RTLE
//   fence:    a point entry per crossing, RTLE
//   none:     RTLE
// A point entry is RTLB, RTSHORT 0, RT3DPOINT point, RT3DPOINT view direction (only in a
// view that is not a plan view), RTLE.
int acedSSNameX(resbuf** description, const ads_name set, Adesk::Int32 index, Adesk::Int32 flags = 0);
int acedSSFree(const ads_name set);
// Adds an entity to a set (a null set makes a new one into result): RTNORM.
int acedSSAdd(const ads_name entity, const ads_name set, ads_name result);
int acedSSDel(const ads_name entity, const ads_name set);
// RTNORM when the entity is in the set, else RTERROR.
int acedSSMemb(const ads_name entity, const ads_name set);

// The keyword callback of ":K" selections: called with the global keyword; its answer (the
// host frees it) may hold RTSTR (shown as the new prompt), RTENAME entities to add, RTPICKS
// sets to add, or RTCAN to cancel the selection. RTNORM.
using AcEdSSGetKwordCallback = resbuf* (*)(const ACHAR* keyword);
int acedSSSetKwordCallbackPtr(AcEdSSGetKwordCallback callback);
int acedSSGetKwordCallbackPtr(AcEdSSGetKwordCallback* callback);
