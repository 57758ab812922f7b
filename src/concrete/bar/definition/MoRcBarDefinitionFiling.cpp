// MoRcBarDefinition records in DWG and DXF: the four filing overrides and the four workers
// behind them, which walk the record table of MoRcBarDefinitionRecord.h. An object keeps the
// class version it was read with and writes that version's layout; every reader stops at the
// first failure of the filer and answers it.
#include <memory>
#include <string>

#include "base/AcDbResbuf.h"
#include "common/filing/IdArrayFiling.h"
#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/bar/definition/MoRcBarDefinitionRecord.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"

namespace {

constexpr Adesk::Int16 kRecordMark = 23;
constexpr const wchar_t* kSubclassName = L"MoRcBarDefinition";

const wchar_t* TextOrEmpty(const std::optional<std::wstring>& text) { return text ? text->c_str() : L""; }

// A 32-bit field filed as a 16-bit item keeps its low 16 bits.
Adesk::Int16 Low16(Adesk::Int32 value) { return static_cast<Adesk::Int16>(value); }

// A stored byte flag reads as 0 when it is below 1, else as 1.
Adesk::UInt8 FlagFromStored(Adesk::Int8 stored) { return stored < 1 ? 0 : 1; }

// Variant vectors as read (k of them) are fitted to the vertex count: missing offsets are
// zero, surplus ones dropped.
void FitToVertexCount(AcGeVector3dArray& vectors, int vertexCount) { vectors.setLogicalLength(vertexCount); }

// ---- DWG reading: each helper stores the value only when the filer delivered it ----

void ReadText(AcDbDwgFiler* filer, std::wstring& out) {
  ACHAR* text = nullptr;
  if (filer->readString(&text) == Acad::eOk) out = text != nullptr ? text : L"";
  delete[] text;
}

void ReadText(AcDbDwgFiler* filer, std::optional<std::wstring>& out) {
  ACHAR* raw = nullptr;
  if (filer->readString(&raw) == Acad::eOk) out = std::wstring(raw != nullptr ? raw : L"");
  delete[] raw;
}

void ReadInt16Widened(AcDbDwgFiler* filer, Adesk::Int32& out) {
  Adesk::Int16 value = 0;
  if (filer->readInt16(&value) == Acad::eOk) out = value;
}

void ReadDouble(AcDbDwgFiler* filer, double& out) {
  double value = 0.0;
  if (filer->readDouble(&value) == Acad::eOk) out = value;
}

void ReadBoolean(AcDbDwgFiler* filer, Adesk::Int32& out) {
  Adesk::Boolean value = Adesk::kFalse;
  if (filer->readBoolean(&value) == Acad::eOk) out = value;
}

void ReadFlagByte(AcDbDwgFiler* filer, Adesk::UInt8& out) {
  Adesk::Int8 stored = 0;
  if (filer->readInt8(&stored) == Acad::eOk) out = FlagFromStored(stored);
}

}  // namespace

// ---- the filing overrides ----

Acad::ErrorStatus MoRcBarDefinition::dwgOutFields(AcDbDwgFiler* filer) const {
  return writeDwgFields(filer, Adesk::kTrue);
}

Acad::ErrorStatus MoRcBarDefinition::dwgInFields(AcDbDwgFiler* filer) { return readDwgFields(filer, Adesk::kTrue); }

Acad::ErrorStatus MoRcBarDefinition::dxfOutFields(AcDbDxfFiler* filer) const {
  return writeDxfFields(filer, Adesk::kTrue);
}

Acad::ErrorStatus MoRcBarDefinition::dxfInFields(AcDbDxfFiler* filer) { return readDxfFields(filer, Adesk::kTrue); }

// ---- DWG ----

Acad::ErrorStatus MoRcBarDefinition::readDwgFields(AcDbDwgFiler* filer, Adesk::Boolean withVertices) {
  assertWriteEnabled();
  if (const Acad::ErrorStatus status = MoRcObject::dwgInFields(filer); status != Acad::eOk) return status;

  const auto readVertices = [&] {
    vertices_ = std::make_unique<MoRcBarVertexArray>();
    Adesk::UInt32 count = 0;
    if (filer->readUInt32(&count) != Acad::eOk) return;
    for (Adesk::UInt32 i = 0; i < count; ++i) {
      AcGePoint3d point;
      double lengthValue = 0.0;
      AcGeVector3d direction;
      filer->readPoint3d(&point);
      filer->readDouble(&lengthValue);
      filer->readVector3d(&direction);
      auto vertex = std::make_unique<MoRcBarVertex>(point, direction, lengthValue, Adesk::kFalse, Adesk::kFalse,
                                                    0.0, 0.0);
      filer->readBoolean(&vertex->arcStart);
      filer->readBoolean(&vertex->secondFlag);
      filer->readDouble(&vertex->halfBend);  // stored as it is, not halved again
      filer->readDouble(&vertex->angleValue);
      if (filer->filerStatus() != Acad::eOk) return;  // a vertex read part-way is dropped
      vertices_->append(vertex.release());
    }
  };

  const auto readEnds = [&] {
    for (BarEnd& end : ends_) {
      ReadInt16Widened(filer, end.type);
      ReadDouble(filer, end.bendFactor);
      ReadDouble(filer, end.angle);
      filer->readVector3d(&end.direction);
      ReadDouble(filer, end.length);
      ReadDouble(filer, end.lengthInDiameters);
      if (version_ >= kBarRecordGivenLengthsVersion) {
        ReadDouble(filer, end.givenLength);
        ReadDouble(filer, end.givenLengthInDiameters);
        if (filer->filerStatus() != Acad::eOk) return;
        end.deriveLengths(diameter_);
      } else {
        end.givenLength = kBarRecordOldGivenLength;
        end.givenLengthInDiameters = kBarRecordOldGivenLengthInDiameters;
      }
      if (filer->filerStatus() != Acad::eOk) return;
    }
  };

  // Each variant holds its own count k of vectors; exactly k are read, then fitted to the
  // vertex count.
  const auto readVariants = [&] {
    ReadInt16Widened(filer, variantCount_);
    ReadInt16Widened(filer, labelStyle_);
    deleteVariants();
    Adesk::UInt32 count = 0;
    if (filer->readUInt32(&count) != Acad::eOk) return;
    variants_ = std::make_unique<BarVariantList>();
    for (Adesk::UInt32 v = 0; v < count; ++v) {
      Adesk::UInt32 stored = 0;
      if (filer->readUInt32(&stored) != Acad::eOk) return;
      auto variant = std::make_unique<BarVariant>();
      for (Adesk::UInt32 i = 0; i < stored; ++i) {
        AcGeVector3d vector;
        if (filer->readVector3d(&vector) != Acad::eOk) return;
        variant->vectors.append(vector);
      }
      if (filer->readUInt32(&variant->value) != Acad::eOk) return;
      FitToVertexCount(variant->vectors, vertexCount());
      variants_->push_back(std::move(variant));
    }
  };

  const auto readIds = [&](std::unique_ptr<AcDbObjectIdArray>& list) {
    AcDbObjectIdArray* ids = new AcDbObjectIdArray();
    DwgInIdArray(ids, filer, kIdArraySoftPointer);
    list.reset(ids);
  };

  const auto readItem = [&](BarRecordItem item) {
    switch (item) {
      case BarRecordItem::ClassMark: {
        Adesk::Int16 mark = 0;  // not tested
        filer->readInt16(&mark);
        break;
      }
      case BarRecordItem::Version: filer->readInt16(&version_); break;
      case BarRecordItem::ItemKey: ReadText(filer, itemKey_); break;
      case BarRecordItem::FirstText: ReadText(filer, firstText_); break;
      case BarRecordItem::SecondText: ReadText(filer, secondText_); break;
      case BarRecordItem::Name: ReadText(filer, name_); break;
      case BarRecordItem::Diameter: ReadDouble(filer, diameter_); break;
      case BarRecordItem::Vertices:
        if (withVertices) readVertices();
        break;
      case BarRecordItem::Ends: readEnds(); break;
      case BarRecordItem::ShapeCode: ReadInt16Widened(filer, shapeCode_); break;
      case BarRecordItem::AuxShapeCode: ReadInt16Widened(filer, auxShapeCode_); break;
      case BarRecordItem::TotalLengthStep: ReadDouble(filer, totalLengthStep_); break;
      case BarRecordItem::EndLengthStep: ReadDouble(filer, endLengthStep_); break;
      case BarRecordItem::SegmentLengthStep: ReadDouble(filer, segmentLengthStep_); break;
      case BarRecordItem::Isolines: ReadInt16Widened(filer, isolines_); break;
      case BarRecordItem::FirstDirection: filer->readVector3d(&firstDirection_); break;
      case BarRecordItem::SecondDirection: filer->readVector3d(&secondDirection_); break;
      case BarRecordItem::ShapeFlag: ReadBoolean(filer, shapeFlag_); break;
      case BarRecordItem::SurplusMode: ReadInt16Widened(filer, surplusMode_); break;
      case BarRecordItem::FirstDirectionValue: ReadDouble(filer, firstDirectionValue_); break;
      case BarRecordItem::SecondDirectionValue: ReadDouble(filer, secondDirectionValue_); break;
      case BarRecordItem::SegmentRounding: ReadInt16Widened(filer, segmentRounding_); break;
      case BarRecordItem::MinBendFactorThin: ReadDouble(filer, minBendFactorThin_); break;
      case BarRecordItem::MinBendFactorThick: ReadDouble(filer, minBendFactorThick_); break;
      case BarRecordItem::ThirdText: ReadText(filer, thirdText_); break;
      case BarRecordItem::FourthText: ReadText(filer, fourthText_); break;
      case BarRecordItem::ExtraPoint: filer->readPoint3d(&extraPoint_); break;
      case BarRecordItem::Variable: ReadBoolean(filer, variable_); break;
      case BarRecordItem::Variants:
        if (variable_) readVariants();
        break;
      case BarRecordItem::ShapeNumber: ReadInt16Widened(filer, shapeNumber_); break;
      case BarRecordItem::LinkedId: {
        AcDbSoftPointerId id;
        if (filer->readSoftPointerId(&id) == Acad::eOk) linkedId_ = id;
        break;
      }
      case BarRecordItem::OwnerIds: readIds(ownerIds_); break;
      case BarRecordItem::SummaryIds: readIds(summaryIds_); break;
      case BarRecordItem::CoordSystem: {
        AcGePoint3d origin;
        AcGeVector3d xAxis, yAxis, zAxis;
        filer->readPoint3d(&origin);
        filer->readVector3d(&xAxis);
        filer->readVector3d(&yAxis);
        filer->readVector3d(&zAxis);
        if (filer->filerStatus() == Acad::eOk) coordSystem_.setCoordSystem(origin, xAxis, yAxis, zAxis);
        break;
      }
      case BarRecordItem::ReferencePoint: filer->readPoint3d(&referencePoint_); break;
      case BarRecordItem::FlagByte: ReadFlagByte(filer, flagByte_); break;
      case BarRecordItem::SecondFlag: ReadFlagByte(filer, secondFlag_); break;
    }
  };

  for (const BarRecordGroup& group : kBarRecordGroups) {
    if (version_ < group.firstVersion) {
      // Records older than the item: secondFlag is not carried and reads as 0; the other
      // items keep their values.
      if (group.item == BarRecordItem::SecondFlag) secondFlag_ = 0;
      continue;
    }
    readItem(group.item);
    if (const Acad::ErrorStatus status = filer->filerStatus(); status != Acad::eOk) return status;
    if (group.item == BarRecordItem::Version && version_ > kClassVersion) return Acad::eMakeMeProxy;
  }
  if (withVertices) refreshGeometry(/*checkLength*/ Adesk::kTrue, /*keepEnds*/ Adesk::kFalse);
  return Acad::eOk;
}

Acad::ErrorStatus MoRcBarDefinition::writeDwgFields(AcDbDwgFiler* filer, Adesk::Boolean withVertices) const {
  assertReadEnabled();
  if (const Acad::ErrorStatus status = MoRcObject::dwgOutFields(filer); status != Acad::eOk) return status;

  const auto writeVertices = [&] {
    const int count = vertexCount();
    filer->writeUInt32(static_cast<Adesk::UInt32>(count));
    for (int i = 0; i < count; ++i) {
      const MoRcBarVertex& vertex = *vertices_->at(i);
      filer->writePoint3d(vertex.point);
      filer->writeDouble(vertex.lengthValue);
      filer->writeVector3d(vertex.direction);
      filer->writeBoolean(vertex.arcStart);
      filer->writeBoolean(vertex.secondFlag);
      filer->writeDouble(vertex.halfBend);
      filer->writeDouble(vertex.angleValue);
    }
  };

  const auto writeEnds = [&] {
    for (const BarEnd& end : ends_) {
      filer->writeInt16(Low16(end.type));
      filer->writeDouble(end.bendFactor);
      filer->writeDouble(end.angle);
      filer->writeVector3d(end.direction);
      filer->writeDouble(end.length);
      filer->writeDouble(end.lengthInDiameters);
      if (version_ >= kBarRecordGivenLengthsVersion) {
        filer->writeDouble(end.givenLength);
        filer->writeDouble(end.givenLengthInDiameters);
      }
    }
  };

  // Each variant writes its own vectors (k of them); an empty entry writes k 0 and value 0.
  const auto writeVariants = [&] {
    filer->writeInt16(Low16(variantCount_));
    filer->writeInt16(Low16(labelStyle_));
    const std::size_t count = variants_ ? variants_->size() : 0;
    filer->writeUInt32(static_cast<Adesk::UInt32>(count));
    for (std::size_t v = 0; v < count; ++v) {
      const BarVariant* variant = (*variants_)[v].get();
      const int stored = variant != nullptr ? variant->vectors.length() : 0;
      filer->writeUInt32(static_cast<Adesk::UInt32>(stored));
      for (int i = 0; i < stored; ++i) filer->writeVector3d(variant->vectors[i]);
      filer->writeUInt32(variant != nullptr ? variant->value : 0);
    }
  };

  const auto writeItem = [&](BarRecordItem item) {
    switch (item) {
      case BarRecordItem::ClassMark: filer->writeInt16(kRecordMark); break;
      case BarRecordItem::Version: filer->writeInt16(version_); break;
      case BarRecordItem::ItemKey: filer->writeString(itemKey_.c_str()); break;
      case BarRecordItem::FirstText: filer->writeString(TextOrEmpty(firstText_)); break;
      case BarRecordItem::SecondText: filer->writeString(TextOrEmpty(secondText_)); break;
      case BarRecordItem::Name: filer->writeString(TextOrEmpty(name_)); break;
      case BarRecordItem::Diameter: filer->writeDouble(diameter_); break;
      case BarRecordItem::Vertices:
        if (withVertices) writeVertices();
        break;
      case BarRecordItem::Ends: writeEnds(); break;
      case BarRecordItem::ShapeCode: filer->writeInt16(Low16(shapeCode_)); break;
      case BarRecordItem::AuxShapeCode: filer->writeInt16(Low16(auxShapeCode_)); break;
      case BarRecordItem::TotalLengthStep: filer->writeDouble(totalLengthStep_); break;
      case BarRecordItem::EndLengthStep: filer->writeDouble(endLengthStep_); break;
      case BarRecordItem::SegmentLengthStep: filer->writeDouble(segmentLengthStep_); break;
      case BarRecordItem::Isolines: filer->writeInt16(Low16(isolines_)); break;
      case BarRecordItem::FirstDirection: filer->writeVector3d(firstDirection_); break;
      case BarRecordItem::SecondDirection: filer->writeVector3d(secondDirection_); break;
      case BarRecordItem::ShapeFlag: filer->writeBoolean(shapeFlag_); break;
      case BarRecordItem::SurplusMode: filer->writeInt16(Low16(surplusMode_)); break;
      case BarRecordItem::FirstDirectionValue: filer->writeDouble(firstDirectionValue_); break;
      case BarRecordItem::SecondDirectionValue: filer->writeDouble(secondDirectionValue_); break;
      case BarRecordItem::SegmentRounding: filer->writeInt16(Low16(segmentRounding_)); break;
      case BarRecordItem::MinBendFactorThin: filer->writeDouble(minBendFactorThin_); break;
      case BarRecordItem::MinBendFactorThick: filer->writeDouble(minBendFactorThick_); break;
      case BarRecordItem::ThirdText: filer->writeString(TextOrEmpty(thirdText_)); break;
      case BarRecordItem::FourthText: filer->writeString(TextOrEmpty(fourthText_)); break;
      case BarRecordItem::ExtraPoint: filer->writePoint3d(extraPoint_); break;
      case BarRecordItem::Variable: filer->writeBoolean(variable_); break;
      case BarRecordItem::Variants:
        if (variable_) writeVariants();
        break;
      case BarRecordItem::ShapeNumber: filer->writeInt16(Low16(shapeNumber_)); break;
      case BarRecordItem::LinkedId: filer->writeSoftPointerId(AcDbSoftPointerId(linkedId_)); break;
      case BarRecordItem::OwnerIds: DwgOutIdArray(ownerIds_.get(), filer, kIdArraySoftPointer); break;
      case BarRecordItem::SummaryIds: DwgOutIdArray(summaryIds_.get(), filer, kIdArraySoftPointer); break;
      case BarRecordItem::CoordSystem: {
        AcGePoint3d origin;
        AcGeVector3d xAxis, yAxis, zAxis;
        coordSystem_.getCoordSystem(origin, xAxis, yAxis, zAxis);
        filer->writePoint3d(origin);
        filer->writeVector3d(xAxis);
        filer->writeVector3d(yAxis);
        filer->writeVector3d(zAxis);
        break;
      }
      case BarRecordItem::ReferencePoint: filer->writePoint3d(referencePoint_); break;
      case BarRecordItem::FlagByte: filer->writeInt8(static_cast<Adesk::Int8>(flagByte_)); break;
      case BarRecordItem::SecondFlag: filer->writeInt8(static_cast<Adesk::Int8>(secondFlag_)); break;
    }
  };

  for (const BarRecordGroup& group : kBarRecordGroups) {
    if (version_ >= group.firstVersion) writeItem(group.item);
  }
  return filer->filerStatus();
}

// ---- DXF ----

Acad::ErrorStatus MoRcBarDefinition::readDxfFields(AcDbDxfFiler* filer, Adesk::Boolean withVertices) {
  assertWriteEnabled();
  if (const Acad::ErrorStatus status = MoRcObject::dxfInFields(filer); status != Acad::eOk) return status;
  if (!filer->atSubclassData(kSubclassName)) return filer->filerStatus();

  // Reads the next group. A group of the expected code is handed back; any other group is
  // consumed and dropped (null), and the field it stood for keeps its value.
  resbuf group{};
  Acad::ErrorStatus readStatus = Acad::eOk;
  const auto next = [&](int expectedCode) -> const resbuf* {
    readStatus = filer->readResBuf(&group);
    if (readStatus != Acad::eOk) return nullptr;
    return group.restype == expectedCode ? &group : nullptr;
  };
  const auto status = [&] { return readStatus != Acad::eOk ? readStatus : filer->filerStatus(); };
  const auto failed = [&] { return status() != Acad::eOk; };
  const auto readText = [&](int code, auto& field) {
    if (const resbuf* item = next(code)) field = std::wstring(item->resval.rstring ? item->resval.rstring : L"");
  };
  const auto readDouble = [&](int code, double& field) {
    if (const resbuf* item = next(code)) field = item->resval.rreal;
  };
  const auto readShort = [&](int code, Adesk::Int32& field) {
    if (const resbuf* item = next(code)) field = item->resval.rint;
  };
  const auto readLong = [&](int code, Adesk::Int32& field) {
    if (const resbuf* item = next(code)) field = item->resval.rlong;
  };
  const auto readPoint = [&](int code, AcGePoint3d& field) {
    if (const resbuf* item = next(code)) field.set(item->resval.rpoint[0], item->resval.rpoint[1], item->resval.rpoint[2]);
  };
  const auto readVector = [&](int code, AcGeVector3d& field) {
    if (const resbuf* item = next(code)) field.set(item->resval.rpoint[0], item->resval.rpoint[1], item->resval.rpoint[2]);
  };
  const auto readFlagByte = [&](int code, Adesk::UInt8& field) {
    if (const resbuf* item = next(code)) field = FlagFromStored(static_cast<Adesk::Int8>(item->resval.rint));
  };

  const auto readVertices = [&](int countCode) {
    Adesk::Int32 count = 0;
    readShort(countCode, count);
    vertices_ = std::make_unique<MoRcBarVertexArray>();
    for (Adesk::Int32 i = 0; i < count && !failed(); ++i) {
      auto vertex = std::make_unique<MoRcBarVertex>(AcGePoint3d(), AcGeVector3d(), 0.0, Adesk::kFalse, Adesk::kFalse,
                                                    0.0, 0.0);
      for (const BarVertexGroup& part : kBarVertexGroups) {
        switch (part.item) {
          case BarVertexItem::Point: readPoint(part.dxfCode, vertex->point); break;
          case BarVertexItem::Direction: readVector(part.dxfCode, vertex->direction); break;
          case BarVertexItem::ArcStart: readShort(part.dxfCode, vertex->arcStart); break;
          case BarVertexItem::SecondFlag: readShort(part.dxfCode, vertex->secondFlag); break;
          case BarVertexItem::HalfBend: readDouble(part.dxfCode, vertex->halfBend); break;
          case BarVertexItem::LengthValue: readDouble(part.dxfCode, vertex->lengthValue); break;
          case BarVertexItem::AngleValue: readDouble(part.dxfCode, vertex->angleValue); break;
        }
        if (failed()) return;
      }
      vertices_->append(vertex.release());
    }
  };

  const auto readEnds = [&] {
    for (BarEnd& end : ends_) {
      for (const BarEndGroup& part : kBarEndGroups) {
        if (version_ < part.firstVersion) continue;
        switch (part.item) {
          case BarEndItem::Type: readShort(part.dxfCode, end.type); break;
          case BarEndItem::Angle: readDouble(part.dxfCode, end.angle); break;
          case BarEndItem::BendFactor: readDouble(part.dxfCode, end.bendFactor); break;
          case BarEndItem::Length: readDouble(part.dxfCode, end.length); break;
          case BarEndItem::LengthInDiameters: readDouble(part.dxfCode, end.lengthInDiameters); break;
          case BarEndItem::GivenLength: readDouble(part.dxfCode, end.givenLength); break;
          case BarEndItem::GivenLengthInDiameters: readDouble(part.dxfCode, end.givenLengthInDiameters); break;
          case BarEndItem::Direction: readVector(part.dxfCode, end.direction); break;
        }
        if (failed()) return;
      }
      if (version_ >= kBarRecordGivenLengthsVersion) {
        end.deriveLengths(diameter_);
      } else {
        end.givenLength = kBarRecordOldGivenLength;
        end.givenLengthInDiameters = kBarRecordOldGivenLengthInDiameters;
      }
    }
  };

  // Each variant holds its own count k of vectors; exactly k groups are read (a group of
  // another code gives a zero vector), then fitted to the vertex count.
  const auto readVariants = [&](int firstCode) {
    readShort(firstCode, variantCount_);
    if (failed()) return;
    readShort(firstCode, labelStyle_);
    if (failed()) return;
    deleteVariants();
    Adesk::Int32 count = 0;
    readLong(kBarRecordVariantCountCode, count);
    variants_ = std::make_unique<BarVariantList>();
    for (Adesk::Int32 v = 0; v < count && !failed(); ++v) {
      Adesk::Int32 stored = 0;
      readLong(kBarRecordVariantCountCode, stored);
      auto variant = std::make_unique<BarVariant>();
      for (Adesk::Int32 i = 0; i < stored && !failed(); ++i) {
        AcGeVector3d vector;
        readVector(kBarRecordVariantVectorCode, vector);
        variant->vectors.append(vector);
      }
      Adesk::Int32 value = static_cast<Adesk::Int32>(variant->value);
      readLong(kBarRecordVariantCountCode, value);
      if (failed()) return;
      variant->value = static_cast<Adesk::UInt32>(value);
      FitToVertexCount(variant->vectors, vertexCount());
      variants_->push_back(std::move(variant));
    }
  };

  const auto readIds = [&](std::unique_ptr<AcDbObjectIdArray>& list) {
    // A wrong group code inside a list is not an error of the record; the filer's own
    // failures (end of data, a damaged count) are.
    AcDbObjectIdArray* ids = new AcDbObjectIdArray();
    DxfInIdArray(ids, filer, kIdArraySoftPointer);
    list.reset(ids);
  };

  const auto readItem = [&](const BarRecordGroup& entry) {
    const int code = entry.dxfCode;
    switch (entry.item) {
      case BarRecordItem::ClassMark: next(code); break;  // not tested
      case BarRecordItem::Version:
        if (const resbuf* item = next(code)) version_ = item->resval.rint;
        break;
      case BarRecordItem::ItemKey: readText(code, itemKey_); break;
      case BarRecordItem::FirstText: readText(code, firstText_); break;
      case BarRecordItem::SecondText: readText(code, secondText_); break;
      case BarRecordItem::Name: readText(code, name_); break;
      case BarRecordItem::Diameter: readDouble(code, diameter_); break;
      case BarRecordItem::Vertices:
        if (withVertices) readVertices(code);
        break;
      case BarRecordItem::Ends: readEnds(); break;
      case BarRecordItem::ShapeCode: readShort(code, shapeCode_); break;
      case BarRecordItem::AuxShapeCode: readShort(code, auxShapeCode_); break;
      case BarRecordItem::TotalLengthStep: readDouble(code, totalLengthStep_); break;
      case BarRecordItem::EndLengthStep: readDouble(code, endLengthStep_); break;
      case BarRecordItem::SegmentLengthStep: readDouble(code, segmentLengthStep_); break;
      case BarRecordItem::Isolines: readLong(code, isolines_); break;
      case BarRecordItem::FirstDirection: readVector(code, firstDirection_); break;
      case BarRecordItem::SecondDirection: readVector(code, secondDirection_); break;
      case BarRecordItem::ShapeFlag: readShort(code, shapeFlag_); break;
      case BarRecordItem::SurplusMode: readShort(code, surplusMode_); break;
      case BarRecordItem::FirstDirectionValue: readDouble(code, firstDirectionValue_); break;
      case BarRecordItem::SecondDirectionValue: readDouble(code, secondDirectionValue_); break;
      case BarRecordItem::SegmentRounding: readShort(code, segmentRounding_); break;
      case BarRecordItem::MinBendFactorThin: readDouble(code, minBendFactorThin_); break;
      case BarRecordItem::MinBendFactorThick: readDouble(code, minBendFactorThick_); break;
      case BarRecordItem::ThirdText: readText(code, thirdText_); break;
      case BarRecordItem::FourthText: readText(code, fourthText_); break;
      case BarRecordItem::ExtraPoint: readPoint(code, extraPoint_); break;
      case BarRecordItem::Variable: readShort(code, variable_); break;
      case BarRecordItem::Variants:
        if (variable_) readVariants(code);
        break;
      case BarRecordItem::ShapeNumber: readShort(code, shapeNumber_); break;
      case BarRecordItem::LinkedId:
        if (const resbuf* item = next(code)) acdbGetObjectId(linkedId_, item->resval.rlname);
        break;
      case BarRecordItem::OwnerIds: readIds(ownerIds_); break;
      case BarRecordItem::SummaryIds: readIds(summaryIds_); break;
      case BarRecordItem::CoordSystem: {
        AcGePoint3d origin;
        AcGeVector3d xAxis, yAxis, zAxis;
        coordSystem_.getCoordSystem(origin, xAxis, yAxis, zAxis);
        readPoint(kBarRecordCoordSystemCodes[0], origin);
        readVector(kBarRecordCoordSystemCodes[1], xAxis);
        readVector(kBarRecordCoordSystemCodes[2], yAxis);
        readVector(kBarRecordCoordSystemCodes[3], zAxis);
        if (!failed()) coordSystem_.setCoordSystem(origin, xAxis, yAxis, zAxis);
        break;
      }
      case BarRecordItem::ReferencePoint: readPoint(code, referencePoint_); break;
      case BarRecordItem::FlagByte: readFlagByte(code, flagByte_); break;
      case BarRecordItem::SecondFlag: readFlagByte(code, secondFlag_); break;
    }
  };

  for (const BarRecordGroup& entry : kBarRecordGroups) {
    if (version_ < entry.firstVersion) continue;  // older records: the field keeps its value
    readItem(entry);
    if (failed()) return status();
    if (entry.item == BarRecordItem::Version && version_ > kClassVersion) return Acad::eMakeMeProxy;
  }
  refreshGeometry(/*checkLength*/ Adesk::kTrue, /*keepEnds*/ Adesk::kFalse);
  return Acad::eOk;
}

Acad::ErrorStatus MoRcBarDefinition::writeDxfFields(AcDbDxfFiler* filer, Adesk::Boolean withVertices) const {
  assertReadEnabled();
  if (const Acad::ErrorStatus status = MoRcObject::dxfOutFields(filer); status != Acad::eOk) return status;
  const auto code = [](int value) { return static_cast<AcDb::DxfCode>(value); };

  const auto writeVertices = [&](int countCode) {
    const int count = vertexCount();
    filer->writeInt16(code(countCode), Low16(count));
    for (int i = 0; i < count; ++i) {
      const MoRcBarVertex& vertex = *vertices_->at(i);
      for (const BarVertexGroup& part : kBarVertexGroups) {
        const AcDb::DxfCode c = code(part.dxfCode);
        switch (part.item) {
          case BarVertexItem::Point: filer->writePoint3d(c, vertex.point); break;
          case BarVertexItem::Direction: filer->writeVector3d(c, vertex.direction); break;
          case BarVertexItem::ArcStart: filer->writeInt8(c, static_cast<Adesk::Int8>(vertex.arcStart)); break;
          case BarVertexItem::SecondFlag: filer->writeInt8(c, static_cast<Adesk::Int8>(vertex.secondFlag)); break;
          case BarVertexItem::HalfBend: filer->writeDouble(c, vertex.halfBend); break;
          case BarVertexItem::LengthValue: filer->writeDouble(c, vertex.lengthValue); break;
          case BarVertexItem::AngleValue: filer->writeDouble(c, vertex.angleValue); break;
        }
      }
    }
  };

  const auto writeEnds = [&] {
    for (const BarEnd& end : ends_) {
      for (const BarEndGroup& part : kBarEndGroups) {
        if (version_ < part.firstVersion) continue;
        const AcDb::DxfCode c = code(part.dxfCode);
        switch (part.item) {
          case BarEndItem::Type: filer->writeInt16(c, Low16(end.type)); break;
          case BarEndItem::Angle: filer->writeDouble(c, end.angle); break;
          case BarEndItem::BendFactor: filer->writeDouble(c, end.bendFactor); break;
          case BarEndItem::Length: filer->writeDouble(c, end.length); break;
          case BarEndItem::LengthInDiameters: filer->writeDouble(c, end.lengthInDiameters); break;
          case BarEndItem::GivenLength: filer->writeDouble(c, end.givenLength); break;
          case BarEndItem::GivenLengthInDiameters: filer->writeDouble(c, end.givenLengthInDiameters); break;
          case BarEndItem::Direction: filer->writeVector3d(c, end.direction); break;
        }
      }
    }
  };

  const auto writeVariants = [&](int firstCode) {
    filer->writeInt16(code(firstCode), Low16(variantCount_));
    filer->writeInt16(code(firstCode), Low16(labelStyle_));
    const std::size_t count = variants_ ? variants_->size() : 0;
    filer->writeInt32(code(kBarRecordVariantCountCode), static_cast<Adesk::Int32>(count));
    for (std::size_t v = 0; v < count; ++v) {
      const BarVariant* variant = (*variants_)[v].get();
      const int stored = variant != nullptr ? variant->vectors.length() : 0;
      filer->writeInt32(code(kBarRecordVariantCountCode), stored);
      for (int i = 0; i < stored; ++i) filer->writeVector3d(code(kBarRecordVariantVectorCode), variant->vectors[i]);
      filer->writeInt32(code(kBarRecordVariantCountCode),
                        variant != nullptr ? static_cast<Adesk::Int32>(variant->value) : 0);
    }
  };

  const auto writeItem = [&](const BarRecordGroup& entry) {
    const AcDb::DxfCode c = code(entry.dxfCode);
    switch (entry.item) {
      case BarRecordItem::ClassMark: filer->writeInt16(c, kRecordMark); break;
      case BarRecordItem::Version: filer->writeInt16(c, version_); break;
      case BarRecordItem::ItemKey: filer->writeString(c, itemKey_.c_str()); break;
      case BarRecordItem::FirstText: filer->writeString(c, TextOrEmpty(firstText_)); break;
      case BarRecordItem::SecondText: filer->writeString(c, TextOrEmpty(secondText_)); break;
      case BarRecordItem::Name: filer->writeString(c, TextOrEmpty(name_)); break;
      case BarRecordItem::Diameter: filer->writeDouble(c, diameter_); break;
      case BarRecordItem::Vertices:
        if (withVertices) writeVertices(entry.dxfCode);
        break;
      case BarRecordItem::Ends: writeEnds(); break;
      case BarRecordItem::ShapeCode: filer->writeInt16(c, Low16(shapeCode_)); break;
      case BarRecordItem::AuxShapeCode: filer->writeInt16(c, Low16(auxShapeCode_)); break;
      case BarRecordItem::TotalLengthStep: filer->writeDouble(c, totalLengthStep_); break;
      case BarRecordItem::EndLengthStep: filer->writeDouble(c, endLengthStep_); break;
      case BarRecordItem::SegmentLengthStep: filer->writeDouble(c, segmentLengthStep_); break;
      case BarRecordItem::Isolines: filer->writeInt32(c, isolines_); break;
      case BarRecordItem::FirstDirection: filer->writeVector3d(c, firstDirection_); break;
      case BarRecordItem::SecondDirection: filer->writeVector3d(c, secondDirection_); break;
      case BarRecordItem::ShapeFlag: filer->writeInt8(c, static_cast<Adesk::Int8>(shapeFlag_)); break;
      case BarRecordItem::SurplusMode: filer->writeInt16(c, Low16(surplusMode_)); break;
      case BarRecordItem::FirstDirectionValue: filer->writeDouble(c, firstDirectionValue_); break;
      case BarRecordItem::SecondDirectionValue: filer->writeDouble(c, secondDirectionValue_); break;
      case BarRecordItem::SegmentRounding: filer->writeInt16(c, Low16(segmentRounding_)); break;
      case BarRecordItem::MinBendFactorThin: filer->writeDouble(c, minBendFactorThin_); break;
      case BarRecordItem::MinBendFactorThick: filer->writeDouble(c, minBendFactorThick_); break;
      case BarRecordItem::ThirdText: filer->writeString(c, TextOrEmpty(thirdText_)); break;
      case BarRecordItem::FourthText: filer->writeString(c, TextOrEmpty(fourthText_)); break;
      case BarRecordItem::ExtraPoint: filer->writePoint3d(c, extraPoint_); break;
      case BarRecordItem::Variable: filer->writeInt8(c, static_cast<Adesk::Int8>(variable_)); break;
      case BarRecordItem::Variants:
        if (variable_) writeVariants(entry.dxfCode);
        break;
      case BarRecordItem::ShapeNumber: filer->writeInt16(c, Low16(shapeNumber_)); break;
      case BarRecordItem::LinkedId: filer->writeObjectId(c, linkedId_); break;
      case BarRecordItem::OwnerIds: DxfOutIdArray(ownerIds_.get(), filer, kIdArraySoftPointer); break;
      case BarRecordItem::SummaryIds: DxfOutIdArray(summaryIds_.get(), filer, kIdArraySoftPointer); break;
      case BarRecordItem::CoordSystem: {
        AcGePoint3d origin;
        AcGeVector3d xAxis, yAxis, zAxis;
        coordSystem_.getCoordSystem(origin, xAxis, yAxis, zAxis);
        filer->writePoint3d(code(kBarRecordCoordSystemCodes[0]), origin);
        filer->writeVector3d(code(kBarRecordCoordSystemCodes[1]), xAxis);
        filer->writeVector3d(code(kBarRecordCoordSystemCodes[2]), yAxis);
        filer->writeVector3d(code(kBarRecordCoordSystemCodes[3]), zAxis);
        break;
      }
      case BarRecordItem::ReferencePoint: filer->writePoint3d(c, referencePoint_); break;
      case BarRecordItem::FlagByte: filer->writeInt8(c, static_cast<Adesk::Int8>(flagByte_)); break;
      case BarRecordItem::SecondFlag: filer->writeInt8(c, static_cast<Adesk::Int8>(secondFlag_)); break;
    }
  };

  filer->writeSubclassMarker(kSubclassName);
  for (const BarRecordGroup& entry : kBarRecordGroups) {
    if (version_ >= entry.firstVersion) writeItem(entry);
  }
  return filer->filerStatus();
}
