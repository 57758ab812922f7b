// MoRcBarDefinition records in DWG and DXF: the record listed once (fileDefinition) and run by
// the filing walkers; the vertices, the bar ends, the variants and the coordinate system are the
// list's steps, each with its DWG and DXF form. An object keeps the class version it was read
// with and writes that version's layout; every reader stops at the first failure of the filer
// and answers it. Group codes and first versions: MoRcBarDefinitionRecord.h.
#include <memory>
#include <string>

#include "base/AcDbResbuf.h"
#include "common/filing/FilingLimits.h"
#include "common/filing/RecordFields.h"
#include "concrete/bar/definition/RecordChecks.h"
#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/bar/definition/MoRcBarDefinitionRecord.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"
#include "db/file/ReadCompleteNotice.h"

namespace {

constexpr Adesk::Int16 kRecordMark = 23;
constexpr const wchar_t* kSubclassName = L"MoRcBarDefinition";

// A 32-bit field filed as a 16-bit item keeps its low 16 bits.
Adesk::Int16 Low16(Adesk::Int32 value) { return static_cast<Adesk::Int16>(value); }

// The DXF code and first version of an item of the record's table.
constexpr const BarRecordGroup& GroupOf(BarRecordItem item) {
  for (const BarRecordGroup& group : kBarRecordGroups) {
    if (group.item == item) return group;
  }
  return kBarRecordGroups[0];
}
constexpr int CodeOf(BarRecordItem item) { return GroupOf(item).dxfCode; }
constexpr Adesk::Int32 SinceOf(BarRecordItem item) { return GroupOf(item).firstVersion; }

// Variant vectors as read (k of them) are fitted to the vertex count: missing offsets are
// zero, surplus ones dropped.
void FitToVertexCount(AcGeVector3dArray& vectors, int vertexCount) { vectors.setLogicalLength(vertexCount); }

// A variable definition read from a drawing file, once the whole file is read: its lengths
// are the mean over the bars of its rows, which the file may bring after it (the rows are
// entities, the definition is in OBJECTS; the binary form goes by handle), so the refresh at its
// record may have gone without them.
void RefreshAfterRead(AcDbObject* object, const std::vector<std::uint8_t>&) {
  if (!object->isKindOf(MoRcBarDefinition::desc())) return;
  static_cast<MoRcBarDefinition*>(object)->refreshGeometry(/*checkLength*/ Adesk::kTrue, /*keepEnds*/ Adesk::kFalse);
}

// ---- DWG reading inside the steps: each helper stores the value only when the filer delivered it ----

void ReadInt16Widened(AcDbDwgFiler* filer, Adesk::Int32& out) {
  Adesk::Int16 value = 0;
  if (filer->readInt16(&value) == Acad::eOk) out = value;
}

void ReadDouble(AcDbDwgFiler* filer, double& out) {
  double value = 0.0;
  if (filer->readDouble(&value) == Acad::eOk) out = value;
}

// ---- DXF reading inside the steps ----

// The groups out of place in the DXF record being read, counted across the field list and its
// steps: one is passed over, a second refuses the record (PassOverGroupOutOfPlace).
int& GroupsOutOfPlace() {
  thread_local int count = 0;
  return count;
}

// Reads the record's next groups. A group of the expected code is handed back; a group of
// another code is passed over as the field list passes it (the field it stood for keeps its
// value, null), or refuses the record.
class DxfGroups {
 public:
  explicit DxfGroups(AcDbDxfFiler* filer) : filer_(filer) {}
  const resbuf* next(int expectedCode) {
    readStatus_ = filer_->readResBuf(&group_);
    if (readStatus_ != Acad::eOk) return nullptr;
    if (group_.restype == expectedCode) return &group_;
    switch (rebar::filing::PassOverGroupOutOfPlace(filer_, expectedCode, group_, GroupsOutOfPlace())) {
      case rebar::filing::OutOfPlace::kTaken: return &group_;
      case rebar::filing::OutOfPlace::kPassedOver: return nullptr;
      case rebar::filing::OutOfPlace::kRefused: readStatus_ = Acad::eFilerError; return nullptr;
    }
    return nullptr;
  }
  Acad::ErrorStatus status() const { return readStatus_ != Acad::eOk ? readStatus_ : filer_->filerStatus(); }
  bool failed() const { return status() != Acad::eOk; }

  void readDouble(int code, double& field) {
    if (const resbuf* item = next(code)) field = item->resval.rreal;
  }
  void readShort(int code, Adesk::Int32& field) {
    if (const resbuf* item = next(code)) field = item->resval.rint;
  }
  // A flag the binary form files as a Boolean, which reads as true only when it holds 1: the
  // group's value is taken by the same rule (a 2 reads as 0), so both forms give one bar.
  void readBoolean(int code, Adesk::Int32& field) {
    if (const resbuf* item = next(code)) field = item->resval.rint == 1 ? 1 : 0;
  }
  void readLong(int code, Adesk::Int32& field) {
    if (const resbuf* item = next(code)) field = item->resval.rlong;
  }
  void readPoint(int code, AcGePoint3d& field) {
    if (const resbuf* item = next(code)) field = rebar::filing::PointOf(*item);
  }
  void readVector(int code, AcGeVector3d& field) {
    if (const resbuf* item = next(code)) field = rebar::filing::VectorOf(*item);
  }

 private:
  AcDbDxfFiler* filer_;
  resbuf group_{};
  Acad::ErrorStatus readStatus_ = Acad::eOk;
};

}  // namespace

// The record after the base part, in record order: kind, member, DXF group code, first version.
template <class Walk, class Definition>
void MoRcBarDefinition::fileDefinition(Walk& walk, Definition& d, Adesk::Boolean withVertices) {
  using namespace rebar::filing;
  using Item = BarRecordItem;
  using rebar::filing::Code;

  // ---- the steps: parts of the record with a layout of their own ----

  // The vertices: a count, then each vertex (DWG: point, lengthValue, direction, arcStart,
  // secondFlag, halfBend, angleValue; DXF in the order of kBarVertexGroups).
  const auto writeVerticesDwg = [](const auto& self, AcDbDwgFiler* filer) {
    const int count = self.vertexCount();
    filer->writeUInt32(static_cast<Adesk::UInt32>(count));
    for (int i = 0; i < count; ++i) {
      const MoRcBarVertex& vertex = *self.vertices_->at(i);
      filer->writePoint3d(vertex.point);
      filer->writeDouble(vertex.lengthValue);
      filer->writeVector3d(vertex.direction);
      filer->writeBoolean(vertex.arcStart);
      filer->writeBoolean(vertex.secondFlag);
      filer->writeDouble(vertex.halfBend);
      filer->writeDouble(vertex.angleValue);
    }
    return Acad::eOk;
  };
  const auto readVerticesDwg = [](auto& self, AcDbDwgFiler* filer) {
    self.vertices_ = std::make_unique<MoRcBarVertexArray>();
    Adesk::UInt32 count = 0;
    if (filer->readUInt32(&count) != Acad::eOk) return filer->filerStatus();
    if (const Acad::ErrorStatus status = bar_filing::RefuseVertexCount(filer, static_cast<Adesk::Int64>(count));
        status != Acad::eOk) {
      return status;
    }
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
      if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();  // a vertex read part-way is dropped
      self.vertices_->append(vertex.release());
    }
    return filer->filerStatus();
  };
  const auto writeVerticesDxf = [](const auto& self, AcDbDxfFiler* filer) {
    const int count = self.vertexCount();
    filer->writeInt16(Code(CodeOf(Item::Vertices)), Low16(count));
    for (int i = 0; i < count; ++i) {
      const MoRcBarVertex& vertex = *self.vertices_->at(i);
      for (const BarVertexGroup& part : kBarVertexGroups) {
        const AcDb::DxfCode c = Code(part.dxfCode);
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
    return Acad::eOk;
  };
  const auto readVerticesDxf = [](auto& self, AcDbDxfFiler* filer) {
    DxfGroups groups(filer);
    Adesk::Int32 count = 0;
    groups.readShort(CodeOf(Item::Vertices), count);
    self.vertices_ = std::make_unique<MoRcBarVertexArray>();
    if (groups.failed()) return groups.status();
    if (const Acad::ErrorStatus status = bar_filing::RefuseVertexCount(filer, count); status != Acad::eOk) {
      return status;
    }
    for (Adesk::Int32 i = 0; i < count && !groups.failed(); ++i) {
      auto vertex = std::make_unique<MoRcBarVertex>(AcGePoint3d(), AcGeVector3d(), 0.0, Adesk::kFalse, Adesk::kFalse,
                                                    0.0, 0.0);
      for (const BarVertexGroup& part : kBarVertexGroups) {
        switch (part.item) {
          case BarVertexItem::Point: groups.readPoint(part.dxfCode, vertex->point); break;
          case BarVertexItem::Direction: groups.readVector(part.dxfCode, vertex->direction); break;
          case BarVertexItem::ArcStart: groups.readBoolean(part.dxfCode, vertex->arcStart); break;
          case BarVertexItem::SecondFlag: groups.readBoolean(part.dxfCode, vertex->secondFlag); break;
          case BarVertexItem::HalfBend: groups.readDouble(part.dxfCode, vertex->halfBend); break;
          case BarVertexItem::LengthValue: groups.readDouble(part.dxfCode, vertex->lengthValue); break;
          case BarVertexItem::AngleValue: groups.readDouble(part.dxfCode, vertex->angleValue); break;
        }
        if (groups.failed()) return groups.status();
      }
      self.vertices_->append(vertex.release());
    }
    return groups.status();
  };

  // The two bar ends; the given lengths from kBarRecordGivenLengthsVersion on, older records
  // read them as the old defaults.
  const auto writeEndsDwg = [](const auto& self, AcDbDwgFiler* filer) {
    for (const BarEnd& end : self.ends_) {
      filer->writeInt16(Low16(end.type));
      filer->writeDouble(end.bendFactor);
      filer->writeDouble(end.angle);
      filer->writeVector3d(end.direction);
      filer->writeDouble(end.length);
      filer->writeDouble(end.lengthInDiameters);
      if (self.version_ >= kBarRecordGivenLengthsVersion) {
        filer->writeDouble(end.givenLength);
        filer->writeDouble(end.givenLengthInDiameters);
      }
    }
    return Acad::eOk;
  };
  const auto readEndsDwg = [](auto& self, AcDbDwgFiler* filer) {
    for (BarEnd& end : self.ends_) {
      ReadInt16Widened(filer, end.type);
      ReadDouble(filer, end.bendFactor);
      ReadDouble(filer, end.angle);
      filer->readVector3d(&end.direction);
      ReadDouble(filer, end.length);
      ReadDouble(filer, end.lengthInDiameters);
      if (self.version_ >= kBarRecordGivenLengthsVersion) {
        ReadDouble(filer, end.givenLength);
        ReadDouble(filer, end.givenLengthInDiameters);
        if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
        end.deriveLengths(self.diameter_);
      } else {
        end.givenLength = kBarRecordOldGivenLength;
        end.givenLengthInDiameters = kBarRecordOldGivenLengthInDiameters;
      }
      if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
    }
    return filer->filerStatus();
  };
  const auto writeEndsDxf = [](const auto& self, AcDbDxfFiler* filer) {
    for (const BarEnd& end : self.ends_) {
      for (const BarEndGroup& part : kBarEndGroups) {
        if (self.version_ < part.firstVersion) continue;
        const AcDb::DxfCode c = Code(part.dxfCode);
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
    return Acad::eOk;
  };
  const auto readEndsDxf = [](auto& self, AcDbDxfFiler* filer) {
    DxfGroups groups(filer);
    for (BarEnd& end : self.ends_) {
      for (const BarEndGroup& part : kBarEndGroups) {
        if (self.version_ < part.firstVersion) continue;
        switch (part.item) {
          case BarEndItem::Type: groups.readShort(part.dxfCode, end.type); break;
          case BarEndItem::Angle: groups.readDouble(part.dxfCode, end.angle); break;
          case BarEndItem::BendFactor: groups.readDouble(part.dxfCode, end.bendFactor); break;
          case BarEndItem::Length: groups.readDouble(part.dxfCode, end.length); break;
          case BarEndItem::LengthInDiameters: groups.readDouble(part.dxfCode, end.lengthInDiameters); break;
          case BarEndItem::GivenLength: groups.readDouble(part.dxfCode, end.givenLength); break;
          case BarEndItem::GivenLengthInDiameters: groups.readDouble(part.dxfCode, end.givenLengthInDiameters); break;
          case BarEndItem::Direction: groups.readVector(part.dxfCode, end.direction); break;
        }
        if (groups.failed()) return groups.status();
      }
      if (self.version_ >= kBarRecordGivenLengthsVersion) {
        end.deriveLengths(self.diameter_);
      } else {
        end.givenLength = kBarRecordOldGivenLength;
        end.givenLengthInDiameters = kBarRecordOldGivenLengthInDiameters;
      }
    }
    return groups.status();
  };

  // The variants (only with the variable flag): variantCount and labelStyle, the number of
  // variants, then each with its own count k of vectors, exactly k read and then fitted to the
  // vertex count. An empty entry writes k 0 and value 0.
  const auto writeVariantsDwg = [](const auto& self, AcDbDwgFiler* filer) {
    filer->writeInt16(Low16(self.variantCount_));
    filer->writeInt16(Low16(self.labelStyle_));
    const std::size_t count = self.variants_ ? self.variants_->size() : 0;
    filer->writeUInt32(static_cast<Adesk::UInt32>(count));
    for (std::size_t v = 0; v < count; ++v) {
      const BarVariant* variant = (*self.variants_)[v].get();
      const int stored = variant != nullptr ? variant->vectors.length() : 0;
      filer->writeUInt32(static_cast<Adesk::UInt32>(stored));
      for (int i = 0; i < stored; ++i) filer->writeVector3d(variant->vectors[i]);
      filer->writeUInt32(variant != nullptr ? variant->value : 0);
    }
    return Acad::eOk;
  };
  const auto readVariantsDwg = [](auto& self, AcDbDwgFiler* filer) {
    ReadInt16Widened(filer, self.variantCount_);
    ReadInt16Widened(filer, self.labelStyle_);
    self.deleteVariants();
    Adesk::UInt32 count = 0;
    if (filer->readUInt32(&count) != Acad::eOk) return filer->filerStatus();
    self.variants_ = std::make_unique<BarVariantList>();
    for (Adesk::UInt32 v = 0; v < count; ++v) {
      Adesk::UInt32 stored = 0;
      if (filer->readUInt32(&stored) != Acad::eOk) return filer->filerStatus();
      auto variant = std::make_unique<BarVariant>();
      for (Adesk::UInt32 i = 0; i < stored; ++i) {
        AcGeVector3d vector;
        if (filer->readVector3d(&vector) != Acad::eOk) return filer->filerStatus();
        variant->vectors.append(vector);
      }
      if (filer->readUInt32(&variant->value) != Acad::eOk) return filer->filerStatus();
      FitToVertexCount(variant->vectors, self.vertexCount());
      self.variants_->push_back(std::move(variant));
    }
    return filer->filerStatus();
  };
  const auto writeVariantsDxf = [](const auto& self, AcDbDxfFiler* filer) {
    const int firstCode = CodeOf(Item::Variants);
    filer->writeInt16(Code(firstCode), Low16(self.variantCount_));
    filer->writeInt16(Code(firstCode), Low16(self.labelStyle_));
    const std::size_t count = self.variants_ ? self.variants_->size() : 0;
    filer->writeInt32(Code(kBarRecordVariantCountCode), static_cast<Adesk::Int32>(count));
    for (std::size_t v = 0; v < count; ++v) {
      const BarVariant* variant = (*self.variants_)[v].get();
      const int stored = variant != nullptr ? variant->vectors.length() : 0;
      filer->writeInt32(Code(kBarRecordVariantCountCode), stored);
      for (int i = 0; i < stored; ++i) filer->writeVector3d(Code(kBarRecordVariantVectorCode), variant->vectors[i]);
      filer->writeInt32(Code(kBarRecordVariantCountCode),
                        variant != nullptr ? static_cast<Adesk::Int32>(variant->value) : 0);
    }
    return Acad::eOk;
  };
  // A group of another code in place of a vector gives a zero vector.
  const auto readVariantsDxf = [](auto& self, AcDbDxfFiler* filer) {
    DxfGroups groups(filer);
    const int firstCode = CodeOf(Item::Variants);
    groups.readShort(firstCode, self.variantCount_);
    if (groups.failed()) return groups.status();
    groups.readShort(firstCode, self.labelStyle_);
    if (groups.failed()) return groups.status();
    self.deleteVariants();
    Adesk::Int32 count = 0;
    groups.readLong(kBarRecordVariantCountCode, count);
    self.variants_ = std::make_unique<BarVariantList>();
    for (Adesk::Int32 v = 0; v < count && !groups.failed(); ++v) {
      Adesk::Int32 stored = 0;
      groups.readLong(kBarRecordVariantCountCode, stored);
      auto variant = std::make_unique<BarVariant>();
      for (Adesk::Int32 i = 0; i < stored && !groups.failed(); ++i) {
        AcGeVector3d vector;
        groups.readVector(kBarRecordVariantVectorCode, vector);
        variant->vectors.append(vector);
      }
      Adesk::Int32 value = static_cast<Adesk::Int32>(variant->value);
      groups.readLong(kBarRecordVariantCountCode, value);
      if (groups.failed()) return groups.status();
      variant->value = static_cast<Adesk::UInt32>(value);
      FitToVertexCount(variant->vectors, self.vertexCount());
      self.variants_->push_back(std::move(variant));
    }
    return groups.status();
  };

  // The coordinate system: origin, X, Y and Z axis, set only when all four were read.
  const auto writeSystemDwg = [](const auto& self, AcDbDwgFiler* filer) {
    AcGePoint3d origin;
    AcGeVector3d xAxis, yAxis, zAxis;
    self.coordSystem_.getCoordSystem(origin, xAxis, yAxis, zAxis);
    filer->writePoint3d(origin);
    filer->writeVector3d(xAxis);
    filer->writeVector3d(yAxis);
    filer->writeVector3d(zAxis);
    return Acad::eOk;
  };
  const auto readSystemDwg = [](auto& self, AcDbDwgFiler* filer) {
    AcGePoint3d origin;
    AcGeVector3d xAxis, yAxis, zAxis;
    filer->readPoint3d(&origin);
    filer->readVector3d(&xAxis);
    filer->readVector3d(&yAxis);
    filer->readVector3d(&zAxis);
    if (filer->filerStatus() == Acad::eOk) self.coordSystem_.setCoordSystem(origin, xAxis, yAxis, zAxis);
    return filer->filerStatus();
  };
  const auto writeSystemDxf = [](const auto& self, AcDbDxfFiler* filer) {
    AcGePoint3d origin;
    AcGeVector3d xAxis, yAxis, zAxis;
    self.coordSystem_.getCoordSystem(origin, xAxis, yAxis, zAxis);
    filer->writePoint3d(Code(kBarRecordCoordSystemCodes[0]), origin);
    filer->writeVector3d(Code(kBarRecordCoordSystemCodes[1]), xAxis);
    filer->writeVector3d(Code(kBarRecordCoordSystemCodes[2]), yAxis);
    filer->writeVector3d(Code(kBarRecordCoordSystemCodes[3]), zAxis);
    return Acad::eOk;
  };
  const auto readSystemDxf = [](auto& self, AcDbDxfFiler* filer) {
    DxfGroups groups(filer);
    AcGePoint3d origin;
    AcGeVector3d xAxis, yAxis, zAxis;
    self.coordSystem_.getCoordSystem(origin, xAxis, yAxis, zAxis);
    groups.readPoint(kBarRecordCoordSystemCodes[0], origin);
    groups.readVector(kBarRecordCoordSystemCodes[1], xAxis);
    groups.readVector(kBarRecordCoordSystemCodes[2], yAxis);
    groups.readVector(kBarRecordCoordSystemCodes[3], zAxis);
    if (!groups.failed()) self.coordSystem_.setCoordSystem(origin, xAxis, yAxis, zAxis);
    return groups.status();
  };

  // A DWG record older than the second flag reads it as 0 (a DXF one keeps the value).
  const auto nothing = [](const auto&, AcDbDwgFiler*) { return Acad::eOk; };
  const auto clearSecondFlag = [](auto& self, AcDbDwgFiler*) {
    self.secondFlag_ = 0;
    return Acad::eOk;
  };

  // ---- the list ----
  walk.constant(kInt16, kRecordMark, CodeOf(Item::ClassMark));  // read and not looked at
  walk.version(kInt16, d.version_, CodeOf(Item::Version), kClassVersion, VersionGroups::kEvery,
               NewerVersion::kStored);
  walk.field(kText, d.itemKey_, CodeOf(Item::ItemKey));
  walk.field(kText, d.firstText_, CodeOf(Item::FirstText));
  walk.field(kText, d.secondText_, CodeOf(Item::SecondText));
  walk.field(kText, d.name_, CodeOf(Item::Name));
  walk.field(kDouble, d.diameter_, CodeOf(Item::Diameter));
  walk.when(withVertices, [&] { walk.step(d, writeVerticesDwg, readVerticesDwg, writeVerticesDxf, readVerticesDxf); });
  walk.step(d, writeEndsDwg, readEndsDwg, writeEndsDxf, readEndsDxf);
  walk.field(kInt16, d.shapeCode_, CodeOf(Item::ShapeCode));
  walk.field(kInt16, d.auxShapeCode_, CodeOf(Item::AuxShapeCode));
  walk.field(kDouble, d.totalLengthStep_, CodeOf(Item::TotalLengthStep));
  walk.field(kDouble, d.endLengthStep_, CodeOf(Item::EndLengthStep));
  walk.field(kDouble, d.segmentLengthStep_, CodeOf(Item::SegmentLengthStep));
  walk.field(kInt16Int32, d.isolines_, CodeOf(Item::Isolines));
  walk.field(kVector, d.firstDirection_, CodeOf(Item::FirstDirection));
  walk.field(kVector, d.secondDirection_, CodeOf(Item::SecondDirection));
  walk.field(kBoolean, d.shapeFlag_, CodeOf(Item::ShapeFlag));
  walk.field(kInt16, d.surplusMode_, CodeOf(Item::SurplusMode));
  walk.field(kDouble, d.firstDirectionValue_, CodeOf(Item::FirstDirectionValue));
  walk.field(kDouble, d.secondDirectionValue_, CodeOf(Item::SecondDirectionValue));
  walk.field(kInt16, d.segmentRounding_, CodeOf(Item::SegmentRounding));
  walk.field(kDouble, d.minBendFactorThin_, CodeOf(Item::MinBendFactorThin));
  walk.field(kDouble, d.minBendFactorThick_, CodeOf(Item::MinBendFactorThick));
  walk.field(kText, d.thirdText_, CodeOf(Item::ThirdText));
  walk.field(kText, d.fourthText_, CodeOf(Item::FourthText));
  walk.field(kPoint, d.extraPoint_, CodeOf(Item::ExtraPoint));
  walk.field(kBoolean, d.variable_, CodeOf(Item::Variable));
  walk.when(d.variable_ != 0, [&] { walk.step(d, writeVariantsDwg, readVariantsDwg, writeVariantsDxf, readVariantsDxf); });
  walk.field(kInt16, d.shapeNumber_, CodeOf(Item::ShapeNumber));
  walk.field(kSoftPointer, d.linkedId_, CodeOf(Item::LinkedId));
  walk.idList(d.ownerIds_, kIdArraySoftPointer);
  walk.idList(d.summaryIds_, kIdArraySoftPointer);
  walk.when(d.version_ >= SinceOf(Item::CoordSystem),
            [&] { walk.step(d, writeSystemDwg, readSystemDwg, writeSystemDxf, readSystemDxf); });
  walk.field(kPoint, d.referencePoint_, CodeOf(Item::ReferencePoint), SinceOf(Item::ReferencePoint));
  walk.field(kFlagByte, d.flagByte_, CodeOf(Item::FlagByte), SinceOf(Item::FlagByte));
  walk.field(kFlagByte, d.secondFlag_, CodeOf(Item::SecondFlag), SinceOf(Item::SecondFlag));
  walk.when(d.version_ < SinceOf(Item::SecondFlag), [&] { walk.dwgStep(d, nothing, clearSecondFlag); });
}

// The copy of the filed fields (copyFieldsFrom, MoRcBarDefinition.cpp) runs the same list.
template void MoRcBarDefinition::fileDefinition(rebar::filing::FieldSource&, const MoRcBarDefinition&,
                                                Adesk::Boolean);
template void MoRcBarDefinition::fileDefinition(rebar::filing::FieldCopy&, MoRcBarDefinition&, Adesk::Boolean);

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
  rebar::filing::DwgFieldReader fields(filer, rebar::filing::DwgFieldReader::OnFailure::kStop);
  fileDefinition(fields, *this, withVertices);
  if (const Acad::ErrorStatus status = fields.finish(); status != Acad::eOk) return status;
  if (!withVertices) return Acad::eOk;  // (a derived record checks its lengths after its own part)
  refreshGeometry(/*checkLength*/ Adesk::kTrue, /*keepEnds*/ Adesk::kFalse);
  if (isVariable()) acdbRequestReadCompleteNotice(this, &RefreshAfterRead);
  return bar_filing::RefuseEndLengthsNotFinite(filer, ends_);
}

Acad::ErrorStatus MoRcBarDefinition::writeDwgFields(AcDbDwgFiler* filer, Adesk::Boolean withVertices) const {
  assertReadEnabled();
  if (const Acad::ErrorStatus status = MoRcObject::dwgOutFields(filer); status != Acad::eOk) return status;
  rebar::filing::DwgFieldWriter fields(filer);
  fileDefinition(fields, *this, withVertices);
  return fields.finish();
}

// ---- DXF ----

Acad::ErrorStatus MoRcBarDefinition::readDxfFields(AcDbDxfFiler* filer, Adesk::Boolean withVertices) {
  assertWriteEnabled();
  if (const Acad::ErrorStatus status = MoRcObject::dxfInFields(filer); status != Acad::eOk) return status;
  if (!filer->atSubclassData(kSubclassName)) return bar_filing::RefuseMissingPart(filer, kSubclassName);
  // Each item reads the next group. One group out of place is passed over (a stray group, or
  // one in place of an item's, which keeps its value); a second refuses the record. Items of
  // versions after the record's are not in it.
  GroupsOutOfPlace() = 0;
  using Reader = rebar::filing::DxfFieldReader;
  Reader fields(filer,
                Reader::InOrder{Reader::OnOtherGroup::kOneOutOfPlace, false, Reader::AtEnd::kStop,
                                &GroupsOutOfPlace()},
                /*versionBefore=*/version_);
  fileDefinition(fields, *this, withVertices);
  if (const Acad::ErrorStatus status = fields.finish(); status != Acad::eOk) return status;
  refreshGeometry(/*checkLength*/ Adesk::kTrue, /*keepEnds*/ Adesk::kFalse);
  if (withVertices && isVariable()) acdbRequestReadCompleteNotice(this, &RefreshAfterRead);
  // (A derived record without vertices checks its lengths after its own part.)
  return withVertices ? bar_filing::RefuseEndLengthsNotFinite(filer, ends_) : Acad::eOk;
}

Acad::ErrorStatus MoRcBarDefinition::writeDxfFields(AcDbDxfFiler* filer, Adesk::Boolean withVertices) const {
  assertReadEnabled();
  if (const Acad::ErrorStatus status = MoRcObject::dxfOutFields(filer); status != Acad::eOk) return status;
  filer->writeSubclassMarker(kSubclassName);
  rebar::filing::DxfFieldWriter fields(filer);
  fileDefinition(fields, *this, withVertices);
  return fields.finish();
}
