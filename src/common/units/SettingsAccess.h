// Free accessors of the product line's current settings: the concrete settings filled into
// or taken from a caller's record, the current records of the settings module by pointer,
// the concrete standard, and the maximal bar length of the concrete-standard module. Each
// looks its procedure up by name on every call, with the module from the module cache.
#pragma once
#include <cstdint>

#include "interfaces/ConcreteModule.h"

class FQDataConcrete;
class FQDataBar;
class FQDataBarDraw;
class FQDataNetDraw;
class FQDataItemingBar;
class FQDataItemingNet;

// The settings module fills `record` with the current concrete settings (getConcreteSettings)
// and its answer is passed back. Module or procedure missing: "Unable to find : %s" with the
// module's file name or the procedure's name, stop icon; the answer is the box's, and the
// record is left as it was.
int LoadConcreteSettings(FQDataConcrete* record);
// The record's values become the current concrete settings (setConcreteSettings); the caller
// still owns the record. Failures as LoadConcreteSettings.
int StoreConcreteSettings(FQDataConcrete* record);

// The code of the current concrete standard; 0 when the module or procedure is missing.
std::int32_t ConcreteStandard();

// The settings module's current records: read them at once, never free them. Null, silently,
// when the module or the procedure is missing.
FQDataBar* CurrentDataBar();
FQDataConcrete* CurrentDataConcrete();
FQDataBarDraw* CurrentDataBarDraw();
FQDataNetDraw* CurrentDataNetDraw();
FQDataItemingBar* CurrentDataItemingBar();
FQDataItemingNet* CurrentDataItemingNet();

// The maximal bar length under the current standard for a diameter in millimetres (callers
// pass the stored diameter times 1000), in stored units; 0 (no limit known), silently, when
// the concrete-standard module or its ReadMaxLength is missing.
double MaxBarLength(double diameterMillimetres);

// The bar length against the current concrete settings, both values in drawing units:
// 0 acceptable, 1 shorter than the greater of the minimal length and the minimal multiple of
// the diameter, 2 longer than the maximal length (this test wins).
int CheckBarLength(double length, double diameter);
