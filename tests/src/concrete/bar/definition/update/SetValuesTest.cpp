// setValues: the nine verified setters run in their fixed order, first asking (apply false,
// every shape warning asked once, a refusal stops), then applying (apply true). The setters
// are replaced by a recorder that answers scripted statuses, so the two passes show as calls.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "support/ConcreteDrawing.h"
#include "concrete/bar/numbering/ItemNumberList.h"
#include "win/WinHost.h"

namespace {

// A definition whose verified setters only record their call ("diameter/0" for apply false)
// and answer the scripted status (0 when none). A scripted 26 names the definition itself as
// the equal definition found.
class RecordingDefinition : public MoRcBarDefinition {
 public:
  // Both passes write into this one list, so it also shows that asking is finished before applying
  // begins.
  std::vector<std::string> calls;
  // Keyed by the full call text including the suffix, so the same setter can accept when asked and
  // fail when applied. A key that matches no call has no effect and raises no error.
  std::map<std::string, Acad::ErrorStatus> script;

  // Like the other overrides, this one ignores the value it is given and changes nothing in the
  // definition. A test therefore sees which setters ran and in which pass, but not what they were
  // handed.
  Acad::ErrorStatus setVertexBends(AcGeDoubleArray, Adesk::Boolean apply, std::wstring*, AcDbObjectId* id,
                                   AcGeMatrix3d*) override {
    return record("bends", apply, id);
  }
  Acad::ErrorStatus setShapeCode(int, Adesk::Boolean apply, std::wstring*, AcDbObjectId* id, AcGeMatrix3d*) override {
    return record("shapeCode", apply, id);
  }
  Acad::ErrorStatus setEnds(const BarEnd[2], Adesk::Boolean apply, std::wstring*, AcDbObjectId* id,
                            AcGeMatrix3d*) override {
    return record("ends", apply, id);
  }
  Acad::ErrorStatus setDirections(AcGeVector3d*, AcGeVector3d*, double*, double*, Adesk::Boolean apply, std::wstring*,
                                  AcDbObjectId* id, AcGeMatrix3d*) override {
    return record("directions", apply, id);
  }
  Acad::ErrorStatus setFirstText(const wchar_t*, Adesk::Boolean apply, std::wstring*, AcDbObjectId* id,
                                 AcGeMatrix3d*) override {
    return record("firstText", apply, id);
  }
  Acad::ErrorStatus setSecondText(const wchar_t*, Adesk::Boolean apply, std::wstring*, AcDbObjectId* id,
                                  AcGeMatrix3d*) override {
    return record("secondText", apply, id);
  }
  Acad::ErrorStatus setDiameter(double, Adesk::Boolean apply, std::wstring*, AcDbObjectId* id, AcGeMatrix3d*) override {
    return record("diameter", apply, id);
  }
  Acad::ErrorStatus setShapeFlag(Adesk::UInt8, Adesk::Boolean apply, std::wstring*, AcDbObjectId* id,
                                 AcGeMatrix3d*) override {
    return record("shapeFlag", apply, id);
  }
  // Recorded as "steps", not under the method's name; scripts and expected lists have to use that
  // word.
  Acad::ErrorStatus setValueTriple(double*, double*, double*, Adesk::Boolean apply, std::wstring*, AcDbObjectId* id,
                                   AcGeMatrix3d*) override {
    return record("steps", apply, id);
  }

 private:
  // The call is noted before the script is looked up, so a setter that answers a failure still
  // appears in the list.
  Acad::ErrorStatus record(const std::string& name, Adesk::Boolean apply, AcDbObjectId* id) {
    const std::string call = name + (apply ? "/1" : "/0");
    calls.push_back(call);
    const auto found = script.find(call);
    const Acad::ErrorStatus status = found == script.end() ? Acad::eOk : found->second;
    // The id is written for this status only; for others the caller's variable keeps its value.
    if (status == 26 && id != nullptr) *id = objectId();
    return status;
  }
};

class SetValues : public concrete_test::ConcreteDrawing {};

using Calls = std::vector<std::string>;
// Has to stay the same number that record() compares with, or the id of the equal definition would
// not be filled in.
constexpr auto k26 = static_cast<Acad::ErrorStatus>(26);

TEST_F(SetValues, AsksEachWarningOnceThenAppliesAndAnswersTheFirstFailure) {
  struct Case {
    const char* name;
    bool withShapeFlag;  // the diameter is always given
    std::map<std::string, Acad::ErrorStatus> script;
    int answer;  // the answer to the one question expected; 0: none
    Calls calls;
    Acad::ErrorStatus expected;
  };
  // The calls show where each run ends. In the second row the question is answered with yes, so
  // the applying pass follows and its unscripted call succeeds. In the fourth, yes covers the
  // diameter's warning only: the same status from the shape flag is not asked again but ends the
  // run before anything is applied. In the sixth both applying calls fail, yet both are made, and
  // the answer is the first status, not the last.
  const Case cases[] = {
      {"only a diameter", false, {}, 0, {"diameter/0", "diameter/1"}, Acad::eOk},
      {"an accepted warning is forced", false, {{"diameter/0", status::kTooLong}}, IDYES,
       {"diameter/0", "diameter/1"}, Acad::eOk},
      {"a refused warning stops the asking pass", true, {{"diameter/0", status::kTooLong}}, IDNO,
       {"diameter/0"}, status::kTooLong},
      {"a warning raised again counts as refused", true,
       {{"diameter/0", status::kSegmentShort}, {"shapeFlag/0", status::kSegmentShort}}, IDYES,
       {"diameter/0", "shapeFlag/0"}, status::kSegmentShort},
      {"a refusal of the asking pass", true, {{"diameter/0", static_cast<Acad::ErrorStatus>(39)}}, 0,
       {"diameter/0"}, static_cast<Acad::ErrorStatus>(39)},
      {"the first failure of the applying pass, every setter applied", true,
       {{"diameter/1", status::kRefusedOrUnavailable}, {"shapeFlag/1", Acad::eInvalidInput}}, 0,
       {"diameter/0", "shapeFlag/0", "diameter/1", "shapeFlag/1"}, status::kRefusedOrUnavailable},
      {"the definition found again when applying is no failure", true,
       {{"diameter/1", k26}, {"shapeFlag/1", k26}}, 0,
       {"diameter/0", "shapeFlag/0", "diameter/1", "shapeFlag/1"}, Acad::eOk},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Created on the heap because it is added to the drawing's database; from then on it is erased
    // and closed, not deleted.
    auto* definition = new RecordingDefinition();
    definition->setItemKeyDirect(L"1");
    AcDbObjectId entryId;
    ASSERT_EQ(ItemNumberList(db_.get()).addDefinition(definition, entryId), 0);  // left open for write
    definition->script = c.script;
    // The recorded boxes outlive a single round, so they are cleared for the count below to cover
    // this row alone.
    cadhost::win::clearRecordedMessageBoxes();
    if (c.answer != 0) cadhost::win::queueMessageBoxAnswer(c.answer);
    double diameter = 12.0;
    Adesk::UInt8 shapeFlag = 0;
    // A null argument means that the value is not given, and its setter is then called in neither
    // pass. The diameter is the ninth argument and the shape flag the tenth.
    const Acad::ErrorStatus status =
        definition->setValues(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &diameter,
                              c.withShapeFlag ? &shapeFlag : nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                              nullptr, nullptr);
    EXPECT_EQ(status, c.expected);
    EXPECT_EQ(definition->calls, c.calls);
    // Checks the number of questions too: a row with an answer must have used exactly one box, and
    // a row without one must not have asked at all.
    EXPECT_EQ(cadhost::win::recordedMessageBoxes().size(), c.answer != 0 ? 1u : 0u);
    // Erasing needs the definition still open for write, so it comes before the close. The next
    // round adds a new definition under the same key "1".
    definition->erase();
    definition->close();
  }
}

TEST_F(SetValues, RunsTheGivenSettersInTheirFixedOrder) {
  // May live on the stack because it is never added to a database. All scripts are empty, so every
  // setter answers eOk and both passes run to their end.
  RecordingDefinition definition;  // outside the drawing: nothing is asked of it
  int shapeCode = 1;
  BarEnd ends[2];
  BarEnd* endsPointer = ends;
  AcGeVector3d direction(1, 0, 0);
  // Together with the direction above this still leads to one "directions" call, since that setter
  // takes the directions and their values at once.
  double value = 1.0;
  double diameter = 12.0;
  Adesk::UInt8 shapeFlag = 1;
  // One of the three step values is enough to have the steps setter called.
  double step = 5.0;
  const AcGeDoubleArray halfBends;
  EXPECT_EQ(definition.setValues(&shapeCode, &endsPointer, &direction, nullptr, nullptr, &value, L"A", L"B",
                                 &diameter, &shapeFlag, nullptr, &step, nullptr, &halfBends, nullptr, nullptr,
                                 nullptr),
            Acad::eOk);
  // The order is not that of the arguments: the half bends come fourteenth in the call but are set
  // first, ahead of the shape code, which is the first argument.
  const Calls order = {"bends", "shapeCode", "ends", "directions", "firstText",
                       "secondText", "diameter", "shapeFlag", "steps"};
  Calls expected;
  // The nine names are run through twice, giving 18 calls: the whole asking pass, then the whole
  // applying pass, not ask and apply in turn for each setter.
  for (const char* apply : {"/0", "/1"}) {
    for (const std::string& name : order) expected.push_back(name + apply);
  }
  EXPECT_EQ(definition.calls, expected);
}

}  // namespace
