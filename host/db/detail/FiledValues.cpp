// Refusing values read from a file that their field cannot hold.
#include "db/detail/FiledValues.h"

#include "gi/AcDbLineWeight.h"

namespace cadhost::db::detail {

// Tests a filed number for membership in the lineweight enumeration, and turns a value that a
// reader rejects into a failure status on its DWG or DXF filer.
bool isLineWeight(int value) {
  // Membership, not a range: 26 lies between kLnWt025 and kLnWt030 but is refused.
  return isOneOf(value, {AcDb::kLnWt000, AcDb::kLnWt005, AcDb::kLnWt009, AcDb::kLnWt013, AcDb::kLnWt015,
                         AcDb::kLnWt018, AcDb::kLnWt020, AcDb::kLnWt025, AcDb::kLnWt030, AcDb::kLnWt035,
                         AcDb::kLnWt040, AcDb::kLnWt050, AcDb::kLnWt053, AcDb::kLnWt060, AcDb::kLnWt070,
                         AcDb::kLnWt080, AcDb::kLnWt090, AcDb::kLnWt100, AcDb::kLnWt106, AcDb::kLnWt120,
                         AcDb::kLnWt140, AcDb::kLnWt158, AcDb::kLnWt200, AcDb::kLnWt211, AcDb::kLnWtByLayer,
                         AcDb::kLnWtByBlock, AcDb::kLnWtByLwDefault});
}

Acad::ErrorStatus refuseDwgValue(AcDbDwgFiler* filer) {
  // An earlier failure stays in place, so the caller gets the first cause back.
  if (filer->filerStatus() == Acad::eOk) filer->setFilerStatus(Acad::eFilerError);
  return filer->filerStatus();
}

Acad::ErrorStatus refuseDxfValue(AcDbDxfFiler* filer, int group, const ACHAR* field, long long value,
                                 Acad::ErrorStatus status) {
  // The format is printf-style: each argument's type must match its specifier, as long long does
  // %lld.
  return filer->setError(status, L"\nError: %s (group %d) cannot be %lld", field, group, value);
}

}  // namespace cadhost::db::detail
