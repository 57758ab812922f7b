// The own block of the line and the side description, filed after the bar description's record
// by one list and one set of entry-point rules: the block's header (Int16 23, read and not
// looked at; the Int16 class version, always written as the newest, a newer one kept as a
// proxy), then the class's fields.
// Side and line descriptions: their own blocks are filed in DWG and, under their own subclass
// markers after the bar description's record, in DXF (70 23, 71 version, then the fields in DWG
// order); a DXF record of the bar description's data alone, as other programs write it, reads and
// keeps the block's values, and a DXF line block of version 1 or 2 (which only DWG files hold) is
// kept as a proxy; vectors and lengths read that are not finite are taken as zero, and so are those
// a constructor is given. A line block of a version below 1 is kept as a proxy like a newer one. A
// projection onto a limit or direction of zero length gives nothing (a default side description
// moves freely and keeps zero limits).
#pragma once
#include "common/filing/FieldKinds.h"
#include "common/filing/RecordBase.h"

namespace rebar::description {

// The entry points' rules: the first failed DWG read ends the block; the DXF groups come in a
// fixed order, a group of another code refused with the code expected, a filer's failure
// standing before the walk's. A record without the block's marker (the bar description's data
// alone, as other programs write it) reads, the block keeping its values.
inline constexpr rebar::filing::RecordRules kDescriptionBlockRules{
    .dwgFailure = rebar::filing::DwgFieldReader::OnFailure::kStop,
    .dxfReading = rebar::filing::DxfReading::kInOrder,
    .inOrder = rebar::filing::kExpectingOrder,
    .withoutMarker = rebar::filing::WithoutMarker::kFilerStatus,
    .dxfAnswer = rebar::filing::DxfAnswer::kFilerFailureFirst,
};

// The block's list: its header (DXF 70 and 71), then `fields(version)` with the version read
// (the newest for the writers), which the class's fields may gate on.
template <class Walk, class Fields>
void FileDescriptionBlock(Walk& walk, Adesk::Int16 newest, Fields fields) {
  using namespace rebar::filing;
  Adesk::Int16 classNumber = 23;
  Adesk::Int16 version = newest;
  walk.field(kInt16, classNumber, 70);
  walk.version(kInt16, version, 71, newest, VersionGroups::kEvery, NewerVersion::kKept, WrittenVersion::kNewest);
  fields(version);
}

}  // namespace rebar::description
