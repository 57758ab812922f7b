// Shared set-up of the insertion tests: a working drawing shown by a current document, the
// stand-ins of the bar module, the bar application, the item manager and the bar summary held
// loaded so that their records survive the system's load-call-free, and a bar definition whose
// posting a test can script.
#pragma once
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <stdexcept>
#include <memory>
#include <string>
#include <vector>

#include "ap/ApHost.h"
#include "common/database/OpenedObject.h"
#include "common/errors/MoFqException.h"
#include "common/errors/ResourceStrings.h"
#include "concrete/bar/insertion/BaseDefinitionYards.h"
#include "concrete/bar/insertion/GlobalStruct.h"
#include "concrete/bar/insertion/InsertBarDefinition.h"
#include "concrete/bar/numbering/DictionaryLookup.h"
#include "concrete/bar/numbering/ItemNumberList.h"
#include "concrete/formwork/MoRcFormwork.h"
#include "concrete/formwork/MoRcFormworkCut.h"
#include "ed/EdHost.h"
#include "interfaces/SettingsModule.h"
#include "support/ConcreteDrawing.h"
#include "support/LoadedModule.h"
#include "win/WinHost.h"

namespace insert_test {

using testing_support::LoadedModule;

// What a test learns of a definition that the insertion may delete: the shape code of every
// posting, and whether it was destroyed.
struct DefinitionLog {
  std::vector<Adesk::Int32> postedShapeCodes;
  bool destroyed = false;
};

// A straight bar definition whose posting follows a script: each call takes the next step
// (the real posting when none is left).
class ScriptedDefinition : public concrete_test::TestBarDefinition {
 public:
  using TestBarDefinition::TestBarDefinition;
  ~ScriptedDefinition() override {
    if (log != nullptr) log->destroyed = true;
  }

  enum class Step {
    kPostThenAnswer,  // the real posting, then `status` in place of its answer
    kAnswer,          // `status` without posting
    kThrowBarError,   // throws MoRcException(status)
    kThrowOther,      // throws something else
  };
  struct Scripted {
    Step step;
    int status;
    const wchar_t* key = nullptr;  // written to the key buffer when given
  };
  std::deque<Scripted> script;
  DefinitionLog* log = nullptr;

  Acad::ErrorStatus postToDictionary(std::wstring* keyOut, AcDbObjectId* idOut, AcGeMatrix3d* transformOut,
                                     AcGeVector3d* shiftOut, Adesk::Boolean checkTaken) override {
    if (log != nullptr) log->postedShapeCodes.push_back(shapeCode());
    if (script.empty()) return MoRcBarDefinition::postToDictionary(keyOut, idOut, transformOut, shiftOut, checkTaken);
    const Scripted next = script.front();
    script.pop_front();
    switch (next.step) {
      case Step::kPostThenAnswer:
        MoRcBarDefinition::postToDictionary(keyOut, idOut, transformOut, shiftOut, checkTaken);
        break;
      case Step::kAnswer: break;
      case Step::kThrowBarError: throw MoRcException(next.status);
      case Step::kThrowOther: throw std::runtime_error("posting failed");
    }
    if (next.key != nullptr && keyOut != nullptr) *keyOut = next.key;
    return static_cast<Acad::ErrorStatus>(next.status);
  }
};

// A straight bar along X of the given length under the key, outside any database.
inline std::unique_ptr<ScriptedDefinition> MakeDefinition(const wchar_t* key, double length,
                                                          Adesk::Int32 shapeCode = -1) {
  MoRcBarVertexArray vertices;
  for (double x : {0.0, length}) {
    vertices.append(new MoRcBarVertex(AcGePoint3d(x, 0.0, 0.0), AcGeVector3d::kIdentity, 0.0, /*arcStart=*/false,
                                      /*secondFlag=*/false, 0.0, 0.0));
  }
  const BarEnd plainEnd;
  return std::make_unique<ScriptedDefinition>(
      &vertices, AcGeMatrix3d::kIdentity, AcGePoint3d::kOrigin, AcGeVector3d(), AcGeVector3d(), &plainEnd, &plainEnd,
      /*firstDirectionValue=*/0.0, /*secondDirectionValue=*/0.0, /*diameter=*/10.0, L"10 505,S220",
      /*totalLengthStep=*/0.001, /*endLengthStep=*/5.0, /*segmentLengthStep=*/5.0, key, /*shapeNumber=*/0,
      AcDbObjectId(), shapeCode, /*shapeFlag=*/Adesk::kTrue, /*segmentRounding=*/-1, /*surplusMode=*/0, L"L;1",
      /*minBendFactorThin=*/4.0, /*minBendFactorThick=*/7.0);
}

// The text of a string of "MoRcConcrete.fqr".
inline std::wstring ConcreteString(int number) {
  const wchar_t* text = LoadResourceString(number, kResourceReload);
  return text != nullptr ? text : L"";
}

// The texts of the message boxes shown since the last reset.
inline std::vector<std::wstring> BoxTexts() {
  std::vector<std::wstring> texts;
  for (const auto& box : cadhost::win::recordedMessageBoxes()) texts.push_back(box.text);
  return texts;
}

class InsertTest : public concrete_test::ConcreteDrawing {
 protected:
  void SetUp() override {
    ConcreteDrawing::SetUp();
    cadhost::win::resetScriptsAndRecords();
    cadhost::win::resetInjections();
    cadhost::ed::clearPrintedText();
    document_ = std::make_unique<cadhost::ap::ScopedDocument>(db_.get());
    ASSERT_TRUE(bar_ && barApplication_ && itemManager_ && summary_ && settings_);
    resetStandIns();
  }
  void TearDown() override {
    resetStandIns();
    document_.reset();
    cadhost::win::resetInjections();
    cadhost::win::resetScriptsAndRecords();
    ConcreteDrawing::TearDown();
  }

  // ---- the stand-ins ----
 public:
  void resetStandIns() {
    bar_.procedure<void()>("StandInBarDialogReset")();
    bar_.procedure<void()>("ErrBarClearCalls")();
    barApplication_.procedure<void()>("StandInFirstFreeItemReset")();
    itemManager_.procedure<void()>("StandInRenameItemReset")();
    summary_.procedure<void()>("StandInReplaceAllItemsClearCalls")();
    settings_.procedure<void(AcDbObjectId)>("StandInSetActualFormwork")(AcDbObjectId::kNull);
  }

  void queueDialogAnswer(const char* procedure, int answer) {
    bar_.procedure<void(const char*, int)>("StandInBarQueueAnswer")(procedure, answer);
  }
  std::vector<std::wstring> dialogCalls() {
    std::vector<std::wstring> calls;
    const int count = bar_.procedure<int()>("StandInBarDialogCallCount")();
    for (int i = 0; i < count; ++i) {
      calls.emplace_back(bar_.procedure<const wchar_t*(int, HWND*)>("StandInBarDialogCall")(i, nullptr));
    }
    return calls;
  }
  HWND dialogOwner(int index) {
    HWND owner = nullptr;
    bar_.procedure<const wchar_t*(int, HWND*)>("StandInBarDialogCall")(index, &owner);
    return owner;
  }
  // The RenameItem calls as (old, new) pairs.
  std::vector<std::pair<int, int>> renameCalls() {
    std::vector<std::pair<int, int>> calls;
    const int count = itemManager_.procedure<int()>("StandInRenameItemCallCount")();
    for (int i = 0; i < count; ++i) {
      Adesk::Int32 oldNumber = 0;
      Adesk::Int32 newNumber = 0;
      itemManager_.procedure<bool(int, Adesk::Int32*, Adesk::Int32*, bool*)>("StandInRenameItemCallAt")(
          i, &oldNumber, &newNumber, nullptr);
      calls.emplace_back(oldNumber, newNumber);
    }
    return calls;
  }
  void queueRenameFailure() { itemManager_.procedure<void()>("StandInRenameItemQueueFailure")(); }
  void queueFirstFreeFailure() { barApplication_.procedure<void()>("StandInFirstFreeItemQueueFailure")(); }
  int firstFreeCalls() { return barApplication_.procedure<int()>("StandInFirstFreeItemCallCount")(); }
  // The replaceAllItems calls as (new, old) pairs.
  std::vector<std::pair<AcDbObjectId, AcDbObjectId>> replacements() {
    std::vector<std::pair<AcDbObjectId, AcDbObjectId>> calls;
    const int count = summary_.procedure<int()>("StandInReplaceAllItemsCallCount")();
    for (int i = 0; i < count; ++i) {
      AcDbObjectId newId;
      AcDbObjectId oldId;
      summary_.procedure<bool(int, AcDbObjectId*, AcDbObjectId*)>("StandInReplaceAllItemsCallAt")(i, &newId, &oldId);
      calls.emplace_back(newId, oldId);
    }
    return calls;
  }
  void setActualFormwork(AcDbObjectId formwork) {
    settings_.procedure<void(AcDbObjectId)>("StandInSetActualFormwork")(formwork);
  }

 protected:
  // ---- the drawing ----
  // A formwork whose active cut is named `cutName`; made the current formwork.
  AcDbObjectId addCurrentFormworkWithActiveCut(const wchar_t* cutName) {
    const AcDbObjectId formwork = addFormwork();
    const AcDbObjectId cut = addFormworkCut(formwork);
    {
      OpenedObject<MoRcFormworkCut> opened(cut, AcDb::kForWrite);
      opened->setName(cutName);
    }
    {
      OpenedObject<MoRcFormwork> opened(formwork, AcDb::kForWrite);
      opened->setActiveCut(cut, /*mode=*/2);  // leaves UCS and view alone
    }
    setActualFormwork(formwork);
    return cut;
  }
  // A placed bar of the definition in model space (in a formwork cut of its own).
  AcDbObjectId placeBarOf(AcDbObjectId definition) { return addPlacedBar(definition, addFormworkCut(addFormwork())); }

  // The id filed under the number in "MORC_BAR_DICT"; null when none.
  static AcDbObjectId filedUnder(Adesk::Int32 number) {
    AcDbObjectId id;
    if (FindBarDefinitionByNumber(number, id) != 0) return AcDbObjectId::kNull;
    return id;
  }
  static std::wstring keyOf(AcDbObjectId definition) {
    OpenedObject<MoRcBarDefinition> opened(definition, AcDb::kForRead, /*openErased=*/true);
    return opened ? opened->itemKey() : L"";
  }
  static bool isErased(AcDbObjectId id) {
    OpenedObject<AcDbObject> opened(id, AcDb::kForRead, /*openErased=*/true);
    return opened && opened->isErased();
  }

  // Inserts a definition made outside the drawing. A definition that ends neither in the
  // drawing nor deleted by the insertion is deleted here (log.destroyed tells only the
  // insertion's deletion).
  struct Options {
    int* tooLong = nullptr;
    int* segmentShort = nullptr;
    int* ring = nullptr;
    bool quiet = false;
    bool retryWithoutShapeCode = false;
    bool acceptTaken = false;
  };
  struct Insertion {
    int outcome = 0;
    Adesk::Int32 number = 0;
    AcDbObjectId id;  // the definition's id; null when it is not in the drawing
    DefinitionLog log;
  };
  static Insertion insert(std::unique_ptr<ScriptedDefinition> definition, Adesk::Int32 number) {
    return insert(std::move(definition), number, Options());
  }
  static Insertion insert(std::unique_ptr<ScriptedDefinition> definition, Adesk::Int32 number,
                          const Options& options) {
    Insertion result;
    definition->log = &result.log;
    ScriptedDefinition* raw = definition.release();
    result.outcome = InsertBarDefinition(raw, number, &result.number, options.tooLong, options.segmentShort,
                                         options.ring, nullptr, options.quiet, options.retryWithoutShapeCode,
                                         options.acceptTaken);
    if (!result.log.destroyed) {
      raw->log = nullptr;
      result.id = raw->objectId();
      if (result.id.isNull()) delete raw;
    }
    return result;
  }

  std::unique_ptr<cadhost::ap::ScopedDocument> document_;
  LoadedModule bar_{L"MoRcBar.dll"};
  LoadedModule barApplication_{L"MoRcBar.arx"};
  LoadedModule itemManager_{L"MoRcItemManager.arx"};
  LoadedModule summary_{L"MoRcBarSummary.arx"};
  LoadedModule settings_{settings_module::kFileName};
};

}  // namespace insert_test
