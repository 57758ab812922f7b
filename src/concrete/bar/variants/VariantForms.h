// The constructors a plain variant and its variable-length twin share, written once over the
// definition they derive from (MoRcBarDefinition or MoRcBarYardDefinition): the full forms
// without a reference point, the ring's forms over RingParts and the spring's over SpringParts.
// A variant class derives from the form of its kind and takes its constructors by `using`.
#pragma once
#include <memory>

#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/bar/variants/RingParts.h"
#include "concrete/bar/variants/RingShapes.h"
#include "concrete/bar/variants/SpringParts.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"
#include "ge/AcGePoint3d.h"

// The definition's forms, and its full forms without a reference point: the origin is passed.
template <class Definition>
class OriginForms : public Definition {
 public:
  using Definition::Definition;
  OriginForms() = default;
  OriginForms(const MoRcBarVertexArray* vertices, const AcGeMatrix3d& coordSystem, const AcGeVector3d& firstDirection,
              const AcGeVector3d& secondDirection, const BarEnd* firstEnd, const BarEnd* secondEnd,
              double firstDirectionValue, double secondDirectionValue, double diameter, const wchar_t* steelText,
              double totalLengthStep, double endLengthStep, double segmentLengthStep, const wchar_t* itemKey,
              Adesk::Int32 shapeNumber, AcDbObjectId linkedId, Adesk::Int32 shapeCode, Adesk::Boolean shapeFlag,
              Adesk::Int32 segmentRounding, Adesk::Int32 surplusMode, const wchar_t* name, double minBendFactorThin,
              double minBendFactorThick)
      : Definition(vertices, coordSystem, AcGePoint3d::kOrigin, firstDirection, secondDirection, firstEnd, secondEnd,
                   firstDirectionValue, secondDirectionValue, diameter, steelText, totalLengthStep, endLengthStep,
                   segmentLengthStep, itemKey, shapeNumber, linkedId, shapeCode, shapeFlag, segmentRounding,
                   surplusMode, name, minBendFactorThin, minBendFactorThick) {}
  OriginForms(const MoRcBarVertexArray* vertices, const AcGeMatrix3d& coordSystem, const AcGeVector3d& firstDirection,
              const AcGeVector3d& secondDirection, const BarEnd* firstEnd, const BarEnd* secondEnd,
              double firstDirectionValue, double secondDirectionValue, double diameter, const wchar_t* steelText,
              const wchar_t* itemKey, Adesk::Int32 shapeNumber, AcDbObjectId linkedId, Adesk::Int32 shapeCode,
              const wchar_t* name, const FQDataBar& settings)
      : Definition(vertices, coordSystem, AcGePoint3d::kOrigin, firstDirection, secondDirection, firstEnd, secondEnd,
                   firstDirectionValue, secondDirectionValue, diameter, steelText, itemKey, shapeNumber, linkedId,
                   shapeCode, name, settings) {}
};

// The ring's forms: the definition built without vertices and with a zero reference point, the
// ring values kept by RingParts (non-finite ones stored as 0).
template <class Definition>
class RingForms : public OriginForms<Definition>, public RingParts {
 public:
  // Default: ring values 0, an empty construction list.
  RingForms() = default;
  // The full form over the definition's full constructor.
  RingForms(double ringDiameter, const AcGeMatrix3d& coordSystem, double rotationAngle, double sweepAngle,
            Adesk::Int32 ringFlag, Adesk::Int32 fitDiameter, const BarEnd* firstEnd, const BarEnd* secondEnd,
            double ringValue2, double ringValue1, const AcGeVector3d& firstDirection,
            const AcGeVector3d& secondDirection, double firstDirectionValue, double secondDirectionValue,
            double diameter, const wchar_t* steelText, double totalLengthStep, double endLengthStep,
            double segmentLengthStep, const wchar_t* itemKey, Adesk::Int32 shapeNumber, AcDbObjectId linkedId,
            Adesk::Int32 shapeCode, Adesk::Boolean shapeFlag, Adesk::Int32 segmentRounding,
            Adesk::Int32 surplusMode, const wchar_t* name, double minBendFactorThin, double minBendFactorThick)
      : OriginForms<Definition>(/*vertices=*/nullptr, coordSystem, firstDirection, secondDirection, firstEnd,
                                secondEnd, firstDirectionValue, secondDirectionValue, diameter, steelText,
                                totalLengthStep, endLengthStep, segmentLengthStep, itemKey, shapeNumber, linkedId,
                                shapeCode, shapeFlag, segmentRounding, surplusMode, name, minBendFactorThin,
                                minBendFactorThick),
        RingParts(ringDiameter, rotationAngle, sweepAngle, ringFlag, fitDiameter, ringValue2, ringValue1) {}
  // The short full form: steps, shape flag, rounding and bend factors from the bar settings.
  RingForms(double ringDiameter, const AcGeMatrix3d& coordSystem, double rotationAngle, double sweepAngle,
            Adesk::Int32 ringFlag, Adesk::Int32 fitDiameter, const BarEnd* firstEnd, const BarEnd* secondEnd,
            double ringValue2, double ringValue1, const AcGeVector3d& firstDirection,
            const AcGeVector3d& secondDirection, double firstDirectionValue, double secondDirectionValue,
            double diameter, const wchar_t* steelText, const wchar_t* itemKey, Adesk::Int32 shapeNumber,
            AcDbObjectId linkedId, Adesk::Int32 shapeCode, const wchar_t* name, const FQDataBar& settings)
      : OriginForms<Definition>(/*vertices=*/nullptr, coordSystem, firstDirection, secondDirection, firstEnd,
                                secondEnd, firstDirectionValue, secondDirectionValue, diameter, steelText, itemKey,
                                shapeNumber, linkedId, shapeCode, name, settings),
        RingParts(ringDiameter, rotationAngle, sweepAngle, ringFlag, fitDiameter, ringValue2, ringValue1) {}
  // A copy of the source under a new item key: the definition's copy and every ring value but
  // the length; the construction list starts empty.
  RingForms(const RingForms& source, const wchar_t* itemKey)
      : OriginForms<Definition>(source, itemKey), RingParts(source.ring_) {}
};

// The spring's forms over its ring (MoRcBarDefinitionRing or MoRcBarYardDefinitionRing): the
// lists of parts are copied (empty when not given; non-finite entries are dropped); rotation,
// sweep, ringFlag and ringValue2 are 0.
template <class Ring>
class SpringForms : public Ring, public SpringParts {
 public:
  // Default: the ring's default and two empty lists.
  SpringForms() = default;
  SpringForms(const AcGeDoubleArray* pitches, const AcGeDoubleArray* partLengths, const AcGeMatrix3d& coordSystem,
              double springDiameter, Adesk::Int32 fitDiameter, const AcGeVector3d& firstDirection,
              const AcGeVector3d& secondDirection, double ringValue1, const BarEnd* firstEnd, const BarEnd* secondEnd,
              double firstDirectionValue, double secondDirectionValue, double diameter, const wchar_t* steelText,
              double totalLengthStep, double endLengthStep, double segmentLengthStep, const wchar_t* itemKey,
              Adesk::Int32 shapeNumber, AcDbObjectId linkedId, Adesk::Int32 shapeCode, Adesk::Boolean shapeFlag,
              Adesk::Int32 segmentRounding, Adesk::Int32 surplusMode, const wchar_t* name, double minBendFactorThin,
              double minBendFactorThick)
      : Ring(springDiameter, coordSystem, /*rotationAngle=*/0.0, /*sweepAngle=*/0.0, /*ringFlag=*/0, fitDiameter,
             firstEnd, secondEnd, /*ringValue2=*/0.0, ringValue1, firstDirection, secondDirection,
             firstDirectionValue, secondDirectionValue, diameter, steelText, totalLengthStep, endLengthStep,
             segmentLengthStep, itemKey, shapeNumber, linkedId, shapeCode, shapeFlag, segmentRounding, surplusMode,
             name, minBendFactorThin, minBendFactorThick),
        SpringParts(pitches, partLengths) {}
  // The short full form: steps, shape flag, rounding and bend factors from the bar settings.
  SpringForms(const AcGeDoubleArray* pitches, const AcGeDoubleArray* partLengths, const AcGeMatrix3d& coordSystem,
              double springDiameter, Adesk::Int32 fitDiameter, const AcGeVector3d& firstDirection,
              const AcGeVector3d& secondDirection, double ringValue1, const BarEnd* firstEnd, const BarEnd* secondEnd,
              double firstDirectionValue, double secondDirectionValue, double diameter, const wchar_t* steelText,
              const wchar_t* itemKey, Adesk::Int32 shapeNumber, AcDbObjectId linkedId, Adesk::Int32 shapeCode,
              const wchar_t* name, const FQDataBar& settings)
      : Ring(springDiameter, coordSystem, /*rotationAngle=*/0.0, /*sweepAngle=*/0.0, /*ringFlag=*/0, fitDiameter,
             firstEnd, secondEnd, /*ringValue2=*/0.0, ringValue1, firstDirection, secondDirection,
             firstDirectionValue, secondDirectionValue, diameter, steelText, itemKey, shapeNumber, linkedId,
             shapeCode, name, settings),
        SpringParts(pitches, partLengths) {}
  // The ring's copy under a new item key, with both lists.
  SpringForms(const SpringForms& source, const wchar_t* itemKey) : Ring(source, itemKey), SpringParts(source) {}

 protected:
  // The spring's record after its ring's: the parts (pitch and height, part by part), in DXF
  // under the class's own subclass marker; a read generates the helix again. The class's four
  // entry points call these.
  Acad::ErrorStatus springDwgOut(AcDbDwgFiler* filer) const {
    if (const Acad::ErrorStatus status = Ring::dwgOutFields(filer); status != Acad::eOk) return status;
    ring_shapes::WritePartsDwg(filer, pitches_, partLengths_);
    return filer->filerStatus();
  }
  Acad::ErrorStatus springDwgIn(AcDbDwgFiler* filer) {
    if (const Acad::ErrorStatus status = Ring::dwgInFields(filer); status != Acad::eOk) return status;
    if (const Acad::ErrorStatus status = ring_shapes::ReadPartsDwg(filer, pitches_, partLengths_);
        status != Acad::eOk) {
      return status;
    }
    regenerateAfterRead();
    return Acad::eOk;
  }
  Acad::ErrorStatus springDxfOut(AcDbDxfFiler* filer, const wchar_t* subclassName) const {
    if (const Acad::ErrorStatus status = Ring::dxfOutFields(filer); status != Acad::eOk) return status;
    filer->writeSubclassMarker(subclassName);
    ring_shapes::WritePartsDxf(filer, pitches_, partLengths_);
    return filer->filerStatus();
  }
  Acad::ErrorStatus springDxfIn(AcDbDxfFiler* filer, const wchar_t* subclassName) {
    if (const Acad::ErrorStatus status = Ring::dxfInFields(filer); status != Acad::eOk) return status;
    if (!filer->atSubclassData(subclassName)) return filer->filerStatus();
    if (const Acad::ErrorStatus status = ring_shapes::ReadPartsDxf(filer, pitches_, partLengths_);
        status != Acad::eOk) {
      return status;
    }
    regenerateAfterRead();
    return Acad::eOk;
  }

 private:
  void regenerateAfterRead() {
    this->vertices_ = std::make_unique<MoRcBarVertexArray>();
    this->refreshGeometry(/*checkLength=*/Adesk::kTrue, /*keepEnds=*/Adesk::kFalse);
  }
};
