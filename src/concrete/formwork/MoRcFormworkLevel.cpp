// The formwork's levels and level sets: copying, equality and their DWG records.
//
// MoRcFormworkLevel, MoRcFormworkLevelSet: the levels and their DWG records; a set stops at the first level that
// fails, keeping the ones before; a count beyond the stream is refused.
#include "concrete/formwork/MoRcFormworkLevel.h"

#include "common/filing/FilingLimits.h"

namespace {
// Keeps the formwork's levels in memory and moves them to and from a DWG stream. A set files its
// version, the number of levels, the levels in order and then its flag; each level files its own
// version, an optional name behind a Bool, two flags and two values. Reading walks the same
// sequence, so dwgIn and dwgOut of either class have to change together. Errors travel in the
// filer's status, which a level returns at its end and the set checks after each level.
constexpr Adesk::UInt32 kLevelVersion = 1;
constexpr Adesk::UInt32 kLevelSetVersion = 1;
// A filed level takes at least its version, three Bools and two Doubles.
constexpr Adesk::UInt64 kLeastLevelBytes = 4 + 3 + 16;
}  // namespace

MoRcFormworkLevel::MoRcFormworkLevel() = default;
// Runs this class's copyFrom even while a derived object is being built, since virtual calls do
// not reach a derived class from a base constructor.
MoRcFormworkLevel::MoRcFormworkLevel(const MoRcFormworkLevel& other) { copyFrom(other); }
MoRcFormworkLevel& MoRcFormworkLevel::operator=(const MoRcFormworkLevel& other) {
  if (this != &other) copyFrom(other);
  return *this;
}
MoRcFormworkLevel::~MoRcFormworkLevel() = default;

void MoRcFormworkLevel::copyFrom(const MoRcFormworkLevel& other) {
  name_ = other.name_;
  firstFlag_ = other.firstFlag_;
  secondFlag_ = other.secondFlag_;
  firstValue_ = other.firstValue_;
  secondValue_ = other.secondValue_;
}

void MoRcFormworkLevel::setName(const ACHAR* name) {
  name_.reset();
  if (name != nullptr) name_ = std::wstring(name);
}

bool MoRcFormworkLevel::operator==(const MoRcFormworkLevel& other) const {
  // There is no tolerance, and a level holding a NaN is unequal even to itself.
  return name_ == other.name_ && firstFlag_ == other.firstFlag_ && secondFlag_ == other.secondFlag_ &&
         firstValue_ == other.firstValue_ && secondValue_ == other.secondValue_;
}

Acad::ErrorStatus MoRcFormworkLevel::dwgIn(AcDbDwgFiler* filer) {
  name_.reset();
  Adesk::UInt32 version = 0;
  filer->readUInt32(&version);
  bool hasName = false;
  filer->readBool(&hasName);
  // The text is read only while the status is good, as hasName means nothing after a failed read.
  if (hasName && filer->filerStatus() == Acad::eOk) {
    ACHAR* text = nullptr;
    if (filer->readString(&text) == Acad::eOk && text != nullptr) name_ = std::wstring(text);
    // The text belongs to the caller and is freed whether or not it was stored; delete[] accepts
    // null.
    delete[] text;
  }
  filer->readBool(&firstFlag_);
  filer->readBool(&secondFlag_);
  filer->readDouble(&firstValue_);
  filer->readDouble(&secondValue_);
  return filer->filerStatus();
}

Acad::ErrorStatus MoRcFormworkLevel::dwgOut(AcDbDwgFiler* filer) const {
  filer->writeUInt32(kLevelVersion);
  filer->writeBool(name_.has_value());
  if (name_) filer->writeString(name_->c_str());
  filer->writeBool(firstFlag_);
  filer->writeBool(secondFlag_);
  filer->writeDouble(firstValue_);
  filer->writeDouble(secondValue_);
  return filer->filerStatus();
}

MoRcFormworkLevelSet::MoRcFormworkLevelSet() = default;
MoRcFormworkLevelSet::~MoRcFormworkLevelSet() = default;

Acad::ErrorStatus MoRcFormworkLevelSet::dwgIn(AcDbDwgFiler* filer) {
  Adesk::UInt32 version = 0;
  Adesk::UInt32 count = 0;
  filer->readUInt32(&version);
  filer->readUInt32(&count);
  *this = MoRcFormworkLevelSet();
  // The set is already empty with flag 0 here, so a failed header leaves no levels from before.
  if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
  // The product is 64-bit and cannot wrap: a count of 10 asks for 230 bytes.
  if (!rebar::filing::ByteCountFits(filer, count * kLeastLevelBytes)) {
    filer->setFilerStatus(rebar::filing::kDamagedCount);
    return rebar::filing::kDamagedCount;
  }
  for (Adesk::UInt32 i = 0; i < count; ++i) {
    MoRcFormworkLevel level;
    if (const Acad::ErrorStatus status = level.dwgIn(filer); status != Acad::eOk) return status;
    levels_.push_back(level);
  }
  filer->readInt32(&flag_);
  return filer->filerStatus();
}

Acad::ErrorStatus MoRcFormworkLevelSet::dwgOut(AcDbDwgFiler* filer) const {
  filer->writeUInt32(kLevelSetVersion);
  filer->writeUInt32(static_cast<Adesk::UInt32>(levels_.size()));
  for (const MoRcFormworkLevel& level : levels_) {
    if (const Acad::ErrorStatus status = level.dwgOut(filer); status != Acad::eOk) return status;
  }
  filer->writeInt32(flag_);
  return filer->filerStatus();
}
