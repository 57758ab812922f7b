// The xrecord: its groups from and to result-buffer chains, and its filing (AcDbXrecord.h).
#include "db/AcDbXrecord.h"

#include <algorithm>
#include <optional>
#include <type_traits>

#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"
#include "db/detail/DxfGroupLoop.h"
#include "db/detail/FiledValues.h"
#include "rx/AcRxClass.h"

using cadhost::base::ResbufValue;

// Keeps an xrecord's data as an ordered list of groups, each a code and a typed value, and moves
// it to and from result-buffer chains, DWG and DXF. The group code alone decides the value's type,
// through KeptValueOf, so the read paths agree on it. Each reader fills a local list and replaces
// groups_ only once everything has been accepted, so a failed read keeps the earlier groups. The
// writers go by the type held in the variant.
ACRX_DEFINE_MEMBERS(AcDbXrecord);

namespace {

// The value type of a group code an xrecord keeps; none for the others.
std::optional<ResbufValue> KeptValueOf(int code) {
  // A kind added here also needs a case in GroupOf and dwgInFields, whose default branches treat
  // whatever is left as text.
  switch (const ResbufValue value = cadhost::base::resbufValueOf(code)) {
    case ResbufValue::kShort:
    case ResbufValue::kLong:
    case ResbufValue::kInt64:
    case ResbufValue::kReal:
    case ResbufValue::kPoint:
    case ResbufValue::kText:
      return value;
    default:
      return std::nullopt;
  }
}

// An empty result means the code is not one an xrecord keeps; setFromRbChain turns that into an
// error, and dxfInFields reports it to the section reader.
std::optional<AcDbXrecord::Group> GroupOf(const resbuf& item) {
  const std::optional<ResbufValue> kind = KeptValueOf(item.restype);
  if (!kind) return std::nullopt;
  AcDbXrecord::Group group;
  group.code = item.restype;
  switch (*kind) {
    // The cast picks the Int16 alternative of the variant, on which NewRbOf and dwgOutFields later
    // choose their branch.
    case ResbufValue::kShort: group.value = static_cast<Adesk::Int16>(item.resval.rint); break;
    case ResbufValue::kLong: group.value = item.resval.rlong; break;
    case ResbufValue::kInt64: group.value = item.resval.mnInt64; break;
    case ResbufValue::kReal: group.value = item.resval.rreal; break;
    case ResbufValue::kPoint:
      group.value = AcGePoint3d(item.resval.rpoint[0], item.resval.rpoint[1], item.resval.rpoint[2]);
      break;
    // Only kText gets here, because KeptValueOf lets six kinds through and five have their own
    // case. A null string becomes an empty one.
    default: group.value = std::wstring(item.resval.rstring != nullptr ? item.resval.rstring : L""); break;
  }
  return group;
}

// The caller owns the returned item and the string it may hold; dxfOutFields releases it with
// acutRelRb, while rbChain hands it on to its own caller.
resbuf* NewRbOf(const AcDbXrecord::Group& group) {
  resbuf* item = acutNewRb(group.code);
  std::visit(
      [item](const auto& value) {
        using T = std::decay_t<decltype(value)>;
        if constexpr (std::is_same_v<T, Adesk::Int16>) {
          item->resval.rint = value;
        } else if constexpr (std::is_same_v<T, Adesk::Int32>) {
          item->resval.rlong = value;
        } else if constexpr (std::is_same_v<T, Adesk::Int64>) {
          item->resval.mnInt64 = value;
        } else if constexpr (std::is_same_v<T, double>) {
          item->resval.rreal = value;
        } else if constexpr (std::is_same_v<T, AcGePoint3d>) {
          item->resval.rpoint[0] = value.x;
          item->resval.rpoint[1] = value.y;
          item->resval.rpoint[2] = value.z;
        } else {
          // One extra element holds the terminator, which the copy includes: "AB" takes three
          // ACHARs.
          item->resval.rstring = new ACHAR[value.size() + 1];
          std::copy(value.c_str(), value.c_str() + value.size() + 1, item->resval.rstring);
        }
      },
      group.value);
  return item;
}

}  // namespace

AcDbXrecord::AcDbXrecord() = default;
AcDbXrecord::~AcDbXrecord() = default;

Acad::ErrorStatus AcDbXrecord::rbChain(resbuf** chain, AcDbDatabase*) const {
  assertReadEnabled();
  resbuf* head = nullptr;
  // tail points at the link to fill next, first head and then each item's rbnext, so the first
  // group needs no special case. With no groups, head stays null and the caller gets a null chain
  // with eOk.
  resbuf** tail = &head;
  for (const Group& group : groups_) {
    *tail = NewRbOf(group);
    tail = &(*tail)->rbnext;
  }
  *chain = head;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbXrecord::setFromRbChain(const resbuf& chain, AcDbDatabase*) {
  assertWriteEnabled();
  std::vector<Group> groups;
  // The chain comes by reference, so there is at least one item to convert. If the third of three
  // items has a code that is not kept, the call returns eInvalidInput and the two already
  // converted are dropped with the local list.
  for (const resbuf* item = &chain; item != nullptr; item = item->rbnext) {
    std::optional<Group> group = GroupOf(*item);
    if (!group) return Acad::eInvalidInput;
    groups.push_back(std::move(*group));
  }
  groups_ = std::move(groups);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbXrecord::dwgInFields(AcDbDwgFiler* filer) {
  if (const Acad::ErrorStatus es = AcDbObject::dwgInFields(filer); es != Acad::eOk) return es;
  Adesk::Int32 count = 0;
  if (filer->readInt32(&count) != Acad::eOk) return filer->filerStatus();
  // A count of 0 is valid and leaves the xrecord empty; only a negative one is refused.
  if (count < 0) return cadhost::db::detail::refuseDwgValue(filer);
  std::vector<Group> groups;
  for (Adesk::Int32 i = 0; i < count; ++i) {
    Group group;
    if (filer->readInt16(&group.code) != Acad::eOk) return filer->filerStatus();
    // The stream holds no type tag beside the code, so the kind found here decides how much to
    // read. A wrong choice would put every later group out of step.
    const std::optional<ResbufValue> kind = KeptValueOf(group.code);
    if (!kind) return cadhost::db::detail::refuseDwgValue(filer);
    switch (*kind) {
      case ResbufValue::kShort: {
        Adesk::Int16 value = 0;
        filer->readInt16(&value);
        group.value = value;
        break;
      }
      case ResbufValue::kLong: {
        Adesk::Int32 value = 0;
        filer->readInt32(&value);
        group.value = value;
        break;
      }
      case ResbufValue::kInt64: {
        Adesk::Int64 value = 0;
        filer->readInt64(&value);
        group.value = value;
        break;
      }
      case ResbufValue::kReal: {
        double value = 0.0;
        filer->readDouble(&value);
        group.value = value;
        break;
      }
      case ResbufValue::kPoint: {
        AcGePoint3d value;
        filer->readPoint3d(&value);
        group.value = value;
        break;
      }
      default: {
        ACHAR* text = nullptr;
        filer->readString(&text);
        group.value = std::wstring(text != nullptr ? text : L"");
        // The string from readString is an array this method must free, after its text has been
        // copied into the group.
        delete[] text;
        break;
      }
    }
    // The reads in the switch ignore their own results; this one check covers them all and keeps a
    // half-read value out of the list.
    if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
    groups.push_back(std::move(group));
  }
  groups_ = std::move(groups);
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbXrecord::dwgOutFields(AcDbDwgFiler* filer) const {
  if (const Acad::ErrorStatus es = AcDbObject::dwgOutFields(filer); es != Acad::eOk) return es;
  // dwgInFields expects this order: the count, then a 16-bit code and its value for each group.
  filer->writeInt32(static_cast<Adesk::Int32>(groups_.size()));
  for (const Group& group : groups_) {
    filer->writeInt16(group.code);
    std::visit(
        [filer](const auto& value) {
          using T = std::decay_t<decltype(value)>;
          if constexpr (std::is_same_v<T, Adesk::Int16>) {
            filer->writeInt16(value);
          } else if constexpr (std::is_same_v<T, Adesk::Int32>) {
            filer->writeInt32(value);
          } else if constexpr (std::is_same_v<T, Adesk::Int64>) {
            filer->writeInt64(value);
          } else if constexpr (std::is_same_v<T, double>) {
            filer->writeDouble(value);
          } else if constexpr (std::is_same_v<T, AcGePoint3d>) {
            filer->writePoint3d(value);
          } else {
            filer->writeString(value.c_str());
          }
        },
        group.value);
  }
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbXrecord::dxfInFields(AcDbDxfFiler* filer) {
  if (const Acad::ErrorStatus es = AcDbObject::dxfInFields(filer); es != Acad::eOk) return es;
  if (!filer->atSubclassData(L"AcDbXrecord")) return Acad::eBadDxfSequence;
  std::vector<Group> groups;
  const Acad::ErrorStatus es = cadhost::db::detail::readDxfSection(filer, [&groups](const resbuf& item) {
    std::optional<Group> group = GroupOf(item);
    if (group) groups.push_back(std::move(*group));
    return group.has_value();
  });
  // On an error the groups gathered so far are discarded and the earlier ones stay.
  if (es == Acad::eOk) groups_ = std::move(groups);
  return es;
}

Acad::ErrorStatus AcDbXrecord::dxfOutFields(AcDbDxfFiler* filer) const {
  if (const Acad::ErrorStatus es = AcDbObject::dxfOutFields(filer); es != Acad::eOk) return es;
  filer->writeSubclassMarker(L"AcDbXrecord");
  for (const Group& group : groups_) {
    // The temporary item lives for one write only, so it is released before the next group is
    // built.
    resbuf* item = NewRbOf(group);
    filer->writeItem(*item);
    acutRelRb(item);
  }
  return filer->filerStatus();
}
