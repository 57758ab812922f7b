// MoRcBarDefinition: the texts a description asks for by mask code, the list text, the shape
// handed to placed bars and cuts (copies, points, segment points) and the two direct changes
// that end in update without verification. The verified setters are in
// MoRcBarDefinitionSetters.cpp.
//
// A property text is cut to the description's buffer of kPropertyTextCapacity (500) characters with its NUL; a null
// buffer, null texts and a vertex index without vertex are refused (3, 3, 20092) with nothing changed. The setter's
// copy (MoRcBarDefinitionSetters.cpp) runs while the definition is handed down to read, so that its equal-shape
// search can open the definition itself (26 or 39 on a numbered definition whose shape the change keeps). Accepting
// 20093 clears bit 0 of warningMask (it is never set again by a second acceptance).
#include <algorithm>
#include <cwchar>
#include <memory>

#include "common/status/MaskCodes.h"
#include "common/wrappers/FormworkAccessors.h"
#include "concrete/bar/definition/ListInMillimetres.h"
#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/bar/detail/BarSegments.h"
#include "ed/AcEdOutput.h"

namespace {

// Copies text into a property-text buffer, cut to its capacity, always ended by a NUL.
void WritePropertyText(wchar_t* buffer, const wchar_t* text) {
  const std::size_t length = std::min(std::wcslen(text), MoRcBarDefinition::kPropertyTextCapacity - 1);
  std::wmemcpy(buffer, text, length);
  buffer[length] = L'\0';
}

// Numbers are written with "%f" (six decimals); even the largest double fits the buffer.
void WritePropertyNumber(wchar_t* buffer, double value) {
  std::swprintf(buffer, MoRcBarDefinition::kPropertyTextCapacity, L"%f", value);
}

// A plain copy of a variable definition with one variant's offsets applied and its geometry
// refreshed, or null when the definition has no vertices or the variant is missing or has
// fewer vectors than there are vertices.
std::unique_ptr<MoRcBarDefinition> VariantShape(const MoRcBarDefinition& definition, int variantIndex) {
  const int count = definition.vertexCount();
  const BarVariantList* variants = definition.variants();
  if (count == 0 || variants == nullptr || variantIndex < 0 ||
      static_cast<std::size_t>(variantIndex) >= variants->size()) {
    return nullptr;
  }
  const BarVariant* variant = (*variants)[static_cast<std::size_t>(variantIndex)].get();
  if (variant == nullptr || variant->vectors.length() < count) return nullptr;
  auto copy = std::make_unique<MoRcBarDefinition>(definition, nullptr);
  copy->clearVariable();
  copy->applyVariantOffsets(&variant->vectors);
  copy->refreshGeometry(/*checkLength=*/Adesk::kTrue, /*keepEnds=*/Adesk::kFalse);
  return copy;
}

void AppendVertexPoints(const MoRcBarVertexArray& vertices, Adesk::Boolean secondPoints, AcGePoint3dArray& out) {
  for (int i = 0; i < vertices.length(); ++i) {
    const MoRcBarVertex* vertex = vertices.at(i);
    out.append(secondPoints ? vertex->secondPoint : vertex->point);
  }
}

}  // namespace

// ---- property texts ----

int MoRcBarDefinition::getPropertyText(int code, wchar_t** text) {
  wchar_t* buffer = text != nullptr ? *text : nullptr;
  if (buffer == nullptr) return Acad::eInvalidInput;
  switch (code) {
    case kMaskPosition:
      if (!itemKey_.empty()) WritePropertyText(buffer, itemKey_.c_str());
      return Acad::eOk;
    case kMaskSteel:  // the second text
      if (secondText_) WritePropertyText(buffer, secondText_->c_str());
      return Acad::eOk;
    case kMaskDiameter:
      WritePropertyNumber(buffer, diameter_);
      return Acad::eOk;
    case kMaskLength:
      WritePropertyNumber(buffer, length(/*rounded=*/Adesk::kTrue, /*withEnds=*/Adesk::kTrue,
                                         /*oneVariant=*/Adesk::kFalse, 0));
      return Acad::eOk;
    case kMaskQuantity:
      return placedQuantityText(code, buffer, /*filter=*/nullptr, kPropertyTextCapacity);
    case kMaskFormworkQuantity:
    case kMaskFormworkQuantityBare: {  // the bare quantity: without the formwork's multiplier
      // Only the bars of the current formwork count.
      AcDbObjectIdArray currentFormwork;
      currentFormwork.append(ActualFormwork());
      return placedQuantityText(code, buffer, &currentFormwork, kPropertyTextCapacity);
    }
    default:
      return Acad::eInvalidInput;
  }
}

void MoRcBarDefinition::list() const {
  const double barLength = length(/*rounded=*/Adesk::kTrue, /*withEnds=*/Adesk::kTrue, /*oneVariant=*/Adesk::kFalse, 0);
  const wchar_t* shownName = name_ ? name_->c_str() : L"";
  if (isVariable()) {
    acutPrintf(L"\n%14s Item : %s.X     Type : %s     Name : %s\n%14s Diameter : %.4f     Length : %.4f\n", L"",
               itemKey_.c_str(), L"Slant Bar - Variable Length", shownName, L"", diameter_, barLength);
  } else {
    acutPrintf(L"\n%14s Item : %s     Type : %s     Name : %s\n%14s Diameter : %.4f     Length : %.4f\n", L"",
               itemKey_.c_str(), L"Slant Bar", shownName, L"", diameter_, barLength);
  }
  PrintListInMillimetres(diameter_, barLength);
}

// ---- the shape handed out ----

void MoRcBarDefinition::getShapeCopy(MoRcBarVertexArray& verticesOut, AcGeVector3d* firstDirectionOut,
                                     AcGeVector3d* secondDirectionOut, double* firstValueOut, double* secondValueOut,
                                     int* shapeCodeOut) {
  refreshGeometry(/*checkLength=*/Adesk::kFalse, /*keepEnds=*/Adesk::kTrue);
  for (int i = 0; i < vertexCount(); ++i) {
    const MoRcBarVertex* vertex = vertices_->at(i);
    // Neither the ring of the tube drawing nor the work vectors go with the copy.
    auto* copy = new MoRcBarVertex(vertex->point, vertex->direction, vertex->lengthValue, vertex->arcStart,
                                   vertex->secondFlag, /*bend=*/0.0, vertex->angleValue);
    copy->secondPoint = vertex->secondPoint;
    copy->halfBend = vertex->halfBend;
    verticesOut.append(copy);
  }
  getDirections(firstDirectionOut, secondDirectionOut, firstValueOut, secondValueOut);
  if (shapeCodeOut != nullptr) *shapeCodeOut = shapeCode_;
}

void MoRcBarDefinition::getShape(MoRcBarVertexArray** verticesOut, AcGeVector3d* firstDirectionOut,
                                 AcGeVector3d* secondDirectionOut, double* firstValueOut, double* secondValueOut,
                                 int* shapeCodeOut) {
  refreshGeometry(/*checkLength=*/Adesk::kFalse, /*keepEnds=*/Adesk::kTrue);
  if (verticesOut != nullptr) *verticesOut = vertices_.get();  // still the definition's own
  getDirections(firstDirectionOut, secondDirectionOut, firstValueOut, secondValueOut);
  if (shapeCodeOut != nullptr) *shapeCodeOut = shapeCode_;
}

void MoRcBarDefinition::getGeometryCopy(MoRcBarVertexArray& verticesOut, AcGeVector3d* firstDirectionOut,
                                        AcGeVector3d* secondDirectionOut, double* firstValueOut, double* secondValueOut,
                                        int* shapeCodeOut) {
  getShapeCopy(verticesOut, firstDirectionOut, secondDirectionOut, firstValueOut, secondValueOut, shapeCodeOut);
}

void MoRcBarDefinition::getGeometry(MoRcBarVertexArray** verticesOut, AcGeVector3d* firstDirectionOut,
                                    AcGeVector3d* secondDirectionOut, double* firstValueOut, double* secondValueOut,
                                    int* shapeCodeOut) {
  getShape(verticesOut, firstDirectionOut, secondDirectionOut, firstValueOut, secondValueOut, shapeCodeOut);
}

Adesk::Boolean MoRcBarDefinition::getPoints(AcGePoint3dArray& out, int variantIndex,
                                            Adesk::Boolean secondPoints) const {
  out.setLogicalLength(0);
  if (!isVariable()) {
    AppendVertexPoints(*vertices_, secondPoints, out);
    return Adesk::kTrue;
  }
  const std::unique_ptr<MoRcBarDefinition> variantShape = VariantShape(*this, variantIndex);
  if (variantShape == nullptr) return Adesk::kFalse;
  AppendVertexPoints(*variantShape->vertices(), secondPoints, out);
  return Adesk::kTrue;
}

Acad::ErrorStatus MoRcBarDefinition::getSegmentPoints(int segment, AcGePoint3dArray& out) const {
  out.setLogicalLength(0);
  if (segment < 0 || segment >= segmentCount()) return status::kRefusedOrUnavailable;
  const int start = bar_detail::SegmentStartVertex(*vertices_, segment);
  const int last = bar_detail::StartsArc(*vertices_, start) ? start + 2 : start + 1;
  for (int i = start; i <= last && i < vertexCount(); ++i) out.append(vertices_->at(i)->secondPoint);
  return Acad::eOk;
}

// ---- direct changes, without verification ----

Acad::ErrorStatus MoRcBarDefinition::setVertexDouble(int vertex, double value, std::wstring* keyOut,
                                                     AcDbObjectId* idOut, AcGeMatrix3d* transformOut) {
  assertWriteEnabled();
  MoRcBarVertex* target = vertices_->at(vertex);
  if (target == nullptr) return status::kRefusedOrUnavailable;  // no such vertex: nothing to change
  target->angleValue = value;
  return update(keyOut, idOut, transformOut);
}

Acad::ErrorStatus MoRcBarDefinition::setShortPair(int segmentRounding, int surplusMode, std::wstring* keyOut,
                                                  AcDbObjectId* idOut, AcGeMatrix3d* transformOut) {
  assertWriteEnabled();
  segmentRounding_ = segmentRounding;
  surplusMode_ = surplusMode;
  return update(keyOut, idOut, transformOut);
}
