// The insertion loop: post, settle a taken number through the companions, repeat after a
// successful renumbering or erasing, then record the placement in GlobalStruct.
#include "concrete/bar/insertion/InsertBarDefinition.h"

#include <array>
#include <cwchar>
#include <string>

#include "common/errors/BarMessages.h"
#include "common/errors/Messages.h"
#include "common/errors/MoFqException.h"
#include "common/errors/ResourceStrings.h"
#include "common/status/MessageNumbers.h"
#include "common/status/Status.h"
#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/bar/insertion/ActiveCutName.h"
#include "concrete/bar/insertion/CompanionBarLibrary.h"
#include "concrete/bar/insertion/GlobalStruct.h"
#include "concrete/bar/insertion/NumberUse.h"
#include "concrete/bar/insertion/RenumberingApplications.h"
#include "concrete/bar/numbering/DictionaryLookup.h"
#include "db/AcDbObject.h"
#include "ed/AcEdOutput.h"
#include "ge/AcGeMatrix3d.h"

namespace {

constexpr int kMoveToNextNumber = 1;  // BarWarningDlg
constexpr int kDropNewDefinition = 17;  // BarWarningDlg
constexpr int kEraseOldYes = 6;  // WarningDlg
constexpr int kEraseOldOk = 1;   // WarningDlg

constexpr std::size_t kCutNameCapacity = 256;

// The number of a key as the dictionary holds it (0 for none).
Adesk::Int32 numberOfKey(const std::wstring& key) {
  return static_cast<Adesk::Int32>(std::wcstol(key.c_str(), nullptr, 10));
}

// Sets the shape code to -1 for one posting and puts it back on every path.
class ShapeCodeSuspended {
 public:
  explicit ShapeCodeSuspended(MoRcBarDefinition& definition) : definition_(definition), code_(definition.shapeCode()) {
    definition_.setShapeCodeDirect(-1);
  }
  ~ShapeCodeSuspended() { definition_.setShapeCodeDirect(code_); }
  ShapeCodeSuspended(const ShapeCodeSuspended&) = delete;
  ShapeCodeSuspended& operator=(const ShapeCodeSuspended&) = delete;

 private:
  MoRcBarDefinition& definition_;
  Adesk::Int32 code_;
};

// Posts the definition, with the retry without shape code when asked. Every taken number is
// refused (23), so that a number is never filed over another definition.
int post(MoRcBarDefinition& definition, std::wstring& key, AcGeMatrix3d& placement, bool retryWithoutShapeCode) {
  int status = definition.postToDictionary(&key, nullptr, &placement, nullptr, /*checkTaken=*/Adesk::kTrue);
  if (status == status::kClosureContradicts && retryWithoutShapeCode) {
    const ShapeCodeSuspended suspended(definition);
    status = definition.postToDictionary(&key, nullptr, &placement, nullptr, /*checkTaken=*/Adesk::kTrue);
  }
  return status;
}

// Prints message 5324 with the number in place of its "%d"; nothing when the text is missing.
void printRegistered(Adesk::Int32 number) {
  const wchar_t* loaded = LoadResourceString(message::kFiledUnderNumber, kResourceReload);
  if (loaded == nullptr) return;
  std::wstring text = loaded;
  const std::size_t at = text.find(L"%d");
  if (at != std::wstring::npos) text.replace(at, 2, std::to_wstring(number));
  acutPrintf(L"%s\n", text.c_str());  // a line of its own: several insertions print one each
}

// The message of a posting failure (exclamation icon).
void showPostingFailure(MoRcBarDefinition& definition, int status) {
  switch (status) {
    case status::kClosureContradicts:
      ShowBarError(message::kShapeFiledElsewhere, static_cast<int>(kMessageExclamation));
      break;
    case status::kSegmentTooShortForBends:
      ShowBarError(message::kSegmentTooShortForBends, static_cast<int>(kMessageExclamation));
      break;
    case status::kEqualShapeOtherText:
      definition.eraseIfUnused(Adesk::kFalse);
      ShowBarError(message::kShapeUsedElsewhere, static_cast<int>(kMessageExclamation));
      break;
    default: ShowBarError(message::kBarNotFiled, static_cast<int>(kMessageExclamation)); break;
  }
}

bool isShapeWarning(int status) {
  return status == kWarningTooLong || status == kWarningSegmentShort || status == kWarningRing;
}

}  // namespace

int InsertBarDefinition(MoRcBarDefinition* definition, Adesk::Int32 number, Adesk::Int32* numberOut,
                        int* tooLongAnswer, int* segmentShortAnswer, int* ringAnswer, AcGeMatrix3d* placementOut,
                        bool quiet, bool retryWithoutShapeCode, bool acceptTaken) {
  const std::array<int*, 3> answerCells = {tooLongAnswer, segmentShortAnswer, ringAnswer};
  int outcome = kInsertionRegistered;
  Adesk::Int32 finalNumber = number;
  AcGeMatrix3d placement;  // the identity
  bool open = true;        // the definition is open for write
  bool summariesFollow = false;
  AcDbObjectId oldDefinitionId;
  bool posted = false;  // a posting has answered a status
  int status = 0;
  if (definition == nullptr) outcome = kInsertionFailed;

  for (bool repeat = definition != nullptr; repeat;) {
    repeat = false;
    std::wstring key;
    try {
      AcGeMatrix3d attempt = placement;
      status = post(*definition, key, attempt, retryWithoutShapeCode);
      posted = true;
      placement = attempt;
      if (placementOut != nullptr) *placementOut = placement;
    } catch (MoRcException& error) {
      error.report();
    } catch (...) {
    }
    if (!posted) {
      // The first posting threw: there is no status to go on with; the insertion failed.
      outcome = kInsertionFailed;
      break;
    }

    if (status == status::kKeyTaken && acceptTaken) {
      status = status::kEqualDefinitionFound;
      key = std::to_wstring(number);
    }

    if (status == status::kKeyTaken && IsNumberUsedByPlacedBar(number)) {
      const int answer = AskTakenNumberInUse(number);
      if (answer == kMoveToNextNumber) {
        if (RenameItem(number, number + 1)) {
          repeat = true;
        } else {
          outcome = kInsertionFailed;
        }
      } else if (answer == kDropNewDefinition) {
        definition->eraseIfUnused(Adesk::kFalse);
        outcome = kInsertionDropped;
      } else {
        Adesk::Int32 firstFree = 0;
        if (FindBarDefinitionByNumber(number, oldDefinitionId) == 0 && FirstFreeItem(firstFree) &&
            RenameItem(number, firstFree)) {
          summariesFollow = true;
          repeat = true;
        } else {
          outcome = kInsertionFailed;
        }
      }
    } else if (status == status::kKeyTaken) {
      const int answer = AskTakenNumberUnused(number);
      if (answer == kEraseOldYes || answer == kEraseOldOk) {
        if (EraseBarDefinitionWithYards(PositionNumberText(number).c_str())) {
          repeat = true;
        } else {
          outcome = kInsertionFailed;
        }
      } else {
        definition->eraseIfUnused(Adesk::kFalse);
        outcome = kInsertionDropped;
      }
    } else if (isShapeWarning(status)) {
      int* cell = answerCells[static_cast<std::size_t>(status - kWarningTooLong)];
      if (cell == nullptr || (*cell != 1 && *cell != 0)) {
        outcome = ConfirmShapeWarning(definition, status) == 1 ? kInsertionRegistered : kInsertionDropped;
        if (cell != nullptr) *cell = outcome == kInsertionRegistered ? 1 : 0;
      } else if (*cell == 1) {
        outcome = kInsertionRegistered;
      } else {
        definition->eraseIfUnused(Adesk::kFalse);
        outcome = kInsertionDropped;
      }
    } else if (status == status::kEqualDefinitionFound) {
      finalNumber = numberOfKey(key);
      outcome = kInsertionTakenAccepted;
    } else if (status != 0) {
      showPostingFailure(*definition, status);
      outcome = kInsertionDropped;
    }
    // Status 0 with a number above 0 is registered; a number of 0 or below keeps its outcome.

    if (outcome == kInsertionRegistered && status != status::kKeyTaken) {
      if (summariesFollow) {
        definition->close();
        open = false;
        ReplaceAllItems(definition->objectId(), oldDefinitionId);
        // Opened again to take its third text after the loop.
        MoRcBarDefinition* reopened = nullptr;
        if (acdbOpenObject(reopened, definition->objectId(), AcDb::kForWrite) == Acad::eOk) {
          definition = reopened;
          open = true;
        }
      }
      if (definition->objectId().isNull() || !open) {
        outcome = kInsertionFailed;
      } else if (number != 0 && !quiet) {
        printRegistered(number);
      }
    }
  }

  if (definition != nullptr) {
    if (outcome == kInsertionRegistered) {
      std::array<wchar_t, kCutNameCapacity> cutName{};
      if (ActiveCutName(cutName.data(), cutName.size())) definition->setThirdText(cutName.data());
      if (open) definition->close();
    } else if (outcome == kInsertionFailed) {
      if (definition->objectId().isNull()) {
        delete definition;
      } else if (open) {
        if (definition->isWriteEnabled()) definition->erase(true);
        definition->close();
      }
    } else if (open) {
      definition->close();
    }
  }

  GlobalStruct& work = TheGlobalStruct();
  if (outcome != kInsertionDropped) work.clearWorkingArrays();
  work.thirdMatrix = placement;
  work.insertions.add(placement, finalNumber);
  if (numberOut != nullptr) *numberOut = finalNumber;
  return outcome;
}
