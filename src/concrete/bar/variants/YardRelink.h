// The link of a variable-length ring or spring to its base definition, which their records do
// not file: after a file is read it comes back from the base definition whose set lists the
// member. Records come in any order, so both sides look: a member read after its base finds
// the base, a base read after its members links them.
#pragma once
#include "base/AcDbObjectId.h"
#include "db/AcDbCore.h"

class AcDbDatabase;
class MoRcBarBaseDefinition;

// Whether a read through a filer of this kind comes from a drawing file (the links are then
// restored; a copy or an undo keeps what it has).
bool IsDrawingFileRead(AcDb::FilerType filerType);

// The base definition filed in the database's "MORC_BAR_DICT" whose set lists the member;
// null when none does (or none can be opened yet).
AcDbObjectId FindListingBase(AcDbDatabase* database, AcDbObjectId memberId);

// Every member the base lists that opens for write and has no base link is linked to it.
void LinkListedMembers(const MoRcBarBaseDefinition& base);
