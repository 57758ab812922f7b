// TypedNotice: the context of a link notice (MoFqEntity::modifiedNotify) as a type. A notice is
// an AcDbVoidPtrArray whose entries keep the order the product line's receivers read, and it
// carries its payload as typed members. While it lives it is known as a notice of its kind, so a
// receiver asks NoticeOf<Notice>(context) and gets the notice back, or null for any other
// context (none, another kind, or a plain list), without reading the untyped entries.
#pragma once
#include "base/AcArray.h"

class TypedNotice : public AcDbVoidPtrArray {
 public:
  TypedNotice(const TypedNotice&) = delete;
  TypedNotice& operator=(const TypedNotice&) = delete;

 protected:
  // `kind` is the address of the notice class's own tag (see NoticeKind).
  explicit TypedNotice(const void* kind);
  ~TypedNotice();

 private:
  template <class Notice>
  friend const Notice* NoticeOf(const AcDbVoidPtrArray* context);
  // The kind of the live notice at this address; null when the context is no live notice.
  static const void* KindOf(const AcDbVoidPtrArray* context);
};

// The tag of a notice class: each class declares `static constexpr NoticeKind kKind{};`.
struct NoticeKind {};

// The context as the notice of that class, or null.
template <class Notice>
const Notice* NoticeOf(const AcDbVoidPtrArray* context) {
  if (context == nullptr || TypedNotice::KindOf(context) != &Notice::kKind) return nullptr;
  return static_cast<const Notice*>(context);
}
