// CutAnnotation: opening a label through the interface and telling a list of labels.
#include "common/base/CutAnnotation.h"

#include "common/base/MoFqEntity.h"

// Reaches labels by casting an opened entity across to the label interface, so an object of
// another class drops out as a null pointer instead of an error.
OpenedAnnotation::OpenedAnnotation(AcDbObjectId id) : entity_(id, AcDb::kForWrite) {
  if (entity_) annotation_ = dynamic_cast<CutAnnotation*>(entity_.get());
}

CutAnnotation::Kind AnnotationKindOf(const AcDbObject* object) {
  const auto* annotation = dynamic_cast<const CutAnnotation*>(object);
  // The cast of a null object gives null too, so both cases end in kOther.
  return annotation != nullptr ? annotation->annotationKind() : CutAnnotation::Kind::kOther;
}

CutAnnotation::Kind LabelFamilyOf(const AcDbObject* object) {
  const auto* annotation = dynamic_cast<const CutAnnotation*>(object);
  // Differs from AnnotationKindOf just for classes that override labelFamily, since its default
  // answers annotationKind.
  return annotation != nullptr ? annotation->labelFamily() : CutAnnotation::Kind::kOther;
}

void TellAnnotations(const AcDbObjectIdArray* labels, AcDbObject* labelled, AcDbVoidPtrArray* notice) {
  if (labels == nullptr) return;
  const AcDbObjectIdArray ids = *labels;
  for (const AcDbObjectId& id : ids) {
    OpenedAnnotation annotation(id);
    if (annotation) annotation->labelledChanged(labelled, notice);
  }
}
