// MoRcBarDefinition: the verified setters. A registered definition is never changed blindly:
// the change is made first on a copy that runs through the whole update (validation,
// registration, search for an equal shape), and only when the copy passes, or fails with a
// status the setter tolerates, is it made on the definition itself. Also the confirmation of
// a shape warning.
#include <algorithm>
#include <cwchar>
#include <initializer_list>
#include <memory>

#include "common/errors/BarMessages.h"
#include "common/status/Status.h"
#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/bar/detail/OpenedObject.h"
#include "rx/AcRxClass.h"

namespace {

bool IsShapeWarning(Acad::ErrorStatus status) {
  return status == status::kTooLong || status == status::kSegmentShort || status == status::kRingWarning;
}

// The base definitions come with a later companion; while their class is not registered no
// object is of their kind.
bool IsBaseDefinition(const MoRcBarDefinition& definition) {
  const AcRxClass* base = acrxFindClass(L"MoRcBarBaseDefinition");
  return base != nullptr && definition.isKindOf(base);
}

// The copy-modify-verify rule. `worker(target)` makes the change on target and answers
// target's update. The copy is registered nowhere and has warningMask 7, so every warning is
// raised on it, and its equal-shape search meets every registered definition, this one
// included: the definition is handed down to read meanwhile so that the search can open it.
// Tolerated: 0, the three warnings, 26 for a definition under "0", and `alsoTolerated`.
// Without apply a warning is handed back for the caller to ask about, the definition unchanged.
template <class Worker>
Acad::ErrorStatus VerifiedChange(MoRcBarDefinition& definition, Adesk::Boolean apply, Worker worker,
                                 std::initializer_list<Acad::ErrorStatus> alsoTolerated = {}) {
  definition.assertWriteEnabled();
  Acad::ErrorStatus status = Acad::eOk;
  {
    const bar_detail::ReadOnlyWhile readable(&definition);
    const auto copy = std::make_unique<MoRcBarDefinition>(definition, /*itemKey=*/nullptr);
    status = worker(*copy);
  }
  const bool tolerated = status == Acad::eOk || IsShapeWarning(status) ||
                         (status == status::kEqualDefinitionFound && std::wcscmp(definition.itemKey(), L"0") == 0) ||
                         std::find(alsoTolerated.begin(), alsoTolerated.end(), status) != alsoTolerated.end();
  if (!tolerated) return status;
  if (!apply && IsShapeWarning(status)) return status;
  return worker(definition);
}

}  // namespace

int MoRcBarDefinition::confirmWarning(MoRcBarDefinition* definition, int status, Adesk::Boolean eraseOnRefusal) {
  const int answer = eraseOnRefusal ? ConfirmShapeWarning(definition, status) : ConfirmShapeWarning(nullptr, status);
  // The bit is cleared rather than flipped: a warning accepted twice must stay off.
  if (answer == 1 && status == status::kTooLong && definition != nullptr) {
    definition->warningMask_ &= ~kWarnTooLong;
  }
  return answer;
}

Acad::ErrorStatus MoRcBarDefinition::applyDiameter(double diameter, std::wstring* keyOut, AcDbObjectId* idOut,
                                                   AcGeMatrix3d* transformOut) {
  assertWriteEnabled();
  diameter_ = diameter;
  return update(keyOut, idOut, transformOut);
}

Acad::ErrorStatus MoRcBarDefinition::setVertexBends(AcGeDoubleArray bends, Adesk::Boolean apply, std::wstring* keyOut,
                                                    AcDbObjectId* idOut, AcGeMatrix3d* transformOut) {
  return VerifiedChange(*this, apply, [&](MoRcBarDefinition& target) {
    target.assertWriteEnabled();
    if (bends.length() != target.vertexCount()) return Acad::eInvalidInput;
    for (int i = 0; i < bends.length(); ++i) target.vertices_->at(i)->halfBend = bends.at(i);
    return target.update(keyOut, idOut, transformOut);
  });
}

Acad::ErrorStatus MoRcBarDefinition::setShapeCode(int code, Adesk::Boolean apply, std::wstring* keyOut,
                                                  AcDbObjectId* idOut, AcGeMatrix3d* transformOut) {
  if (database() == nullptr) {
    shapeCode_ = code;  // a definition outside a drawing has nothing to verify against
    return Acad::eOk;
  }
  return VerifiedChange(*this, apply, [&](MoRcBarDefinition& target) {
    target.assertWriteEnabled();
    target.shapeCode_ = code;
    return target.update(keyOut, idOut, transformOut);
  });
}

Acad::ErrorStatus MoRcBarDefinition::setEnds(const BarEnd ends[2], Adesk::Boolean apply, std::wstring* keyOut,
                                             AcDbObjectId* idOut, AcGeMatrix3d* transformOut) {
  if (ends == nullptr) return Acad::eInvalidInput;
  return VerifiedChange(*this, apply, [&](MoRcBarDefinition& target) {
    target.assertWriteEnabled();
    for (int i = 0; i < 2; ++i) {
      target.ends_[i] = ends[i];
      target.ends_[i].givenLength = target.ends_[i].length;
      target.ends_[i].givenLengthInDiameters = target.ends_[i].lengthInDiameters;
    }
    return target.update(keyOut, idOut, transformOut);
  });
}

Acad::ErrorStatus MoRcBarDefinition::setDirections(AcGeVector3d* first, AcGeVector3d* second, double* firstValue,
                                                   double* secondValue, Adesk::Boolean apply, std::wstring* keyOut,
                                                   AcDbObjectId* idOut, AcGeMatrix3d* transformOut) {
  return VerifiedChange(*this, apply, [&](MoRcBarDefinition& target) {
    target.assertWriteEnabled();
    if (first != nullptr) target.firstDirection_ = *first;
    if (second != nullptr) target.secondDirection_ = *second;
    if (firstValue != nullptr) target.firstDirectionValue_ = *firstValue;
    if (secondValue != nullptr) target.secondDirectionValue_ = *secondValue;
    return target.update(keyOut, idOut, transformOut);
  });
}

Acad::ErrorStatus MoRcBarDefinition::setFirstText(const wchar_t* text, Adesk::Boolean apply, std::wstring* keyOut,
                                                  AcDbObjectId* idOut, AcGeMatrix3d* transformOut) {
  if (text == nullptr) return Acad::eInvalidInput;
  const auto store = [&](MoRcBarDefinition& target) {
    target.assertWriteEnabled();
    target.firstText_ = std::wstring(text);
    return target.update(keyOut, idOut, transformOut);
  };
  if (IsBaseDefinition(*this)) return VerifiedChange(*this, apply, store, {status::kTooFewVertices});
  return VerifiedChange(*this, apply, store);
}

Acad::ErrorStatus MoRcBarDefinition::setSecondText(const wchar_t* text, Adesk::Boolean apply, std::wstring* keyOut,
                                                   AcDbObjectId* idOut, AcGeMatrix3d* transformOut) {
  if (text == nullptr) return Acad::eInvalidInput;
  const auto store = [&](MoRcBarDefinition& target) {
    target.assertWriteEnabled();
    target.secondText_ = std::wstring(text);
    return target.update(keyOut, idOut, transformOut);
  };
  if (IsBaseDefinition(*this)) return VerifiedChange(*this, apply, store, {status::kTooFewVertices});
  return VerifiedChange(*this, apply, store);
}

Acad::ErrorStatus MoRcBarDefinition::setDiameter(double diameter, Adesk::Boolean apply, std::wstring* keyOut,
                                                 AcDbObjectId* idOut, AcGeMatrix3d* transformOut) {
  // A definition placed nowhere (20092 from update) may still change its diameter.
  return VerifiedChange(
      *this, apply,
      [&](MoRcBarDefinition& target) { return target.applyDiameter(diameter, keyOut, idOut, transformOut); },
      {status::kRefusedOrUnavailable});
}

Acad::ErrorStatus MoRcBarDefinition::setShapeFlag(Adesk::UInt8 flag, Adesk::Boolean apply, std::wstring* keyOut,
                                                  AcDbObjectId* idOut, AcGeMatrix3d* transformOut) {
  return VerifiedChange(*this, apply, [&](MoRcBarDefinition& target) {
    target.assertWriteEnabled();
    target.shapeFlag_ = flag;
    return target.update(keyOut, idOut, transformOut);
  });
}

Acad::ErrorStatus MoRcBarDefinition::setValueTriple(double* total, double* end, double* segment, Adesk::Boolean apply,
                                                    std::wstring* keyOut, AcDbObjectId* idOut,
                                                    AcGeMatrix3d* transformOut) {
  return VerifiedChange(*this, apply, [&](MoRcBarDefinition& target) {
    target.assertWriteEnabled();
    if (total != nullptr) target.totalLengthStep_ = *total;
    if (end != nullptr) target.endLengthStep_ = *end;
    if (segment != nullptr) target.segmentLengthStep_ = *segment;
    return target.update(keyOut, idOut, transformOut);
  });
}
