// DescString: the row's accessors. Its record is in TextRowFiling.cpp.
#include "description/parts/DescString.h"

#include <cmath>

DescString::DescString(const wchar_t* text, Adesk::Int32 kind) : kind_(kind) { setText(text); }

void DescString::copyFrom(const DescString& other) { *this = other; }

void DescString::setText(const wchar_t* text) {
  // An empty string is not null: it is stored, and text() then answers a pointer to it.
  if (text == nullptr) {
    text_.reset();
    return;
  }
  text_.emplace(text);
}

void DescString::setTextAndKind(const wchar_t* text, Adesk::Int32 kind) {
  setText(text);
  kind_ = kind;
}

// The pointer leads into the row's own string, so it holds only until the text is next set or the
// row is destroyed.
const wchar_t* DescString::textAndKind(Adesk::Int32& kind) const {
  kind = kind_;
  return text();
}

Acad::ErrorStatus DescString::setOffset(const AcGeVector3d& offset) {
  // One NaN or infinite component is enough to refuse the whole vector.
  if (!std::isfinite(offset.x) || !std::isfinite(offset.y) || !std::isfinite(offset.z)) return Acad::eInvalidInput;
  offset_ = offset;
  return Acad::eOk;
}

Acad::ErrorStatus DescString::setAngle(double angle) {
  if (!std::isfinite(angle)) return Acad::eInvalidInput;
  angle_ = angle;
  return Acad::eOk;
}
