// MoRcBarBaseDefinition: registration, the forms, the member lists and the shape operations a
// base does not have.
//
// What is its own: the set's common definition in "MORC_BAR_DICT", without a shape: a factor and the members with a
// bar count each (factor 107 … getPropertyTextList 116); the set length over the formworks of model space; the
// equal-set question (BmWarningDlg of MoRcBar.dll); the diameter carried to every member.
//
// Counts: a count list shorter than the member list (a damaged DXF record) is read as it is; a missing count is 0,
// and addYard, addYardId, yardChanged and removeYard never index past either list (a new member's count goes to its
// own index, the gap filled with 0).
//
// Counts are filed as DXF group 70; the set length rebuilds the member list and the counts from the drawing before
// it adds up, and only a base open for write keeps them.
//
// A base keeps the plain ends, their lengths not given: its forms and its diameter change take the lengths as a
// record reader does (length -1, in diameters -1 / diameter), so a base read back writes the same record. Its DWG
// reader, which reads the plain part without vertices, refuses end lengths that are not finite numbers (a diameter
// of 0) as its DXF reader does.
//
// addYardById of a base definition answers 26 and records nothing. Member copies (there and in the form from a
// definition id) take the next member number, the last + 1: member numbers never reuse gaps. The split of a member
// with renumbering takes the first gap.
#include "concrete/bar/variants/MoRcBarBaseDefinition.h"

#include <cmath>
#include <new>
#include <string>

#include "common/base/ClassRegistration.h"
#include "common/database/OpenedObject.h"
#include "common/errors/MoFqException.h"
#include "common/status/MessageNumbers.h"
#include "common/status/Status.h"
#include "concrete/bar/numbering/ItemNumberList.h"
#include "concrete/bar/variants/MoRcBarYardDefinition.h"

namespace {

bool IsMember(const AcRxObject* object) {
  return object != nullptr && object->isKindOf(MoRcBarYardDefinition::desc());
}

// A copy of a definition as a new member, under the next number of the variable-length family
// (its last number + 1: member numbers never reuse gaps).
MoRcBarYardDefinition* NewMemberCopy(const MoRcBarDefinition& source) {
  Adesk::Int32 number = 1;
  NextYardItemNumber(number);
  return new MoRcBarYardDefinition(source, std::to_wstring(static_cast<long long>(number)).c_str());
}

// The highest number of "MORC_BAR_DICT"'s list + 1; 1 for an empty list or none.
std::wstring NextBaseItemKey() {
  Adesk::Int32 last = 0;
  ItemNumberList list;
  if (list.lastNumber(last) != 0 || last < 0) return L"1";
  return std::to_wstring(static_cast<long long>(last) + 1);
}

}  // namespace

ACRX_DEFINE_MEMBERS(MoRcBarBaseDefinition);

void MoRcBarBaseDefinition::rxInit() {
  RegisterClassOnce(gpDesc, L"MoRcBarBaseDefinition", [] {
    return newAcRxClass(L"MoRcBarBaseDefinition", L"MoRcBarDefinition", /*dwgVersion=*/23, kMaintenanceVersion,
                        kProxyFlags, &MoRcBarBaseDefinition::createObject, L"MORCBARBASEDEFINITION",
                        L"MoRcBarBaseDefinition");
  });
}

void MoRcBarBaseDefinition::rxUninit() { UnregisterClass<MoRcBarBaseDefinition>(); }

AcRxObject* MoRcBarBaseDefinition::createObject() { return new (std::nothrow) MoRcBarBaseDefinition(); }

MoRcBarBaseDefinition::MoRcBarBaseDefinition() = default;

MoRcBarBaseDefinition::MoRcBarBaseDefinition(const MoRcBarVertexArray*, const AcGeMatrix3d&, const AcGePoint3d&,
                                             const AcGeVector3d&, const AcGeVector3d&, const BarEnd*, const BarEnd*,
                                             double, double, double diameter, const wchar_t* steelText, double,
                                             double, double, const wchar_t* itemKey, Adesk::Int32, AcDbObjectId,
                                             Adesk::Int32, Adesk::Boolean, Adesk::Int32, Adesk::Int32,
                                             const wchar_t* name, double, double) {
  itemKey_ = itemKey != nullptr ? itemKey : L"";
  diameter_ = diameter;
  splitSteelText(steelText);
  if (name != nullptr) name_ = name;
  takeEndLengthsFromGiven();
}

MoRcBarBaseDefinition::MoRcBarBaseDefinition(const MoRcBarVertexArray*, const AcGeMatrix3d&, const AcGePoint3d&,
                                             const AcGeVector3d&, const AcGeVector3d&, const BarEnd*, const BarEnd*,
                                             double, double, double diameter, const wchar_t* steelText,
                                             const wchar_t* itemKey, Adesk::Int32, AcDbObjectId, Adesk::Int32,
                                             const wchar_t* name, const FQDataBar&) {
  itemKey_ = itemKey != nullptr ? itemKey : L"";
  diameter_ = diameter;
  splitSteelText(steelText);
  if (name != nullptr) name_ = name;
  takeEndLengthsFromGiven();
}

MoRcBarBaseDefinition::MoRcBarBaseDefinition(const MoRcBarDefinition& source, const wchar_t* itemKey) {
  previousItemKey_ = L"-1";
  itemKey_ = itemKey != nullptr ? std::wstring(itemKey) : NextBaseItemKey();
  diameter_ = source.diameter();
  firstText_ = source.firstText() != nullptr ? std::optional<std::wstring>(source.firstText()) : std::nullopt;
  secondText_ = source.secondText() != nullptr ? std::optional<std::wstring>(source.secondText()) : std::nullopt;
  name_ = source.name() != nullptr ? std::optional<std::wstring>(source.name()) : std::nullopt;
  takeEndLengthsFromGiven();
}

MoRcBarBaseDefinition::MoRcBarBaseDefinition(const MoRcBarDefinition& source)
    : MoRcBarBaseDefinition(source, nullptr) {}

MoRcBarBaseDefinition::MoRcBarBaseDefinition(const wchar_t* itemKey, AcDbObjectId& definitionId, Adesk::Int32 count,
                                             double factor, AcGeMatrix3d* transform) {
  itemKey_ = itemKey != nullptr ? std::wstring(itemKey) : NextBaseItemKey();
  setFactor(factor);
  OpenedObject<MoRcBarDefinition> source(definitionId, AcDb::kForRead);
  if (!source) throw MoRcException(message::kNotABarDefinition);
  diameter_ = source->diameter();
  takeEndLengthsFromGiven();
  if (!source->isKindOf(MoRcBarBaseDefinition::desc())) {
    MoRcBarYardDefinition* copy = NewMemberCopy(*source);
    source.close();
    std::wstring key = copy->itemKey();
    const Acad::ErrorStatus status =
        copy->postToDictionary(&key, nullptr, transform, nullptr, /*checkTaken=*/Adesk::kTrue);
    if (!copy->objectId().isNull()) {
      definitionId = copy->objectId();
      copy->close();
    } else {
      // The copy was not filed: the set keeps the named definition's id.
      static_cast<void>(status);
      delete copy;
    }
  }
  recordYard(definitionId, count);
}

MoRcBarBaseDefinition::~MoRcBarBaseDefinition() = default;

// ---- a base has no shape ----

void MoRcBarBaseDefinition::onBaseChanged(int) {}

Acad::ErrorStatus MoRcBarBaseDefinition::refreshGeometry(Adesk::Boolean, Adesk::Boolean) { return Acad::eOk; }

Acad::ErrorStatus MoRcBarBaseDefinition::validate(int*, int*) { return Acad::eOk; }

void MoRcBarBaseDefinition::normalizeOrientation(AcGeVector3d*) {}

void MoRcBarBaseDefinition::takeEndLengthsFromGiven() {
  if (diameter_ == 0.0) return;
  for (BarEnd& end : ends_) end.deriveLengths(diameter_);
}

// ---- erase ----

Acad::ErrorStatus MoRcBarBaseDefinition::subErase(Adesk::Boolean erasing) {
  if (const Acad::ErrorStatus status = MoRcBarDefinition::subErase(erasing); status != Acad::eOk) return status;
  // An unerased base leaves its members to their own undo records.
  if (!erasing || yardIds_ == nullptr) return Acad::eOk;
  // A copy: each member's erase takes it out of the list.
  const AcDbObjectIdArray members(*yardIds_);
  for (int i = 0; i < members.length(); ++i) {
    OpenedObject<MoRcBarDefinition> member(members[i], AcDb::kForWrite);
    if (member) member->erase(true);
  }
  return Acad::eOk;
}

// ---- factor and member lists ----

double MoRcBarBaseDefinition::factor() const { return factor_; }

void MoRcBarBaseDefinition::setFactor(double value) {
  if (!objectId().isNull()) assertWriteEnabled();
  factor_ = value > 0.0 ? value : 1.0;
}

std::vector<YardEntry> MoRcBarBaseDefinition::getYards() const {
  std::vector<YardEntry> entries;
  if (yardIds_ == nullptr || yardCounts_ == nullptr) return entries;
  const int n = yardIds_->length();
  if (n <= 0 || n != yardCounts_->length()) return entries;
  entries.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) entries.push_back(YardEntry{yardCounts_->at(i), yardIds_->at(i)});
  return entries;
}

Adesk::Int32 MoRcBarBaseDefinition::countAt(int index) const {
  if (yardCounts_ == nullptr || index < 0 || index >= yardCounts_->length()) return 0;
  return yardCounts_->at(index);
}

void MoRcBarBaseDefinition::recordYard(AcDbObjectId yardId, Adesk::Int32 count) {
  if (!objectId().isNull()) assertWriteEnabled();
  if (yardIds_ == nullptr) yardIds_ = std::make_unique<AcDbObjectIdArray>();
  if (yardCounts_ == nullptr) yardCounts_ = std::make_unique<AcArray<Adesk::Int32>>();
  const int index = yardIds_->findFrom(yardId, 0);
  if (index < 0) {
    yardIds_->append(yardId);
    // A count list shorter than the ids (a damaged record) is filled with 0 up to the new id.
    while (yardCounts_->length() < yardIds_->length() - 1) yardCounts_->append(0);
    if (yardCounts_->length() == yardIds_->length() - 1) {
      yardCounts_->append(count);
    } else {
      yardCounts_->at(yardIds_->length() - 1) = count;
    }
    return;
  }
  while (yardCounts_->length() <= index) yardCounts_->append(0);
  yardCounts_->at(index) += count;
}

Acad::ErrorStatus MoRcBarBaseDefinition::addYard(MoRcBarDefinition* yard, Adesk::Int32 count) {
  if (!IsMember(yard)) return status::kRefusedOrUnavailable;
  recordYard(yard->objectId(), count);
  static_cast<MoRcBarYardDefinition*>(yard)->setBaseDefinitionId(objectId());
  return Acad::eOk;
}

Acad::ErrorStatus MoRcBarBaseDefinition::addYardId(AcDbObjectId yardId, Adesk::Int32 count) {
  OpenedObject<AcDbObject> yard(yardId, AcDb::kForWrite);
  if (!yard) return yard.status();
  if (!IsMember(yard.get())) return status::kRefusedOrUnavailable;
  recordYard(yardId, count);
  static_cast<MoRcBarYardDefinition*>(yard.get())->setBaseDefinitionId(objectId());
  return Acad::eOk;
}

Acad::ErrorStatus MoRcBarBaseDefinition::addYardById(AcDbObjectId& definitionId, Adesk::Int32 count,
                                                     AcGeMatrix3d* transform) {
  OpenedObject<AcDbObject> named(definitionId, AcDb::kForRead);
  if (!named) return named.status();
  if (!named->isKindOf(MoRcBarDefinition::desc())) return status::kRefusedOrUnavailable;
  // A whole set is never a member of another set.
  if (named->isKindOf(MoRcBarBaseDefinition::desc())) return status::kEqualDefinitionFound;
  const auto* source = static_cast<const MoRcBarDefinition*>(named.get());
  if (std::fabs(source->diameter() - diameter_) > 1e-10) return Acad::eInvalidInput;
  MoRcBarYardDefinition* copy = NewMemberCopy(*source);
  named.close();
  std::wstring key = copy->itemKey();
  const Acad::ErrorStatus status =
      copy->postToDictionary(&key, nullptr, transform, nullptr, /*checkTaken=*/Adesk::kTrue);
  if (copy->objectId().isNull()) {
    delete copy;
    return status;
  }
  recordYard(copy->objectId(), count);
  copy->setBaseDefinitionId(objectId());
  definitionId = copy->objectId();
  copy->close();
  return status;
}

Adesk::Boolean MoRcBarBaseDefinition::removeYard(AcDbObjectId yardId) {
  if (yardIds_ == nullptr) return Adesk::kFalse;
  const int index = yardIds_->findFrom(yardId, 0);
  if (index < 0) return Adesk::kTrue;
  assertWriteEnabled();
  yardIds_->removeAt(index);
  if (yardCounts_ != nullptr && index < yardCounts_->length()) yardCounts_->removeAt(index);
  return Adesk::kTrue;
}

Acad::ErrorStatus MoRcBarBaseDefinition::yardChanged(AcDbObjectId yardId, Adesk::Int32 count) {
  if (yardIds_ == nullptr) return status::kRefusedOrUnavailable;
  const int index = yardIds_->findFrom(yardId, 0);
  if (index < 0) return status::kRefusedOrUnavailable;
  assertWriteEnabled();
  if (countAt(index) == count) {
    yardIds_->removeAt(index);
    if (yardCounts_ != nullptr && index < yardCounts_->length()) yardCounts_->removeAt(index);
    OpenedObject<MoRcBarDefinition> member(yardId, AcDb::kForWrite);
    if (member) member->erase(true);
    return Acad::eOk;
  }
  while (yardCounts_ == nullptr || yardCounts_->length() <= index) {
    if (yardCounts_ == nullptr) yardCounts_ = std::make_unique<AcArray<Adesk::Int32>>();
    yardCounts_->append(0);
  }
  yardCounts_->at(index) -= count;
  return Acad::eOk;
}
