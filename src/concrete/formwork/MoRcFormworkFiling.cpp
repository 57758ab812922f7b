// The DWG and DXF records of MoRcFormwork, their fields listed once (fileFields) in DWG order,
// with the fields each form files at another place in blocks of that form. Counts read from a file
// (bar counts, saved visibility, item records, level sets) are checked before anything is sized.
// The DXF record opens with fifteen groups read by group code, in any order; the id lists, the bar
// counts and the item block follow in order, a damaged list keeping what was read of it and the
// reading going on with the next one.
#include <algorithm>
#include <cstdlib>

#include "base/AcDbResbuf.h"
#include "common/filing/BlobFiling.h"
#include "common/filing/FilingLimits.h"
#include "common/filing/ListParts.h"
#include "common/filing/RecordBase.h"
#include "concrete/formwork/MoRcFormwork.h"

namespace {
constexpr Adesk::UInt32 kClassHeader = 23;
// Class versions from which the DWG record carries the level sets and the bar counts.
constexpr Adesk::UInt32 kLevelSetsSince = 1;
constexpr Adesk::UInt32 kBarCountsSince = 2;
// Bytes of one item record in the DWG record.
constexpr std::size_t kDwgItemRecordBytes = 88;
// Groups the DXF reader takes by group code before the id lists, whatever their codes.
constexpr int kDxfLeadingItems = 15;

// DXF group codes of the record.
enum FormworkDxfCode : int {
  kDxfName = 1,
  kDxfConcreteClass = 2,
  kDxfDepth = 40,
  kDxfMultiplier = 41,
  kDxfFirstValue = 42,  // 42, 43, 44: the three values
  kDxfHeader = 90,      // 23; also the counts of the lists
  kDxfVersion = 91,
  kDxfVisibilityFlag = 92,
  kDxfValuesSet = 93,
  kDxfFirstSpecialCut = 330,  // 330, 331, 332: the special cuts
  kDxfActiveCut = 333,
  kDwgOnly = 0,  // a field the DXF record does not file
};

// The bar counts, one for each bar definition (written at the definitions' count, a missing
// count as 0, so that a damaged formwork is written whole again). DWG: UInt32 count and
// entries; DXF: 90 with the count, then a 90 for each.
constexpr rebar::filing::DxfListForm kBarCountsForm{.countCode = kDxfHeader,
                                                    .entryCode = kDxfHeader,
                                                    .badCount = rebar::filing::kDamagedCount,
                                                    .badCountMessage = L"\nError: bar count list of %d out of range",
                                                    .largestCount = rebar::filing::kMaxFiledIds};
using BarCounts =
    rebar::filing::ListAlong<rebar::filing::BoundedUInt32CountKind<sizeof(Adesk::UInt32)>, rebar::filing::UInt32Kind>;

// A step part that files nothing in the form it is run for.
constexpr auto kNothing = [](const auto&, auto*) { return Acad::eOk; };

// The DXF groups are read in order; the end of them leaves the lists to read on.
constexpr rebar::filing::Record<MoRcEntity> kRecord{{
    .subclass = MoRcFormwork::kDxfSubclass,
    .dxfReading = rebar::filing::DxfReading::kInOrder,
    .inOrder = {.atEnd = rebar::filing::DxfFieldReader::AtEnd::kReadOn},
    .dwgEmptying = rebar::filing::Emptying::kBeforeBase,
    .dxfEmptying = rebar::filing::Emptying::kBeforeBase,
}};
}  // namespace

template <class Walk, class Self>
void MoRcFormwork::fileFields(Walk& walk, Self& self) {
  using namespace rebar::filing;
  // The cut lists and the bar definitions with their counts: in DWG after the corners, the
  // definitions from class version 2; in DXF after the leading groups, always.
  const auto lists = [&](bool withBarCounts) {
    walk.idList(self.cutIds_, kIdArrayHardPointer, kAlways, EmptyIds::kNone);
    walk.idList(self.hiddenCutIds_, kIdArrayHardPointer, kAlways, EmptyIds::kNone);
    walk.idList(self.relatedIds_, kIdArraySoftPointer, kAlways, EmptyIds::kNone);
    walk.idList(self.cutViewIds_, kIdArraySoftPointer, kAlways, EmptyIds::kNone);
    walk.when(withBarCounts, [&] {
      walk.idList(self.barDefinitionIds_, kIdArrayHardPointer, kAlways, EmptyIds::kNone);
      walk.part(BarCounts{ListLength(self.barDefinitionIds_), kBarCountsForm}, self.barCounts_);
    });
  };
  // The special and active cuts: in DWG before the flags and values, in DXF after them.
  const auto cuts = [&] {
    for (std::size_t i = 0; i < self.specialCutIds_.size(); ++i) {
      walk.field(kSoftPointer, self.specialCutIds_[i], kDxfFirstSpecialCut + static_cast<int>(i));
    }
    walk.field(kSoftPointer, self.activeCutId_, kDxfActiveCut);
  };

  walk.leadingGroups(kDxfLeadingItems, [&] {
    walk.constant(kUInt32, kClassHeader, kDxfHeader);
    walk.version(kUInt32, self.version_, kDxfVersion, kClassVersion, VersionGroups::kEvery,
                 NewerVersion::kStoredReadInDxf);
    walk.field(kDouble, self.depth_, kDxfDepth);
    walk.field(kAnsiTextAsItStands, self.name_, kDxfName);
    walk.field(kAnsiTextAsItStands, self.concreteClass_, kDxfConcreteClass);
    walk.dwgOnly([&] {
      // A drawing file carries the box as its cuts give it now (it is otherwise brought up to
      // date when it is drawn or asked for), so that a drawing read and saved again carries the same.
      walk.dwgStep(
          self,
          [](const MoRcFormwork& formwork, AcDbDwgFiler* filer) {
            if (filer->filerType() == AcDb::kFileFiler && !formwork.objectId().isNull()) formwork.updateBox();
            return Acad::eOk;
          },
          kNothing);
      for (auto& corner : self.corners_) walk.field(kPoint, corner, kDwgOnly);
      lists(self.version_ >= kBarCountsSince);
      cuts();
    });
    walk.field(kFlagInt32, self.visibilityFlag_, kDxfVisibilityFlag);
    walk.field(kDouble, self.multiplier_, kDxfMultiplier);
    for (std::size_t i = 0; i < self.values_.size(); ++i) {
      walk.field(kDouble, self.values_[i], kDxfFirstValue + static_cast<int>(i));
    }
    walk.field(kFlagInt32, self.valuesSet_, kDxfValuesSet);
    walk.dxfOnly(cuts);
  });
  walk.dxfOnly([&] { lists(true); });

  walk.dwgOnly([&] {
    // The visibility each visible cut had before the formwork hid it; the list is emptied only
    // once its count reads.
    walk.listsTogether(kBoundedUInt32Count<sizeof(Adesk::UInt32)>,
                       Listed(kUInt32, self.savedCutVisibility_, kDwgOnly));
    walk.dwgStep(self, kNothing, [](MoRcFormwork& formwork, AcDbDwgFiler*) {
      formwork.createMissingLists();
      return Acad::eOk;
    });
    // A newer item record (301) is dropped; the records before it stay.
    walk.entries(kBoundedUInt32Count<kDwgItemRecordBytes>, self.itemRecords_, [&](auto& record) {
      walk.dwgStep(
          record,
          [](const FormworkItemRecord& item, AcDbDwgFiler* filer) {
            item.dwgOut(filer);
            return Acad::eOk;
          },
          &FormworkItemRecord::dwgIn);
    });
    walk.when(self.version_ >= kLevelSetsSince, [&] {
      walk.dwgStep(
          self,
          [](const MoRcFormwork& formwork, AcDbDwgFiler* filer) {
            filer->writeUInt32(static_cast<Adesk::UInt32>(kLevelSetCount));
            for (const MoRcFormworkLevelSet& set : formwork.levelSets_) set.dwgOut(filer);
            return filer->filerStatus();
          },
          [](MoRcFormwork& formwork, AcDbDwgFiler* filer) {
            Adesk::UInt32 sets = 0;
            if (filer->readUInt32(&sets) != Acad::eOk) return filer->filerStatus();
            // Every record written holds three sets: more is a damaged record, and no set is read.
            if (sets > static_cast<Adesk::UInt32>(kLevelSetCount)) {
              filer->setFilerStatus(rebar::filing::kDamagedCount);
              return rebar::filing::kDamagedCount;
            }
            for (Adesk::UInt32 i = 0; i < sets; ++i) {
              if (const Acad::ErrorStatus status = formwork.levelSets_[i].dwgIn(filer); status != Acad::eOk) {
                return status;
              }
            }
            return Acad::eOk;
          });
    });
  });

  // The item records as one block (UInt32 count, then each record's image), after which the
  // lists still absent are made.
  walk.dxfOnly([&] {
    walk.step(
        self, kNothing, kNothing,
        [](const MoRcFormwork& formwork, AcDbDxfFiler* filer) {
          const std::vector<unsigned char> block = formwork.itemBlock();
          DxfOutBlob(filer, block.data(), static_cast<Adesk::UInt32>(block.size()));
          return Acad::eOk;
        },
        [](MoRcFormwork& formwork, AcDbDxfFiler* filer) {
          void* block = nullptr;
          const Adesk::UInt32 length = DxfInBlob(filer, block);
          formwork.appendItemBlock(static_cast<const unsigned char*>(block), length);
          std::free(block);
          formwork.createMissingLists();
          return Acad::eOk;
        });
  });
}

Acad::ErrorStatus MoRcFormwork::dwgInFields(AcDbDwgFiler* filer) {
  return kRecord.dwgIn(*this, filer, &MoRcFormwork::clearLists);
}

Acad::ErrorStatus MoRcFormwork::dwgOutFields(AcDbDwgFiler* filer) const { return kRecord.dwgOut(*this, filer); }

Acad::ErrorStatus MoRcFormwork::dxfInFields(AcDbDxfFiler* filer) {
  return kRecord.dxfIn(*this, filer, &MoRcFormwork::clearLists);
}

Acad::ErrorStatus MoRcFormwork::dxfOutFields(AcDbDxfFiler* filer) const { return kRecord.dxfOut(*this, filer); }

std::vector<unsigned char> MoRcFormwork::itemBlock() const {
  std::vector<unsigned char> block(4 + itemRecords_.size() * FormworkItemRecord::kImageBytes);
  const auto count = static_cast<Adesk::UInt32>(itemRecords_.size());
  for (int i = 0; i < 4; ++i) block[static_cast<std::size_t>(i)] = static_cast<unsigned char>(count >> (8 * i));
  for (std::size_t i = 0; i < itemRecords_.size(); ++i) {
    const FormworkItemRecord::Image image = itemRecords_[i].toImage();
    std::copy(image.begin(), image.end(), block.begin() + static_cast<std::ptrdiff_t>(4 + i * image.size()));
  }
  return block;
}

void MoRcFormwork::appendItemBlock(const unsigned char* bytes, std::size_t length) {
  if (bytes == nullptr || length < 4) return;
  Adesk::UInt32 claimed = 0;
  for (int i = 0; i < 4; ++i) claimed |= static_cast<Adesk::UInt32>(bytes[i]) << (8 * i);
  // The count is the block's own claim: never more records than the bytes that arrived hold.
  const std::size_t fitting = (length - 4) / FormworkItemRecord::kImageBytes;
  const std::size_t records = std::min<std::size_t>(claimed, fitting);
  for (std::size_t i = 0; i < records; ++i) {
    itemRecords_.push_back(FormworkItemRecord::fromImage(bytes + 4 + i * FormworkItemRecord::kImageBytes));
  }
}
