// MoRcBarDefinition: class descriptor and registration, the six constructors, the destructor
// and the small accessors and guarded setters of the class interface.
//
// Item keys and texts are growable strings, so a key of any length is held; copyItemKey copies
// into a caller's buffer only up to its given capacity.
#include "concrete/bar/definition/MoRcBarDefinition.h"

#include <algorithm>
#include <climits>
#include <cwchar>
#include <new>

#include "common/base/ClassRegistration.h"
#include "common/errors/MoFqException.h"
#include "common/filing/RecordFields.h"
#include "common/status/MessageNumbers.h"
#include "concrete/bar/numbering/ItemNumberList.h"
#include "db/AcDbDatabase.h"
#include "interfaces/settings/FQDataBar.h"

// Builds a bar definition from values, from settings or from another definition, and gives guarded
// access to its plain fields. The settings constructor only translates its record and forwards to
// the full one. The three copying constructors start with copyFieldsFrom, which also resets the
// transient state, so whatever a copy overrides has to be assigned after that call. New position
// numbers come from nextFreeItemKey as text, and ItemNumberOf turns such a key back into a number.
// The setters here store their value and recompute no geometry; that is the work of
// refreshGeometry and update.
ACRX_DEFINE_MEMBERS(MoRcBarDefinition);

namespace {

constexpr int kClassDwgVersion = 23;
// The host's ISOLINES when there is no working database to ask.
constexpr Adesk::Int32 kDefaultIsolines = 4;

// Read at construction and again in copyFieldsFrom, so a copy follows the drawing that is current
// now and not the setting its source was made under.
Adesk::Int32 WorkingDatabaseIsolines() {
  const AcDbDatabase* database = acdbHostApplicationServices()->workingDatabase();
  return database != nullptr ? database->isolines() : kDefaultIsolines;
}

// Keeps "no text" and "empty text" apart: null becomes nullopt, which the accessors hand back as
// null, while L"" stays an empty string.
std::optional<std::wstring> OptionalText(const wchar_t* text) {
  if (text == nullptr) return std::nullopt;
  return std::wstring(text);
}

}  // namespace

void MoRcBarDefinition::rxInit() {
  RegisterClassOnce(gpDesc, L"MoRcBarDefinition", [] {
    return newAcRxClass(L"MoRcBarDefinition", L"MoRcObject", kClassDwgVersion, kMaintenanceVersion, kProxyFlags,
                        &MoRcBarDefinition::createObject, L"MORCBARDEFINITION", L"MoRcBarDefinition");
  });
}

void MoRcBarDefinition::rxUninit() { UnregisterClass<MoRcBarDefinition>(); }

AcRxObject* MoRcBarDefinition::createObject() { return new (std::nothrow) MoRcBarDefinition(); }

// ---- constructors ----

MoRcBarDefinition::MoRcBarDefinition(const MoRcBarVertexArray* vertices, const AcGeMatrix3d& coordSystem,
                                     const AcGePoint3d& referencePoint, const AcGeVector3d& firstDirection,
                                     const AcGeVector3d& secondDirection, const BarEnd* firstEnd,
                                     const BarEnd* secondEnd, double firstDirectionValue, double secondDirectionValue,
                                     double diameter, const wchar_t* steelText, double totalLengthStep,
                                     double endLengthStep, double segmentLengthStep, const wchar_t* itemKey,
                                     Adesk::Int32 shapeNumber, AcDbObjectId linkedId, Adesk::Int32 shapeCode,
                                     Adesk::Boolean shapeFlag, Adesk::Int32 segmentRounding,
                                     Adesk::Int32 surplusMode, const wchar_t* name, double minBendFactorThin,
                                     double minBendFactorThick)
    : vertices_(vertices != nullptr ? std::make_unique<MoRcBarVertexArray>(*vertices)
                                    : std::make_unique<MoRcBarVertexArray>()),
      diameter_(diameter),
      shapeCode_(shapeCode),
      shapeFlag_(shapeFlag),
      totalLengthStep_(totalLengthStep),
      endLengthStep_(endLengthStep),
      segmentLengthStep_(segmentLengthStep),
      itemKey_(itemKey != nullptr ? itemKey : L""),
      name_(OptionalText(name)),
      firstDirection_(firstDirection),
      secondDirection_(secondDirection),
      firstDirectionValue_(firstDirectionValue),
      secondDirectionValue_(secondDirectionValue),
      segmentRounding_(segmentRounding),
      surplusMode_(surplusMode),
      isolines_(WorkingDatabaseIsolines()),
      ownerIds_(std::make_unique<AcDbObjectIdArray>()),
      summaryIds_(std::make_unique<AcDbObjectIdArray>()),
      minBendFactorThin_(minBendFactorThin),
      minBendFactorThick_(minBendFactorThick),
      thirdText_(L"?"),
      fourthText_(L"?"),
      linkedId_(linkedId),
      shapeNumber_(shapeNumber),
      coordSystem_(coordSystem),
      referencePoint_(referencePoint) {
  // Runs on the member's own list, so the array the caller passed keeps its vertices.
  removeDuplicateVertices();
  if (firstEnd != nullptr) ends_[0] = *firstEnd;
  if (secondEnd != nullptr) ends_[1] = *secondEnd;
  // The lengths as passed are saved first, because deriveLengths then works on the same end with
  // the diameter; afterwards the given pair still holds the caller's input. Whatever givenLength
  // the caller's end carried is overwritten.
  for (BarEnd& end : ends_) {
    end.givenLength = end.length;
    end.givenLengthInDiameters = end.lengthInDiameters;
    end.deriveLengths(diameter_);
  }
  splitSteelText(steelText);
}

namespace {
// The surplus mode that the bar settings ask for: 0 when field 13 is set, else 2 when field
// 14 is set, else 1.
Adesk::Int32 SurplusModeOf(const FQDataBar& settings) {
  if (settings.field13) return 0;
  return settings.field14 ? 2 : 1;
}
}  // namespace

// The settings array holds its steps in another order than the full constructor takes them:
// element 0 is the end step, 1 the segment step, 2 the total step. With {5, 10, 25} the total step
// is 25, the end step 5 and the segment step 10. field8 is inverted on the way: when it is set,
// shapeFlag is false.
MoRcBarDefinition::MoRcBarDefinition(const MoRcBarVertexArray* vertices, const AcGeMatrix3d& coordSystem,
                                     const AcGePoint3d& referencePoint, const AcGeVector3d& firstDirection,
                                     const AcGeVector3d& secondDirection, const BarEnd* firstEnd,
                                     const BarEnd* secondEnd, double firstDirectionValue, double secondDirectionValue,
                                     double diameter, const wchar_t* steelText, const wchar_t* itemKey,
                                     Adesk::Int32 shapeNumber, AcDbObjectId linkedId, Adesk::Int32 shapeCode,
                                     const wchar_t* name, const FQDataBar& settings)
    : MoRcBarDefinition(vertices, coordSystem, referencePoint, firstDirection, secondDirection, firstEnd, secondEnd,
                        firstDirectionValue, secondDirectionValue, diameter, steelText,
                        /*totalLengthStep=*/settings.fields9to11[2], /*endLengthStep=*/settings.fields9to11[0],
                        /*segmentLengthStep=*/settings.fields9to11[1], itemKey, shapeNumber, linkedId, shapeCode,
                        /*shapeFlag=*/settings.field8 ? Adesk::kFalse : Adesk::kTrue,
                        /*segmentRounding=*/settings.field12, SurplusModeOf(settings), name,
                        /*minBendFactorThin=*/settings.fields15to23[1],
                        /*minBendFactorThick=*/settings.fields15to23[4]) {}

// Only the point and lengthValue of a vertex can be overridden; its other values stay as copied
// from the source. Nothing is recomputed from the new points here.
MoRcBarDefinition::MoRcBarDefinition(const MoRcBarDefinition& source, const wchar_t* itemKey,
                                     const AcGePoint3dArray* points, const AcGeDoubleArray* lengthValues,
                                     const double* firstDirectionValue, const double* secondDirectionValue) {
  copyFieldsFrom(source);
  copyVariants(source.variants_.get());
  const int count = vertexCount();
  // Both lists are checked before a vertex is touched. For a source of 4 vertices a list of 3
  // points throws, and so does one of 5; a null list means "keep the source's values".
  if ((points != nullptr && points->length() != count) ||
      (lengthValues != nullptr && lengthValues->length() != count)) {
    throw MoRcException(message::kPointCountMismatch);
  }
  for (int i = 0; i < count; ++i) {
    MoRcBarVertex* vertex = vertices_->at(i);
    if (points != nullptr) vertex->point = points->at(i);
    if (lengthValues != nullptr) vertex->lengthValue = lengthValues->at(i);
  }
  // Passed by pointer so that 0.0 can be a real override and null can mean "keep the copied
  // value".
  if (firstDirectionValue != nullptr) firstDirectionValue_ = *firstDirectionValue;
  if (secondDirectionValue != nullptr) secondDirectionValue_ = *secondDirectionValue;
  // Comes last, so a refused point list throws before the number list is consulted.
  itemKey_ = itemKey != nullptr ? std::wstring(itemKey) : nextFreeItemKey();
}

// A null key gives an empty key here, not the next free number as in the copy with overrides. The
// given vertices replace the list that copyFieldsFrom has just cloned, while the variants are the
// source's.
MoRcBarDefinition::MoRcBarDefinition(const MoRcBarDefinition& source, const wchar_t* itemKey,
                                     const MoRcBarVertexArray& vertices) {
  copyFieldsFrom(source);
  copyVariants(source.variants_.get());
  vertices_ = std::make_unique<MoRcBarVertexArray>(vertices);
  itemKey_ = itemKey != nullptr ? itemKey : L"";
}

// Steel texts and name start as empty strings, not as "none", so their accessors answer L"" and
// not null on a fresh object.
MoRcBarDefinition::MoRcBarDefinition()
    : vertices_(std::make_unique<MoRcBarVertexArray>()),
      firstText_(L""),
      secondText_(L""),
      name_(L""),
      isolines_(WorkingDatabaseIsolines()),
      ownerIds_(std::make_unique<AcDbObjectIdArray>()),
      summaryIds_(std::make_unique<AcDbObjectIdArray>()),
      thirdText_(L"?"),
      fourthText_(L"?") {}

// The source is tested in full before anything is copied. Only variable_ counts here: a source
// that merely carries the mark of markVariable is refused, although isVariable answers true for
// it. There is no copyVariants call, and variable_ is cleared, since the result has one fixed
// length.
MoRcBarDefinition::MoRcBarDefinition(const MoRcBarDefinition& source, Adesk::Int32 variantIndex) {
  if (source.variable_ == 0) throw MoRcException(message::kLengthNotVariable);
  const int count = source.vertexCount();
  const BarVariant* variant = nullptr;
  if (source.variants_ != nullptr && variantIndex >= 0 &&
      static_cast<std::size_t>(variantIndex) < source.variants_->size()) {
    variant = (*source.variants_)[static_cast<std::size_t>(variantIndex)].get();
  }
  // A negative or too large index has left variant null and ends here too. The variant needs at
  // least one vector per vertex: with 5 vertices, 4 vectors are refused and 5 or more accepted.
  if (count == 0 || variant == nullptr || variant->vectors.length() < count) {
    throw MoRcException(message::kVariantMissing);
  }

  copyFieldsFrom(source);
  variable_ = 0;
  // Has to follow copyFieldsFrom, which sets this step to 0 in every copy.
  extraLengthStep_ = source.extraLengthStep_;
  coordSystem_ = AcGeMatrix3d::kIdentity;
  itemKey_ = nextFreeItemKey();
  applyVariantOffsets(&variant->vectors);
  // Last, so that the refresh works on the vertices already moved by the variant's offsets.
  refreshGeometry(/*checkLength=*/Adesk::kTrue, /*keepEnds=*/Adesk::kFalse);
}

MoRcBarDefinition::~MoRcBarDefinition() = default;

// The filed fields through the record's list (MoRcBarDefinitionFiling.cpp), then what the list
// files as steps, the maximum offset, and what a copy takes afresh.
void MoRcBarDefinition::copyFieldsFrom(const MoRcBarDefinition& source) {
  // The walk leaves the vertices out because the whole list is cloned right below.
  rebar::filing::CopyFields(source, *this, [](auto& walk, auto& self) {
    fileDefinition(walk, self, /*withVertices=*/Adesk::kFalse);
  });
  // Source must have a vertex list, as the constructors give every definition one; the id lists
  // further down may be null and then become empty lists.
  vertices_ = std::make_unique<MoRcBarVertexArray>(*source.vertices_);
  ends_[0] = source.ends_[0];
  ends_[1] = source.ends_[1];
  variantCount_ = source.variantCount_;
  labelStyle_ = source.labelStyle_;
  coordSystem_ = source.coordSystem_;
  maxOffset_ = source.maxOffset_;
  isolines_ = WorkingDatabaseIsolines();
  ownerIds_ = std::make_unique<AcDbObjectIdArray>(source.ownerIds_ ? *source.ownerIds_ : AcDbObjectIdArray());
  summaryIds_ =
      std::make_unique<AcDbObjectIdArray>(source.summaryIds_ ? *source.summaryIds_ : AcDbObjectIdArray());
  // Transient state starts afresh in every copy.
  extraLengthStep_ = 0.0;
  // A mark set by markVariable is not inherited, and a copy raises all shape warnings again, even
  // those switched off in its source.
  variableMark_ = 0;
  secondFlag_ = 0;
  warningMask_ = kAllWarnings;
  segmentLengths_.setLogicalLength(0);
}

// Only the first comma splits: "A,B,C" gives "A" and "B,C". Without a comma the second text is
// none. ",B" leaves the first text none, whereas "A," makes the second an empty string.
void MoRcBarDefinition::splitSteelText(const wchar_t* steelText) {
  firstText_.reset();
  secondText_.reset();
  if (steelText == nullptr) return;
  const std::wstring text(steelText);
  const std::size_t comma = text.find(L',');
  if (comma == std::wstring::npos) {
    firstText_ = text;
    return;
  }
  if (comma > 0) firstText_ = text.substr(0, comma);
  secondText_ = text.substr(comma + 1);
}

std::wstring MoRcBarDefinition::nextFreeItemKey() {
  // A list that cannot be opened leaves the number at 0 (key "1"); an empty one answers -1
  // (key "0").
  Adesk::Int32 last = 0;
  ItemNumberList list;
  list.lastNumber(last);
  // Widened before adding, so a last number of 2147483647 gives "2147483648" and does not
  // overflow. Entering the number into the list is left to takeItemNumber.
  return std::to_wstring(static_cast<long long>(last) + 1);
}

// ---- the link protocol answers ----

int MoRcBarDefinition::queryFlag1(int) { return 1; }
int MoRcBarDefinition::queryFlag2(int) { return 1; }

// ---- accessors and guarded setters ----

bool MoRcBarDefinition::copyItemKey(wchar_t* buffer, std::size_t capacity) const {
  // Capacity 0 must be turned away first, because capacity - 1 is unsigned and would wrap to a
  // huge count.
  if (buffer == nullptr || capacity == 0) return false;
  // One character is kept for the NUL: key "1234" with capacity 3 gives "12" and false, with
  // capacity 5 the whole key and true.
  const std::size_t copied = std::min(itemKey_.size(), capacity - 1);
  std::wmemcpy(buffer, itemKey_.data(), copied);
  buffer[copied] = L'\0';
  return copied == itemKey_.size();
}

void MoRcBarDefinition::getItemNumber(int& out) const { out = ItemNumberOf(this); }

// Reads the leading digits only: "12a" gives 12. A result of 0 can mean a null definition, a key
// without digits or the key "0". Keys beyond the int range are clamped, so "99999999999" gives
// 2147483647; wcstoll itself saturates, which keeps the clamp valid for longer keys.
int ItemNumberOf(const MoRcBarDefinition* definition) {
  if (definition == nullptr) return 0;
  const long long number = std::wcstoll(definition->itemKey(), nullptr, 10);
  return static_cast<int>(std::clamp<long long>(number, INT_MIN, INT_MAX));
}

void MoRcBarDefinition::getEnds(BarEnd& first, BarEnd& second) const {
  assertReadEnabled();
  first = ends_[0];
  second = ends_[1];
}

// Swaps the list's pointers, not the variants' contents, so variant indices change meaning: of
// three variants, 0 and 2 trade places.
void MoRcBarDefinition::reverseVariants() {
  assertWriteEnabled();
  if (variants_ != nullptr) std::reverse(variants_->begin(), variants_->end());
}

void MoRcBarDefinition::setShapeNumber(Adesk::Int32 number) {
  // The assertion comes before the assignment here and in the setters below, because undo
  // recording has to see the old value.
  assertWriteEnabled();
  shapeNumber_ = number;
}

// auxShapeCode_ is derived from this code by refineClosure and keeps its former value until that
// runs.
void MoRcBarDefinition::setShapeCodeDirect(Adesk::Int32 code) {
  if (!objectId().isNull()) assertWriteEnabled();
  shapeCode_ = code;
}

void MoRcBarDefinition::setReferencePoint(const AcGePoint3d& point) {
  assertWriteEnabled();
  referencePoint_ = point;
}

void MoRcBarDefinition::setFirstDirection(const AcGeVector3d& direction) {
  assertWriteEnabled();
  firstDirection_ = direction;
}

void MoRcBarDefinition::setSecondDirection(const AcGeVector3d& direction) {
  assertWriteEnabled();
  secondDirection_ = direction;
}

double MoRcBarDefinition::setFirstDirectionValue(double value) {
  assertWriteEnabled();
  return firstDirectionValue_ = value;
}

double MoRcBarDefinition::setSecondDirectionValue(double value) {
  assertWriteEnabled();
  return secondDirectionValue_ = value;
}

// Stores the end as it is; unlike the full constructor it does not derive the lengths from the
// diameter.
void MoRcBarDefinition::setFirstEnd(const BarEnd& end) {
  assertWriteEnabled();
  ends_[0] = end;
}

void MoRcBarDefinition::setSecondEnd(const BarEnd& end) {
  assertWriteEnabled();
  ends_[1] = end;
}

// ---- the small virtual operations of the interface ----

int MoRcBarDefinition::tubeSideCount() const {
  if (isolines_ <= 0) return 0;
  // Rounds up by integer division: 4 stays 4, 5 becomes 8, 2047 becomes 2048. Taking the minimum
  // before adding 3 keeps a huge stored value from overflowing, and as the limit is itself a
  // multiple of 4 the result cannot pass it.
  return (std::min(isolines_, Adesk::Int32{kMaxTubeSides}) + 3) / 4 * 4;
}

int MoRcBarDefinition::ringSideCount() const {
  constexpr int kTubeSides = 8;
  const int sides = std::clamp(tubeSideCount(), 0, kMaxTubeSides);  // a specialised count stays bounded too
  const int n = vertexCount();
  // The product is formed in 64 bits, since sides times vertices can exceed an int. Counts of 8 or
  // fewer return unchanged, so 4 sides are not raised to 8.
  if (sides <= kTubeSides || n <= 0 || static_cast<long long>(sides) * n <= kMaxRingPoints) return sides;
  // With 2048 sides and 1000 vertices, 262144 / 1000 is 262, lowered to 260 sides, which makes
  // 260000 points. With 50000 vertices the division leaves 4 and the floor of 8 applies, so there
  // the point limit is exceeded.
  return std::max(kTubeSides, kMaxRingPoints / n / 4 * 4);
}

Adesk::Int32 MoRcBarDefinition::shapeCode() const { return shapeCode_; }

double MoRcBarDefinition::vertexDouble(int vertex) const {
  const MoRcBarVertex* found = vertices_ ? vertices_->at(vertex) : nullptr;
  return found != nullptr ? found->angleValue : 0.0;
}

// Two sources: variable_, set under write access by setVariable, and the transient variableMark_,
// which markVariable sets without asking for write access and which copies drop.
Adesk::Boolean MoRcBarDefinition::isVariable() const { return variable_ != 0 || variableMark_ != 0; }

void MoRcBarDefinition::markVariable() { variableMark_ = 1; }

void MoRcBarDefinition::setVariable() {
  assertWriteEnabled();
  variable_ = 1;
}

void MoRcBarDefinition::getDirections(AcGeVector3d* first, AcGeVector3d* second, double* firstValue,
                                      double* secondValue) const {
  if (first != nullptr) *first = firstDirection_;
  if (second != nullptr) *second = secondDirection_;
  if (firstValue != nullptr) *firstValue = firstDirectionValue_;
  if (secondValue != nullptr) *secondValue = secondDirectionValue_;
}

// The returned pointer belongs to the definition and holds until the text is next replaced; it is
// null after a null text. Passing the current thirdText() is fine, as the new string is built
// before the old one is released.
const wchar_t* MoRcBarDefinition::setThirdText(const wchar_t* text) {
  thirdText_ = OptionalText(text);
  return thirdText();
}

const wchar_t* MoRcBarDefinition::setFourthText(const wchar_t* text) {
  fourthText_ = OptionalText(text);
  return fourthText();
}

// Hands back the former mask so that a caller can silence warnings for a while and then restore
// it.
Adesk::Int32 MoRcBarDefinition::setWarningMask(Adesk::Int32 mask) {
  const Adesk::Int32 previous = warningMask_;
  warningMask_ = mask;
  return previous;
}

Adesk::Int32 MoRcBarDefinition::getShortPair(Adesk::Int32* segmentRounding, Adesk::Int32* surplusMode) const {
  if (segmentRounding != nullptr) *segmentRounding = segmentRounding_;
  if (surplusMode != nullptr) *surplusMode = surplusMode_;
  return surplusMode_;
}

int MoRcBarDefinition::setFlagByte(int value) {
  assertWriteEnabled();
  // Only the low byte is kept, and that stored byte is what is answered: 257 gives 1, 256 gives 0,
  // -1 gives 255.
  flagByte_ = static_cast<Adesk::UInt8>(value & 0xFF);
  return flagByte_;
}

Adesk::UInt8 MoRcBarDefinition::secondFlag() const { return secondFlag_; }

void MoRcBarDefinition::setSecondFlag(int value) {
  assertWriteEnabled();
  // Cut to the low byte as well, so 256 counts as clear; placedQuantity chooses its way of
  // counting by this flag.
  secondFlag_ = static_cast<Adesk::UInt8>(value & 0xFF);
}

Acad::ErrorStatus MoRcBarDefinition::setItemKeyDirect(const wchar_t* key) {
  // While object ids are being translated during cloning the object is not in a normal open state,
  // so the write assertion is passed over.
  if (!isObjectIdsInFlux()) assertWriteEnabled();
  if (key == nullptr) return status::kRefusedOrUnavailable;
  // Setting the same key again must not lose the earlier one: after "5", "7", "7" the previous key
  // is still "5".
  if (itemKey_ != key) previousItemKey_ = itemKey_;
  itemKey_ = key;
  return Acad::eOk;
}
