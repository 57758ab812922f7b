// Shared set-up of the variable-length set tests: a fresh working drawing with the companion
// applications loaded, base definitions filed in "MORC_BAR_DICT", straight members filed in
// "MORC_YARD_DICT" and linked to their base, formworks with placed bars, and the record round
// trips. The bar module stays loaded while a test runs, so that its record of the equal-set
// questions survives the system's loading and freeing around each question.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "concrete/bar/numbering/ItemNumberList.h"
#include "concrete/bar/variants/MoRcBarBaseDefinition.h"
#include "concrete/bar/variants/MoRcBarYardDefinition.h"
#include "concrete/bar/variants/MoRcBarYardDefinitionBinder.h"
#include "concrete/bar/variants/MoRcBarYardDefinitionSpatial.h"
#include "concrete/formwork/MoRcFormwork.h"
#include "db/AcDbEntity.h"
#include "db/filer/DwgMemoryFiler.h"
#include "db/filer/DxfMemoryFiler.h"
#include "ed/EdHost.h"
#include "support/ConcreteDrawing.h"
#include "support/LoadedModule.h"
#include "win/WinHost.h"

namespace yard_test {

// A base definition whose member lists a test may damage as a record can.
class OpenBase : public MoRcBarBaseDefinition {
 public:
  using MoRcBarBaseDefinition::MoRcBarBaseDefinition;
  using MoRcBarBaseDefinition::yardCounts_;
  using MoRcBarBaseDefinition::yardIds_;
};

inline MoRcBarVertexArray StraightVertices(double length) {
  MoRcBarVertexArray vertices;
  for (double x : {0.0, length}) {
    vertices.append(new MoRcBarVertex(AcGePoint3d(x, 0.0, 0.0), AcGeVector3d::kIdentity, 0.0, /*arcStart=*/false,
                                      /*secondFlag=*/false, 0.0, 0.0));
  }
  return vertices;
}

// A member of the class `Yard` (a full form with its reference point), straight along X with
// outward end directions, its geometry refreshed as posting leaves it.
template <class Yard>
std::unique_ptr<Yard> MakeYard(double length, const wchar_t* itemKey, double diameter = 10.0) {
  const MoRcBarVertexArray vertices = StraightVertices(length);
  const BarEnd plainEnd;
  auto yard = std::make_unique<Yard>(&vertices, AcGeMatrix3d::kIdentity, AcGePoint3d::kOrigin, AcGeVector3d::kXAxis,
                                     -AcGeVector3d::kXAxis, &plainEnd, &plainEnd, 0.0, 0.0, diameter, L"10 505,S220",
                                     /*totalLengthStep=*/0.001, /*endLengthStep=*/0.001, /*segmentLengthStep=*/0.001,
                                     itemKey, /*shapeNumber=*/0, AcDbObjectId(), /*shapeCode=*/-1, Adesk::kTrue, -1, 0,
                                     L"Y;1", 4.0, 7.0);
  yard->refreshGeometry(/*checkLength=*/Adesk::kFalse, /*keepEnds=*/Adesk::kFalse);
  return yard;
}

inline std::unique_ptr<OpenBase> MakeBase(const wchar_t* itemKey, double diameter = 10.0,
                                          const wchar_t* steelText = L"10 505,S220") {
  const BarEnd plainEnd;
  return std::make_unique<OpenBase>(nullptr, AcGeMatrix3d::kIdentity, AcGePoint3d::kOrigin, AcGeVector3d(),
                                    AcGeVector3d(), &plainEnd, &plainEnd, 0.0, 0.0, diameter, steelText, 0.001, 5.0,
                                    5.0, itemKey, 0, AcDbObjectId(), -1, Adesk::kTrue, -1, 0, L"B;1", 4.0, 7.0);
}

// Writes the object's DWG record and reads it into `into`; answers the reader's status.
inline Acad::ErrorStatus DwgRoundTrip(const AcDbObject& from, AcDbObject& into) {
  DwgMemoryFiler filer;
  if (from.dwgOutFields(&filer) != Acad::eOk) return Acad::eInvalidInput;
  filer.rewind();
  return into.dwgInFields(&filer);
}

inline Acad::ErrorStatus DxfRoundTrip(const AcDbObject& from, AcDbObject& into) {
  DxfMemoryFiler filer;
  if (from.dxfOutFields(&filer) != Acad::eOk) return Acad::eInvalidInput;
  filer.rewindFiler();
  return into.dxfInFields(&filer);
}

class YardTest : public concrete_test::ConcreteDrawing {
 protected:
  void SetUp() override {
    ConcreteDrawing::SetUp();
    cadhost::win::resetScriptsAndRecords();
    cadhost::ed::clearPrintedText();
    cadhost::ed::setCommandNames(L"");
    barModule_ = std::make_unique<testing_support::LoadedModule>(L"MoRcBar.dll");
    if (*barModule_) barModule_->procedure<void()>("StandInBarDialogReset")();
  }
  void TearDown() override {
    barModule_.reset();
    cadhost::ed::setCommandNames(L"");
    cadhost::win::resetScriptsAndRecords();
    ConcreteDrawing::TearDown();
  }

  // A new empty drawing, for the next case of a table.
  void freshDrawing() {
    TearDown();
    SetUp();
  }

  // A base definition filed under `number` in "MORC_BAR_DICT" with the factor.
  AcDbObjectId addBase(int number, double factor = 1.0, double diameter = 10.0,
                       const wchar_t* steelText = L"10 505,S220") {
    const std::wstring key = std::to_wstring(number);
    std::unique_ptr<OpenBase> base = MakeBase(key.c_str(), diameter, steelText);
    base->setFactor(factor);
    ItemNumberList numbers(db_.get());
    AcDbObjectId entry;
    EXPECT_EQ(numbers.addDefinition(base.get(), entry), 0) << "the base was not filed";
    return closeFiled(std::move(base));
  }

  // A straight member of `length` filed under `number` in "MORC_YARD_DICT"; with a base it
  // is added to the base's set with `count` (MoRcBarBaseDefinition::addYardId).
  template <class Yard = MoRcBarYardDefinition>
  AcDbObjectId addYard(AcDbObjectId base, int number, double length, Adesk::Int32 count = 0) {
    const std::wstring key = std::to_wstring(number);
    std::unique_ptr<Yard> yard = MakeYard<Yard>(length, key.c_str());
    YardItemNumberList numbers(db_.get());
    AcDbObjectId entry;
    EXPECT_EQ(numbers.addDefinition(yard.get(), entry), 0) << "the member was not filed";
    const AcDbObjectId id = closeFiled(std::move(yard));
    if (!base.isNull()) {
      OpenedObject<MoRcBarBaseDefinition> opened(base, AcDb::kForWrite);
      EXPECT_TRUE(opened);
      if (opened) {
        EXPECT_EQ(opened->addYardId(id, count), Acad::eOk);
      }
    }
    return id;
  }

  // A formwork of the multiplier with one cut that it lists; the cut's id.
  AcDbObjectId addFormworkWithCut(double multiplier, AcDbObjectId* formworkOut = nullptr) {
    const AcDbObjectId formwork = addFormwork(multiplier);
    if (formworkOut != nullptr) *formworkOut = formwork;
    const AcDbObjectId cut = addFormworkCut(formwork);
    OpenedObject<MoRcFormwork> opened(formwork, AcDb::kForWrite);
    EXPECT_TRUE(opened);
    if (opened) {
      EXPECT_EQ(opened->addCutById(cut, /*hidden=*/false), Acad::eOk);
    }
    return cut;
  }

  static std::vector<YardEntry> yardsOf(AcDbObjectId base) {
    OpenedObject<MoRcBarBaseDefinition> opened(base, AcDb::kForRead);
    EXPECT_TRUE(opened);
    return opened ? opened->getYards() : std::vector<YardEntry>();
  }

  // The members (id, count) of the base as two lists, for comparisons.
  static std::vector<std::pair<AcDbObjectId, Adesk::Int32>> membersOf(AcDbObjectId base) {
    std::vector<std::pair<AcDbObjectId, Adesk::Int32>> members;
    for (const YardEntry& entry : yardsOf(base)) members.emplace_back(entry.id, entry.count);
    return members;
  }

  template <class Definition>
  static AcDbObjectId closeFiled(std::unique_ptr<Definition> definition) {
    const AcDbObjectId id = definition->objectId();
    if (!id.isNull()) definition.release()->close();
    return id;
  }

  // The bar module's equal-set question (BmWarningDlg): its scripted answers and the calls it
  // recorded, each as its text ("BmWarningDlg(diameter times 1000, grade, number)").
  void queueEqualSetAnswer(int answer) const {
    barModule_->procedure<void(const char*, int)>("StandInBarQueueAnswer")("BmWarningDlg", answer);
  }
  int equalSetQuestions() const { return barModule_->procedure<int()>("StandInBarDialogCallCount")(); }
  std::wstring equalSetQuestion(int index) const {
    const wchar_t* text = barModule_->procedure<const wchar_t*(int, HWND*)>("StandInBarDialogCall")(index, nullptr);
    return text != nullptr ? text : L"";
  }

  std::unique_ptr<testing_support::LoadedModule> barModule_;
};

}  // namespace yard_test
