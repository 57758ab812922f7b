// What the database refuses to erase: the records a drawing cannot be without or that its
// objects still name. AcDbObject::erase asks before the object's own subErase.
#pragma once
#include "base/AcadErrorStatus.h"

class AcDbObject;

namespace cadhost::db::detail {

// eNotApplicable for a symbol table, the named-object dictionary, a space's block record, and
// a layer that is current, is layer "0" or is the layer of an entity (erased ones too, which
// OOPS and U bring back); eOk for anything else.
Acad::ErrorStatus eraseRefusal(const AcDbObject& object);

}  // namespace cadhost::db::detail
