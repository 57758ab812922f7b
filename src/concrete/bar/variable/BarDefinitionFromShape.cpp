// Definitions from shape data, and the variable-length set member made from it.
#include "concrete/bar/variable/BarDefinitionFromShape.h"

#include <string>

#include "common/units/SettingsAccess.h"
#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/bar/insertion/InsertBarDefinition.h"
#include "concrete/bar/variable/BarVertexCleanup.h"
#include "concrete/bar/variable/VariableBarMaker.h"
#include "concrete/bar/variable/YardKinds.h"
#include "concrete/bar/variants/MoRcBarDefinitionBinder.h"
#include "concrete/bar/variants/MoRcBarDefinitionSpatial.h"
#include "concrete/bar/variants/MoRcBarYardDefinition.h"
#include "ge/AcGeMatrix3d.h"
#include "interfaces/settings/FQDataBar.h"

namespace {

// Keeps the sign out of the key: 7 gives "7", while 0 and -3 both give "0".
std::wstring KeyOf(Adesk::Int32 number) { return number < 1 ? std::wstring(L"0") : std::to_wstring(number); }

// The plain-class definition of the data's kind.
std::unique_ptr<MoRcBarDefinition> MakeOfKind(const BarShapeData& d, const wchar_t* key, Adesk::Int32 rounding,
                                              Adesk::Int32 surplus) {
  // Reads the vertex list as it stands, so the list must be cleaned before this call: dropping an
  // inner vertex can leave exactly two, which changes the side point. The spatial constructor
  // takes no such point.
  const AcGePoint3d point = ShapeSidePoint(d.vertices);
  const AcGeMatrix3d& system = AcGeMatrix3d::kIdentity;
  if (d.kind == shape_kind::kSpatial) {
    return std::make_unique<MoRcBarDefinitionSpatial>(
        &d.vertices, system, d.firstDirection, d.secondDirection, &d.firstEnd, &d.secondEnd, d.firstDirectionValue,
        d.secondDirectionValue, d.diameter, d.steelText, d.totalLengthStep, d.endLengthStep, d.segmentLengthStep, key,
        d.shapeNumber, AcDbObjectId(), d.shapeCode, d.shapeFlag, rounding, surplus, d.name, d.minBendFactorThin,
        d.minBendFactorThick);
  }
  if (d.kind == shape_kind::kBinder) {
    return std::make_unique<MoRcBarDefinitionBinder>(
        &d.vertices, system, point, d.firstDirection, d.secondDirection, &d.firstEnd, &d.secondEnd,
        d.firstDirectionValue, d.secondDirectionValue, d.diameter, d.steelText, d.totalLengthStep, d.endLengthStep,
        d.segmentLengthStep, key, d.shapeNumber, AcDbObjectId(), d.shapeCode, d.shapeFlag, rounding, surplus, d.name,
        d.minBendFactorThin, d.minBendFactorThick);
  }
  return std::make_unique<MoRcBarDefinition>(
      &d.vertices, system, point, d.firstDirection, d.secondDirection, &d.firstEnd, &d.secondEnd,
      d.firstDirectionValue, d.secondDirectionValue, d.diameter, d.steelText, d.totalLengthStep, d.endLengthStep,
      d.segmentLengthStep, key, d.shapeNumber, AcDbObjectId(), d.shapeCode, d.shapeFlag, rounding, surplus, d.name,
      d.minBendFactorThin, d.minBendFactorThick);
}

}  // namespace

void BarEndSettingsFromCurrent(Adesk::Int32& segmentRounding, Adesk::Int32& surplusMode) {
  // Set before the settings are looked up, so the outputs are defined even when no record exists.
  segmentRounding = -1;
  surplusMode = 0;
  const FQDataBar* settings = CurrentDataBar();
  if (settings == nullptr) return;
  // Only -1 and 1 pass through, so a stored 2 becomes 0. In the next line field 13 wins when both
  // flags are set.
  segmentRounding = settings->field12 == -1 || settings->field12 == 1 ? settings->field12 : 0;
  surplusMode = settings->field13 ? 1 : settings->field14 ? 2 : 0;
}

// Settles the rounding and surplus modes, cleans the vertices in the caller's data, builds the
// plain definition and, if asked, derives the yard form from it. The clean-up changes `data`
// itself, so a second call with the same data starts from the shortened list.
std::unique_ptr<MoRcBarDefinition> MakeDefinitionFromShape(BarShapeData& data, Adesk::Int32 number, bool variable,
                                                           bool* cleanedOut) {
  const std::wstring key = KeyOf(number);
  Adesk::Int32 rounding = 0;
  Adesk::Int32 surplus = 0;
  // The settings are read when either mode is absent, then each mode given in the data overrides
  // its own value. With a rounding of 1 and no surplus mode, the rounding stays 1 and the surplus
  // comes from the settings.
  if (!data.segmentRounding || !data.surplusMode) BarEndSettingsFromCurrent(rounding, surplus);
  if (data.segmentRounding) rounding = *data.segmentRounding;
  if (data.surplusMode) surplus = *data.surplusMode;
  // A failed clean-up does not stop the creation here; it is only reported through cleanedOut, and
  // a caller that cannot use fewer than two vertices has to test it.
  const bool cleaned = CleanBarVertices(data.vertices, data.minimumLength);
  if (cleanedOut != nullptr) *cleanedOut = cleaned;

  std::unique_ptr<MoRcBarDefinition> made = MakeOfKind(data, key.c_str(), rounding, surplus);
  // The plain definition is returned directly; otherwise it serves as the source of the yard form
  // and is deleted on return, after that form has been made.
  if (!variable) return made;
  // The yard form of the same kind, from the plain one with every value.
  return std::unique_ptr<MoRcBarDefinition>(MakeYardOfKind(*made, key.c_str()).release());
}

int CreateBarDefinition(BarShapeData& data, Adesk::Int32 number, Adesk::Int32* numberOut, bool variable,
                        int* tooLongAnswer, int* segmentShortAnswer, bool quiet, bool markVariable, bool acceptTaken) {
  std::unique_ptr<MoRcBarDefinition> made = MakeDefinitionFromShape(data, number, variable);
  made->setName(data.name);
  // Independent of `variable`: that flag chooses the class of the definition, this one marks
  // whichever class was made.
  if (markVariable) made->markVariable();
  // Ownership is given up before the insertion because that call may delete the definition or
  // leave it in the drawing, and a smart pointer would then delete it again. For the same reason
  // the outcome is tested before the object id is read below.
  MoRcBarDefinition* definition = made.release();
  const int outcome = InsertBarDefinition(definition, number, numberOut, tooLongAnswer, segmentShortAnswer,
                                          /*ringAnswer=*/nullptr, /*placementOut=*/nullptr, quiet,
                                          /*retryWithoutShapeCode=*/false, acceptTaken);
  // A failed insertion deletes a definition outside the drawing itself; for the other
  // outcomes such a definition stays this function's.
  if (outcome != kInsertionFailed && definition->objectId().isNull()) delete definition;
  return outcome;
}

int CreateVariableBarDefinitions(BarShapeData& data, Adesk::Int32& number, AcDbObjectId& yardId,
                                 AcDbObjectId& baseId, bool makeBase, double factor) {
  bool cleaned = false;
  // Always the plain form, whatever kind the data names, because it is only a pattern for the set.
  std::unique_ptr<MoRcBarDefinition> temporary = MakeDefinitionFromShape(data, 1, /*variable=*/false, &cleaned);
  // Returns before anything is made for the set, so `number` and both ids keep the caller's
  // values.
  if (!cleaned) return variable_bar::kFailed;
  // Replaces the name taken from the data, so the definitions of the set are made from an unnamed
  // pattern.
  temporary->setName(L"");
  return MakeVariableBarDefinitions(*temporary, number, yardId, baseId, makeBase, factor, /*count=*/0);
}
