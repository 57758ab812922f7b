// CutAnnotation: what an object that labels bar cuts (a description, a bar-row dimension)
// implements: which kind of label it is, and being told of a change, a move, a show or hide and
// an erase of what it labels. The label classes live above the cuts, so a cut or a view keeps
// and opens its labels through this interface (dynamic_cast from the opened object, as with
// BarRowDimensionLinks) and never by their class.
#pragma once
#include "base/AcArray.h"
#include "base/AcDbObjectId.h"
#include "base/AdeskTypes.h"
#include "common/base/MoFqEntity.h"
#include "common/database/OpenedObject.h"

class AcDbObject;

class CutAnnotation {
 public:
  // The kinds a cut keeps in its own lists: the descriptions of its bar and the bar-row
  // dimensions that measure it. A label of any other class (a kind derived from these, say)
  // is kOther and is not listed by an erase notice.
  enum class Kind { kBarDescription, kBarRowDimension, kOther };

  virtual ~CutAnnotation() = default;

  virtual Kind annotationKind() const = 0;
  // The kind it is of, derived kinds included (an arc description is a bar description): what
  // an open of a kind of label accepts, as an open that tests the class accepts derived classes.
  virtual Kind labelFamily() const { return annotationKind(); }
  // What it labels changed. `notice` is the typed notice of the change (see the notices of the
  // concrete classes: a move with its matrix, a cut shown or hidden), null for a plain change;
  // it reaches the label through the link protocol, modifiedNotify(labelled, notice).
  virtual void labelledChanged(AcDbObject* labelled, AcDbVoidPtrArray* notice) = 0;
  // What it labels was erased (true) or unerased (false).
  virtual void labelledErased(AcDbObject* labelled, bool erasing) = 0;

  // ---- what the cut views' change batch asks at the end of a command ----
  // Brings the label up to date with what it labels, without following a movement (a bar
  // description lets a cut go whose bar definition no longer matches). The default does nothing.
  virtual void refreshFromLabelled(AcDbObject* labelled) { static_cast<void>(labelled); }
  // Appends the ids of the objects it labels, as it keeps them (nothing resolved), to `out`. The
  // default labels nothing.
  virtual void labelledObjectIds(AcDbObjectIdArray& out) { static_cast<void>(out); }
};

// The label of the id opened for write, or none: an object that is no label, or that does not
// open, is passed over.
class OpenedAnnotation {
 public:
  explicit OpenedAnnotation(AcDbObjectId id);
  explicit operator bool() const { return annotation_ != nullptr; }
  CutAnnotation* operator->() const { return annotation_; }

 private:
  OpenedObject<MoFqEntity> entity_;
  CutAnnotation* annotation_ = nullptr;
};

// The kind of the object as a label; kOther for null or an object that is no label.
CutAnnotation::Kind AnnotationKindOf(const AcDbObject* object);
// The kind the object is of as a label, derived kinds included; kOther as above.
CutAnnotation::Kind LabelFamilyOf(const AcDbObject* object);

// Tells each label of the list that opens for write of the change of `labelled`, in the list's
// order; the list is copied first, since a label may change it.
void TellAnnotations(const AcDbObjectIdArray* labels, AcDbObject* labelled, AcDbVoidPtrArray* notice);
