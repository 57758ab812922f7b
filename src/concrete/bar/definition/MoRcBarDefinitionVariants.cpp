// MoRcBarDefinition variants of a variable-length bar: the owned list and its copies, applying
// one variant's offsets, merging equal variants after a bar row made them, their labels and
// counts, and the small accessors that sit with the variant code. The two variant makers are
// in MoRcBarDefinitionVariantMakers.cpp.
//
// The variant list: copy, apply, merge with the folded bar counts kept on the surviving variant, labels a … z, aa …;
// the variants made from boundary entities or cutting planes are MoRcBarDefinitionVariantMakers.cpp.
#include <algorithm>
#include <cmath>
#include <cwchar>
#include <string>
#include <vector>

#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/bar/shapes/VectorArrays.h"

namespace {

constexpr Adesk::UInt32 kNoVariantValue = 0xFFFFFFFFu;
// Two variants whose total lengths differ by less than this count as one.
constexpr double kSameLengthTolerance = 0.001;
constexpr Adesk::Int32 kLabelNumbers = 0;
constexpr Adesk::Int32 kLabelUpperCase = 2;

// "a" .. "z", "aa" .. "az", "ba" ...: the label of n / 26 - 1 followed by the letter of n % 26.
std::wstring LetterLabel(Adesk::Int32 n, wchar_t firstLetter) {
  std::wstring label;
  for (Adesk::Int64 rest = n; rest >= 0; rest = rest / 26 - 1) {
    label.insert(label.begin(), static_cast<wchar_t>(firstLetter + rest % 26));
  }
  return label;
}

}  // namespace

// ---- the list and its copies ----

void MoRcBarDefinition::deleteVariants() { variants_.reset(); }

void MoRcBarDefinition::copyVariants(const BarVariantList* source) {
  deleteVariants();
  if (source == nullptr) return;
  variants_ = std::make_unique<BarVariantList>();
  for (const std::unique_ptr<BarVariant>& entry : *source) {
    if (entry == nullptr || entry->vectors.isEmpty()) continue;
    auto variant = std::make_unique<BarVariant>(vertices_.get());
    variant->value = entry->value;
    const int shorter = std::min(variant->vectors.length(), entry->vectors.length());
    for (int i = 0; i < shorter; ++i) variant->vectors[i] = entry->vectors[i];
    variants_->push_back(std::move(variant));
  }
}

void MoRcBarDefinition::applyVariantOffsets(const AcGeVector3dArray* offsets) {
  if (vertices_ == nullptr || offsets == nullptr || offsets->length() < vertices_->length()) return;
  for (int i = 0; i < vertices_->length(); ++i) vertices_->at(i)->point += (*offsets)[i];
}

void MoRcBarDefinition::clearVariable() {
  assertWriteEnabled();
  variable_ = 0;
  variableMark_ = 0;
  deleteVariants();
}

void MoRcBarDefinition::clearVariants() {
  if (variants_ == nullptr) return;
  assertWriteEnabled();
  variants_->clear();
}

Adesk::Int32 MoRcBarDefinition::destroyTemporary(MoRcBarDefinition* definition) {
  // Runs the destructor in place: the caller made the definition in storage of its own.
  if (definition != nullptr) definition->~MoRcBarDefinition();
  return -1;
}

// ---- counts and labels ----

Adesk::Int32 MoRcBarDefinition::getVariableParams(Adesk::Int32* count, Adesk::Int32* style) const {
  if (count != nullptr) *count = -1;
  if (style != nullptr) *style = -1;
  if (!isVariable()) return -1;
  if (count != nullptr) *count = variantCount_;
  if (style != nullptr) *style = labelStyle_;
  return variants_ != nullptr ? static_cast<Adesk::Int32>(variants_->size()) : 0;
}

Adesk::UInt32 MoRcBarDefinition::variantValue(Adesk::Int32 n) const {
  if (n < 0 || !isVariable() || variants_ == nullptr || static_cast<std::size_t>(n) >= variants_->size()) {
    return kNoVariantValue;
  }
  const BarVariant* variant = (*variants_)[static_cast<std::size_t>(n)].get();
  return variant != nullptr ? variant->value : kNoVariantValue;
}

void MoRcBarDefinition::variantLabel(Adesk::Int32 n, wchar_t* text, std::size_t capacity) const {
  if (text == nullptr || capacity == 0) return;
  std::wstring label;
  if (labelStyle_ == kLabelNumbers) {
    label = std::to_wstring(static_cast<Adesk::Int64>(n) + 1);
  } else if (n >= 0) {
    label = LetterLabel(n, labelStyle_ == kLabelUpperCase ? L'A' : L'a');
  }
  // The caller's buffer bounds the copy; a label that does not fit is cut.
  const std::size_t kept = std::min(label.size(), capacity - 1);
  std::wmemcpy(text, label.data(), kept);
  text[kept] = L'\0';
}

// ---- accessors of the variant code ----

AcDbObjectIdArray* MoRcBarDefinition::summaries() const {
  assertReadEnabled();
  return summaryIds_.get();
}

void MoRcBarDefinition::getValueTriple(double* total, double* end, double* segment) const {
  if (total != nullptr) *total = totalLengthStep_;
  if (end != nullptr) *end = endLengthStep_;
  if (segment != nullptr) *segment = segmentLengthStep_;
}

void MoRcBarDefinition::getVertexBends(AcGeDoubleArray& out) const {
  out.removeAll();
  for (int i = 0; i < vertexCount(); ++i) out.append(vertices_->at(i)->halfBend);
}

// ---- merging ----

Acad::ErrorStatus MoRcBarDefinition::mergeVariants(AcArray<Adesk::Int32>& indices, AcArray<Adesk::Int32>& original,
                                                   std::wstring* keyOut, AcDbObjectId* idOut,
                                                   AcGeMatrix3d* matrixOut, AcGeVector3dArray* offsets) {
  if (!isVariable() || variants_ == nullptr) return status::kRefusedOrUnavailable;
  BarVariantList& list = *variants_;
  const AcArray<Adesk::Int32> onEntry = indices;
  const auto variantCount = [&] { return static_cast<Adesk::Int32>(list.size()); };

  // Variants that no bar uses are dropped; the bars' indices from that position on follow.
  for (Adesk::Int32 s = 0; s < variantCount();) {
    if (indices.contains(s)) {
      ++s;
      continue;
    }
    list.erase(list.begin() + s);
    for (int p = s; p < indices.length(); ++p) --indices[p];
  }
  original = indices;

  // Equal variants are folded into the first of them; so are neighbours of equal length.
  std::vector<bool> merged(list.size(), false);
  bool havePrevious = false;
  double previousLength = 0.0;
  for (Adesk::Int32 s = 0; s < variantCount(); ++s) {
    if (merged[static_cast<std::size_t>(s)]) continue;
    BarVariant& kept = *list[static_cast<std::size_t>(s)];
    for (Adesk::Int32 t = s + 1; t < variantCount(); ++t) {
      const BarVariant& later = *list[static_cast<std::size_t>(t)];
      AcGeVector3d offset;
      const bool match = offsets != nullptr ? VectorArraysOffset(kept.vectors, later.vectors, offset)
                                            : VectorArraysEqual(kept.vectors, later.vectors);
      if (!match) continue;
      if (offsets != nullptr) {
        if (t < offsets->length()) (*offsets)[t] = offset;
        merged[static_cast<std::size_t>(t)] = true;
      }
      kept.value += later.value;
      if (t < indices.length() && s < indices.length()) indices[t] = indices[s];
    }

    const double variantLength = length(/*rounded*/ Adesk::kTrue, /*withEnds*/ Adesk::kTrue,
                                        /*oneVariant*/ Adesk::kTrue, s);
    if (s > 0 && havePrevious && std::fabs(variantLength - previousLength) < kSameLengthTolerance &&
        s < indices.length()) {
      // Variant s joins the one its predecessor's bars use; that variant survives and takes
      // s's bars, so no bar is lost when s is freed below.
      indices[s] = indices[s - 1];
      const Adesk::Int32 survivor = indices[s];
      if (survivor >= 0 && survivor < variantCount() && survivor != s) {
        list[static_cast<std::size_t>(survivor)]->value += kept.value;
      }
    }
    havePrevious = true;
    previousLength = variantLength;
  }

  // Variants that no bar uses any more are freed, then their entries removed.
  const int paired = std::min(original.length(), indices.length());
  for (int i = 0; i < paired; ++i) {
    const Adesk::Int32 old = original[i];
    if (!indices.contains(old) && old >= 0 && old < variantCount()) list[static_cast<std::size_t>(old)].reset();
  }
  for (Adesk::Int32 s = 0; s < variantCount();) {
    if (list[static_cast<std::size_t>(s)] != nullptr) {
      ++s;
      continue;
    }
    list.erase(list.begin() + s);
    for (int p = 0; p < indices.length(); ++p) {
      if (indices[p] > s) --indices[p];
    }
  }
  original = onEntry;

  Adesk::Boolean reversed = Adesk::kFalse;
  const Acad::ErrorStatus status = findEqualVariable(keyOut, idOut, matrixOut, &reversed);
  if (reversed) indices.reverse();
  return status;
}
