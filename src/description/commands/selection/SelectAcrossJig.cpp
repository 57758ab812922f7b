// The point-or-text jig of the selection by crossing.
#include "description/commands/selection/SelectAcrossJig.h"

#include <cwchar>

#include "db/entities/AcDbPoint.h"
#include "ed/input/AcEdInput.h"

namespace {

// kAcceptOtherInputString, kAccept3dCoordinates, kDontEchoCancelForCtrlC, kNullResponseAccepted.
constexpr auto kInputControls = static_cast<AcEdJig::UserInputControls>(2182);

// The k-th blank-separated word of the list (k from 1); empty when there is none.
std::wstring KeywordAt(const std::wstring& list, int k) {
  std::size_t at = 0;
  for (int word = 1;; ++word) {
    at = list.find_first_not_of(L' ', at);
    if (at == std::wstring::npos) return std::wstring();
    const std::size_t end = list.find(L' ', at);
    if (word == k) return list.substr(at, end == std::wstring::npos ? std::wstring::npos : end - at);
    if (end == std::wstring::npos) return std::wstring();
    at = end;
  }
}

}  // namespace

RCSelAcrossPtJig::RCSelAcrossPtJig(bool numbersAllowed)
    : point_(std::make_unique<AcDbPoint>()), numbersAllowed_(numbersAllowed) {}

RCSelAcrossPtJig::~RCSelAcrossPtJig() = default;

void RCSelAcrossPtJig::setKeywords(const wchar_t* keywords) {
  keywords_ = keywords != nullptr ? keywords : L"";
  if (keywords_.size() > kTextCapacity - 1) keywords_.resize(kTextCapacity - 1);
}

AcEdJig::DragStatus RCSelAcrossPtJig::sampler() {
  setUserInputControls(kInputControls);
  setSpecialCursorType(kEntitySelect);
  if (!keywords_.empty()) setKeywordList(keywords_.c_str());
  status_ = kCancelled;
  const DragStatus answer = acquirePoint(currentPoint_);
  if (answer == kCancel) return answer;
  if (answer == kNormal) {
    // A point that moved is a pick as well: the click that ends the drag comes at the point of
    // the last sample.
    status_ = kPoint;
    if (currentPoint_.isEqualTo(lastPoint_)) return kNoChange;
    lastPoint_ = currentPoint_;
    return kNormal;
  }
  if (answer >= kKW1 && answer <= kKW30) {
    resultText_ = KeywordAt(keywords_, static_cast<int>(answer));
    status_ = kKeyword;
    return answer;
  }
  // Enter or other text: the typed string decides.
  std::wstring typed;
  if (answer == kOther) {
    wchar_t text[kTextCapacity] = L"";
    acedGetInput(text, kTextCapacity);
    typed = text;
  }
  if (typed.empty()) {
    status_ = kEmptyInput;
  } else if (numbersAllowed_ && std::wcstol(typed.c_str(), nullptr, 10) != 0) {
    status_ = kNumber;
  } else {
    status_ = kOtherText;
  }
  resultText_ = typed;
  return answer;
}

Adesk::Boolean RCSelAcrossPtJig::update() { return Adesk::kTrue; }

AcDbEntity* RCSelAcrossPtJig::entity() const { return point_.get(); }
