// Values a reader takes from a file, checked against what their field can hold: the values of
// an enumeration, the limits of a count. A value outside refuses the record: the DWG filer
// gets eFilerError (the stream is damaged; it carries no message), the DXF filer the status
// with a message naming the group and the field, which the drawing reader reports.
#pragma once
#include <algorithm>
#include <initializer_list>

#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"

namespace cadhost::db::detail {

inline bool isOneOf(int value, std::initializer_list<int> values) {
  return std::find(values.begin(), values.end(), value) != values.end();
}
inline bool isWithin(int value, int first, int last) { return value >= first && value <= last; }

// One of the AcDb::LineWeight values.
bool isLineWeight(int value);

// Sets eFilerError on the filer (unless it already holds a failure) and answers its status.
Acad::ErrorStatus refuseDwgValue(AcDbDwgFiler* filer);
// Sets the status with "<field> (group <group>) cannot be <value>" and answers it.
Acad::ErrorStatus refuseDxfValue(AcDbDxfFiler* filer, int group, const ACHAR* field, long long value,
                                 Acad::ErrorStatus status = Acad::eFilerError);

}  // namespace cadhost::db::detail
