// The layouts other programs need in a drawing: each layout block record (*Model_Space,
// *Paper_Space and the further paper spaces, *Paper_Space0, *Paper_Space1, ...) has a LAYOUT
// record in the ACAD_LAYOUT dictionary of the named-object dictionary, which names the block
// record (group 330 of its AcDbLayout part), and the block record names its LAYOUT back (340).
// A program that finds a paper space without its LAYOUT drops it. The host has no layout
// class: a LAYOUT is kept as a proxy of its DXF record, as one read from another program's
// file is, and the block record's 340 as a group kept for its class; both forms carry them.
#pragma once
#include <string>
#include <vector>

class AcDbDatabase;

namespace cadhost::db::file {
struct ProxyRecord;
}

namespace cadhost::db::file::detail {

// Whether a layout block record lacks its LAYOUT or the link back to it, or a LAYOUT of the
// dictionary names no block record; a drawing without any LAYOUT lacks them only when it has a
// paper space besides *Paper_Space (other programs make the two spaces' own as they read it).
bool layoutsMissing(AcDbDatabase& db);

// Makes what is missing: the ACAD_LAYOUT dictionary, a LAYOUT for each layout block record no
// LAYOUT of the dictionary names ("Model" for the model space, "Layout1" for *Paper_Space,
// else the first free "Layout<N>"; a name is free when no LAYOUT has it and no entry of the
// dictionary is under it), and the block records' 340; a LAYOUT that names no block
// record is set right as below. LAYOUTs that are there stay as they are. New objects take the
// database's next handles. What a save does first.
void addMissingLayouts(AcDbDatabase& db);

// A LAYOUT of the dictionary that names no block record (other programs refuse such a
// drawing) names the first layout block record without a LAYOUT instead, else it is dropped.
// What a read does at its end; what was set right, one line each, for its warnings.
std::vector<std::wstring> setRightLayoutsAstray(AcDbDatabase& db);

// A LAYOUT record kept without a class description (its file's CLASSES lists none) takes the
// one other programs list for it, which the LAYOUTs made here carry: so a drawing reads back
// the same with or without CLASSES. Other records stay as they are.
bool lacksLayoutClass(const ProxyRecord& record);
void describeLayoutClass(ProxyRecord& record);

}  // namespace cadhost::db::file::detail
