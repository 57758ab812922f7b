// Bar definitions made from shape data handed in by the product line's drawing commands: the
// data, the definition of the asked kind, and the two creations (by position number through
// the insertion, or as a member of a variable-length set).
#pragma once
#include <memory>
#include <optional>

#include "base/AcDbObjectId.h"
#include "base/AdeskTypes.h"
#include "concrete/bar/BarEnd.h"
#include "concrete/bar/MoRcBarVertexArray.h"
#include "ge/AcGeVector3d.h"

class MoRcBarDefinition;

// The kinds of definition shape data asks for; any other number is a plain definition.
namespace shape_kind {
constexpr int kBinder = 1;
constexpr int kSpatial = 2;
}  // namespace shape_kind

// The shape and the values of a new definition.
struct BarShapeData {
  MoRcBarVertexArray vertices;  // cleaned (CleanBarVertices) when the definition is made
  AcGeVector3d firstDirection;
  AcGeVector3d secondDirection;
  BarEnd firstEnd;
  BarEnd secondEnd;
  double firstDirectionValue = 0.0;
  double secondDirectionValue = 0.0;
  double diameter = 0.0;
  const wchar_t* steelText = nullptr;
  double totalLengthStep = 0.0;
  double endLengthStep = 0.0;
  double segmentLengthStep = 0.0;
  Adesk::Int32 shapeNumber = 0;
  Adesk::Int32 shapeCode = -1;
  Adesk::Boolean shapeFlag = Adesk::kTrue;
  double minBendFactorThin = -1.0;
  double minBendFactorThick = -1.0;
  // A first or last segment not longer than this is dropped.
  double minimumLength = 0.0;
  // The rounding mode and the surplus mode; taken from the current bar settings when absent.
  std::optional<Adesk::Int32> segmentRounding;
  std::optional<Adesk::Int32> surplusMode;
  const wchar_t* name = nullptr;
  int kind = 0;
};

// The two bar-end settings from the current bar settings record: the rounding mode (-1 and 1
// kept, anything else 0) and the surplus mode (1 when its first flag is set, else 2 when its
// second is, else 0); -1 and 0 without a record.
void BarEndSettingsFromCurrent(Adesk::Int32& segmentRounding, Adesk::Int32& surplusMode);

// The definition of the data's kind under the key ("0" for a number below 1), its vertices
// cleaned first (cleanedOut tells whether at least two remained), its point the side point of
// the cleaned list. With variable the kind's yard definition (variable binder, variable
// spatial or plain yard definition). Outside the database; the caller owns it.
std::unique_ptr<MoRcBarDefinition> MakeDefinitionFromShape(BarShapeData& data, Adesk::Int32 number, bool variable,
                                                           bool* cleanedOut = nullptr);

// Creates a definition from shape data and inserts it under `number` (InsertBarDefinition with
// the two answer cells for 20093 and 20094, none for 20095, no placement, without the
// shape-code retry): the definition of the data's kind (its yard form with `variable`), named
// by the data's name, marked variable with markVariable. The insertion's outcome; a definition
// the insertion did not take into the drawing is deleted.
int CreateBarDefinition(BarShapeData& data, Adesk::Int32 number, Adesk::Int32* numberOut, bool variable,
                        int* tooLongAnswer, int* segmentShortAnswer, bool quiet, bool markVariable, bool acceptTaken);

// A variable-length set member from shape data: a temporary definition of the kind under the
// key "1" (plain kinds only, an empty name), then MakeVariableBarDefinitions with count 0; the
// temporary definition is deleted. Its result, or -1 when fewer than two vertices remain
// after the clean-up.
int CreateVariableBarDefinitions(BarShapeData& data, Adesk::Int32& number, AcDbObjectId& yardId,
                                 AcDbObjectId& baseId, bool makeBase, double factor);
